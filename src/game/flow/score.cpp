#include "game/flow/score.h"

#include <cstdint>
#include <cstdio>

#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

void AddScore(int points) {
  // Summed wide, so that no award can wrap past the cap.
  int64_t s = GameState.score;
  if (GameState.levelFlag2 == 1) s += 5 * int64_t{points} + 2 * int64_t{GameState.power};
  if (s > kScoreCap) s = kScoreCap;
  GameState.score = static_cast<int>(s);
  if (GameState.score > GameState.highScore) GameState.highScore = GameState.score;
}

namespace {
constexpr int kDigitWidth = 20;
constexpr int kDigitHeight = 25;
constexpr int kHudX = 70;
constexpr int kHudY = 89;  // one row above the band: the clip takes each digit's top row
}  // namespace

void DrawHudNumbers() {
  char text[32];
  std::snprintf(text, sizeof text, "%09d", GameState.score);
  for (int i = 0; i < 9; ++i) {
    const int d = text[i] - '0';
    if (d < 0 || d > 9) continue;  // only a negative score would have a sign here
    qvDraw::DrawObject(kHudX + kDigitWidth * i, kHudY + bandOffset(), SUJI09, kDigitWidth * d, 0,
                       kDigitWidth * d + kDigitWidth, kDigitHeight);
  }
}
