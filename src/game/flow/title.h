// The title scene: its attract animation and the start of a game.
#pragma once
#include <cstdint>

constexpr int kTitleParts = 3;
constexpr int kMaxTitleSparks = 100;

// The title's own state. The animation counts frames, not time.
struct TitleAnimationRecord {
  int frame;             // 0 on entry, 1 on the first frame, back to 0 after 1200
  int partX[kTitleParts];  // offsets of the three boss parts from their base places
  int partY[kTitleParts];
  int lineShade;         // the streak lines' colour is made from it
  // Spark offsets from each part's spark origin; part p uses its first
  // 20, 40 or 100 entries.
  int sparkX[kTitleParts][kMaxTitleSparks];
  int sparkY[kTitleParts][kMaxTitleSparks];
  int sparkCursor[kTitleParts];  // the running index of each part's spark loop
};

extern TitleAnimationRecord TitleAnimation;

constexpr int kTitleLoopFrames = 1200;
constexpr int kTitleSleepMs = 20;
constexpr int kTitleTransitionSteps = 26;

// The streak colour (0x00BBGGRR, red in the low byte) for a shade.
uint32_t TitleStreakColour(int shade);
