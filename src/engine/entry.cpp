/*
 * Starts the program, runs its message loop and answers window messages. StartUp resets the
 * records, takes the single-instance lock, opens the window as the display profile asks, seeds the
 * random numbers and loads the assets. WinMain then repeats RunLoopTurn, which hands one queued
 * message to WndProc or, with the queue empty, runs IdleTurn, where the frame gate decides whether
 * the current scene draws a frame. A close passes from Close to Shutdown to DestroyWindowNow,
 * whose Destroy posts the quit message that ends the loop.
 */
#include "engine/entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "engine/qv_system.h"
#include "engine/rand.h"
#include "platform/platform.h"

using platform::Message;
using platform::MessageKind;

namespace {

// Runs before main: the timer period and the frame rate are set up first,
// as the gate's readings start from here.
struct StaticStartUp {
  // Running from a static object puts the timer period and frame rate in place before main begins.
  StaticStartUp() { InitTimerPeriod(); }
};
const StaticStartUp g_staticStartUp;

// Bit 1 of the options; StartUp copies the options only for windowed profiles, so in full screen
// this stays false.
bool Windowed() { return (WindowState.options & 2) != 0; }

// The cursor is hidden over a window's client area and shown elsewhere.
void ApplyWindowedCursorRule() {
  int x = 0, y = 0;
  platform::GetCursorScreenPosition(&x, &y);
  const int w = CurrentProfile().screenWidth;
  const bool inside = x >= DisplaySettings.clientX && x < DisplaySettings.clientX + w &&
                      y >= DisplaySettings.clientY && y < DisplaySettings.clientY + kBandHeight;
  if (inside && CursorState.shown == 1) {
    platform::ShowCursor(false);
    CursorState.shown = 0;
  } else if (!inside && CursorState.shown == 0) {
    platform::ShowCursor(true);
    CursorState.shown = 1;
  }
}

// Unknown scenes are turned away before the frame gate is asked; the result is true only when a
// scene ran a frame.
bool RunSceneFrame() {
  switch (SceneState.scene) {
    case 1:
    case 2:
    case 3:
    case 10:
      break;
    default:
      return false;
  }
  if (qvSystem::CheckFrameTime() != 1) return false;
  switch (SceneState.scene) {
    case 1: RunTitleScene(); break;
    case 2: RunStage1Scene(); break;
    case 3: RunStage2Scene(); break;
    default: RunEndingScene(); break;
  }
  return true;
}

// Inactive in full screen, the turn blocks until a message comes. A scene switch writes 0 to
// previousScene, so the next turn marks its first frame as changed. A switch made during the frame
// keeps sceneChanged at 1 for the next one; otherwise it is cleared only after a frame actually
// ran, so a turn the gate held back leaves it set.
void IdleTurn() {
  if (WindowState.active == 0 && !Windowed()) {
    platform::WaitMessage();
    return;
  }
  if (SceneState.previousScene == 0 && SceneState.scene != 0) {
    SceneState.sceneChanged = 1;
    SceneState.previousScene = SceneState.scene;
  }
  const bool ran = RunSceneFrame();
  if (SceneState.scene != SceneState.previousScene) {
    SceneState.sceneChanged = 1;
  } else if (ran) {
    SceneState.sceneChanged = 0;
  }
  SceneState.previousScene = SceneState.scene;
  // A double click is dropped only once a frame has run, so a frame always sees it.
  if (ran) InputState.leftDoubleClick = 0;
  if (Windowed()) ApplyWindowedCursorRule();
}

// Destroying the window delivers its destroy message at once.
void DestroyWindowNow() {
  if (!platform::MainWindowExists()) return;
  platform::DestroyMainWindow();
  WindowState.mainWindow = 0;
  WndProc({MessageKind::Destroy, 0, 0});
}

// The low 16 bits as a signed value: 65526 gives -10.
int SignedWord(int64_t value) {
  const int word = static_cast<int>(value & 0xFFFF);
  return word > 32768 ? word - 65536 : word;
}

}  // namespace

void InitTimerPeriod() {
  platform::BeginTimerPeriod();
  qvSystem::SetFrameRate(60);
  FrameClock.waitEnabled = 1;
  qvDraw::SetVBlankWait(0);
  // Registered with atexit, the period ends on a normal exit, including a return from main.
  std::atexit(EndTimerPeriod);
}

void EndTimerPeriod() { platform::EndTimerPeriod(); }

void InitEngineGlobals() {
  WindowState = WindowStateRecord{};
  SceneState = SceneStateRecord{};
  DisplaySettings.fullScreen = 1;
  DisplaySettings.clientX = DisplaySettings.clientY = 0;
  CursorState = CursorStateRecord{0, 1};
  InputState = InputStateRecord{};
  dt = 0.0f;
}

// Only a lock held elsewhere refuses; in any other case the lock is marked as ours so that
// Shutdown releases it.
int CheckSingleInstance(const char* title) {
  char name[2048];
  std::snprintf(name, sizeof name, "%s:QvMutex", title);
  if (platform::AcquireInstanceLock(name) == platform::InstanceLock::HeldElsewhere) return 0;
  WindowState.mutex = 1;
  return 1;
}

bool StartUp(int* exitStatus) {
  *exitStatus = 0;
  InitEngineGlobals();
  if (CheckSingleInstance(kWindowTitle) == 0) return false;

  const DisplayProfile& profile = CurrentProfile();
  if (!profile.fullScreen) {
    WindowState.options = profile.options;
    DisplaySettings.fullScreen = 0;
  }
  platform::WindowSpec spec;
  spec.title = kWindowTitle;
  spec.fullScreen = DisplaySettings.fullScreen == 1;
  spec.clientWidth = profile.screenWidth;
  spec.clientHeight = profile.fullScreen ? profile.screenHeight : profile.windowClientHeight;
  const char* why = "unknown reason";
  if (!platform::CreateMainWindow(spec, &why)) {
    // Not being able to open a window is a failure, not a quiet success.
    std::fprintf(stderr, "%s: cannot create the game window: %s\n", kWindowTitle, why);
    *exitStatus = 1;
    return false;
  }
  WindowState.mainWindow = 1;
  platform::ShowMainWindow();
  WindowState.instance = 1;
  qv::srand(static_cast<unsigned>(platform::CalendarSeconds()));
  qvSystem::EnableIME(0);
  LoadGameAssets();
  if (DrawDevice.screenFailed) {
    // Without a screen there is nothing to run: the error box has been shown,
    // release what was made and end with a failure status.
    qvSystem::Shutdown();
    *exitStatus = 1;
    return false;
  }
  qvSystem::ResetFrameTime();
  return true;
}

// Messages come first: an idle turn runs only when the queue is empty.
bool RunLoopTurn(int* exitCode) {
  Message message;
  if (platform::PeekMessage(&message)) {
    if (message.kind == MessageKind::Quit) {
      *exitCode = static_cast<int>(message.wParam);
      return false;
    }
    WndProc(message);
    return true;
  }
  IdleTurn();
  return true;
}

int64_t WndProc(const Message& message) {
  // Every message passes the key recorder before the switch.
  platform::RecordKeyMessage(message);
  switch (message.kind) {
    case MessageKind::Move:
      // lParam holds x in its low word and y in the next; the present target is the back surface's
      // size placed at that origin.
      DisplaySettings.clientX = SignedWord(message.lParam);
      DisplaySettings.clientY = SignedWord(message.lParam >> 16);
      DisplaySettings.presentTarget = {DisplaySettings.clientX, DisplaySettings.clientY,
                                       DisplaySettings.clientX + DisplaySettings.width,
                                       DisplaySettings.clientY + DisplaySettings.height};
      return 0;
    case MessageKind::Destroy:
      platform::PostQuitMessage(0);
      return 0;
    case MessageKind::Close:
      // State 0 becomes 1 before Shutdown, so Shutdown posts no second Close; in state 2, with the
      // shut-down already run, the window is simply destroyed.
      if (WindowState.closingState == 0) {
        WindowState.closingState = 1;
        qvSystem::Shutdown();
      } else if (WindowState.closingState == 1) {
        qvSystem::Shutdown();
      }
      DestroyWindowNow();
      return 0;
    case MessageKind::ActivateApp:
      if (message.wParam == 0) {
        qvSystem::SetActive(0);
        if (CursorState.shown == 0) {
          platform::ShowCursor(true);
          CursorState.shown = 1;
        }
      } else {
        qvSystem::SetActive(1);
        // Resetting the frame time keeps the gate from counting the time spent inactive.
        qvSystem::ResetFrameTime();
      }
      return 0;
    case MessageKind::SetCursor:
      // Full screen never shows the cursor over the game: no image is set.
      if (DisplaySettings.fullScreen) {
        platform::SetWindowCursor(false);
        return 1;
      }
      return 0;
    case MessageKind::KeyDown:
      OnKeyDown(static_cast<int>(message.wParam));
      return 0;
    case MessageKind::KeyUp:
      // Only the key held as the last pressed is cleared; releasing an earlier key leaves it.
      if (static_cast<int>(message.wParam) == InputState.key) InputState.key = 0;
      return 0;
    case MessageKind::SysKeyDown:
      // Swallowed: keys held with Alt never reach the game, and Alt+F4 does not close.
      return 0;
    case MessageKind::SysCommand:
      return 0;  // the screen saver request is refused; nothing else arrives here
    case MessageKind::LButtonDown:
      InputState.leftDown = 1;
      return 0;
    case MessageKind::LButtonUp:
      InputState.leftDown = 0;
      return 0;
    case MessageKind::RButtonDown:
      InputState.rightDown = 1;
      return 0;
    case MessageKind::RButtonUp:
      InputState.rightDown = 0;
      return 0;
    case MessageKind::LButtonDoubleClick:
      InputState.leftDoubleClick = 1;
      return 0;
    case MessageKind::RButtonDoubleClick:
      return 0;
    case MessageKind::MusicNotify:
      qvSound::OnMusicNotify(message.wParam);
      return 0;
    default:
      return 0;
  }
}

int WinMain() {
  int status = 0;
  if (!StartUp(&status)) return status;
  while (RunLoopTurn(&status)) {
  }
  return status;
}

void qvSystem::SetActive(int active) { WindowState.active = active; }
