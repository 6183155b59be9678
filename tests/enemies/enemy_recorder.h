// What the enemy code asks of the engine and of the fire starters, taken by
// wrapping those functions at link time (see tests/CMakeLists.txt). The
// wrapped calls are only recorded: nothing is drawn, played or fired.
#pragma once
#include <string>
#include <vector>

struct Blit {
  int x, y, image, left, top, right, bottom;
  bool operator==(const Blit&) const = default;
};

struct FireCall {
  std::string starter;  // "FireZak12AimedA"
  int record;
  bool operator==(const FireCall&) const = default;
};

struct SoundPlay {
  int sound;
  int channel;
  bool operator==(const SoundPlay&) const = default;
};

std::vector<Blit>& Blits();
std::vector<SoundPlay>& SoundPlays();
std::vector<FireCall>& FireCalls();
void ClearRecords();
