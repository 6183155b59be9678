// The three places where the engine calls into the game.
#pragma once

void LoadGameAssets();
void RunTitleScene();
void RunStage1Scene();
void RunStage2Scene();
void RunEndingScene();
void OnKeyDown(int key);
