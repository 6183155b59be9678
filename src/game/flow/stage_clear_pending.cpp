// Stand-in until the stage-clear sequences are built: a defeated boss is not
// followed by anything.
#include "game/flow/stage_clear.h"

void RunStage1ClearSequence() {}
void RunStage2ClearSequence() {}
