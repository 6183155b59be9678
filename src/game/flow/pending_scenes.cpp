// Stand-ins for the scenes still to be built: each frame shows a black screen.
#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_system.h"
#include "platform/types.h"

namespace {
void BlankFrame() {
  qvDraw::Clear();
  qvDraw::SetVBlankWait(1);
  qvDraw::Present();
}
}  // namespace

void RunTitleScene() { BlankFrame(); }
void RunStage1Scene() { BlankFrame(); }
void RunStage2Scene() { BlankFrame(); }
void RunEndingScene() { BlankFrame(); }
