// The far and near background strips and the star field behind the action.
#pragma once

// One 640-pixel tile of a strip: its top-left corner on the back surface.
struct BackgroundTile {
  float x;
  float y;
};

constexpr int kStripTiles = 5000;
constexpr int kTileWidth = 640;

// Far strip (BACK1) and near strip (BACK1U); only the stages draw the near one.
extern BackgroundTile Back1Strip[kStripTiles];
extern BackgroundTile Back1UStrip[kStripTiles];

struct StarRecord {
  int colour;   // 0..6: which star cell of MYMY
  float x;
  float y;
  float speed;  // px/s to the left
  float vy;     // always 0
};

constexpr int kStarCount = 140;
extern StarRecord StarTable[kStarCount];

// Lay both strips from x 0 (the new-game reset).
void LayBackgroundStrips();
// Throw every star to a random place and speed (the stage reset).
void ScatterStars();

// Draw and move the far strip: 140 px/s.
void ScrollBackgroundBack1();
// Draw and move the near strip, at a speed that follows the stage's progress.
void ScrollBackgroundBack1U();
// Draw and move the stars; a star that leaves on the left comes back at the
// right edge at base + rand() % range px/s.
void DrawStars(int range, int base);
