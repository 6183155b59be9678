// Fire starters of the small enemies: each puts every free shot of its
// projectile table into flight from its enemy (plus a fixed offset), with
// its speed and, for aimed shots, the direction of the ship. From then on
// the projectile table owns the shot.
#pragma once

// Called by the stage timelines inside the kinds' windows.
void FireBlz0Burst();   // Zak1A: a file of six shots per record
void FireBlz01Burst();  // Zak1B
void FireZak1Aimed();   // Zak1B: one aimed bullet per record
void FireZak2Aimed();
void FireZak3Aimed();
void FireZak7AimedA();
void FireZak7AimedB();

// Called by the pattern movers from inside their firing phases. The record
// index is passed but not used: a starter fires for every shot of its table
// that is free, and a volley always leaves from the same record.
void FireZak12AimedA(int record);
void FireZak12AimedB(int record);
void FireZak4FirstVolleyA(int record);   // from Zak4A record 0
void FireZak4SecondVolleyA(int record);  // from Zak4A record 1
void FireZak4FirstVolleyB(int record);   // from Zak4B record 0
void FireZak4SecondVolleyB(int record);  // from Zak4B record 1

// The direction from a launch point to a target (dx, dy apart), with y
// growing downwards: between -pi/2 and 3pi/2; a target straight above or on
// the launch point gives 3pi/2.
float AimAngle(float dx, float dy);
