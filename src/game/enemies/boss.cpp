#include "game/enemies/boss.h"

#include <limits>

#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/stage_clear.h"

BossState Boss1State;
BossState Boss2State;

namespace {

// A movement script is a list of clock ranges, each with one effect. Every
// frame the clock advances and every row whose range holds the new clock is
// applied, in order; a clock that falls between two ranges moves nothing.
enum class Effect {
  kPlace,   // x = the right-relative x `a`, y = 90 + band offset
  kMove,    // x += a * dt, y += b * dt
  kRewind,  // clock = a
};

struct ScriptRow {
  float from;
  bool aboveFrom;  // the range starts strictly above `from`; otherwise at it
  float to;        // inclusive
  Effect effect;
  float a, b;
};

constexpr float kOpen = std::numeric_limits<float>::infinity();
constexpr float kScriptUnitsPerSecond = 10.0f;
constexpr float kHoldY = 90.0f;  // plus the band offset

// Enters from the right after six seconds, holds, bobs, flies four diagonal
// legs and loops back to the hold. Past 270 (reached only by a very long
// frame) it sinks out of the band.
constexpr ScriptRow kBoss1Script[] = {
    {60.0f, true, 90.0f, Effect::kPlace, 640.0f, 0.0f},
    {91.0f, false, 135.0f, Effect::kMove, -94.0f, 0.0f},
    {135.0f, false, 162.0f, Effect::kPlace, 240.0f, 0.0f},
    {162.0f, false, 171.0f, Effect::kMove, 0.0f, 80.0f},
    {172.0f, false, 190.0f, Effect::kMove, 0.0f, -80.0f},
    {191.0f, false, 200.0f, Effect::kMove, 0.0f, 80.0f},
    {201.0f, false, 210.0f, Effect::kMove, 50.0f, 100.0f},
    {211.0f, false, 220.0f, Effect::kMove, -50.0f, -100.0f},
    {221.0f, false, 230.0f, Effect::kMove, 50.0f, -100.0f},
    {231.0f, false, 240.0f, Effect::kMove, -50.0f, 100.0f},
    {241.0f, false, 270.0f, Effect::kRewind, 151.0f, 0.0f},
    {298.0f, false, kOpen, Effect::kMove, -50.0f, 155.0f},
};

// Enters at once, holds, four diagonal legs, holds again, a slow swing, and
// loops back; it never leaves.
constexpr ScriptRow kBoss2Script[] = {
    {0.0f, true, 30.0f, Effect::kPlace, 640.0f, 0.0f},
    {31.0f, false, 75.0f, Effect::kMove, -86.0f, 0.0f},
    {75.0f, false, 100.0f, Effect::kPlace, 240.0f, 0.0f},
    {101.0f, false, 110.0f, Effect::kMove, -100.0f, -50.0f},
    {111.0f, false, 120.0f, Effect::kMove, 100.0f, 50.0f},
    {121.0f, false, 130.0f, Effect::kMove, 100.0f, -50.0f},
    {131.0f, false, 140.0f, Effect::kMove, -100.0f, 50.0f},
    {141.0f, false, 160.0f, Effect::kPlace, 240.0f, 0.0f},
    {161.0f, false, 190.0f, Effect::kMove, 0.0f, 40.0f},
    {191.0f, false, 250.0f, Effect::kMove, 0.0f, -40.0f},
    {251.0f, false, 280.0f, Effect::kMove, 0.0f, 40.0f},
    {281.0f, false, kOpen, Effect::kRewind, 80.0f, 0.0f},
};

template <int N>
void RunScript(BossState& boss, const ScriptRow (&script)[N]) {
  boss.clock += kScriptUnitsPerSecond * dt;
  for (const ScriptRow& row : script) {
    const float c = boss.clock;
    const bool inside = (row.aboveFrom ? c > row.from : c >= row.from) && c <= row.to;
    if (!inside) continue;
    switch (row.effect) {
      case Effect::kPlace:
        boss.x = static_cast<float>(rightRelative(static_cast<int>(row.a)));
        boss.y = kHoldY + static_cast<float>(bandOffset());
        break;
      case Effect::kMove:
        boss.x += row.a * dt;
        boss.y += row.b * dt;
        break;
      case Effect::kRewind:
        boss.clock = row.a;
        break;
    }
  }
}

// Where boss 1 goes once it has sunk out of the band, for good.
constexpr float kGoneX = 800.0f;
constexpr float kGoneY = 2550.0f;
constexpr float kGoneClock = 5000.0f;

constexpr int kBossWidth = 400;
constexpr int kBossHeight = 300;
constexpr int kBlastCell = 80;
constexpr int kBlastSweep = 28;  // px per cell: the blasts sweep right
constexpr int kBlastCells = 10;
constexpr int kBlastRounds = 5;
constexpr float kFirstBlastsHp = 90.0f;
constexpr float kMoreBlastsHp = 70.0f;

struct Offset {
  int x, y;
};

struct BossLook {
  ImageId* body;
  ImageId* blast;
  Offset firstBlasts[2];  // from 90 hp down
  Offset moreBlasts[2];   // from 70 hp down, in addition
  void (*clearSequence)();
};

const BossLook kBoss1Look = {&BOSS1, &ZBAK3B, {{120, 70}, {120, 150}}, {{200, 20}, {200, 200}},
                             RunStage1ClearSequence};
const BossLook kBoss2Look = {&BOSS2, &ZBAK4B, {{120, 50}, {120, 170}}, {{200, 0}, {280, 220}},
                             RunStage2ClearSequence};

void DrawBlasts(const BossState& boss, ImageId image, const Offset (&at)[2], int bx, int by) {
  const int f = boss.explosionFrame;
  for (const Offset& o : at) {
    qvDraw::DrawObject(bx + o.x + kBlastSweep * f, by + o.y, image, kBlastCell * f, 0, kBlastCell * f + kBlastCell,
                       kBlastCell);
  }
}

void DrawBoss(BossState& boss, const BossLook& look) {
  const int bx = static_cast<int>(boss.x);
  const int by = static_cast<int>(boss.y);
  qvDraw::DrawObject(bx, by, *look.body, 0, 0, kBossWidth, kBossHeight);
  if (boss.hit > 0) {
    boss.hit = 0;
    boss.flash = 1;
  }
  if (boss.hp > 0.0f && boss.hp <= kFirstBlastsHp) DrawBlasts(boss, *look.blast, look.firstBlasts, bx, by);
  if (boss.hp > 0.0f && boss.hp <= kMoreBlastsHp) DrawBlasts(boss, *look.blast, look.moreBlasts, bx, by);
  boss.explosionFrame += 1;
  if (boss.explosionFrame >= kBlastCells) {
    boss.explosionFrame = 0;
    boss.explosionRound += 1;
    if (boss.explosionRound >= kBlastRounds) boss.explosionRound = 0;
  }
  look.clearSequence();
}

}  // namespace

void HitBoss1() {
  qvSound::PlaySe(BOM, -1);
  Boss1State.hit = 1;
}

void HitBoss2() {
  qvSound::PlaySe(BOM, -1);
  Boss2State.hit = 1;
}

void DamageBoss(BossState& boss, float perSecond) { boss.hp -= dt * perSecond; }

void MoveBoss1() {
  BossState& b = Boss1State;
  RunScript(b, kBoss1Script);
  if (b.y >= static_cast<float>(bottomLimit())) {
    b.x = kGoneX;
    b.y = kGoneY;
    b.clock = kGoneClock;
  }
}

void MoveBoss2() { RunScript(Boss2State, kBoss2Script); }

void DrawBoss1() { DrawBoss(Boss1State, kBoss1Look); }
void DrawBoss2() { DrawBoss(Boss2State, kBoss2Look); }

void ResetBoss1() {
  Boss1State = BossState{};
  Boss1State.x = kBoss1ParkX;
  Boss1State.y = kBoss1ParkY;
  Boss1State.hp = kBoss1Hp;
}

void ResetBoss2() {
  Boss2State = BossState{};
  Boss2State.x = kParkX;
  Boss2State.y = kParkY;
  Boss2State.hp = kBoss2Hp;
}
