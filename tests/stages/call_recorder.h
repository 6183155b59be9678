// A record of the calls a scene frame makes, in order: the game functions
// named in recorded_calls.cmake by name, and the engine calls with their
// arguments. Every recorded call still reaches the real function.
#pragma once
#include <string>
#include <vector>

struct StageCall {
  std::string name;  // "MoveZak1A", "qvDraw::Present", "DrawStars" ...
  std::string text;  // the file name of PlayMidi, the text of TextOut
  int a[7];          // integer arguments in order
};

std::vector<StageCall>& Calls();
void RecordCall(const char* name);
// Recording is on unless a test turns it off (long runs through the loop).
void SetRecording(bool on);

// The names of the recorded calls, in order, without the image draws.
std::vector<std::string> CallNames();
// The recorded calls of one name.
std::vector<StageCall> CallsNamed(const std::string& name);
int CountOf(const std::string& name);
// Image draws of one object, in order.
std::vector<StageCall> DrawsOf(int object);
