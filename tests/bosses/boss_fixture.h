// Shared set-up of the boss tests. The blits and sounds of the boss code are
// recorded by the enemy tests' recorder (enemies/enemy_recorder.cpp), the
// clear-sequence calls of the boss draws here, all by wrapping the functions
// at link time (tests/CMakeLists.txt). The fixture starts each test from the
// boss reset in the base profile.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_fixture.h"
#include "enemies/enemy_recorder.h"

// A clear sequence call: which stage, and how many blits had been made before.
struct ClearCall {
  int stage;
  size_t blitsBefore;
  bool operator==(const ClearCall&) const = default;
};

std::vector<ClearCall>& ClearCalls();

struct BossState;
// Boss 1's or boss 2's record.
BossState& BossNumber(int boss);

class BossTest : public EnemyTest {
 protected:
  // The enemy tests' start (base profile, dt 1/60, every image with its
  // handle, BOM in its slot, the stage reset), the ship alive at (60, 240),
  // both bosses, their beams and shots reset, nothing recorded.
  void SetUp() override;
};

// A table of cases run as a BossTest each, named by their `name` field.
template <class Case>
class BossCases : public BossTest, public ::testing::WithParamInterface<Case> {};

struct ByName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};
