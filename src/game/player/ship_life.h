// The ship's life: its picture, the hits, the death burst, the spell of
// invulnerability and the front field. Once per stage frame, after the
// enemies and the power item and before the enemy projectiles.
#pragma once

// One piece of the death burst: a 60x60 cell of GFBAK1 flying outwards.
struct BurstPiece {
  float x;         // top-left corner of the cell
  float y;
  float angle;     // direction of flight, radians
  float speed;     // px/s
  int active;      // 1 while the piece flies
  int cellColumn;  // current cell of GFBAK1
  int cellRow;
  int animStep;    // 0..14
  int deathTimer;  // frames of the current death; all pieces count together
};

// Five rings of sixteen pieces: piece i belongs to ring i / 16.
constexpr int kBurstRingCount = 5;
constexpr int kBurstRingSize = 16;
constexpr int kBurstPieceCount = kBurstRingCount * kBurstRingSize;

extern BurstPiece BurstPieces[kBurstPieceCount];

// Frames of a death until the ship revives, and frames of the invulnerability
// that follows.
constexpr int kDeathFrames = 50;
constexpr int kInvulnerableFrames = 249;
// Energy lost per death: one per piece of the last ring.
constexpr int kDeathEnergy = kBurstRingSize;
// The front field strikes when its counter shows this; it counts 0..10.
constexpr int kFieldStrikeFrame = 10;

// The frame's work on the ship: its picture, its life and the front field.
void UpdatePlayer();

// The three steps of a death frame, in this order.
void RunPlayerDeath();
void DrawBurstPieces();
void MoveBurstPieces();

// Every piece parked: the stage reset and the end of invulnerability.
void ParkBurstPieces();
