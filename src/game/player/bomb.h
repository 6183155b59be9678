// The bomb: set off by the ship's controls, it runs for 48 frames, throws
// fifteen rings of ten fragments from the ship, three frames apart, and
// costs one point of power when it ends. While it runs the enemy bullets
// vanish and the ship's weapons rest. The fragments fly on after the bomb
// has ended, destroying what they touch, until they leave the screen.
#pragma once

// One fragment: an 80x80 FBOM1 sprite flying in a straight line.
struct BombFragment {
  int x;        // sprite's top-left corner
  int y;
  int speed;    // pixels per frame along the angle
  int active;   // 1 while the fragment flies
  float angle;  // radians, y pointing down
};

// Eight rings of ten: fragment i belongs to ring i / 10.
constexpr int kBombRingSize = 10;
constexpr int kBombRingCount = 8;
constexpr int kBombFragmentCount = kBombRingSize * kBombRingCount;
// Steps of one bomb.
constexpr int kBombSteps = 48;

extern BombFragment BombFragmentTable[kBombFragmentCount];

// One step of a running bomb, after the ship has read its input.
void RunBomb();
// Launches fragment i from the ship unless it is still flying.
void SpawnBombFragment(int i);
// Every frame: moves the fragments, retires those off screen and tests the
// rest against the enemies.
void UpdateBombFragments();
// Every frame, before the present: draws all 80 (parked ones are clipped).
void DrawBombFragments();

// The stage reset: every fragment parked.
void ParkBombFragments();
