#include <algorithm>
#include <string>
#include <vector>

#include "engine/draw_state.h"
#include "engine_fixture.h"
#include "platform/platform.h"

namespace {

using Log = std::vector<std::string>;

class ErrorsTest : public EngineTest {};

// The calls of the engine apart from the sound layer's own, which are checked
// for their place separately.
Log CallsWithoutAudio() {
  Log log;
  for (const std::string& call : headless::Calls()) {
    if (call.find("Audio") == std::string::npos) log.push_back(call);
  }
  return log;
}

TEST_F(ErrorsTest, ErrorBoxBeepsThenShowsOperationAndMessage) {
  for (int device : {0, 1}) {
    SCOPED_TRACE(device);
    SetUp();
    DrawDevice.ddraw = device;
    EXPECT_EQ(qvSystem::ErrorBox("qvSound::LoadObject", "WAVEリソースが見つかりません"), 0);
    // Over an open display the desktop is brought back first, so the box is seen.
    EXPECT_EQ(headless::Calls(), device ? (Log{"ShowDesktopForDialog", "Beep", "ShowWarningBox"})
                                        : (Log{"Beep", "ShowWarningBox"}));
    ASSERT_EQ(headless::Dialogs().size(), 1u);
    EXPECT_EQ(headless::Dialogs()[0].caption, "エラー発生");
    EXPECT_EQ(headless::Dialogs()[0].text, "qvSound::LoadObject : WAVEリソースが見つかりません");
    EXPECT_EQ(headless::BeepCount(), 1);
  }
  DrawDevice.ddraw = 0;
}

TEST_F(ErrorsTest, ShutdownReleasesEverythingInOrderOnce) {
  for (int closingState : {0, 1}) {
    SCOPED_TRACE(closingState);
    SetUp();
    Start();
    WindowState.closingState = closingState;  // 1: the window's close came first
    headless::ClearCalls();
    EXPECT_EQ(qvSystem::Shutdown(), 1);

    Log expected = {"ConfineCursor(none)", "RestoreDisplayMode", "SetCooperation(normal)", "CloseDisplay",
                    "MinimizeMainWindow"};
    if (closingState == 0) expected.push_back("PostMessage(Close)");
    EXPECT_EQ(CallsWithoutAudio(), expected);
    // Sound goes after the cursor and before the display.
    const Log& all = headless::Calls();
    const auto audio = std::find(all.begin(), all.end(), "CloseAudioDevice");
    if (audio != all.end()) {
      EXPECT_LT(audio - all.begin(), std::find(all.begin(), all.end(), "RestoreDisplayMode") - all.begin());
    }
    EXPECT_EQ(DrawDevice.back, nullptr);
    for (const ObjectSlot& slot : ObjectTable) EXPECT_EQ(slot.surface, nullptr);
    EXPECT_EQ(CursorState.clipped, 0);
    EXPECT_EQ(WindowState.mutex, 0);
    EXPECT_EQ(WindowState.shutdownDone, 1);
    EXPECT_EQ(WindowState.closingState, 2);
    // The lock is free again: another copy could start now.
    EXPECT_EQ(platform::AcquireInstanceLock("QUERN VASTEL:QvMutex"), platform::InstanceLock::Acquired);
    platform::ReleaseInstanceLock();

    const size_t calls = headless::Calls().size();
    const int pending = headless::PendingMessages();
    EXPECT_EQ(qvSystem::Shutdown(), 1);
    EXPECT_EQ(headless::Calls().size(), calls);
    EXPECT_EQ(headless::PendingMessages(), pending);
  }
}

}  // namespace
