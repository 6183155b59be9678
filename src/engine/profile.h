// The display profile a program is built for, and the values derived from it
// that the game code uses to place things.
#pragma once

struct DisplayProfile {
  const char* name;
  int screenWidth;         // W: back surface and play band width
  int screenHeight;        // back surface height
  int fullScreen;          // 1 exclusive full screen, 0 a fixed window
  int windowClientHeight;  // client height of a windowed profile
  int bandTop;             // y of the play band on the back surface
  int options;             // bit 0: leave the z-order alone; bit 1: run while inactive
  int screenMemoryMode;    // memory mode passed to the screen set-up
};

enum ProfileIndex : int {
  kProfile640x480 = 0,
  kProfile800x600 = 1,
  kProfile640x300 = 2,
  kProfile800x300 = 3,
  kProfileCount = 4,
};

extern const DisplayProfile kDisplayProfiles[kProfileCount];

// The profile of this program: fixed when it is built (each program target
// compiles its own choice; the tests choose one per test).
const DisplayProfile& CurrentProfile();

// The play band is 300 rows high in every profile.
constexpr int kBandHeight = 300;

// Added to the game's y constants.
inline int bandOffset() { return CurrentProfile().bandTop - 90; }
// The band's right edge: spawn x of things entering from the right.
inline int rightEdge() { return CurrentProfile().screenWidth; }
// Lower retire limit of the movers.
inline int bottomLimit() { return 480 + bandOffset(); }
// Added to the x of 640-wide pictures to centre them.
inline int artOffset() { return (CurrentProfile().screenWidth - 640) / 2; }
// An x constant measured from the right edge.
inline int rightRelative(int baseX) { return baseX + (CurrentProfile().screenWidth - 640); }
