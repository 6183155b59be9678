#include "playthrough/scripted_player.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/engine_state.h"
#include "engine/profile.h"
#include "game/enemies/boss.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/player/collision.h"
#include "game/player/ship_control.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// Where the ship waits: a little way in from the left edge.
constexpr float kHomeX = 100.0f;
// Closer than this to its target, the ship stops steering.
constexpr float kDeadBand = 4.0f;
// Its shots leave from 0..15 px below the ship's corner; a boss is hit in
// 60..240 below its own.
constexpr float kBossAim = 142.0f;
constexpr float kSmallAim = -8.0f;
// The lanes the ship chooses among, and what it watches for in each: bullets
// from a little behind it to well ahead of it, around its 80x60 body.
constexpr float kLaneStep = 15.0f;
constexpr float kWatchBehind = 10.0f;
constexpr float kWatchAhead = 200.0f;
constexpr float kWatchAbove = 55.0f;
constexpr float kWatchBelow = 60.0f;
// A bomb goes off once a boss has lost this share of its hit points.
constexpr float kBombAtHpShare = 0.8f;

// The active enemy bullets from a little behind the ship to well ahead of it.
class BulletWatch {
 public:
  BulletWatch(float left, float right) : left_(left), right_(right) {
    Table(BlzShotsStage1);
    Table(Blzs10ShotsA);
    Table(Blzs10ShotsD);
    Table(BlzShotsStage2);
    Table(Blzbs25ShotsA);
    Table(Blzs1xShots);
    Table(Bslz2ShotsA);
    Table(Bslz2ShotsB);
    Table(Bslz2ShotsC);
    Table(Blz0Shots);
    Table(Blz01Shots);
    Table(Val11ShotsA);
    Table(Val11ShotsB);
    Table(Val2024ShotsA);
    Table(Val2024ShotsB);
    Table(Val2024ShotsC);
    Table(Val2024ShotsD);
    Table(Val1624ShotsA);
    Table(Val1624ShotsD);
    Table(Val1624ShotsE);
    Table(Val1624ShotsF);
    Table(Val1624ShotsG);
    Table(Val2024ShotsK);
    Table(Val2024ShotsL);
    Table(Val2024ShotsM);
    Table(Val2024ShotsN);
    Table(Miso1Missiles);
    Table(Blw21ShotsA);
    Table(Blw21ShotsB);
    Table(Val2024ShotsF);
    Table(Val2024ShotsG);
    Table(Val2024ShotsH);
    Table(Val2024ShotsI);
    Table(Val2024ShotsJ);
  }
  // Bullets whose y lies in top..bottom.
  int Between(float top, float bottom) const {
    int n = 0;
    for (float y : ys_) n += y >= top && y <= bottom;
    return n;
  }

 private:
  void See(float x, float y) {
    if (x >= left_ && x <= right_) ys_.push_back(y);
  }
  template <class Shot, size_t N>
  void Table(const Shot (&shots)[N]) {
    for (const Shot& s : shots) {
      if (s.active != 0) See(static_cast<float>(s.x), static_cast<float>(s.y));
    }
  }
  template <size_t N>
  void Table(const BurstGroup (&groups)[N]) {
    for (const BurstGroup& g : groups) Table(g.shots);
  }
  void Table(const StepLanes& lanes) {
    for (const auto& lane : lanes) Table(lane);
  }

  float left_, right_;
  std::vector<float> ys_;
};

float BandTop() { return static_cast<float>(CurrentProfile().bandTop); }
float BandBottom() { return BandTop() + static_cast<float>(kBandHeight); }

const BossState& StageBoss() { return SceneState.scene == kSceneStage1 ? Boss1State : Boss2State; }
float StageBossHp() { return SceneState.scene == kSceneStage1 ? kBoss1Hp : kBoss2Hp; }

// A boss in front of the ship, alive, its body inside the band.
bool BossInSight() {
  const BossState& boss = StageBoss();
  return boss.hp > 0.0f && boss.x < static_cast<float>(rightEdge()) - 100.0f && boss.y + 300.0f > BandTop() &&
         boss.y < BandBottom();
}

// The y the ship's corner should have to hit what it faces: the boss, else
// the nearest small enemy ahead inside the band, else the band's middle.
float AimY() {
  if (BossInSight()) return StageBoss().y + kBossAim;
  const float ahead = GameState.playerX + 40.0f;
  float bestX = std::numeric_limits<float>::max();
  float aim = BandTop() + 120.0f;
  for (int kind = kTargetZak1A; kind < kTargetBoss1; ++kind) {
    for (int i = 0; i < TargetCount(static_cast<TargetKind>(kind)); ++i) {
      const TargetRecord r = TargetAt(static_cast<TargetKind>(kind), i);
      const bool inBand = r.y >= BandTop() && r.y <= BandBottom() - 30.0f;
      if (inBand && r.x > ahead && r.x < static_cast<float>(rightEdge()) && r.x < bestX) {
        bestX = r.x;
        aim = r.y + kSmallAim;
      }
    }
  }
  return aim;
}

// Among the lanes the ship can reach, the one with the fewest bullets in
// front of it, and of those the one nearest the aim.
float ChooseLane() {
  const float band = static_cast<float>(bandOffset());
  const float aim = AimY();
  const BulletWatch bullets(GameState.playerX - kWatchBehind, GameState.playerX + kWatchAhead);
  float best = GameState.playerY;
  float bestCost = std::numeric_limits<float>::max();
  for (float y = kShipMinY + band; y <= kShipMaxY + band; y += kLaneStep) {
    const int danger = bullets.Between(y - kWatchAbove, y + kWatchBelow);
    const float cost = 1000.0f * static_cast<float>(danger) + std::fabs(y - aim);
    if (cost < bestCost) {
      bestCost = cost;
      best = y;
    }
  }
  return best;
}

}  // namespace

void ScriptedPlayer::Set(int key, bool down) {
  if (held_[key] == down) return;
  held_[key] = down;
  if (down) {
    headless::PushKeyDown(key);
  } else {
    headless::PushKeyUp(key);
  }
}

void ScriptedPlayer::LetGo() {
  for (int key = 0; key < static_cast<int>(held_.size()); ++key) Set(key, false);
}

void ScriptedPlayer::Act() {
  const SceneId scene = SceneState.scene;
  if (scene != kSceneStage1 && scene != kSceneStage2) {
    LetGo();
    return;
  }
  if (GameState.continuePrompt == 1) {
    // Y alone, down for one frame: the prompt reads the last key pressed.
    const bool answer = !held_['Y'];
    LetGo();
    Set('Y', answer);
    return;
  }
  Set('Y', false);
  Fight();
}

void ScriptedPlayer::Fight() {
  // C fires the laser and Ctrl the shot; V with C would be the bomb.
  Set('C', true);
  Set(platform::kKeyControl, true);

  const BossState& boss = StageBoss();
  const bool bombDue = bombedIn_ != SceneState.scene && BossInSight() &&
                       boss.hp < kBombAtHpShare * StageBossHp() && GameState.power >= 2;
  if (GameState.bombActive == 1 && held_['V']) bombedIn_ = SceneState.scene;
  Set('V', bombDue && GameState.bombActive == 0);

  const float targetY = ChooseLane();
  Set(platform::kKeyRight, GameState.playerX < kHomeX - kDeadBand);
  Set(platform::kKeyUp, GameState.playerY > targetY + kDeadBand);
  Set(platform::kKeyDown, GameState.playerY < targetY - kDeadBand);
}
