// The stage-clear sequences: explosions over the defeated boss, the bonus,
// then the resets and the switch to the next scene. Called every frame by the
// boss's draw; each does its work only once the boss's hit points are 0 or
// less.
#pragma once

void RunStage1ClearSequence();
void RunStage2ClearSequence();
