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

// Starts a screen transition from the picture on the back surface now: it is
// captured into image object 1 and played over the next `steps` presents.
// The caller then switches scene.
void StartTransition(TransitionType type, int steps);

// The pause branch at the top of a stage frame. While the stage is paused it
// takes the Y answer to the continue prompt and returns 1: the frame then
// ends at once, with nothing cleared, drawn, moved or presented. Returns 0
// when the stage runs.
int RunPauseBranch();

// Called at the end of every stage frame, before its present: once the
// energy is used up, shows the continue picture and freezes the stage.
void ShowContinuePrompt();

// Game keys (OnKeyDown, called by the window procedure for every key press).
enum : int {
  kGameKeyEnter = 13,
  kGameKeyEscape = 27,
  kGameKeySpace = 32,
  kGameKeyP = 80,
  kGameKeyS = 83,
  kGameKeyT = 84,
  kGameKeyY = 89,
};

// The values a continue gives.
constexpr int kContinueEnergy = 111;
constexpr int kContinuePower = 5;
