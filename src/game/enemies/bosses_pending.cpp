// Stand-ins until the bosses are built: the bosses neither move, show nor
// fire, but their draws still hand every frame to the clear sequences.
#include "game/enemies/bosses_pending.h"

#include "game/flow/game_state.h"
#include "game/flow/stage_clear.h"

// Both records are zero until ResetBossRecords fills them.
BossState Boss1State;
BossState Boss2State;

void ResetBossRecords() {
  // Assigning a value-initialized record zeroes every field, counters, clocks and flags included,
  // before position and hp are set.
  Boss1State = BossState{};
  Boss1State.x = kBoss1ParkX;
  Boss1State.y = kBoss1ParkY;
  Boss1State.hp = kBoss1FullHp;
  Boss2State = BossState{};
  Boss2State.x = kParkX;
  Boss2State.y = kParkY;
  Boss2State.hp = kBoss2FullHp;
}

// The draws are the only boss calls with an effect: each forwards to its stage's clear sequence on
// every call, whatever the boss record holds.
void DrawBoss1() { RunStage1ClearSequence(); }
void DrawBoss2() { RunStage2ClearSequence(); }
// Empty, so stage calls each frame leave both boss records untouched.
void MoveBoss1() {}
void MoveBoss2() {}
void DrawBoss1Beam() {}
void DrawBoss2Beam() {}
void RunBoss1MissileTimer() {}
void FireBoss1AimedShots() {}
void RunBoss1ShotTimerA() {}
void RunBoss1ShotTimerB() {}
void RunBoss1ShotTimerC() {}
void RunBoss1LaneSchedule() {}
void RunBoss1Blzs10ScheduleA() {}
void RunBoss1Blzs10ScheduleB() {}
void RunBoss2FanTimerA() {}
void RunBoss2FanTimerB() {}
void RunBoss2FanTimerC() {}
void RunBoss2FanTimerD() {}
void RunBoss2FanTimerE() {}
void RunBoss2SpiralA() {}
void RunBoss2SpiralB() {}
void RunBoss2LaneScheduleA() {}
void RunBoss2LaneScheduleB() {}
void RunBoss2Bslz2ScheduleA() {}
void RunBoss2Bslz2ScheduleB() {}
void RunBoss2Bslz2ScheduleC() {}
void RunBoss2Blzs1Schedule() {}
