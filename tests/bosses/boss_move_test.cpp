#include <gtest/gtest.h>

#include "bosses/boss_fixture.h"
#include "engine/engine_state.h"
#include "game/enemies/boss.h"
#include "support/test_profile.h"

namespace {

void MoveBoss(int boss) { boss == 1 ? MoveBoss1() : MoveBoss2(); }

// ---- one frame of the script at a chosen clock ----

struct StepCase {
  const char* name;
  int boss;
  int profile;
  float clock, x, y, dt;
  float wantClock, wantX, wantY;
};

using ScriptSteps = BossCases<StepCase>;

TEST_P(ScriptSteps, OneFrameAppliesEveryRowHoldingTheNewClock) {
  const StepCase& c = GetParam();
  SetTestProfile(c.profile);
  BossState& b = BossNumber(c.boss);
  b.clock = c.clock;
  b.x = c.x;
  b.y = c.y;
  dt = c.dt;
  MoveBoss(c.boss);
  EXPECT_FLOAT_EQ(b.clock, c.wantClock);
  EXPECT_EQ(b.x, c.wantX);
  EXPECT_EQ(b.y, c.wantY);
}

constexpr int kBase = kProfile640x480;

INSTANTIATE_TEST_SUITE_P(
    Boss1, ScriptSteps,
    ::testing::Values(
        // Six seconds off the band; the first clock above 60 brings it in.
        StepCase{"WaitsThroughSixty", 1, kBase, 59.5f, -640.0f, -800.0f, 0.05f, 60.0f, -640.0f, -800.0f},
        StepCase{"PlacedAtTheRightEdgeAboveSixty", 1, kBase, 60.0f, -640.0f, -800.0f, 0.1f, 61.0f, 640.0f, 90.0f},
        StepCase{"FliesLeft", 1, kBase, 100.0f, 500.0f, 90.0f, 0.1f, 101.0f, 500.0f - 94.0f * 0.1f, 90.0f},
        // At exactly 135 the flight and then the placement apply: placement wins.
        StepCase{"PlacementWinsAt135", 1, kBase, 134.5f, 300.0f, 95.0f, 0.05f, 135.0f, 240.0f, 90.0f},
        StepCase{"HoldsInAGap", 1, kBase, 171.3f, 240.0f, 150.0f, 0.02f, 171.5f, 240.0f, 150.0f},
        StepCase{"BobsDown", 1, kBase, 165.0f, 240.0f, 90.0f, 0.1f, 166.0f, 240.0f, 90.0f + 80.0f * 0.1f},
        StepCase{"BobsUp", 1, kBase, 180.0f, 240.0f, 90.0f, 0.1f, 181.0f, 240.0f, 90.0f - 80.0f * 0.1f},
        StepCase{"LegRightDown", 1, kBase, 205.0f, 240.0f, 90.0f, 0.1f, 206.0f, 245.0f, 100.0f},
        StepCase{"LegLeftUp", 1, kBase, 215.0f, 240.0f, 90.0f, 0.1f, 216.0f, 235.0f, 80.0f},
        StepCase{"LegRightUp", 1, kBase, 225.0f, 240.0f, 90.0f, 0.1f, 226.0f, 245.0f, 80.0f},
        StepCase{"LegLeftDown", 1, kBase, 235.0f, 240.0f, 90.0f, 0.1f, 236.0f, 235.0f, 100.0f},
        StepCase{"RewindsTo151", 1, kBase, 240.9f, 241.0f, 91.0f, 0.02f, 151.0f, 241.0f, 91.0f},
        // Only a frame longer than 2.9 s jumps the rewind range and leaves the loop.
        StepCase{"LongFrameLeavesTheLoop", 1, kBase, 240.0f, 241.0f, 91.0f, 3.1f, 271.0f, 241.0f, 91.0f},
        StepCase{"SinksFrom298", 1, kBase, 297.9f, 240.0f, 100.0f, 0.1f, 298.9f, 235.0f, 100.0f + 155.0f * 0.1f},
        StepCase{"ParkedAtTheBottomLimit", 1, kBase, 300.0f, 200.0f, 470.0f, 0.1f, 5000.0f, 800.0f, 2550.0f},
        StepCase{"GoneForGood", 1, kBase, 5000.0f, 800.0f, 2550.0f, 1.0f / 60.0f, 5000.0f, 800.0f, 2550.0f},
        StepCase{"AboveTheBottomLimitStillSinks", 1, kBase, 300.0f, 200.0f, 380.0f, 0.1f, 301.0f, 195.0f, 395.5f},
        StepCase{"WindowBottomLimitIs390", 1, kProfile640x300, 300.0f, 200.0f, 380.0f, 0.1f, 5000.0f, 800.0f,
                 2550.0f},
        StepCase{"WideBottomLimitIs540", 1, kProfile800x600, 300.0f, 200.0f, 530.0f, 0.1f, 5000.0f, 800.0f,
                 2550.0f},
        StepCase{"WideEntersAt800", 1, kProfile800x600, 60.0f, -640.0f, -800.0f, 0.1f, 61.0f, 800.0f, 150.0f},
        StepCase{"WideHoldsRightRelative", 1, kProfile800x600, 134.5f, 500.0f, 150.0f, 0.05f, 135.0f, 400.0f,
                 150.0f},
        StepCase{"WindowHoldsAtTheBandTop", 1, kProfile800x300, 150.0f, 0.0f, 0.0f, 0.1f, 151.0f, 400.0f, 0.0f}),
    ByName());

INSTANTIATE_TEST_SUITE_P(
    Boss2, ScriptSteps,
    ::testing::Values(
        StepCase{"PlacedOnItsFirstFrame", 2, kBase, 0.0f, -500.0f, 2550.0f, 1.0f / 60.0f, 1.0f / 6.0f, 640.0f, 90.0f},
        StepCase{"HoldsInAGap", 2, kBase, 30.3f, 640.0f, 90.0f, 0.02f, 30.5f, 640.0f, 90.0f},
        StepCase{"FliesLeft", 2, kBase, 40.0f, 500.0f, 90.0f, 0.1f, 41.0f, 500.0f - 86.0f * 0.1f, 90.0f},
        StepCase{"PlacementWinsAt75", 2, kBase, 74.5f, 300.0f, 90.0f, 0.05f, 75.0f, 240.0f, 90.0f},
        StepCase{"LegLeftUp", 2, kBase, 105.0f, 240.0f, 90.0f, 0.1f, 106.0f, 230.0f, 85.0f},
        StepCase{"LegRightDown", 2, kBase, 115.0f, 240.0f, 90.0f, 0.1f, 116.0f, 250.0f, 95.0f},
        StepCase{"LegRightUp", 2, kBase, 125.0f, 240.0f, 90.0f, 0.1f, 126.0f, 250.0f, 85.0f},
        StepCase{"LegLeftDown", 2, kBase, 135.0f, 240.0f, 90.0f, 0.1f, 136.0f, 230.0f, 95.0f},
        StepCase{"HoldsAgain", 2, kBase, 150.0f, 231.0f, 97.0f, 0.1f, 151.0f, 240.0f, 90.0f},
        StepCase{"SwingsDown", 2, kBase, 170.0f, 240.0f, 90.0f, 0.1f, 171.0f, 240.0f, 94.0f},
        StepCase{"SwingsUp", 2, kBase, 200.0f, 240.0f, 90.0f, 0.1f, 201.0f, 240.0f, 86.0f},
        StepCase{"SwingsDownAgain", 2, kBase, 260.0f, 240.0f, 90.0f, 0.1f, 261.0f, 240.0f, 94.0f},
        StepCase{"RewindsTo80", 2, kBase, 280.9f, 240.0f, 91.0f, 0.02f, 80.0f, 240.0f, 91.0f},
        // However long the frame, the clock comes back: boss 2 never leaves.
        StepCase{"LongFrameStillRewinds", 2, kBase, 200.0f, 240.0f, 91.0f, 100.0f, 80.0f, 240.0f, 91.0f},
        StepCase{"NoBottomLimit", 2, kBase, 170.0f, 240.0f, 600.0f, 0.1f, 171.0f, 240.0f, 604.0f},
        // The stop x is measured from the right edge.
        StepCase{"WideHoldsRightRelative", 2, kProfile800x600, 74.5f, 500.0f, 150.0f, 0.05f, 75.0f, 400.0f, 150.0f},
        StepCase{"WideEntersAt800", 2, kProfile800x600, 0.0f, -500.0f, 2550.0f, 0.1f, 1.0f, 800.0f, 150.0f},
        StepCase{"NarrowWindowHolds", 2, kProfile640x300, 150.0f, 0.0f, 0.0f, 0.1f, 151.0f, 240.0f, 0.0f},
        StepCase{"WideWindowHolds", 2, kProfile800x300, 150.0f, 0.0f, 0.0f, 0.1f, 151.0f, 400.0f, 0.0f}),
    ByName());

// ---- whole entries at 60 frames per second, per profile ----

struct EntryCase {
  int profile;
  float entryX, holdX, holdY;
};

class Entries : public BossTest, public ::testing::WithParamInterface<EntryCase> {};

// Runs the script for `frames` frames at 1/60 s and checks that the boss
// arrives at the right edge on the first frame whose clock passes `arriveAbove`,
// is exactly at its hold whenever a frame's clock lies in a hold range, and
// never strays far from it.
struct Hold {
  float from, to;
};
void RunEntry(int boss, const EntryCase& c, float arriveAbove, std::initializer_list<Hold> holds, int frames) {
  BossState& b = BossNumber(boss);
  bool arrived = false;
  int holdFrames = 0, rewinds = 0;
  for (int i = 0; i < frames; ++i) {
    const float before = b.clock;
    MoveBoss(boss);
    // The frame that rewinds the clock moves nothing; the next one places.
    const bool rewound = b.clock < before;
    rewinds += rewound;
    if (!arrived && b.clock > arriveAbove) {
      arrived = true;
      ASSERT_LE(before, arriveAbove);
      EXPECT_EQ(b.x, c.entryX) << "frame " << i;
      EXPECT_EQ(b.y, c.holdY) << "frame " << i;
    }
    if (!arrived) {
      ASSERT_EQ(b.x, boss == 1 ? -640.0f : -500.0f) << "frame " << i;
      continue;
    }
    for (const Hold& h : holds) {
      if (!rewound && b.clock >= h.from && b.clock <= h.to) {
        ++holdFrames;
        ASSERT_EQ(b.x, c.holdX) << "frame " << i << " clock " << b.clock;
        ASSERT_EQ(b.y, c.holdY) << "frame " << i << " clock " << b.clock;
      }
    }
    ASSERT_LE(b.x, c.entryX);
    ASSERT_GE(b.x, c.holdX - 120.0f);
    ASSERT_NEAR(b.y, c.holdY, 150.0f);
  }
  EXPECT_TRUE(arrived);
  EXPECT_GT(holdFrames, 0);
  EXPECT_GE(rewinds, 3);
}

TEST_P(Entries, Boss1WaitsSixSecondsEntersAndLoopsThroughItsHold) {
  SetTestProfile(GetParam().profile);
  ResetBoss1();
  // 50 s: the entry and three rewinds of the 9-second loop.
  RunEntry(1, GetParam(), 60.0f, {{135.0f, 162.0f}}, 3000);
}

TEST_P(Entries, Boss2EntersAtOnceAndLoopsThroughBothHolds) {
  SetTestProfile(GetParam().profile);
  ResetBoss2();
  // 75 s: the entry and three 20-second loops.
  RunEntry(2, GetParam(), 0.0f, {{75.0f, 100.0f}, {141.0f, 160.0f}}, 4500);
}

INSTANTIATE_TEST_SUITE_P(Profiles, Entries,
                         ::testing::Values(EntryCase{kProfile640x480, 640.0f, 240.0f, 90.0f},
                                           EntryCase{kProfile800x600, 800.0f, 400.0f, 150.0f},
                                           EntryCase{kProfile640x300, 640.0f, 240.0f, 0.0f},
                                           EntryCase{kProfile800x300, 800.0f, 400.0f, 0.0f}),
                         [](const auto& info) { return ProfileName(info.param.profile); });

}  // namespace
