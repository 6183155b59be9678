// The power item: one pick-up that flies in from the right edge at timed
// moments of a stage and, once touched, gives points, power and the weapon
// upgrades. The touch itself is tested by the shot collision pass, which calls
// CollectPowerItem; the next UpdatePowerItem applies it.
#pragma once

struct PowerItemRecord {
  float x;          // top-left corner of the 60x60 sprite
  float y;
  float speed;      // leftward, px/s
  int active;       // 1 while in play
  int collected;    // 1 from the pick-up until the next UpdatePowerItem
  int upgrade1;     // faster ship, laser side lanes, inner shot side lanes
  int upgrade2;     // outer shot side lanes
  int spawnCount;   // items spawned since the new game or the last loss of the ship
};

extern PowerItemRecord PowerItem;

// Puts the item into play at the right edge unless it already is.
void SpawnPowerItem();
// Moves the item left and parks it once it has left the band.
void MovePowerItem();
// Applies a pick-up (power and upgrades by the spawn count) and parks the
// item, or else draws it.
void UpdatePowerItem();
// The pick-up: plays BOM; the next UpdatePowerItem applies it.
void CollectPowerItem();

// The stage reset: the item parked and still; upgrades and spawn count kept.
void ResetPowerItemFlight();
// The new-game reset: the stage reset plus no upgrades and no spawns.
void ResetPowerItem();
