#include "game/flow/stage_clear.h"

#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "engine/rand.h"
#include "game/enemies/boss.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/score.h"

ClearBlast Boss1LargeBlasts[kLargeClearBlasts];
ClearBlast Boss1SmallBlasts[kSmallClearBlasts];
ClearBlast Boss2LargeBlasts[kLargeClearBlasts];
ClearBlast Boss2SmallBlasts[kSmallClearBlasts];

namespace {

// One size of explosion: square cells side by side in its image.
struct BlastShape {
  const ImageId* image;
  int cell;       // cell width and height
  int lastFrame;  // after this cell it starts again at 0
  int leftReach;  // how far left of the boss the 440-px scatter region begins
};

const BlastShape kLargeBlast{&BBAK1, 160, 3, 100};
const BlastShape kSmallBlast{&ZBAK1B, 60, 9, 40};
constexpr int kScatterWidth = 440;

// What the two stages' sequences differ in.
struct ClearSequence {
  BossState* boss;
  ClearBlast* large;
  ClearBlast* small;
  int spread;  // vertical scatter below the boss's y
  SceneId next;
  bool onlyWhileInGame;  // stage 1 leads on only while a game runs
};

const ClearSequence kStage1Clear{&Boss1State, Boss1LargeBlasts, Boss1SmallBlasts, 360, kSceneStage2, true};
const ClearSequence kStage2Clear{&Boss2State, Boss2LargeBlasts, Boss2SmallBlasts, 280, kSceneEnding, false};

// Draws each explosion where it is, steps its cell, and throws it to a new
// random place around the boss for the next frame (x drawn first).
void DrawAndScatter(ClearBlast* blasts, int count, const BlastShape& shape, const BossState& boss, int spread) {
  for (int i = 0; i < count; ++i) {
    ClearBlast& b = blasts[i];
    const int left = shape.cell * b.frame;
    qvDraw::DrawObject(static_cast<int>(b.x), static_cast<int>(b.y), *shape.image, left, 0, left + shape.cell,
                       shape.cell);
    b.frame += 1;
    if (b.frame > shape.lastFrame) b.frame = 0;
    b.x = static_cast<float>(qv::rand() % kScatterWidth - shape.leftReach) + boss.x;
    b.y = static_cast<float>(qv::rand() % spread) + boss.y;
  }
}

void RunClearSequence(const ClearSequence& s) {
  BossState& boss = *s.boss;
  if (boss.hp > 0.0f) return;
  DrawAndScatter(s.large, kLargeClearBlasts, kLargeBlast, boss, s.spread);
  DrawAndScatter(s.small, kSmallClearBlasts, kSmallBlast, boss, s.spread);
  qvSound::PlaySe(BOM, -1);
  boss.clearTimer += 10.0f * dt;
  const float t = boss.clearTimer;
  if (t > kClearBonusFrom && t < kClearBonusTo) AddScore(kClearBonusPoints);
  if (t > kClearMusicStopFrom && t < kClearBonusTo) qvSound::StopMidi();
  if (t > kClearEnd) {
    // The resets give the boss its full hp back and the progress 0, so
    // nothing calls into the sequence again in this frame.
    ResetStageState();
    ResetBossesAndBullets();
    if (s.onlyWhileInGame && GameState.levelFlag2 != 1) return;
    StartTransition(TransitionType::JitterInterlace, kClearTransitionSteps);
    SwitchScene(s.next);
  }
}

void Park(ClearBlast* blasts, int count) {
  for (int i = 0; i < count; ++i) blasts[i] = ClearBlast{0, kParkX, kParkY};
}

}  // namespace

void RunStage1ClearSequence() { RunClearSequence(kStage1Clear); }
void RunStage2ClearSequence() { RunClearSequence(kStage2Clear); }

void ParkClearBlasts() {
  Park(Boss1LargeBlasts, kLargeClearBlasts);
  Park(Boss2LargeBlasts, kLargeClearBlasts);
  Park(Boss1SmallBlasts, kSmallClearBlasts);
  Park(Boss2SmallBlasts, kSmallClearBlasts);
}
