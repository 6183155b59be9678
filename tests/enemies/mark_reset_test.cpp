#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "enemies/enemy_fixture.h"
#include "game/flow/game_state.h"

namespace {

// Every enemy table as raw bytes, to see exactly what an operation wrote.
struct TableBytes {
  void* data;
  size_t size;
};

std::vector<TableBytes> AllTables() {
  std::vector<TableBytes> out;
  for (const WaveKindRef& k : kWaveRefs) out.push_back({k.table, sizeof(WaveEnemy) * k.count});
  for (const PatternKindRef& k : kPatternRefs) out.push_back({k.table, sizeof(TimedWaveEnemy) * kPatternCount});
  return out;
}

std::vector<unsigned char> Snapshot() {
  std::vector<unsigned char> bytes;
  for (const TableBytes& t : AllTables()) {
    const auto* p = static_cast<const unsigned char*>(t.data);
    bytes.insert(bytes.end(), p, p + t.size);
  }
  return bytes;
}

void Scramble() {
  for (const TableBytes& t : AllTables()) std::memset(t.data, 0x5A, t.size);
}

// ---- marks ----

struct MarkCase {
  std::string kind;
  void (*mark)(int);
  int count;
  bool playsBom;
};

std::vector<MarkCase> MarkCases() {
  std::vector<MarkCase> out;
  for (const WaveKindRef& k : kWaveRefs) out.push_back({k.name, k.mark, k.count, false});
  for (const PatternKindRef& k : kPatternRefs) {
    out.push_back({k.name, k.mark, kPatternCount, k.name == std::string("Zak12D")});
  }
  return out;
}

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.kind; }

class Mark : public EnemyTest, public ::testing::WithParamInterface<MarkCase> {};

// A mark raises one destroyed flag and nothing else, whatever the record's
// state; marking it again changes nothing (Zak12D plays BOM on every call).
TEST_P(Mark, RaisesOnlyThatRecordsDestroyedFlag) {
  const MarkCase& c = GetParam();
  Scramble();
  const std::vector<unsigned char> before = Snapshot();
  const int last = c.count - 1;
  c.mark(last);
  c.mark(last);
  // Put the one expected change back and the rest must be untouched.
  int& destroyed = RecordOf(c.kind, last).destroyed;
  EXPECT_EQ(destroyed, 1);
  std::memset(&destroyed, 0x5A, sizeof destroyed);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(SoundPlays().size(), c.playsBom ? 2u : 0u);
  for (const SoundPlay& s : SoundPlays()) EXPECT_EQ(s, (SoundPlay{kBomSlot, -1}));
}

// An index outside the table writes nothing and plays nothing.
TEST_P(Mark, IgnoresAnIndexOutsideTheTable) {
  const MarkCase& c = GetParam();
  const std::vector<unsigned char> before = Snapshot();
  c.mark(-1);
  c.mark(c.count);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(SoundPlays().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Mark, ::testing::ValuesIn(MarkCases()),
                         ByKind());

// ---- resets ----

TEST_F(EnemyTest, StageResetParksEveryEnemyTableWithEveryOtherField0) {
  Scramble();
  ResetStageState();
  for (const WaveKindRef& k : kWaveRefs) {
    for (int i = 0; i < k.count; ++i) {
      WaveEnemy want{};
      want.x = -500.0f;
      want.y = 2550.0f;
      EXPECT_EQ(0, std::memcmp(&k.table[i], &want, sizeof want)) << k.name << " " << i;
    }
  }
  for (const PatternKindRef& k : kPatternRefs) {
    for (int i = 0; i < kPatternCount; ++i) {
      TimedWaveEnemy want{};
      want.x = -500.0f;
      want.y = -2550.0f;
      EXPECT_EQ(0, std::memcmp(&k.table[i], &want, sizeof want)) << k.name << " " << i;
    }
  }
}

TEST_F(EnemyTest, NewGameAndBossResetsLeaveTheEnemyTablesAlone) {
  Scramble();
  const std::vector<unsigned char> before = Snapshot();
  ResetForNewGame();
  ResetBossesAndBullets();
  EXPECT_EQ(Snapshot(), before);
}

// After the stage reset the movers and draws leave parked tables unseen and
// silent (a mover may move a record from one park position to the other).
TEST_F(EnemyTest, ParkedTablesStayInertThroughMovesAndDraws) {
  for (int frame = 0; frame < 5; ++frame) {
    for (const WaveKindRef& k : kWaveRefs) {
      k.move();
      k.draw();
    }
    for (const PatternKindRef& k : kPatternRefs) {
      k.move();
      k.draw();
    }
  }
  EXPECT_TRUE(SoundPlays().empty());
  EXPECT_TRUE(FireCalls().empty());
  for (const Blit& b : Blits()) EXPECT_TRUE(b.x == -500 && (b.y == 2550 || b.y == -2550)) << b.x << "," << b.y;
}

}  // namespace
