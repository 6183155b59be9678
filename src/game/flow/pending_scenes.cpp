// Stand-ins for the game until its scenes are built: the title shows a black
// screen, Esc quits.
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

void OnKeyDown(int key) {
  InputState.key = key;
  if (key == platform::kKeyEscape && WindowState.closingState == 0) {
    qvSystem::SetWait(1, 1000);
    qvSystem::Shutdown();
  }
}
