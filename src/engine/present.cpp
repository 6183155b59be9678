// The end of every frame: one step of a running screen transition over the
// back surface, then the copy of the back surface to the window.
#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "engine/rand.h"
#include "platform/platform.h"

namespace {

// The captured picture that transitions play over.
constexpr int kCapturedScreen = 1;

// Bands: in every n rows, rows y to y + step of the old picture stay, so the
// old picture thins out in stripes as the step falls.
void DrawBandsStep(int step, int stepCount) {
  if (stepCount < 1) return;
  for (int y = 0; y < DisplaySettings.height; y += stepCount) {
    qvDraw::BltOpaque(0, y, kCapturedScreen, 0, y, DisplaySettings.width, y + step + 1);
  }
}

// Jitter interlace: every row but each step-th one keeps the old picture,
// shifted sideways by a random amount that widens as the step falls. One
// rand() per kept row of the whole screen, whether or not the clip shows it,
// so the sequence does not depend on the band.
void DrawJitterInterlaceStep(int step, int stepCount) {
  const int spread = (stepCount - step) * 2 + 2;
  if (spread <= 0) return;  // a step above the count has no shifts to draw
  for (int y = 0; y < DisplaySettings.height; ++y) {
    if (y % step == 0) continue;
    const int shift = qv::rand() % spread + step - 1 - stepCount;
    qvDraw::BltOpaque(shift, y, kCapturedScreen, 0, y, DisplaySettings.width, y + 1);
  }
}

void DrawTransitionStep() {
  switch (static_cast<TransitionType>(Transition.type)) {
    case TransitionType::Bands:
      DrawBandsStep(Transition.step, Transition.stepCount);
      break;
    case TransitionType::JitterInterlace:
      DrawJitterInterlaceStep(Transition.step, Transition.stepCount);
      break;
    default:
      break;
  }
}

}  // namespace

void qvDraw::SetVBlankWait(int on) { DisplaySettings.vblankWait = on; }

void qvDraw::Present() {
  if (Transition.step != 0) {
    DrawTransitionStep();
    Transition.step += Transition.direction;
    if (Transition.direction == -1 && Transition.step < 1) {
      Transition.step = 0;
      Transition.direction = 0;
    }
  }
  if (!DrawDevice.back) return;
  // The backend waits for the vertical blank itself when asked (vsync).
  const bool lost =
      DrawDevice.back->lost ||
      platform::PresentSurface(*DrawDevice.back, DisplaySettings.presentSource, DisplaySettings.vblankWait == 1) ==
          platform::PresentResult::Lost;
  if (lost) qvDraw::RestoreSurfaces();
}
