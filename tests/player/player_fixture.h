// A game state in play for the ship's tests, with the keys and mouse under
// the test's control, and a record of the pictures and sounds the ship's code
// asks the engine for.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"

struct DrawCall {
  int x, y, image, left, top, right, bottom;
  bool operator==(const DrawCall&) const = default;
};
struct SoundCall {
  SoundId sound;
  int channel;
  bool operator==(const SoundCall&) const = default;
};

// Filled by the link-time wrappers of qvDraw::DrawObject and qvSound::PlaySe.
std::vector<DrawCall>& Draws();
std::vector<SoundCall>& Sounds();
int CountSounds(SoundId sound);

// Sound handles the tests tell apart.
constexpr SoundId kTestShot = 11;
constexpr SoundId kTestBom = 12;

class PlayerTest : public ::testing::Test {
 protected:
  // Base profile, dt 1/60, the ship at (60, 240) facing right, both weapons
  // enabled, no bomb, no upgrades, every image with its own handle.
  void SetUp() override;
  // Key messages as the window procedure records them between frames.
  static void Press(const std::vector<int>& keys);
  static void Release(const std::vector<int>& keys);
  // Presses the keys and runs the frame on which they read as just pressed,
  // so that they read as held from the next frame on.
  static void Hold(const std::vector<int>& keys);
};

// A table of cases run as a PlayerTest each.
template <class Case>
class PlayerCases : public PlayerTest, public ::testing::WithParamInterface<Case> {};

// Names a case's test by its `name` field.
struct ByName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// Key codes.
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kShift = 16, kCtrl = 17, kC = 'C', kV = 'V';

std::string ProfileName(int profile);
