// The end of a stage: once its boss's hp is 0 or less, the boss disappears
// under explosions, bonus points pour in, the music stops, and after seven
// seconds the tables are reset and the next scene starts behind an interlace
// transition. The boss's draw calls its stage's sequence as its last step in
// every frame; the sequence does nothing while the boss still has hp.
#pragma once

// One explosion of a clear sequence, drawn where the previous call put it.
struct ClearBlast {
  int frame;  // cell of the explosion image
  float x;    // top-left corner
  float y;
};

constexpr int kLargeClearBlasts = 8;
constexpr int kSmallClearBlasts = 6;

extern ClearBlast Boss1LargeBlasts[kLargeClearBlasts];
extern ClearBlast Boss1SmallBlasts[kSmallClearBlasts];
extern ClearBlast Boss2LargeBlasts[kLargeClearBlasts];
extern ClearBlast Boss2SmallBlasts[kSmallClearBlasts];

// Boss 1's sequence: leads to stage 2 (only while a game runs).
void RunStage1ClearSequence();
// Boss 2's sequence: leads to the ending.
void RunStage2ClearSequence();

// Every explosion parked at cell 0 (the boss reset).
void ParkClearBlasts();

// Clear-timer marks, in tenths of a second.
constexpr float kClearBonusFrom = 20.0f;  // bonus while above this ...
constexpr float kClearBonusTo = 60.0f;    // ... and below this
constexpr float kClearMusicStopFrom = 50.0f;
constexpr float kClearEnd = 70.0f;  // above this the next scene starts
constexpr int kClearBonusPoints = 100;
constexpr int kClearTransitionSteps = 30;
