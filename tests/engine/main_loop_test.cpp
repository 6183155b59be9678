/*
 * Drives the engine's main loop on the headless platform through the EngineTest fixture: Start
 * brings the engine up, RunFrames, RunLoopTurn and DrainMessages take loop turns, and the headless
 * calls queue input, move the clock and report what the platform was asked to do. Tests then read
 * the engine's globals and Game().calls, which holds one record per game frame with its scene,
 * sceneChanged and input fields. Loops over several profiles call SetUp again so each pass starts
 * fresh before SetTestProfile and Start.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "engine/profile.h"
#include "engine/rand.h"
#include "engine_fixture.h"
#include "platform/platform.h"

namespace {

using platform::MessageKind;

// Adds nothing to EngineTest; it only groups these tests under one fixture name.
class MainLoopTest : public EngineTest {};

TEST_F(MainLoopTest, StartUpOpensWindowLoadsAssetsAndSeedsRand) {
  // Start-up is expected to seed the generator from the calendar seconds, so reseeding with the
  // same 1234 afterwards must reproduce the first value drawn.
  headless::SetCalendarSeconds(1234);
  Start();
  EXPECT_TRUE(headless::WindowCreated());
  EXPECT_TRUE(headless::WindowShown());
  EXPECT_FALSE(headless::TextInputEnabled());
  EXPECT_EQ(Game().assetLoads, 1);
  EXPECT_EQ(WindowState.mutex, 1);
  const int first = qv::rand();
  qv::srand(1234);
  EXPECT_EQ(first, qv::rand());
}

TEST_F(MainLoopTest, RandIsTheFifteenBitSampleGenerator) {
  // The first three values after seed 1 pin the exact sequence, and the loop then holds every
  // later value within 0..kRandMax.
  qv::srand(1);
  EXPECT_EQ(qv::rand(), 16838);
  EXPECT_EQ(qv::rand(), 5758);
  EXPECT_EQ(qv::rand(), 10113);
  for (int i = 0; i < 1000; ++i) {
    const int r = qv::rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, qv::kRandMax);
  }
}

TEST_F(MainLoopTest, SwitchInsideAFrameIsSeenOnTheNewScenesFirstFrameOnly) {
  Start();
  // The hook runs inside frame `index`, so a switch made during frame 2 must show up as
  // sceneChanged on frame 3 only, not on frame 2 itself.
  Game().onFrame = [](int index) {
    if (index == 2) {  // the third title frame starts stage 1
      SceneState.scene = 2;
      SceneState.previousScene = 0;
    }
  };
  ASSERT_TRUE(RunFrames(6));
  const auto& c = Game().calls;
  EXPECT_EQ(c[0].scene, 1);
  EXPECT_EQ(c[0].sceneChanged, 1);  // the title's own first frame
  EXPECT_EQ(c[1].sceneChanged, 0);
  EXPECT_EQ(c[2].sceneChanged, 0);
  EXPECT_EQ(c[3].scene, 2);
  EXPECT_EQ(c[3].sceneChanged, 1);
  EXPECT_EQ(c[4].sceneChanged, 0);
  EXPECT_EQ(c[5].sceneChanged, 0);
}

TEST_F(MainLoopTest, SwitchBetweenFramesIsSeenAfterIdleTurns) {
  Start();
  // Setting previousScene equal to scene means no switch is pending, so the next two frames run
  // without sceneChanged.
  SceneState.scene = 2;
  SceneState.previousScene = 2;
  ASSERT_TRUE(RunFrames(2));
  headless::PushKeyDown('T');  // returns to the title between frames
  ASSERT_TRUE(DrainMessages());
  for (int i = 0; i < 20; ++i) {  // idle turns with no frame due
    ASSERT_TRUE(RunLoopTurn(&exitCode));
  }
  ASSERT_TRUE(RunFrames(2));
  const auto& c = Game().calls;
  // The key press switched the scene between frames, and the idle turns in between must not eat
  // the change: the first frame after them reports it and the following one does not.
  EXPECT_EQ(c[c.size() - 2].scene, 1);
  EXPECT_EQ(c[c.size() - 2].sceneChanged, 1);
  EXPECT_EQ(c.back().sceneChanged, 0);
}

TEST_F(MainLoopTest, SwitchToTheRunningSceneCountsAsAChange) {
  Start();
  ASSERT_TRUE(RunFrames(2));
  // previousScene differs from scene even though scene stays 1, so the next frame still sees
  // sceneChanged as 1.
  SceneState.scene = 1;
  SceneState.previousScene = 0;
  ASSERT_TRUE(RunFrames(1));
  EXPECT_EQ(Game().calls.back().sceneChanged, 1);
}

TEST_F(MainLoopTest, LeftDoubleClickCountsForOneFrame) {
  Start();
  ASSERT_TRUE(RunFrames(1));
  // Down sets leftDown and up clears it; the double-click message then sets only leftDoubleClick,
  // which lasts for exactly one frame.
  headless::PushEvent({MessageKind::LButtonDown, 0, 0});
  ASSERT_TRUE(DrainMessages());
  EXPECT_EQ(InputState.leftDown, 1);
  headless::PushEvent({MessageKind::LButtonUp, 0, 0});
  ASSERT_TRUE(DrainMessages());
  EXPECT_EQ(InputState.leftDown, 0);
  headless::PushEvent({MessageKind::LButtonDoubleClick, 0, 0});
  ASSERT_TRUE(DrainMessages());
  EXPECT_EQ(InputState.leftDown, 0);  // the second press arrives as the double-click only
  EXPECT_EQ(InputState.leftDoubleClick, 1);
  ASSERT_TRUE(RunFrames(2));
  const auto& c = Game().calls;
  EXPECT_EQ(c[c.size() - 2].leftDoubleClick, 1);
  EXPECT_EQ(c.back().leftDoubleClick, 0);
}

TEST_F(MainLoopTest, SceneNumbersOutsideTheFourRunNothing) {
  Start();
  // Each value is set with previousScene equal to it, so no switch is pending; 100 one-millisecond
  // turns must then call no frame and leave FrameClock.nowCount untouched.
  for (int scene : {0, 4, 5, 9, 11, -1}) {
    SCOPED_TRACE(scene);
    SceneState.scene = scene;
    SceneState.previousScene = scene;
    const int64_t now = FrameClock.nowCount;
    const size_t calls = Game().calls.size();
    for (int i = 0; i < 100; ++i) {
      ASSERT_TRUE(RunLoopTurn(&exitCode));
      headless::AdvanceMs(1);
    }
    EXPECT_EQ(Game().calls.size(), calls);
    EXPECT_EQ(FrameClock.nowCount, now);  // the gate was not consulted
  }
}

TEST_F(MainLoopTest, EscapeShutsDownOnceAndEndsWithoutAnotherFrame) {
  Start();
  ASSERT_TRUE(RunFrames(1));
  const size_t frames = Game().calls.size();
  headless::PushKeyDown(platform::kKeyEscape);
  headless::PushKeyDown(platform::kKeyEscape);
  int turns = 0;
  // Two Escapes are queued, but the loop must end within ten turns with one shutdown: a single
  // unconfine, closingState 2, the window destroyed, and no frame after the one already run.
  while (RunLoopTurn(&exitCode)) {
    ASSERT_LT(++turns, 10);
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(Game().calls.size(), frames);
  EXPECT_EQ(headless::UnconfineCount(), 1);
  EXPECT_EQ(WindowState.closingState, 2);
  EXPECT_FALSE(headless::WindowCreated());
  EXPECT_EQ(WaitSlot[0], platform::TimeMs() + 1000);
}

TEST_F(MainLoopTest, CloseCommandShutsDownOnceEvenAfterEscape) {
  // Runs once with the close command alone and once behind an Escape; either way shutdownDone and
  // the unconfine count must each be exactly 1.
  for (bool escapeFirst : {false, true}) {
    SCOPED_TRACE(escapeFirst);
    SetUp();
    Start();
    ASSERT_TRUE(RunFrames(1));
    if (escapeFirst) headless::PushKeyDown(platform::kKeyEscape);
    headless::PushEvent({MessageKind::Close, 0, 0});
    int turns = 0;
    while (RunLoopTurn(&exitCode)) {
      ASSERT_LT(++turns, 10);
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(WindowState.shutdownDone, 1);
    EXPECT_EQ(headless::UnconfineCount(), 1);
  }
}

TEST_F(MainLoopTest, AltKeysNeverReachTheGame) {
  Start();
  // Alt, F4 and Alt+C arrive as system keys; none may reach the game's key list or InputState.key,
  // and F4 must not start closing the window.
  headless::PushEvent({MessageKind::SysKeyDown, platform::kKeyAlt, 0});
  headless::PushEvent({MessageKind::SysKeyDown, platform::kKeyF4, 0});
  headless::PushEvent({MessageKind::SysKeyDown, 'C', 0});
  ASSERT_TRUE(DrainMessages());
  EXPECT_TRUE(Game().keys.empty());
  EXPECT_EQ(InputState.key, 0);
  EXPECT_EQ(WindowState.closingState, 0);
  EXPECT_TRUE(headless::WindowCreated());
}

TEST_F(MainLoopTest, KeyUpClearsOnlyTheSameKey) {
  Start();
  // Left goes down, then Right; releasing Left must leave Right held, because a key-up clears
  // InputState.key only when it names the held key.
  headless::PushKeyDown(platform::kKeyLeft);
  headless::PushKeyDown(platform::kKeyRight);
  headless::PushKeyUp(platform::kKeyLeft);
  ASSERT_TRUE(DrainMessages());
  EXPECT_EQ(InputState.key, platform::kKeyRight);
  headless::PushKeyUp(platform::kKeyRight);
  ASSERT_TRUE(DrainMessages());
  EXPECT_EQ(InputState.key, 0);
}

TEST_F(MainLoopTest, WindowCreationFailureEndsWithStatusOne) {
  // With window creation failing, StartUp returns false with status 1 and never reaches the asset
  // load.
  headless::FailStep(headless::Step::CreateWindow);
  int status = -1;
  EXPECT_FALSE(StartUp(&status));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Game().assetLoads, 0);
}

TEST_F(MainLoopTest, SecondCopyExitsQuietlyAndRaisesTheFirst) {
  Start();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    headless::Reset();  // a fresh machine for the second copy, same lock names
    // The child shares the parent's lock names, so its StartUp finds the first copy running; it
    // exits with 99 if it ran or made a window, otherwise with its status, which must be 0.
    headless::SetLockNamespace("qv-test-" + std::to_string(getppid()) + "-");
    int status = -1;
    const bool ran = StartUp(&status);
    _exit(ran || headless::WindowCreated() ? 99 : status);
  }
  int wstatus = 0;
  ASSERT_EQ(waitpid(child, &wstatus, 0), child);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 0);
  EXPECT_EQ(headless::RaiseCount(), 0);
  // The raise is only seen by the first copy on its next loop turn, so the count is 0 until that
  // turn is taken.
  ASSERT_TRUE(RunLoopTurn(&exitCode));
  EXPECT_EQ(headless::RaiseCount(), 1);
}

// Full-screen profiles wait for messages while inactive; windows keep running.
TEST_F(MainLoopTest, InactiveFullScreenWaitsWhileWindowKeepsRunning) {
  for (int profile : {kProfile640x480, kProfile640x300}) {
    SCOPED_TRACE(profile);
    SetUp();
    SetTestProfile(profile);
    Start();
    ASSERT_TRUE(RunFrames(1));
    // ActivateApp with wParam 0 deactivates the app; after it, a full-screen profile takes one
    // message wait per turn (100 in all) and runs no frame, while a windowed one keeps framing.
    WndProc({MessageKind::ActivateApp, 0, 0});
    const size_t frames = Game().calls.size();
    for (int i = 0; i < 100; ++i) {
      ASSERT_TRUE(RunLoopTurn(&exitCode));
      headless::AdvanceMs(1);
    }
    if (CurrentProfile().fullScreen) {
      EXPECT_EQ(Game().calls.size(), frames);
      EXPECT_EQ(headless::WaitMessageCount(), 100);
    } else {
      EXPECT_GT(Game().calls.size(), frames);
      EXPECT_EQ(headless::WaitMessageCount(), 0);
    }
  }
}

TEST_F(MainLoopTest, WindowedCursorHidesOverTheClientAreaOnly) {
  SetTestProfile(kProfile800x300);
  Start();
  ASSERT_TRUE(DrainMessages());
  const int cx = DisplaySettings.clientX, cy = DisplaySettings.clientY;
  struct Case {
    int x, y;
    bool shown;
  } cases[] = {{cx, cy, false},          {cx + 799, cy + 299, false}, {cx + 800, cy, true},
               {cx + 10, cy + 300, true}, {cx - 1, cy + 10, true},     {cx + 400, cy + 150, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x - cx << "," << c.y - cy);
    headless::SetCursorPosition(c.x, c.y);
    ASSERT_TRUE(RunLoopTurn(&exitCode));
    EXPECT_EQ(CursorState.shown, c.shown ? 1 : 0);
    EXPECT_EQ(headless::CursorShown(), c.shown);
  }
  // Never shown or hidden twice in a row.
  EXPECT_EQ(headless::ShowCursorCalls(), 3);
}

// Over a full-screen window the cursor has no image from the start, whatever
// the focus does; a window keeps its own rule (the cursor here rests outside
// its client area).
TEST_F(MainLoopTest, FullScreenNeverShowsTheCursorOverTheWindow) {
  for (int profile : {kProfile640x480, kProfile800x600, kProfile640x300}) {
    SCOPED_TRACE(profile);
    SetUp();
    SetTestProfile(profile);
    Start();
    // A full-screen profile must never count the cursor as seen over the window, whether the app
    // is then deactivated (0) or activated (1); CursorState.shown stays 1 all the same.
    const bool seen = !CurrentProfile().fullScreen;
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(headless::CursorSeenOverWindow(), seen);
    for (uint32_t active : {0u, 1u}) {
      headless::PushEvent({MessageKind::ActivateApp, active, 0});
      headless::PushEvent({MessageKind::SetCursor, 0, 0});
      ASSERT_TRUE(DrainMessages());
      EXPECT_EQ(headless::CursorSeenOverWindow(), seen) << "after ActivateApp(" << active << ")";
    }
    EXPECT_EQ(CursorState.shown, 1);
  }
}

TEST_F(MainLoopTest, ProfilesSetPresentationAndWindowSize) {
  struct Case {
    int profile;
    bool fullScreen;
    int clientW, clientH, options;
    platform::Rect clip;
  } cases[] = {
      {kProfile640x480, true, 640, 480, 0, {0, 0, 640, 480}},
      {kProfile800x600, true, 800, 600, 0, {0, 0, 800, 600}},
      {kProfile640x300, false, 640, 300, 3, {}},
      {kProfile800x300, false, 800, 300, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    SetUp();
    SetTestProfile(c.profile);
    Start();
    const platform::WindowSpec spec = headless::LastWindowSpec();
    EXPECT_EQ(spec.fullScreen, c.fullScreen);
    EXPECT_EQ(spec.clientWidth, c.clientW);
    EXPECT_EQ(spec.clientHeight, c.clientH);
    EXPECT_EQ(WindowState.options, c.options);
    EXPECT_EQ(DisplaySettings.fullScreen, c.fullScreen ? 1 : 0);
    platform::Rect area;
    // Only full-screen profiles confine the cursor, and then only the right and bottom of the area
    // are compared with the client size.
    EXPECT_EQ(headless::CursorConfined(&area), c.fullScreen);
    if (c.fullScreen) {
      EXPECT_EQ(area.right, c.clip.right);
      EXPECT_EQ(area.bottom, c.clip.bottom);
    }
  }
}

// In every row bottomLimit is 480 plus bandOffset and rightRelative(360) is 360 plus twice
// artOffset; for 800x600 that is 540 and 520.
TEST(DisplayProfileTest, DerivedValuesFollowTheBand) {
  struct Case {
    int profile, bandOffset, rightEdge, bottomLimit, artOffset, rightRelative360;
  } cases[] = {
      {kProfile640x480, 0, 640, 480, 0, 360},
      {kProfile800x600, 60, 800, 540, 80, 520},
      {kProfile640x300, -90, 640, 390, 0, 360},
      {kProfile800x300, -90, 800, 390, 80, 520},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    SetTestProfile(c.profile);
    EXPECT_EQ(bandOffset(), c.bandOffset);
    EXPECT_EQ(rightEdge(), c.rightEdge);
    EXPECT_EQ(bottomLimit(), c.bottomLimit);
    EXPECT_EQ(artOffset(), c.artOffset);
    EXPECT_EQ(rightRelative(360), c.rightRelative360);
    // A sprite at the base profile's y 90 lands on the band's first row.
    EXPECT_EQ(90 + bandOffset(), CurrentProfile().bandTop);
  }
}

TEST_F(MainLoopTest, MoveMessageKeepsSignedClientOriginAndPresentTarget) {
  Start();
  DisplaySettings.width = 640;
  DisplaySettings.height = 480;
  // The low 16 bits hold x = 100 and the high 16 bits hold 65516, which must be read as a signed
  // 16-bit y of -20; the present target's bottom is then -20 + 480 = 460.
  const int64_t packed = (static_cast<int64_t>(65536 - 20) << 16) | 100;  // y = -20
  WndProc({MessageKind::Move, 0, packed});
  EXPECT_EQ(DisplaySettings.clientX, 100);
  EXPECT_EQ(DisplaySettings.clientY, -20);
  EXPECT_EQ(DisplaySettings.presentTarget.left, 100);
  EXPECT_EQ(DisplaySettings.presentTarget.bottom, 460);
}

}  // namespace
