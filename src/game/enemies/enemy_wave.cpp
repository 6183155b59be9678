// The wave kinds: a steady stream from the right edge, each free record
// refilled at once with a random height and speed. They fly straight left;
// Zak1B and Zak2B steer towards the ship's height, Zak3B only sinks.
#include "engine/engine_state.h"
#include "engine/profile.h"
#include "engine/rand.h"
#include "game/enemies/enemy_kinds.h"
#include "game/enemies/enemy_shapes.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

WaveEnemy Zak1ATable[kWaveSmallCount];
WaveEnemy Zak1BTable[kWaveSmallCount];
WaveEnemy Zak2BTable[kWaveSmallCount];
WaveEnemy Zak3BTable[kWaveSmallCount];
WaveEnemy Zak7ATable[kWaveLargeCount];
WaveEnemy Zak7BTable[kWaveLargeCount];

namespace {

using namespace enemies;

// One random spawn value: base + rand() % range. A range of 0 draws nothing;
// for the velocities it also leaves the field as it was.
struct SpawnDraw {
  int range;
  int base;
};

struct WaveShape {
  WaveEnemy* table;
  int count;
  // Spawn: the draws are taken in this order, y, vy, vx, record by record.
  SpawnDraw y;
  int bandFactor;  // y follows the band offset this many times
  SpawnDraw vy;
  SpawnDraw vx;
  // Motion of a record in play.
  bool movesX;
  bool movesY;
  float steer;  // vertical speed towards the ship's y after each step; 0: none
  Limits limits;
  ExplosionShape explosion;
};

enum WaveKind { kZak1A, kZak1B, kZak2B, kZak3B, kZak7A, kZak7B, kWaveKindCount };

constexpr Limits kLeftOfBand60{FixedAt(-60.0f), kNoEdge, kNoEdge, kNoEdge};
constexpr Limits kLeftOfBand80{FixedAt(-80.0f), kNoEdge, kNoEdge, kNoEdge};
// Zak3B sinks out at 480 in every profile.
constexpr Limits kBelow480{kNoEdge, kNoEdge, kNoEdge, FixedAt(480.0f)};

constexpr ExplosionShape kZak7Explosion{&ZAK7, 80, 60, &ZBAK2B, 7, 5, nullptr, 0, 0, {}, true, false};

const WaveShape kWaveKinds[kWaveKindCount] = {
    {Zak1ATable, kWaveSmallCount, {410, 20}, 1, {0, 0}, {90, 110}, true, false, 0.0f, kLeftOfBand60,
     {&ZAK1, 60, 50, &ZBAK3B, 9, 3, &ZBAK3B, 80, 4, {{6, 6}, {-6, -2}, {6, -6}, {-1, 6}}, true, false}},
    {Zak1BTable, kWaveSmallCount, {410, 20}, 1, {10, 0}, {60, 180}, true, true, 50.0f, kLeftOfBand60,
     {&ZAK1, 60, 50, &ZBAK2B, 7, 3, &ZBAK6B, 40, 3, {{5, 5}, {-6, -6}, {6, -4}}, true, false}},
    {Zak2BTable, kWaveSmallCount, {410, 20}, 1, {10, 0}, {80, 200}, true, true, 55.0f, kLeftOfBand60,
     {&ZAK2, 60, 50, &ZBAK2B, 7, 3, &ZBAK6B, 40, 5, {{4, 6}, {-6, -5}, {6, -3}, {-6, 6}, {-5, 5}}, true,
      false}},
    // Zak3B never moves in x: it stays at the right edge, just outside the band.
    {Zak3BTable, kWaveSmallCount, {410, 20}, 1, {10, 0}, {0, 0}, false, true, 0.0f, kBelow480,
     {&ZAK3, 60, 50, &ZBAK2B, 7, 4, nullptr, 0, 0, {}, true, false}},
    {Zak7ATable, kWaveLargeCount, {0, 110}, 2, {20, -10}, {200, 60}, true, true, 0.0f, kLeftOfBand80,
     kZak7Explosion},
    {Zak7BTable, kWaveLargeCount, {0, 310}, 2, {20, -10}, {200, 60}, true, true, 0.0f, kLeftOfBand80,
     kZak7Explosion},
};

int Roll(SpawnDraw d) { return d.range > 0 ? d.base + qv::rand() % d.range : d.base; }

void SpawnWave(WaveKind kind) {
  const WaveShape& s = kWaveKinds[kind];
  for (int i = 0; i < s.count; ++i) {
    WaveEnemy& r = s.table[i];
    if (r.active != 0) continue;
    const int y = Roll(s.y) + s.bandFactor * bandOffset();
    if (s.vy.range > 0) r.vy = static_cast<float>(Roll(s.vy));
    if (s.vx.range > 0) r.vx = static_cast<float>(Roll(s.vx));
    r.x = static_cast<float>(rightEdge());
    r.y = static_cast<float>(y);
    r.active = 1;
    r.destroyed = 0;
    r.explosionFrame = 0;
    r.spawnTimer = 0;
  }
}

void MoveWave(WaveKind kind) {
  const WaveShape& s = kWaveKinds[kind];
  for (int i = 0; i < s.count; ++i) {
    WaveEnemy& r = s.table[i];
    if (r.active == 1) {
      if (s.movesX) r.x = r.x - r.vx * dt;
      if (s.movesY) r.y = r.y + r.vy * dt;
      // The new y against the ship's: the new speed applies from the next step.
      if (s.steer != 0.0f) {
        if (r.y > GameState.playerY) {
          r.vy = -s.steer;
        } else if (r.y < GameState.playerY) {
          r.vy = s.steer;
        }
      }
    }
    if (OutsideLimits(s.limits, r.x, r.y)) ParkEnemy(r);
  }
}

void DrawWave(WaveKind kind) {
  const WaveShape& s = kWaveKinds[kind];
  DrawEnemyTable(s.table, s.count, s.explosion);
}

void MarkWave(WaveKind kind, int record) {
  const WaveShape& s = kWaveKinds[kind];
  MarkEnemy(s.table, s.count, record);
}

}  // namespace

void SpawnZak1AWave() { SpawnWave(kZak1A); }
void SpawnZak1BWave() { SpawnWave(kZak1B); }
void SpawnZak2BWave() { SpawnWave(kZak2B); }
void SpawnZak3BWave() { SpawnWave(kZak3B); }
void SpawnZak7AWave() { SpawnWave(kZak7A); }
void SpawnZak7BWave() { SpawnWave(kZak7B); }

void MoveZak1A() { MoveWave(kZak1A); }
void MoveZak1B() { MoveWave(kZak1B); }
void MoveZak2B() { MoveWave(kZak2B); }
void MoveZak3B() { MoveWave(kZak3B); }
void MoveZak7A() { MoveWave(kZak7A); }
void MoveZak7B() { MoveWave(kZak7B); }

void DrawZak1A() { DrawWave(kZak1A); }
void DrawZak1B() { DrawWave(kZak1B); }
void DrawZak2B() { DrawWave(kZak2B); }
void DrawZak3B() { DrawWave(kZak3B); }
void DrawZak7A() { DrawWave(kZak7A); }
void DrawZak7B() { DrawWave(kZak7B); }

void MarkDestroyedZak1A(int record) { MarkWave(kZak1A, record); }
void MarkDestroyedZak1B(int record) { MarkWave(kZak1B, record); }
void MarkDestroyedZak2B(int record) { MarkWave(kZak2B, record); }
void MarkDestroyedZak3B(int record) { MarkWave(kZak3B, record); }
void MarkDestroyedZak7A(int record) { MarkWave(kZak7A, record); }
void MarkDestroyedZak7B(int record) { MarkWave(kZak7B, record); }
