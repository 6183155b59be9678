// Every enemy bullet, missile and step shot lives in one of these fixed
// tables. A record is started by a fire starter or a boss spawner, moved,
// retired and tested against the ship by its table's mover, and shown by its
// table's draw (projectile_step.h, projectile_float.h).
#pragma once

// A shot that moves whole pixels per frame and ignores the bomb.
struct StepShot {
  float timer;  // hook clock of the two hook tables; unused elsewhere
  int x;
  int y;
  int xStep;    // pixels left per frame (the hook tables' diagonal step too)
  int yStep;    // pixels per frame; each lane decides the sign
  int active;
};

// A shot moved by speeds in px/s.
struct DriftShot {
  int frame;    // animation cell
  int clock;    // launch clock of boss 2's fan timers
  float x;
  float y;
  float vx;     // leftward speed; the burst tables move by it
  float vy;     // kept, no table moves by it
  int active;
};

// A shot flying along a fixed angle (0 points right, pi/2 down).
struct AimedShot {
  int frame;
  float x;
  float y;
  float aimX;    // target minus launch point, kept as computed at launch
  float aimY;
  float startX;  // launch point, kept
  float startY;
  float angle;   // radians
  float speed;   // px/s
  int active;
};

// An aimed shot with its own launch clock (boss 1's weapon timers).
struct TimedAimedShot {
  int frame;
  int clock;
  float x;
  float y;
  float aimX;
  float aimY;
  float startX;
  float startY;
  float angle;
  float speed;
  int active;
};

// Six shots of one wave enemy, slowest first; the group is retired together
// by the state of its first shot.
constexpr int kBurstShots = 6;
constexpr int kBurstGroups = 3;
struct BurstGroup {
  DriftShot shots[kBurstShots];
};

// Step-shot tables: 13 records, or three lanes of 13 started together.
constexpr int kStepShots = 13;
constexpr int kLanes = 3;
using StepLanes = StepShot[kLanes][kStepShots];

// Boss 1: three-lane volleys and the two hook tables.
extern StepShot BlzShotsStage1[kLanes][kStepShots];
extern StepShot Blzs10ShotsA[kStepShots];
extern StepShot Blzs10ShotsD[kStepShots];
// Boss 2: three lane tables and three single tables.
extern StepShot BlzShotsStage2[kLanes][kStepShots];
extern StepShot Blzbs25ShotsA[kLanes][kStepShots];
extern StepShot Blzs1xShots[kLanes][kStepShots];
extern StepShot Bslz2ShotsA[kStepShots];
extern StepShot Bslz2ShotsB[kStepShots];
extern StepShot Bslz2ShotsC[kStepShots];

// Bursts of Zak1A and Zak1B: group g belongs to enemy record g.
extern BurstGroup Blz0Shots[kBurstGroups];
extern BurstGroup Blz01Shots[kBurstGroups];

// Aimed bullets of the wave enemies: bullet k belongs to enemy record k
// (volleys: every shot comes from one record).
extern AimedShot Val11ShotsA[5];    // Zak12A
extern AimedShot Val11ShotsB[5];    // Zak12B
extern AimedShot Val2024ShotsA[4];  // Zak4A, first volley
extern AimedShot Val2024ShotsB[5];  // Zak4A, second volley
extern AimedShot Val2024ShotsC[4];  // Zak4B, first volley
extern AimedShot Val2024ShotsD[5];  // Zak4B, second volley
extern AimedShot Val1624ShotsA[5];  // Zak7A
extern AimedShot Val1624ShotsD[5];  // Zak7B
extern AimedShot Val1624ShotsE[3];  // Zak1B
extern AimedShot Val1624ShotsF[3];  // Zak2B
extern AimedShot Val1624ShotsG[3];  // Zak3B

// Boss 1: group shots, spread shots in groups of 7, 5 and 5, missiles.
extern TimedAimedShot Val2024ShotsK[20];
extern TimedAimedShot Val2024ShotsL[35];
extern TimedAimedShot Val2024ShotsM[25];
extern TimedAimedShot Val2024ShotsN[25];
extern TimedAimedShot Miso1Missiles[3];
// Boss 2: spirals and fans (groups of five).
extern TimedAimedShot Blw21ShotsA[36];
extern TimedAimedShot Blw21ShotsB[72];
constexpr int kFanShots = 50;
constexpr int kFanGroupSize = 5;
extern DriftShot Val2024ShotsF[kFanShots];
extern DriftShot Val2024ShotsG[kFanShots];
extern DriftShot Val2024ShotsH[kFanShots];
extern DriftShot Val2024ShotsI[kFanShots];
extern DriftShot Val2024ShotsJ[kFanShots];

// ---- resets: each parks a whole table the way the game's resets need ----
// Frames drawn with the game's rand(), one per record in index order.

// Bursts: frame 0, parked, both speeds 0; the clock is kept.
void ResetBurstShots(BurstGroup (&groups)[kBurstGroups]);
// Aimed bullets: frame rand() % 10, parked, aim and start 0, angle -3
// degrees, speed 0.
void ResetAimedShots(AimedShot* shots, int count);
// Frame rand() % 10 and parked; the motion fields are kept.
void ParkAimedShotsNewFrame(AimedShot* shots, int count);
// Frame 0 and parked; the motion fields are kept.
void ParkAimedShots(AimedShot* shots, int count);
// Boss aimed shots: frame rand() % 7, parked, angle -3 degrees, the rest 0.
void ResetTimedAimedShots(TimedAimedShot* shots, int count);

template <int N> void ResetAimedShots(AimedShot (&shots)[N]) { ResetAimedShots(shots, N); }
template <int N> void ParkAimedShotsNewFrame(AimedShot (&shots)[N]) { ParkAimedShotsNewFrame(shots, N); }
template <int N> void ParkAimedShots(AimedShot (&shots)[N]) { ParkAimedShots(shots, N); }
template <int N> void ResetTimedAimedShots(TimedAimedShot (&shots)[N]) { ResetTimedAimedShots(shots, N); }
// Fans: frame rand() % 10, parked, the rest 0.
void ResetFanShots(DriftShot (&shots)[kFanShots]);
// Step shots at (-500, 500), free; steps kept; a hook table's clock to 0.
void ParkStepShots(StepShot (&shots)[kStepShots]);
void ParkHookShots(StepShot (&shots)[kStepShots]);
void ParkStepLanes(StepLanes& lanes);
