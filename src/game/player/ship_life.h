// The ship's life: its picture, the hits, the death burst, the spell of
// invulnerability and the front field. Once per stage frame.
#pragma once

void UpdatePlayer();
