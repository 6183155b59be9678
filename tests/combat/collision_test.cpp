/*
 * Tests the player's collision code against enemy records, the bosses and the power item. It
 * drives HitTargetsAt and CollideShots on targets placed through the fixture, then compares the
 * logged marks, boss hits and score awards with what Hit builds. Parameterised suites check each
 * kind's hit box per collision set, the visibility gates on unrounded positions, shot movement per
 * lane table and freeing at the right edge. Plain tests check truncation, piercing order, repeated
 * scoring, boss damage and paying once for the item.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/combat_fixture.h"
#include "engine/profile.h"
#include "game/flow/game_state.h"
#include "game/player/collision.h"
#include "game/player/player_weapons.h"
#include "game/player/power_item.h"
#include "support/test_profile.h"

namespace {

// ---- boxes and points, by kind and set ----

struct BoxCase {
  // One row of the box table: the kinds that share one box under one collision set, the box bounds
  // as offsets from the truncated position, and the points each hit awards.
  const char* name;
  std::vector<TargetKind> kinds;
  CollisionSet set;
  HitBox box;
  int points;
  float bossDamage = 0.0f;  // bosses only
  // True when a boss hit under this set makes HitTargetsAt return true; only the fragment row
  // leaves it false.
  bool bossRetires = false;
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};
using Boxes = CombatCases<BoxCase>;

// Every bound of the box is inclusive on whole pixels; one pixel further
// misses. The record sits at a fractional position, truncated for the box.
TEST_P(Boxes, EveryBoundHitsAndOnePixelFurtherMisses) {
  const BoxCase& c = GetParam();
  const HitBox& b = c.box;
  for (TargetKind kind : c.kinds) {
    SCOPED_TRACE(KindName(kind));
    // Bosses are the kinds from kTargetBoss1 on and have one record each, so they use record 0,
    // while other kinds use their table's last record.
    const bool boss = kind >= kTargetBoss1;
    const int record = boss ? 0 : TargetCount(kind) - 1;
    // At 200.7, 150.7 the box is laid from the truncated 200, 150, so an xLow of -60 hits at x 140
    // and misses at 139.
    Place(kind, record, 200.7f, 150.7f);
    // The midpoints keep each probe clear of the other axis's bounds; for example a yLow of -60
    // and a yHigh of 50 give (-10) / 2 = -5, so midY is 145.
    const int midX = 200 + (b.xLow + b.xHigh) / 2, midY = 150 + (b.yLow + b.yHigh) / 2;
    struct Probe {
      int x, y;
      bool hits;
    };
    // Each bound gets a pair of probes: one on the bound, which must hit, and one a pixel outside
    // it, which must not.
    const Probe probes[] = {{200 + b.xLow, midY, true},  {200 + b.xLow - 1, midY, false},
                            {200 + b.xHigh, midY, true}, {200 + b.xHigh + 1, midY, false},
                            {midX, 150 + b.yLow, true},  {midX, 150 + b.yLow - 1, false},
                            {midX, 150 + b.yHigh, true}, {midX, 150 + b.yHigh + 1, false}};
    for (const Probe& p : probes) {
      // Records are cleared per probe, so each expectation sees only the events of that one call.
      ClearRecords();
      // Boss hp is read before the call, so the expected loss is exactly dt times the set's
      // damage, built by the same float expression.
      const float hp = boss ? BossHp(kind) : 0.0f;
      const bool retires = HitTargetsAt(c.set, p.x, p.y);
      EXPECT_EQ(Events(), p.hits ? Hit(KindName(kind), record, c.points) : std::vector<Event>{})
          << "(" << p.x << ", " << p.y << ")";
      // HitTargetsAt reports true only for a boss hit under a set whose row marks bossRetires; Zak
      // hits and misses give false.
      EXPECT_EQ(retires, boss && p.hits && c.bossRetires);
      if (boss) {
        EXPECT_EQ(BossHp(kind), p.hits ? hp - dt * c.bossDamage : hp);
      }
    }
    // Every kind of a row is placed at the same spot, so this record is moved far off before the
    // next kind; otherwise the next kind's probes would hit it too and add its events.
    Place(kind, record, -500.0f, 2550.0f);
  }
}

// Kinds grouped by box: within a group every kind has the same box and the same points for a given
// set.
const std::vector<TargetKind> kZak1A = {kTargetZak1A};
const std::vector<TargetKind> kZak7 = {kTargetZak7A, kTargetZak7B};
const std::vector<TargetKind> kZakB = {kTargetZak1B, kTargetZak2B, kTargetZak3B};
const std::vector<TargetKind> kZak12 = {kTargetZak12A, kTargetZak12B, kTargetZak12C, kTargetZak12D};
const std::vector<TargetKind> kZak4 = {kTargetZak4A, kTargetZak4B, kTargetZak4C, kTargetZak4D};
const std::vector<TargetKind> kBosses = {kTargetBoss1, kTargetBoss2};

// Side-laser hits pay 100, except on Zak4, which pays 250 under every set. On bosses the side
// laser takes dt × 20 hp and the other sets take dt × 50.
INSTANTIATE_TEST_SUITE_P(
    Sets, Boxes,
    ::testing::Values(BoxCase{"Zak1A_LaserCenter", kZak1A, kLaserCenterSet, {-60, 60, -60, 50}, 50},
                      BoxCase{"Zak1A_LaserSide", kZak1A, kLaserSideSet, {-60, 60, -40, 30}, 100},
                      BoxCase{"Zak1A_Shot", kZak1A, kShotSet, {-60, 60, -30, 50}, 50},
                      BoxCase{"Zak1A_Fragment", kZak1A, kFragmentSet, {-60, 60, -60, 50}, 50},
                      BoxCase{"Zak7_LaserCenter", kZak7, kLaserCenterSet, {-60, 60, -60, 50}, 50},
                      BoxCase{"Zak7_LaserSide", kZak7, kLaserSideSet, {-40, 40, -60, 50}, 100},
                      BoxCase{"Zak7_Shot", kZak7, kShotSet, {-60, 60, -30, 50}, 50},
                      BoxCase{"Zak7_Fragment", kZak7, kFragmentSet, {-60, 60, -60, 50}, 50},
                      BoxCase{"ZakB_LaserCenter", kZakB, kLaserCenterSet, {-60, 80, -60, 50}, 50},
                      BoxCase{"ZakB_LaserSide", kZakB, kLaserSideSet, {-40, 60, -60, 50}, 100},
                      BoxCase{"ZakB_Shot", kZakB, kShotSet, {-60, 80, -30, 50}, 50},
                      BoxCase{"ZakB_Fragment", kZakB, kFragmentSet, {-60, 80, -60, 50}, 50},
                      BoxCase{"Zak12_LaserCenter", kZak12, kLaserCenterSet, {0, 80, -40, 80}, 50},
                      BoxCase{"Zak12_LaserSide", kZak12, kLaserSideSet, {0, 80, -40, 80}, 100},
                      BoxCase{"Zak12_Shot", kZak12, kShotSet, {0, 80, -10, 80}, 50},
                      BoxCase{"Zak12_Fragment", kZak12, kFragmentSet, {0, 80, -40, 80}, 50},
                      BoxCase{"Zak4_LaserCenter", kZak4, kLaserCenterSet, {-60, 90, -60, 70}, 250},
                      BoxCase{"Zak4_LaserSide", kZak4, kLaserSideSet, {-60, 90, -60, 70}, 250},
                      BoxCase{"Zak4_Shot", kZak4, kShotSet, {-60, 90, -30, 70}, 250},
                      BoxCase{"Zak4_Fragment", kZak4, kFragmentSet, {-60, 90, -60, 70}, 250},
                      BoxCase{"Boss_LaserCenter", kBosses, kLaserCenterSet, {60, 400, 60, 240}, 50, 50.0f, true},
                      BoxCase{"Boss_LaserSide", kBosses, kLaserSideSet, {60, 400, 60, 240}, 100, 20.0f, true},
                      BoxCase{"Boss_Shot", kBosses, kShotSet, {60, 400, 60, 240}, 50, 50.0f, true},
                      BoxCase{"Boss_Fragment", kBosses, kFragmentSet, {60, 400, 60, 240}, 50, 50.0f, false}),
    ByName());

// ---- visibility gates, on the float position ----

struct GateCase {
  // hits says whether a point inside the kind's box still scores once the kind's gate is applied
  // to x and y.
  const char* name;
  TargetKind kind;
  float x, y;
  CollisionSet set;
  bool hits;
  friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};
using Gates = CombatCases<GateCase>;

TEST_P(Gates, TheGateLooksAtTheUntruncatedPosition) {
  const GateCase& c = GetParam();
  Place(c.kind, 0, c.x, c.y);
  // A point inside every box of the kind.
  const int offset = c.kind >= kTargetBoss1 ? 100 : 0;
  HitTargetsAt(c.set, static_cast<int>(c.x) + offset, static_cast<int>(c.y) + offset);
  // Two events are one mark or boss hit plus its award.
  EXPECT_EQ(Events().size(), c.hits ? 2u : 0u);
}

// Pairs differ by half a pixel that truncation would erase. Zak1A at y -45.0 scores, but at -45.5,
// which also truncates to -45, it does not. Only the centre laser gates Zak4A at x 570 and only
// the shot gates Zak4D at y -40. Within Zak12, C still scores at -31.5 where A does not.
INSTANTIATE_TEST_SUITE_P(
    Edges, Gates,
    ::testing::Values(GateCase{"Zak1AAtMinus45", kTargetZak1A, 300.0f, -45.0f, kShotSet, true},
                      GateCase{"Zak1AAtMinus45Half", kTargetZak1A, 300.0f, -45.5f, kShotSet, false},
                      GateCase{"Zak7BAtMinus50", kTargetZak7B, 300.0f, -50.0f, kLaserSideSet, true},
                      GateCase{"Zak7BAtMinus50Half", kTargetZak7B, 300.0f, -50.5f, kLaserSideSet, false},
                      GateCase{"Zak3BAtMinus30", kTargetZak3B, 300.0f, -30.0f, kFragmentSet, true},
                      GateCase{"Zak3BAtMinus30Half", kTargetZak3B, 300.0f, -30.5f, kFragmentSet, false},
                      GateCase{"Zak12CAtMinus31Half", kTargetZak12C, 300.0f, -31.5f, kShotSet, true},
                      GateCase{"Zak12CAtMinus32Half", kTargetZak12C, 300.0f, -32.5f, kShotSet, false},
                      GateCase{"Zak12AAtMinus31Half", kTargetZak12A, 300.0f, -31.5f, kShotSet, false},
                      GateCase{"Zak4AAt575CenterLaser", kTargetZak4A, 575.0f, 100.0f, kLaserCenterSet, false},
                      GateCase{"Zak4AAt570HalfCenterLaser", kTargetZak4A, 570.5f, 100.0f, kLaserCenterSet, false},
                      GateCase{"Zak4AAt570CenterLaser", kTargetZak4A, 570.0f, 100.0f, kLaserCenterSet, true},
                      GateCase{"Zak4AAt575SideLaser", kTargetZak4A, 575.0f, 100.0f, kLaserSideSet, true},
                      GateCase{"Zak4AAt575Shot", kTargetZak4A, 575.0f, 100.0f, kShotSet, true},
                      GateCase{"Zak4AAt575Fragment", kTargetZak4A, 575.0f, 100.0f, kFragmentSet, true},
                      GateCase{"Zak4DHighCenterLaser", kTargetZak4D, 100.0f, -40.0f, kLaserCenterSet, true},
                      GateCase{"Zak4DHighShot", kTargetZak4D, 100.0f, -40.0f, kShotSet, false},
                      GateCase{"Boss1AtZero", kTargetBoss1, 300.0f, 0.0f, kShotSet, true},
                      GateCase{"Boss1JustAbove", kTargetBoss1, 300.0f, -0.5f, kShotSet, false},
                      GateCase{"Boss2JustAbove", kTargetBoss2, 300.0f, -0.5f, kFragmentSet, false}),
    ByName());

// In the 800-wide profiles the Zak4 flights keep their x, and so does the gate.
TEST_F(CombatTest, TheCentreLasersZak4GateIsTheSameInEveryProfile) {
  for (int profile = 0; profile < kProfileCount; ++profile) {
    SetTestProfile(profile);
    // Each profile is tried in turn with the logs cleared per placement; 570 must score and 575
    // must not in all of them.
    for (float x : {570.0f, 575.0f}) {
      ClearRecords();
      Place(kTargetZak4B, 2, x, 100.0f);
      HitTargetsAt(kLaserCenterSet, static_cast<int>(x), 100);
      EXPECT_EQ(Events().size(), x <= 570.0f ? 2u : 0u) << ProfileName(profile) << " " << x;
    }
  }
}

TEST_F(CombatTest, PositionsTruncateTowardZeroAndHitDisabledRecordsAreSkipped) {
  // Both -0.9 and 0.9 truncate to 0, so the box from -60 to 60 scores at -60 and 60 only; flooring
  // -0.9 to -1 would make -61 score and 60 miss.
  for (float x : {-0.9f, 0.9f}) {
    Place(kTargetZak1A, 0, x, 100.0f);
    for (int px : {-61, -60, 60, 61}) {
      ClearRecords();
      HitTargetsAt(kLaserCenterSet, px, 100);
      EXPECT_EQ(Events().size(), px == -60 || px == 60 ? 2u : 0u) << x << " " << px;
    }
  }
  // Record 0 is left at (0.9, 100); once its hitDisabled flag is set, a point at its centre must
  // score nothing.
  PlaceOf(kTargetZak1A, 0).hitDisabled[0] = 1;
  ClearRecords();
  HitTargetsAt(kLaserCenterSet, 0, 100);
  EXPECT_TRUE(Events().empty());
}

// ---- the shot pass ----

// Every record of every kind on one spot, both bosses around it: one shot
// meets them all in the pass's order and is spent on the first boss, yet the
// second boss is still tested in the same call.
TEST_F(CombatTest, AShotPiercesEveryKindInOrderAndIsSpentOnABoss) {
  // Each record of every non-boss kind sits at (200, 150), the spot the shot reaches after one
  // step.
  for (int kind = 0; kind < kTargetBoss1; ++kind) {
    for (int i = 0; i < TargetCount(static_cast<TargetKind>(kind)); ++i) {
      Place(static_cast<TargetKind>(kind), i, 200.0f, 150.0f);
    }
  }
  // Placed at (140, 90), each boss box starts at 140 + 60 = 200 and 90 + 60 = 150, so the shot
  // lands exactly on its corner.
  Place(kTargetBoss1, 0, 140.0f, 90.0f);
  Place(kTargetBoss2, 0, 140.0f, 90.0f);
  // Slot 3 at x 190, moving 10 per step, reaches x 200; the centre line keeps y at 150.
  PlayerLaserCenter[3] = {190, 150, 10, 0, 1};
  CollideShots();
  std::vector<Event> want;
  for (int kind = 0; kind < kTargetBoss1; ++kind) {
    // The Zak4 kinds, the last four before the bosses, pay 250; all other kinds pay 50 under the
    // centre laser.
    const int points = kind >= kTargetZak4A ? 250 : 50;
    for (int i = 0; i < TargetCount(static_cast<TargetKind>(kind)); ++i) {
      for (const Event& e : Hit(KindName(static_cast<TargetKind>(kind)), i, points)) want.push_back(e);
    }
  }
  for (const Event& e : Hit("Boss1", 0, 50)) want.push_back(e);
  for (const Event& e : Hit("Boss2", 0, 50)) want.push_back(e);
  EXPECT_EQ(Events(), want);
  // The boss hit frees the slot but leaves its moved x in place.
  EXPECT_EQ(PlayerLaserCenter[3].active, 0);
  EXPECT_EQ(PlayerLaserCenter[3].x, 200);
  // A freed slot neither scores nor moves on the next pass.
  ClearRecords();
  CollideShots();
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(PlayerLaserCenter[3].x, 200);
}

// table is one shot table; vx and vy are the step stored in slot 25, and wantX and wantY are where
// that slot must end after one pass.
struct LaneCase {
  const char* name;
  ShotSlot* table;
  int vx, vy;
  int wantX, wantY;
};
using Lanes = CombatCases<LaneCase>;

TEST_P(Lanes, ShotsMoveWholePixelsAwayFromTheCentreLine) {
  const LaneCase& c = GetParam();
  c.table[25] = {100, 200, c.vx, c.vy, 1};
  c.table[24] = {100, 200, c.vx, c.vy, 0};  // free slots stay put
  dt = 0.5f;                                // no dt in a shot's step
  CollideShots();
  EXPECT_EQ(c.table[25].x, c.wantX);
  EXPECT_EQ(c.table[25].y, c.wantY);
  EXPECT_EQ(c.table[25].active, 1);
  EXPECT_EQ(c.table[24].x, 100);
}

// Centre tables ignore vy (7 leaves y at 200), up tables subtract it and down tables add it; for
// example ShotsUp2 goes from 200 to 196 with a vy of 4.
INSTANTIATE_TEST_SUITE_P(Tables, Lanes,
                         ::testing::Values(LaneCase{"LaserCenter", PlayerLaserCenter, 10, 7, 110, 200},
                                           LaneCase{"LaserUp", PlayerLaserUp, 10, 2, 110, 198},
                                           LaneCase{"LaserDown", PlayerLaserDown, 10, 2, 110, 202},
                                           LaneCase{"ShotsCenter", PlayerShotsCenter, 10, 7, 110, 200},
                                           LaneCase{"ShotsUp1", PlayerShotsUp1, 14, 2, 114, 198},
                                           LaneCase{"ShotsDown1", PlayerShotsDown1, 14, 2, 114, 202},
                                           LaneCase{"ShotsUp2", PlayerShotsUp2, 10, 4, 110, 196},
                                           LaneCase{"ShotsDown2", PlayerShotsDown2, 10, 4, 110, 204}),
                         ByName());

// x is where the shot starts; stays says whether it is still active after its one step of 10.
struct EdgeCase {
  int profile;
  ShotSlot* table;
  int x;
  bool stays;
  friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << ProfileName(c.profile) << " from " << c.x; }
};
using RightEdge = CombatCases<EdgeCase>;

// A shot that passes the right edge is freed, but still scores where it went.
TEST_P(RightEdge, ShotsAreFreedPastTheBandsRightEdgeAfterTheirLastTest) {
  const EdgeCase& c = GetParam();
  SetTestProfile(c.profile);
  c.table[1] = {c.x, 150, 10, 2, 1};
  // The Zak7A record at the shot's start lies 10 pixels behind the moved shot, still inside its
  // box, so the hit counts whether or not the slot is freed.
  Place(kTargetZak7A, 4, static_cast<float>(c.x), 150.0f);
  CollideShots();
  EXPECT_EQ(c.table[1].x, c.x + 10);
  EXPECT_EQ(c.table[1].active, c.stays ? 1 : 0);
  EXPECT_EQ(Count("Zak7A"), 1);
}

// In 640x480 a shot from 630 ends at 640 and stays, while one from 631 ends at 641 and is freed.
// The 800-wide profiles move that limit to 800, so 790 stays and 791 is freed. The cases have no
// name field, so tests are named by index.
INSTANTIATE_TEST_SUITE_P(Profiles, RightEdge,
                         ::testing::Values(EdgeCase{kProfile640x480, PlayerLaserCenter, 630, true},
                                           EdgeCase{kProfile640x480, PlayerLaserCenter, 631, false},
                                           EdgeCase{kProfile640x300, PlayerShotsDown2, 631, false},
                                           EdgeCase{kProfile800x600, PlayerLaserUp, 790, true},
                                           EdgeCase{kProfile800x600, PlayerLaserUp, 791, false},
                                           EdgeCase{kProfile800x300, PlayerShotsCenter, 630, true},
                                           EdgeCase{kProfile800x300, PlayerShotsCenter, 791, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(CombatTest, OverlapScoresEveryShotAndEveryFrame) {
  // With power 5 each award of 50 raises the score by 5 × 50 + 2 × 5 = 260, so two awards make
  // 520.
  GameState.power = 5;
  GameState.score = 0;
  Place(kTargetZak1A, 2, 300.0f, 200.0f);
  // Both shots step 10 onto the Zak1A at (300, 200). One ends at offset (-10, 0) and the other at
  // (0, 10), both inside its box.
  PlayerLaserCenter[1] = {280, 200, 10, 0, 1};
  PlayerLaserCenter[2] = {290, 210, 10, 0, 1};
  CollideShots();
  EXPECT_EQ(Events(), (std::vector<Event>{{"Zak1A", 2}, {"score", 50}, {"Zak1A", 2}, {"score", 50}}));
  EXPECT_EQ(GameState.score, 2 * (5 * 50 + 2 * 5));
  // Zak hits do not free the slots, so the next pass moves the shots to offsets 0 and 10 and
  // scores both again, four marks in all.
  CollideShots();
  EXPECT_EQ(Count("Zak1A"), 4);
}

// points is the award per hit and damage the hp taken per unit of dt, for shots from that table.
struct BossShotCase {
  const char* name;
  ShotSlot* table;
  int points;
  float damage;
};
using BossShots = CombatCases<BossShotCase>;

TEST_P(BossShots, AShotOnABossScoresTakesHpByDtAndIsSpent) {
  const BossShotCase& c = GetParam();
  dt = 0.02f;
  // Boss2 at (200, 50) has a box from x 260 to 600 and y 110 to 290; the shot's step from 300 to
  // 310 at y 200 falls inside it.
  Place(kTargetBoss2, 0, 200.0f, 50.0f);
  const float hp = BossHp(kTargetBoss2);
  c.table[9] = {300, 200, 10, 0, 1};
  CollideShots();
  EXPECT_EQ(Events(), Hit("Boss2", 0, c.points));
  EXPECT_EQ(BossHp(kTargetBoss2), hp - 0.02f * c.damage);
  EXPECT_EQ(c.table[9].active, 0);
  // Hp is not consulted: a beaten boss still takes hits.
  BossHp(kTargetBoss2) = -3.0f;
  // Reactivated at its moved x of 310, the slot steps to 320, still inside the box, and hits the
  // same boss again.
  c.table[9].active = 1;
  CollideShots();
  EXPECT_EQ(Count("Boss2"), 2);
  EXPECT_EQ(BossHp(kTargetBoss2), -3.0f - 0.02f * c.damage);
}

// The down laser scores as the side-laser set does, paying 100 and taking 20; the centre laser and
// the Up2 shots pay 50 and take 50.
INSTANTIATE_TEST_SUITE_P(Sets, BossShots,
                         ::testing::Values(BossShotCase{"LaserCenter", PlayerLaserCenter, 50, 50.0f},
                                           BossShotCase{"LaserSide", PlayerLaserDown, 100, 20.0f},
                                           BossShotCase{"Shot", PlayerShotsUp2, 50, 50.0f}),
                         ByName());

// ---- the power item ----

struct PickUpCase {
  // active is written to PowerItem.active; takes says whether the item is collected with a 500
  // award and the kTestBom sound.
  const char* name;
  int profile;
  int active;
  float itemX, itemY;
  float shipX, shipY;
  bool takes;
  friend void PrintTo(const PickUpCase& c, std::ostream* os) { *os << c.name; }
};
using PickUp = CombatCases<PickUpCase>;

TEST_P(PickUp, TheShipsCornerMustLieInTheItemsReach) {
  const PickUpCase& c = GetParam();
  SetTestProfile(c.profile);
  PowerItem.active = c.active;
  PowerItem.x = c.itemX;
  PowerItem.y = c.itemY;
  GameState.playerX = c.shipX;
  GameState.playerY = c.shipY;
  GameState.playerAlive = 0;  // the ship's life is not asked
  CollideShots();
  EXPECT_EQ(PowerItem.collected, c.takes ? 1 : 0);
  EXPECT_EQ(Events(), (c.takes ? std::vector<Event>{{"score", 500}} : std::vector<Event>{}));
  EXPECT_EQ(SoundsPlayed(), (c.takes ? std::vector<int>{kTestBom} : std::vector<int>{}));
  // Collecting sets collected but leaves active as it was; UpdatePowerItem is what clears it, as
  // the later test shows.
  EXPECT_EQ(PowerItem.active, c.active);
}

// With the item at (300, 200), the ship is taken from x 240 to 350 and y 140 to 230, bounds
// included, and matching fractions on both positions change nothing. In the 300-tall profiles an
// item at y 0 or above it is not taken, yet one at 0.5 is, even with the ship at y -30.
INSTANTIATE_TEST_SUITE_P(
    Reach, PickUp,
    ::testing::Values(PickUpCase{"TopLeftCorner", kProfile640x480, 1, 300.9f, 200.9f, 240.9f, 140.9f, true},
                      PickUpCase{"LeftOfIt", kProfile640x480, 1, 300.0f, 200.0f, 239.0f, 140.0f, false},
                      PickUpCase{"AboveIt", kProfile640x480, 1, 300.0f, 200.0f, 240.0f, 139.0f, false},
                      PickUpCase{"BottomRightCorner", kProfile640x480, 1, 300.0f, 200.0f, 350.0f, 230.0f, true},
                      PickUpCase{"RightOfIt", kProfile640x480, 1, 300.0f, 200.0f, 351.0f, 230.0f, false},
                      PickUpCase{"BelowIt", kProfile640x480, 1, 300.0f, 200.0f, 350.0f, 231.0f, false},
                      PickUpCase{"NotInPlay", kProfile640x480, 0, 300.0f, 200.0f, 300.0f, 200.0f, false},
                      PickUpCase{"AtYZeroInAWindow", kProfile640x300, 1, 300.0f, 0.0f, 300.0f, 0.0f, false},
                      PickUpCase{"AboveTheBandInAWindow", kProfile800x300, 1, 300.0f, -20.0f, 300.0f, -30.0f,
                                 false},
                      PickUpCase{"JustBelowZeroInAWindow", kProfile640x300, 1, 300.0f, 0.5f, 300.0f, -30.0f,
                                 true}),
    ByName());

TEST_F(CombatTest, AnItemTouchedForSeveralFramesPaysOnce) {
  // SetUp leaves the ship at (100, 240), 20 left of and 10 above the item at (120, 250), which is
  // inside its reach.
  PowerItem.active = 1;
  PowerItem.x = 120.0f;
  PowerItem.y = 250.0f;
  PowerItem.speed = 100.0f;
  CollideShots();
  // UpdatePowerItem runs between the passes and takes the collected item out of play, so the
  // second pass awards nothing.
  UpdatePowerItem();
  CollideShots();
  EXPECT_EQ(Events(), (std::vector<Event>{{"score", 500}}));
  EXPECT_EQ(PowerItem.active, 0);
}

}  // namespace
