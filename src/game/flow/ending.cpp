// The ending: scene 10, from the stage-2 clear back to the title.
#include "game/flow/ending.h"

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_system.h"
#include "game/flow/assets.h"
#include "game/flow/backgrounds.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/score.h"
#include "game/flow/stage_frame.h"
#include "game/player/bomb.h"
#include "game/player/collision.h"
#include "game/player/player_weapons.h"
#include "game/player/ship_control.h"
#include "game/player/ship_life.h"

// Every line is drawn in the same frames; each takes its row from kCreditY at the same index.
const char* const kEndingCredits[kEndingCreditLines] = {
    "QUERN VASTEL",
    "The two guardians have fallen and the sky is quiet again.",
    "Game design and program: the Quern Vastel team",
    "Pictures, sounds and music: made by the game's own generator",
    "Ships, guardians and their fire: the Quern Vastel team",
    "Thank you for playing.",
    "Press Space to return to the title.",
};

namespace {

// What the timeline shows, in progress units; both ends included.
struct EndingPicture {
  float from;
  float to;
  const ImageId* image;
};

// The timeline runs: banner 0..500, first picture 501..1000, second picture 1001..2000, credits
// 2000..2500, second picture again 2501..3000, leave at 3001. At exactly 2000 both the second
// picture and the credits draw, and the credits land on top.
constexpr float kBannerTo = 500.0f;
constexpr float kCreditsFrom = 2000.0f;
constexpr float kCreditsTo = 2500.0f;

const EndingPicture kPictures[] = {
    {501.0f, 1000.0f, &RXCG1},
    {1001.0f, 2000.0f, &RXCG2},
};
// Kept apart from kPictures so that it is drawn after the credits.
const EndingPicture kLastPicture{2501.0f, 3000.0f, &RXCG2};

// Base-profile places.
constexpr int kBannerX = 170, kBannerY = 190, kBannerW = 300, kBannerH = 100;
// Pictures shift right by artOffset and down by bandOffset. Credits place their x with
// rightRelative instead.
constexpr int kPictureX = 284, kPictureY = 0, kPictureW = 272, kPictureH = 480;
constexpr int kCreditX = 200;
constexpr int kCreditY[kEndingCreditLines] = {160, 180, 200, 220, 240, 260, 300};

// Both ends are included, so a progress of exactly 500.0 still shows the banner.
bool Within(float from, float to) { return GameState.progress >= from && GameState.progress <= to; }

void DrawPicture(const EndingPicture& p) {
  if (!Within(p.from, p.to)) return;
  qvDraw::DrawObject(kPictureX + artOffset(), kPictureY + bandOffset(), *p.image, 0, 0, kPictureW, kPictureH);
}

void DrawCredits() {
  for (int i = 0; i < kEndingCreditLines; ++i) {
    DrawEndingText(rightRelative(kCreditX), kCreditY[i] + bandOffset(), kEndingCredits[i]);
  }
}

// The game state comes last: score 0, energy, power and the background strips. Progress goes to 0
// twice, once in ResetStageState and again in ResetForNewGame.
void LeaveForTitle() {
  ResetStageState();
  ResetBossesAndBullets();
  ResetForNewGame();
  SwitchScene(kSceneTitle);
}

}  // namespace

// One BeginText/EndText pair per line, so each credit line sets its own font and colours: white
// (255,255,255) on (0,0,128).
void DrawEndingText(int x, int y, const char* text) {
  qvDraw::BeginText(1, 12, 0, 0, 0, 0);
  qvDraw::SetTextColor(qvDraw::ColorRef(255, 255, 255), qvDraw::ColorRef(0, 0, 128), 0);
  qvDraw::TextOut(x, y, text);
  qvDraw::EndText();
}

void RunEndingScene() {
  // Only the scene's first frame restarts the timeline at 0.
  if (SceneState.sceneChanged == 1) GameState.progress = 0.0f;
  // Drawing comes first, ending in Present and the sleep. After that come input, the bomb and
  // collisions, so their effects first show in the next frame's drawing.
  CountSceneFrame(kEndingMusic);
  qvDraw::Clear();
  AdvanceProgress();
  ScrollBackgroundBack1();
  DrawStars(80, 80);

  // The banner, with the ship, its shots and its bomb still shown.
  if (Within(0.0f, kBannerTo)) {
    // The ship is updated only during the banner phase. Afterwards the controls are still read
    // below, but the ship, its shots and its fragments are no longer drawn.
    qvDraw::DrawObject(kBannerX + artOffset(), kBannerY + bandOffset(), MYGOODN, 0, 0, kBannerW, kBannerH);
    DrawBombFragments();
    DrawPlayerShots();
    UpdatePlayer();
  }
  for (const EndingPicture& p : kPictures) DrawPicture(p);
  if (Within(kCreditsFrom, kCreditsTo)) DrawCredits();
  DrawPicture(kLastPicture);

  DrawHudNumbers();
  qvDraw::SetVBlankWait(1);
  qvDraw::Present();
  qvSystem::Sleep(kEndingSleepMs);

  // The controls are read twice in every ending frame.
  UpdatePlayerMovement();
  ReadPlayerInput();
  // A bomb is stepped only while one is active and the laser is locked off.
  if (GameState.bombActive == 1 && GameState.laserEnabled == 0) RunBomb();
  UpdateBombFragments();
  CollideShots();

  // Both exits are tested in the same frame. Between 3000 and 3001 no picture range matches, so
  // those frames show only background and stars.
  if (GameState.progress >= kEndingLeaveAt) LeaveForTitle();
  if (InputState.key == kGameKeySpace) LeaveForTitle();
}
