// The combat tests: a stage in play, and a record of what the combat code
// asks of the rest of the game — marks, boss hits and score awards in the
// order they happen (passed on to the real functions), and the pictures and
// sounds it asks the engine for (only recorded).
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "game/player/collision.h"

// "Zak1A" with a record index, "Boss1" / "Boss2", or "score" with the points.
struct Event {
  std::string what;
  int arg;
  bool operator==(const Event&) const = default;
  friend void PrintTo(const Event& e, std::ostream* os) { *os << e.what << "(" << e.arg << ")"; }
};
struct DrawCall {
  int x, y, image, left, top, right, bottom;
  bool operator==(const DrawCall&) const = default;
  friend void PrintTo(const DrawCall& d, std::ostream* os) {
    *os << "image " << d.image << " at (" << d.x << ", " << d.y << ") from (" << d.left << ", " << d.top
        << ")-(" << d.right << ", " << d.bottom << ")";
  }
};

std::vector<Event>& Events();
std::vector<DrawCall>& Draws();
std::vector<int>& SoundsPlayed();  // sound handles, every play with channel -1
int Count(const std::string& what);
void ClearRecords();

constexpr SoundId kTestBom = 12;

// Events of one hit: the mark or boss hit, then the award.
std::vector<Event> Hit(const std::string& kind, int record, int points);

const char* KindName(TargetKind kind);

// Writable position of record `i` of any kind (bosses: record 0).
struct TargetPlace {
  float* x;
  float* y;
  int* hitDisabled;
};
TargetPlace PlaceOf(TargetKind kind, int i);
void Place(TargetKind kind, int i, float x, float y);
float& BossHp(TargetKind boss);

class CombatTest : public ::testing::Test {
 protected:
  // Base profile, dt 1/60, a game running (scores count) with power 5, the
  // stage and the bosses reset, the ship at (100, 240) facing right, every
  // image with its own handle (4 onwards in load order), records cleared.
  void SetUp() override;
};

template <class Case>
class CombatCases : public CombatTest, public ::testing::WithParamInterface<Case> {};

// Names a case's test by its `name` field.
struct ByName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

std::string ProfileName(int profile);
