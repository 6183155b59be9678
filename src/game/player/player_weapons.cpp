#include "game/player/player_weapons.h"

#include <initializer_list>

#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/player/power_item.h"

ShotSlot PlayerLaserCenter[kShotSlotCount];
ShotSlot PlayerLaserUp[kShotSlotCount];
ShotSlot PlayerLaserDown[kShotSlotCount];
ShotSlot PlayerShotsCenter[kShotSlotCount];
ShotSlot PlayerShotsUp1[kShotSlotCount];
ShotSlot PlayerShotsDown1[kShotSlotCount];
ShotSlot PlayerShotsUp2[kShotSlotCount];
ShotSlot PlayerShotsDown2[kShotSlotCount];

namespace {

enum class Needs { Nothing, Upgrade1, Upgrade2 };

// One lane: where its shots start from the ship's truncated corner, how they
// fly, when the lane is on, and its pictures for the two facings.
struct Lane {
  ShotSlot* slots;
  int dx, dy;
  int vx;
  int vy;        // 0: the centre lanes, which leave vy as it is
  Needs needs;
  const ImageId* imageRight;  // GameState.lastSteer 1
  const ImageId* imageLeft;   // GameState.lastSteer 2
  int height;                 // source rectangle (0, 0)-(60, height)
};

constexpr int kLaneWidth = 60;

// Centre lane first in each weapon: its shot decides the sound.
const Lane kLaserLanes[] = {
    {PlayerLaserCenter, 48, 0, 10, 0, Needs::Nothing, &MYLZ1, &MYLZ1_1, 60},
    {PlayerLaserUp, 50, 0, 10, 2, Needs::Upgrade1, &MYLZ2, &MYLZ2_1, 60},
    {PlayerLaserDown, 50, 0, 10, 2, Needs::Upgrade1, &MYLZ3, &MYLZ3_1, 60},
};
const Lane kShotLanes[] = {
    {PlayerShotsCenter, 48, 15, 10, 0, Needs::Nothing, &MYSHOT1, &MYSHOT1, 30},
    {PlayerShotsUp1, 50, 10, 14, 2, Needs::Upgrade1, &MYSHOT11, &MYSHOT11, 40},
    {PlayerShotsDown1, 50, 10, 14, 2, Needs::Upgrade1, &MYSHOT12, &MYSHOT12, 40},
    {PlayerShotsUp2, 50, 10, 10, 4, Needs::Upgrade2, &MYSHOT13, &MYSHOT13, 40},
    {PlayerShotsDown2, 50, 10, 10, 4, Needs::Upgrade2, &MYSHOT14, &MYSHOT14, 40},
};
constexpr int kLaserLaneCount = sizeof kLaserLanes / sizeof kLaserLanes[0];
constexpr int kShotLaneCount = sizeof kShotLanes / sizeof kShotLanes[0];

// Drawing order: side lanes under the centre lane, outer under inner.
const Lane* const kLaserDrawOrder[] = {&kLaserLanes[1], &kLaserLanes[2], &kLaserLanes[0]};
const Lane* const kShotDrawOrder[] = {&kShotLanes[3], &kShotLanes[4], &kShotLanes[1], &kShotLanes[2],
                                      &kShotLanes[0]};

bool LaneOn(Needs needs) {
  switch (needs) {
    case Needs::Upgrade1: return PowerItem.upgrade1 == 1;
    case Needs::Upgrade2: return PowerItem.upgrade2 == 1;
    case Needs::Nothing: break;
  }
  return true;
}

void FireVolley(const Lane* lanes, int laneCount, int k) {
  if (k < 1 || k > kLastVolley) return;
  const int shipX = static_cast<int>(GameState.playerX);
  const int shipY = static_cast<int>(GameState.playerY);
  for (int i = 0; i < laneCount; ++i) {
    const Lane& lane = lanes[i];
    ShotSlot& s = lane.slots[k];
    // A shot still in flight keeps its slot: the volley leaves a gap there.
    if (!LaneOn(lane.needs) || s.active != 0) continue;
    s.x = shipX + lane.dx;
    s.y = shipY + lane.dy;
    s.vx = lane.vx;
    if (lane.vy != 0) s.vy = lane.vy;
    s.active = 1;
    if (i == 0) qvSound::PlaySe(SHOT, -1);
  }
}

void DrawLanes(const Lane* const* order, int laneCount) {
  const int steer = GameState.lastSteer;
  if (steer != 1 && steer != 2) return;
  for (int slot = 0; slot < kShotSlotCount; ++slot) {
    for (int i = 0; i < laneCount; ++i) {
      const Lane& lane = *order[i];
      const ShotSlot& s = lane.slots[slot];
      if (s.active == 0) continue;
      const ImageId image = steer == 1 ? *lane.imageRight : *lane.imageLeft;
      qvDraw::DrawObject(s.x, s.y, image, 0, 0, kLaneWidth, lane.height);
    }
  }
}

}  // namespace

void FirePlayerLaserVolley(int k) { FireVolley(kLaserLanes, kLaserLaneCount, k); }

void FirePlayerShotVolley(int k) { FireVolley(kShotLanes, kShotLaneCount, k); }

void DrawPlayerShots() {
  DrawLanes(kLaserDrawOrder, kLaserLaneCount);
  DrawLanes(kShotDrawOrder, kShotLaneCount);
}

void ParkPlayerShots() {
  for (ShotSlot* table : {PlayerLaserCenter, PlayerLaserUp, PlayerLaserDown, PlayerShotsCenter, PlayerShotsUp1,
                          PlayerShotsDown1, PlayerShotsUp2, PlayerShotsDown2}) {
    for (int i = 0; i < kShotSlotCount; ++i) {
      table[i].x = kParkIntX;
      table[i].y = kParkIntY;
      table[i].active = 0;
    }
  }
}
