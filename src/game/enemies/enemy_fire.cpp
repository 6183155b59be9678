#include "game/enemies/enemy_fire.h"

#include <cmath>
#include <span>

#include "engine/rand.h"
#include "game/enemies/enemy_records.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/game_state.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
// Aimed shots make for this point of the ship's 80 x 60 sprite.
constexpr float kAimOffset = 22.0f;

struct Offset {
  float x, y;
};

// Starts a free aimed shot at `from` + `offset` towards the ship.
void Launch(AimedShot& s, float fromX, float fromY, Offset offset) {
  s.x = fromX + offset.x;
  s.y = fromY + offset.y;
  s.startX = s.x;
  s.startY = s.y;
}

void AimAtShip(AimedShot& s) {
  s.aimX = GameState.playerX + kAimOffset - s.x;
  s.aimY = GameState.playerY + kAimOffset - s.y;
  s.angle = AimAngle(s.aimX, s.aimY);
}

// ---- bursts: group g of the table belongs to enemy record g ----

struct BurstFire {
  BurstGroup (&groups)[kBurstGroups];
  WaveEnemy (&enemies)[kWaveSmallCount];
  int firstSpeed;  // shot j flies at firstSpeed + 10 j px/s
};
static_assert(kBurstGroups == kWaveSmallCount);

constexpr Offset kBurstOffset{15.0f, 10.0f};

void FireBurst(const BurstFire& f) {
  for (int g = 0; g < kBurstGroups; ++g) {
    const WaveEnemy& e = f.enemies[g];
    DriftShot (&shots)[kBurstShots] = f.groups[g].shots;
    for (DriftShot& s : shots) {
      if (s.active != 0) continue;
      s.x = e.x + kBurstOffset.x;
      s.y = e.y + kBurstOffset.y;
      s.vy = 0.0f;
      s.active = 1;
      for (int k = 0; k < kBurstShots; ++k) shots[k].vx = static_cast<float>(f.firstSpeed + 10 * k);
    }
  }
}

// ---- aimed singles: bullet k belongs to enemy record k ----

template <class Enemy>
struct SingleFire {
  std::span<AimedShot> shots;
  std::span<const Enemy> enemies;  // as many as shots
  Offset offset;
  int baseSpeed;  // plus rand() % 100 per bullet
};

template <class Enemy>
void FireSingles(const SingleFire<Enemy>& f) {
  const size_t count = f.shots.size() < f.enemies.size() ? f.shots.size() : f.enemies.size();
  for (size_t k = 0; k < count; ++k) {
    AimedShot& s = f.shots[k];
    if (s.active != 0) continue;
    Launch(s, f.enemies[k].x, f.enemies[k].y, f.offset);
    s.speed = static_cast<float>(f.baseSpeed + qv::rand() % 100);
    AimAtShip(s);
    s.active = 1;
  }
}

constexpr Offset kZakOffset{20.0f, 17.0f};
constexpr Offset kZak7Offset{32.0f, 22.0f};
constexpr Offset kZak12Offset{42.0f, 50.0f};

// ---- volleys: every shot of the table from one record, on one aim line ----

constexpr Offset kVolleyOffset{50.0f, 50.0f};

// Shot i of a volley flies at 260 + 20 i px/s.
void FireVolley(std::span<AimedShot> shots, const TimedWaveEnemy& from) {
  for (AimedShot& s : shots) {
    if (s.active != 0) continue;
    Launch(s, from.x, from.y, kVolleyOffset);
    s.active = 1;
    for (size_t i = 0; i < shots.size(); ++i) shots[i].speed = static_cast<float>(260 + 20 * static_cast<int>(i));
    AimAtShip(s);
  }
}

}  // namespace

float AimAngle(float dx, float dy) {
  float angle = dx == 0.0f ? kHalfPi : static_cast<float>(std::atan(static_cast<double>(dy / dx)));
  if (dx < 0.0f || (dx == 0.0f && dy <= 0.0f)) angle += kPi;
  return angle;
}

void FireBlz0Burst() { FireBurst({Blz0Shots, Zak1ATable, 240}); }
void FireBlz01Burst() { FireBurst({Blz01Shots, Zak1BTable, 260}); }

void FireZak1Aimed() { FireSingles<WaveEnemy>({Val1624ShotsE, Zak1BTable, kZakOffset, 100}); }
void FireZak2Aimed() { FireSingles<WaveEnemy>({Val1624ShotsF, Zak2BTable, kZakOffset, 100}); }
void FireZak3Aimed() { FireSingles<WaveEnemy>({Val1624ShotsG, Zak3BTable, kZakOffset, 100}); }
void FireZak7AimedA() { FireSingles<WaveEnemy>({Val1624ShotsA, Zak7ATable, kZak7Offset, 100}); }
void FireZak7AimedB() { FireSingles<WaveEnemy>({Val1624ShotsD, Zak7BTable, kZak7Offset, 100}); }
void FireZak12AimedA(int) { FireSingles<TimedWaveEnemy>({Val11ShotsA, Zak12ATable, kZak12Offset, 210}); }
void FireZak12AimedB(int) { FireSingles<TimedWaveEnemy>({Val11ShotsB, Zak12BTable, kZak12Offset, 210}); }

void FireZak4FirstVolleyA(int) { FireVolley(Val2024ShotsA, Zak4ATable[0]); }
void FireZak4SecondVolleyA(int) { FireVolley(Val2024ShotsB, Zak4ATable[1]); }
void FireZak4FirstVolleyB(int) { FireVolley(Val2024ShotsC, Zak4BTable[0]); }
void FireZak4SecondVolleyB(int) { FireVolley(Val2024ShotsD, Zak4BTable[1]); }
