#include "game/flow/stage_frame.h"

#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "game/enemies/boss.h"
#include "game/enemies/projectile_float.h"
#include "game/flow/backgrounds.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/score.h"
#include "game/player/bomb.h"
#include "game/player/collision.h"
#include "game/player/player_weapons.h"
#include "game/player/ship_control.h"

namespace {

void RunCalls(const StageCall (&calls)[kMaxWindowCalls]) {
  for (StageCall call : calls) {
    if (call) call();
  }
}

}  // namespace

void RunProgressWindows(const ProgressWindow* windows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Read anew for every window: a call may have reset the stage.
    const float p = GameState.progress;
    if (p > windows[i].from && p < windows[i].to) RunCalls(windows[i].calls);
  }
}

void RunCounterWindows(const CounterWindow* windows, size_t count, int counter) {
  for (size_t i = 0; i < count; ++i) {
    if (counter >= windows[i].from && counter <= windows[i].to) RunCalls(windows[i].calls);
  }
}

bool InProgressRanges(const ProgressRange* ranges, size_t count) {
  const float p = GameState.progress;
  for (size_t i = 0; i < count; ++i) {
    if (p >= ranges[i].from && p <= ranges[i].to) return true;
  }
  return false;
}

void RunBossSection(const BossSection& s) {
  BossState& boss = *s.boss;
  if (GameState.progress > s.from && GameState.progress < s.to) {
    if (BossAttacking(boss, s.attackBelowHp)) RunCounterWindows(s.beforeMove, s.beforeMoveCount, boss.attackCounter);
    s.move();
    s.draw();
    // The hp is read again: the draw may have ended the stage and reset it.
    if (BossAttacking(boss, s.attackBelowHp)) {
      boss.attackCounter += 1;
      RunCounterWindows(s.attacks, s.attackCount, boss.attackCounter);
      if (boss.attackCounter > s.cycleLast) boss.attackCounter = s.cycleRestart;
    }
  }
  // The forced clear. It also runs once the progress has passed the boss's
  // window: a frame long enough to carry the progress beyond it, or a clear
  // sequence that began late in it, must still end the stage rather than
  // leave it with no boss and no way on.
  if (GameState.progress >= s.forcedClear) {
    boss.hp = 0.0f;
    s.clear();
  }
}

void CountSceneFrame(const char* music) {
  GameState.sceneFrame += 1;
  if (GameState.sceneFrame == 1) qvSound::PlayMidi(music, 1);
  if (GameState.sceneFrame >= kSceneFrameWrap) GameState.sceneFrame = 0;
}

void AdvanceProgress() { GameState.progress += kProgressPerSecond * dt; }

void RunStageFrameHead(const char* music, const BossSection& boss) {
  CountSceneFrame(music);
  qvDraw::Clear();
  AdvanceProgress();
  ScrollBackgroundBack1();
  DrawStars(80, 80);
  ScrollBackgroundBack1U();
  DrawBombFragments();
  RunBossSection(boss);
  DrawPlayerShots();
}

void MoveAndDrawWaveBullets() {
  MoveVal1624ShotsA();
  DrawVal1624ShotsA();
  MoveVal1624ShotsD();
  DrawVal1624ShotsD();
  MoveVal1624ShotsE();
  DrawVal1624ShotsE();
  MoveVal1624ShotsF();
  DrawVal1624ShotsF();
  MoveVal1624ShotsG();
  DrawVal1624ShotsG();
}

void MoveAndDrawZak4Volleys() {
  MoveVal2024ShotsA();
  DrawVal2024ShotsA();
  MoveVal2024ShotsB();
  DrawVal2024ShotsB();
  MoveVal2024ShotsC();
  DrawVal2024ShotsC();
  MoveVal2024ShotsD();
  DrawVal2024ShotsD();
}

void MoveAndDrawZak12Bullets() {
  MoveVal11ShotsA();
  DrawVal11ShotsA();
  MoveVal11ShotsB();
  DrawVal11ShotsB();
}

void RunStageFrameTail(BombStepRule rule) {
  DrawHudNumbers();
  ShowContinuePrompt();
  qvDraw::SetVBlankWait(1);
  qvDraw::Present();
  // After the present.
  UpdatePlayerMovement();
  if (GameState.bombActive == 1 && (rule == BombStepRule::Always || GameState.laserEnabled == 0)) RunBomb();
  UpdateBombFragments();
  CollideShots();
}
