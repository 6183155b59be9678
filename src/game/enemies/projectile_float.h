// Enemy bullets, missiles and fan shots that move by speeds in px/s. Each
// table has a mover (motion, limits, the bomb, ship test) and a draw, called
// once per frame by its stage, mover first. While a bomb runs every mover
// retires every shot of its table.
#pragma once

// Bursts of the wave enemies Zak1A (stages 1 and 2) and Zak1B (stage 1).
void MoveBlz0Shots();
void DrawBlz0Shots();
void MoveBlz01Shots();
void DrawBlz01Shots();

// Aimed bullets and volleys of the wave enemies (stages 1 and 2).
void MoveVal11ShotsA();
void DrawVal11ShotsA();
void MoveVal11ShotsB();
void DrawVal11ShotsB();
void MoveVal2024ShotsA();
void DrawVal2024ShotsA();
void MoveVal2024ShotsB();
void DrawVal2024ShotsB();
void MoveVal2024ShotsC();
void DrawVal2024ShotsC();
void MoveVal2024ShotsD();
void DrawVal2024ShotsD();
void MoveVal1624ShotsA();
void DrawVal1624ShotsA();
void MoveVal1624ShotsD();
void DrawVal1624ShotsD();
void MoveVal1624ShotsE();
void DrawVal1624ShotsE();
void MoveVal1624ShotsF();
void DrawVal1624ShotsF();
void MoveVal1624ShotsG();
void DrawVal1624ShotsG();

// Boss 1 (stage 1). The stage moves the missiles and table M twice per frame.
void MoveVal2024ShotsK();
void DrawVal2024ShotsK();
void MoveVal2024ShotsL();
void DrawVal2024ShotsL();
void MoveVal2024ShotsM();
void DrawVal2024ShotsM();
void MoveVal2024ShotsN();
void DrawVal2024ShotsN();
void MoveMiso1Missiles();
void DrawMiso1Missiles();

// Boss 2 (stage 2): spirals and fans.
void MoveBlw21ShotsA();
void DrawBlw21ShotsA();
void MoveBlw21ShotsB();
void DrawBlw21ShotsB();
void MoveVal2024ShotsF();
void DrawVal2024ShotsF();
void MoveVal2024ShotsG();
void DrawVal2024ShotsG();
void MoveVal2024ShotsH();
void DrawVal2024ShotsH();
void MoveVal2024ShotsI();
void DrawVal2024ShotsI();
void MoveVal2024ShotsJ();
void DrawVal2024ShotsJ();
