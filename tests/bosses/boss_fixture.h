// Shared set-up of the boss tests: the blits and sounds the boss code asks
// for and the clear-sequence calls its draws make, taken by wrapping those
// functions at link time (tests/CMakeLists.txt), and a fixture that starts
// each test from the boss reset in the base profile.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/profile.h"

struct Blit {
  int x, y, image, left, top, right, bottom;
  bool operator==(const Blit&) const = default;
  friend void PrintTo(const Blit& b, std::ostream* os) {
    *os << "(" << b.x << "," << b.y << " img " << b.image << " [" << b.left << "," << b.top << "," << b.right
        << "," << b.bottom << "])";
  }
};

struct SoundPlay {
  int sound;
  int channel;
  bool operator==(const SoundPlay&) const = default;
};

// A clear sequence call: which stage, and how many blits had been made before.
struct ClearCall {
  int stage;
  size_t blitsBefore;
  bool operator==(const ClearCall&) const = default;
};

std::vector<Blit>& Blits();
std::vector<SoundPlay>& SoundPlays();
std::vector<ClearCall>& ClearCalls();
void ClearRecords();

constexpr int kBomSlot = 7;

// Image handle of a game image as a full load gives it, by name.
int ImageNamed(const char* name);

class BossTest : public ::testing::Test {
 protected:
  // Base profile, dt 1/60, every image with its handle, BOM in its slot, the
  // ship alive at its start position, both bosses and beams reset.
  void SetUp() override;
};

// A table of cases run as a BossTest each, named by their `name` field.
template <class Case>
class BossCases : public BossTest, public ::testing::WithParamInterface<Case> {};

struct ByName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

std::string ProfileName(int profile);
