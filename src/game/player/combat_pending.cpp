// Stand-ins until the bomb fragments and the shot collision pass are built:
// no fragment flies and no shot hits.
#include "game/player/combat_pending.h"

void DrawBombFragments() {}
void UpdateBombFragments() {}
void CollideShots() {}
