// Stand-in until the bosses land: both bosses far away, hit setters that do
// nothing.
#include "game/player/bosses_pending.h"

BossState Boss1State{-640.0f, -800.0f, 620.0f, 0, 0};
BossState Boss2State{-500.0f, 2550.0f, 720.0f, 0, 0};

void HitBoss1() {}
void HitBoss2() {}
