#include "flow/flow_fixture.h"

#include "engine/profile.h"

// Field by field, so that a failure names the field.
void ExpectState(const GameStateRecord& want) {
  const GameStateRecord& g = GameState;
#define QV_FIELD(f) EXPECT_EQ(g.f, want.f) << #f
  QV_FIELD(levelFlag2); QV_FIELD(sceneFrame); QV_FIELD(fieldFrame);
  QV_FIELD(playerX); QV_FIELD(playerY); QV_FIELD(playerVX); QV_FIELD(playerVY);
  QV_FIELD(laserCounter); QV_FIELD(shotCounter); QV_FIELD(score); QV_FIELD(highScore);
  QV_FIELD(energy); QV_FIELD(progress); QV_FIELD(bombActive); QV_FIELD(bombStep);
  QV_FIELD(power); QV_FIELD(playerAlive); QV_FIELD(paused); QV_FIELD(continuePrompt);
  QV_FIELD(invulnerable); QV_FIELD(invulnerableTimer); QV_FIELD(laserEnabled);
  QV_FIELD(shotEnabled); QV_FIELD(lastSteer);
#undef QV_FIELD
}

std::string ProfileTestName(int profile) { return std::string("p") + kDisplayProfiles[profile].name; }
