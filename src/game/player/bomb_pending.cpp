// Stand-in until the bomb is built.
#include "game/player/bomb.h"

void RunBomb() {}
