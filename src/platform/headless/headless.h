// Controls of the headless backend, for tests: a virtual clock, scripted
// events, switches that make any platform step fail, and records of what the
// engine asked for (dialogs, beeps, raises, cursor changes, presents).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/midi_file.h"
#include "platform/platform.h"

namespace headless {

// Start from a clean machine: clock at 0, counter at 10,000,000 Hz, nothing
// failing, nothing recorded, no window. Every test process starts this way.
void Reset();

// ---- clock ----
void AdvanceNs(int64_t nanoseconds);
void AdvanceMs(double milliseconds);
// Counter ticks per second; 0 means the machine has no counter.
void SetCounterFrequency(int64_t ticksPerSecond);
// Move the counter alone by `ticks` (negative: the clock steps back).
void ShiftCounter(int64_t ticks);
void SetFineMsTimer(bool fine);
void SetCalendarSeconds(int64_t seconds);
// Total milliseconds slept through SleepMs (the sleep also advances the clock).
uint64_t SleptMs();

// ---- events ----
// Queue an event as the backend would deliver it from the user.
void PushEvent(const platform::Message& message);
void PushKeyDown(int key, bool repeat = false);
void PushKeyUp(int key);
void SetCursorPosition(int x, int y);
void SetScreenSize(int width, int height);

// ---- failures ----
enum class Step {
  CreateWindow,
  DisplayDevice,
  Cooperation,
  DisplayMode,
  PrimarySurface,
  WindowClipper,
  ClipperWindow,
  ClipperPrimary,
  PixelFormat,
  AudioDevice,
  Count
};
void FailStep(Step step, bool fail = true);
// Refuse the n-th CreateSurface from now (0 = the next one); -1 refuses none.
void FailSurfaceCreation(int nth);
void SetPrimaryLost(bool lost);
void SetProgramPath(const std::string& path);

// ---- records ----
struct Dialog {
  std::string caption;
  std::string text;
};
const std::vector<Dialog>& Dialogs();
// The person at a warning box: while a box is up its loop runs turn after
// turn, calling `user` first on each (which may let sound play meanwhile);
// the box closes when it returns false. Without one a box closes at once.
void SetBoxUser(std::function<bool()> user);
int BeepCount();
int RaiseCount();
int ShowCursorCalls();
bool CursorShown();
// Whether a cursor would be seen over the game window: shown, and with an image.
bool CursorSeenOverWindow();
bool CursorConfined(platform::Rect* area);
bool TextInputEnabled();
bool WindowCreated();
bool WindowShown();
bool WindowMinimized();
platform::WindowSpec LastWindowSpec();
int WaitMessageCount();
// Messages queued and not yet taken.
int PendingMessages();
// How often the cursor confinement was lifted.
int UnconfineCount();
int PresentCount();
bool LastPresentWaitedForVBlank();
// The pixels of the last present, rows of the source rectangle.
const std::vector<uint32_t>& LastPresentPixels();
// Whether a present keeps a copy of its pixels (on after Reset); benchmarks
// that time whole frames turn it off, as no display copies anything here.
void KeepPresentPixels(bool keep);
// The display, cursor, window, dialog and audio calls the engine made, in
// order, by name ("OpenDisplayDevice", "SetCooperation(normal)",
// "ConfineCursor(none)", "PostMessage(Close)" ...).
const std::vector<std::string>& Calls();
void ClearCalls();
int DisplayModeWidth();
int DisplayModeHeight();
bool DisplayModeSet();

// ---- audio ----
// Whether the engine opened the audio device, and at what rate.
bool AudioOpen();
int AudioRate();
// Run the device's callback for `frames` stereo frames and return the samples.
std::vector<int16_t> PullAudio(int frames);
// Whether this thread holds the device's lock through LockAudio (as the
// engine's sound calls take it).
bool AudioLockHeldHere();

// ---- music synthesizer ----
struct SynthEvent {
  int64_t frame;  // frames the synthesizer had rendered before this message
  uint8_t status, data1, data2;
};
// Every channel message the sequencer sent, in order.
const std::vector<SynthEvent>& SynthEvents();
// How often every note was let go or cut (stop, seek, end of a piece).
int SynthSilences();
// The frames rendered before each time the controllers were put back as a
// piece's first pass met them (a seek while the synthesizer is not lent).
const std::vector<int64_t>& SynthControllerResets();
int64_t SynthFrames();
// No soundfont on the machine: no synthesizer, the music stays silent.
void SetSoundfontMissing(bool missing);
// Makes the synthesizer as the real machine does, on a thread of its own
// that then readies each piece opened, taking `delayMs` to make it; by
// default both are done at once, in line, so that tests see the music at
// fixed frames.
void SetSynthLoad(bool background, int delayMs);
// The instruments the sequencer had the synthesizer get ready, piece by piece.
const std::vector<platform::MidiPrograms>& SynthPrepared();
// The threads that reset the synthesizer or had instruments made ready, call
// by call: what reads samples from a soundfont.
const std::vector<std::thread::id>& SynthReadiedOn();

// The single-instance lock's socket names get this prefix, so that tests
// running side by side never see each other or a running game.
void SetLockNamespace(const std::string& prefix);

}  // namespace headless
