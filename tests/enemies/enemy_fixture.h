// Shared set-up of the enemy tests: every kind by name with its functions and
// table, and a fixture that starts each test from the stage reset.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_recorder.h"
#include "engine/engine_state.h"
#include "game/flow/game_state.h"
#include "game/enemies/enemy_kinds.h"
#include "support/test_profile.h"

struct WaveKindRef {
  const char* name;
  void (*spawn)();
  void (*move)();
  void (*draw)();
  void (*mark)(int);
  WaveEnemy* table;
  int count;
};

struct PatternKindRef {
  const char* name;
  void (*timer)();
  void (*spawn)(int);
  void (*move)();
  void (*draw)();
  void (*mark)(int);
  TimedWaveEnemy* table;
};

constexpr int kWaveKinds = 6;
constexpr int kPatternKinds = 8;
extern const WaveKindRef kWaveRefs[kWaveKinds];
extern const PatternKindRef kPatternRefs[kPatternKinds];
const WaveKindRef& Wave(const std::string& name);
const PatternKindRef& Pattern(const std::string& name);

// The sound slot BOM is given in the tests.
constexpr int kBomSlot = 7;

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

// Image handles as a full load gives them (ZBAK1B 4, ... ), by name.
int ImageNamed(const char* name);

// Names a parameterised test after its case's kind.
struct ByKind {
  template <class Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.kind);
  }
};

// A test-name suffix for a profile: "640x480".
std::string ProfileName(int profile);

// ---- any kind by name, whichever its record type ----

// The fields both record types share.
struct EnemyView {
  float& x;
  float& y;
  float& vx;
  float& vy;
  int& active;
  int& destroyed;
  int& explosionFrame;
  int& explosionRound;
};

bool IsPatternKind(const std::string& kind);
EnemyView RecordOf(const std::string& kind, int i);
int CountOf(const std::string& kind);
void MoveKind(const std::string& kind);
void DrawKind(const std::string& kind);
void MarkKind(const std::string& kind, int i);
// Record `i` of a kind in play at (x, y), standing still, clock 0.
void PlaceRecord(const std::string& kind, int i, float x, float y);

// A wave record in play at (x, y) with the given velocities.
void PlaceWave(WaveEnemy& r, float x, float y, float vx, float vy);
// A pattern record in play at (x, y), clock t, with the given velocities.
void PlacePattern(TimedWaveEnemy& r, float x, float y, float t, float vx, float vy);
