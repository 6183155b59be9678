#include "game/flow/scene_control.h"

void SwitchScene(SceneId scene) {
  SceneState.scene = scene;
  SceneState.previousScene = 0;
}
