/*
 * Handles scene switches, transition starts, key presses, the pause and the continue prompt
 * through the shared SceneState, Transition, InputState and GameState records. OnKeyDown stores
 * each key, and RunPauseBranch later reads it for the Y answer. ShowContinuePrompt sets both
 * continuePrompt and paused, so RunPauseBranch returns 1 and the S key cannot unpause until Y
 * clears them.
 */
#include "game/flow/scene_control.h"

#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_system.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

void SwitchScene(SceneId scene) {
  SceneState.scene = scene;
  SceneState.previousScene = 0;
}

void StartTransition(TransitionType type, int steps) {
  Transition.type = static_cast<int>(type);
  Transition.stepCount = steps;
  // The whole display, from (0, 0) at its width and height, is captured before any scene switch
  // draws over it.
  qvDraw::CaptureScreen(1, 0, 0, DisplaySettings.width, DisplaySettings.height);
  Transition.step = Transition.stepCount;
  Transition.direction = -1;
}

void OnKeyDown(int key) {
  // Stored before the switch, so unhandled keys still reach RunPauseBranch.
  InputState.key = key;
  switch (key) {
    case kGameKeyEscape:
      qvSystem::SetWait(1, 1000);
      qvSystem::Shutdown();
      return;
    case kGameKeyS:
      // The continue prompt keeps the stage frozen until it is answered.
      if (GameState.continuePrompt == 0) GameState.paused = GameState.paused == 0 ? 1 : 0;
      return;
    case kGameKeyT:
      SwitchScene(kSceneTitle);
      return;
    default:
      return;
  }
}

int RunPauseBranch() {
  if (GameState.paused != 1) return 0;
  // Any key other than Y keeps the stage frozen, and the function still returns 1.
  if (GameState.continuePrompt == 1 && InputState.key == kGameKeyY) {
    GameState.paused = 0;
    GameState.continuePrompt = 0;
    GameState.power = kContinuePower;
    GameState.energy = kContinueEnergy;
    GameState.score = 0;
    GameState.invulnerable = 1;
    GameState.playerAlive = 1;
  }
  return 1;
}

void ShowContinuePrompt() {
  // The picture is drawn only on the first frame with energy at 0 or below; after that the set
  // prompt flag returns early.
  if (GameState.energy > 0 || GameState.continuePrompt == 1) return;
  qvDraw::DrawObject(220 + artOffset(), 190 + bandOffset(), CONTINU1, 0, 0, 200, 100);
  GameState.continuePrompt = 1;
  GameState.paused = 1;
  GameState.playerAlive = 0;
  GameState.playerVX = 0.0f;
  GameState.playerVY = 0.0f;
}
