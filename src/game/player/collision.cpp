#include "game/player/collision.h"

#include "engine/profile.h"
#include "game/enemies/boss.h"
#include "game/enemies/enemy_kinds.h"
#include "game/flow/game_state.h"
#include "game/flow/score.h"
#include "game/player/player_weapons.h"
#include "game/player/power_item.h"

namespace {

// Kinds that share their boxes and points.
enum TargetClass : int { kClassZak1A, kClassZak7, kClassZakB, kClassZak12, kClassZak4, kClassBoss, kClassCount };

struct SetRule {
  HitBox box;
  int points;
  bool gateOnX;  // visible while x <= kZak4LaserCenterMaxX instead of the y gate
};

// The laser's centre lane sees the Zak4 kinds only left of this x, whatever
// their height. Their flights are laid out in fixed x in every profile, and
// so is this gate.
constexpr float kZak4LaserCenterMaxX = 570.0f;

// Boxes xLow..xHigh / yLow..yHigh around the enemy's corner, and points, by
// class and set. They are not the sprites' outlines, and most are lopsided.
constexpr SetRule kSetRules[kClassCount][kCollisionSetCount] = {
    //          laser centre / laser side / shot / fragment
    /* Zak1A */ {{{-60, 60, -60, 50}, 50, false}, {{-60, 60, -40, 30}, 100, false}, {{-60, 60, -30, 50}, 50, false},
                 {{-60, 60, -60, 50}, 50, false}},
    /* Zak7  */ {{{-60, 60, -60, 50}, 50, false}, {{-40, 40, -60, 50}, 100, false}, {{-60, 60, -30, 50}, 50, false},
                 {{-60, 60, -60, 50}, 50, false}},
    /* ZakB  */ {{{-60, 80, -60, 50}, 50, false}, {{-40, 60, -60, 50}, 100, false}, {{-60, 80, -30, 50}, 50, false},
                 {{-60, 80, -60, 50}, 50, false}},
    /* Zak12 */ {{{0, 80, -40, 80}, 50, false}, {{0, 80, -40, 80}, 100, false}, {{0, 80, -10, 80}, 50, false},
                 {{0, 80, -40, 80}, 50, false}},
    /* Zak4  */ {{{-60, 90, -60, 70}, 250, true}, {{-60, 90, -60, 70}, 250, false}, {{-60, 90, -30, 70}, 250, false},
                 {{-60, 90, -60, 70}, 250, false}},
    /* Boss  */ {{{60, 400, 60, 240}, 50, false}, {{60, 400, 60, 240}, 100, false}, {{60, 400, 60, 240}, 50, false},
                 {{60, 400, 60, 240}, 50, false}},
};

// A boss hit takes dt x damage hp; shots are spent on a boss, fragments not.
struct SetEffect {
  float bossDamage;
  bool bossRetires;
};
constexpr SetEffect kSetEffects[kCollisionSetCount] = {{50.0f, true}, {20.0f, true}, {50.0f, true}, {50.0f, false}};

template <auto& table>
TargetRecord RecordOf(int i) {
  return {table[i].x, table[i].y, table[i].hitDisabled};
}
template <auto& boss>
TargetRecord BossOf(int) {
  return {boss.x, boss.y, boss.hitDisabled};
}
template <auto& table>
constexpr int CountOf() {
  return static_cast<int>(sizeof table / sizeof table[0]);
}

struct TargetRow {
  int count;
  TargetRecord (*record)(int);
  TargetClass cls;
  float minY;
  void (*mark)(int);  // small enemies
  void (*hit)();      // bosses
  BossState* boss;
};

template <auto& table>
constexpr TargetRow Small(TargetClass cls, float minY, void (*mark)(int)) {
  return {CountOf<table>(), RecordOf<table>, cls, minY, mark, nullptr, nullptr};
}
template <auto& boss>
constexpr TargetRow Boss(void (*hit)()) {
  return {1, BossOf<boss>, kClassBoss, 0.0f, nullptr, hit, &boss};
}

// Visibility: the record's y must be at least minY (for bosses 0.0).
const TargetRow kTargets[kTargetKindCount] = {
    Small<Zak1ATable>(kClassZak1A, -45.0f, MarkDestroyedZak1A),
    Small<Zak7ATable>(kClassZak7, -50.0f, MarkDestroyedZak7A),
    Small<Zak7BTable>(kClassZak7, -50.0f, MarkDestroyedZak7B),
    Small<Zak1BTable>(kClassZakB, -30.0f, MarkDestroyedZak1B),
    Small<Zak2BTable>(kClassZakB, -30.0f, MarkDestroyedZak2B),
    Small<Zak3BTable>(kClassZakB, -30.0f, MarkDestroyedZak3B),
    Small<Zak12ATable>(kClassZak12, -30.0f, MarkDestroyedZak12A),
    Small<Zak12BTable>(kClassZak12, -30.0f, MarkDestroyedZak12B),
    Small<Zak12CTable>(kClassZak12, -32.0f, MarkDestroyedZak12C),  // not -30
    Small<Zak12DTable>(kClassZak12, -30.0f, MarkDestroyedZak12D),
    Small<Zak4ATable>(kClassZak4, -30.0f, MarkDestroyedZak4A),
    Small<Zak4BTable>(kClassZak4, -30.0f, MarkDestroyedZak4B),
    Small<Zak4CTable>(kClassZak4, -30.0f, MarkDestroyedZak4C),
    Small<Zak4DTable>(kClassZak4, -30.0f, MarkDestroyedZak4D),
    Boss<Boss1State>(HitBoss1),
    Boss<Boss2State>(HitBoss2),
};

// The order in which the pass handles the lanes, and how each moves: x by vx,
// y by vy away from the centre line (ySign -1 up, +1 down, 0 not at all).
struct ShotLane {
  ShotSlot* slots;
  int ySign;
  CollisionSet set;
};
const ShotLane kShotLanes[] = {
    {PlayerLaserCenter, 0, kLaserCenterSet}, {PlayerLaserUp, -1, kLaserSideSet}, {PlayerLaserDown, 1, kLaserSideSet},
    {PlayerShotsCenter, 0, kShotSet},        {PlayerShotsUp1, -1, kShotSet},     {PlayerShotsDown1, 1, kShotSet},
    {PlayerShotsUp2, -1, kShotSet},          {PlayerShotsDown2, 1, kShotSet},
};

// The pick-up area around the item's truncated corner, for the ship's
// truncated corner; an item at y 0 or above the band cannot be taken.
constexpr HitBox kItemReach{-60, 50, -60, 30};
constexpr int kItemPoints = 500;

void PickUpPowerItem() {
  if (PowerItem.active == 0 || !(PowerItem.y > 0.0f)) return;
  const TargetRecord item{PowerItem.x, PowerItem.y, 0};
  if (!InHitBox(item, kItemReach, static_cast<int>(GameState.playerX), static_cast<int>(GameState.playerY))) return;
  CollectPowerItem();
  AddScore(kItemPoints);
}

}  // namespace

int TargetCount(TargetKind kind) { return kTargets[kind].count; }

TargetRecord TargetAt(TargetKind kind, int record) { return kTargets[kind].record(record); }

float TargetMinY(TargetKind kind) { return kTargets[kind].minY; }

bool InHitBox(const TargetRecord& r, const HitBox& box, int px, int py) {
  if (r.hitDisabled != 0) return false;
  const int ex = static_cast<int>(r.x);
  const int ey = static_cast<int>(r.y);
  return ex + box.xLow <= px && px <= ex + box.xHigh && ey + box.yLow <= py && py <= ey + box.yHigh;
}

void MarkTarget(TargetKind kind, int record) {
  if (kTargets[kind].mark != nullptr) kTargets[kind].mark(record);
}

bool HitTargetsAt(CollisionSet set, int px, int py) {
  bool retired = false;
  for (const TargetRow& row : kTargets) {
    const SetRule& rule = kSetRules[row.cls][set];
    for (int i = 0; i < row.count; ++i) {
      const TargetRecord r = row.record(i);
      // The gate looks at the float position, before truncation.
      const bool visible = rule.gateOnX ? r.x <= kZak4LaserCenterMaxX : r.y >= row.minY;
      if (!visible || !InHitBox(r, rule.box, px, py)) continue;
      if (row.boss == nullptr) {
        // Shots pierce the small enemies and score on every frame of overlap.
        row.mark(i);
        AddScore(rule.points);
        continue;
      }
      // Boss damage goes by the frame time, and hp is never checked: a
      // beaten boss still takes hits while it is on screen.
      row.hit();
      AddScore(rule.points);
      DamageBoss(*row.boss, kSetEffects[set].bossDamage);
      retired = retired || kSetEffects[set].bossRetires;
    }
  }
  return retired;
}

void CollideShots() {
  PickUpPowerItem();
  const int right = rightEdge();
  for (const ShotLane& lane : kShotLanes) {
    for (int i = 0; i < kShotSlotCount; ++i) {
      ShotSlot& s = lane.slots[i];
      if (s.active == 0) continue;
      s.x += s.vx;
      s.y += lane.ySign * s.vy;
      // A shot past the edge is freed but still tested where it now is.
      if (s.x > right) s.active = 0;
      if (HitTargetsAt(lane.set, s.x, s.y)) s.active = 0;
    }
  }
}
