#include "game/player/ship_life.h"

#include <cmath>

#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/score.h"
#include "game/player/collision.h"
#include "game/player/power_item.h"
#include "game/player/ship_control.h"

BurstPiece BurstPieces[kBurstPieceCount];

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr double kPieceSpread = 3.141592653589793 / 8.0;  // 22.5 degrees between pieces of a ring

// The death frame on which each ring leaves the ship.
constexpr int kRingLaunch[kBurstRingCount] = {1, 10, 20, 30, 40};
constexpr int kLastRing = kBurstRingCount - 1;
constexpr float kBurstSpeed = 280.0f;
// The burst aims at this screen point, whatever the profile.
constexpr float kBurstAimX = 20.0f;
constexpr float kBurstAimY = 20.0f;
constexpr int kPieceSize = 60;
constexpr float kPieceOutside = -60.0f;  // left and top retire limits

// GFBAK1's cycle: row 0 columns 0..7, then row 1 columns 1..7.
constexpr int kLastCellStep = 14;
constexpr int kRowZeroSteps = 7;

// The front field: a 500x300 picture over the ship, ten frames of animation
// on top of a base frame, and an area ahead of the ship that strikes once in
// eleven frames.
constexpr int kFieldWidth = 500;
constexpr int kFieldHeight = 300;
constexpr int kFieldOffsetX = -50;
constexpr int kFieldOffsetY = -120;
constexpr int kFieldFrameCount = 10;
const ImageId* const kFieldImages[kFieldFrameCount] = {&MY1RC1, &MY1RC2, &MY1RC3, &MY1RC4, &MY1RC5,
                                                       &MY1RC6, &MY1RC7, &MY1RC8, &MY1RC9, &MY1RC10};
// The point the field tests, from the ship's truncated corner; an enemy is
// struck when this point lies in (x - 140 .. x + right, y - 240 .. y + bottom).
constexpr int kStrikeOffsetX = 210;
constexpr int kStrikeOffsetY = -90;
constexpr int kStrikeLeft = -140;
constexpr int kStrikeTop = -240;

// Only the small enemies feel the field: no Zak12, no boss.
struct FieldKind {
  TargetKind kind;
  int right;
  int bottom;
  int points;
};
constexpr FieldKind kFieldKinds[] = {
    {kTargetZak1A, 70, 50, 150},  {kTargetZak7A, 60, 50, 150},  {kTargetZak7B, 60, 50, 150},
    {kTargetZak1B, 100, 60, 250}, {kTargetZak2B, 80, 60, 250},  {kTargetZak3B, 80, 60, 250},
    {kTargetZak4A, 80, 60, 250},  {kTargetZak4B, 80, 60, 250},  {kTargetZak4C, 80, 60, 250},
    {kTargetZak4D, 80, 60, 250},
};

void ParkPiece(BurstPiece& p) {
  p.active = 0;
  p.x = kParkX;
  p.y = kParkY;
}

// Towards (20, 20) from the ship's corner.
float BurstBaseAngle() {
  const float dx = kBurstAimX - GameState.playerX;
  const float dy = kBurstAimY - GameState.playerY;
  float base = dx == 0.0f ? kPi / 2.0f : static_cast<float>(std::atan(static_cast<double>(dy / dx)));
  if (dx < 0.0f || (dx == 0.0f && dy <= 0.0f)) base += kPi;
  return base;
}

void LaunchPiece(BurstPiece& p, int index, float base) {
  p.x = GameState.playerX;
  p.y = GameState.playerY;
  p.active = 1;
  p.speed = kBurstSpeed;
  p.angle = base + static_cast<float>(index * kPieceSpread);
}

// Alive, invulnerable, or dead: a hit while invulnerable is simply undone.
void RunShipLife() {
  if (GameState.playerAlive != 0) {
    if (GameState.invulnerable == 0) return;
    GameState.invulnerableTimer += 1;
    if (GameState.invulnerableTimer >= kInvulnerableFrames) {
      GameState.invulnerableTimer = 0;
      GameState.invulnerable = 0;
      GameState.playerAlive = 1;
      ParkBurstPieces();
    }
    return;
  }
  if (GameState.invulnerable == 1) {
    GameState.playerAlive = 1;
    return;
  }
  RunPlayerDeath();
  DrawBurstPieces();
  MoveBurstPieces();
  GameState.playerVX = 0.0f;
  GameState.playerVY = 0.0f;
  qvSound::PlaySe(BOM, -1);
  // The upgrades go with the ship, and the next item counts from scratch.
  PowerItem.upgrade1 = 0;
  PowerItem.upgrade2 = 0;
  PowerItem.spawnCount = 0;
}

// The base picture every frame, the animation frame on top of it (so the
// base shows twice on the counter's first frame); the counter wraps after 10.
void DrawFrontField() {
  const int x = static_cast<int>(GameState.playerX) + kFieldOffsetX;
  const int y = static_cast<int>(GameState.playerY) + kFieldOffsetY;
  qvDraw::DrawObject(x, y, MY1RC1, 0, 0, kFieldWidth, kFieldHeight);
  GameState.fieldFrame += 1;
  const int n = GameState.fieldFrame;
  if (n >= 1 && n <= kFieldFrameCount) {
    qvDraw::DrawObject(x, y, *kFieldImages[n - 1], 0, 0, kFieldWidth, kFieldHeight);
  } else if (n > kFieldFrameCount) {
    GameState.fieldFrame = 0;
  }
}

// Neither the active nor the destroyed flag counts: an enemy still exploding
// inside the area is struck and scored again on the next strike.
void StrikeFrontField() {
  const int px = static_cast<int>(GameState.playerX) + kStrikeOffsetX;
  const int py = static_cast<int>(GameState.playerY) + kStrikeOffsetY;
  for (const FieldKind& k : kFieldKinds) {
    const HitBox area{kStrikeLeft, k.right, kStrikeTop, k.bottom};
    const float minY = TargetMinY(k.kind);
    for (int i = 0; i < TargetCount(k.kind); ++i) {
      const TargetRecord r = TargetAt(k.kind, i);
      if (r.y < minY || !InHitBox(r, area, px, py)) continue;
      MarkTarget(k.kind, i);
      AddScore(k.points);
    }
  }
}

}  // namespace

void UpdatePlayer() {
  // The ship is drawn also while it is dead, under its burst.
  DrawPlayerShip();
  RunShipLife();
  DrawFrontField();
  if (GameState.fieldFrame == kFieldStrikeFrame) StrikeFrontField();
}

void RunPlayerDeath() {
  for (BurstPiece& p : BurstPieces) {
    p.deathTimer += 1;
    if (p.deathTimer == kDeathFrames) {
      GameState.playerAlive = 1;
      GameState.invulnerable = 1;
    }
  }
  const float base = BurstBaseAngle();
  for (int i = 0; i < kBurstPieceCount; ++i) {
    BurstPiece& p = BurstPieces[i];
    const int ring = i / kBurstRingSize;
    // A piece still flying from an earlier death is not launched again.
    if (p.deathTimer != kRingLaunch[ring] || p.active != 0) continue;
    LaunchPiece(p, i, base);
    if (ring == kLastRing) GameState.energy -= 1;
  }
}

void DrawBurstPieces() {
  for (BurstPiece& p : BurstPieces) {
    const int left = p.cellColumn * kPieceSize;
    const int top = p.cellRow * kPieceSize;
    qvDraw::DrawObject(static_cast<int>(p.x), static_cast<int>(p.y), GFBAK1, left, top, left + kPieceSize,
                       top + kPieceSize);
    p.animStep += 1;
    if (p.animStep <= kRowZeroSteps) {
      p.cellColumn += 1;
      p.cellRow = 0;
    } else if (p.animStep == kRowZeroSteps + 1) {
      p.cellColumn = 1;
      p.cellRow = 1;
    } else if (p.animStep <= kLastCellStep) {
      p.cellColumn += 1;
      p.cellRow = 1;
    } else {
      p.cellColumn = 0;
      p.cellRow = 0;
      p.animStep = 0;
    }
  }
}

void MoveBurstPieces() {
  const float right = static_cast<float>(rightEdge());
  const float bottom = static_cast<float>(bottomLimit());
  for (BurstPiece& p : BurstPieces) {
    if (p.active == 0) continue;
    p.y += static_cast<float>(std::sin(static_cast<double>(p.angle))) * p.speed * dt;
    p.x += static_cast<float>(std::cos(static_cast<double>(p.angle))) * p.speed * dt;
    if (p.x > right || p.x < kPieceOutside || p.y > bottom || p.y < kPieceOutside) ParkPiece(p);
  }
}

void ParkBurstPieces() {
  for (BurstPiece& p : BurstPieces) {
    p = BurstPiece{};
    ParkPiece(p);
    p.angle = kResetAngle;
  }
}
