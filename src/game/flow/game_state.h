// The one record of the current run, shared by every part of the game, and
// the resets that bring the game's tables to their starting state.
#pragma once

struct GameStateRecord {
  int levelFlag2;         // 1 while a game runs: scoring on, stage clears lead on
  int sceneFrame;         // frame counter of a stage or the ending
  int fieldFrame;         // front-field animation counter, 0..10
  float playerX;          // ship's top-left corner
  float playerY;
  float playerVX;         // px/s
  float playerVY;
  int laserCounter;       // fire cadence counters, 0..100
  int shotCounter;
  int score;              // at most 999,999,999
  int highScore;          // best score of this program run
  int energy;             // the continue prompt comes at 0 or below
  float progress;         // the scene timeline, 20 units per second
  int bombActive;
  int bombStep;           // 0..48
  int power;              // added into every score award
  int playerAlive;        // an enemy hit writes 0
  int paused;             // the stage is frozen (S key or continue prompt)
  int continuePrompt;     // the continue picture is up
  int invulnerable;
  int invulnerableTimer;  // invulnerability ends at 249
  int laserEnabled;       // 0 while a bomb runs
  int shotEnabled;
  int lastSteer;          // 1 right, 2 left, 0 outside play
};

extern GameStateRecord GameState;

// Inactive records of every entity table wait here, far outside the play
// band, so that the loops that run over every record show and hit nothing.
constexpr float kParkX = -500.0f;          // float-positioned records
constexpr float kParkY = 2550.0f;
constexpr float kParkTimedWaveY = -2550.0f;  // timed wave enemies sit above instead
constexpr float kBoss1ParkX = -640.0f;     // boss 1 waits at its entry position
constexpr float kBoss1ParkY = -800.0f;
constexpr int kParkIntX = -500;            // integer-positioned records
constexpr int kParkIntY = 500;
// The angle most angle-carrying records get at a reset: -3 degrees in radians.
constexpr float kResetAngle = -0.05235988f;

// Ship start and the values of a new game.
constexpr float kShipStartX = 60.0f;
constexpr float kShipStartY = 240.0f;  // plus the band offset
constexpr int kNewGameEnergy = 999;
constexpr int kNewGamePower = 5;

// A new game: score, energy, power, ship position, background strips.
void ResetForNewGame();
// A new stage: the per-stage game state, the stars and every wave table;
// reseeds the random numbers from the clock.
void ResetStageState();
// Both bosses, their beams, their projectiles and the stage-clear blasts.
void ResetBossesAndBullets();
