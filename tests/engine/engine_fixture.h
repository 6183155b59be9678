// A fresh headless machine and engine for each test, and a fake game that
// records what the main loop calls.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/engine_state.h"
#include "engine/entry.h"
#include "engine/qv_system.h"
#include "platform/headless/headless.h"
#include "support/test_profile.h"

struct SceneCall {
  int scene;
  int sceneChanged;
  int leftDoubleClick;
};

struct FakeGame {
  std::vector<SceneCall> calls;
  std::vector<int> keys;
  int assetLoads = 0;
  // Runs inside a scene frame, after it is recorded.
  std::function<void(int frameIndex)> onFrame;
};

FakeGame& Game();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Start-up as the program does it; expects it to reach the loop.
  void Start();
  // Run loop turns, advancing the clock by 1 ms per idle turn, until `frames`
  // more scene frames have run (or the loop ends). Returns false if it ended.
  bool RunFrames(int frames);
  // Run turns until the queue is empty, without advancing the clock.
  bool DrainMessages();
  int exitCode = -1;
};
