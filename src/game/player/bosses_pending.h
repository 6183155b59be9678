// Stand-in until the bosses land: the fields of the boss records that the
// collision passes read and write, and the hit setters.
#pragma once

struct BossState {
  float x;  // top-left corner of the 400x300 sprite
  float y;
  float hp;
  int hitDisabled;
  int hit;
};

extern BossState Boss1State;
extern BossState Boss2State;

void HitBoss1();
void HitBoss2();
