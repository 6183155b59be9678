// The test machine: nothing here touches a display, a sound card or a real
// clock. Tests drive it through headless.h.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "platform/box_loop.h"
#include "platform/headless/headless.h"
#include "platform/instance_lock.h"
#include "platform/platform.h"
#include "platform/sound_out.h"

namespace headless {
namespace {

// Holds every piece of simulated machine state in one value. Tests set it through the headless
// functions, and the platform functions read and change it. Because it is a single struct, Reset
// can restore all the defaults by assigning a fresh one.
struct Machine {
  // Simulated clock in nanoseconds. It moves only through AdvanceNs, AdvanceMs and SleepMs, and
  // TimeMs and CounterNow are both derived from it.
  int64_t ns = 0;
  int64_t counterFrequency = 10'000'000;
  // Added to the counter after conversion, so a test can jump CounterNow without moving TimeMs.
  int64_t counterShift = 0;
  bool fineMsTimer = true;
  int64_t calendarSeconds = 1'000'000'000;
  uint64_t sleptMs = 0;
  std::deque<platform::Message> queue;
  // Indexed by Step. A set entry makes the matching platform call fail until FailStep clears it.
  bool fail[static_cast<int>(Step::Count)] = {};
  // -1 means off. With n of zero or more, n CreateSurface calls succeed, the next returns null,
  // and the countdown switches itself off. For example, 2 makes the third call fail.
  int surfaceFailCountdown = -1;
  bool primaryLost = false;
  std::string programPath = "/opt/quern/vastel";
  std::vector<Dialog> dialogs;
  std::function<bool()> boxUser;
  int beeps = 0;
  int raises = 0;
  int showCursorCalls = 0;
  bool cursorShown = true;
  bool windowCursorArrow = true;
  bool cursorConfined = false;
  platform::Rect confinedArea;
  int cursorX = 0, cursorY = 0;
  int screenWidth = 1920, screenHeight = 1080;
  bool textInput = true;
  bool windowCreated = false, windowShown = false, windowMinimized = false;
  platform::WindowSpec windowSpec;
  int clientX = 0, clientY = 0;
  int waitMessages = 0;
  int unconfines = 0;
  int presents = 0;
  bool lastVBlank = false;
  std::vector<uint32_t> lastPresent;
  bool keepPresentPixels = true;
  bool modeSet = false;
  int modeWidth = 0, modeHeight = 0;
  bool audioOpen = false;
  int audioRate = 0;
  platform::AudioCallback audioCallback = nullptr;
  void* audioUser = nullptr;
  // Names of logged calls in the order they were made, read by Calls and emptied by ClearCalls.
  std::vector<std::string> calls;
};

// The function-local static is built on first use, and the headless and platform namespaces share
// this one instance.
Machine& M() {
  static Machine machine;
  return machine;
}

void Log(std::string call) { M().calls.push_back(std::move(call)); }

}  // namespace

void Reset() {
  // Assigning a fresh Machine also empties the queue, the dialogs and the box user. The instance
  // lock, its namespace and the key states live outside Machine, so they are reset separately.
  M() = Machine{};
  platform::ReleaseInstanceLock();
  platform::lock::SetNamespace("");
  platform::ClearKeyStates();
}

void AdvanceNs(int64_t nanoseconds) { M().ns += nanoseconds; }
// Truncates toward zero at the nanosecond, so 1.5 becomes 1,500,000 ns.
void AdvanceMs(double milliseconds) { M().ns += static_cast<int64_t>(milliseconds * 1'000'000.0); }
void SetCounterFrequency(int64_t ticksPerSecond) { M().counterFrequency = ticksPerSecond; }
void ShiftCounter(int64_t ticks) { M().counterShift += ticks; }
void SetFineMsTimer(bool fine) { M().fineMsTimer = fine; }
void SetCalendarSeconds(int64_t seconds) { M().calendarSeconds = seconds; }
uint64_t SleptMs() { return M().sleptMs; }

void PushEvent(const platform::Message& message) { M().queue.push_back(message); }
void PushKeyDown(int key, bool repeat) {
  // A repeat sets bit 30 of the message's last field; a first press leaves it zero.
  PushEvent({platform::MessageKind::KeyDown, static_cast<uint32_t>(key), repeat ? (1LL << 30) : 0});
}
void PushKeyUp(int key) { PushEvent({platform::MessageKind::KeyUp, static_cast<uint32_t>(key), 0}); }
void SetCursorPosition(int x, int y) {
  M().cursorX = x;
  M().cursorY = y;
}
void SetScreenSize(int width, int height) {
  M().screenWidth = width;
  M().screenHeight = height;
}

void FailStep(Step step, bool fail) { M().fail[static_cast<int>(step)] = fail; }
void FailSurfaceCreation(int nth) { M().surfaceFailCountdown = nth; }
void SetPrimaryLost(bool lost) { M().primaryLost = lost; }
void SetProgramPath(const std::string& path) { M().programPath = path; }

const std::vector<Dialog>& Dialogs() { return M().dialogs; }
void SetBoxUser(std::function<bool()> user) { M().boxUser = std::move(user); }
int BeepCount() { return M().beeps; }
int RaiseCount() { return M().raises; }
int ShowCursorCalls() { return M().showCursorCalls; }
bool CursorShown() { return M().cursorShown; }
bool CursorSeenOverWindow() { return M().cursorShown && M().windowCursorArrow; }
bool CursorConfined(platform::Rect* area) {
  if (area) *area = M().confinedArea;
  return M().cursorConfined;
}
bool TextInputEnabled() { return M().textInput; }
bool WindowCreated() { return M().windowCreated; }
bool WindowShown() { return M().windowShown; }
bool WindowMinimized() { return M().windowMinimized; }
platform::WindowSpec LastWindowSpec() { return M().windowSpec; }
int WaitMessageCount() { return M().waitMessages; }
int PendingMessages() { return static_cast<int>(M().queue.size()); }
int UnconfineCount() { return M().unconfines; }
int PresentCount() { return M().presents; }
bool LastPresentWaitedForVBlank() { return M().lastVBlank; }
const std::vector<uint32_t>& LastPresentPixels() { return M().lastPresent; }
void KeepPresentPixels(bool keep) { M().keepPresentPixels = keep; }
const std::vector<std::string>& Calls() { return M().calls; }
void ClearCalls() { M().calls.clear(); }
int DisplayModeWidth() { return M().modeWidth; }
int DisplayModeHeight() { return M().modeHeight; }
bool DisplayModeSet() { return M().modeSet; }

bool AudioOpen() { return M().audioOpen; }
int AudioRate() { return M().audioRate; }
namespace {
// The device's lock: held by a pull as a real device holds it around its
// callback, so that a synthesizer made on another thread arrives safely.
std::mutex& AudioMutex() {
  static std::mutex mutex;
  return mutex;
}
// How deep the engine's side holds the lock on this thread.
thread_local int t_audioLockDepth = 0;
}  // namespace

// Counts only LockAudio/UnlockAudio nesting on the calling thread. PullAudio's own hold on the
// mutex does not raise it.
bool AudioLockHeldHere() { return t_audioLockDepth > 0; }

std::vector<int16_t> PullAudio(int frames) {
  // Interleaved stereo, two zeroed samples per frame. The buffer comes back silent when the device
  // is closed or has no callback.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
  // Held across the callback, so a LockAudio on another thread waits until the pull has finished.
  std::lock_guard<std::mutex> lock(AudioMutex());
  if (M().audioOpen && M().audioCallback && frames > 0) M().audioCallback(M().audioUser, out.data(), frames);
  return out;
}

void SetLockNamespace(const std::string& prefix) { platform::lock::SetNamespace(prefix); }

}  // namespace headless

namespace platform {
using headless::Log;
using headless::M;
using headless::Step;

namespace {
bool Failing(Step step) { return M().fail[static_cast<int>(step)]; }

// Logs a display step and tells whether it succeeds.
bool DisplayStep(const std::string& call, Step step) {
  Log(call);
  return !Failing(step);
}
}  // namespace

bool CreateMainWindow(const WindowSpec& spec, const char** why) {
  if (Failing(Step::CreateWindow)) {
    if (why) *why = "the headless machine refused the window";
    return false;
  }
  M().windowCreated = true;
  M().windowSpec = spec;
  // A windowed client is centred on the screen: an 800x600 client on 1920x1080 gets origin
  // 560,240. Full screen keeps the previous origin, since neither this nor DestroyMainWindow
  // resets it.
  if (!spec.fullScreen) {
    M().clientX = (M().screenWidth - spec.clientWidth) / 2;
    M().clientY = (M().screenHeight - spec.clientHeight) / 2;
  }
  // Y goes in bits 16-31 and x in the low 16 bits, each masked to 16 bits. Origin 560,240 packs to
  // 15,729,200, and a negative x of -10 becomes 0xFFF6.
  const int64_t packed = (static_cast<int64_t>(M().clientY & 0xFFFF) << 16) | (M().clientX & 0xFFFF);
  M().queue.push_back({MessageKind::Move, 0, packed});
  return true;
}
bool MainWindowExists() { return M().windowCreated; }
void ShowMainWindow() {
  M().windowShown = true;
  M().queue.push_back({MessageKind::ActivateApp, 1, 0});
  // As on the real machine: the window appears under the pointer.
  M().queue.push_back({MessageKind::SetCursor, 0, 0});
}
void RaiseMainWindow() { ++M().raises; }
void MinimizeMainWindow() {
  Log("MinimizeMainWindow");
  M().windowMinimized = true;
}
// Clears only the created and shown flags. The minimized flag and the last spec stay as they were.
void DestroyMainWindow() { M().windowCreated = M().windowShown = false; }
void GetScreenSize(int* width, int* height) {
  *width = M().screenWidth;
  *height = M().screenHeight;
}
void GetClientOrigin(int* x, int* y) {
  *x = M().clientX;
  *y = M().clientY;
}

// Raise requests and music notifications are handled before the empty check, so they are taken
// even on calls that find no message. Messages come out first in, first out.
bool PeekMessage(Message* out) {
  if (lock::TakeRaiseRequest()) ++M().raises;
  PollMusicNotify();
  if (M().queue.empty()) return false;
  *out = M().queue.front();
  M().queue.pop_front();
  return true;
}
// Never blocks. It only counts, so a loop that waits on an empty queue returns at once.
void WaitMessage() { ++M().waitMessages; }
void PostMessage(const Message& message) {
  Log(message.kind == MessageKind::Close ? "PostMessage(Close)" : "PostMessage");
  M().queue.push_back(message);
}
void PostQuitMessage(int exitCode) {
  M().queue.push_back({MessageKind::Quit, static_cast<uint32_t>(exitCode), 0});
}

// Whole milliseconds, wrapping modulo 2^32 through the unsigned cast.
uint32_t TimeMs() { return static_cast<uint32_t>(M().ns / 1'000'000); }
bool HasFineMsTimer() { return M().fineMsTimer; }
int64_t CounterFrequency() { return M().counterFrequency; }
int64_t CounterNow() {
  const int64_t f = M().counterFrequency;
  const int64_t ns = M().ns;
  // Splitting ns into whole seconds and a remainder keeps ns times f from overflowing. For
  // f=10,000,000 and ns=2,500,000,000 the result is 20,000,000 + 5,000,000 = 25,000,000, plus any
  // shift.
  return (ns / 1'000'000'000) * f + (ns % 1'000'000'000) * f / 1'000'000'000 + M().counterShift;
}
void BeginTimerPeriod() {}
void EndTimerPeriod() {}
// Nothing sleeps here: the call moves the simulated clock and adds to the slept total.
void SleepMs(uint32_t milliseconds) {
  M().sleptMs += milliseconds;
  M().ns += static_cast<int64_t>(milliseconds) * 1'000'000;
}
int64_t CalendarSeconds() { return M().calendarSeconds; }

void ShowWarningBox(const char* caption, const char* text, WindowProc windowProc) {
  Log("ShowWarningBox");
  M().dialogs.push_back({caption, text});
  std::fprintf(stderr, "[%s] %s\n", caption, text);
  // The box's own loop, turn by turn, for as long as the test's user keeps it up.
  const std::function<bool()> user = M().boxUser;
  while (user && user()) {
    if (lock::TakeRaiseRequest()) ++M().raises;
    DeliverMusicNotices(M().queue, windowProc);
  }
}
void Beep() {
  Log("Beep");
  ++M().beeps;
}

void ShowCursor(bool show) {
  ++M().showCursorCalls;
  M().cursorShown = show;
}
void SetWindowCursor(bool arrow) { M().windowCursorArrow = arrow; }
void ConfineCursor(const Rect* area) {
  Log(area ? "ConfineCursor(" + std::to_string(area->left) + "," + std::to_string(area->top) + "," +
                 std::to_string(area->right) + "," + std::to_string(area->bottom) + ")"
           : std::string("ConfineCursor(none)"));
  // Only a release counts as an unconfine, and a release also zeroes the stored area.
  if (!area) ++M().unconfines;
  M().cursorConfined = area != nullptr;
  M().confinedArea = area ? *area : Rect{};
}
void GetCursorScreenPosition(int* x, int* y) {
  *x = M().cursorX;
  *y = M().cursorY;
}
void EnableTextInput(bool on) { M().textInput = on; }

bool OpenDisplayDevice() { return DisplayStep("OpenDisplayDevice", Step::DisplayDevice); }
bool SetCooperation(bool fullScreen) {
  return DisplayStep(fullScreen ? "SetCooperation(exclusive)" : "SetCooperation(normal)", Step::Cooperation);
}
int DesktopBitsPerPixel() { return 32; }
bool SetDisplayMode(int width, int height, int bitsPerPixel) {
  const std::string call = "SetDisplayMode(" + std::to_string(width) + "x" + std::to_string(height) + "x" +
                           std::to_string(bitsPerPixel) + ")";
  // DisplayStep logs before checking the failure flag, so a refused call still appears in Calls.
  // The mode fields change only on success.
  if (!DisplayStep(call, Step::DisplayMode)) return false;
  M().modeSet = true;
  M().modeWidth = width;
  M().modeHeight = height;
  return true;
}
bool CreatePrimarySurface(bool) { return DisplayStep("CreatePrimarySurface", Step::PrimarySurface); }
bool CreateWindowClipper() { return DisplayStep("CreateWindowClipper", Step::WindowClipper); }
bool AttachClipperToWindow() { return DisplayStep("AttachClipperToWindow", Step::ClipperWindow); }
bool AttachClipperToPrimary() { return DisplayStep("AttachClipperToPrimary", Step::ClipperPrimary); }
bool ReadPixelFormat() { return DisplayStep("ReadPixelFormat", Step::PixelFormat); }
void ShowDesktopForDialog() { Log("ShowDesktopForDialog"); }
// Clears only the flag; DisplayModeWidth and DisplayModeHeight keep the last mode.
void RestoreDisplayMode() {
  Log("RestoreDisplayMode");
  M().modeSet = false;
}
void CloseDisplay() { Log("CloseDisplay"); }

PresentResult PresentSurface(const Surface& back, const Rect& source, bool waitVBlank) {
  // Returns before counting, so a lost present is not counted and the last pixels and vblank flag
  // stay from the previous present.
  if (M().primaryLost) return PresentResult::Lost;
  ++M().presents;
  M().lastVBlank = waitVBlank;
  // Cleared first, so a null surface or KeepPresentPixels(false) leaves it empty.
  M().lastPresent.clear();
  if (!back.pixels || !M().keepPresentPixels) return PresentResult::Shown;
  // Columns are clipped to the surface: source 10..50 on a 40-wide surface copies columns 10..39.
  // Rows are clipped the same way, and each row is appended in order.
  const int left = std::max(source.left, 0), right = std::min(source.right, back.width);
  if (left >= right) return PresentResult::Shown;
  for (int y = std::max(source.top, 0); y < source.bottom && y < back.height; ++y) {
    const uint32_t* row = back.pixels + static_cast<size_t>(y) * back.width;
    M().lastPresent.insert(M().lastPresent.end(), row + left, row + right);
  }
  return PresentResult::Shown;
}
bool PrimaryLost() { return M().primaryLost; }
void RestorePrimary() { M().primaryLost = false; }

Surface* CreateSurface(int width, int height) {
  Log("CreateSurface(" + std::to_string(width) + "x" + std::to_string(height) + ")");
  int& countdown = M().surfaceFailCountdown;
  if (countdown >= 0) {
    if (countdown == 0) {
      countdown = -1;
      return nullptr;
    }
    --countdown;
  }
  return CreateSurfaceMemory(width, height);
}

bool GetProgramPath(char* buffer, int size) {
  const std::string& path = M().programPath;
  // Needs room for the terminating NUL too: the default 17-character path needs a size of at least
  // 18. On failure the buffer is left untouched.
  if (size <= 0 || path.size() + 1 > static_cast<size_t>(size)) return false;
  path.copy(buffer, path.size());
  buffer[path.size()] = '\0';
  return true;
}

bool OpenAudioDevice(int wantedRate, int wantedFrames, AudioCallback callback, void* user,
                     AudioSpec* obtained) {
  Log("OpenAudioDevice");
  // Logged even when refused, and a refusal leaves the state and obtained untouched.
  if (Failing(Step::AudioDevice)) return false;
  M().audioOpen = true;
  M().audioRate = wantedRate;
  M().audioCallback = callback;
  M().audioUser = user;
  // Reports exactly the rate and frame count that were asked for.
  if (obtained) *obtained = {wantedRate, wantedFrames};
  return true;
}
void LockAudio() {
  // The same mutex PullAudio holds, so a test pull waits while the engine side holds the lock.
  headless::AudioMutex().lock();
  ++headless::t_audioLockDepth;
}
void UnlockAudio() {
  --headless::t_audioLockDepth;
  headless::AudioMutex().unlock();
}
void CloseAudioDevice() {
  Log("CloseAudioDevice");
  // The rate and user pointer are kept, and a later PullAudio returns silence.
  M().audioOpen = false;
  M().audioCallback = nullptr;
}

}  // namespace platform
