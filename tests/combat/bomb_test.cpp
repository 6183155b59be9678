/*
 * Tests the player's bomb: the stepped sequence that throws rings of fragments, the power it
 * spends, the lock on the laser and shot while it runs, and bomb keys held across frames. It also
 * covers the fragments' spawn point, their whole-pixel motion, retirement past the screen limits
 * in each profile, hits on targets and bosses, and drawing. Fragments share one table in rings of
 * kBombRingSize records. RunWholeBomb notes each ring at the step it is thrown and frees it, so a
 * ring thrown a second time also shows.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "combat/combat_fixture.h"
#include "engine/profile.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/player/bomb.h"
#include "game/player/player_weapons.h"
#include "game/player/ship_control.h"
#include "platform/platform.h"
#include "support/test_profile.h"

namespace {

// The two bomb-test key codes, written as character values in the recorded key-down messages.
constexpr int kV = 'V', kC = 'C';

// Whole pixels per move by direction (fragment i mod 10).
constexpr int dx[kBombRingSize] = {-6, -13, -15, -12, -3, 6, 13, 15, 12, 3};
// Direction 0, for example, moves 6 left and 14 down per move.
constexpr int dy[kBombRingSize] = {14, 8, -1, -10, -15, -14, -8, 1, 10, 15};

// Sets the flags a bomb starts with: running, at step 0, with both weapons off.
void StartBomb() {
  GameState.bombActive = 1;
  GameState.bombStep = 0;
  GameState.laserEnabled = 0;
  GameState.shotEnabled = 0;
}

// Runs bomb steps until the bomb ends; after each step the fragments just
// thrown are noted as (step, ring) and put away again, so that every launch
// shows, including those the second time round. A bomb with power keeps the
// weapons off until its last step.
std::vector<std::pair<int, int>> RunWholeBomb() {
  const bool withPower = GameState.power > 0;
  std::vector<std::pair<int, int>> launches;
  // The cap of 60 steps ends the loop even if the bomb never clears its flag.
  for (int step = 1; step <= 60 && GameState.bombActive == 1; ++step) {
    RunBomb();
    for (int ring = 0; ring < kBombRingCount; ++ring) {
      int thrown = 0;
      for (int i = ring * kBombRingSize; i < (ring + 1) * kBombRingSize; ++i) {
        thrown += BombFragmentTable[i].active;
        BombFragmentTable[i].active = 0;
      }
      if (thrown != 0) {
        // A ring is always thrown whole.
        EXPECT_EQ(thrown, kBombRingSize);
        launches.push_back({step, ring});
      }
    }
    // The lock holds only up to the step before the last, which is where the bomb ends.
    if (withPower && step < kBombSteps) {
      EXPECT_EQ(GameState.bombActive, 1);
      EXPECT_EQ(GameState.laserEnabled + GameState.shotEnabled, 0);
    }
  }
  return launches;
}

using Bomb = CombatTest;

TEST_F(Bomb, FifteenRingsThreeStepsApartThenOnePowerSpent) {
  GameState.power = 5;
  StartBomb();
  // Throws come every third step, ring 1 first; ring 0 is eighth, and the rings then go round
  // again from ring 1.
  const std::vector<std::pair<int, int>> want = {{3, 1},  {6, 2},  {9, 3},  {12, 4}, {15, 5}, {18, 6},
                                                 {21, 7}, {24, 0}, {27, 1}, {30, 2}, {33, 3}, {36, 4},
                                                 {39, 5}, {42, 6}, {45, 7}};
  EXPECT_EQ(RunWholeBomb(), want);
  EXPECT_EQ(GameState.bombActive, 0);
  EXPECT_EQ(GameState.bombStep, 0);
  EXPECT_EQ(GameState.power, 4);
  EXPECT_EQ(GameState.laserEnabled, 1);
  EXPECT_EQ(GameState.shotEnabled, 1);
  // A bomb makes no sound of its own.
  EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(Bomb, WithoutPowerItEndsInItsFirstStepAndThrowsNothing) {
  GameState.power = 1;
  StartBomb();
  // The first bomb spends the last power and still throws all 15 rings.
  EXPECT_EQ(RunWholeBomb().size(), 15u);
  EXPECT_EQ(GameState.power, 0);
  StartBomb();
  // With no power the bomb ends on its first step, throws nothing and leaves power at 0.
  EXPECT_TRUE(RunWholeBomb().empty());
  EXPECT_EQ(GameState.power, 0);
  EXPECT_EQ(GameState.bombActive, 0);
  EXPECT_EQ(GameState.laserEnabled, 1);
  EXPECT_EQ(GameState.shotEnabled, 1);
  // The step count stays where the empty bomb left it.
  EXPECT_EQ(GameState.bombStep, 1);
}

TEST_F(Bomb, AFragmentStillFlyingIsNotThrownAgain) {
  GameState.power = 5;
  StartBomb();
  for (int step = 1; step <= 3; ++step) RunBomb();
  // Ring 1, records 10 to 19, was thrown on step 3. Record 12 is left active and moved away, while
  // record 13 is freed.
  BombFragment& flying = BombFragmentTable[12];
  flying.x = 400;
  flying.y = 100;
  BombFragmentTable[13].active = 0;
  // Ring 1 comes round again on step 27: the still-active record 12 keeps its place, and the freed
  // record 13 is thrown again at x 90.
  for (int step = 4; step <= 27; ++step) RunBomb();
  EXPECT_EQ(flying.x, 400);
  EXPECT_EQ(flying.y, 100);
  EXPECT_EQ(BombFragmentTable[13].x, 90);
  EXPECT_EQ(BombFragmentTable[13].active, 1);
}

// The keys as the ship reads them, and the bomb as the stage runs it: after
// the ship's input, while a bomb runs with the laser off.
void PlayFrame() {
  UpdatePlayerMovement();
  // The bomb advances only while it runs with the laser off.
  if (GameState.bombActive == 1 && GameState.laserEnabled == 0) RunBomb();
}

TEST_F(Bomb, HeldBombKeysFireNothingAndSetOffTheNextBombOnTheFrameAfter) {
  GameState.power = 2;
  for (int key : {kV, kC}) platform::RecordKeyMessage({platform::MessageKind::KeyDown, static_cast<uint32_t>(key), 0});
  // The first frame only registers the keys as pressed.
  PlayFrame();  // just pressed: nothing yet
  EXPECT_EQ(GameState.bombActive, 0);
  for (int frame = 1; frame <= kBombSteps; ++frame) {
    PlayFrame();
    // Holding the keys fires no laser or shot on any frame of the bomb.
    ASSERT_EQ(GameState.laserCounter + GameState.shotCounter, 0) << frame;
    if (frame < kBombSteps) {
      ASSERT_EQ(GameState.bombActive, 1) << frame;
    }
  }
  EXPECT_EQ(GameState.power, 1);
  EXPECT_EQ(GameState.bombActive, 0);
  // With the keys still down, the frame after the bomb ends starts the next one and runs its first
  // step.
  PlayFrame();
  EXPECT_EQ(GameState.bombActive, 1);
  EXPECT_EQ(GameState.bombStep, 1);
  EXPECT_EQ(GameState.laserCounter + GameState.shotCounter, 0);
  // No laser slot is active after the frames run with the keys held.
  for (const ShotSlot& s : PlayerLaserCenter) EXPECT_EQ(s.active, 0);
}

TEST_F(Bomb, ThrownFromTheShipsTruncatedCornerAndMovedInTheSameFrame) {
  GameState.playerX = 100.7f;
  GameState.playerY = 200.2f;
  // Spawns at the truncated ship position minus 10: 100.7 becomes 90 and 200.2 becomes 190.
  SpawnBombFragment(0);
  EXPECT_EQ(BombFragmentTable[0].x, 90);
  EXPECT_EQ(BombFragmentTable[0].y, 190);
  EXPECT_EQ(BombFragmentTable[0].speed, 16);
  UpdateBombFragments();
  // One update adds direction 0's step of (-6, +14).
  EXPECT_EQ(BombFragmentTable[0].x, 84);
  EXPECT_EQ(BombFragmentTable[0].y, 204);
}

TEST_F(Bomb, EveryRingFliesTheSameTenWholePixelSteps) {
  GameState.playerX = 310.0f;
  GameState.playerY = 210.0f;
  // Ship (310, 210) puts every fragment at (300, 200); fragment i takes direction i mod the ring
  // size.
  for (int i = 0; i < kBombFragmentCount; ++i) SpawnBombFragment(i);
  for (int move = 1; move <= 3; ++move) {
    UpdateBombFragments();
    for (int i = 0; i < kBombFragmentCount; ++i) {
      ASSERT_EQ(BombFragmentTable[i].x, 300 + move * dx[i % kBombRingSize]) << i;
      ASSERT_EQ(BombFragmentTable[i].y, 200 + move * dy[i % kBombRingSize]) << i;
    }
  }
}

struct LeaveCase {
  int profile;
  int fragment;  // its direction
  int x, y;      // before the move
  bool stays;
  // Describes the case in test output, since the parameter names are only indices.
  friend void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << ProfileName(c.profile) << " fragment " << c.fragment << " from (" << c.x << ", " << c.y << ")";
  }
};
using FragmentBounds = CombatCases<LeaveCase>;

TEST_P(FragmentBounds, RetiredOnlyPastALimitAndThenNotTested) {
  const LeaveCase& c = GetParam();
  SetTestProfile(c.profile);
  GameState.playerX = 0.0f;
  GameState.playerY = 0.0f;
  SpawnBombFragment(c.fragment);
  BombFragment& f = BombFragmentTable[c.fragment];
  f.x = c.x;
  f.y = c.y;
  // Something to hit wherever the fragment ends up, unless it is retired.
  Place(kTargetZak1A, 0, static_cast<float>(c.x + dx[c.fragment % 10]), static_cast<float>(c.y + dy[c.fragment % 10]));
  UpdateBombFragments();
  if (c.stays) {
    EXPECT_EQ(f.active, 1);
    EXPECT_EQ(Events(), Hit("Zak1A", 0, 50));
  } else {
    EXPECT_EQ(f.active, 0);
    // A retired fragment is parked at (-500, 500).
    EXPECT_EQ(f.x, -500);
    EXPECT_EQ(f.y, 500);
    EXPECT_TRUE(Events().empty());
  }
}

// From these cases, a fragment stays while it is at or inside x -80 to the screen width and y -20
// to the bottom limit, which is 480, 540 or 390 by profile. For example, 625 + 15 = 640 stays and
// 626 + 15 = 641 is retired.
INSTANTIATE_TEST_SUITE_P(Limits, FragmentBounds,
                         ::testing::Values(LeaveCase{kProfile640x480, 7, 625, 200, true},  // to x 640
                                           LeaveCase{kProfile640x480, 7, 626, 200, false},
                                           LeaveCase{kProfile800x600, 7, 785, 200, true},
                                           LeaveCase{kProfile800x600, 7, 786, 200, false},
                                           LeaveCase{kProfile640x480, 2, -65, 200, true},  // to x -80
                                           LeaveCase{kProfile640x480, 2, -66, 200, false},
                                           LeaveCase{kProfile640x480, 0, 300, 466, true},  // to y 480
                                           LeaveCase{kProfile640x480, 0, 300, 467, false},
                                           LeaveCase{kProfile800x600, 0, 300, 526, true},
                                           LeaveCase{kProfile800x600, 0, 300, 527, false},
                                           LeaveCase{kProfile640x300, 0, 300, 376, true},
                                           LeaveCase{kProfile640x300, 0, 300, 377, false},
                                           LeaveCase{kProfile800x300, 4, 300, -5, true},  // to y -20
                                           LeaveCase{kProfile800x300, 4, 300, -6, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(Bomb, AFragmentLeavingLeftGoesOnItsTwelfthMove) {
  GameState.playerX = 100.0f;
  GameState.playerY = 200.0f;
  SpawnBombFragment(2);  // 15 left, 1 up per move, from (90, 190)
  for (int move = 1; move <= 11; ++move) UpdateBombFragments();
  // 90 - 11 x 15 = -75, still inside -80; the twelfth move reaches -90.
  EXPECT_EQ(BombFragmentTable[2].x, -75);
  EXPECT_EQ(BombFragmentTable[2].active, 1);
  UpdateBombFragments();
  EXPECT_EQ(BombFragmentTable[2].active, 0);
}

TEST_F(Bomb, AFragmentCrossingABossHitsItEveryFrameAndFliesOn) {
  GameState.bombActive = 0;  // the bomb that threw it has ended
  // The box shown is the boss at (100, 100) widened by its hit area, so the fragment's path at y
  // 200 to 210 crosses it.
  Place(kTargetBoss1, 0, 100.0f, 100.0f);  // box x 160..500, y 160..340
  GameState.playerX = 180.0f;
  GameState.playerY = 210.0f;
  SpawnBombFragment(7);  // 15 right, 1 down per move, from (170, 200)
  float hp = BossHp(kTargetBoss1);
  std::vector<Event> want;
  for (int frame = 0; frame < 10; ++frame) {
    // Frame lengths alternate so that each hit's damage must follow dt.
    dt = frame % 2 == 0 ? 0.016f : 0.017f;
    UpdateBombFragments();
    hp -= dt * 50.0f;
    want.push_back({"Boss1", 0});
    want.push_back({"score", 50});
  }
  EXPECT_EQ(Events(), want);
  EXPECT_EQ(SoundsPlayed(), std::vector<int>(10, kTestBom));  // the boss's hit sound, each time
  EXPECT_EQ(BossHp(kTargetBoss1), hp);
  // Ten hits at an average 0.0165 s times 50 come to about 8.25 hp.
  EXPECT_NEAR(BossHp(kTargetBoss1), 620.0f - 500.0f * 0.0165f, 1e-3);
  EXPECT_EQ(BombFragmentTable[7].active, 1);
  // 170 + 10 x 15: the fragment passed through the boss without being retired.
  EXPECT_EQ(BombFragmentTable[7].x, 320);
}

TEST_F(Bomb, AllEightyAreDrawnWhereTheyAre) {
  GameState.playerX = 50.5f;
  GameState.playerY = 100.0f;
  SpawnBombFragment(79);
  DrawBombFragments();
  // Every record is drawn, active or not: unspawned ones show at their parked (-500, 500).
  ASSERT_EQ(Draws().size(), static_cast<size_t>(kBombFragmentCount));
  EXPECT_EQ(Draws()[0], (DrawCall{-500, 500, FBOM1, 0, 0, 80, 80}));
  // 50.5 truncates to 50, and minus 10 gives 40; 100 - 10 gives 90.
  EXPECT_EQ(Draws()[79], (DrawCall{40, 90, FBOM1, 0, 0, 80, 80}));
}

}  // namespace
