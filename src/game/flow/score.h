// Score awards and the score digits at the top of the play band.
#pragma once

constexpr int kScoreCap = 999'999'999;

// Awards `points` base points: 5 x points + 2 x power while a game runs,
// capped, and the high score follows the score.
void AddScore(int points);

// The score as nine digits over the band's top edge.
void DrawHudNumbers();
