// Helpers shared by the game-flow tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/flow/game_state.h"

// Compares every field of GameState with `want`, naming the field that differs.
void ExpectState(const GameStateRecord& want);

// A test name for a display profile: "p640x480".
std::string ProfileTestName(int profile);
