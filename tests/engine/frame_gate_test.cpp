/*
 * Checks the frame gate. SetFrameRate derives FrameClock.period from the counter frequency, or in
 * milliseconds when there is no counter. CheckFrameTime returns 1 once a period has passed and
 * sets dt to that frame's length. The cases cover exact due times, a slow frame, refocus after a
 * pause, a zero rate, a clock stepping back, and SetWait's slot range.
 */
#include "engine_fixture.h"
#include "platform/platform.h"

namespace {

class FrameGateTest : public EngineTest {};

TEST_F(FrameGateTest, TenMegahertzCounterGivesPeriodAndDueTime) {
  headless::SetCounterFrequency(10'000'000);
  qvSystem::SetFrameRate(60);
  EXPECT_EQ(FrameClock.usesCounter, 1);
  // 10,000,000 ticks / 60 = 166,666.67, kept as 166,666; one tick short of that is not yet due.
  EXPECT_EQ(FrameClock.period, 166'666);
  headless::ShiftCounter(166'665);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 0);
  headless::ShiftCounter(1);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 1);
  // The next frame is due a whole period after that call.
  headless::ShiftCounter(166'665);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 0);
}

TEST_F(FrameGateTest, LongFrameIsFollowedAtOnceWithItsLength) {
  headless::AdvanceMs(17);
  ASSERT_EQ(qvSystem::CheckFrameTime(), 1);
  headless::AdvanceMs(40);  // a slow frame
  ASSERT_EQ(qvSystem::CheckFrameTime(), 1);
  // dt is the whole 40 ms since the previous due frame, not one period.
  EXPECT_NEAR(dt, 0.040f, 1e-6);
  // Late frames are not caught up: nothing is due right after.
  EXPECT_EQ(qvSystem::CheckFrameTime(), 0);
}

TEST_F(FrameGateTest, RefocusAfterLongPauseKeepsPauseOutOfDt) {
  Start();
  ASSERT_TRUE(RunFrames(2));
  WndProc({platform::MessageKind::ActivateApp, 0, 0});
  headless::AdvanceMs(30'000);
  WndProc({platform::MessageKind::ActivateApp, 1, 0});
  // Refocusing zeroes dt, and the next frame 3 ms later measures from the refocus, so the 30 s
  // pause is left out.
  EXPECT_EQ(dt, 0.0f);
  headless::AdvanceMs(3);
  ASSERT_EQ(qvSystem::CheckFrameTime(), 1);
  EXPECT_LE(dt, 0.005f);
}

TEST_F(FrameGateTest, ZeroRateMakesEveryCallDue) {
  qvSystem::SetFrameRate(0);
  EXPECT_EQ(FrameClock.period, 0);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 1);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 1);
}

TEST_F(FrameGateTest, ClockSteppingBackDelaysOnePeriod) {
  // After the counter steps back 5,000 ticks, the next frame comes due a full period after this
  // call, not at the old due time.
  headless::ShiftCounter(-5'000);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 0);
  headless::ShiftCounter(FrameClock.period - 1);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 0);
  headless::ShiftCounter(1);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 1);
}

TEST_F(FrameGateTest, WithoutCounterTheGateCountsMilliseconds) {
  headless::SetCounterFrequency(0);
  qvSystem::SetFrameRate(60);
  EXPECT_EQ(FrameClock.usesCounter, 0);
  // 1000 / 60 = 16.67 ms, kept as 16, so the gate opens at 16 ms and dt is 0.016.
  EXPECT_EQ(FrameClock.period, 16);
  headless::AdvanceMs(15);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 0);
  headless::AdvanceMs(1);
  EXPECT_EQ(qvSystem::CheckFrameTime(), 1);
  EXPECT_NEAR(dt, 0.016f, 1e-6);
}

TEST_F(FrameGateTest, SetWaitRefusesSlotsOutsideOneToTen) {
  for (int slot : {0, 11, -1}) {
    SCOPED_TRACE(slot);
    const size_t before = headless::Dialogs().size();
    EXPECT_EQ(qvSystem::SetWait(slot, 1000), 0);
    ASSERT_EQ(headless::Dialogs().size(), before + 1);
    EXPECT_EQ(headless::Dialogs().back().caption, "エラー発生");
    EXPECT_EQ(headless::Dialogs().back().text, "qvSystem::SetWait : ウェイトNoが範囲外です");
  }
  // Each refused slot beeps once, so three refusals give three beeps; the accepted call below adds
  // no dialog.
  EXPECT_EQ(headless::BeepCount(), 3);
  headless::AdvanceMs(500);
  EXPECT_EQ(qvSystem::SetWait(1, 1000), 1);
  // Slot 1 is stored in WaitSlot[0] as the 500 ms advanced plus the 1000 ms wait.
  EXPECT_EQ(WaitSlot[0], 1500u);
  EXPECT_EQ(headless::Dialogs().size(), 3u);
}

}  // namespace
