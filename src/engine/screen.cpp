// Opening the screen: the display device, the primary and back surfaces, the
// window clipper, the engine's own objects 0 to 3, and the start of the sound,
// music, input and text layers. Released again at shut-down.
#include <cstring>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "engine/qv_system.h"
#include "platform/platform.h"

namespace {

struct InternalObject {
  const char* name;     // kept in the slot
  const char* failure;  // the error text when its surface cannot be made
};

// Object 1 holds the captured screen that transitions play over; the others
// are kept and restored, and nothing draws into them.
constexpr InternalObject kInternalObjects[kFirstLoadedObject] = {
    {"内部用１", "Bufferスプライトが生成できません"},
    {"内部用２", "Screenスプライトが生成できません"},
    {"内部用３", "Fontスプライトが生成できません"},
    {"内部用４", "Fontバッファスプライトが生成できません"},
};

// Reports a failed step. The program ends once the loader returns: nothing
// made so far is released here, and nothing later uses what is missing.
int Fail(const char* message) {
  DrawDevice.screenFailed = 1;
  return qvSystem::ErrorBox("qvDraw::Screen", message);
}

int GetDisplayBits() { return platform::DesktopBitsPerPixel(); }

}  // namespace

int qvDraw::Screen(int width, int height, int mode) {
  DrawDevice.ddraw = 0;
  DrawDevice.primary = 0;
  DrawDevice.back = nullptr;
  DrawDevice.clipper = 0;
  DrawDevice.ready = 0;
  DrawDevice.screenFailed = 0;
  DisplaySettings.width = width;
  DisplaySettings.height = height;
  qvDraw::SetClip(0, 0, width, height);

  // One display device stands for the driver search.
  if (!platform::OpenDisplayDevice()) return Fail("DirectDrawが使用できません");
  DrawDevice.ddraw = 1;
  const bool systemMemory = mode != 1;
  const bool fullScreen = DisplaySettings.fullScreen == 1;
  if (!platform::SetCooperation(fullScreen)) return Fail("フルスクリーン化できません");
  if (fullScreen && !platform::SetDisplayMode(width, height, GetDisplayBits())) {
    return Fail("解像度が変更できません");
  }
  if (!platform::CreatePrimarySurface(systemMemory)) return Fail("表画面が生成できません");
  DrawDevice.primary = 1;
  DrawDevice.back = platform::CreateSurface(width, height);
  if (!DrawDevice.back) return Fail("裏画面が生成できません");
  if (!fullScreen) {
    if (!platform::CreateWindowClipper()) return Fail("クリップが生成できません");
    DrawDevice.clipper = 1;
    if (!platform::AttachClipperToWindow()) return Fail("クリップにウィンドウハンドルを設定できません");
    if (!platform::AttachClipperToPrimary()) return Fail("表画面をクリップできません");
  }

  for (int i = 0; i < kFirstLoadedObject; ++i) {
    ObjectSlot& slot = ObjectTable[i];
    slot.surface = platform::CreateSurface(width, height);
    slot.fromFile = false;
    if (!slot.surface) return Fail(kInternalObjects[i].failure);
    std::strcpy(slot.name, kInternalObjects[i].name);
    slot.memoryKind = 2;
    slot.colorKey = 0;
    slot.width = static_cast<uint16_t>(width);
    slot.height = static_cast<uint16_t>(height);
  }
  if (!platform::ReadPixelFormat()) return Fail("ピクセル情報が取得できません");

  for (int i = kFirstLoadedObject; i < kObjectCount; ++i) ClearObjectSlot(ObjectTable[i]);
  DisplaySettings.presentSource = {0, 0, width, height};
  DisplaySettings.presentTarget = {DisplaySettings.clientX, DisplaySettings.clientY,
                                   DisplaySettings.clientX + width, DisplaySettings.clientY + height};

  qvSound::Init();
  qvSound::ResetTable();
  qvSound::InitMidi();
  qvSystem::Init();
  qvDraw::InitFonts();
  DrawDevice.ready = 1;
  return 1;
}

void qvDraw::Release() {
  const bool fullScreen = DisplaySettings.fullScreen == 1;
  if (DrawDevice.ddraw) {
    for (ObjectSlot& slot : ObjectTable) {
      if (!slot.surface) continue;
      platform::ReleaseSurface(slot.surface);
      ClearObjectSlot(slot);
    }
    if (!fullScreen) DrawDevice.clipper = 0;
    DrawDevice.primary = 0;
    platform::ReleaseSurface(DrawDevice.back);
    DrawDevice.back = nullptr;
    if (fullScreen) {
      platform::RestoreDisplayMode();
      platform::SetCooperation(false);
    }
    platform::CloseDisplay();
    DrawDevice.ddraw = 0;
  }
  DrawDevice.ready = 0;
  if (fullScreen) platform::MinimizeMainWindow();
}
