/*
 * Provides the boss tests' shared helpers: boss records by number, a log of clear-sequence calls
 * filled by link-time wrappers, and the per-test reset.
 */
#include "bosses/boss_fixture.h"

#include "game/enemies/boss.h"
#include "game/flow/game_state.h"

BossState& BossNumber(int boss) { return boss == 1 ? Boss1State : Boss2State; }

std::vector<ClearCall>& ClearCalls() {
  // The log outlives each test, which is why SetUp clears it.
  static std::vector<ClearCall> calls;
  return calls;
}

// The wrapped clear sequences, by their linker names: recorded only.
extern "C" {
void __wrap__Z22RunStage1ClearSequencev() { ClearCalls().push_back({1, Blits().size()}); }
void __wrap__Z22RunStage2ClearSequencev() { ClearCalls().push_back({2, Blits().size()}); }
}

void BossTest::SetUp() {
  EnemyTest::SetUp();
  GameState.playerX = 60.0f;
  GameState.playerY = 240.0f;
  GameState.playerAlive = 1;
  ResetBossesAndBullets();
  ClearRecords();
  ClearCalls().clear();
}
