// The ship's controls: arrow keys steer, C or Shift or the left button fire
// the laser, V or Ctrl or the right button fire the shot, and V with C, Ctrl
// with Shift or a left double-click set off the bomb.
#pragma once

// The polled keys, in polling order; each has its own key-edge word.
enum PlayerKey : int {
  kPlayerKeyLeft,
  kPlayerKeyRight,
  kPlayerKeyUp,
  kPlayerKeyDown,
  kPlayerKeyC,
  kPlayerKeyV,
  kPlayerKeyShift,
  kPlayerKeyCtrl,
  kPlayerKeyCount,
};

// Key-edge words of the polled keys (0 up, 1 pressed, 3 held, 2 released);
// they keep their values between frames and across scenes.
extern int PlayerKeyEdge[kPlayerKeyCount];

// Ship speed in each axis, px/s.
constexpr float kShipSpeed = 177.0f;
constexpr float kShipSpeedUpgraded = 207.0f;
// The ship's limits; the y limits move with the band.
constexpr float kShipMinX = 0.0f;
constexpr float kShipMaxX = 480.0f;
constexpr float kShipMinY = 60.0f;
constexpr float kShipMaxY = 360.0f;

// Reads the controls once: steering, the bomb trigger and the four fire
// passes, which fire a volley on every fourth step of their cadence counter.
void ReadPlayerInput();
// Clears the velocity, reads the controls and moves the ship within its limits.
void UpdatePlayerMovement();
// The ship's sprite at its position.
void DrawPlayerShip();
