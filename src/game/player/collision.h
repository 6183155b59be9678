// Where the player's fire meets the enemies: every small enemy kind and both
// bosses, tested in one fixed order with boxes, visibility gates and points
// that depend on the kind and on what hits it.
//
// The record test, the same for every projectile: a record whose hit-disable
// word is set is skipped; its float position must pass the kind's visibility
// gate; then the position is truncated toward zero and the projectile's
// point must lie in the box around it, all four bounds included.
#pragma once

// The kinds, in the order in which every pass tests them.
enum TargetKind : int {
  kTargetZak1A,
  kTargetZak7A,
  kTargetZak7B,
  kTargetZak1B,
  kTargetZak2B,
  kTargetZak3B,
  kTargetZak12A,
  kTargetZak12B,
  kTargetZak12C,
  kTargetZak12D,
  kTargetZak4A,
  kTargetZak4B,
  kTargetZak4C,
  kTargetZak4D,
  kTargetBoss1,
  kTargetBoss2,
  kTargetKindCount,
};

// What hits: each set has its own boxes, points and boss damage.
enum CollisionSet : int {
  kLaserCenterSet,  // PlayerLaserCenter
  kLaserSideSet,    // PlayerLaserUp, PlayerLaserDown
  kShotSet,         // the five shot lanes
  kFragmentSet,     // the bomb's fragments
  kCollisionSetCount,
};

// A box around the enemy's truncated position, bounds included.
struct HitBox {
  int xLow, xHigh;
  int yLow, yHigh;
};

// What the tests read of one enemy record.
struct TargetRecord {
  float x;  // top-left corner
  float y;
  int hitDisabled;
};

int TargetCount(TargetKind kind);
TargetRecord TargetAt(TargetKind kind, int record);
// The kind's usual visibility gate: the record's y must be at least this.
float TargetMinY(TargetKind kind);
// The record test once the gate has passed: hit-disable word, truncation,
// box.
bool InHitBox(const TargetRecord& r, const HitBox& box, int px, int py);
// A small enemy's mark-destroyed function with the record index.
void MarkTarget(TargetKind kind, int record);

// Tests a projectile of `set` at (px, py) against every kind in order: a hit
// on a small enemy marks it and scores; a hit on a boss flags it, scores and
// takes hp by dt. Returns true when a boss hit retires the projectile.
bool HitTargetsAt(CollisionSet set, int px, int py);

// The once-per-frame pass after the present: the power item pick-up, then
// every player shot moved, retired past the right edge and tested.
void CollideShots();
