// The real machine: one SDL window with a renderer, SDL's event queue turned
// into our messages, SDL's clock, dialogs, cursor and audio device.
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/box_loop.h"
#include "platform/instance_lock.h"
#include "platform/platform.h"
#include "platform/sdl/warning_window.h"
#include "platform/sound_out.h"

namespace platform {
namespace {

struct Backend {
  bool videoReady = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  bool vsync = false;
  bool primaryLost = false;  // the renderer lost its textures; the next present fails until restored
  WindowSpec spec;
  bool fullScreen = false;
  bool shown = false;
  Uint32 fullScreenBeforeBox = 0;  // the full-screen flags the window left for a box
  std::deque<Message> queue;
  SDL_Cursor* noCursor = nullptr;  // a cursor with no visible pixel
  SDL_AudioDeviceID audio = 0;
  AudioCallback audioCallback = nullptr;
  void* audioUser = nullptr;
};

Backend g;

// Whether SDL_VIDEODRIVER (a comma-separated list) names `driver`.
bool VideoDriverAskedFor(const char* driver) {
  const char* list = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const size_t length = std::strlen(driver);
  for (const char* p = list; p && *p;) {
    const char* end = std::strchr(p, ',');
    const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    if (n == length && SDL_strncasecmp(p, driver, n) == 0) return true;
    p = end ? end + 1 : nullptr;
  }
  return false;
}

bool InitVideo(const char** why) {
  if (g.videoReady) return true;
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that draw nowhere, and the
  // game would run unseen until killed. A window no one can see is a window
  // that could not be made, unless such a driver was asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const char* unseen : {"offscreen", "dummy"}) {
    if (driver && SDL_strcasecmp(driver, unseen) == 0 && !VideoDriverAskedFor(unseen)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      static char reason[256];
      std::snprintf(reason, sizeof reason,
                    "no display to show it on (SDL could start only its \"%s\" video driver, which "
                    "draws nowhere; name it in SDL_VIDEODRIVER to run without a display on purpose)",
                    unseen);
      if (why) *why = reason;
      return false;
    }
  }
  g.videoReady = true;
  return true;
}

int MapKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return 'A' + (code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return '0' + (code - SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return kKeyF1 + (code - SDLK_F1);
  switch (code) {
    case SDLK_BACKSPACE: return kKeyBackspace;
    case SDLK_TAB: return kKeyTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return kKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return kKeyControl;
    case SDLK_LALT:
    case SDLK_RALT: return kKeyAlt;
    case SDLK_PAUSE: return kKeyPause;
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_PAGEUP: return kKeyPageUp;
    case SDLK_PAGEDOWN: return kKeyPageDown;
    case SDLK_END: return kKeyEnd;
    case SDLK_HOME: return kKeyHome;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_UP: return kKeyUp;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_INSERT: return kKeyInsert;
    case SDLK_DELETE: return kKeyDelete;
    default: return 0;
  }
}

int64_t PackPoint(int x, int y) {
  return (static_cast<int64_t>(y & 0xFFFF) << 16) | (x & 0xFFFF);
}

void Translate(const SDL_Event& e) {
  // Events of another window (a warning box, also after it has gone) are not the game's.
  const Uint32 window = EventWindowId(e);
  if (window != 0 && g.window && window != SDL_GetWindowID(g.window)) return;
  switch (e.type) {
    case SDL_QUIT:
      g.queue.push_back({MessageKind::Close, 0, 0});
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          g.queue.push_back({MessageKind::Close, 0, 0});
          break;
        case SDL_WINDOWEVENT_MOVED:
          g.queue.push_back({MessageKind::Move, 0, PackPoint(e.window.data1, e.window.data2)});
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          g.queue.push_back({MessageKind::ActivateApp, 1, 0});
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          g.queue.push_back({MessageKind::ActivateApp, 0, 0});
          break;
        case SDL_WINDOWEVENT_ENTER:
          g.queue.push_back({MessageKind::SetCursor, 0, 0});
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = MapKey(e.key.keysym.sym);
      if (key == 0) break;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0 || key == kKeyAlt;
      Message m;
      if (e.type == SDL_KEYDOWN) {
        m.kind = alt ? MessageKind::SysKeyDown : MessageKind::KeyDown;
        m.lParam = e.key.repeat ? (1LL << 30) : 0;
      } else {
        m.kind = alt ? MessageKind::SysKeyUp : MessageKind::KeyUp;
      }
      m.wParam = static_cast<uint32_t>(key);
      g.queue.push_back(m);
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      g.primaryLost = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Every second press of a run of clicks is a double-click, and it
      // replaces that press's down message.
      const bool dbl = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
      MessageKind kind;
      if (e.button.button == SDL_BUTTON_LEFT) {
        kind = dbl ? MessageKind::LButtonDoubleClick : down ? MessageKind::LButtonDown : MessageKind::LButtonUp;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        kind = dbl ? MessageKind::RButtonDoubleClick : down ? MessageKind::RButtonDown : MessageKind::RButtonUp;
      } else {
        break;
      }
      g.queue.push_back({kind, 0, PackPoint(e.button.x, e.button.y)});
      break;
    }
    default:
      break;
  }
}

void Pump() {
  if (lock::TakeRaiseRequest()) RaiseMainWindow();
  PollMusicNotify();
  if (!g.videoReady) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
}

}  // namespace

// ---- window ----------------------------------------------------------------

bool CreateMainWindow(const WindowSpec& spec, const char** why) {
  if (!InitVideo(why)) return false;
  g.spec = spec;
  g.fullScreen = spec.fullScreen;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int w = spec.clientWidth, h = spec.clientHeight;
  if (spec.fullScreen) {
    // A borderless window over the whole desktop until the display mode is set.
    flags |= SDL_WINDOW_BORDERLESS;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      w = desktop.w;
      h = desktop.h;
    }
    x = y = 0;
  }
  g.window = SDL_CreateWindow(spec.title, x, y, w, h, flags);
  if (!g.window) {
    if (why) *why = SDL_GetError();
    return false;
  }
  // The renderer is made with the window: making it later may make SDL
  // recreate the window under a new id.
  g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED);
  if (!g.renderer) g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
  int cx = 0, cy = 0;
  SDL_GetWindowPosition(g.window, &cx, &cy);
  g.queue.push_back({MessageKind::Move, 0, PackPoint(cx, cy)});
  return true;
}

bool MainWindowExists() { return g.window != nullptr; }

void ShowMainWindow() {
  if (!g.window) return;
  g.shown = true;
  SDL_ShowWindow(g.window);
  SDL_RaiseWindow(g.window);
  g.queue.push_back({MessageKind::ActivateApp, 1, 0});
  // The pointer may already be over the window, where no enter event comes.
  g.queue.push_back({MessageKind::SetCursor, 0, 0});
}

void RaiseMainWindow() {
  if (!g.window) return;
  SDL_RestoreWindow(g.window);
  SDL_RaiseWindow(g.window);
}

void MinimizeMainWindow() {
  if (g.window) SDL_MinimizeWindow(g.window);
}

void DestroyMainWindow() {
  if (g.texture) SDL_DestroyTexture(g.texture);
  if (g.renderer) SDL_DestroyRenderer(g.renderer);
  if (g.window) SDL_DestroyWindow(g.window);
  g.texture = nullptr;
  g.renderer = nullptr;
  g.window = nullptr;
  g.shown = false;
  if (g.noCursor) SDL_FreeCursor(g.noCursor);
  g.noCursor = nullptr;
}

void GetScreenSize(int* width, int* height) {
  SDL_DisplayMode mode;
  if (g.videoReady && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    *width = mode.w;
    *height = mode.h;
  } else {
    *width = *height = 0;
  }
}

void GetClientOrigin(int* x, int* y) {
  *x = *y = 0;
  if (g.window) SDL_GetWindowPosition(g.window, x, y);
}

// ---- messages --------------------------------------------------------------

bool PeekMessage(Message* out) {
  Pump();
  if (g.queue.empty()) return false;
  *out = g.queue.front();
  g.queue.pop_front();
  return true;
}

void WaitMessage() {
  while (g.queue.empty()) {
    if (lock::TakeRaiseRequest()) RaiseMainWindow();
    PollMusicNotify();
    if (!g.queue.empty()) break;
    SDL_Event e;
    if (!g.videoReady) {
      SDL_Delay(10);
      continue;
    }
    if (NextEventBriefly(&e)) Translate(e);
  }
}

void PostMessage(const Message& message) { g.queue.push_back(message); }

void PostQuitMessage(int exitCode) {
  g.queue.push_back({MessageKind::Quit, static_cast<uint32_t>(exitCode), 0});
}

// ---- clock -----------------------------------------------------------------

uint32_t TimeMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1'000'000);
}
bool HasFineMsTimer() { return true; }
int64_t CounterFrequency() { return 1'000'000'000; }
int64_t CounterNow() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
void BeginTimerPeriod() {}
void EndTimerPeriod() {}
void SleepMs(uint32_t milliseconds) {
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1'000'000};
  while (nanosleep(&ts, &ts) != 0) {
  }
}
int64_t CalendarSeconds() { return static_cast<int64_t>(time(nullptr)); }

// ---- dialogs ---------------------------------------------------------------

namespace {

// The game window's last picture, or black before the first, shown again:
// while a box is up no frame is drawn, and a part of the window that the box
// or another window leaves would otherwise keep what covered it.
void RepaintMainWindow() {
  if (!g.renderer) return;
  SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g.renderer);
  if (g.texture && !g.primaryLost) SDL_RenderCopy(g.renderer, g.texture, nullptr, nullptr);
  SDL_RenderPresent(g.renderer);
}

// While a box is up the game window takes no input, as under a modal box:
// its presses are dropped, but releases still reach the game so that no key
// or button stays held, and window changes, closes and quits are kept.
void KeepForGame(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN) return;
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && g.window &&
      e.window.windowID == SDL_GetWindowID(g.window)) {
    RepaintMainWindow();
  }
  Translate(e);
}

// The window procedure the box in hand reaches from its loop.
WindowProc g_boxWindowProc = nullptr;

void BoxTurn() { DeliverMusicNotices(g.queue, g_boxWindowProc); }

bool ClosePending() {
  return std::any_of(g.queue.begin(), g.queue.end(), [](const Message& m) { return m.kind == MessageKind::Close; });
}

// After a box the window takes back the full screen it left for it, comes
// back if it was minimised meanwhile, and has the focus again.
void BringBackMainWindow() {
  if (!g.window || !g.shown) return;
  if (g.fullScreenBeforeBox) SDL_SetWindowFullscreen(g.window, g.fullScreenBeforeBox);
  g.fullScreenBeforeBox = 0;
  RaiseMainWindow();
  SDL_SetWindowInputFocus(g.window);
}

}  // namespace

void ShowWarningBox(const char* caption, const char* text, WindowProc windowProc) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  if (!g.videoReady) return;
  // The game window's pointer grab would take the box's clicks: it is let go
  // while the box is up. The window's flag is read, as SDL_GetWindowMouseGrab
  // says no while the window lacks the focus, though the grab comes back with it.
  const bool grabbed = g.window && (SDL_GetWindowFlags(g.window) & SDL_WINDOW_MOUSE_GRABBED) != 0;
  if (grabbed) SDL_SetWindowMouseGrab(g.window, SDL_FALSE);
  g_boxWindowProc = windowProc;
  // Once the game is closing no one waits for a box: standard error has it.
  if (!ClosePending() && !RunWarningWindow(g.window, caption, text, KeepForGame, BoxTurn)) {
    std::fprintf(stderr, "%s: the box cannot be shown (%s)\n", caption, SDL_GetError());
  }
  g_boxWindowProc = nullptr;
  if (grabbed) SDL_SetWindowMouseGrab(g.window, SDL_TRUE);
  BringBackMainWindow();
}

void Beep() {
  if (isatty(STDERR_FILENO)) std::fputc('\a', stderr);
}

// ---- cursor ----------------------------------------------------------------

void ShowCursor(bool show) {
  if (g.videoReady) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SetWindowCursor(bool arrow) {
  if (!g.videoReady) return;
  if (arrow) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    return;
  }
  if (!g.noCursor) {
    SDL_Surface* clear = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (clear) {
      SDL_FillRect(clear, nullptr, 0);
      g.noCursor = SDL_CreateColorCursor(clear, 0, 0);
      SDL_FreeSurface(clear);
    }
  }
  if (g.noCursor) {
    SDL_SetCursor(g.noCursor);
  } else {
    std::fprintf(stderr, "cannot make an empty cursor (%s): the cursor is hidden instead\n", SDL_GetError());
    SDL_ShowCursor(SDL_DISABLE);
  }
}

void ConfineCursor(const Rect* area) {
  if (!g.window) return;
  if (area) {
    SDL_Rect r{area->left, area->top, area->right - area->left, area->bottom - area->top};
    SDL_SetWindowMouseRect(g.window, &r);
    SDL_SetWindowMouseGrab(g.window, SDL_TRUE);
  } else {
    SDL_SetWindowMouseRect(g.window, nullptr);
    SDL_SetWindowMouseGrab(g.window, SDL_FALSE);
  }
}

void GetCursorScreenPosition(int* x, int* y) {
  *x = *y = -1;
  if (g.videoReady) SDL_GetGlobalMouseState(x, y);
}

void EnableTextInput(bool on) {
  if (!g.videoReady) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// ---- display ---------------------------------------------------------------

bool OpenDisplayDevice() { return g.window != nullptr && g.renderer != nullptr; }

bool SetCooperation(bool) { return g.renderer != nullptr; }

int DesktopBitsPerPixel() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
  return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

bool SetDisplayMode(int width, int height, int) {
  if (!g.window) return false;
  SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr};
  SDL_DisplayMode closest;
  bool changed = false;
  if (SDL_GetClosestDisplayMode(0, &wanted, &closest) && closest.w == width && closest.h == height) {
    SDL_SetWindowSize(g.window, width, height);
    changed = SDL_SetWindowDisplayMode(g.window, &closest) == 0 &&
              SDL_SetWindowFullscreen(g.window, SDL_WINDOW_FULLSCREEN) == 0;
  }
  // Where the desktop cannot change modes, fill it and scale with the aspect kept.
  if (!changed && SDL_SetWindowFullscreen(g.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
  SDL_RenderSetLogicalSize(g.renderer, width, height);
  return true;
}

bool CreatePrimarySurface(bool) { return g.renderer != nullptr; }
bool CreateWindowClipper() { return true; }
bool AttachClipperToWindow() { return g.window != nullptr; }
bool AttachClipperToPrimary() { return g.renderer != nullptr; }
bool ReadPixelFormat() { return g.renderer != nullptr; }

// A full-screen window leaves full screen while a box is up, so that the
// desktop's own mode is back and the box is seen over the game; the box puts
// it back when it closes.
void ShowDesktopForDialog() {
  if (!g.window || !g.fullScreen || g.fullScreenBeforeBox) return;
  g.fullScreenBeforeBox = SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (g.fullScreenBeforeBox) SDL_SetWindowFullscreen(g.window, 0);
}

void RestoreDisplayMode() {
  if (g.window) SDL_SetWindowFullscreen(g.window, 0);
}

void CloseDisplay() {
  if (g.texture) SDL_DestroyTexture(g.texture);
  if (g.renderer) SDL_DestroyRenderer(g.renderer);
  g.texture = nullptr;
  g.renderer = nullptr;
}

PresentResult PresentSurface(const Surface& back, const Rect& source, bool waitVBlank) {
  if (!g.renderer) return PresentResult::Shown;
  if (g.primaryLost) return PresentResult::Lost;
  if (waitVBlank != g.vsync) {
    SDL_RenderSetVSync(g.renderer, waitVBlank ? 1 : 0);
    g.vsync = waitVBlank;
  }
  // A window shows only as many rows as its client area has.
  Rect shown = source;
  if (!g.fullScreen) shown.bottom = std::min(shown.bottom, shown.top + g.spec.clientHeight);
  const int w = shown.right - shown.left, h = shown.bottom - shown.top;
  if (back.pixels && w > 0 && h > 0 && shown.left >= 0 && shown.top >= 0 && shown.right <= back.width &&
      shown.bottom <= back.height) {
    if (!g.texture || g.textureWidth != w || g.textureHeight != h) {
      if (g.texture) SDL_DestroyTexture(g.texture);
      g.texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
      g.textureWidth = w;
      g.textureHeight = h;
    }
    if (g.texture) {
      const uint32_t* first = back.pixels + static_cast<size_t>(shown.top) * back.width + shown.left;
      SDL_UpdateTexture(g.texture, nullptr, first, back.width * 4);
    }
  }
  SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g.renderer);
  if (g.texture) SDL_RenderCopy(g.renderer, g.texture, nullptr, nullptr);
  SDL_RenderPresent(g.renderer);
  return PresentResult::Shown;
}

bool PrimaryLost() { return g.primaryLost; }

// The streaming texture is made again on the next present.
void RestorePrimary() {
  if (g.texture) SDL_DestroyTexture(g.texture);
  g.texture = nullptr;
  g.primaryLost = false;
}

Surface* CreateSurface(int width, int height) { return CreateSurfaceMemory(width, height); }

// ---- program location ------------------------------------------------------

bool GetProgramPath(char* buffer, int size) {
  if (size <= 1) return false;
  const ssize_t n = readlink("/proc/self/exe", buffer, static_cast<size_t>(size) - 1);
  if (n <= 0 || n >= size - 1) return false;
  buffer[n] = '\0';
  return true;
}

// ---- audio -----------------------------------------------------------------

namespace {
void SDLCALL AudioTrampoline(void*, Uint8* stream, int bytes) {
  const int frames = bytes / 4;
  if (g.audioCallback) {
    g.audioCallback(g.audioUser, reinterpret_cast<int16_t*>(stream), frames);
  } else {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
  }
}
}  // namespace

bool OpenAudioDevice(int wantedRate, int wantedFrames, AudioCallback callback, void* user,
                     AudioSpec* obtained) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = wantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(wantedFrames);
  want.callback = AudioTrampoline;
  SDL_AudioSpec have{};
  g.audioCallback = callback;
  g.audioUser = user;
  g.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (g.audio == 0) {
    g.audioCallback = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if (obtained) *obtained = {have.freq, have.samples};
  SDL_PauseAudioDevice(g.audio, 0);
  return true;
}

void LockAudio() {
  if (g.audio) SDL_LockAudioDevice(g.audio);
}
void UnlockAudio() {
  if (g.audio) SDL_UnlockAudioDevice(g.audio);
}
void CloseAudioDevice() {
  if (g.audio) SDL_CloseAudioDevice(g.audio);
  g.audio = 0;
  g.audioCallback = nullptr;
}

}  // namespace platform
