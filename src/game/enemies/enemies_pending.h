// Stand-in declarations of the small enemies' calls that the stages make,
// until the enemy kinds are built: per kind a spawner or spawn timer, a
// mover and a draw.
#pragma once

void SpawnZak1AWave();
void SpawnZak1BWave();
void SpawnZak2BWave();
void SpawnZak3BWave();
void SpawnZak7AWave();
void SpawnZak7BWave();

void RunZak12ASpawnTimer();
void RunZak12BSpawnTimer();
void RunZak12CSpawnTimer();
void RunZak12DSpawnTimer();
void RunZak4ASpawnTimer();
void RunZak4BSpawnTimer();
void RunZak4CSpawnTimer();
void RunZak4DSpawnTimer();

void MoveZak1A();
void MoveZak1B();
void MoveZak2B();
void MoveZak3B();
void MoveZak7A();
void MoveZak7B();
void MoveZak12A();
void MoveZak12B();
void MoveZak12C();
void MoveZak12D();
void MoveZak4A();
void MoveZak4B();
void MoveZak4C();
void MoveZak4D();

void DrawZak1A();
void DrawZak1B();
void DrawZak2B();
void DrawZak3B();
void DrawZak7A();
void DrawZak7B();
void DrawZak12A();
void DrawZak12B();
void DrawZak12C();
void DrawZak12D();
void DrawZak4A();
void DrawZak4B();
void DrawZak4C();
void DrawZak4D();
