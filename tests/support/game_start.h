// What the game-level test fixtures share: the image handles a full load
// gives, and the tables of a new game standing at the start of a stage.
#pragma once
#include "engine/engine_state.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

// Gives every image handle the index a full load gives it (4 to 117), so
// that draws of different images can be told apart without image files.
inline void AssignImageHandles() {
  for (int i = 0; i < kGameImageCount; ++i) *kGameImages[i].handle = 4 + i;
}

// A new game at the start of a stage, one frame a sixtieth of a second, the
// ship facing right.
inline void ResetForStagePlay() {
  dt = 1.0f / 60.0f;
  ResetForNewGame();
  ResetStageState();
  ResetBossesAndBullets();
  GameState.levelFlag2 = 1;
  GameState.lastSteer = 1;
}
