#include "game/player/ship_control.h"

#include "engine/engine_state.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_system.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/player/player_weapons.h"
#include "game/player/power_item.h"

int PlayerKeyEdge[kPlayerKeyCount];

namespace {

// Key codes, in the order of PlayerKey.
constexpr int kPlayerKeyCodes[kPlayerKeyCount] = {
    37,   // Left arrow
    39,   // Right arrow
    38,   // Up arrow
    40,   // Down arrow
    'C',
    'V',
    16,   // Shift
    17,   // Ctrl
};

constexpr int kKeyHeld = 3;
// A volley every this many steps of a cadence counter, which wraps after
// kLastVolley volleys.
constexpr int kCadenceStep = 4;
constexpr int kCadenceWrap = kCadenceStep * kLastVolley;

constexpr int kShipWidth = 80;
constexpr int kShipHeight = 60;

// A key counts only from the second frame on which it is down.
bool Held(PlayerKey key) { return PlayerKeyEdge[key] == kKeyHeld; }

// Movement and fire need a facing; outside play it is 0.
bool Facing() { return GameState.lastSteer == 1 || GameState.lastSteer == 2; }

void Steer() {
  const float v = PowerItem.upgrade1 == 1 ? kShipSpeedUpgraded : kShipSpeed;
  // The facing is written even when the velocity was not, so from 0 the
  // first Left or Right only turns the ship.
  if (Held(kPlayerKeyLeft)) {
    if (Facing()) GameState.playerVX = -v;
    GameState.lastSteer = 2;
  }
  if (Held(kPlayerKeyRight)) {
    if (Facing()) GameState.playerVX = v;
    GameState.lastSteer = 1;
  }
  if (Held(kPlayerKeyUp) && Facing()) GameState.playerVY = -v;
  if (Held(kPlayerKeyDown) && Facing()) GameState.playerVY = v;
}

// The bomb starts with both weapons idle; it clears their enables, so no fire
// pass runs in the frame it starts. The bomb's own steps give them back.
void TriggerBomb() {
  if (GameState.bombActive != 0 || GameState.laserEnabled != 1 || GameState.shotEnabled != 1) return;
  const bool keys = (Held(kPlayerKeyV) && Held(kPlayerKeyC)) || (Held(kPlayerKeyCtrl) && Held(kPlayerKeyShift));
  if (!keys && InputState.leftDoubleClick == 0) return;
  GameState.bombActive = 1;
  GameState.laserEnabled = 0;
  GameState.shotEnabled = 0;
  GameState.bombStep = 0;
}

// One step of a weapon's cadence: volleys 1..25 on counts 4..100, then the
// count starts again, so slot 0 is never fired.
void FirePass(int* counter, void (*fireVolley)(int)) {
  if (!Facing()) return;
  *counter += 1;
  if (*counter >= kCadenceStep && *counter <= kCadenceWrap && *counter % kCadenceStep == 0) {
    fireVolley(*counter / kCadenceStep);
  }
  if (*counter >= kCadenceWrap) *counter = 0;
}

float Clamp(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

void ReadPlayerInput() {
  for (int key = 0; key < kPlayerKeyCount; ++key) qvSystem::PollKey(kPlayerKeyCodes[key], &PlayerKeyEdge[key]);
  Steer();
  TriggerBomb();
  // The mouse buttons count as Shift and Ctrl: holding both controls of one
  // weapon steps its cadence twice a frame.
  if (GameState.laserEnabled == 1 && (Held(kPlayerKeyShift) || InputState.leftDown != 0)) {
    FirePass(&GameState.laserCounter, FirePlayerLaserVolley);
  }
  if (GameState.shotEnabled == 1 && (Held(kPlayerKeyCtrl) || InputState.rightDown != 0)) {
    FirePass(&GameState.shotCounter, FirePlayerShotVolley);
  }
  if (GameState.laserEnabled == 1 && Held(kPlayerKeyC)) FirePass(&GameState.laserCounter, FirePlayerLaserVolley);
  if (GameState.shotEnabled == 1 && Held(kPlayerKeyV)) FirePass(&GameState.shotCounter, FirePlayerShotVolley);
}

void UpdatePlayerMovement() {
  GameState.playerVX = 0.0f;
  GameState.playerVY = 0.0f;
  ReadPlayerInput();
  const float band = static_cast<float>(bandOffset());
  GameState.playerX = Clamp(GameState.playerX + dt * GameState.playerVX, kShipMinX, kShipMaxX);
  GameState.playerY = Clamp(GameState.playerY + dt * GameState.playerVY, kShipMinY + band, kShipMaxY + band);
}

void DrawPlayerShip() {
  qvDraw::DrawObject(static_cast<int>(GameState.playerX), static_cast<int>(GameState.playerY), MYME1, 0, 0,
                     kShipWidth, kShipHeight);
}
