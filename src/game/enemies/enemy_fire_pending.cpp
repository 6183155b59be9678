// Stand-ins for the fire starters until the projectile tables exist: they fire nothing.
#include "game/enemies/enemy_fire.h"

void FireZak12AimedA(int) {}
void FireZak12AimedB(int) {}
void FireZak4FirstVolleyA(int) {}
void FireZak4SecondVolleyA(int) {}
void FireZak4FirstVolleyB(int) {}
void FireZak4SecondVolleyB(int) {}
