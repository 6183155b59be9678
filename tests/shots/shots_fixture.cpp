/*
 * Records every sprite draw the projectile code makes and sets up the fixture those tests share.
 * The linker's wrap of qvDraw::DrawObject appends each call to one static list and does not
 * forward it. VisibleBlits filters that list against the current profile's play band. SetUp clears
 * the list after the game's own resets have parked every table.
 */
#include "shots/shots_fixture.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/profile.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "platform/headless/headless.h"
#include "support/game_start.h"
#include "support/test_profile.h"

std::vector<Blit>& Blits() {
  static std::vector<Blit> blits;
  return blits;
}

std::vector<Blit> VisibleBlits() {
  const int top = CurrentProfile().bandTop;
  const int right = CurrentProfile().screenWidth;
  std::vector<Blit> out;
  for (const Blit& b : Blits()) {
    const int w = b.right - b.left, h = b.bottom - b.top;
    // A blit is kept when its rectangle overlaps the band even partly; for example, x = -10 with
    // width 20 still counts.
    if (b.x < right && b.x + w > 0 && b.y < top + kBandHeight && b.y + h > top) out.push_back(b);
  }
  return out;
}

extern "C" void __wrap__ZN6qvDraw10DrawObjectEiiiiiii(int x, int y, int image, int left, int top, int right,
                                                       int bottom) {
  Blits().push_back({x, y, image, left, top, right, bottom});
}

void ShotsTest::SetUp() {
  headless::Reset();
  SetTestProfile(kProfile640x480);
  AssignImageHandles();
  ResetStageState();
  ResetBossesAndBullets();
  GameState.playerX = 300.0f;
  GameState.playerY = 200.0f;
  GameState.playerAlive = 1;
  GameState.bombActive = 0;
  dt = 1.0f / 60.0f;
  Blits().clear();
}

std::string ProfileName(int profile) { return std::string("p") + kDisplayProfiles[profile].name; }
