/*
 * Keeps an ordered log of the calls a scene frame makes and answers queries on it. Each __wrap_
 * function is reached in place of the engine or game function through the linker's --wrap option.
 * It logs the call through Record, then forwards the same arguments to its __real_ counterpart, so
 * behaviour is unchanged. RecordCall logs game functions by name only. All the query helpers read
 * the one static vector Calls returns, filtering by name or by a draw's object argument.
 */
#include "stages/call_recorder.h"

#include <cstdint>
#include <initializer_list>

std::vector<StageCall>& Calls() {
  static std::vector<StageCall> calls;
  return calls;
}

namespace {
// Turning this off only stops logging; the wraps still forward to the real functions.
bool recording = true;

// Copies the arguments into a in order; callers pass at most seven, the size of a. Unused slots
// are zero from the {} initializer, and a null text is stored as an empty string.
void Record(const char* name, std::initializer_list<int> args, const char* text = nullptr) {
  if (!recording) return;
  StageCall c{name, text ? text : "", {}};
  int i = 0;
  for (int v : args) c.a[i++] = v;
  Calls().push_back(c);
}
// The name shared by the DrawObject wrap and the filters that skip or select image draws.
constexpr const char* kDraw = "qvDraw::DrawObject";
}  // namespace

void RecordCall(const char* name) { Record(name, {}); }
void SetRecording(bool on) { recording = on; }

std::vector<std::string> CallNames() {
  std::vector<std::string> out;
  for (const StageCall& c : Calls()) {
    // c.name is a std::string, so this compares contents, not pointers.
    if (c.name != kDraw) out.push_back(c.name);
  }
  return out;
}

std::vector<StageCall> CallsNamed(const std::string& name) {
  std::vector<StageCall> out;
  for (const StageCall& c : Calls()) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

int CountOf(const std::string& name) { return static_cast<int>(CallsNamed(name).size()); }

// a[2] is DrawObject's third argument, the object drawn, so this selects the draws of one image
// handle in call order.
std::vector<StageCall> DrawsOf(int object) {
  std::vector<StageCall> out;
  for (const StageCall& c : Calls()) {
    if (c.name == kDraw && c.a[2] == object) out.push_back(c);
  }
  return out;
}

// The wrapped engine and game functions with arguments, by their linker names.
extern "C" {
void __real__ZN6qvDraw5ClearEv();
void __real__ZN6qvDraw7PresentEv();
void __real__ZN6qvDraw13SetVBlankWaitEi(int);
void __real__ZN6qvDraw10DrawObjectEiiiiiii(int, int, int, int, int, int, int);
void __real__ZN6qvDraw13CaptureScreenEiiiii(int, int, int, int, int);
void __real__ZN6qvDraw9BeginTextEiiiiii(int, int, int, int, int, int);
void __real__ZN6qvDraw12SetTextColorEjji(uint32_t, uint32_t, int);
void __real__ZN6qvDraw7TextOutEiiPKc(int, int, const char*);
void __real__ZN6qvDraw7EndTextEv();
void __real__ZN7qvSound8PlayMidiEPKci(const char*, int);
void __real__ZN7qvSound8StopMidiEv();
void __real__ZN7qvSound6PlaySeEii(int, int);
void __real__ZN8qvSystem5SleepEi(int);
void __real__Z9DrawStarsii(int, int);
void __real__Z8AddScorei(int);
int __real__Z14RunPauseBranchv();

// Each wrap logs before calling the real function. A wrapped call made inside a real function
// therefore appears after its caller's entry.
void __wrap__ZN6qvDraw5ClearEv() {
  Record("qvDraw::Clear", {});
  __real__ZN6qvDraw5ClearEv();
}
void __wrap__ZN6qvDraw7PresentEv() {
  Record("qvDraw::Present", {});
  __real__ZN6qvDraw7PresentEv();
}
void __wrap__ZN6qvDraw13SetVBlankWaitEi(int on) {
  Record("qvDraw::SetVBlankWait", {on});
  __real__ZN6qvDraw13SetVBlankWaitEi(on);
}
void __wrap__ZN6qvDraw10DrawObjectEiiiiiii(int x, int y, int o, int l, int t, int r, int b) {
  Record(kDraw, {x, y, o, l, t, r, b});
  __real__ZN6qvDraw10DrawObjectEiiiiiii(x, y, o, l, t, r, b);
}
void __wrap__ZN6qvDraw13CaptureScreenEiiiii(int o, int l, int t, int r, int b) {
  Record("qvDraw::CaptureScreen", {o, l, t, r, b});
  __real__ZN6qvDraw13CaptureScreenEiiiii(o, l, t, r, b);
}
void __wrap__ZN6qvDraw9BeginTextEiiiiii(int face, int height, int angle, int weight, int italic, int underline) {
  Record("qvDraw::BeginText", {face, height, angle, weight, italic, underline});
  __real__ZN6qvDraw9BeginTextEiiiiii(face, height, angle, weight, italic, underline);
}
void __wrap__ZN6qvDraw12SetTextColorEjji(uint32_t text, uint32_t background, int transparent) {
  // The unsigned colours are converted to int to fit a, so tests compare them as int.
  Record("qvDraw::SetTextColor", {static_cast<int>(text), static_cast<int>(background), transparent});
  __real__ZN6qvDraw12SetTextColorEjji(text, background, transparent);
}
void __wrap__ZN6qvDraw7TextOutEiiPKc(int x, int y, const char* text) {
  Record("qvDraw::TextOut", {x, y}, text);
  __real__ZN6qvDraw7TextOutEiiPKc(x, y, text);
}
void __wrap__ZN6qvDraw7EndTextEv() {
  Record("qvDraw::EndText", {});
  __real__ZN6qvDraw7EndTextEv();
}
void __wrap__ZN7qvSound8PlayMidiEPKci(const char* name, int loop) {
  Record("qvSound::PlayMidi", {loop}, name);
  __real__ZN7qvSound8PlayMidiEPKci(name, loop);
}
void __wrap__ZN7qvSound8StopMidiEv() {
  Record("qvSound::StopMidi", {});
  __real__ZN7qvSound8StopMidiEv();
}
void __wrap__ZN7qvSound6PlaySeEii(int sound, int channel) {
  Record("qvSound::PlaySe", {sound, channel});
  __real__ZN7qvSound6PlaySeEii(sound, channel);
}
void __wrap__ZN8qvSystem5SleepEi(int ms) {
  Record("qvSystem::Sleep", {ms});
  __real__ZN8qvSystem5SleepEi(ms);
}
void __wrap__Z9DrawStarsii(int range, int base) {
  Record("DrawStars", {range, base});
  __real__Z9DrawStarsii(range, base);
}
void __wrap__Z8AddScorei(int points) {
  Record("AddScore", {points});
  __real__Z8AddScorei(points);
}
// The real result is returned unchanged, so logging does not alter the pause branch taken.
int __wrap__Z14RunPauseBranchv() {
  Record("RunPauseBranch", {});
  return __real__Z14RunPauseBranchv();
}
}
