// Stand-in declarations of the combat calls the stages and the ending make,
// until they are built: the bomb fragments and the shot collision pass.
#pragma once

void DrawBombFragments();
void UpdateBombFragments();
void CollideShots();
