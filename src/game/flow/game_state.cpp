/*
 * Holds the single GameState record and three resets. ResetForNewGame sets the run-wide values.
 * ResetStageState clears the per-stage flags, parks the wave enemies and their shots, and scatters
 * the stars. ResetBossesAndBullets parks both bosses, their beams, their projectiles and the clear
 * blasts. ResetStageState reseeds qv::rand from the clock first. After that, every random frame
 * and star position in the call follows the fixed order of the calls, so adding or reordering a
 * reset that calls rand changes the values each table receives.
 */
#include "game/flow/game_state.h"

#include "engine/profile.h"
#include "engine/qv_system.h"
#include "engine/rand.h"
#include "game/enemies/beam.h"
#include "game/enemies/boss.h"
#include "game/enemies/enemy_records.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/backgrounds.h"
#include "game/flow/stage_clear.h"
#include "game/player/bomb.h"
#include "game/player/player_weapons.h"
#include "game/player/power_item.h"
#include "game/player/ship_life.h"

GameStateRecord GameState;

namespace {
// An enemy table out of play: every field 0, each record parked at (kParkX, y).
template <class Record, int N>
void ResetEnemyTable(Record (&table)[N], float parkY) {
  for (Record& r : table) {
    // Record{} zeroes every field, so records that carry an angle get 0 here, not kResetAngle.
    r = Record{};
    r.x = kParkX;
    r.y = parkY;
  }
}
}  // namespace

void ResetForNewGame() {
  LayBackgroundStrips();
  GameState.playerX = kShipStartX;
  // Only y takes the band offset, so the ship starts inside the play band of the current display
  // profile.
  GameState.playerY = kShipStartY + static_cast<float>(bandOffset());
  GameState.score = 0;
  GameState.energy = kNewGameEnergy;
  GameState.progress = 0.0f;
  GameState.power = kNewGamePower;
  ResetPowerItem();
}

void ResetStageState() {
  // Seeding from the calendar time gives each stage a different random sequence.
  qv::srand(static_cast<unsigned>(qvSystem::CalendarTime()));
  GameState.sceneFrame = 0;
  GameState.fieldFrame = 0;
  GameState.playerVX = 0.0f;
  GameState.playerVY = 0.0f;
  GameState.laserCounter = 0;
  GameState.shotCounter = 0;
  GameState.progress = 0.0f;
  GameState.bombActive = 0;
  GameState.bombStep = 0;
  // The ship is alive again. StrikesShip returns false at once while playerAlive is 0, so until
  // this point no shot can hit.
  GameState.playerAlive = 1;
  GameState.paused = 0;
  GameState.continuePrompt = 0;
  GameState.invulnerable = 0;
  GameState.invulnerableTimer = 0;
  // Re-enables the laser. The ending runs RunBomb only while laserEnabled is 0.
  GameState.laserEnabled = 1;
  GameState.shotEnabled = 1;
  ResetPowerItemFlight();
  ParkBurstPieces();
  ParkBombFragments();
  ParkPlayerShots();
  // Ordinary wave enemies wait below the band at kParkY. The Zak12 and Zak4 tables from 793 wait
  // above it at kParkTimedWaveY.
  ResetEnemyTable(Zak1ATable, kParkY);
  ResetEnemyTable(Zak1BTable, kParkY);
  ResetEnemyTable(Zak2BTable, kParkY);
  ResetEnemyTable(Zak3BTable, kParkY);
  ResetEnemyTable(Zak7ATable, kParkY);
  ResetEnemyTable(Zak7BTable, kParkY);
  ResetEnemyTable(Zak12ATable, kParkTimedWaveY);
  ResetEnemyTable(Zak12BTable, kParkTimedWaveY);
  ResetEnemyTable(Zak12CTable, kParkTimedWaveY);
  ResetEnemyTable(Zak12DTable, kParkTimedWaveY);
  ResetEnemyTable(Zak4ATable, kParkTimedWaveY);
  ResetEnemyTable(Zak4BTable, kParkTimedWaveY);
  ResetEnemyTable(Zak4CTable, kParkTimedWaveY);
  ResetEnemyTable(Zak4DTable, kParkTimedWaveY);
  // The wave enemies' shots. The random frames are drawn in this order, and
  // before the stars.
  ResetBurstShots(Blz0Shots);
  ResetBurstShots(Blz01Shots);
  ResetAimedShots(Val11ShotsA);
  ResetAimedShots(Val11ShotsB);
  ResetAimedShots(Val2024ShotsB);
  ResetAimedShots(Val2024ShotsD);
  ResetAimedShots(Val1624ShotsA);
  ResetAimedShots(Val2024ShotsA);
  ResetAimedShots(Val2024ShotsC);
  // D and E keep their angle but take a random frame. F and G are parked without any rand call.
  ParkAimedShotsNewFrame(Val1624ShotsD);
  ParkAimedShotsNewFrame(Val1624ShotsE);
  ParkAimedShots(Val1624ShotsF);
  ParkAimedShots(Val1624ShotsG);
  ScatterStars();
}

void ResetBossesAndBullets() {
  ResetBoss1();
  ResetBoss2();
  // Beams hold no random frame, so parking them before the step shots does not affect the random
  // sequence.
  ParkBossBeam(Boss1Beam);
  ParkBossBeam(Boss2Beam);
  // The bosses' step shots, then their bullets, missiles, fans and spirals
  // (random frames drawn in this order).
  ParkStepLanes(BlzShotsStage1);
  ParkStepLanes(BlzShotsStage2);
  ParkStepLanes(Blzbs25ShotsA);
  ParkStepShots(Bslz2ShotsA);
  ParkStepShots(Bslz2ShotsB);
  ParkStepShots(Bslz2ShotsC);
  // Hook shots also clear their timers, so their pattern restarts at the clock's first row.
  ParkHookShots(Blzs10ShotsA);
  ParkHookShots(Blzs10ShotsD);
  ParkStepLanes(Blzs1xShots);
  // Each fan table draws kFanShots random numbers, one per shot.
  ResetFanShots(Val2024ShotsF);
  ResetFanShots(Val2024ShotsG);
  ResetFanShots(Val2024ShotsH);
  ResetFanShots(Val2024ShotsI);
  ResetFanShots(Val2024ShotsJ);
  // Each timed table draws one number per record, in index order: 20, 35, 25, 25, 3, 36 and 72 in
  // turn.
  ResetTimedAimedShots(Val2024ShotsK);
  ResetTimedAimedShots(Val2024ShotsL);
  ResetTimedAimedShots(Val2024ShotsM);
  ResetTimedAimedShots(Val2024ShotsN);
  ResetTimedAimedShots(Miso1Missiles);
  ResetTimedAimedShots(Blw21ShotsA);
  ResetTimedAimedShots(Blw21ShotsB);
  // The stage-clear blasts are parked last.
  ParkClearBlasts();
}
