// The bomb, set off by the ship's controls: one step per frame after the
// ship has read its input, while GameState.bombActive is 1.
#pragma once

void RunBomb();
