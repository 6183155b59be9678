// Stand-ins for the scenes still to be built: each frame shows a black screen.
#include "engine/game_hooks.h"
#include "engine/qv_draw.h"

namespace {
void BlankFrame() {
  qvDraw::Clear();
  qvDraw::SetVBlankWait(1);
  qvDraw::Present();
}
}  // namespace

void RunStage1Scene() { BlankFrame(); }
void RunStage2Scene() { BlankFrame(); }
void RunEndingScene() { BlankFrame(); }
