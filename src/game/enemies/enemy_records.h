// The small enemies' records and their tables: one fixed table per kind,
// indexed by record number. Inactive records are parked far outside the band;
// movers and draws still run over them.
#pragma once

// The record of the wave kinds (Zak1A, Zak1B, Zak2B, Zak3B, Zak7A, Zak7B).
struct WaveEnemy {
  int explosionRound;  // explosion cycles completed while destroyed
  int explosionFrame;  // explosion cell, advanced once per draw
  int spawnTimer;      // cleared by the spawner, otherwise unused
  float x;             // top-left corner
  float y;
  float vx;            // speed to the LEFT: the movers subtract it
  float vy;            // downwards positive
  int hitDisabled;     // nonzero: the collision passes skip it (never set in play)
  int active;          // 1 while in play
  int destroyed;       // 1 once marked; the draw plays the explosion
};

// The record of the pattern kinds (Zak12A-D, Zak4A-D).
struct TimedWaveEnemy {
  int explosionRound;
  int explosionFrame;
  int spawnTimer;      // per-record spawn clock of the kind's spawn timer
  int spare;           // written 0, read by nothing
  float motionTimer;   // pattern clock; selects the velocity phase
  float x;
  float y;
  float vx;            // signed velocities: the movers add them
  float vy;
  int hitDisabled;
  int active;
  int destroyed;
};

constexpr int kWaveSmallCount = 3;  // Zak1A, Zak1B, Zak2B, Zak3B
constexpr int kWaveLargeCount = 5;  // Zak7A, Zak7B
constexpr int kPatternCount = 5;    // every pattern kind

extern WaveEnemy Zak1ATable[kWaveSmallCount];
extern WaveEnemy Zak1BTable[kWaveSmallCount];
extern WaveEnemy Zak2BTable[kWaveSmallCount];
extern WaveEnemy Zak3BTable[kWaveSmallCount];
extern WaveEnemy Zak7ATable[kWaveLargeCount];
extern WaveEnemy Zak7BTable[kWaveLargeCount];

extern TimedWaveEnemy Zak12ATable[kPatternCount];
extern TimedWaveEnemy Zak12BTable[kPatternCount];
extern TimedWaveEnemy Zak12CTable[kPatternCount];
extern TimedWaveEnemy Zak12DTable[kPatternCount];
extern TimedWaveEnemy Zak4ATable[kPatternCount];
extern TimedWaveEnemy Zak4BTable[kPatternCount];
extern TimedWaveEnemy Zak4CTable[kPatternCount];
extern TimedWaveEnemy Zak4DTable[kPatternCount];
