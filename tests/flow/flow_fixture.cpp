/*
 * Shared helpers for the flow tests. They compare the global GameState field by field, build
 * expected states, and provide the FlowTest fixture that resets the headless platform and drives
 * the program's own loop. The expected-state builders overwrite only the fields each reset writes,
 * so a test starting from Scrambled can tell written fields from untouched ones. RunTitleFrames
 * calls the title scene directly and clears the recorded engine calls before each frame, so the
 * calls left afterwards belong to one frame.
 */
#include "flow/flow_fixture.h"

#include "support/loop_driver.h"

#include <unistd.h>

#include <cstring>

#include "engine/entry.h"
#include "engine/engine_state.h"
#include "engine/profile.h"
#include "engine/qv_system.h"
#include "engine/game_hooks.h"
#include "flow/draw_recorder.h"
#include "game/flow/assets.h"
#include "game/flow/title.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

// Field by field, so that a failure names the field.
void ExpectState(const GameStateRecord& want) {
  const GameStateRecord& g = GameState;
// The << #f adds the field's name to a failing check's message.
#define QV_FIELD(f) EXPECT_EQ(g.f, want.f) << #f
  QV_FIELD(levelFlag2); QV_FIELD(sceneFrame); QV_FIELD(fieldFrame);
  QV_FIELD(playerX); QV_FIELD(playerY); QV_FIELD(playerVX); QV_FIELD(playerVY);
  QV_FIELD(laserCounter); QV_FIELD(shotCounter); QV_FIELD(score); QV_FIELD(highScore);
  QV_FIELD(energy); QV_FIELD(progress); QV_FIELD(bombActive); QV_FIELD(bombStep);
  QV_FIELD(power); QV_FIELD(playerAlive); QV_FIELD(paused); QV_FIELD(continuePrompt);
  QV_FIELD(invulnerable); QV_FIELD(invulnerableTimer); QV_FIELD(laserEnabled);
  QV_FIELD(shotEnabled); QV_FIELD(lastSteer);
#undef QV_FIELD
}

GameStateRecord Scrambled() {
  GameStateRecord g;
  // Every byte is set to a pattern that no reset writes, so any field the code under test leaves
  // alone still differs from every value a reset sets.
  std::memset(&g, 0x5A, sizeof g);
  return g;
}

GameStateRecord WithNewGameColumn(GameStateRecord g) {
  g.playerX = 60.0f;
  g.playerY = 240.0f;
  g.score = 0;
  g.energy = 999;
  g.progress = 0.0f;
  g.power = 5;
  return g;
}

GameStateRecord WithStageColumn(GameStateRecord g) {
  g.sceneFrame = 0;
  g.fieldFrame = 0;
  g.playerVX = g.playerVY = 0.0f;
  g.laserCounter = g.shotCounter = 0;
  g.progress = 0.0f;
  g.bombActive = g.bombStep = 0;
  g.playerAlive = 1;
  g.paused = g.continuePrompt = 0;
  g.invulnerable = g.invulnerableTimer = 0;
  g.laserEnabled = g.shotEnabled = 1;
  return g;
}

std::string ProfileTestName(int profile) { return std::string("p") + kDisplayProfiles[profile].name; }

void FlowTest::SetUp() {
  headless::Reset();
  // Putting the process id in the prefix gives separate test processes different lock names.
  headless::SetLockNamespace("qv-flow-" + std::to_string(::getpid()) + "-");
  qvSystem::SetFrameRate(60);
}

void FlowTest::Start() {
  int status = -1;
  ASSERT_TRUE(StartUp(&status));
}

bool FlowTest::RunFrames(int frames) { return RunLoopFrames(frames, &exitCode); }

bool FlowTest::DrainMessages() { return DrainLoopMessages(&exitCode); }

void RunTitleFrames(int n) {
  for (int i = 0; i < n; ++i) {
    EngineCalls().clear();
    RunTitleScene();
    // The flag is lowered after every frame, so only the first frame can run as the title's entry
    // frame.
    SceneState.sceneChanged = 0;
  }
}

void RunTitleUntil(int frame) {
  // A frame always runs before the check. Asking for the current frame therefore runs the
  // animation all the way round, and a frame it never reaches never returns.
  do {
    RunTitleFrames(1);
  } while (TitleAnimation.frame != frame);
}
