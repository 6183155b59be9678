// The engine's calls into the game, for programs that run the engine alone.
#include "engine/game_hooks.h"

void LoadGameAssets() {}
void RunTitleScene() {}
void RunStage1Scene() {}
void RunStage2Scene() {}
void RunEndingScene() {}
void OnKeyDown(int) {}
