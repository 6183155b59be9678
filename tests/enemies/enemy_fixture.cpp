/*
 * Maps every enemy kind's name to its spawn, move, draw and mark functions and its record table,
 * so tests can reach any kind by a string. Wave and Pattern look a name up, IsPatternKind picks
 * the table family by prefix, and the Kind helpers dispatch to the matching functions.
 * EnemyTest::SetUp brings the headless platform, display profile, image handles, sound slot, dt
 * and game state to a known start before each test.
 */
#include "enemies/enemy_fixture.h"

#include <cstring>

#include "engine/engine_state.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "platform/headless/headless.h"
#include "support/game_start.h"

// Wave kinds: Zak1A to Zak3B have kWaveSmallCount records each, and Zak7A and Zak7B have
// kWaveLargeCount.
const WaveKindRef kWaveRefs[kWaveKinds] = {
    {"Zak1A", SpawnZak1AWave, MoveZak1A, DrawZak1A, MarkDestroyedZak1A, Zak1ATable, kWaveSmallCount},
    {"Zak1B", SpawnZak1BWave, MoveZak1B, DrawZak1B, MarkDestroyedZak1B, Zak1BTable, kWaveSmallCount},
    {"Zak2B", SpawnZak2BWave, MoveZak2B, DrawZak2B, MarkDestroyedZak2B, Zak2BTable, kWaveSmallCount},
    {"Zak3B", SpawnZak3BWave, MoveZak3B, DrawZak3B, MarkDestroyedZak3B, Zak3BTable, kWaveSmallCount},
    {"Zak7A", SpawnZak7AWave, MoveZak7A, DrawZak7A, MarkDestroyedZak7A, Zak7ATable, kWaveLargeCount},
    {"Zak7B", SpawnZak7BWave, MoveZak7B, DrawZak7B, MarkDestroyedZak7B, Zak7BTable, kWaveLargeCount},
};

// All pattern kinds share kPatternCount records and add a spawn timer; their spawn function takes
// a record index.
const PatternKindRef kPatternRefs[kPatternKinds] = {
    {"Zak12A", RunZak12ASpawnTimer, SpawnZak12A, MoveZak12A, DrawZak12A, MarkDestroyedZak12A, Zak12ATable},
    {"Zak12B", RunZak12BSpawnTimer, SpawnZak12B, MoveZak12B, DrawZak12B, MarkDestroyedZak12B, Zak12BTable},
    {"Zak12C", RunZak12CSpawnTimer, SpawnZak12C, MoveZak12C, DrawZak12C, MarkDestroyedZak12C, Zak12CTable},
    {"Zak12D", RunZak12DSpawnTimer, SpawnZak12D, MoveZak12D, DrawZak12D, MarkDestroyedZak12D, Zak12DTable},
    {"Zak4A", RunZak4ASpawnTimer, SpawnZak4A, MoveZak4A, DrawZak4A, MarkDestroyedZak4A, Zak4ATable},
    {"Zak4B", RunZak4BSpawnTimer, SpawnZak4B, MoveZak4B, DrawZak4B, MarkDestroyedZak4B, Zak4BTable},
    {"Zak4C", RunZak4CSpawnTimer, SpawnZak4C, MoveZak4C, DrawZak4C, MarkDestroyedZak4C, Zak4CTable},
    {"Zak4D", RunZak4DSpawnTimer, SpawnZak4D, MoveZak4D, DrawZak4D, MarkDestroyedZak4D, Zak4DTable},
};

namespace {
// Linear search by exact name. An unknown name records a test failure and returns the first entry,
// so the test goes on with the wrong kind instead of crashing.
template <class Ref, int N>
const Ref& Find(const Ref (&refs)[N], const std::string& name) {
  for (const Ref& k : refs) {
    if (name == k.name) return k;
  }
  ADD_FAILURE() << "no kind " << name;
  return refs[0];
}

// The view holds references into the record, so writes made through RecordOf change the table
// itself.
template <class Record>
EnemyView ViewOf(Record& r) {
  return {r.x, r.y, r.vx, r.vy, r.active, r.destroyed, r.explosionFrame, r.explosionRound};
}
}  // namespace

const WaveKindRef& Wave(const std::string& name) { return Find(kWaveRefs, name); }
const PatternKindRef& Pattern(const std::string& name) { return Find(kPatternRefs, name); }

// Names starting with Zak12 or Zak4 are pattern kinds. Every other name, unknown ones included,
// goes to the wave lookup, which then reports the failure.
bool IsPatternKind(const std::string& kind) { return kind.rfind("Zak12", 0) == 0 || kind.rfind("Zak4", 0) == 0; }

EnemyView RecordOf(const std::string& kind, int i) {
  return IsPatternKind(kind) ? ViewOf(Pattern(kind).table[i]) : ViewOf(Wave(kind).table[i]);
}

int CountOf(const std::string& kind) { return IsPatternKind(kind) ? kPatternCount : Wave(kind).count; }

void MoveKind(const std::string& kind) { IsPatternKind(kind) ? Pattern(kind).move() : Wave(kind).move(); }
void DrawKind(const std::string& kind) { IsPatternKind(kind) ? Pattern(kind).draw() : Wave(kind).draw(); }
void MarkKind(const std::string& kind, int i) { IsPatternKind(kind) ? Pattern(kind).mark(i) : Wave(kind).mark(i); }

void PlaceRecord(const std::string& kind, int i, float x, float y) {
  if (IsPatternKind(kind)) {
    PlacePattern(Pattern(kind).table[i], x, y, 0.0f, 0.0f, 0.0f);
  } else {
    PlaceWave(Wave(kind).table[i], x, y, 0.0f, 0.0f);
  }
}

// A handle is 4 plus the index of the kGameImages entry whose path is Image/<name>.BMP, so the
// first entry gets 4. An unknown name fails and returns -1.
int ImageNamed(const char* name) {
  const std::string path = std::string("Image/") + name + ".BMP";
  for (int i = 0; i < kGameImageCount; ++i) {
    if (path == kGameImages[i].path) return 4 + i;
  }
  ADD_FAILURE() << "no image " << name;
  return -1;
}

std::string ProfileName(int profile) { return kDisplayProfiles[profile].name; }

// GameState is zeroed before ResetStageState runs on it. ClearRecords comes last, so nothing
// recorded during set-up reaches the test.
void EnemyTest::SetUp() {
  headless::Reset();
  SetTestProfile(kProfile640x480);
  AssignImageHandles();
  BOM = kBomSlot;
  dt = 1.0f / 60.0f;
  GameState = GameStateRecord{};
  ResetStageState();
  ClearRecords();
}

void PlaceWave(WaveEnemy& r, float x, float y, float vx, float vy) {
  // The whole record is reset first, so every field not set below, explosion state included,
  // starts at zero.
  r = WaveEnemy{};
  r.x = x;
  r.y = y;
  r.vx = vx;
  r.vy = vy;
  r.active = 1;
}

void PlacePattern(TimedWaveEnemy& r, float x, float y, float t, float vx, float vy) {
  r = TimedWaveEnemy{};
  r.x = x;
  r.y = y;
  r.motionTimer = t;
  r.vx = vx;
  r.vy = vy;
  r.active = 1;
}
