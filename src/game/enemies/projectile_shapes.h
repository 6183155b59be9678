// What every projectile mover and draw shares: the ship test and the sprite
// cell a table draws from.
#pragma once

#include "engine/engine_state.h"
#include "game/flow/game_state.h"

// The inclusive ranges of (shot - ship) in which a shot hits the ship.
struct ShipBox {
  int dxMin, dxMax, dyMin, dyMax;
};

// Tests a shot at (x, y) against the ship while the ship is alive; a hit
// takes the ship's life, so no later shot is tested until it is given back.
// Step shots pass integers (the ship's position truncated toward zero),
// float shots floats.
template <class T>
bool StrikesShip(T x, T y, T shipX, T shipY, const ShipBox& box) {
  if (GameState.playerAlive == 0) return false;
  const T dx = x - shipX;
  const T dy = y - shipY;
  if (dx < static_cast<T>(box.dxMin) || dx > static_cast<T>(box.dxMax)) return false;
  if (dy < static_cast<T>(box.dyMin) || dy > static_cast<T>(box.dyMax)) return false;
  GameState.playerAlive = 0;
  return true;
}

// A sprite cell of one of the game's images (the handle is read at draw
// time, after the images have loaded).
struct SpriteCell {
  const ImageId* image;
  int left, top, right, bottom;
};
