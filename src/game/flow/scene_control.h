// Scene numbers, the hand-over from one scene to the next, the game keys,
// the pause and the continue prompt.
#pragma once

#include "engine/engine_state.h"

enum : SceneId {
  kSceneTitle = 1,
  kSceneStage1 = 2,
  kSceneStage2 = 3,
  kSceneEnding = 10,
};

// Hands over to `scene`: the rest of this frame still runs in the old scene,
// and the new one finds SceneState.sceneChanged set on its first frame. A
// switch to the running scene counts as a change too.
void SwitchScene(SceneId scene);
