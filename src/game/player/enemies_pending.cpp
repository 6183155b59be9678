// Stand-in until the small enemies land: empty tables and marks that do
// nothing.
#include "game/player/enemies_pending.h"

// Static storage zeroes every record: position (0, 0), hitDisabled 0, active 0. Such a record
// passes each kind's visibility gate, since every minY is negative and 0 is left of the x gate, so
// the collision pass tests it.
WaveEnemy Zak1ATable[kWaveSmallCount];
WaveEnemy Zak1BTable[kWaveSmallCount];
WaveEnemy Zak2BTable[kWaveSmallCount];
WaveEnemy Zak3BTable[kWaveSmallCount];
WaveEnemy Zak7ATable[kWaveLargeCount];
WaveEnemy Zak7BTable[kWaveLargeCount];
TimedWaveEnemy Zak12ATable[kPatternCount];
TimedWaveEnemy Zak12BTable[kPatternCount];
TimedWaveEnemy Zak12CTable[kPatternCount];
TimedWaveEnemy Zak12DTable[kPatternCount];
TimedWaveEnemy Zak4ATable[kPatternCount];
TimedWaveEnemy Zak4BTable[kPatternCount];
TimedWaveEnemy Zak4CTable[kPatternCount];
TimedWaveEnemy Zak4DTable[kPatternCount];

// HitTargetsAt calls these with the record index on every frame of overlap and adds the points
// itself, so hits on these kinds score while the records stay unchanged.
void MarkDestroyedZak1A(int) {}
void MarkDestroyedZak1B(int) {}
void MarkDestroyedZak2B(int) {}
void MarkDestroyedZak3B(int) {}
void MarkDestroyedZak7A(int) {}
void MarkDestroyedZak7B(int) {}
void MarkDestroyedZak12A(int) {}
void MarkDestroyedZak12B(int) {}
void MarkDestroyedZak12C(int) {}
void MarkDestroyedZak12D(int) {}
void MarkDestroyedZak4A(int) {}
void MarkDestroyedZak4B(int) {}
void MarkDestroyedZak4C(int) {}
void MarkDestroyedZak4D(int) {}
