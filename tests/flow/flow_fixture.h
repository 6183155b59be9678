// Helpers shared by the game-flow tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/flow/game_state.h"
#include "support/game_start.h"

// A fresh headless machine, and the real program's start-up and main loop
// driving the game's own scenes.
class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Start-up as the program does it (LoadGameAssets included).
  void Start();
  // Run loop turns, 1 ms of clock per idle turn, until `frames` more scene
  // frames have run. Returns false if the loop ended first.
  bool RunFrames(int frames);
  // Handle every queued message, without moving the clock.
  bool DrainMessages();
  int exitCode = -1;
};

// Compares every field of GameState with `want`, naming the field that differs.
void ExpectState(const GameStateRecord& want);

// Runs title frames as the main loop would: the first with the scene-changed
// flag as it stands, later ones with it lowered. The recorded engine calls
// are cleared before each frame, so afterwards they are the last frame's.
void RunTitleFrames(int n);
// Runs title frames until TitleAnimation.frame is `frame`.
void RunTitleUntil(int frame);

// A game state with every byte 0x5A, to show which fields an event writes.
GameStateRecord Scrambled();

// `g` with the fields that the new-game reset writes set as it sets them
// (base profile: ship at 60, 240).
GameStateRecord WithNewGameColumn(GameStateRecord g);
// `g` with the fields that the stage reset writes set as it sets them.
GameStateRecord WithStageColumn(GameStateRecord g);

// A test name for a display profile: "p640x480".
std::string ProfileTestName(int profile);
