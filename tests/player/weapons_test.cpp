/*
 * Tests the two volley routines and the shot drawing against eight shot tables filled with a
 * recognisable idle value. A volley for slot k must fill only slot k of the lanes the upgrades
 * turn on and leave a slot still in flight as it was. It plays one shot sound only when its centre
 * lane fires, and any k outside 1..25 must change nothing. The drawing tests check which slots are
 * drawn, in what order, with which picture for each facing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/player/player_weapons.h"
#include "game/player/power_item.h"
#include "player/player_fixture.h"

namespace {

// Laser tables first, then shot tables, each centre lane first, so first..last ranges in BusySlots
// cover exactly one weapon.
enum Table { kLzC, kLzU, kLzD, kShC, kShU1, kShD1, kShU2, kShD2, kTableCount };
ShotSlot* const kTables[kTableCount] = {PlayerLaserCenter, PlayerLaserUp,    PlayerLaserDown,
                                        PlayerShotsCenter, PlayerShotsUp1,   PlayerShotsDown1,
                                        PlayerShotsUp2,    PlayerShotsDown2};

// Every slot of every table set to a recognisable idle value.
void FillIdle() {
  for (ShotSlot* t : kTables) {
    // The velocities 77 and 88 match no fired lane's values, so a lane that writes or keeps a
    // velocity shows in the compare.
    for (int i = 0; i < kShotSlotCount; ++i) t[i] = {-500, 500, 77, 88, 0};
  }
}

struct VolleyCase {
  const char* name;
  bool laser;
  int upgrade1, upgrade2;
  float shipX, shipY;
  // What slot k of each table holds afterwards; active 0 means untouched.
  ShotSlot want[kTableCount];
  friend void PrintTo(const VolleyCase& c, std::ostream* os) { *os << c.name; }
};

constexpr ShotSlot kIdle{-500, 500, 77, 88, 0};

using Volleys = PlayerCases<VolleyCase>;

TEST_P(Volleys, FillSlotKOfTheLanesThatAreOnWithOneShotSound) {
  const VolleyCase& c = GetParam();
  FillIdle();
  PowerItem.upgrade1 = c.upgrade1;
  PowerItem.upgrade2 = c.upgrade2;
  GameState.playerX = c.shipX;
  GameState.playerY = c.shipY;
  // Slot 7 is fired; every other slot of every table must stay idle.
  constexpr int k = 7;
  if (c.laser) {
    FirePlayerLaserVolley(k);
  } else {
    FirePlayerShotVolley(k);
  }
  for (int t = 0; t < kTableCount; ++t) {
    for (int i = 0; i < kShotSlotCount; ++i) {
      const ShotSlot& s = kTables[t][i];
      // Example, LaserBare: the ship at 100.9,200.7 truncates to 100,200, so the centre laser
      // lands at 148,200 with vx 10 and vy left at 88. Shots sit 15 lower, and side lanes are at
      // +50.
      const ShotSlot want = i == k ? c.want[t] : kIdle;
      EXPECT_EQ(std::memcmp(&s, &want, sizeof s), 0)
          << "table " << t << " slot " << i << ": " << s.x << "," << s.y << "," << s.vx << "," << s.vy << ","
          << s.active;
    }
  }
  // Exactly one sound, even when five shot lanes fill.
  EXPECT_EQ(Sounds(), (std::vector<SoundCall>{{kTestShot, -1}}));
}

// Centre lanes leave vy as it was (88 here); positions from the truncated ship.
INSTANTIATE_TEST_SUITE_P(
    Lanes, Volleys,
    ::testing::Values(
        VolleyCase{"LaserBare", true, 0, 0, 100.9f, 200.7f,
                   {{148, 200, 10, 88, 1}, kIdle, kIdle, kIdle, kIdle, kIdle, kIdle, kIdle}},
        VolleyCase{"LaserUpgrade1", true, 1, 0, 100.9f, 200.7f,
                   {{148, 200, 10, 88, 1}, {150, 200, 10, 2, 1}, {150, 200, 10, 2, 1}, kIdle, kIdle, kIdle,
                    kIdle, kIdle}},
        VolleyCase{"LaserIgnoresUpgrade2", true, 0, 1, 100.9f, 200.7f,
                   {{148, 200, 10, 88, 1}, kIdle, kIdle, kIdle, kIdle, kIdle, kIdle, kIdle}},
        VolleyCase{"ShotBare", false, 0, 0, 100.9f, 200.7f,
                   {kIdle, kIdle, kIdle, {148, 215, 10, 88, 1}, kIdle, kIdle, kIdle, kIdle}},
        VolleyCase{"ShotUpgrade1", false, 1, 0, 100.9f, 200.7f,
                   {kIdle, kIdle, kIdle, {148, 215, 10, 88, 1}, {150, 210, 14, 2, 1}, {150, 210, 14, 2, 1}, kIdle,
                    kIdle}},
        VolleyCase{"ShotBothUpgrades", false, 1, 1, 100.9f, 200.7f,
                   {kIdle, kIdle, kIdle, {148, 215, 10, 88, 1}, {150, 210, 14, 2, 1}, {150, 210, 14, 2, 1},
                    {150, 210, 10, 4, 1}, {150, 210, 10, 4, 1}}},
        VolleyCase{"ShotUpgrade2Alone", false, 0, 1, 100.9f, 200.7f,
                   {kIdle, kIdle, kIdle, {148, 215, 10, 88, 1}, kIdle, kIdle, {150, 210, 10, 4, 1},
                    {150, 210, 10, 4, 1}}},
        // Above the band in a windowed profile: truncation toward zero.
        VolleyCase{"LaserShipAtNegativeY", true, 1, 0, 0.5f, -29.5f,
                   {{48, -29, 10, 88, 1}, {50, -29, 10, 2, 1}, {50, -29, 10, 2, 1}, kIdle, kIdle, kIdle, kIdle,
                    kIdle}},
        VolleyCase{"ShotShipAtNegativeY", false, 1, 1, 0.5f, -29.5f,
                   {kIdle, kIdle, kIdle, {48, -14, 10, 88, 1}, {50, -19, 14, 2, 1}, {50, -19, 14, 2, 1},
                    {50, -19, 10, 4, 1}, {50, -19, 10, 4, 1}}}),
    ByName());

struct BusyCase {
  const char* name;
  bool laser;
  bool centreBusy;
  bool sidesBusy;
  int wantShots;  // SHOT plays
  int wantFilled;  // lanes newly filled
  friend void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }
};

using BusySlots = PlayerCases<BusyCase>;

// A shot still in flight keeps its slot; SHOT only when the centre lane fired.
TEST_P(BusySlots, KeepTheirShotAndOnlyTheCentreLaneSounds) {
  const BusyCase& c = GetParam();
  FillIdle();
  PowerItem.upgrade1 = 1;
  PowerItem.upgrade2 = 1;
  constexpr int k = 25;
  // Values no volley writes, so a moved or overwritten busy slot is caught.
  const ShotSlot inFlight{333, 44, 10, 2, 1};
  const int first = c.laser ? kLzC : kShC;
  const int last = c.laser ? kLzD : kShD2;
  for (int t = first; t <= last; ++t) {
    // The centre table is first; each other table of the weapon is a side lane.
    if (t == first ? c.centreBusy : c.sidesBusy) kTables[t][k] = inFlight;
  }
  if (c.laser) {
    FirePlayerLaserVolley(k);
  } else {
    FirePlayerShotVolley(k);
  }
  int filled = 0;
  for (int t = first; t <= last; ++t) {
    const ShotSlot& s = kTables[t][k];
    // Every lane of the weapon ends active, either kept in flight or newly filled.
    ASSERT_EQ(s.active, 1) << t;
    const bool busy = t == first ? c.centreBusy : c.sidesBusy;
    if (busy) {
      EXPECT_EQ(std::memcmp(&s, &inFlight, sizeof s), 0) << "a shot in flight was moved, table " << t;
    } else {
      ++filled;
    }
  }
  EXPECT_EQ(filled, c.wantFilled);
  EXPECT_EQ(CountSounds(kTestShot), c.wantShots);
  EXPECT_EQ(Sounds().size(), static_cast<size_t>(c.wantShots));
}

// A busy centre silences the volley while free sides still fill: two laser sides or four shot
// sides. With only the sides busy, the centre alone fills and sounds.
INSTANTIATE_TEST_SUITE_P(Lanes, BusySlots,
                         ::testing::Values(BusyCase{"LaserCentreBusy", true, true, false, 0, 2},
                                           BusyCase{"LaserSidesBusy", true, false, true, 1, 1},
                                           BusyCase{"LaserAllBusy", true, true, true, 0, 0},
                                           BusyCase{"ShotCentreBusy", false, true, false, 0, 4},
                                           BusyCase{"ShotSidesBusy", false, false, true, 1, 1},
                                           BusyCase{"ShotAllBusy", false, true, true, 0, 0}),
                         ByName());

TEST_F(PlayerTest, VolleysOutsideOneToTwentyFiveFillNothing) {
  FillIdle();
  PowerItem.upgrade1 = 1;
  PowerItem.upgrade2 = 1;
  // INT_MIN is spelled -2147483647 - 1 because 2147483648 does not fit in an int literal.
  for (int k : {0, -1, 26, 100, -2147483647 - 1}) {
    FirePlayerLaserVolley(k);
    FirePlayerShotVolley(k);
  }
  for (int t = 0; t < kTableCount; ++t) {
    for (int i = 0; i < kShotSlotCount; ++i) EXPECT_EQ(kTables[t][i].active, 0) << t << " " << i;
  }
  EXPECT_TRUE(Sounds().empty());
}

struct DrawCase {
  int lastSteer;
  // Expected picture for each laser in draw order, up, down, centre; empty when nothing is drawn.
  std::vector<ImageId*> lasers;  // draw order of the three lasers
  friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << "lastSteer " << c.lastSteer; }
};

using ShotDraws = PlayerCases<DrawCase>;

TEST_P(ShotDraws, SlotBySlotSidesUnderCentreLasersBeforeShots) {
  const DrawCase& c = GetParam();
  FillIdle();
  GameState.lastSteer = c.lastSteer;
  // Slot 2 and slot 9 of every table in flight, each at a place of its own.
  for (int t = 0; t < kTableCount; ++t) {
    // x = t*10 + slot and y = 100 + t, so each draw call names its table and slot.
    for (int slot : {2, 9}) kTables[t][slot] = {t * 10 + slot, 100 + t, 10, 2, 1};
  }
  // A centre-laser slot with distinct values but active 0, which must not appear among the draws.
  PlayerLaserCenter[0] = {1, 2, 3, 4, 0};  // idle slots are not drawn
  DrawPlayerShots();

  std::vector<DrawCall> want;
  // Only facings 1 and 2 draw; 0 and 3 draw nothing at all.
  if (c.lastSteer == 1 || c.lastSteer == 2) {
    // For each slot, the side lasers come before the centre, which is drawn over them. All lasers
    // are drawn before any shot.
    const int laserOrder[] = {kLzU, kLzD, kLzC};
    // Outer shot lanes first, the centre last, so inner shots cover outer ones.
    const int shotOrder[] = {kShU2, kShD2, kShU1, kShD1, kShC};
    ImageId* const shotImages[kTableCount] = {nullptr, nullptr, nullptr, &MYSHOT1, &MYSHOT11,
                                              &MYSHOT12, &MYSHOT13, &MYSHOT14};
    // Every shot is 60 wide; the centre shot is 30 high, the side shots 40.
    const int shotHeight[kTableCount] = {0, 0, 0, 30, 40, 40, 40, 40};
    for (int slot : {2, 9}) {
      for (int i = 0; i < 3; ++i) {
        const int t = laserOrder[i];
        want.push_back({t * 10 + slot, 100 + t, *c.lasers[i], 0, 0, 60, 60});
      }
    }
    for (int slot : {2, 9}) {
      for (int t : shotOrder) want.push_back({t * 10 + slot, 100 + t, *shotImages[t], 0, 0, 60, shotHeight[t]});
    }
  }
  EXPECT_EQ(Draws(), want);
}

// Facing 2 uses the _1 laser pictures; shot pictures are the same for both facings.
INSTANTIATE_TEST_SUITE_P(Facings, ShotDraws,
                         ::testing::Values(DrawCase{1, {&MYLZ2, &MYLZ3, &MYLZ1}},
                                           DrawCase{2, {&MYLZ2_1, &MYLZ3_1, &MYLZ1_1}},
                                           DrawCase{0, {}}, DrawCase{3, {}}),
                         [](const auto& info) { return "lastSteer" + std::to_string(info.param.lastSteer); });

}  // namespace
