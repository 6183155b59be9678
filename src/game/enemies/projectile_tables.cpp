/*
 * Holds every enemy projectile table and the resets that take records out of play. Each reset
 * moves records to fixed coordinates far outside the play band and writes active 0. Some resets
 * also draw a random first animation frame from qv::rand, one call per record in index order. How
 * many rand calls run, and in what order, therefore decides which values each table gets.
 */
#include "engine/rand.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/game_state.h"

StepShot BlzShotsStage1[kLanes][kStepShots];
StepShot Blzs10ShotsA[kStepShots];
StepShot Blzs10ShotsD[kStepShots];
StepShot BlzShotsStage2[kLanes][kStepShots];
StepShot Blzbs25ShotsA[kLanes][kStepShots];
StepShot Blzs1xShots[kLanes][kStepShots];
StepShot Bslz2ShotsA[kStepShots];
StepShot Bslz2ShotsB[kStepShots];
StepShot Bslz2ShotsC[kStepShots];

BurstGroup Blz0Shots[kBurstGroups];
BurstGroup Blz01Shots[kBurstGroups];

AimedShot Val11ShotsA[5];
AimedShot Val11ShotsB[5];
AimedShot Val2024ShotsA[4];
AimedShot Val2024ShotsB[5];
AimedShot Val2024ShotsC[4];
AimedShot Val2024ShotsD[5];
AimedShot Val1624ShotsA[5];
AimedShot Val1624ShotsD[5];
AimedShot Val1624ShotsE[3];
AimedShot Val1624ShotsF[3];
AimedShot Val1624ShotsG[3];

TimedAimedShot Val2024ShotsK[20];
TimedAimedShot Val2024ShotsL[35];
TimedAimedShot Val2024ShotsM[25];
TimedAimedShot Val2024ShotsN[25];
TimedAimedShot Miso1Missiles[3];
TimedAimedShot Blw21ShotsA[36];
TimedAimedShot Blw21ShotsB[72];
DriftShot Val2024ShotsF[kFanShots];
DriftShot Val2024ShotsG[kFanShots];
DriftShot Val2024ShotsH[kFanShots];
DriftShot Val2024ShotsI[kFanShots];
DriftShot Val2024ShotsJ[kFanShots];

// No random number is drawn here. Only the six listed fields are written, so any other DriftShot
// field keeps its value.
void ResetBurstShots(BurstGroup (&groups)[kBurstGroups]) {
  for (BurstGroup& g : groups) {
    for (DriftShot& s : g.shots) {
      s.frame = 0;
      s.x = kParkX;
      s.y = kParkY;
      s.vx = 0.0f;
      s.vy = 0.0f;
      s.active = 0;
    }
  }
}

// Writes only frame, position and active. Unlike ResetAimedShots it leaves the angle as it is and
// draws no random number.
void ParkAimedShots(AimedShot* shots, int count) {
  for (int i = 0; i < count; ++i) {
    shots[i].frame = 0;
    shots[i].x = kParkX;
    shots[i].y = kParkY;
    shots[i].active = 0;
  }
}

// Each record is parked, then its frame is overwritten with rand() % 10 (0..9). That is one rand
// call per record: a count of 5 draws five numbers.
void ParkAimedShotsNewFrame(AimedShot* shots, int count) {
  for (int i = 0; i < count; ++i) {
    ParkAimedShots(&shots[i], 1);
    shots[i].frame = qv::rand() % 10;
  }
}

namespace {
// Parked with a random first frame, the angle at -3 degrees and every other
// field 0.
template <class Shot>
void ResetAngleShots(Shot* shots, int count, int frames) {
  for (int i = 0; i < count; ++i) {
    // Shot{} zeroes every field before the park position, the random frame (0..frames-1) and the
    // -3 degree angle are written.
    shots[i] = Shot{};
    shots[i].frame = qv::rand() % frames;
    shots[i].x = kParkX;
    shots[i].y = kParkY;
    shots[i].angle = kResetAngle;
  }
}
}  // namespace

// Aimed shots start on frames 0..9, timed aimed shots on frames 0..6.
void ResetAimedShots(AimedShot* shots, int count) { ResetAngleShots(shots, count, 10); }
void ResetTimedAimedShots(TimedAimedShot* shots, int count) { ResetAngleShots(shots, count, 7); }

// Zeroed, so the angle stays 0, then parked with a frame in 0..9 (one rand call per shot).
void ResetFanShots(DriftShot (&shots)[kFanShots]) {
  for (DriftShot& s : shots) {
    s = DriftShot{};
    s.frame = qv::rand() % 10;
    s.x = kParkX;
    s.y = kParkY;
  }
}

// Only position and active are written; xStep, yStep and timer keep their values.
void ParkStepShots(StepShot (&shots)[kStepShots]) {
  for (StepShot& s : shots) {
    s.x = kParkIntX;
    s.y = kParkIntY;
    s.active = 0;
  }
}

// The hook clock is cleared as well, so a reused hook starts MoveHook's pattern from its first
// row.
void ParkHookShots(StepShot (&shots)[kStepShots]) {
  ParkStepShots(shots);
  for (StepShot& s : shots) s.timer = 0.0f;
}

// Parks each of the kLanes lanes in turn, with no random draw.
void ParkStepLanes(StepLanes& lanes) {
  for (auto& lane : lanes) ParkStepShots(lane);
}
