// Helpers shared by the projectile tests: a record of the sprite blits the
// tables make (qvDraw::DrawObject is wrapped at link time, see
// tests/CMakeLists.txt) and a fixture with every table parked.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Blit {
  int x, y, image, left, top, right, bottom;
};

// Every DrawObject call since the test began (or since cleared).
std::vector<Blit>& Blits();
// The blits that reach the play band of the current profile.
std::vector<Blit> VisibleBlits();

// Base profile, distinct image handles, every table parked by the game's own
// resets, the ship alive at (300, 200) away from every shot, no bomb,
// dt = 1/60, no blits recorded.
class ShotsTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

// A test name for a display profile: "p640x480".
std::string ProfileName(int profile);
