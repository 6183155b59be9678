#include "game/flow/title.h"

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_system.h"
#include "engine/rand.h"
#include "game/flow/assets.h"
#include "game/flow/backgrounds.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"

TitleAnimationRecord TitleAnimation;

namespace {

// One boss part of the attract animation, in base-profile coordinates.
struct TitlePart {
  const ImageId* image;
  int width, height;
  int x, y;                  // drawn at (x + partX, y + partY)
  int sparkX, sparkY;        // spark origin, moved with the part
  int lineFrom, lineTo;      // streak from x lineFrom + partX to lineTo + partX ...
  int lineY, lineWidth;      // ... at y lineY + partY
  int shakeFrom;             // shakes and throws sparks from this frame to frame 500
  int sinkLimit, sinkBack;   // partY += 1; at sinkLimit or more it goes back by sinkBack
  int flightStep;            // px per frame to the right from frame 500 ...
  int flightLimit;           // ... and at flightLimit or beyond it stands at 1800
  int sparks;
  int sparkStepMod, sparkStepMin;  // x step -(rand() % mod + min)
  int sparkResetMod;               // x back to 0 once at or left of -(rand() % this)
  int sparkRise;                   // y step rise - rand() % (2 * rise)
  int sparkBound;                  // y back to 0 at +-bound
};

constexpr int kFlightStop = 1800;

const TitlePart kParts[kTitleParts] = {
    {&BOSS1t1, 100, 75, 310, 80, 325, 113, 335, -65, 118, 2, 150, 15, 2, 10, kFlightStop + 1,
     20, 6, 1, 40, 2, 10},
    {&BOSS1t2, 200, 150, 190, 125, 223, 195, 223, -235, 200, 5, 190, 15, 2, 20, kFlightStop + 1,
     40, 12, 2, 80, 3, 10},
    {&BOSS1t3, 400, 300, 30, 157, 77, 302, 77, -820, 307, 8, 240, 12, 4, 40, 2000,
     100, 24, 4, 160, 6, 20},
};

constexpr int kShakeEnd = 500;
constexpr int kFlightFrom = 500;
constexpr int kRestUntil = 50;
constexpr int kTitlePictureFrom = 600;

void ClearAnimation(TitleAnimationRecord& a) {
  for (int p = 0; p < kTitleParts; ++p) {
    a.partX[p] = 0;
    a.partY[p] = 0;
    for (int i = 0; i < kMaxTitleSparks; ++i) {
      a.sparkX[p][i] = 0;
      a.sparkY[p][i] = 0;
    }
  }
  a.lineShade = 0;
}

void Shake(const TitlePart& part, int& partY) {
  partY += 1;
  if (partY >= part.sinkLimit) partY -= part.sinkBack;
}

void FlyAndStreak(const TitlePart& part, int& partX, int partY, uint32_t colour) {
  partX += part.flightStep;
  if (partX >= part.flightLimit) partX = kFlightStop;
  const int y = part.lineY + partY + bandOffset();
  qvDraw::Line(part.lineFrom + partX + artOffset(), y, part.lineTo + partX + artOffset(), y, colour,
               part.lineWidth);
}

// Draws each spark, then moves it: three rand() calls per spark, in order.
void ThrowSparks(const TitlePart& part, int p, TitleAnimationRecord& a) {
  const int originX = part.sparkX + a.partX[p] + artOffset();
  const int originY = part.sparkY + a.partY[p] + bandOffset();
  int& i = a.sparkCursor[p];
  for (i = 0; i < part.sparks; ++i) {
    int& sx = a.sparkX[p][i];
    int& sy = a.sparkY[p][i];
    qvDraw::DrawObject(originX + sx, originY + sy, HAHEN, 0, 0, 2, 2);
    sx += -(qv::rand() % part.sparkStepMod + part.sparkStepMin);
    if (sx <= -(qv::rand() % part.sparkResetMod)) sx = 0;
    sy += part.sparkRise - qv::rand() % (2 * part.sparkRise);
    if (sy >= part.sparkBound || sy <= -part.sparkBound) sy = 0;
  }
}

void RunAttractAnimation(TitleAnimationRecord& a) {
  const int t = a.frame;
  if (t <= kRestUntil) ClearAnimation(a);
  for (int p = 0; p < kTitleParts; ++p) {
    if (t >= kParts[p].shakeFrom && t <= kShakeEnd) Shake(kParts[p], a.partY[p]);
  }
  if (t >= kFlightFrom) {
    a.lineShade -= 20;
    if (a.lineShade <= -256) a.lineShade = 256;
    const uint32_t colour = TitleStreakColour(a.lineShade);
    for (int p = 0; p < kTitleParts; ++p) FlyAndStreak(kParts[p], a.partX[p], a.partY[p], colour);
  }
  for (int p = 0; p < kTitleParts; ++p) {
    if (t >= kParts[p].shakeFrom && t <= kShakeEnd) ThrowSparks(kParts[p], p, a);
  }
  for (int p = 0; p < kTitleParts; ++p) {
    const TitlePart& part = kParts[p];
    qvDraw::DrawObject(part.x + a.partX[p] + artOffset(), part.y + a.partY[p] + bandOffset(), *part.image, 0,
                       0, part.width, part.height);
  }
  if (t >= kTitlePictureFrom && t <= kTitleLoopFrames) {
    qvDraw::DrawObject(artOffset(), bandOffset(), TITLEC, 0, 0, 640, 480);
  }
  if (t >= kTitleLoopFrames) a.frame = 0;
}

void StartGame(int key) {
  GameState.lastSteer = 1;
  ResetForNewGame();
  ResetStageState();
  ResetBossesAndBullets();
  if (key == kGameKeyP) GameState.energy = kNewGameEnergy;
  GameState.levelFlag2 = 1;
  StartTransition(TransitionType::Bands, kTitleTransitionSteps);
  InputState.key = 0;
  SwitchScene(kSceneStage1);
}

}  // namespace

uint32_t TitleStreakColour(int shade) {
  // Each channel is its own offset from the shade, taken modulo 256.
  return qvDraw::ColorRef(shade - 16, shade - 6, shade - 101);
}

void RunTitleScene() {
  TitleAnimationRecord& a = TitleAnimation;
  if (SceneState.sceneChanged == 1) {
    ResetForNewGame();
    ResetStageState();
    ResetBossesAndBullets();
    a.frame = 0;
    GameState.lastSteer = 0;
    GameState.levelFlag2 = 0;
  }
  qvDraw::Clear();
  a.frame += 1;
  ScrollBackgroundBack1();
  DrawStars(80, 80);
  if (a.frame <= kTitleLoopFrames) RunAttractAnimation(a);
  qvDraw::SetVBlankWait(1);
  qvDraw::Present();
  // The sleep holds the whole program: the animation runs at most 50 frames
  // a second while the background keeps its speed through dt.
  qvSystem::Sleep(kTitleSleepMs);
  if (InputState.key == kGameKeyEnter || InputState.key == kGameKeyP) StartGame(InputState.key);
}
