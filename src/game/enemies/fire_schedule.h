// How the bosses' shots enter play. A fire schedule counts its own calls and
// calls its spawner on every fourth (one schedule: every third) with the next
// record, 1 to 12; the stage timelines call the schedules inside their attack
// windows. A spawner starts one shot (or one three-lane volley) at a fixed
// offset from its boss if the record is free, and does nothing otherwise.
#pragma once

#include "game/enemies/projectile_records.h"

// ---- fire schedules: one counter step per call ----
void RunBoss1LaneSchedule();
void RunBoss1Blzs10ScheduleA();
void RunBoss1Blzs10ScheduleB();
void RunBoss2LaneScheduleA();
void RunBoss2LaneScheduleB();  // every third call, 39 calls per round
void RunBoss2Bslz2ScheduleA();
void RunBoss2Bslz2ScheduleB();
void RunBoss2Bslz2ScheduleC();
void RunBoss2Blzs1Schedule();

// ---- step-shot spawners: record 0 to 12 of the table, or of each free lane ----
void SpawnBoss1LaneShot(int record);
void SpawnBoss2LaneShotA(int record);
void SpawnBoss2LaneShotB(int record);
void SpawnBoss2Blzs1Shot(int record);
void SpawnBoss2Bslz2ShotA(int record);
void SpawnBoss2Bslz2ShotB(int record);
void SpawnBoss2Bslz2ShotC(int record);
void SpawnBoss1Blzs10ShotA(int record);
void SpawnBoss1Blzs10ShotB(int record);

// ---- boss 1's aimed spawners: the records of a group fan out symmetrically
// around the aim line by their place after groupBase ----
void SpawnBoss1Missile(int record, int groupBase);
void SpawnBoss1SpreadShotA(int record, int groupBase);
void SpawnBoss1SpreadShotB(int record, int groupBase);
void SpawnBoss1SpreadShotC(int record, int groupBase);

// ---- boss 2's fan spawners: start the record and line up its group of five
// (groupBase is the group's first record) ----
void SpawnBoss2FanShotA(int record, int groupBase);
void SpawnBoss2FanShotB(int record, int groupBase);
void SpawnBoss2FanShotC(int record, int groupBase);
void SpawnBoss2FanShotD(int record, int groupBase);
void SpawnBoss2FanShotE(int record, int groupBase);

// ---- boss 2's spiral spawners: the shot flies at step * -10 degrees ----
void SpawnBoss2SpiralShotA(int record, int step);
void SpawnBoss2SpiralShotB(int record, int step);

// The fan of a group of aimed shots: the record at `place` in its group
// leaves at place * step - half about the aim line (radians).
struct AimSpread {
  double step;
  float half;
};
constexpr AimSpread kNoSpread = {0.0, 0.0f};

// The aim rule: from the shot's (x, y) to the target, stores the vector as
// aimX and aimY and sets the angle, the direction plus the spread. A target
// straight above or on the launch point counts as straight up.
void AimShot(TimedAimedShot& shot, float targetX, float targetY, int place, const AimSpread& spread);
