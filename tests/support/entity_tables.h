// Every entity table of a stage (enemies, the death burst, bomb fragments,
// the player's shots and every enemy projectile table), visited in turn, for
// tests and benchmarks that put whole tables into play or count them.
#pragma once

#include "game/enemies/enemy_records.h"
#include "game/enemies/projectile_records.h"
#include "game/player/bomb.h"
#include "game/player/player_weapons.h"
#include "game/player/ship_life.h"

template <class Visit>
void EveryEntityTable(Visit&& v) {
  v(Zak1ATable), v(Zak1BTable), v(Zak2BTable), v(Zak3BTable), v(Zak7ATable), v(Zak7BTable);
  v(Zak12ATable), v(Zak12BTable), v(Zak12CTable), v(Zak12DTable);
  v(Zak4ATable), v(Zak4BTable), v(Zak4CTable), v(Zak4DTable);
  v(BurstPieces), v(BombFragmentTable);
  v(PlayerLaserCenter), v(PlayerLaserUp), v(PlayerLaserDown), v(PlayerShotsCenter);
  v(PlayerShotsUp1), v(PlayerShotsDown1), v(PlayerShotsUp2), v(PlayerShotsDown2);
  v(Blz0Shots), v(Blz01Shots), v(Val11ShotsA), v(Val11ShotsB);
  v(Val2024ShotsA), v(Val2024ShotsB), v(Val2024ShotsC), v(Val2024ShotsD);
  v(Val1624ShotsA), v(Val1624ShotsD), v(Val1624ShotsE), v(Val1624ShotsF), v(Val1624ShotsG);
  v(BlzShotsStage1), v(BlzShotsStage2), v(Blzbs25ShotsA), v(Blzs1xShots);
  v(Bslz2ShotsA), v(Bslz2ShotsB), v(Bslz2ShotsC), v(Blzs10ShotsA), v(Blzs10ShotsD);
  v(Val2024ShotsF), v(Val2024ShotsG), v(Val2024ShotsH), v(Val2024ShotsI), v(Val2024ShotsJ);
  v(Val2024ShotsK), v(Val2024ShotsL), v(Val2024ShotsM), v(Val2024ShotsN), v(Miso1Missiles);
  v(Blw21ShotsA), v(Blw21ShotsB);
}
