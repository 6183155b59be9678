#include "game/flow/assets.h"

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"

#define QV_DEFINE_IMAGE(name) ImageId name;
QV_GAME_IMAGES(QV_DEFINE_IMAGE)
#undef QV_DEFINE_IMAGE

#define QV_IMAGE_ENTRY(name) {"Image/" #name ".BMP", &name},
const GameImage kGameImages[kGameImageCount] = {QV_GAME_IMAGES(QV_IMAGE_ENTRY)};
#undef QV_IMAGE_ENTRY
#define QV_COUNT_IMAGE(name) +1
static_assert(0 QV_GAME_IMAGES(QV_COUNT_IMAGE) == kGameImageCount, "one entry per image file");
#undef QV_COUNT_IMAGE

SoundId SHOT;
SoundId BOM;

// Images are kept in system memory.
constexpr int kImageMemoryKind = 1;

void LoadGameAssets() {
  const DisplayProfile& p = CurrentProfile();
  // Without a screen there is nothing to load into: its box has been shown,
  // and no scene is selected, so no frame ever runs on the missing objects.
  if (qvDraw::Screen(p.screenWidth, p.screenHeight, p.screenMemoryMode) == 0) return;
  qvDraw::SetClip(0, 90 + bandOffset(), rightEdge(), 390 + bandOffset());
  for (int i = 0; i < kGameImageCount; ++i) {
    if (i == kImagesBeforeSounds) {
      SHOT = qvSound::LoadObject("Sound/SHOT.WAV", kSoundCopies);
      BOM = qvSound::LoadObject("Sound/BOM.WAV", kSoundCopies);
    }
    *kGameImages[i].handle = qvDraw::LoadObject(kGameImages[i].path, kImageMemoryKind);
  }
  GameState.highScore = kStartingHighScore;
  SwitchScene(kSceneTitle);
}
