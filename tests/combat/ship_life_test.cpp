/*
 * Drives the ship's life cycle through UpdatePlayer and the burst helpers. A hit while
 * invulnerable is undone; otherwise a death launches five rings of burst pieces over kDeathFrames
 * frames, takes sixteen energy on frame 40 and revives the ship invulnerable. Other tests cover
 * the burst's aim, its sprite cells and where pieces leave the screen under each display profile,
 * and the front field's animation and its strikes on nearby enemies. State sits in globals
 * (GameState, PowerItem, BurstPieces, enemy tables) that each test sets before running frames. The
 * recorders (Draws, Events, SoundsPlayed) are emptied with ClearRecords before the frame a test
 * inspects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "combat/combat_fixture.h"
#include "engine/profile.h"
#include "game/enemies/enemy_records.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/player/power_item.h"
#include "game/player/ship_life.h"
#include "support/test_profile.h"

namespace {

// Float pi, used to build the expected burst base angles and the step directions of the bounds
// cases.
constexpr float kPi = 3.14159265358979f;

// Gives the ship both upgrades and three spawns, so a test can see whether a frame strips them (a
// death does) or keeps them (an undone hit).
void GiveUpgrades() {
  PowerItem.upgrade1 = 1;
  PowerItem.upgrade2 = 1;
  PowerItem.spawnCount = 3;
}

// Ring r is the slice from r * kBurstRingSize up to (r + 1) * kBurstRingSize of BurstPieces; with
// sixteen pieces a ring, ring 2 is pieces 32 to 47.
int ActiveInRing(int ring) {
  int n = 0;
  for (int i = ring * kBurstRingSize; i < (ring + 1) * kBurstRingSize; ++i) n += BurstPieces[i].active;
  return n;
}

// True only when every piece is all zero apart from x -500, y 2550 and the small negative angle,
// the state the stage reset leaves.
bool AllParked() {
  BurstPiece parked{};
  parked.x = -500.0f;
  parked.y = 2550.0f;
  parked.angle = -0.05235988f;
  for (const BurstPiece& p : BurstPieces) {
    if (std::memcmp(&p, &parked, sizeof p) != 0) return false;
  }
  return true;
}

using ShipLife = CombatTest;

TEST_F(ShipLife, HitWhileInvulnerableIsUndoneOnTheNextFrameAtNoCost) {
  // playerAlive 0 stands for the hit; with the invulnerable flag set, UpdatePlayer revives the
  // ship instead of starting a death.
  GameState.invulnerable = 1;
  GameState.invulnerableTimer = 30;
  GameState.playerAlive = 0;
  GameState.energy = 500;
  GiveUpgrades();
  UpdatePlayer();
  EXPECT_EQ(GameState.playerAlive, 1);
  EXPECT_EQ(GameState.energy, 500);
  EXPECT_EQ(PowerItem.upgrade1, 1);
  EXPECT_EQ(PowerItem.spawnCount, 3);
  // The undo frame does not count towards the spell; no burst, no sound.
  EXPECT_EQ(GameState.invulnerableTimer, 30);
  EXPECT_TRUE(SoundsPlayed().empty());
  EXPECT_TRUE(AllParked());
}

// A whole death: fifty frames of burst, then 249 frames of invulnerability.
TEST_F(ShipLife, DeathBurstsRingByRingCostsSixteenAndRevivesInvulnerable) {
  GameState.playerX = 200.0f;
  GameState.playerY = 200.0f;
  GameState.energy = 500;
  GameState.playerAlive = 0;
  // Frame on which each ring first goes active: ring 0 on frame 1, then one more ring every ten
  // frames.
  const int launches[kBurstRingCount] = {1, 10, 20, 30, 40};
  // Upgrades and velocity are given again on every frame, so each death frame is shown to clear
  // them, not only the first.
  for (int frame = 1; frame <= kDeathFrames; ++frame) {
    GiveUpgrades();
    GameState.playerVX = 177.0f;
    GameState.playerVY = -177.0f;
    ClearRecords();
    UpdatePlayer();
    SCOPED_TRACE(frame);
    // Piece 0 carries the death timer, which equals the number of death frames run so far.
    EXPECT_EQ(BurstPieces[0].deathTimer, frame);
    for (int ring = 0; ring < kBurstRingCount; ++ring) {
      EXPECT_EQ(ActiveInRing(ring), frame >= launches[ring] ? kBurstRingSize : 0) << "ring " << ring;
      if (frame == launches[ring]) {
        // Launched from the ship and moved once in the same frame.
        const BurstPiece& p = BurstPieces[ring * kBurstRingSize];
        // A ring launches from the ship and takes one step of speed times dt along its angle in
        // the same frame. At speed 280 and the 1/60 dt this assumes, that is about 4.67 px.
        EXPECT_NEAR(p.x, 200.0f + std::cos(p.angle) * 280.0f / 60.0f, 1e-3);
        EXPECT_NEAR(p.y, 200.0f + std::sin(p.angle) * 280.0f / 60.0f, 1e-3);
        EXPECT_EQ(p.speed, 280.0f);
      }
    }
    // Energy falls only from frame 40, the frame ring 4 launches, and is not taken again
    // afterwards.
    EXPECT_EQ(GameState.energy, frame >= 40 ? 500 - kDeathEnergy : 500);
    EXPECT_EQ(GameState.playerAlive, frame == kDeathFrames ? 1 : 0);
    EXPECT_EQ(GameState.invulnerable, frame == kDeathFrames ? 1 : 0);
    EXPECT_EQ(GameState.playerVX, 0.0f);
    EXPECT_EQ(GameState.playerVY, 0.0f);
    EXPECT_EQ(PowerItem.upgrade1 + PowerItem.upgrade2 + PowerItem.spawnCount, 0);
    // Every death frame, including the later ones, records exactly one kTestBom sound after its
    // ClearRecords.
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{kTestBom});
  }
  // Invulnerability starts with its timer at 0 on the revival frame.
  EXPECT_EQ(GameState.invulnerableTimer, 0);

  // Invulnerable: hits are undone (and their frames do not count), the
  // burst stays where it is, undrawn.
  const BurstPiece held = BurstPieces[5];
  int counted = 0;
  // Every 50th frame is a hit, which is undone and does not advance the timer, so the timer always
  // equals the number of hit-free frames. The loop stops once kInvulnerableFrames - 1 frames have
  // counted; the single update after it ends invulnerability.
  for (int frame = 1; counted < kInvulnerableFrames - 1; ++frame) {
    const bool hit = frame % 50 == 0;
    if (hit) GameState.playerAlive = 0;
    ClearRecords();
    UpdatePlayer();
    counted += hit ? 0 : 1;
    ASSERT_EQ(GameState.playerAlive, 1);
    ASSERT_EQ(GameState.invulnerable, 1) << frame;
    ASSERT_EQ(GameState.invulnerableTimer, counted);
    ASSERT_TRUE(SoundsPlayed().empty());
  }
  EXPECT_EQ(std::memcmp(&BurstPieces[5], &held, sizeof held), 0);
  // This update ends invulnerability, resets the timer to 0 and parks the whole burst; energy
  // stays at its post-death value.
  UpdatePlayer();
  EXPECT_EQ(GameState.invulnerable, 0);
  EXPECT_EQ(GameState.invulnerableTimer, 0);
  EXPECT_TRUE(AllParked());
  EXPECT_EQ(GameState.energy, 500 - kDeathEnergy);

  // The next hit kills again.
  GameState.playerAlive = 0;
  // With invulnerability over, the hit starts a fresh death: timer 1 and ring 0 active.
  UpdatePlayer();
  EXPECT_EQ(BurstPieces[0].deathTimer, 1);
  EXPECT_EQ(ActiveInRing(0), kBurstRingSize);
}

// Starting energy, and the energy expected right after frame 40.
struct EnergyCase {
  const char* name;
  int energy;
  int want;
};
using DeathEnergy = CombatCases<EnergyCase>;

TEST_P(DeathEnergy, SixteenGoAtTheFifthRingAndMayLeaveNothingOrLess) {
  GameState.energy = GetParam().energy;
  GameState.playerAlive = 0;
  // Frames 1 to 39 leave energy alone. Frame 40 subtracts sixteen with no floor: 999 gives 983, 16
  // gives 0, 10 gives -6.
  for (int frame = 1; frame < 40; ++frame) UpdatePlayer();
  EXPECT_EQ(GameState.energy, GetParam().energy);
  UpdatePlayer();
  EXPECT_EQ(GameState.energy, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Energy, DeathEnergy,
                         ::testing::Values(EnergyCase{"Plenty", 999, 983}, EnergyCase{"Exactly16", 16, 0},
                                           EnergyCase{"Less", 10, -6}),
                         ByName());

// Ship position, and the expected angle of piece 0 of the first ring.
struct AimCase {
  const char* name;
  float x, y;
  float base;
};
using BurstAim = CombatCases<AimCase>;

// Every ring is sixteen pieces 22.5 degrees apart, turned to face (20, 20).
TEST_P(BurstAim, RingsFanOutFromTheAngleTowardsTwentyTwenty) {
  const AimCase& c = GetParam();
  GameState.playerX = c.x;
  GameState.playerY = c.y;
  // After RunPlayerDeath, ring 0 sits exactly on the ship, not yet stepped, and ring 1 is still
  // inactive.
  RunPlayerDeath();
  for (int i = 0; i < kBurstRingSize; ++i) {
    // Piece i is turned i * pi/8 from the base. The step is computed in double and cast to float,
    // and EXPECT_EQ needs an exact match.
    EXPECT_EQ(BurstPieces[i].angle, c.base + static_cast<float>(i * (3.141592653589793 / 8.0))) << i;
    EXPECT_EQ(BurstPieces[i].x, c.x);
    EXPECT_EQ(BurstPieces[i].y, c.y);
  }
  EXPECT_EQ(BurstPieces[kBurstRingSize].active, 0);
}

// The base angle points from the ship towards (20, 20). Straight above, (20, 10), gives pi/2.
// Right of it gives pi, and up-left at (0, 0) gives atan(1); straight below and down-right add pi.
// A ship exactly on (20, 20) gets the same angle as one straight below.
INSTANTIATE_TEST_SUITE_P(
    Aim, BurstAim,
    ::testing::Values(AimCase{"StraightAbove", 20.0f, 10.0f, kPi / 2.0f},
                      AimCase{"LevelWithTheAim", 20.0f, 20.0f, kPi / 2.0f + kPi},
                      AimCase{"StraightBelow", 20.0f, 240.5f, kPi / 2.0f + kPi},
                      AimCase{"RightOfIt", 100.0f, 20.0f, 0.0f + kPi},
                      AimCase{"LeftAndAbove", 0.0f, 0.0f, static_cast<float>(std::atan(1.0))},
                      AimCase{"RightAndBelow", 220.0f, 220.0f, static_cast<float>(std::atan(1.0)) + kPi}),
    ByName());

// Each DrawBurstPieces call draws every piece, and piece 3's cell advances one per call. The 60x60
// cells of GFBAK1 run through row 0, columns 0 to 7, then row 1, columns 1 to 7, and return to (0,
// 0) on the sixteenth call. The position is truncated: 100.7 gives 100 and -0.5 gives 0.
TEST_F(ShipLife, BurstCellsRunRowZeroThenRowOneFromColumnOne) {
  BurstPieces[3].x = 100.7f;
  BurstPieces[3].y = -0.5f;
  std::vector<std::pair<int, int>> cells;
  for (int n = 0; n < 16; ++n) {
    ClearRecords();
    DrawBurstPieces();
    ASSERT_EQ(Draws().size(), static_cast<size_t>(kBurstPieceCount));
    const DrawCall& d = Draws()[3];
    EXPECT_EQ(d.image, GFBAK1);
    EXPECT_EQ(d.x, 100);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.right - d.left, 60);
    EXPECT_EQ(d.bottom - d.top, 60);
    cells.push_back({d.left / 60, d.top / 60});
  }
  const std::vector<std::pair<int, int>> want = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0},
                                                 {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {0, 0}};
  EXPECT_EQ(cells, want);
  // Parked pieces are drawn too, where the clip takes them away.
  EXPECT_EQ(Draws()[0].x, -500);
  EXPECT_EQ(Draws()[0].y, 2550);
}

// Display profile, start position, step direction, and whether the piece should still be active
// after one step.
struct LeaveCase {
  int profile;
  float x, y, angle;
  bool stays;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << ProfileName(c.profile) << " (" << c.x << ", " << c.y << ") angle " << c.angle;
  }
};
using BurstBounds = CombatCases<LeaveCase>;

// One step of exactly one pixel (speed 4, dt 0.25) towards an edge.
TEST_P(BurstBounds, PiecesLeavePastTheBandsRightAndLowerLimitsOrSixtyOutside) {
  const LeaveCase& c = GetParam();
  SetTestProfile(c.profile);
  // Speed 4 at dt 0.25 makes a single step of exactly one pixel.
  dt = 0.25f;
  BurstPiece& p = BurstPieces[7];
  // Nonzero fields show that leaving sets active to 0 and parks x and y but keeps deathTimer at
  // 20.
  p = BurstPiece{c.x, c.y, c.angle, 4.0f, 1, 2, 1, 9, 20};
  MoveBurstPieces();
  if (c.stays) {
    EXPECT_EQ(p.active, 1);
    EXPECT_NE(p.x, -500.0f);
  } else {
    EXPECT_EQ(p.active, 0);
    EXPECT_EQ(p.x, -500.0f);
    EXPECT_EQ(p.y, 2550.0f);
    EXPECT_EQ(p.deathTimer, 20);
  }
}

// A piece leaves once its step takes it past a limit. Going right, x must pass the width: 639 to
// 640 stays, 640 to 641 leaves. Going down, y must pass 480 at 640x480 but 540 at 800x600, and
// 640x300 already removes a piece at 391. Going left or up, the piece leaves once below -60. Cases
// are named by index.
INSTANTIATE_TEST_SUITE_P(
    Limits, BurstBounds,
    ::testing::Values(LeaveCase{kProfile640x480, 639.0f, 200.0f, 0.0f, true},
                      LeaveCase{kProfile640x480, 640.0f, 200.0f, 0.0f, false},
                      LeaveCase{kProfile800x600, 799.0f, 200.0f, 0.0f, true},
                      LeaveCase{kProfile800x600, 800.0f, 200.0f, 0.0f, false},
                      LeaveCase{kProfile640x480, 300.0f, 479.0f, kPi / 2.0f, true},
                      LeaveCase{kProfile640x480, 300.0f, 480.0f, kPi / 2.0f, false},
                      LeaveCase{kProfile800x600, 300.0f, 539.0f, kPi / 2.0f, true},
                      LeaveCase{kProfile800x600, 300.0f, 540.0f, kPi / 2.0f, false},
                      LeaveCase{kProfile640x300, 300.0f, 390.0f, kPi / 2.0f, false},
                      LeaveCase{kProfile640x480, -59.0f, 200.0f, kPi, true},
                      LeaveCase{kProfile640x480, -60.0f, 200.0f, kPi, false},
                      LeaveCase{kProfile800x300, 300.0f, -59.0f, -kPi / 2.0f, true},
                      LeaveCase{kProfile800x300, 300.0f, -60.0f, -kPi / 2.0f, false}),
    [](const auto& info) { return std::to_string(info.index); });

// ---- the front field ----

TEST_F(ShipLife, FieldShowsItsBaseEveryFrameAndTenAnimationFramesThenAPause) {
  // The fractional ship position is truncated: MYME1 draws at (100, 240), and the field layers at
  // (50, 120) from a 500x300 source.
  GameState.playerX = 100.9f;
  GameState.playerY = 240.9f;
  const int base = MY1RC1;
  for (int frame = 1; frame <= 23; ++frame) {
    ClearRecords();
    UpdatePlayer();
    // fieldFrame runs 1 to 10 and then 0, so frames 11 and 22 draw only the base layer; every
    // other frame adds image base + n - 1.
    const int n = frame % 11;  // the counter after this frame
    ASSERT_EQ(GameState.fieldFrame, n);
    std::vector<DrawCall> want = {{100, 240, MYME1, 0, 0, 80, 60}, {50, 120, base, 0, 0, 500, 300}};
    if (n != 0) want.push_back({50, 120, base + n - 1, 0, 0, 500, 300});
    EXPECT_EQ(Draws(), want) << frame;
  }
}

// The ship stays at the position the test starts with. The strikes land on frames 10, 21 and 32,
// once per eleven-frame cycle, and each awards Zak1A's 150 points.
TEST_F(ShipLife, FieldStrikesOnEveryEleventhFrame) {
  // Right at the point the field tests: 210 ahead of and 90 above the ship.
  Place(kTargetZak1A, 1, 310.0f, 150.0f);
  std::vector<int> strikes;
  for (int frame = 1; frame <= 40; ++frame) {
    ClearRecords();
    UpdatePlayer();
    if (!Events().empty()) {
      EXPECT_EQ(Events(), Hit("Zak1A", 1, 150));
      strikes.push_back(frame);
    }
  }
  EXPECT_EQ(strikes, (std::vector<int>{10, 21, 32}));
}

// Per kind: the enemy's right and bottom extent, the points a strike awards, and the lowest y that
// still passes the visibility gate with the ship at y 60.
struct FieldCase {
  TargetKind kind;
  int right, bottom, points;
  float minY;
  friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << KindName(c.kind); }
};
using FieldArea = CombatCases<FieldCase>;

// Runs the strike frame with record 1 of the kind at (x, y); the point the
// field tests is (310, 150).
std::vector<Event> StrikeAt(TargetKind kind, float x, float y) {
  GameState.playerX = 100.9f;
  GameState.playerY = 240.9f;
  GameState.fieldFrame = kFieldStrikeFrame - 1;
  Place(kind, 1, x, y);
  ClearRecords();
  UpdatePlayer();
  Place(kind, 1, -500.0f, 2550.0f);
  return Events();
}

TEST_P(FieldArea, StrikesInsideItsInclusiveAreaForTheKindsPoints) {
  const FieldCase& c = GetParam();
  const std::vector<Event> hit = Hit(KindName(c.kind), 1, c.points);
  // The area on the enemy's corner: x 310 - right .. 450, y 150 - bottom .. 390.
  const float left = static_cast<float>(310 - c.right), top = static_cast<float>(150 - c.bottom);
  EXPECT_EQ(StrikeAt(c.kind, left, 200.0f), hit);
  EXPECT_TRUE(StrikeAt(c.kind, left - 1.0f, 200.0f).empty());
  EXPECT_EQ(StrikeAt(c.kind, 450.0f, 200.0f), hit);
  // x is truncated before the comparison, so 450.9 still hits while 451 does not.
  EXPECT_EQ(StrikeAt(c.kind, 450.9f, 200.0f), hit);  // truncated to 450
  EXPECT_TRUE(StrikeAt(c.kind, 451.0f, 200.0f).empty());
  EXPECT_EQ(StrikeAt(c.kind, 400.0f, top), hit);
  EXPECT_TRUE(StrikeAt(c.kind, 400.0f, top - 1.0f).empty());
  EXPECT_EQ(StrikeAt(c.kind, 400.0f, 390.0f), hit);
  EXPECT_TRUE(StrikeAt(c.kind, 400.0f, 391.0f).empty());
  // The visibility gate, on the float y: it only matters where the area
  // reaches above it, with the ship high in the band.
  GameState.playerY = 60.0f;
  GameState.fieldFrame = kFieldStrikeFrame - 1;
  Place(c.kind, 1, 400.0f, c.minY);
  ClearRecords();
  UpdatePlayer();
  EXPECT_EQ(Events(), hit);
  Place(c.kind, 1, 400.0f, c.minY - 0.5f);
  GameState.fieldFrame = kFieldStrikeFrame - 1;
  ClearRecords();
  UpdatePlayer();
  EXPECT_TRUE(Events().empty());
}

// Zak1A, Zak7A and Zak7B award 150 points; the other struck kinds award 250.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldArea,
    ::testing::Values(FieldCase{kTargetZak1A, 70, 50, 150, -45.0f}, FieldCase{kTargetZak7A, 60, 50, 150, -50.0f},
                      FieldCase{kTargetZak7B, 60, 50, 150, -50.0f}, FieldCase{kTargetZak1B, 100, 60, 250, -30.0f},
                      FieldCase{kTargetZak2B, 80, 60, 250, -30.0f}, FieldCase{kTargetZak3B, 80, 60, 250, -30.0f},
                      FieldCase{kTargetZak4A, 80, 60, 250, -30.0f}, FieldCase{kTargetZak4B, 80, 60, 250, -30.0f},
                      FieldCase{kTargetZak4C, 80, 60, 250, -30.0f}, FieldCase{kTargetZak4D, 80, 60, 250, -30.0f}),
    [](const auto& info) { return std::string(KindName(info.param.kind)); });

// Every record of every kind is placed on the test point, with bosses limited to record 0. One
// strike frame reports hits kind by kind in the listed order, records ascending, and skips the
// Zak12 kinds and the bosses. Zak7B record 2, inactive and destroyed, is still hit; Zak2B record
// 0, with hitDisabled set, is not.
TEST_F(ShipLife, FieldSparesTheZak12KindsAndTheBossesAndStrikesInKindOrder) {
  GameState.playerX = 100.0f;
  GameState.playerY = 240.0f;
  GameState.fieldFrame = kFieldStrikeFrame - 1;
  for (int kind = 0; kind < kTargetKindCount; ++kind) {
    const int count = kind >= kTargetBoss1 ? 1 : TargetCount(static_cast<TargetKind>(kind));
    for (int i = 0; i < count; ++i) Place(static_cast<TargetKind>(kind), i, 310.0f, 150.0f);
  }
  // A record exploding or out of play counts all the same.
  Zak7BTable[2].active = 0;
  Zak7BTable[2].destroyed = 1;
  Zak2BTable[0].hitDisabled = 1;
  UpdatePlayer();
  std::vector<Event> want;
  for (TargetKind kind : {kTargetZak1A, kTargetZak7A, kTargetZak7B, kTargetZak1B, kTargetZak2B, kTargetZak3B,
                          kTargetZak4A, kTargetZak4B, kTargetZak4C, kTargetZak4D}) {
    const int points = kind <= kTargetZak7B ? 150 : 250;
    for (int i = 0; i < TargetCount(kind); ++i) {
      if (kind == kTargetZak2B && i == 0) continue;
      for (const Event& e : Hit(KindName(kind), i, points)) want.push_back(e);
    }
  }
  EXPECT_EQ(Events(), want);
  // The strike marks the Zak1A record destroyed and leaves Zak12A untouched.
  EXPECT_EQ(Zak1ATable[0].destroyed, 1);
  EXPECT_EQ(Zak12ATable[0].destroyed, 0);
}

}  // namespace
