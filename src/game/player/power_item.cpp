#include "game/player/power_item.h"

#include <algorithm>

#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "engine/rand.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

PowerItemRecord PowerItem;

namespace {

constexpr int kItemSize = 60;
constexpr float kLeftLimit = -60.0f;
constexpr int kSpawnTopY = 30;        // plus the band offset
constexpr int kSpawnYRange = 390;
constexpr int kMinSpeed = 100;
constexpr int kSpeedRange = 130;

// What a pick-up gives, by the number of items spawned since the new game or
// the last loss of the ship (3 stands for 3 or more). An item spawned before
// a loss is picked up with a count of 0 and still gives the first upgrade.
struct PickUp {
  int power;
  int upgrade2;
  int countAfter;  // -1: the count stays
};
constexpr PickUp kPickUps[] = {
    {2, 0, 1},
    {1, 0, 1},
    {1, 0, 2},
    {2, 1, -1},
};

void Park() {
  PowerItem.active = 0;
  PowerItem.x = kParkX;
  PowerItem.y = kParkY;
}

}  // namespace

void SpawnPowerItem() {
  if (PowerItem.active != 0) return;
  PowerItem.x = static_cast<float>(rightEdge());
  PowerItem.y = static_cast<float>(kSpawnTopY + bandOffset() + qv::rand() % kSpawnYRange);
  PowerItem.active = 1;
  PowerItem.collected = 0;
  PowerItem.speed = static_cast<float>(kMinSpeed + qv::rand() % kSpeedRange);
  PowerItem.spawnCount += 1;
}

void MovePowerItem() {
  if (PowerItem.active != 0) PowerItem.x -= PowerItem.speed * dt;
  if (PowerItem.x < kLeftLimit) Park();
}

void UpdatePowerItem() {
  if (PowerItem.collected >= 1) {
    const PickUp& p = kPickUps[std::clamp(PowerItem.spawnCount, 0, 3)];
    GameState.power += p.power;
    PowerItem.upgrade1 = 1;
    PowerItem.upgrade2 = p.upgrade2;
    if (p.countAfter >= 0) PowerItem.spawnCount = p.countAfter;
    Park();
    PowerItem.collected = 0;
    return;
  }
  // Drawn whether in play or not: the parked item lies outside the band.
  qvDraw::DrawObject(static_cast<int>(PowerItem.x), static_cast<int>(PowerItem.y), POWER, 0, 0, kItemSize,
                     kItemSize);
}

void CollectPowerItem() {
  qvSound::PlaySe(BOM, -1);
  PowerItem.collected = 1;
}

void ResetPowerItemFlight() {
  Park();
  PowerItem.speed = 0.0f;
  PowerItem.collected = 0;
}

void ResetPowerItem() {
  ResetPowerItemFlight();
  PowerItem.upgrade1 = 0;
  PowerItem.upgrade2 = 0;
  PowerItem.spawnCount = 0;
}
