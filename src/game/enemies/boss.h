// The two bosses: their shared record, the movement scripts that bring them in
// and dance them about, and their draws with the damage blasts. The stage
// timelines call MoveBossN then DrawBossN in every frame of the boss section,
// whatever the hit points; the draw hands each frame on to the stage's clear
// sequence, which acts once the hit points are gone.
#pragma once

struct BossState {
  int explosionRound;  // cycles of the damage-blast animation, 0..4
  int explosionFrame;  // damage-blast cell, 0..9, one step per draw
  int attackCounter;   // the stage timeline's attack clock; windows are ranges of it
  // Weapon counters, each the private call counter of one schedule or spiral.
  // Boss 1:
  int laneScheduleCounter;
  int blzs10ScheduleCounterA;
  int blzs10ScheduleCounterB;
  // Boss 2:
  int bslz2ScheduleCounterA;
  int bslz2ScheduleCounterB;
  int bslz2ScheduleCounterC;
  int laneScheduleCounterB;
  int laneScheduleCounterA;
  int spiralCounterA;
  int spiralCounterB;
  int blzs1ScheduleCounter;
  float x;           // top-left corner of the 400x300 sprite
  float y;
  float clock;       // movement script clock, 10 units per second
  float hp;          // 0 or less: defeated
  float clearTimer;  // clock of the stage-clear sequence
  int hitDisabled;   // nonzero: the collision passes skip the boss (never set in play)
  int flash;         // set when the draw consumes a hit; read by nothing
  int hit;           // set by a hit, cleared by the next draw
};

extern BossState Boss1State;
extern BossState Boss2State;

// Full hit points, and the hit points below which the stage runs the attacks.
constexpr float kBoss1Hp = 620.0f;
constexpr float kBoss2Hp = 720.0f;
constexpr float kBoss1AttackHp = 610.0f;
constexpr float kBoss2AttackHp = 707.0f;

// True while the stage timeline runs the boss's attacks: alive and below the
// attack threshold (boss 1 waits until it has lost more than 10 hp).
inline bool BossAttacking(const BossState& boss, float attackHp) { return boss.hp > 0.0f && boss.hp < attackHp; }

// A shot or fragment has hit the boss: plays BOM and sets `hit` for the next
// draw. The caller takes the hit points.
void HitBoss1();
void HitBoss2();

// A hit takes hit points by time, not by count: perSecond times dt.
void DamageBoss(BossState& boss, float perSecond);

// One frame of the movement script.
void MoveBoss1();
void MoveBoss2();
// The boss, its damage blasts while it lives on low hit points, then the
// stage's clear sequence.
void DrawBoss1();
void DrawBoss2();

// The stage reset: boss 1 waits off the band at its entry position, boss 2 at
// the park position, both with full hit points and every counter at 0.
void ResetBoss1();
void ResetBoss2();
