// What the stages, the collision passes and the front field call on the small
// enemies: per kind a spawner (or spawn timer), a mover, a draw that also
// plays the death explosion, and a mark-destroyed function.
//
// Movers and draws run over every record of their table, parked ones
// included. A mover keeps no state outside its records: calling it n times in
// a frame moves the kind n steps of dt. The draw, not the mover, ends a
// destroyed enemy's life once its explosion has played.
#pragma once

#include "game/enemies/enemy_records.h"

// ---- wave kinds: refill every free record at the right edge ----
void SpawnZak1AWave();
void SpawnZak1BWave();
void SpawnZak2BWave();
void SpawnZak3BWave();
void SpawnZak7AWave();
void SpawnZak7BWave();

void MoveZak1A();
void MoveZak1B();
void MoveZak2B();
void MoveZak3B();
void MoveZak7A();
void MoveZak7B();

void DrawZak1A();
void DrawZak1B();
void DrawZak2B();
void DrawZak3B();
void DrawZak7A();
void DrawZak7B();

// ---- pattern kinds: per-record spawn clocks, five-phase flights ----
void RunZak12ASpawnTimer();
void RunZak12BSpawnTimer();
void RunZak12CSpawnTimer();
void RunZak12DSpawnTimer();
void RunZak4ASpawnTimer();
void RunZak4BSpawnTimer();
void RunZak4CSpawnTimer();
void RunZak4DSpawnTimer();

// Put record `record` (0 to 4) into play at the kind's entry point, if free.
void SpawnZak12A(int record);
void SpawnZak12B(int record);
void SpawnZak12C(int record);
void SpawnZak12D(int record);
void SpawnZak4A(int record);
void SpawnZak4B(int record);
void SpawnZak4C(int record);
void SpawnZak4D(int record);

void MoveZak12A();
void MoveZak12B();
void MoveZak12C();
void MoveZak12D();
void MoveZak4A();
void MoveZak4B();
void MoveZak4C();
void MoveZak4D();

void DrawZak12A();
void DrawZak12B();
void DrawZak12C();
void DrawZak12D();
void DrawZak4A();
void DrawZak4B();
void DrawZak4C();
void DrawZak4D();

// ---- marks: set the record's destroyed flag; nothing else, except that
// Zak12D also plays BOM on every call. An index outside the table is ignored.
void MarkDestroyedZak1A(int record);
void MarkDestroyedZak1B(int record);
void MarkDestroyedZak2B(int record);
void MarkDestroyedZak3B(int record);
void MarkDestroyedZak7A(int record);
void MarkDestroyedZak7B(int record);
void MarkDestroyedZak12A(int record);
void MarkDestroyedZak12B(int record);
void MarkDestroyedZak12C(int record);
void MarkDestroyedZak12D(int record);
void MarkDestroyedZak4A(int record);
void MarkDestroyedZak4B(int record);
void MarkDestroyedZak4C(int record);
void MarkDestroyedZak4D(int record);
