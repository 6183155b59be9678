// The bosses' step shots: three-lane volleys, single shots and hook shots
// that move whole pixels per frame and fly on through a bomb. Each table has
// a mover (motion, left limit, ship test) and a draw, called once per frame
// by its stage, mover first.
#pragma once

// Stage 1, boss 1.
void MoveBlzShotsStage1();
void DrawBlzShotsStage1();
void MoveBlzs10ShotsA();
void DrawBlzs10ShotsA();
void MoveBlzs10ShotsD();
void DrawBlzs10ShotsD();

// Stage 2, boss 2.
void MoveBlzShotsStage2();
void DrawBlzShotsStage2();
void MoveBlzbs25ShotsA();
void DrawBlzbs25ShotsA();
void MoveBlzs1xShots();
void DrawBlzs1xShots();
void MoveBslz2ShotsA();
void DrawBslz2ShotsA();
void MoveBslz2ShotsB();
void DrawBslz2ShotsB();
void MoveBslz2ShotsC();
void DrawBslz2ShotsC();
