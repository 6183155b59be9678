// Stage 1's timeline: its spawn windows on the progress, its power-item
// ranges and boss 1's section with its attack windows.
#pragma once

#include "game/flow/stage_frame.h"

extern const ProgressWindow kStage1SpawnWindows[10];
extern const ProgressRange kStage1PowerItemRanges[3];
extern const BossSection kStage1Boss;

constexpr const char* kStage1Music = "Midi/QVT1.MID";
