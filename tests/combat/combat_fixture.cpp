/*
 * Implements the combat fixture: event, draw and sound logs that the wrapped game functions append
 * to, lookups that reach any target record's position and hit flag by kind and index, and the
 * per-test SetUp. Marks, boss hits and awards are logged and then forwarded to the real functions,
 * so game state still changes as in play; draws and sounds are only logged. Tests clear the logs
 * with ClearRecords before a call and compare them after it.
 */
#include "combat/combat_fixture.h"

#include "engine/profile.h"
#include "game/enemies/boss.h"
#include "game/enemies/enemy_records.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "platform/platform.h"
#include "support/game_start.h"
#include "support/test_profile.h"

// Function-local statics are built on first use, so a wrapper can log from any call without
// relying on static initialisation order.
std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}
std::vector<DrawCall>& Draws() {
  static std::vector<DrawCall> calls;
  return calls;
}
std::vector<int>& SoundsPlayed() {
  static std::vector<int> sounds;
  return sounds;
}

// Counts logged events whose what matches, for example every mark of one kind, whatever the
// record.
int Count(const std::string& what) {
  int n = 0;
  for (const Event& e : Events()) n += e.what == what;
  return n;
}

void ClearRecords() {
  Events().clear();
  Draws().clear();
  SoundsPlayed().clear();
}

std::vector<Event> Hit(const std::string& kind, int record, int points) {
  return {{kind, record}, {"score", points}};
}

namespace {
// Indexed by TargetKind, so the order must follow the enum; these are the same strings the mark
// wrappers log.
const char* const kKindNames[kTargetKindCount] = {"Zak1A",  "Zak7A",  "Zak7B",  "Zak1B", "Zak2B", "Zak3B",
                                                  "Zak12A", "Zak12B", "Zak12C", "Zak12D", "Zak4A", "Zak4B",
                                                  "Zak4C",  "Zak4D",  "Boss1",  "Boss2"};

// Works for any record type with x, y and an int hitDisabled member, returning pointers into that
// record.
template <class Record>
TargetPlace PlaceIn(Record& r) {
  return {&r.x, &r.y, &r.hitDisabled};
}
}  // namespace

const char* KindName(TargetKind kind) { return kKindNames[kind]; }

// i is not range-checked, and for the bosses, which have one state each, it is ignored.
TargetPlace PlaceOf(TargetKind kind, int i) {
  switch (kind) {
    case kTargetZak1A: return PlaceIn(Zak1ATable[i]);
    case kTargetZak7A: return PlaceIn(Zak7ATable[i]);
    case kTargetZak7B: return PlaceIn(Zak7BTable[i]);
    case kTargetZak1B: return PlaceIn(Zak1BTable[i]);
    case kTargetZak2B: return PlaceIn(Zak2BTable[i]);
    case kTargetZak3B: return PlaceIn(Zak3BTable[i]);
    case kTargetZak12A: return PlaceIn(Zak12ATable[i]);
    case kTargetZak12B: return PlaceIn(Zak12BTable[i]);
    case kTargetZak12C: return PlaceIn(Zak12CTable[i]);
    case kTargetZak12D: return PlaceIn(Zak12DTable[i]);
    case kTargetZak4A: return PlaceIn(Zak4ATable[i]);
    case kTargetZak4B: return PlaceIn(Zak4BTable[i]);
    case kTargetZak4C: return PlaceIn(Zak4CTable[i]);
    case kTargetZak4D: return PlaceIn(Zak4DTable[i]);
    case kTargetBoss1: return PlaceIn(Boss1State);
    case kTargetBoss2: return PlaceIn(Boss2State);
    case kTargetKindCount: break;
  }
  // An unknown kind fails the test but still returns a valid place, so a caller that dereferences
  // it does not crash.
  ADD_FAILURE() << "no kind " << kind;
  return PlaceIn(Boss1State);
}

void Place(TargetKind kind, int i, float x, float y) {
  const TargetPlace p = PlaceOf(kind, i);
  *p.x = x;
  *p.y = y;
}

// Every kind other than Boss1 maps to Boss2's hp.
float& BossHp(TargetKind boss) { return boss == kTargetBoss1 ? Boss1State.hp : Boss2State.hp; }

// The wrapped functions (see tests/CMakeLists.txt). Marks, boss hits and
// awards are recorded and then do their real work; draws and sounds are only
// recorded.
#define QV_RECORD_MARK(kind, mangled)             \
  void __real_##mangled(int);                     \
  void __wrap_##mangled(int record) {             \
    Events().push_back({#kind, record});          \
    __real_##mangled(record);                     \
  }
extern "C" {
// Under the linker's --wrap, calls to a symbol reach __wrap_ and __real_ names the original; the
// mangled C++ names are spelled out under extern "C" so they match exactly.
void __real__Z8AddScorei(int);
void __wrap__Z8AddScorei(int points) {
  Events().push_back({"score", points});
  __real__Z8AddScorei(points);
}
void __real__Z8HitBoss1v();
void __wrap__Z8HitBoss1v() {
  Events().push_back({"Boss1", 0});
  __real__Z8HitBoss1v();
}
void __real__Z8HitBoss2v();
void __wrap__Z8HitBoss2v() {
  Events().push_back({"Boss2", 0});
  __real__Z8HitBoss2v();
}
QV_RECORD_MARK(Zak1A, _Z18MarkDestroyedZak1Ai)
QV_RECORD_MARK(Zak7A, _Z18MarkDestroyedZak7Ai)
QV_RECORD_MARK(Zak7B, _Z18MarkDestroyedZak7Bi)
QV_RECORD_MARK(Zak1B, _Z18MarkDestroyedZak1Bi)
QV_RECORD_MARK(Zak2B, _Z18MarkDestroyedZak2Bi)
QV_RECORD_MARK(Zak3B, _Z18MarkDestroyedZak3Bi)
QV_RECORD_MARK(Zak12A, _Z19MarkDestroyedZak12Ai)
QV_RECORD_MARK(Zak12B, _Z19MarkDestroyedZak12Bi)
QV_RECORD_MARK(Zak12C, _Z19MarkDestroyedZak12Ci)
QV_RECORD_MARK(Zak12D, _Z19MarkDestroyedZak12Di)
QV_RECORD_MARK(Zak4A, _Z18MarkDestroyedZak4Ai)
QV_RECORD_MARK(Zak4B, _Z18MarkDestroyedZak4Bi)
QV_RECORD_MARK(Zak4C, _Z18MarkDestroyedZak4Ci)
QV_RECORD_MARK(Zak4D, _Z18MarkDestroyedZak4Di)
void __wrap__ZN6qvDraw10DrawObjectEiiiiiii(int x, int y, int image, int l, int t, int r, int b) {
  // Draw calls are logged with their source rectangle and never reach the engine.
  Draws().push_back({x, y, image, l, t, r, b});
}
void __wrap__ZN7qvSound6PlaySeEii(int sound, int channel) {
  // Every sound the combat code plays is expected on channel -1.
  EXPECT_EQ(channel, -1);
  SoundsPlayed().push_back(sound);
}
}
#undef QV_RECORD_MARK

// ClearRecords runs last, so nothing that SetUp itself triggered is left in the logs.
void CombatTest::SetUp() {
  SetTestProfile(kProfile640x480);
  platform::ClearKeyStates();
  AssignImageHandles();
  BOM = kTestBom;
  ResetForStagePlay();
  GameState.playerX = 100.0f;
  GameState.playerY = 240.0f;
  ClearRecords();
}

std::string ProfileName(int profile) { return std::string("p") + kDisplayProfiles[profile].name; }
