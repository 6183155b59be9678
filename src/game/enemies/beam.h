// The bosses' giant beams: a 43-step animation, one step per call, that flares
// up in front of the boss, burns, fades and starts again for as long as the
// stage timeline keeps calling it. While it burns it kills the ship inside a
// box along the beam; the beam tests the ship itself, in its draw.
#pragma once

struct BossBeamState {
  int step;     // animation step, 0..42 between calls
  int originX;  // left edge of the beam, from the boss's position at the last call
  int originY;  // top of the beam body
};

extern BossBeamState Boss1Beam;
extern BossBeamState Boss2Beam;

// One step of the beam: drawn at the origin stored by the previous call, then
// the origin follows the boss and the burning steps test the ship.
void DrawBoss1Beam();
void DrawBoss2Beam();

// The stage reset: step 0, origin parked outside the band.
void ParkBossBeam(BossBeamState& beam);
