/*
 * Keeps one list of records for each kind of wrapped call, and the extern "C" functions under the
 * wrapped names only append their arguments to it, in call order. ClearRecords empties all three
 * lists so that a test sees only its own calls.
 */
#include "enemies/enemy_recorder.h"

std::vector<Blit>& Blits() {
  // A function-local static is built on first use, so a wrapped call made before any test starts
  // still finds its list.
  static std::vector<Blit> blits;
  return blits;
}

std::vector<SoundPlay>& SoundPlays() {
  static std::vector<SoundPlay> plays;
  return plays;
}

std::vector<FireCall>& FireCalls() {
  static std::vector<FireCall> calls;
  return calls;
}

void ClearRecords() {
  Blits().clear();
  SoundPlays().clear();
  FireCalls().clear();
}

// The wrapped functions, by their linker names.
extern "C" {
void __wrap__ZN6qvDraw10DrawObjectEiiiiiii(int x, int y, int o, int l, int t, int r, int b) {
  Blits().push_back({x, y, o, l, t, r, b});
}
void __wrap__ZN7qvSound6PlaySeEii(int sound, int channel) { SoundPlays().push_back({sound, channel}); }
void __wrap__Z15FireZak12AimedAi(int k) { FireCalls().push_back({"FireZak12AimedA", k}); }
void __wrap__Z15FireZak12AimedBi(int k) { FireCalls().push_back({"FireZak12AimedB", k}); }
void __wrap__Z20FireZak4FirstVolleyAi(int k) { FireCalls().push_back({"FireZak4FirstVolleyA", k}); }
void __wrap__Z21FireZak4SecondVolleyAi(int k) { FireCalls().push_back({"FireZak4SecondVolleyA", k}); }
void __wrap__Z20FireZak4FirstVolleyBi(int k) { FireCalls().push_back({"FireZak4FirstVolleyB", k}); }
void __wrap__Z21FireZak4SecondVolleyBi(int k) { FireCalls().push_back({"FireZak4SecondVolleyB", k}); }
}
