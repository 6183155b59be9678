// Stage 2's timeline: its spawn windows between the enemy pairs, its
// power-item ranges and boss 2's section with its attack windows.
#pragma once

#include "game/flow/stage_frame.h"

extern const ProgressRange kStage2PowerItemRanges[5];
extern const BossSection kStage2Boss;

constexpr const char* kStage2Music = "Midi/QVT2.MID";
