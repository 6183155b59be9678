// The bosses' weapon timers. Each counts its own calls, not time: the stage
// timelines decide in which frames they run, and a timer whose window closes
// resumes its cycle where it stopped when its next window opens.
#pragma once

// Boss 1: every record of the table carries its own launch clock; a group
// launches when its clocks reach the group's launch value.
void RunBoss1MissileTimer();
void FireBoss1AimedShots();  // clusters of four from four points of the boss
void RunBoss1ShotTimerA();   // 7-way spread
void RunBoss1ShotTimerB();   // 5-way spread
void RunBoss1ShotTimerC();   // narrow 5-way spread

// Boss 2: fans of five unaimed shots, on launch clocks like boss 1's.
void RunBoss2FanTimerA();
void RunBoss2FanTimerB();
void RunBoss2FanTimerC();
void RunBoss2FanTimerD();
void RunBoss2FanTimerE();

// Boss 2's spirals, on counters of the boss record: one shot every tenth call
// (slow) or every call (fast), each turned 10 degrees further.
void RunBoss2SpiralA();
void RunBoss2SpiralB();
