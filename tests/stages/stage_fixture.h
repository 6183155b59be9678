// Helpers shared by the stage tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stages/call_recorder.h"

using Names = std::vector<std::string>;

// A fresh headless machine in the base profile, every image handle at the
// index a full load gives it, a game just started (the three resets, a game
// running) and dt 1/60.
class StageTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

// Runs one frame of a scene as the main loop would, with the recorded calls
// cleared first: afterwards they are this frame's. The scene-changed flag is
// lowered after the frame.
void RunFrame(void (*scene)());
// As RunFrame, with the scene-changed flag raised for this frame.
void RunEntryFrame(void (*scene)());

// The recorded names from the first `from` up to (not including) the first
// `to` after it; empty when either is missing.
Names Between(const std::string& from, const std::string& to);

// Names joined with spaces, for readable failures.
std::string Joined(const Names& names);

// The progress that this frame's advance turns into `target` (dt 1/16: the
// advance is exactly 1.25).
void ProgressAfterAdvanceWillBe(float target);
constexpr float kExactDt = 1.0f / 16.0f;

// A test name for a progress value: "At120_25".
std::string ProgressName(float progress);
struct BossState;

// One frame of a stage with its boss in a given state.
struct BossCase {
  float progress;  // after the frame's advance
  float hp;
  int counterBefore;  // the attack counter the frame starts with
  const char* calls;  // what the frame calls between the bomb fragments and the player's shots
  int counterAfter;
};
void ExpectBossFrame(void (*scene)(), BossState& boss, const BossCase& c);
// A test name for a boss case: "At1300_Hp500_C299".
std::string BossCaseName(const BossCase& c);

// One frame of a stage at a progress, and how often it spawns the power item.
struct PowerItemCase {
  float progress;  // after the frame's advance
  int spawns;
};
// The spawn, if any, comes right before the ship's update.
void ExpectPowerItemFrame(void (*scene)(), const PowerItemCase& c);
