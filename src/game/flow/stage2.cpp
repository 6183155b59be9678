// Stage 2: scene 3, from the stage-1 clear to boss 2.
#include <iterator>

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "game/enemies/beam.h"
#include "game/enemies/boss.h"
#include "game/enemies/boss_weapons.h"
#include "game/enemies/enemy_fire.h"
#include "game/enemies/enemy_kinds.h"
#include "game/enemies/fire_schedule.h"
#include "game/enemies/projectile_float.h"
#include "game/enemies/projectile_step.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/stage_clear.h"
#include "game/flow/stage_frame.h"
#include "game/player/power_item.h"
#include "game/player/ship_life.h"

namespace {

constexpr const char* kStage2Music = "Midi/QVT2.MID";

constexpr ProgressRange kStage2PowerItemRanges[] = {{20, 50}, {300, 350}, {500, 550}, {800, 850}, {1000, 1050}};

// The spawn windows, each group run between the enemy pairs where the frame
// names it.
constexpr ProgressWindow kZak7Windows[] = {
    {80, 150, {SpawnZak7AWave, FireZak7AimedA}},
    {150, 200, {SpawnZak7BWave, FireZak7AimedB}},
};
constexpr ProgressWindow kZak2BWindows[] = {
    {200, 500, {SpawnZak2BWave, FireZak2Aimed}},
};
constexpr ProgressWindow kZak3BAndZak7Windows[] = {
    {300, 500, {MoveZak3B, SpawnZak3BWave, FireZak3Aimed}},  // Zak3B's third move
    {500, 700, {SpawnZak7AWave, FireZak7AimedA, SpawnZak7BWave, FireZak7AimedB}},
};
constexpr ProgressWindow kZak4BWindows[] = {
    {700, 800, {RunZak4BSpawnTimer}},
    {1220, 1380, {RunZak4BSpawnTimer}},
};
constexpr ProgressWindow kZak4DWindows[] = {
    {700, 800, {RunZak4DSpawnTimer}},
    {1220, 1380, {RunZak4DSpawnTimer}},
};
constexpr ProgressWindow kZak1AZak4AZak7Windows[] = {
    {800, 900, {SpawnZak1AWave, FireBlz0Burst}},
    {850, 1000, {RunZak4ASpawnTimer}},
    {900, 1100, {SpawnZak1AWave, FireBlz0Burst}},
    {1000, 1200, {SpawnZak7AWave, FireZak7AimedA, SpawnZak7BWave, FireZak7AimedB}},
};
constexpr ProgressWindow kZak12AWindows[] = {
    {550, 600, {RunZak12ASpawnTimer}},
    {1000, 1100, {RunZak12ASpawnTimer}},
    {1190, 1250, {RunZak12ASpawnTimer}},
};
constexpr ProgressWindow kZak12BWindows[] = {
    {550, 600, {RunZak12BSpawnTimer}},
    {1000, 1100, {RunZak12BSpawnTimer}},
    {1120, 1190, {RunZak12BSpawnTimer}},
    {1230, 1260, {RunZak12BSpawnTimer}},
};
constexpr ProgressWindow kZak12CWindows[] = {
    {600, 650, {RunZak12CSpawnTimer}},
    {750, 800, {RunZak12CSpawnTimer}},
    {1180, 1230, {RunZak12CSpawnTimer}},
};
constexpr ProgressWindow kZak12DWindows[] = {
    {600, 650, {RunZak12DSpawnTimer}},
    {750, 800, {RunZak12DSpawnTimer}},
    {1180, 1230, {RunZak12DSpawnTimer}},
};

// Boss 2's weapons on its attack counter, the giant beam last.
constexpr CounterWindow kBoss2AttackWindows[] = {
    {20, 200, {RunBoss2LaneScheduleB}},
    {200, 300, {RunBoss2FanTimerB, RunBoss2FanTimerC}},
    {300, 370, {RunBoss2FanTimerA}},
    {370, 600, {RunBoss2LaneScheduleB}},
    {500, 650, {RunBoss2FanTimerA}},
    {600, 750, {RunBoss2FanTimerD, RunBoss2FanTimerE}},
    {750, 850, {RunBoss2Bslz2ScheduleA}},
    {850, 950, {RunBoss2Bslz2ScheduleA, RunBoss2Bslz2ScheduleB}},
    {950, 1100, {RunBoss2FanTimerB, RunBoss2FanTimerC, RunBoss2FanTimerD, RunBoss2FanTimerE}},
    {1100, 1300, {RunBoss2Bslz2ScheduleA, RunBoss2Bslz2ScheduleB, RunBoss2Bslz2ScheduleC}},
    {1300, 1500, {RunBoss2LaneScheduleA}},
    {1800, 2000, {RunBoss2SpiralA}},
    {1650, 1950, {RunBoss2Blzs1Schedule}},
    {2000, 2500, {RunBoss2SpiralB}},
    {300, 600, {DrawBoss2Beam}},
    {1500, 1900, {DrawBoss2Beam}},
};

constexpr BossSection kStage2Boss{
    .boss = &Boss2State,
    .from = 1450.0f,
    .to = 11100.0f,
    .forcedClear = 11000.0f,
    .attackBelowHp = kBoss2AttackHp,  // attacks once it has lost more than 13 hp
    .move = MoveBoss2,
    .draw = DrawBoss2,
    .clear = RunStage2ClearSequence,
    .beforeMove = nullptr,  // its beam is among its attacks, drawn after the boss
    .beforeMoveCount = 0,
    .attacks = kBoss2AttackWindows,
    .attackCount = std::size(kBoss2AttackWindows),
    .cycleLast = 2499,  // from 2500 the cycle starts again at 0
    .cycleRestart = 0,
};

}  // namespace

void RunStage2Scene() {
  // The stage-1 clear's reset has cleared the pause flags: no entry work.
  if (RunPauseBranch()) return;
  // Frame counter and music, clear, clock, background, bomb fragments,
  // boss 2, the player's shots.
  RunStageFrameHead(kStage2Music, kStage2Boss);

  // Enemies, each kind's moves then its draw, with the waves between them.
  MoveZak7A();
  DrawZak7A();
  MoveZak7B();
  DrawZak7B();
  RunProgressWindows(kZak7Windows);
  MoveZak2B();
  MoveZak2B();
  DrawZak2B();
  RunProgressWindows(kZak2BWindows);
  MoveZak3B();
  MoveZak3B();
  DrawZak3B();
  RunProgressWindows(kZak3BAndZak7Windows);
  MoveZak4A();
  DrawZak4A();
  MoveZak4B();
  DrawZak4B();
  RunProgressWindows(kZak4BWindows);
  MoveZak4D();
  DrawZak4D();
  RunProgressWindows(kZak4DWindows);
  MoveZak1A();
  MoveZak1A();
  DrawZak1A();
  RunProgressWindows(kZak1AZak4AZak7Windows);
  MoveZak12A();
  DrawZak12A();
  RunProgressWindows(kZak12AWindows);
  MoveZak12B();
  DrawZak12B();
  RunProgressWindows(kZak12BWindows);
  MoveZak12C();
  DrawZak12C();
  RunProgressWindows(kZak12CWindows);
  MoveZak12D();
  DrawZak12D();
  RunProgressWindows(kZak12DWindows);

  // Power item (moved before its update, unlike stage 1) and ship.
  MovePowerItem();
  UpdatePowerItem();
  if (InProgressRanges(kStage2PowerItemRanges)) SpawnPowerItem();
  UpdatePlayer();

  // Enemy projectiles: each table's move, then its draw.
  MoveBslz2ShotsA();
  DrawBslz2ShotsA();
  MoveBslz2ShotsB();
  DrawBslz2ShotsB();
  MoveBslz2ShotsC();
  DrawBslz2ShotsC();
  MoveBlzShotsStage2();
  DrawBlzShotsStage2();
  MoveBlzbs25ShotsA();
  DrawBlzbs25ShotsA();
  MoveVal2024ShotsI();
  DrawVal2024ShotsI();
  MoveVal2024ShotsJ();
  DrawVal2024ShotsJ();
  MoveVal2024ShotsG();
  DrawVal2024ShotsG();
  MoveVal2024ShotsH();
  DrawVal2024ShotsH();
  MoveVal2024ShotsF();
  DrawVal2024ShotsF();
  MoveBlz0Shots();
  DrawBlz0Shots();
  MoveAndDrawWaveBullets();
  MoveAndDrawZak4Volleys();
  MoveAndDrawZak12Bullets();
  MoveBlzs1xShots();
  DrawBlzs1xShots();
  MoveBlw21ShotsA();
  DrawBlw21ShotsA();
  MoveBlw21ShotsB();
  DrawBlw21ShotsB();

  // Heads-up numbers, continue prompt, present; then the ship's controls,
  // the bomb (every running one) and the collisions.
  RunStageFrameTail(BombStepRule::Always);
}
