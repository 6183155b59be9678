// Stage 1: scene 2, from the title to boss 1.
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

constexpr const char* kStage1Music = "Midi/QVT1.MID";

// Waves and their fire, in this order within a frame.
constexpr ProgressWindow kStage1SpawnWindows[] = {
    {120, 300, {SpawnZak1AWave, FireBlz0Burst}},
    {300, 400, {SpawnZak1BWave, FireZak1Aimed, FireBlz01Burst}},
    {400, 600, {SpawnZak2BWave, FireZak2Aimed}},
    {500, 600, {MoveZak3B, SpawnZak3BWave, FireZak3Aimed}},  // Zak3B moves twice in these frames
    {600, 700, {SpawnZak1BWave, FireZak1Aimed, FireBlz01Burst}},
    {700, 910, {SpawnZak7AWave, FireZak7AimedA}},
    {700, 910, {SpawnZak7BWave, FireZak7AimedB}},
    {900, 1000, {RunZak4ASpawnTimer}},
    {1000, 1100, {RunZak4BSpawnTimer}},
    {1100, 1200, {RunZak4ASpawnTimer, RunZak4CSpawnTimer}},
};

constexpr ProgressRange kStage1PowerItemRanges[] = {{950, 1000}, {1450, 1500}, {1900, 1950}};

// The giant beam, on the counter as the previous frame left it.
constexpr CounterWindow kBoss1BeamWindows[] = {
    {1180, 1350, {DrawBoss1Beam}},
    {1350, 1500, {DrawBoss1Beam}},
};

// Boss 1's weapons on its attack counter. The 500..600 window of table A
// fills the gap between tables B and C in every cycle.
constexpr CounterWindow kBoss1AttackWindows[] = {
    {100, 300, {RunBoss1MissileTimer}},
    {300, 500, {RunBoss1ShotTimerB}},
    {500, 600, {RunBoss1ShotTimerA}},
    {600, 750, {RunBoss1ShotTimerC}},
    {500, 800, {FireBoss1AimedShots}},
    {750, 900, {RunBoss1MissileTimer}},
    {800, 900, {RunBoss1ShotTimerB}},
    {900, 1160, {RunBoss1ShotTimerA}},
    {1000, 1200, {RunBoss1ShotTimerC}},
    {1500, 1690, {RunBoss1LaneSchedule}},
    {1700, 1900, {RunBoss1Blzs10ScheduleA, RunBoss1Blzs10ScheduleB}},
    {2000, 2200, {RunBoss1LaneSchedule}},
    {2200, 2500, {RunBoss1Blzs10ScheduleA, RunBoss1Blzs10ScheduleB}},
    {2500, 2800, {RunBoss1LaneSchedule}},
    {2700, 2800, {RunBoss1ShotTimerA}},
    {2800, 3000, {RunBoss1Blzs10ScheduleA, RunBoss1Blzs10ScheduleB}},
    {2920, 3000, {RunBoss1ShotTimerA}},
};

constexpr BossSection kStage1Boss{
    .boss = &Boss1State,
    .from = 1200.0f,
    .to = 10100.0f,
    .forcedClear = 10000.0f,
    .attackBelowHp = kBoss1AttackHp,  // attacks once it has lost more than 10 hp
    .move = MoveBoss1,
    .draw = DrawBoss1,
    .clear = RunStage1ClearSequence,
    .beforeMove = kBoss1BeamWindows,
    .beforeMoveCount = std::size(kBoss1BeamWindows),
    .attacks = kBoss1AttackWindows,
    .attackCount = std::size(kBoss1AttackWindows),
    .cycleLast = 3000,
    .cycleRestart = 10,
};

}  // namespace

void RunStage1Scene() {
  // Entry work, or the pause branch.
  if (SceneState.sceneChanged == 1) {
    GameState.paused = 0;
    GameState.continuePrompt = 0;
  } else if (RunPauseBranch()) {
    return;
  }
  // Frame counter and music, clear, clock, background, bomb fragments,
  // boss 1, the player's shots.
  RunStageFrameHead(kStage1Music, kStage1Boss);

  // Enemies: each kind's move, then its draw.
  MoveZak1A();
  DrawZak1A();
  MoveZak4A();
  DrawZak4A();
  MoveZak4B();
  DrawZak4B();
  MoveZak4C();
  DrawZak4C();
  MoveZak4D();
  DrawZak4D();
  MoveZak7A();
  DrawZak7A();
  MoveZak7B();
  DrawZak7B();
  MoveZak12A();
  DrawZak12A();
  MoveZak12B();
  DrawZak12B();
  MoveZak12C();
  DrawZak12C();
  MoveZak12D();
  DrawZak12D();
  MoveZak2B();
  DrawZak2B();
  MoveZak3B();
  DrawZak3B();

  // Waves by progress; Zak1B comes after its spawner, so a record shows in
  // the frame in which it is placed.
  RunProgressWindows(kStage1SpawnWindows);
  MoveZak1B();
  DrawZak1B();

  // Power item and ship.
  UpdatePowerItem();
  MovePowerItem();
  if (InProgressRanges(kStage1PowerItemRanges)) SpawnPowerItem();
  UpdatePlayer();

  // Enemy projectiles: each table's move, then its draw.
  MoveBlzShotsStage1();
  DrawBlzShotsStage1();
  MoveBlzs10ShotsA();
  DrawBlzs10ShotsA();
  MoveBlzs10ShotsD();
  DrawBlzs10ShotsD();
  MoveVal2024ShotsK();
  DrawVal2024ShotsK();
  MoveVal2024ShotsN();
  DrawVal2024ShotsN();
  MoveVal2024ShotsM();
  MoveVal2024ShotsM();
  DrawVal2024ShotsM();
  MoveVal2024ShotsL();
  DrawVal2024ShotsL();
  MoveMiso1Missiles();
  MoveMiso1Missiles();
  DrawMiso1Missiles();
  MoveBlz0Shots();
  DrawBlz0Shots();
  MoveBlz01Shots();
  DrawBlz01Shots();
  MoveAndDrawWaveBullets();
  MoveAndDrawZak12Bullets();
  MoveAndDrawZak4Volleys();

  // Heads-up numbers, continue prompt, present; then the ship's controls,
  // the bomb and the collisions.
  RunStageFrameTail(BombStepRule::WhileLaserHeld);
}
