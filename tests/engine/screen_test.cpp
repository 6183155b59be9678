/*
 * Drives qvDraw::Screen and qvDraw::Release against the headless platform and checks the recorded
 * display calls, the object table, the draw device record and the input state after each. Prepare
 * puts the machine back to the state start-up leaves before the loader opens the screen, and
 * plants stale values that a successful opening must clear and a failed one must leave alone. The
 * two expected call logs serve the success test whole and the failure test cut at the failing
 * call. The last two tests check that loads after a failed opening do nothing, and that StartUp
 * then ends with status 1.
 */
#include <cstring>
#include <string>
#include <vector>

#include "engine/draw_state.h"
#include "engine/qv_draw.h"
#include "engine_fixture.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "support/bmp_fixture.h"

namespace {

using headless::Step;
using Log = std::vector<std::string>;

// The names a successful opening gives the slots below kFirstLoadedObject, by slot; the failure
// test also expects them on the slots made before the failing surface.
constexpr const char* kInternalNames[] = {"内部用１", "内部用２", "内部用３", "内部用４"};

// The display calls the engine made; the sound layer's own calls are left out.
Log DisplayCalls() {
  Log log;
  for (const std::string& call : headless::Calls()) {
    // The filter matches the substring anywhere, so any call whose text contains "Audio" is
    // dropped from the compared log.
    if (call.find("Audio") == std::string::npos) log.push_back(call);
  }
  return log;
}

// TearDown releases the display so that no surfaces outlive a test, whether it passes or stops at
// a failed ASSERT.
class ScreenTest : public EngineTest {
 protected:
  void TearDown() override { qvDraw::Release(); }

  // A clean machine and engine, left as the start-up leaves them before the
  // loader opens the screen.
  void Prepare(int profile) {
    // Release runs on whatever the previous case left, before headless::Reset wipes the platform
    // state and the call log.
    qvDraw::Release();
    headless::Reset();
    // Every slot and the device record go back to their defaults, so each case of a loop starts
    // from the same table.
    for (ObjectSlot& slot : ObjectTable) slot = ObjectSlot{};
    DrawDevice = DrawDeviceRecord{};
    SetTestProfile(profile);
    InitEngineGlobals();
    // A profile that is not full screen must not ask for it, so that its opening follows
    // kWindowOpen rather than kFullScreenOpen.
    if (!CurrentProfile().fullScreen) DisplaySettings.fullScreen = 0;
    // This origin comes back in presentTarget: left 30 and top 40, right 30 + 640 = 670, bottom 40
    // + 480 = 520.
    DisplaySettings.clientX = 30;
    DisplaySettings.clientY = 40;
    // Left over from before: the table reset and the input start-up must clear them.
    std::strcpy(ObjectTable[4].name, "keep");
    ObjectTable[499].width = 7;
    InputState.key = 'Q';
    InputState.sysKeyMode = 5;
  }
  // Opens at the current profile's screen size; the tests expect 1 on success and 0 on failure.
  int Open() { return qvDraw::Screen(CurrentProfile().screenWidth, CurrentProfile().screenHeight, 1); }
};

// The mode is set before any surface; the first CreateSurface is the back surface, the next four
// the internal objects, and the cursor is confined to the 640x480 screen last.
const Log kFullScreenOpen = {
    "OpenDisplayDevice",      "SetCooperation(exclusive)", "SetDisplayMode(640x480x32)",
    "CreatePrimarySurface",   "CreateSurface(640x480)",    "CreateSurface(640x480)",
    "CreateSurface(640x480)", "CreateSurface(640x480)",    "CreateSurface(640x480)",
    "ReadPixelFormat",        "ConfineCursor(0,0,640,480)"};
// No mode change and no cursor confinement; the clipper is made and attached between the back
// surface (call 3) and the four internal surfaces (calls 7 to 10).
const Log kWindowOpen = {
    "OpenDisplayDevice",      "SetCooperation(normal)", "CreatePrimarySurface",   "CreateSurface(640x480)",
    "CreateWindowClipper",    "AttachClipperToWindow",  "AttachClipperToPrimary", "CreateSurface(640x480)",
    "CreateSurface(640x480)", "CreateSurface(640x480)", "CreateSurface(640x480)", "ReadPixelFormat"};

TEST_F(ScreenTest, OpensEveryPartInOrderAndResetsTheTable) {
  for (int profile : {kProfile640x480, kProfile640x300}) {
    SCOPED_TRACE(profile);
    Prepare(profile);
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(DisplayCalls(), profile == kProfile640x480 ? kFullScreenOpen : kWindowOpen);
    EXPECT_TRUE(headless::Dialogs().empty());
    EXPECT_EQ(DrawDevice.ready, 1);
    EXPECT_EQ(DrawDevice.screenFailed, 0);
    EXPECT_EQ(DrawDevice.clipper, profile == kProfile640x480 ? 0 : 1);
    ASSERT_NE(DrawDevice.back, nullptr);
    EXPECT_EQ(DrawDevice.back->width, 640);
    EXPECT_EQ(DrawDevice.back->height, 480);
    // Each internal slot gets a full-screen surface, its fixed name, memory kind 2 and a zero
    // colour key.
    for (int i = 0; i < kFirstLoadedObject; ++i) {
      const ObjectSlot& slot = ObjectTable[i];
      ASSERT_NE(slot.surface, nullptr);
      EXPECT_EQ(slot.surface->width, 640);
      EXPECT_EQ(slot.surface->height, 480);
      EXPECT_STREQ(slot.name, kInternalNames[i]);
      EXPECT_EQ(slot.memoryKind, 2);
      EXPECT_EQ(slot.colorKey, 0u);
      EXPECT_EQ(slot.width, 640);
      EXPECT_EQ(slot.height, 480);
    }
    // Every later slot is at the defaults, memoryKind 2 included, which shows the reset wiped the
    // "keep" name and width 7 planted by Prepare.
    for (int i = kFirstLoadedObject; i < kObjectCount; ++i) {
      const ObjectSlot& slot = ObjectTable[i];
      ASSERT_TRUE(slot.surface == nullptr && slot.name[0] == '\0' && slot.memoryKind == 2 &&
                  slot.colorKey == 0 && slot.width == 0 && slot.height == 0)
          << "slot " << i;
    }
    EXPECT_EQ(ClipRect.right, 640);
    EXPECT_EQ(ClipRect.bottom, 480);
    EXPECT_EQ(DisplaySettings.presentSource.right, 640);
    EXPECT_EQ(DisplaySettings.presentSource.bottom, 480);
    EXPECT_EQ(DisplaySettings.presentTarget.left, 30);
    EXPECT_EQ(DisplaySettings.presentTarget.top, 40);
    EXPECT_EQ(DisplaySettings.presentTarget.right, 670);
    EXPECT_EQ(DisplaySettings.presentTarget.bottom, 520);
    // The input start-up ran last.
    for (uint32_t slot : WaitSlot) EXPECT_EQ(slot, 999'999'999u);
    EXPECT_EQ(InputState.key, 0);
    EXPECT_EQ(InputState.sysKeyMode, 0);
  }
}

// Each step that fails shows its own text and nothing after it runs: the log
// ends with the failing call and the error box.
TEST_F(ScreenTest, EachFailureShowsItsTextAndStopsTheLaterSteps) {
  // failing indexes the log of the case's profile; the expected log is that log up to the failing
  // call plus the error calls. In the windowed log surface 3 is call 9, since the internal
  // surfaces are calls 7 to 10. Surface n fails with n - 1 objects made, and a pixel format
  // failure with all four.
  struct Case {
    int profile;
    Step step;        // Step::Count: a surface fails instead
    int surface;      // which CreateSurface fails (0 = the back surface)
    size_t failing;   // the failing call's place in a successful opening's log
    const char* text;
    int objectsMade;  // internal objects left in place
  } cases[] = {
      {kProfile640x480, Step::DisplayDevice, -1, 0, "DirectDrawが使用できません", 0},
      {kProfile640x480, Step::Cooperation, -1, 1, "フルスクリーン化できません", 0},
      {kProfile640x480, Step::DisplayMode, -1, 2, "解像度が変更できません", 0},
      {kProfile640x480, Step::PrimarySurface, -1, 3, "表画面が生成できません", 0},
      {kProfile640x480, Step::Count, 0, 4, "裏画面が生成できません", 0},
      {kProfile640x480, Step::Count, 1, 5, "Bufferスプライトが生成できません", 0},
      {kProfile640x480, Step::Count, 2, 6, "Screenスプライトが生成できません", 1},
      {kProfile640x480, Step::Count, 3, 7, "Fontスプライトが生成できません", 2},
      {kProfile640x480, Step::Count, 4, 8, "Fontバッファスプライトが生成できません", 3},
      {kProfile640x480, Step::PixelFormat, -1, 9, "ピクセル情報が取得できません", 4},
      {kProfile640x300, Step::Cooperation, -1, 1, "フルスクリーン化できません", 0},
      {kProfile640x300, Step::WindowClipper, -1, 4, "クリップが生成できません", 0},
      {kProfile640x300, Step::ClipperWindow, -1, 5, "クリップにウィンドウハンドルを設定できません", 0},
      {kProfile640x300, Step::ClipperPrimary, -1, 6, "表画面をクリップできません", 0},
      {kProfile640x300, Step::Count, 3, 9, "Fontスプライトが生成できません", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Prepare(c.profile);
    // Step::Count marks a case where a surface, picked by index, fails instead of a named step.
    if (c.step == Step::Count) {
      headless::FailSurfaceCreation(c.surface);
    } else {
      headless::FailStep(c.step);
    }
    EXPECT_EQ(Open(), 0);

    const Log& full = c.profile == kProfile640x480 ? kFullScreenOpen : kWindowOpen;
    // The prefix keeps the failing call: failing 3 keeps OpenDisplayDevice through
    // CreatePrimarySurface.
    Log expected(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.failing) + 1);
    // Only a failed device opening skips ShowDesktopForDialog; every later failure calls it before
    // the beep and the box.
    if (c.step != Step::DisplayDevice) expected.push_back("ShowDesktopForDialog");
    expected.push_back("Beep");
    expected.push_back("ShowWarningBox");
    EXPECT_EQ(DisplayCalls(), expected);
    ASSERT_EQ(headless::Dialogs().size(), 1u);
    EXPECT_EQ(headless::Dialogs()[0].caption, "エラー発生");
    EXPECT_EQ(headless::Dialogs()[0].text, std::string("qvDraw::Screen : ") + c.text);
    EXPECT_EQ(DrawDevice.screenFailed, 1);
    EXPECT_EQ(DrawDevice.ready, 0);

    // What was made stays; the table reset and the input start-up never ran.
    for (int i = 0; i < kFirstLoadedObject; ++i) {
      // Internal objects made before the failing surface keep their surface and name; the rest
      // stay empty.
      const bool made = i < c.objectsMade;
      EXPECT_EQ(ObjectTable[i].surface != nullptr, made) << "object " << i;
      EXPECT_STREQ(ObjectTable[i].name, made ? kInternalNames[i] : "") << "object " << i;
    }
    EXPECT_STREQ(ObjectTable[4].name, "keep");
    EXPECT_EQ(ObjectTable[499].width, 7);
    EXPECT_EQ(InputState.key, 'Q');
    // ConfineCursor, the last full-screen call, never ran.
    EXPECT_FALSE(headless::CursorConfined(nullptr));
  }
}

TEST_F(ScreenTest, ReleaseFreesEverySurfaceAndGivesTheDisplayBack) {
  for (int profile : {kProfile640x480, kProfile640x300}) {
    SCOPED_TRACE(profile);
    Prepare(profile);
    ASSERT_EQ(Open(), 1);
    // Slot 10 has a surface and slot 11 only a name, to show that Release clears a name only where
    // it frees a surface.
    ObjectTable[10].surface = platform::CreateSurfaceMemory(4, 4);
    std::strcpy(ObjectTable[10].name, "Image/A.BMP");
    std::strcpy(ObjectTable[11].name, "Image/MISSING.BMP");  // a failed load: named, no surface
    // Clearing the log leaves only Release's own calls to compare.
    headless::ClearCalls();
    qvDraw::Release();
    // Full screen gives back the mode and cooperation before closing and minimizes the main
    // window; a window only closes the display and stays as it is.
    if (profile == kProfile640x480) {
      EXPECT_EQ(DisplayCalls(), (Log{"RestoreDisplayMode", "SetCooperation(normal)", "CloseDisplay",
                                     "MinimizeMainWindow"}));
      EXPECT_FALSE(headless::DisplayModeSet());
    } else {
      EXPECT_EQ(DisplayCalls(), Log{"CloseDisplay"});
      EXPECT_FALSE(headless::WindowMinimized());
    }
    for (const ObjectSlot& slot : ObjectTable) EXPECT_EQ(slot.surface, nullptr);
    EXPECT_STREQ(ObjectTable[0].name, "");
    EXPECT_STREQ(ObjectTable[10].name, "");
    EXPECT_STREQ(ObjectTable[11].name, "Image/MISSING.BMP");
    EXPECT_EQ(DrawDevice.back, nullptr);
    EXPECT_EQ(DrawDevice.ddraw, 0);
    EXPECT_EQ(DrawDevice.clipper, 0);
    EXPECT_EQ(DrawDevice.ready, 0);
  }
}

// Loads that follow a failed opening touch nothing and show no further box.
TEST_F(ScreenTest, NothingLoadsAfterAFailedOpening) {
  const bmpfix::Bytes picture = bmpfix::Solid(2, 2, 0x334455);
  const platform::EmbeddedFile files[] = {{"Image/A.BMP", picture.data(), picture.size()}};
  // A loadable picture under this name, so only the failed opening can stop the load.
  platform::UseResourceTable(files, 1);
  // One failure before anything is made, one after the primary surface, and one after every
  // surface.
  for (Step step : {Step::DisplayDevice, Step::PrimarySurface, Step::PixelFormat}) {
    SCOPED_TRACE(static_cast<int>(step));
    Prepare(kProfile640x480);
    headless::FailStep(step);
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(qvDraw::LoadObject("Image/A.BMP", 1), 0);
    EXPECT_EQ(qvDraw::SwapObject("Image/A.BMP", 4, 2), 0);
    qvDraw::RestoreSurfaces();
    // Still only the opening's box: the loads, the swap and the restore reported nothing.
    EXPECT_EQ(headless::Dialogs().size(), 1u);
    EXPECT_STREQ(ObjectTable[5].name, "");
  }
  // Clears the table so that later tests do not find this picture.
  platform::UseResourceTable(nullptr, 0);
}

// The program ends after the box with status 1, the display given back.
TEST_F(ScreenTest, StartUpEndsWithStatusOneAfterAFailedOpening) {
  // The last opening step fails, so every surface had been made; the empty table and null back
  // surface below show the failed start-up released them.
  headless::FailStep(Step::PixelFormat);
  int status = -1;
  EXPECT_FALSE(StartUp(&status));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Game().assetLoads, 1);
  EXPECT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(DrawDevice.back, nullptr);
  for (const ObjectSlot& slot : ObjectTable) EXPECT_EQ(slot.surface, nullptr);
  EXPECT_FALSE(headless::DisplayModeSet());
  EXPECT_EQ(WindowState.mutex, 0);
  EXPECT_EQ(WindowState.shutdownDone, 1);
}

}  // namespace
