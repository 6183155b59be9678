# The stage tests see the calls a scene frame makes: every game function
# below (all take no argument) is wrapped at link time by a recorder that
# notes its name and then calls the real function. The engine calls with
# arguments have hand-written recorders in stages/call_recorder.cpp.
set(QV_STAGE_RECORDED_CALLS
  # enemies
  SpawnZak1AWave SpawnZak1BWave SpawnZak2BWave SpawnZak3BWave SpawnZak7AWave SpawnZak7BWave
  RunZak12ASpawnTimer RunZak12BSpawnTimer RunZak12CSpawnTimer RunZak12DSpawnTimer
  RunZak4ASpawnTimer RunZak4BSpawnTimer RunZak4CSpawnTimer RunZak4DSpawnTimer
  MoveZak1A MoveZak1B MoveZak2B MoveZak3B MoveZak7A MoveZak7B
  MoveZak12A MoveZak12B MoveZak12C MoveZak12D MoveZak4A MoveZak4B MoveZak4C MoveZak4D
  DrawZak1A DrawZak1B DrawZak2B DrawZak3B DrawZak7A DrawZak7B
  DrawZak12A DrawZak12B DrawZak12C DrawZak12D DrawZak4A DrawZak4B DrawZak4C DrawZak4D
  FireBlz0Burst FireBlz01Burst FireZak1Aimed FireZak2Aimed FireZak3Aimed FireZak7AimedA FireZak7AimedB
  # bosses
  MoveBoss1 DrawBoss1 MoveBoss2 DrawBoss2 DrawBoss1Beam DrawBoss2Beam
  RunBoss1MissileTimer FireBoss1AimedShots RunBoss1ShotTimerA RunBoss1ShotTimerB RunBoss1ShotTimerC
  RunBoss1LaneSchedule RunBoss1Blzs10ScheduleA RunBoss1Blzs10ScheduleB
  RunBoss2FanTimerA RunBoss2FanTimerB RunBoss2FanTimerC RunBoss2FanTimerD RunBoss2FanTimerE
  RunBoss2SpiralA RunBoss2SpiralB RunBoss2LaneScheduleA RunBoss2LaneScheduleB
  RunBoss2Bslz2ScheduleA RunBoss2Bslz2ScheduleB RunBoss2Bslz2ScheduleC RunBoss2Blzs1Schedule
  # player and combat
  DrawPlayerShots UpdatePowerItem MovePowerItem SpawnPowerItem UpdatePlayer
  UpdatePlayerMovement ReadPlayerInput RunBomb DrawBombFragments UpdateBombFragments CollideShots
  # flow
  ScrollBackgroundBack1 ScrollBackgroundBack1U DrawHudNumbers ShowContinuePrompt
  RunStage1ClearSequence RunStage2ClearSequence ResetForNewGame ResetStageState ResetBossesAndBullets)
# Each projectile table's mover and draw.
foreach(table BlzShotsStage1 Blzs10ShotsA Blzs10ShotsD BlzShotsStage2 Blzbs25ShotsA Blzs1xShots
              Bslz2ShotsA Bslz2ShotsB Bslz2ShotsC Blz0Shots Blz01Shots Val11ShotsA Val11ShotsB
              Val2024ShotsA Val2024ShotsB Val2024ShotsC Val2024ShotsD Val1624ShotsA Val1624ShotsD
              Val1624ShotsE Val1624ShotsF Val1624ShotsG Val2024ShotsK Val2024ShotsL Val2024ShotsM
              Val2024ShotsN Miso1Missiles Blw21ShotsA Blw21ShotsB Val2024ShotsF Val2024ShotsG
              Val2024ShotsH Val2024ShotsI Val2024ShotsJ)
  list(APPEND QV_STAGE_RECORDED_CALLS Move${table} Draw${table})
endforeach()

set(wrappers "// Generated from tests/stages/recorded_calls.cmake.\n#include \"stages/call_recorder.h\"\nextern \"C\" {\n")
foreach(name IN LISTS QV_STAGE_RECORDED_CALLS)
  string(LENGTH ${name} length)
  set(symbol _Z${length}${name}v)
  string(APPEND wrappers "void __real_${symbol}();\n"
                         "void __wrap_${symbol}() { RecordCall(\"${name}\"); __real_${symbol}(); }\n")
  target_link_options(test_stages PRIVATE LINKER:--wrap=${symbol})
endforeach()
string(APPEND wrappers "}\n")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/stage_call_wrappers.cpp CONTENT "${wrappers}" @ONLY)
target_sources(test_stages PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/stage_call_wrappers.cpp)

# The engine calls with arguments (stages/call_recorder.cpp).
foreach(symbol _ZN6qvDraw5ClearEv _ZN6qvDraw7PresentEv _ZN6qvDraw13SetVBlankWaitEi
               _ZN6qvDraw10DrawObjectEiiiiiii _ZN6qvDraw13CaptureScreenEiiiii
               _ZN6qvDraw9BeginTextEiiiiii _ZN6qvDraw12SetTextColorEjji _ZN6qvDraw7TextOutEiiPKc
               _ZN6qvDraw7EndTextEv _ZN7qvSound8PlayMidiEPKci _ZN7qvSound8StopMidiEv
               _ZN7qvSound6PlaySeEii _ZN8qvSystem5SleepEi _Z9DrawStarsii _Z8AddScorei _Z14RunPauseBranchv)
  target_link_options(test_stages PRIVATE LINKER:--wrap=${symbol})
endforeach()
