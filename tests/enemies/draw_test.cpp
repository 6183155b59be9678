#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_fixture.h"

namespace {

// ---- sprites ----

struct SpriteCase {
  const char* kind;
  const char* image;
  int width, height;
};
void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.kind; }

const SpriteCase kSprites[] = {
    {"Zak1A", "ZAK1", 60, 50},     {"Zak1B", "ZAK1", 60, 50},     {"Zak2B", "ZAK2", 60, 50},
    {"Zak3B", "ZAK3", 60, 50},     {"Zak7A", "ZAK7", 80, 60},     {"Zak7B", "ZAK7", 80, 60},
    {"Zak12A", "ZAK12", 140, 100}, {"Zak12B", "ZAK12", 140, 100}, {"Zak12C", "ZAK12", 140, 100},
    {"Zak12D", "ZAK12", 140, 100}, {"Zak4A", "ZAK4", 90, 70},     {"Zak4B", "ZAK4", 90, 70},
    {"Zak4C", "ZAK4", 90, 70},     {"Zak4D", "ZAK4", 90, 70},
};

bool IsZak4(const std::string& kind) { return kind.rfind("Zak4", 0) == 0; }

class Sprite : public EnemyTest, public ::testing::WithParamInterface<SpriteCase> {};

// Positions are truncated towards zero. Parked records are blitted too (the
// clip hides them), except by the Zak4 draws, which skip them.
TEST_P(Sprite, BlitsTheSpriteCellOfEveryRecordItDraws) {
  const SpriteCase& c = GetParam();
  PlaceRecord(c.kind, 0, 10.7f, -5.9f);
  DrawKind(c.kind);
  const int image = ImageNamed(c.image);
  ASSERT_FALSE(Blits().empty());
  EXPECT_EQ(Blits()[0], (Blit{10, -5, image, 0, 0, c.width, c.height}));
  const size_t want = IsZak4(c.kind) ? 1 : CountOf(c.kind);
  EXPECT_EQ(Blits().size(), want);
  for (const Blit& b : Blits()) EXPECT_EQ(b.image, image);
  EXPECT_TRUE(SoundPlays().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Sprite, ::testing::ValuesIn(kSprites),
                         ByKind());

// ---- explosions ----

struct ExplosionCase {
  const char* kind;
  const char* blast;
  int cells;
  int cycles;
  int extras;  // extra blasts drawn with each cell
};
void PrintTo(const ExplosionCase& c, std::ostream* os) { *os << c.kind; }

const ExplosionCase kExplosions[] = {
    {"Zak1A", "ZBAK3B", 10, 3, 4}, {"Zak1B", "ZBAK2B", 8, 3, 3},  {"Zak2B", "ZBAK2B", 8, 3, 5},
    {"Zak3B", "ZBAK2B", 8, 4, 0},  {"Zak7A", "ZBAK2B", 8, 5, 0},  {"Zak7B", "ZBAK2B", 8, 5, 0},
    {"Zak12A", "ZBAK2B", 8, 4, 0}, {"Zak12B", "ZBAK2B", 8, 4, 0}, {"Zak12C", "ZBAK2B", 8, 4, 0},
    {"Zak12D", "ZBAK2B", 8, 4, 0}, {"Zak4A", "ZBAK2B", 8, 4, 0},  {"Zak4B", "ZBAK2B", 8, 4, 0},
    {"Zak4C", "ZBAK2B", 8, 4, 0},  {"Zak4D", "ZBAK2B", 8, 4, 0},
};

class Explosion : public EnemyTest, public ::testing::WithParamInterface<ExplosionCase> {};

// One cell per draw call, cycle after cycle, BOM at the start of each cycle;
// the draw that shows the last cell parks the record.
TEST_P(Explosion, PlaysEveryCellOfEveryCycleThenParks) {
  const ExplosionCase& c = GetParam();
  const std::string kind = c.kind;
  PlaceRecord(kind, 0, 200.0f, 150.0f);
  MarkKind(kind, 0);
  const int blast = ImageNamed(c.blast);
  const int frames = c.cells * c.cycles;
  std::vector<int> bomFrames;
  for (int frame = 1; frame <= frames; ++frame) {
    ClearRecords();
    DrawKind(kind);
    ASSERT_GE(Blits().size(), static_cast<size_t>(1 + c.extras));
    const int f = (frame - 1) % c.cells;
    EXPECT_EQ(Blits()[0], (Blit{200, 150, blast, 80 * f, 0, 80 * f + 80, 80})) << "frame " << frame;
    if (!SoundPlays().empty()) bomFrames.push_back(frame);
    for (const SoundPlay& s : SoundPlays()) EXPECT_EQ(s, (SoundPlay{kBomSlot, -1}));
    ASSERT_EQ(RecordOf(kind, 0).active, frame < frames ? 1 : 0) << "frame " << frame;
  }
  std::vector<int> want;
  for (int cycle = 0; cycle < c.cycles; ++cycle) want.push_back(1 + cycle * c.cells);
  EXPECT_EQ(bomFrames, want);

  // Parked, with every explosion field back at 0.
  const EnemyView r = RecordOf(kind, 0);
  EXPECT_EQ(r.x, -500.0f);
  EXPECT_EQ(r.y, 2550.0f);
  EXPECT_EQ(r.destroyed + r.explosionFrame + r.explosionRound, 0);
  ClearRecords();
  DrawKind(kind);
  EXPECT_TRUE(SoundPlays().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Explosion, ::testing::ValuesIn(kExplosions),
                         ByKind());

// The extra blasts use the same cell f as the main one and drift apart with it.
struct ExtraBlastCase {
  const char* kind;
  const char* image;
  int cell;  // square cell size of the extra blasts' image
  std::vector<std::pair<int, int>> drift;  // per blast: x and y steps per cell
};
void PrintTo(const ExtraBlastCase& c, std::ostream* os) { *os << c.kind; }

class ExtraBlasts : public EnemyTest, public ::testing::WithParamInterface<ExtraBlastCase> {};

TEST_P(ExtraBlasts, DriftApartFromTheRecordsCorner) {
  const ExtraBlastCase& c = GetParam();
  const int f = 3;
  WaveEnemy& r = Wave(c.kind).table[0];
  PlaceWave(r, 100.0f, 120.0f, 0.0f, 0.0f);
  r.destroyed = 1;
  r.explosionFrame = f;
  Wave(c.kind).draw();
  const int image = ImageNamed(c.image);
  ASSERT_GE(Blits().size(), 1 + c.drift.size());
  for (size_t b = 0; b < c.drift.size(); ++b) {
    const Blit want{100 + c.drift[b].first * f + 20, 120 + c.drift[b].second * f + 20, image, c.cell * f, 0,
                    c.cell * f + c.cell, c.cell};
    EXPECT_EQ(Blits()[1 + b], want) << "blast " << b;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExtraBlasts,
    ::testing::Values(ExtraBlastCase{"Zak1A", "ZBAK3B", 80, {{6, 6}, {-6, -2}, {6, -6}, {-1, 6}}},
                      ExtraBlastCase{"Zak1B", "ZBAK6B", 40, {{5, 5}, {-6, -6}, {6, -4}}},
                      ExtraBlastCase{"Zak2B", "ZBAK6B", 40, {{4, 6}, {-6, -5}, {6, -3}, {-6, 6}, {-5, 5}}}),
    ByKind());

// A Zak1A hit moves once more at its old speed (its mover runs before its
// draw), then stands still for its 30 frames; BOM on the 1st, 11th and 21st.
TEST_F(EnemyTest, Zak1AWreckStandsStillThroughItsExplosion) {
  PlaceWave(Zak1ATable[0], 300.0f, 200.0f, 120.0f, 0.0f);
  MarkDestroyedZak1A(0);
  std::vector<int> bomFrames;
  for (int frame = 1; frame <= 30; ++frame) {
    SoundPlays().clear();
    MoveZak1A();
    EXPECT_FLOAT_EQ(Zak1ATable[0].x, 298.0f) << frame;
    DrawZak1A();
    if (!SoundPlays().empty()) bomFrames.push_back(frame);
  }
  EXPECT_EQ(bomFrames, (std::vector<int>{1, 11, 21}));
  EXPECT_EQ(Zak1ATable[0].active, 0);
  EXPECT_EQ(Zak1ATable[0].x, -500.0f);
  EXPECT_EQ(Zak1ATable[0].vx, 0.0f);
}

TEST_F(EnemyTest, PatternWreckKeepsItsVelocity) {
  PlacePattern(Zak4BTable[0], 300.0f, 100.0f, 5.0f, -110.0f, 220.0f);
  MarkDestroyedZak4B(0);
  DrawZak4B();
  EXPECT_EQ(Zak4BTable[0].vx, -110.0f);
  EXPECT_EQ(Zak4BTable[0].vy, 220.0f);
}

// An exploding Zak2B moved twice per frame: the draw zeroes its speed, the
// first move's steering gives it 55 px/s again, so it drifts one step a frame.
TEST_F(EnemyTest, ExplodingZak2BMovedTwiceDriftsOneSteeringStepAFrame) {
  GameState.playerY = 300.0f;
  PlaceWave(Zak2BTable[0], 300.0f, 200.0f, 200.0f, 55.0f);
  MarkDestroyedZak2B(0);
  DrawZak2B();
  ASSERT_EQ(Zak2BTable[0].vy, 0.0f);
  MoveZak2B();
  MoveZak2B();
  EXPECT_FLOAT_EQ(Zak2BTable[0].y, 200.0f + 55.0f * dt);
  EXPECT_EQ(Zak2BTable[0].x, 300.0f);
}

TEST_F(EnemyTest, MarkingAnExplodingRecordDoesNotRestartIt) {
  PlaceWave(Zak7ATable[2], 300.0f, 200.0f, 0.0f, 0.0f);
  MarkDestroyedZak7A(2);
  for (int i = 0; i < 3; ++i) DrawZak7A();
  MarkDestroyedZak7A(2);
  SoundPlays().clear();
  DrawZak7A();
  EXPECT_EQ(Zak7ATable[2].explosionFrame, 4);
  EXPECT_TRUE(SoundPlays().empty());
}

TEST_F(EnemyTest, RecordsStartingCyclesOnOneFrameEachPlayBom) {
  PlaceWave(Zak7BTable[0], 300.0f, 200.0f, 0.0f, 0.0f);
  PlaceWave(Zak7BTable[3], 400.0f, 100.0f, 0.0f, 0.0f);
  MarkDestroyedZak7B(0);
  MarkDestroyedZak7B(3);
  DrawZak7B();
  EXPECT_EQ(SoundPlays(), (std::vector<SoundPlay>{{kBomSlot, -1}, {kBomSlot, -1}}));
}

// A parked record's explosion runs on unseen (BOM still plays) for the kinds
// that draw every record; a Zak4 record, skipped while parked, keeps its
// explosion where it stopped until its spawn clears it.
TEST_F(EnemyTest, ExplosionCutShortByTheMover) {
  PlaceWave(Zak3BTable[0], 640.0f, 479.0f, 0.0f, 0.0f);
  MarkDestroyedZak3B(0);
  Zak3BTable[0].y = 481.0f;
  MoveZak3B();
  ASSERT_EQ(Zak3BTable[0].active, 0);
  DrawZak3B();
  EXPECT_EQ(SoundPlays().size(), 1u);
  EXPECT_EQ(Zak3BTable[0].explosionFrame, 1);

  PlacePattern(Zak4ATable[1], 100.0f, 200.0f, 0.0f, 0.0f, 0.0f);
  MarkDestroyedZak4A(1);
  for (int i = 0; i < 10; ++i) DrawZak4A();  // one cycle and two cells
  Zak4ATable[1].x = -95.0f;
  MoveZak4A();
  ASSERT_EQ(Zak4ATable[1].active, 0);
  for (int i = 0; i < 40; ++i) DrawZak4A();
  EXPECT_EQ(Zak4ATable[1].destroyed, 1);
  EXPECT_EQ(Zak4ATable[1].explosionFrame, 2);
  EXPECT_EQ(Zak4ATable[1].explosionRound, 1);
  SpawnZak4A(1);
  EXPECT_EQ(Zak4ATable[1].destroyed, 0);
  EXPECT_EQ(Zak4ATable[1].explosionFrame, 0);
  EXPECT_EQ(Zak4ATable[1].explosionRound, 1);
}

}  // namespace
