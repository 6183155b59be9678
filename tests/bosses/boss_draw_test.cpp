/*
 * Tests the boss draw routines and the boss state they read and change. It checks the sprite and
 * damage-blast blits chosen by hit points, the explosion frame and round counters, and how a hit
 * is flagged and then consumed by the next draw. It also checks damage scaled by frame time, the
 * hit-point window in which a boss attacks, and the reset of both bosses and their beams. Each
 * clear-sequence call is recorded with the number of blits made before it, which shows that the
 * call comes after the sprite and the blasts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bosses/boss_fixture.h"
#include "engine/engine_state.h"
#include "game/enemies/beam.h"
#include "game/enemies/boss.h"
#include "game/flow/game_state.h"

namespace {

// Any number other than 1 draws boss 2.
void DrawBoss(int boss) { boss == 1 ? DrawBoss1() : DrawBoss2(); }

// A blast's position relative to the boss's truncated position, before the shift by the explosion
// frame.
struct BlastAt {
  int x, y;
};
// Where each boss shows its damage blasts: the first two from 90 hp down, the
// other two from 70 hp down.
const BlastAt kBoss1Blasts[4] = {{120, 70}, {120, 150}, {200, 20}, {200, 200}};
const BlastAt kBoss2Blasts[4] = {{120, 50}, {120, 170}, {200, 0}, {280, 220}};

struct DrawCase {
  const char* name;
  int boss;
  float hp;
  // How many of the four blast positions the draw is expected to use.
  int blasts;
};

using Draws = BossCases<DrawCase>;

TEST_P(Draws, SpriteThenBlastsByHpThenTheClearSequence) {
  const DrawCase& c = GetParam();
  BossState& b = BossNumber(c.boss);
  b.hp = c.hp;
  // 240.9 draws at 240 and -0.7 draws at 0, so the expectations show truncation and not rounding
  // or flooring.
  b.x = 240.9f;  // truncated toward zero
  b.y = -0.7f;
  b.explosionFrame = 3;
  DrawBoss(c.boss);
  const int body = ImageNamed(c.boss == 1 ? "BOSS1" : "BOSS2");
  const int blast = ImageNamed(c.boss == 1 ? "ZBAK3B" : "ZBAK4B");
  std::vector<Blit> want = {{240, 0, body, 0, 0, 400, 300}};
  const BlastAt* at = c.boss == 1 ? kBoss1Blasts : kBoss2Blasts;
  // The blast x also moves 28 pixels per explosion frame: with frame 3, boss 1's first blast lands
  // at 240 + 120 + 84 = 444. The y takes no boss offset because the boss y truncates to 0.
  for (int i = 0; i < c.blasts; ++i) want.push_back({240 + at[i].x + 28 * 3, at[i].y, blast, 240, 0, 320, 80});
  EXPECT_EQ(Blits(), want);
  // Each draw advances the explosion frame by one.
  EXPECT_EQ(b.explosionFrame, 4);
  // The clear sequence comes last, in every frame, whatever the hit points.
  EXPECT_EQ(ClearCalls(), (std::vector<ClearCall>{{c.boss, want.size()}}));
}

// The thresholds are inclusive: 90.5 shows no blasts, while 90 shows two and 70 shows four. Zero
// or negative hit points show none.
INSTANTIATE_TEST_SUITE_P(Hp, Draws,
                         ::testing::Values(DrawCase{"Boss1Full", 1, 620.0f, 0}, DrawCase{"Boss1Above90", 1, 90.5f, 0},
                                           DrawCase{"Boss1At90", 1, 90.0f, 2}, DrawCase{"Boss1Above70", 1, 70.1f, 2},
                                           DrawCase{"Boss1At70", 1, 70.0f, 4}, DrawCase{"Boss1Nearly0", 1, 0.01f, 4},
                                           DrawCase{"Boss1At0", 1, 0.0f, 0}, DrawCase{"Boss1Below0", 1, -3.0f, 0},
                                           DrawCase{"Boss2Full", 2, 720.0f, 0}, DrawCase{"Boss2At90", 2, 90.0f, 2},
                                           DrawCase{"Boss2At70", 2, 70.0f, 4}, DrawCase{"Boss2At0", 2, 0.0f, 0}),
                         ByName());

struct CellCase {
  const char* name;
  int frame, round;
  int wantFrame, wantRound;
};

using BlastCells = BossCases<CellCase>;

// The frame runs 0 to 9. Its wrap moves the round on, and the round wraps from 4 to 0.
TEST_P(BlastCells, OneCellPerDrawTenCellsFiveRounds) {
  const CellCase& c = GetParam();
  for (int boss : {1, 2}) {
    BossState& b = BossNumber(boss);
    b.explosionFrame = c.frame;
    b.explosionRound = c.round;
    DrawBoss(boss);
    EXPECT_EQ(b.explosionFrame, c.wantFrame) << "boss " << boss;
    EXPECT_EQ(b.explosionRound, c.wantRound) << "boss " << boss;
  }
}

INSTANTIATE_TEST_SUITE_P(Wrap, BlastCells,
                         ::testing::Values(CellCase{"Advances", 4, 2, 5, 2}, CellCase{"WrapsTheCell", 9, 1, 0, 2},
                                           CellCase{"WrapsTheRound", 9, 4, 0, 0}),
                         ByName());

TEST_F(BossTest, AHitSoundsAndIsConsumedByTheNextDraw) {
  // Two hits play the sound twice, but the hit flag stays 1 and is not counted up.
  HitBoss1();
  HitBoss1();
  EXPECT_EQ(SoundPlays(), (std::vector<SoundPlay>{{kBomSlot, -1}, {kBomSlot, -1}}));
  EXPECT_EQ(Boss1State.hit, 1);
  EXPECT_EQ(Boss2State.hit, 0);
  // The draw turns the pending hit into a flash and clears the flag.
  DrawBoss1();
  EXPECT_EQ(Boss1State.hit, 0);
  EXPECT_EQ(Boss1State.flash, 1);
  HitBoss2();
  EXPECT_EQ(Boss2State.hit, 1);
  DrawBoss2();
  EXPECT_EQ(Boss2State.hit, 0);
  EXPECT_EQ(Boss2State.flash, 1);
  // Hit points are the caller's business.
  EXPECT_EQ(Boss1State.hp, kBoss1Hp);
  EXPECT_EQ(Boss2State.hp, kBoss2Hp);
}

TEST_F(BossTest, DamageIsTheFactorTimesTheFrameTime) {
  // A laser-side hit at 1/60 s and two shot hits at other frame lengths.
  DamageBoss(Boss1State, 20.0f);
  // Starts from the fixture's 1/60 s frame: 620 - 20/60 is about 619.67. The expected value
  // repeats the same float expression so that exact equality holds.
  float want = kBoss1Hp - (1.0f / 60.0f) * 20.0f;
  EXPECT_EQ(Boss1State.hp, want);
  for (float frame : {0.016f, 0.017f}) {
    dt = frame;
    DamageBoss(Boss1State, 50.0f);
    want -= frame * 50.0f;
    EXPECT_EQ(Boss1State.hp, want);
  }
  EXPECT_EQ(Boss2State.hp, kBoss2Hp);
}

TEST_F(BossTest, HpReachingZeroEndsTheAttacksAndTheBlasts) {
  // 0.5 - 50/60 leaves about -0.33, which is past zero.
  Boss1State.hp = 0.5f;
  EXPECT_TRUE(BossAttacking(Boss1State, kBoss1AttackHp));
  DamageBoss(Boss1State, 50.0f);
  EXPECT_LT(Boss1State.hp, 0.0f);
  EXPECT_FALSE(BossAttacking(Boss1State, kBoss1AttackHp));
  DrawBoss1();
  EXPECT_EQ(Blits().size(), 1u);  // the sprite only
  EXPECT_EQ(ClearCalls().size(), 1u);
}

struct GateCase {
  const char* name;
  int boss;
  float hp;
  bool attacking;
};

using Gates = BossCases<GateCase>;

TEST_P(Gates, AttacksOnlyWhileAliveAndBelowTheThreshold) {
  const GateCase& c = GetParam();
  BossState& b = BossNumber(c.boss);
  b.hp = c.hp;
  EXPECT_EQ(BossAttacking(b, c.boss == 1 ? kBoss1AttackHp : kBoss2AttackHp), c.attacking);
}

INSTANTIATE_TEST_SUITE_P(Hp, Gates,
                         ::testing::Values(GateCase{"Boss1Full", 1, 620.0f, false},
                                           GateCase{"Boss1At610", 1, 610.0f, false},
                                           GateCase{"Boss1Below610", 1, 609.99f, true},
                                           GateCase{"Boss1Nearly0", 1, 0.01f, true}, GateCase{"Boss1At0", 1, 0.0f, false},
                                           GateCase{"Boss1Below0", 1, -1.0f, false},
                                           GateCase{"Boss2At707", 2, 707.0f, false},
                                           GateCase{"Boss2Below707", 2, 706.9f, true},
                                           GateCase{"Boss2At0", 2, 0.0f, false}),
                         ByName());

TEST_F(BossTest, TheResetRestoresBothBossesAndBeams) {
  // The non-zero byte pattern makes any byte the reset fails to write show up in the memcmp below.
  std::memset(&Boss1State, 0x5A, sizeof Boss1State);
  std::memset(&Boss2State, 0x5A, sizeof Boss2State);
  Boss1Beam = {17, 3, 4};
  Boss2Beam = {42, 5, 6};
  GameState.score = 1234;
  ResetBossesAndBullets();

  BossState want1{};
  want1.x = -640.0f;
  want1.y = -800.0f;
  want1.hp = 620.0f;
  BossState want2{};
  want2.x = -500.0f;
  want2.y = 2550.0f;
  want2.hp = 720.0f;
  // The whole record must equal a value-initialized one with only x, y and hp set.
  EXPECT_EQ(std::memcmp(&Boss1State, &want1, sizeof want1), 0);
  EXPECT_EQ(std::memcmp(&Boss2State, &want2, sizeof want2), 0);
  for (const BossBeamState* beam : {&Boss1Beam, &Boss2Beam}) {
    EXPECT_EQ(beam->step, 0);
    EXPECT_EQ(beam->originX, -500);
    EXPECT_EQ(beam->originY, 500);
  }
  // The score lives outside the boss records and survives the reset.
  EXPECT_EQ(GameState.score, 1234);
}

}  // namespace
