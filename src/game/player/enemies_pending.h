// Stand-in until the small enemies land: the records, tables and marks that
// the collision passes and the front field use.
#pragma once

// The collision passes read only x, y (the top-left corner) and hitDisabled; any nonzero
// hitDisabled makes InHitBox skip the record.
struct WaveEnemy {
  int explosionRound;
  int explosionFrame;
  int spawnTimer;
  float x;
  float y;
  float vx;
  float vy;
  int hitDisabled;
  int active;
  int destroyed;
};

// Read the same way as WaveEnemy, through the same three fields.
struct TimedWaveEnemy {
  int explosionRound;
  int explosionFrame;
  int spawnTimer;
  int spare;
  float motionTimer;
  float x;
  float y;
  float vx;
  float vy;
  int hitDisabled;
  int active;
  int destroyed;
};

// Table sizes set how many records each collision pass tests: CountOf takes the count from the
// array, so 3 each for Zak1A, Zak1B, Zak2B and Zak3B.
constexpr int kWaveSmallCount = 3;
constexpr int kWaveLargeCount = 5;
// Shared by the four Zak12 and four Zak4 tables: 5 records each.
constexpr int kPatternCount = 5;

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

// Each takes an index below its table's size, as HitTargetsAt loops i from 0 to the count.
void MarkDestroyedZak1A(int record);
void MarkDestroyedZak1B(int record);
void MarkDestroyedZak2B(int record);
void MarkDestroyedZak3B(int record);
void MarkDestroyedZak7A(int record);
void MarkDestroyedZak7B(int record);
void MarkDestroyedZak12A(int record);
void MarkDestroyedZak12B(int record);
void MarkDestroyedZak12C(int record);
void MarkDestroyedZak12D(int record);
void MarkDestroyedZak4A(int record);
void MarkDestroyedZak4B(int record);
void MarkDestroyedZak4C(int record);
void MarkDestroyedZak4D(int record);
