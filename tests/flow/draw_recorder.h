// A record of the engine calls the game makes, taken by wrapping the engine's
// functions at link time (see tests/CMakeLists.txt). Every wrapped call still
// reaches the engine, so the back surface shows what was drawn as well.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct EngineCall {
  enum Kind { Screen, SetClip, LoadImage, LoadSound, Draw, Line, Capture, Clear, Present };
  Kind kind;
  std::string name;  // the path of a load
  int a[7];          // the integer arguments in order
  uint32_t colour;   // a line's colour
};

std::vector<EngineCall>& EngineCalls();
// The calls of one kind, in order.
std::vector<EngineCall> CallsOf(EngineCall::Kind kind);
// Draws of one image object, in order.
std::vector<EngineCall> DrawsOf(int object);
