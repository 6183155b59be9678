/*
 * Replaces the game's hooks with a recording fake and gives EngineTest its set-up. Each scene hook
 * appends a SceneCall to the shared FakeGame, then runs its onFrame callback. LoadGameAssets
 * counts loads and opens the screen at the profile's size. SetUp resets the headless machine and
 * the fake before each test.
 */
#include "engine_fixture.h"

#include "support/loop_driver.h"

#include <unistd.h>

#include <string>

#include "engine/draw_state.h"
#include "engine/game_hooks.h"
#include "engine/qv_draw.h"
#include "platform/platform.h"

// A function-local static, so every hook and every test share one instance; SetUp clears it by
// assigning a fresh FakeGame.
FakeGame& Game() {
  static FakeGame game;
  return game;
}

void LoadGameAssets() {
  ++Game().assetLoads;
  qvDraw::Screen(CurrentProfile().screenWidth, CurrentProfile().screenHeight, 1);
  SceneState.scene = 1;
  SceneState.previousScene = 0;
}

namespace {
// The index passed to onFrame is that of the call just recorded, so the first frame gets 0.
void RecordFrame(int scene) {
  FakeGame& g = Game();
  g.calls.push_back({scene, SceneState.sceneChanged, InputState.leftDoubleClick});
  if (g.onFrame) g.onFrame(static_cast<int>(g.calls.size()) - 1);
}
}  // namespace

void RunTitleScene() { RecordFrame(1); }
void RunStage1Scene() { RecordFrame(2); }
void RunStage2Scene() { RecordFrame(3); }
void RunEndingScene() { RecordFrame(10); }

void OnKeyDown(int key) {
  Game().keys.push_back(key);
  InputState.key = key;
  // Escape calls SetWait(1, 1000) and Shutdown only while closingState is 0.
  if (key == platform::kKeyEscape && WindowState.closingState == 0) {
    qvSystem::SetWait(1, 1000);
    qvSystem::Shutdown();
  }
  if (key == 'T') {
    SceneState.scene = 1;
    SceneState.previousScene = 0;
  }
}

void EngineTest::SetUp() {
  // ErrorsTest calls SetUp again after Start within one test, so the earlier engine's drawing is
  // released first.
  if (DrawDevice.back) qvDraw::Release();  // a test that starts the engine twice
  headless::Reset();
  // The lock names carry the process id, so test processes running at once do not share one
  // instance lock.
  headless::SetLockNamespace("qv-test-" + std::to_string(::getpid()) + "-");
  Game() = FakeGame{};
  qvSystem::SetFrameRate(60);
}

void EngineTest::Start() {
  int status = -1;
  ASSERT_TRUE(StartUp(&status));
}

bool EngineTest::RunFrames(int frames) { return RunLoopFrames(frames, &exitCode); }

bool EngineTest::DrainMessages() { return DrainLoopMessages(&exitCode); }
