/*
 * Records each call the game makes to the wrapped engine functions in one process-wide list, then
 * passes the call on to the real function so drawing still takes place. Each __wrap_ function
 * builds an EngineCall through Record. Record copies the integer arguments into a[0] onward in
 * parameter order, and a load's path into name. Tests read the list through EngineCalls, or filter
 * it by kind with CallsOf and by image object with DrawsOf. Nothing here clears the list, so
 * callers clear it between frames themselves.
 */
#include "flow/draw_recorder.h"

#include <cstdint>

std::vector<EngineCall>& EngineCalls() {
  // A function-local static, so the list is built on first use and exists however early the first
  // wrapped call comes. It then lives for the whole test process.
  static std::vector<EngineCall> calls;
  return calls;
}

std::vector<EngineCall> CallsOf(EngineCall::Kind kind) {
  std::vector<EngineCall> out;
  for (const EngineCall& c : EngineCalls()) {
    if (c.kind == kind) out.push_back(c);
  }
  return out;
}

std::vector<EngineCall> DrawsOf(int object) {
  std::vector<EngineCall> out;
  for (const EngineCall& c : EngineCalls()) {
    // a[2] is DrawObject's third argument, the object handle. The kind check keeps out Capture
    // records whose a[2] happens to hold the same number.
    if (c.kind == EngineCall::Draw && c.a[2] == object) out.push_back(c);
  }
  return out;
}

namespace {
void Record(EngineCall::Kind kind, const char* name, std::initializer_list<int> args, uint32_t colour = 0) {
  // A null name becomes an empty string, since a std::string cannot be built from a null pointer;
  // only the two loads pass a real name. The {} value-initialises a, so slots no argument reaches
  // stay zero.
  EngineCall c{kind, name ? name : "", {}, colour};
  int i = 0;
  // There is no bound check against a's seven slots; DrawObject's seven arguments are the most any
  // caller passes.
  for (int v : args) c.a[i++] = v;
  EngineCalls().push_back(c);
}
}  // namespace

// The wrapped engine functions, by their linker names.
extern "C" {
int __real__ZN6qvDraw6ScreenEiii(int, int, int);
void __real__ZN6qvDraw7SetClipEiiii(int, int, int, int);
int __real__ZN6qvDraw10LoadObjectEPKci(const char*, int);
int __real__ZN7qvSound10LoadObjectEPKci(const char*, int);
void __real__ZN6qvDraw10DrawObjectEiiiiiii(int, int, int, int, int, int, int);
void __real__ZN6qvDraw4LineEiiiiji(int, int, int, int, uint32_t, int);
void __real__ZN6qvDraw13CaptureScreenEiiiii(int, int, int, int, int);
void __real__ZN6qvDraw5ClearEv();
void __real__ZN6qvDraw7PresentEv();

int __wrap__ZN6qvDraw6ScreenEiii(int w, int h, int mode) {
  Record(EngineCall::Screen, nullptr, {w, h, mode});
  return __real__ZN6qvDraw6ScreenEiii(w, h, mode);
}
void __wrap__ZN6qvDraw7SetClipEiiii(int l, int t, int r, int b) {
  Record(EngineCall::SetClip, nullptr, {l, t, r, b});
  __real__ZN6qvDraw7SetClipEiiii(l, t, r, b);
}
int __wrap__ZN6qvDraw10LoadObjectEPKci(const char* name, int kind) {
  // The load's second argument lands in a[0].
  Record(EngineCall::LoadImage, name, {kind});
  return __real__ZN6qvDraw10LoadObjectEPKci(name, kind);
}
int __wrap__ZN7qvSound10LoadObjectEPKci(const char* name, int copies) {
  Record(EngineCall::LoadSound, name, {copies});
  return __real__ZN7qvSound10LoadObjectEPKci(name, copies);
}
void __wrap__ZN6qvDraw10DrawObjectEiiiiiii(int x, int y, int o, int l, int t, int r, int b) {
  Record(EngineCall::Draw, nullptr, {x, y, o, l, t, r, b});
  __real__ZN6qvDraw10DrawObjectEiiiiiii(x, y, o, l, t, r, b);
}
void __wrap__ZN6qvDraw4LineEiiiiji(int x1, int y1, int x2, int y2, uint32_t colour, int width) {
  // Width goes into a[4] after the four coordinates. The colour is unsigned, so it is kept in its
  // own field rather than in a.
  Record(EngineCall::Line, nullptr, {x1, y1, x2, y2, width}, colour);
  __real__ZN6qvDraw4LineEiiiiji(x1, y1, x2, y2, colour, width);
}
void __wrap__ZN6qvDraw13CaptureScreenEiiiii(int o, int l, int t, int r, int b) {
  Record(EngineCall::Capture, nullptr, {o, l, t, r, b});
  __real__ZN6qvDraw13CaptureScreenEiiiii(o, l, t, r, b);
}
void __wrap__ZN6qvDraw5ClearEv() {
  Record(EngineCall::Clear, nullptr, {});
  __real__ZN6qvDraw5ClearEv();
}
void __wrap__ZN6qvDraw7PresentEv() {
  Record(EngineCall::Present, nullptr, {});
  __real__ZN6qvDraw7PresentEv();
}
}
