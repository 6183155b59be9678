// Stand-in declarations of the two bosses, until they are built: the boss
// record with the fields the stages and their clear sequences use, the two
// boss records, the movers and draws, the giant beams and every weapon that
// the stage timelines call on the attack counter.
#pragma once

struct BossState {
  int explosionRound;
  int explosionFrame;
  int attackCounter;  // the stage timeline's attack clock
  float x;            // top-left corner of the boss sprite
  float y;
  float clock;
  float hp;           // 0 or less: defeated, the clear sequence runs
  float clearTimer;   // tenths of a second of the clear sequence
  int hitDisabled;
  int flash;
  int hit;
};

extern BossState Boss1State;
extern BossState Boss2State;

constexpr float kBoss1FullHp = 620.0f;
constexpr float kBoss2FullHp = 720.0f;

// Both boss records at their starting places, with full hp.
void ResetBossRecords();

void MoveBoss1();
void DrawBoss1();  // ends with RunStage1ClearSequence
void MoveBoss2();
void DrawBoss2();  // ends with RunStage2ClearSequence
void DrawBoss1Beam();
void DrawBoss2Beam();

// Boss 1's weapons.
void RunBoss1MissileTimer();
void FireBoss1AimedShots();
void RunBoss1ShotTimerA();
void RunBoss1ShotTimerB();
void RunBoss1ShotTimerC();
void RunBoss1LaneSchedule();
void RunBoss1Blzs10ScheduleA();
void RunBoss1Blzs10ScheduleB();

// Boss 2's weapons.
void RunBoss2FanTimerA();
void RunBoss2FanTimerB();
void RunBoss2FanTimerC();
void RunBoss2FanTimerD();
void RunBoss2FanTimerE();
void RunBoss2SpiralA();
void RunBoss2SpiralB();
void RunBoss2LaneScheduleA();
void RunBoss2LaneScheduleB();
void RunBoss2Bslz2ScheduleA();
void RunBoss2Bslz2ScheduleB();
void RunBoss2Bslz2ScheduleC();
void RunBoss2Blzs1Schedule();
