/*
 * Provides shared state for the ship tests. Two process-wide call logs are filled by link-level
 * wrappers that stand in for the engine's draw and sound calls. The fixture resets the profile,
 * key states, image handles, sound handles and game state before each test. Keys reach the engine
 * only as recorded messages, and Hold runs one input frame so the keys read as held afterwards.
 */
#include "player/player_fixture.h"

#include "engine/profile.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/player/ship_control.h"
#include "platform/platform.h"
#include "support/game_start.h"
#include "support/test_profile.h"

// Function-local statics, so the log outlives each test and is shared by all of them.
std::vector<DrawCall>& Draws() {
  static std::vector<DrawCall> calls;
  return calls;
}

std::vector<SoundCall>& Sounds() {
  static std::vector<SoundCall> calls;
  return calls;
}

int CountSounds(SoundId sound) {
  int n = 0;
  // Adds each comparison's bool, so every matching call counts one.
  for (const SoundCall& c : Sounds()) n += c.sound == sound;
  return n;
}

// The wrapped engine functions (see tests/CMakeLists.txt): recorded only, so
// the tests need no screen and no sound device.
extern "C" {
// The __wrap_ prefix is the GNU linker's --wrap naming, so the engine's calls to the mangled
// qvDraw::DrawObject(int, int, int, int, int, int, int) land here.
void __wrap__ZN6qvDraw10DrawObjectEiiiiiii(int x, int y, int image, int l, int t, int r, int b) {
  Draws().push_back({x, y, image, l, t, r, b});
}
void __wrap__ZN7qvSound6PlaySeEii(int sound, int channel) { Sounds().push_back({sound, channel}); }
}

void PlayerTest::SetUp() {
  SetTestProfile(kProfile640x480);
  platform::ClearKeyStates();
  AssignImageHandles();
  // Distinct handles let CountSounds and the sound log tell shots from bombs.
  SHOT = kTestShot;
  BOM = kTestBom;
  dt = 1.0f / 60.0f;
  GameState.playerX = 60.0f;
  GameState.playerY = 240.0f;
  GameState.lastSteer = 1;
  GameState.laserEnabled = 1;
  GameState.shotEnabled = 1;
  GameState.playerAlive = 1;
  GameState.power = 5;
}

void PlayerTest::Press(const std::vector<int>& keys) {
  for (int key : keys) platform::RecordKeyMessage({platform::MessageKind::KeyDown, static_cast<uint32_t>(key), 0});
}

void PlayerTest::Release(const std::vector<int>& keys) {
  for (int key : keys) platform::RecordKeyMessage({platform::MessageKind::KeyUp, static_cast<uint32_t>(key), 0});
}

void PlayerTest::Hold(const std::vector<int>& keys) {
  Press(keys);
  // Taken before the input frame so the weapon counters can be compared after it.
  const GameStateRecord before = GameState;
  ReadPlayerInput();
  // Nothing moves or fires on the frame a key goes down.
  EXPECT_EQ(GameState.laserCounter, before.laserCounter);
  EXPECT_EQ(GameState.shotCounter, before.shotCounter);
  EXPECT_EQ(GameState.bombActive, before.bombActive);
}

// Test names are the profile's name prefixed with "p".
std::string ProfileName(int profile) { return std::string("p") + kDisplayProfiles[profile].name; }
