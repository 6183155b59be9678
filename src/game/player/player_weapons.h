// The ship's two weapons, the laser and the shot. Each lane of each weapon is
// a fixed table of shot slots; a volley puts one shot into slot k of every
// lane that is switched on and free. Slot 0 is never filled. The shots move,
// leave and hit in the shot collision pass.
#pragma once

struct ShotSlot {
  int x;       // sprite's top-left corner
  int y;
  int vx;      // pixels per frame to the right
  int vy;      // pixels per frame away from the centre line (side lanes only)
  int active;  // 1 while in flight
};

constexpr int kShotSlotCount = 26;
// Volleys fill slots 1 to this.
constexpr int kLastVolley = 25;

extern ShotSlot PlayerLaserCenter[kShotSlotCount];
extern ShotSlot PlayerLaserUp[kShotSlotCount];    // with the first upgrade
extern ShotSlot PlayerLaserDown[kShotSlotCount];  // with the first upgrade
extern ShotSlot PlayerShotsCenter[kShotSlotCount];
extern ShotSlot PlayerShotsUp1[kShotSlotCount];    // inner lanes: the first upgrade
extern ShotSlot PlayerShotsDown1[kShotSlotCount];
extern ShotSlot PlayerShotsUp2[kShotSlotCount];    // outer lanes: the second upgrade
extern ShotSlot PlayerShotsDown2[kShotSlotCount];

// Fill slot k (1..25) of the laser lanes, or of the shot lanes, that are on
// and free. SHOT plays only when the centre lane took a shot. Any other k
// does nothing.
void FirePlayerLaserVolley(int k);
void FirePlayerShotVolley(int k);

// Draws every shot in flight, facing as the ship last steered.
void DrawPlayerShots();

// The stage reset: every slot free and parked; velocities kept.
void ParkPlayerShots();
