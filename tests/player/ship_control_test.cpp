/*
 * Tests the ship's controls: key edge counting, steering and facing, movement limits per display
 * profile, fire cadence, the bomb trigger and where the ship is drawn. Each test writes GameState,
 * PowerItem and InputState directly and presses or holds keys through the PlayerTest fixture. It
 * then runs ReadPlayerInput, UpdatePlayerMovement or UpdatePlayer and reads back the globals, the
 * shot tables, the sounds played and the draw calls. A key pressed since the last read only
 * registers its edge on that read and acts from the next one, so tests that need a fresh press to
 * act read twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/profile.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/player/player_weapons.h"
#include "game/player/power_item.h"
#include "game/player/ship_control.h"
#include "game/player/ship_life.h"
#include "player/player_fixture.h"
#include "support/test_profile.h"

namespace {

// ---- key edges --------------------------------------------------------------

TEST_F(PlayerTest, AKeyCountsFromItsSecondFrameDownAndAgainAtOnceAfterOneFrameUp) {
  GameState.playerX = 100.0f;
  Press({kRight});
  UpdatePlayerMovement();  // just pressed: nothing
  // The edge word reads 1 for a key first seen down, 2 for one just released and 3 for one held;
  // only a held key moves the ship.
  EXPECT_EQ(PlayerKeyEdge[kPlayerKeyRight], 1);
  EXPECT_EQ(GameState.playerX, 100.0f);
  Release({kRight});
  UpdatePlayerMovement();  // pressed for one frame only: nothing ever happened
  // Released after a single frame, the key reads 2 and the ship never moved.
  EXPECT_EQ(PlayerKeyEdge[kPlayerKeyRight], 2);
  EXPECT_EQ(GameState.playerX, 100.0f);
  Press({kRight});
  UpdatePlayerMovement();  // down again right after the release: held at once
  EXPECT_EQ(PlayerKeyEdge[kPlayerKeyRight], 3);
  // From 2 straight to down gives 3 at once, so the ship moves by dt times 177 on this frame.
  EXPECT_EQ(GameState.playerX, 100.0f + dt * 177.0f);
}

TEST_F(PlayerTest, EveryKeyIsPolledIntoItsOwnWordEveryRead) {
  const int codes[kPlayerKeyCount] = {kLeft, kRight, kUp, kDown, kC, kV, kShift, kCtrl};
  for (int i = 0; i < kPlayerKeyCount; ++i) {
    Press({codes[i]});
    ReadPlayerInput();
    for (int j = 0; j < kPlayerKeyCount; ++j) {
      // Only the pressed key reads 1, and only the key released at the end of the previous pass
      // reads 2; e.g. at i = 3 (kDown) word 3 is 1, word 2 (kUp) is 2, the rest 0.
      EXPECT_EQ(PlayerKeyEdge[j], j == i ? 1 : j == i - 1 ? 2 : 0) << "key " << i << " word " << j;
    }
    Release({codes[i]});
  }
}

// ---- steering ---------------------------------------------------------------

struct SteerCase {
  const char* name;
  std::vector<int> keys;
  // Facing before the reads: the cases show 1 for right, 2 for left and 0 for none.
  int lastSteer;
  // Only a value of exactly 1 raises the speed from 177 to 207.
  int upgrade1;
  int alive;
  float wantVX, wantVY;
  int wantSteer;
  friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
};

using Steering = PlayerCases<SteerCase>;

TEST_P(Steering, SetsVelocityOnlyWhileFacingAndTheFacingAlways) {
  const SteerCase& c = GetParam();
  GameState.lastSteer = c.lastSteer;
  PowerItem.upgrade1 = c.upgrade1;
  GameState.playerAlive = c.alive;
  Press(c.keys);
  ReadPlayerInput();
  // The first read after Press only records the edges, so the facing must not have changed yet.
  ASSERT_EQ(GameState.lastSteer, c.lastSteer) << "a fresh press steers nothing";
  // Cleared so the checks below see only what the second read sets.
  GameState.playerVX = GameState.playerVY = 0.0f;
  ReadPlayerInput();
  EXPECT_EQ(GameState.playerVX, c.wantVX);
  EXPECT_EQ(GameState.playerVY, c.wantVY);
  EXPECT_EQ(GameState.lastSteer, c.wantSteer);
}

// Right wins over Left and Down over Up, a dead ship still steers, and with no facing a lone Left
// or Right only turns the ship while Up alone does nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, Steering,
    ::testing::Values(SteerCase{"Left", {kLeft}, 1, 0, 1, -177.0f, 0.0f, 2},
                      SteerCase{"Right", {kRight}, 2, 0, 1, 177.0f, 0.0f, 1},
                      SteerCase{"UpLeft", {kUp, kLeft}, 1, 0, 1, -177.0f, -177.0f, 2},
                      SteerCase{"Down", {kDown}, 2, 0, 1, 0.0f, 177.0f, 2},
                      SteerCase{"RightWinsOverLeft", {kLeft, kRight}, 1, 0, 1, 177.0f, 0.0f, 1},
                      SteerCase{"DownWinsOverUp", {kUp, kDown}, 1, 0, 1, 0.0f, 177.0f, 1},
                      SteerCase{"Upgrade1IsFaster", {kLeft, kDown}, 1, 1, 1, -207.0f, 207.0f, 2},
                      SteerCase{"UpgradeOtherThanOneIsNot", {kRight}, 1, 2, 1, 177.0f, 0.0f, 1},
                      SteerCase{"DeadShipStillSteers", {kUp}, 1, 0, 0, 0.0f, -177.0f, 1},
                      // Outside play the first Left or Right only turns the ship.
                      SteerCase{"NoFacingLeftOnlyTurns", {kLeft}, 0, 0, 1, 0.0f, 0.0f, 2},
                      SteerCase{"NoFacingUpDoesNothing", {kUp}, 0, 0, 1, 0.0f, 0.0f, 0},
                      SteerCase{"NoFacingLeftThenRightMoves", {kLeft, kRight}, 0, 0, 1, 177.0f, 0.0f, 1},
                      SteerCase{"NoFacingLeftThenUpMoves", {kLeft, kUp}, 0, 0, 1, 0.0f, -177.0f, 2}),
    ByName());

// ---- limits -----------------------------------------------------------------

struct LimitCase {
  // Profile index, and the vertical band the ship's y is clamped to in it.
  int profile;
  float minY, maxY;
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << ProfileName(c.profile); }
};

using Limits = PlayerCases<LimitCase>;

TEST_P(Limits, XStaysInZeroTo480AndYInTheBand) {
  const LimitCase& c = GetParam();
  SetTestProfile(c.profile);
  // With dt 0.5, 177 times 0.5 gives the 88.5 px a frame; from x 200, Left reaches 0 on the third
  // frame.
  dt = 0.5f;  // 88.5 px a frame: every limit is reached in a few frames
  struct Run {
    int key;
    float* field;
    float want;
  };
  // Mid-band start, e.g. 210 for the 60..360 band of 640x480, so each edge is some frames away.
  const float startY = (c.minY + c.maxY) / 2.0f;
  for (const Run& run : {Run{kLeft, &GameState.playerX, 0.0f}, Run{kRight, &GameState.playerX, 480.0f},
                         Run{kUp, &GameState.playerY, c.minY}, Run{kDown, &GameState.playerY, c.maxY}}) {
    GameState.playerX = 200.0f;
    GameState.playerY = startY;
    Hold({run.key});
    for (int frame = 0; frame < 10; ++frame) {
      UpdatePlayerMovement();
      EXPECT_GE(GameState.playerX, 0.0f);
      EXPECT_LE(GameState.playerX, 480.0f);
      EXPECT_GE(GameState.playerY, c.minY);
      EXPECT_LE(GameState.playerY, c.maxY);
    }
    // The field ends exactly on the limit, so movement clamps to the edge rather than stopping
    // short of it.
    EXPECT_EQ(*run.field, run.want) << "key " << run.key;
    Release({run.key});
    // The read after the release leaves the key at edge 2, so the next run starts with no key
    // held.
    ReadPlayerInput();
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, Limits,
                         ::testing::Values(LimitCase{kProfile640x480, 60.0f, 360.0f},
                                           LimitCase{kProfile800x600, 120.0f, 420.0f},
                                           LimitCase{kProfile640x300, -30.0f, 270.0f},
                                           LimitCase{kProfile800x300, -30.0f, 270.0f}),
                         [](const auto& info) { return ProfileName(info.param.profile); });

TEST_F(PlayerTest, MovementClearsTheVelocityFirstAndMovesByDtTimesSpeed) {
  GameState.playerX = 100.25f;
  GameState.playerY = 200.75f;
  dt = 0.017f;
  Hold({kRight});
  GameState.playerVX = 500.0f;  // left over: cleared before the keys are read
  GameState.playerVY = 500.0f;
  UpdatePlayerMovement();
  // The leftover 500 is replaced by the key's speed, and vy drops to 0 because no vertical key is
  // held.
  EXPECT_EQ(GameState.playerVX, 177.0f);
  EXPECT_EQ(GameState.playerVY, 0.0f);
  // Exact equality holds because the expectation computes the same float product as the movement.
  EXPECT_EQ(GameState.playerX, 100.25f + 0.017f * 177.0f);
  EXPECT_EQ(GameState.playerY, 200.75f);
}

// ---- fire cadence -----------------------------------------------------------

// The slot each weapon's centre lane fired this frame, 0 for none.
struct Fired {
  // Slot index the lane fired, or -1 when two or more slots fire in one frame.
  int laser = 0;
  int shot = 0;
};

// One frame with every lane cleared beforehand, so each volley shows.
Fired FireFrame() {
  // Parking every slot first means any active slot after the read came from this frame's volley.
  ParkPlayerShots();
  ReadPlayerInput();
  Fired f;
  for (int i = 0; i < kShotSlotCount; ++i) {
    if (PlayerLaserCenter[i].active) f.laser = f.laser ? -1 : i;
    if (PlayerShotsCenter[i].active) f.shot = f.shot ? -1 : i;
  }
  return f;
}

struct CadenceCase {
  const char* name;
  std::vector<int> keys;
  // Mouse buttons, written straight into InputState.
  int leftDown, rightDown;
  // The volley fired on frames 1..8 after the controls were held, 0 none.
  std::vector<int> laser, shot;
  friend void PrintTo(const CadenceCase& c, std::ostream* os) { *os << c.name; }
};

using Cadence = PlayerCases<CadenceCase>;

// Each control held steps its weapon's counter once a frame, and a volley fires at each multiple
// of 4 with slot counter/4. One control gives slot 1 on frame 4 and slot 2 on frame 8; two
// controls of one weapon step twice a frame and fire every second frame.
TEST_P(Cadence, VolleysOnEveryFourthStepOfTheCounter) {
  const CadenceCase& c = GetParam();
  Hold(c.keys);
  InputState.leftDown = c.leftDown;
  InputState.rightDown = c.rightDown;
  std::vector<int> laser, shot;
  for (int frame = 0; frame < 8; ++frame) {
    const Fired f = FireFrame();
    laser.push_back(f.laser);
    shot.push_back(f.shot);
  }
  EXPECT_EQ(laser, c.laser);
  EXPECT_EQ(shot, c.shot);
  int volleys = 0;
  for (int k : laser) volleys += k != 0;
  for (int k : shot) volleys += k != 0;
  // One shot sound per volley, whichever weapon fired it.
  EXPECT_EQ(CountSounds(kTestShot), volleys);
}

const std::vector<int> kNone{0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kEveryFourth{0, 0, 0, 1, 0, 0, 0, 2};
// Two steps a frame: the counter reaches 4 on frame 2, giving slot 1, then 8 on frame 4, giving
// slot 2.
const std::vector<int> kEverySecond{0, 1, 0, 2, 0, 3, 0, 4};

// C, Shift and the left button drive the laser; V, Ctrl and the right button drive the shots.
// Holding both weapons' controls runs each at its own pace.
INSTANTIATE_TEST_SUITE_P(
    Controls, Cadence,
    ::testing::Values(CadenceCase{"C", {kC}, 0, 0, kEveryFourth, kNone},
                      CadenceCase{"Shift", {kShift}, 0, 0, kEveryFourth, kNone},
                      CadenceCase{"LeftButton", {}, 1, 0, kEveryFourth, kNone},
                      CadenceCase{"V", {kV}, 0, 0, kNone, kEveryFourth},
                      CadenceCase{"Ctrl", {kCtrl}, 0, 0, kNone, kEveryFourth},
                      CadenceCase{"RightButton", {}, 0, 1, kNone, kEveryFourth},
                      CadenceCase{"ShiftAndC", {kShift, kC}, 0, 0, kEverySecond, kNone},
                      CadenceCase{"LeftButtonAndC", {kC}, 1, 0, kEverySecond, kNone},
                      CadenceCase{"CtrlAndV", {kCtrl, kV}, 0, 0, kNone, kEverySecond},
                      // Shift and the left button are one control.
                      CadenceCase{"ShiftAndLeftButton", {kShift}, 1, 0, kEveryFourth, kNone},
                      CadenceCase{"CAndCtrl", {kC, kCtrl}, 0, 0, kEveryFourth, kEveryFourth},
                      CadenceCase{"ShiftAndV", {kShift, kV}, 0, 0, kEveryFourth, kEveryFourth},
                      CadenceCase{"RightButtonAndV", {kV}, 0, 1, kNone, kEverySecond}),
    ByName());

TEST_F(PlayerTest, HoldingCFiresSlotsOneToTwentyFiveOverAHundredFramesThenSlotOneAgain) {
  Hold({kC});
  for (int frame = 1; frame <= 104; ++frame) {
    const Fired f = FireFrame();
    // Frame 4 fires slot 1, frame 100 fires slot 25, and frame 104 fires slot 1 again: (104 - 1) %
    // 100 / 4 + 1 = 1.
    EXPECT_EQ(f.laser, frame % 4 == 0 ? (frame - 1) % 100 / 4 + 1 : 0) << "frame " << frame;
    // The counter shows frame % 100, so reaching 100 fires slot 25 and then wraps to 0.
    EXPECT_EQ(GameState.laserCounter, frame % 100) << "frame " << frame;
    // Slot 0 is never filled by a volley.
    EXPECT_EQ(PlayerLaserCenter[0].active, 0);
  }
  EXPECT_EQ(CountSounds(kTestShot), 26);
}

TEST_F(PlayerTest, CounterPastAHundredFiresNothingAndWraps) {
  GameState.laserCounter = 103;
  Hold({kC});
  // The step from 103 to 104 would be slot 26, beyond the last volley, so nothing fires and the
  // counter still wraps.
  EXPECT_EQ(FireFrame().laser, 0);  // 104 is past the last volley
  EXPECT_EQ(GameState.laserCounter, 0);
  EXPECT_EQ(FireFrame().laser, 0);
  EXPECT_EQ(GameState.laserCounter, 1);
}

// With facing 0, the controls neither fire nor step either counter.
TEST_F(PlayerTest, WithoutAFacingNothingFiresAndTheCountersStand) {
  GameState.lastSteer = 0;
  Hold({kShift, kC, kCtrl});
  InputState.leftDown = InputState.rightDown = 1;
  for (int frame = 0; frame < 8; ++frame) {
    const Fired f = FireFrame();
    EXPECT_EQ(f.laser, 0);
    EXPECT_EQ(f.shot, 0);
  }
  EXPECT_EQ(GameState.laserCounter, 0);
  EXPECT_EQ(GameState.shotCounter, 0);
}

// An enable of 0 and one of 2 both freeze their counter; with neither enable at 1, no bomb starts
// either, though Ctrl and Shift are held together.
TEST_F(PlayerTest, OnlyAnEnableOfOneLetsAWeaponCount) {
  GameState.laserEnabled = 0;  // as while a bomb runs
  GameState.shotEnabled = 2;
  Hold({kShift, kC, kCtrl, kV});
  InputState.leftDown = InputState.rightDown = 1;
  for (int frame = 0; frame < 8; ++frame) FireFrame();
  EXPECT_EQ(GameState.laserCounter, 0);
  EXPECT_EQ(GameState.shotCounter, 0);
  EXPECT_EQ(GameState.bombActive, 0);
}

// The ending reads the controls twice a frame: a key pressed since the last
// frame already counts on the second read, and a held one counts twice.
TEST_F(PlayerTest, TwoReadsAFrameCountTwice) {
  Press({kC});
  UpdatePlayerMovement();
  ReadPlayerInput();
  // The move's read sees the press fresh, and the read after it already sees the key held, giving
  // one step.
  EXPECT_EQ(GameState.laserCounter, 1);
  UpdatePlayerMovement();
  ReadPlayerInput();
  // Held, both reads step the counter, adding two.
  EXPECT_EQ(GameState.laserCounter, 3);
}

// ---- bomb trigger -----------------------------------------------------------

struct BombCase {
  const char* name;
  std::vector<int> keys;
  // Written into InputState just before the second read, as the mouse's double click.
  int leftDoubleClick;
  // State set just before the second read: whether a bomb already runs, both weapon enables and
  // the facing.
  int bombActive, laserEnabled, shotEnabled, lastSteer;
  bool starts;
  friend void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }
};

using BombTrigger = PlayerCases<BombCase>;

TEST_P(BombTrigger, StartsOnlyWithIdleWeaponsAndFiresNothingThatFrame) {
  const BombCase& c = GetParam();
  // Power 0 still starts a bomb in the starting cases.
  GameState.power = 0;  // the trigger does not look at the power
  GameState.bombStep = 17;
  // At 3, any control stepping this frame would reach 4 and fire, so counters still at 3 prove
  // nothing fired.
  GameState.laserCounter = 3;  // one step short of a volley on both weapons
  GameState.shotCounter = 3;
  Press(c.keys);
  ReadPlayerInput();
  // The first read only records the fresh press, so no bomb can start on it.
  ASSERT_EQ(GameState.bombActive, 0) << "a fresh press starts no bomb";
  GameState.bombActive = c.bombActive;
  GameState.laserEnabled = c.laserEnabled;
  GameState.shotEnabled = c.shotEnabled;
  GameState.lastSteer = c.lastSteer;
  InputState.leftDoubleClick = c.leftDoubleClick;
  const GameStateRecord before = GameState;
  ReadPlayerInput();
  if (c.starts) {
    EXPECT_EQ(GameState.bombActive, 1);
    EXPECT_EQ(GameState.laserEnabled, 0);
    EXPECT_EQ(GameState.shotEnabled, 0);
    EXPECT_EQ(GameState.bombStep, 0);
    EXPECT_EQ(GameState.laserCounter, 3);
    EXPECT_EQ(GameState.shotCounter, 3);
    // Slot 1 is the one a volley at counter 4 would fill.
    EXPECT_EQ(PlayerLaserCenter[1].active + PlayerShotsCenter[1].active, 0);
    EXPECT_TRUE(Sounds().empty());
    // Held on, the controls fire nothing while the bomb runs.
    for (int frame = 0; frame < 8; ++frame) ReadPlayerInput();
    EXPECT_EQ(GameState.laserCounter, 3);
    EXPECT_EQ(GameState.shotCounter, 3);
  } else {
    EXPECT_EQ(GameState.bombActive, before.bombActive);
    EXPECT_EQ(GameState.laserEnabled, before.laserEnabled);
    EXPECT_EQ(GameState.shotEnabled, before.shotEnabled);
    EXPECT_EQ(GameState.bombStep, 17);
  }
}

// V with C, Ctrl with Shift, or a left double click start a bomb even with no facing. Other pairs
// do not, and neither does a bomb already running or either weapon disabled.
INSTANTIATE_TEST_SUITE_P(
    Controls, BombTrigger,
    ::testing::Values(BombCase{"VAndC", {kV, kC}, 0, 0, 1, 1, 1, true},
                      BombCase{"CtrlAndShift", {kCtrl, kShift}, 0, 0, 1, 1, 2, true},
                      BombCase{"LeftDoubleClick", {}, 1, 0, 1, 1, 1, true},
                      BombCase{"WithoutAFacing", {kV, kC}, 0, 0, 1, 1, 0, true},
                      BombCase{"VAlone", {kV}, 0, 0, 1, 1, 1, false},
                      BombCase{"ShiftAndC", {kShift, kC}, 0, 0, 1, 1, 1, false},
                      BombCase{"CtrlAndV", {kCtrl, kV}, 0, 0, 1, 1, 1, false},
                      BombCase{"VAndShift", {kV, kShift}, 0, 0, 1, 1, 1, false},
                      BombCase{"BombRunning", {kV, kC}, 1, 1, 1, 1, 1, false},
                      BombCase{"LaserDisabled", {kCtrl, kShift}, 1, 0, 0, 1, 1, false},
                      BombCase{"ShotDisabled", {}, 1, 0, 1, 0, 1, false}),
    ByName());

// ---- the ship's picture -----------------------------------------------------

TEST_F(PlayerTest, ShipIsDrawnAtItsTruncatedCorner) {
  GameState.playerX = 0.9f;
  GameState.playerY = -29.9f;
  UpdatePlayer();
  // The ship first; the front field follows over it.
  ASSERT_FALSE(Draws().empty());
  // 0.9 becomes 0 and -29.9 becomes -29: truncation toward zero, not flooring to -30, places the
  // 80 by 60 picture.
  EXPECT_EQ(Draws().front(), (DrawCall{0, -29, MYME1, 0, 0, 80, 60}));
}

}  // namespace
