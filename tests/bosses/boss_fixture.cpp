#include "bosses/boss_fixture.h"

#include "engine/engine_state.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "platform/headless/headless.h"
#include "support/test_profile.h"

std::vector<Blit>& Blits() {
  static std::vector<Blit> blits;
  return blits;
}

std::vector<SoundPlay>& SoundPlays() {
  static std::vector<SoundPlay> plays;
  return plays;
}

std::vector<ClearCall>& ClearCalls() {
  static std::vector<ClearCall> calls;
  return calls;
}

void ClearRecords() {
  Blits().clear();
  SoundPlays().clear();
  ClearCalls().clear();
}

// The wrapped functions, by their linker names: recorded only.
extern "C" {
void __wrap__ZN6qvDraw10DrawObjectEiiiiiii(int x, int y, int o, int l, int t, int r, int b) {
  Blits().push_back({x, y, o, l, t, r, b});
}
void __wrap__ZN7qvSound6PlaySeEii(int sound, int channel) { SoundPlays().push_back({sound, channel}); }
void __wrap__Z22RunStage1ClearSequencev() { ClearCalls().push_back({1, Blits().size()}); }
void __wrap__Z22RunStage2ClearSequencev() { ClearCalls().push_back({2, Blits().size()}); }
}

int ImageNamed(const char* name) {
  const std::string path = std::string("Image/") + name + ".BMP";
  for (int i = 0; i < kGameImageCount; ++i) {
    if (path == kGameImages[i].path) return 4 + i;
  }
  ADD_FAILURE() << "no image " << name;
  return -1;
}

std::string ProfileName(int profile) { return std::string("p") + kDisplayProfiles[profile].name; }

void BossTest::SetUp() {
  headless::Reset();
  SetTestProfile(kProfile640x480);
  for (int i = 0; i < kGameImageCount; ++i) *kGameImages[i].handle = 4 + i;
  BOM = kBomSlot;
  dt = 1.0f / 60.0f;
  GameState = GameStateRecord{};
  GameState.playerX = 60.0f;
  GameState.playerY = 240.0f;
  GameState.playerAlive = 1;
  ResetBossesAndBullets();
  ClearRecords();
}
