// The game's resets park every projectile table, drawing the random frames
// in a fixed order, and leave the fields they do not name alone.
#include <gtest/gtest.h>

#include <cstring>
#include <span>

#include "engine/rand.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/backgrounds.h"
#include "game/flow/game_state.h"
#include "platform/headless/headless.h"
#include "shots/shots_fixture.h"

namespace {

// Fills every byte of a table with one repeated byte, so any field a reset leaves alone still
// holds a known pattern that ScrambledInt and ScrambledFloat rebuild for comparison.
template <class T>
void Scramble(T& table) {
  std::memset(&table, 0x5A, sizeof table);
}
// Builds the int a scrambled field holds, byte for byte, so an EXPECT_EQ against it proves the
// reset never wrote that field.
int ScrambledInt() {
  int v;
  std::memset(&v, 0x5A, sizeof v);
  return v;
}
// The same pattern read as a float; the comparisons below are by value, so unwritten float fields
// must still hold exactly these bytes.
float ScrambledFloat() {
  float v;
  std::memset(&v, 0x5A, sizeof v);
  return v;
}

// The wave tables that ResetStageState owns; the comma operator runs the fills left to right.
void ScrambleStageTables() {
  Scramble(Blz0Shots), Scramble(Blz01Shots);
  Scramble(Val11ShotsA), Scramble(Val11ShotsB), Scramble(Val2024ShotsA), Scramble(Val2024ShotsB);
  Scramble(Val2024ShotsC), Scramble(Val2024ShotsD), Scramble(Val1624ShotsA), Scramble(Val1624ShotsD);
  Scramble(Val1624ShotsE), Scramble(Val1624ShotsF), Scramble(Val1624ShotsG);
}

// The boss tables that ResetBossesAndBullets owns; the other reset must leave them scrambled.
void ScrambleBossTables() {
  Scramble(BlzShotsStage1), Scramble(BlzShotsStage2), Scramble(Blzbs25ShotsA), Scramble(Blzs1xShots);
  Scramble(Bslz2ShotsA), Scramble(Bslz2ShotsB), Scramble(Bslz2ShotsC), Scramble(Blzs10ShotsA);
  Scramble(Blzs10ShotsD);
  Scramble(Val2024ShotsF), Scramble(Val2024ShotsG), Scramble(Val2024ShotsH), Scramble(Val2024ShotsI);
  Scramble(Val2024ShotsJ), Scramble(Val2024ShotsK), Scramble(Val2024ShotsL), Scramble(Val2024ShotsM);
  Scramble(Val2024ShotsN), Scramble(Miso1Missiles), Scramble(Blw21ShotsA), Scramble(Blw21ShotsB);
}

// An aimed table as the stage reset leaves it. `frames`: 10 draws a random
// frame, 0 writes frame 0; `motion`: the aim, start, angle and speed are
// written too, else kept.
void ExpectAimed(std::span<const AimedShot> shots, int frames, bool motion, const char* name) {
  for (const AimedShot& s : shots) {
    // The expected frame is drawn here in step with the reset, so the order of the ExpectAimed
    // calls must match the reset's draw order. With frames 10 the value lies in 0..9; with 0 no
    // draw is taken.
    EXPECT_EQ(s.frame, frames ? qv::rand() % frames : 0) << name;
    EXPECT_EQ(s.x, -500.0f) << name;
    EXPECT_EQ(s.y, 2550.0f) << name;
    EXPECT_EQ(s.active, 0) << name;
    // When the reset does not write motion, the aim, start, speed and angle keep the scrambled
    // pattern.
    const float zero = motion ? 0.0f : ScrambledFloat();
    EXPECT_EQ(s.aimX, zero) << name;
    EXPECT_EQ(s.aimY, zero) << name;
    EXPECT_EQ(s.startX, zero) << name;
    EXPECT_EQ(s.startY, zero) << name;
    EXPECT_EQ(s.speed, zero) << name;
    EXPECT_EQ(s.angle, motion ? -0.05235988f : ScrambledFloat()) << name;
  }
}

TEST_F(ShotsTest, StageResetParksTheWaveShotsAndDrawsTheirFramesBeforeTheStars) {
  ScrambleStageTables();
  ScrambleBossTables();
  // The test relies on the reset seeding qv::rand from the calendar seconds, so reseeding with the
  // same 4321 below replays its sequence.
  headless::SetCalendarSeconds(4321);
  ResetStageState();

  qv::srand(4321);
  // The drift tables get frame 0 and take no draws, so they are checked before any value is drawn.
  // Their clock keeps the scrambled pattern.
  for (const BurstGroup* t : {Blz0Shots, Blz01Shots}) {
    for (int g = 0; g < kBurstGroups; ++g) {
      for (const DriftShot& s : t[g].shots) {
        EXPECT_EQ(s.frame, 0);
        EXPECT_EQ(s.x, -500.0f);
        EXPECT_EQ(s.y, 2550.0f);
        EXPECT_EQ(s.vx, 0.0f);
        EXPECT_EQ(s.vy, 0.0f);
        EXPECT_EQ(s.active, 0);
        EXPECT_EQ(s.clock, ScrambledInt()) << "not written";
      }
    }
  }
  // This is the reset's draw order, not the declaration order: B and D come before A and C.
  // Swapping any two calls would shift every later expected frame.
  ExpectAimed(Val11ShotsA, 10, true, "Val11ShotsA");
  ExpectAimed(Val11ShotsB, 10, true, "Val11ShotsB");
  ExpectAimed(Val2024ShotsB, 10, true, "Val2024ShotsB");
  ExpectAimed(Val2024ShotsD, 10, true, "Val2024ShotsD");
  ExpectAimed(Val1624ShotsA, 10, true, "Val1624ShotsA");
  ExpectAimed(Val2024ShotsA, 10, true, "Val2024ShotsA");
  ExpectAimed(Val2024ShotsC, 10, true, "Val2024ShotsC");
  // D and E keep their motion fields but still draw a frame; F and G draw nothing.
  ExpectAimed(Val1624ShotsD, 10, false, "Val1624ShotsD");
  ExpectAimed(Val1624ShotsE, 10, false, "Val1624ShotsE");
  ExpectAimed(Val1624ShotsF, 0, false, "Val1624ShotsF");
  ExpectAimed(Val1624ShotsG, 0, false, "Val1624ShotsG");
  // The star colour must be the next draw after all the shot frames, which shows the stars are
  // reset after the shots.
  EXPECT_EQ(StarTable[0].colour, qv::rand() % 7) << "the stars draw after the shots";

  EXPECT_EQ(Val2024ShotsK[0].active, ScrambledInt()) << "boss tables are the other reset's";
  // The lane tables hold integer positions, so x is compared with the int pattern.
  EXPECT_EQ(BlzShotsStage1[0][0].x, ScrambledInt());
}

// Step shots park at the integer point (-500, 500) and keep their steps. Only the hook tables have
// their timer zeroed.
void ExpectStepParked(const StepShot& s, bool hook) {
  EXPECT_EQ(s.x, -500);
  EXPECT_EQ(s.y, 500);
  EXPECT_EQ(s.active, 0);
  EXPECT_EQ(s.xStep, ScrambledInt()) << "steps are kept";
  EXPECT_EQ(s.yStep, ScrambledInt());
  EXPECT_EQ(s.timer, hook ? 0.0f : ScrambledFloat());
}

// Builds the whole expected record from zero and compares bytes, so any field not set here must be
// zero after the reset.
template <class Shot>
void ExpectBossShots(std::span<const Shot> shots, int frames) {
  for (const Shot& s : shots) {
    Shot want{};
    want.frame = qv::rand() % frames;
    want.x = -500.0f;
    want.y = 2550.0f;
    // Only record types with an angle member get the start angle; DriftShot has none.
    if constexpr (requires { s.angle; }) want.angle = -0.05235988f;
    EXPECT_EQ(std::memcmp(&s, &want, sizeof want), 0) << "frame " << s.frame << " x " << s.x;
  }
}

TEST_F(ShotsTest, BossResetParksEveryBossShotAndDrawsTheirFramesInOrder) {
  ScrambleStageTables();
  ScrambleBossTables();
  // The reset does not reseed, so reseeding with 77 at the check replays the same draws. The step
  // tables take no draws and are checked first.
  qv::srand(77);
  ResetBossesAndBullets();

  for (const StepLanes* t : {&BlzShotsStage1, &BlzShotsStage2, &Blzbs25ShotsA, &Blzs1xShots}) {
    for (const auto& lane : *t) {
      for (const StepShot& s : lane) ExpectStepParked(s, false);
    }
  }
  for (const StepShot* t : {Bslz2ShotsA, Bslz2ShotsB, Bslz2ShotsC}) {
    for (int i = 0; i < kStepShots; ++i) ExpectStepParked(t[i], false);
  }
  // The hook tables are the only ones whose timer is zeroed.
  for (const StepShot* t : {Blzs10ShotsA, Blzs10ShotsD}) {
    for (int i = 0; i < kStepShots; ++i) ExpectStepParked(t[i], true);
  }

  // Replays the sequence in the reset's order: five fan tables with 10 frames each, then the timed
  // aimed tables with 7.
  qv::srand(77);
  for (const DriftShot* t : {Val2024ShotsF, Val2024ShotsG, Val2024ShotsH, Val2024ShotsI, Val2024ShotsJ}) {
    ExpectBossShots(std::span<const DriftShot>(t, kFanShots), 10);
  }
  ExpectBossShots<TimedAimedShot>(Val2024ShotsK, 7);
  ExpectBossShots<TimedAimedShot>(Val2024ShotsL, 7);
  ExpectBossShots<TimedAimedShot>(Val2024ShotsM, 7);
  ExpectBossShots<TimedAimedShot>(Val2024ShotsN, 7);
  ExpectBossShots<TimedAimedShot>(Miso1Missiles, 7);
  ExpectBossShots<TimedAimedShot>(Blw21ShotsA, 7);
  ExpectBossShots<TimedAimedShot>(Blw21ShotsB, 7);

  // The stage reset's tables must come out of the boss reset still scrambled.
  EXPECT_EQ(Val11ShotsA[0].active, ScrambledInt()) << "wave tables are the stage reset's";
  EXPECT_EQ(Blz0Shots[0].shots[0].x, ScrambledFloat());
}

}  // namespace
