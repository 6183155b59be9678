// Stand-in until the ship's life is built: the ship is drawn and nothing else
// happens to it.
#include "game/player/ship_control.h"
#include "game/player/ship_life.h"

void UpdatePlayer() { DrawPlayerShip(); }
