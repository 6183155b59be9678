#include "game/player/bomb.h"

#include <cmath>

#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/player/collision.h"

BombFragment BombFragmentTable[kBombFragmentCount];

namespace {

// Rings leave every third step: rings 1..7 on steps 3..21, ring 0 on 24,
// then rings 1..7 again on 27..45, so ring 0 leaves once and the others twice.
constexpr int kRingInterval = 3;
constexpr int kLastLaunchStep = 45;

constexpr int kFragmentSpeed = 16;
constexpr int kFragmentSize = 80;
// From the ship's truncated corner.
constexpr int kLaunchOffset = -10;
// Fragment i flies at i x 36 degrees + 112.5 degrees.
constexpr double kFragmentSpread = 0.6283185307179586;
constexpr float kFragmentTurn = -1.1780972f;
constexpr float kHalfTurn = 3.1415927f;
// Left and top retire limits, the same in every profile.
constexpr int kLeftLimit = -80;
constexpr int kTopLimit = -20;

void ParkFragment(BombFragment& f) {
  f.active = 0;
  f.x = kParkIntX;
  f.y = kParkIntY;
}

void GiveFireBack() {
  GameState.bombActive = 0;
  GameState.laserEnabled = 1;
  GameState.shotEnabled = 1;
}

// Whole pixels per frame: the float product is cut toward zero, with no
// fraction carried to the next frame.
int Step(double unit, int speed) { return static_cast<int>(static_cast<float>(unit) * static_cast<float>(speed)); }

}  // namespace

void RunBomb() {
  GameState.bombStep += 1;
  const int s = GameState.bombStep;
  if (s >= kRingInterval && s <= kLastLaunchStep && s % kRingInterval == 0) {
    const int ring = (s / kRingInterval) % kBombRingCount;
    for (int i = ring * kBombRingSize; i < (ring + 1) * kBombRingSize; ++i) SpawnBombFragment(i);
  }
  if (s >= kBombSteps) {
    GameState.power -= 1;
    GameState.bombStep = 0;
    GiveFireBack();
  }
  // Without power the bomb ends at once: nothing thrown, nothing spent. The
  // step count stays; the next bomb starts it from 0.
  if (GameState.power <= 0) GiveFireBack();
}

void SpawnBombFragment(int i) {
  if (i < 0 || i >= kBombFragmentCount) return;
  BombFragment& f = BombFragmentTable[i];
  if (f.active != 0) return;
  f.x = static_cast<int>(GameState.playerX) + kLaunchOffset;
  f.y = static_cast<int>(GameState.playerY) + kLaunchOffset;
  f.active = 1;
  f.speed = kFragmentSpeed;
  f.angle = static_cast<float>(i * kFragmentSpread) + kFragmentTurn + kHalfTurn;
}

void UpdateBombFragments() {
  const int right = rightEdge();
  const int bottom = bottomLimit();
  for (BombFragment& f : BombFragmentTable) {
    if (f.active == 0) continue;
    f.y += Step(std::sin(static_cast<double>(f.angle)), f.speed);
    f.x += Step(std::cos(static_cast<double>(f.angle)), f.speed);
    if (f.x > right || f.x < kLeftLimit || f.y > bottom || f.y < kTopLimit) {
      ParkFragment(f);
      continue;
    }
    // A fragment is never used up by a hit, not even on a boss.
    HitTargetsAt(kFragmentSet, f.x, f.y);
  }
}

void DrawBombFragments() {
  for (const BombFragment& f : BombFragmentTable) {
    qvDraw::DrawObject(f.x, f.y, FBOM1, 0, 0, kFragmentSize, kFragmentSize);
  }
}

void ParkBombFragments() {
  for (BombFragment& f : BombFragmentTable) {
    f = BombFragment{};
    ParkFragment(f);
    f.angle = kResetAngle;
  }
}
