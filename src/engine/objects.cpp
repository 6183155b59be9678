// Image objects: loading a BMP into the first free slot of ObjectTable, the
// reload of lost surfaces, the colour key, the clip rectangle and the program
// directory the loaders look in.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "engine/qv_system.h"
#include "platform/bmp.h"
#include "platform/file_bytes.h"
#include "platform/platform.h"
#include "platform/resources.h"

namespace {

constexpr const char* kNameTooLong = "ファイル名またはリソース名が長すぎます";
constexpr const char* kCannotLoad = "BMPファイルを読み込めません";

// A lost surface comes back empty: what it held is gone.
void RestoreSurface(platform::Surface& surface) {
  surface.lost = false;
  platform::FillRect(surface, {0, 0, surface.width, surface.height}, 0);
}

// Every keyed copy treats black as transparent; the slot records the colour
// the object was given.
void ApplyColorKey(ObjectSlot& slot, uint32_t colour) { slot.colorKey = colour; }

bool NameTooLong(const char* name) { return std::strlen(name) > static_cast<size_t>(kMaxObjectName); }

// Naming a slot takes it, whether or not a picture follows. `name` may be the
// slot's own name (a reload).
void TakeSlot(ObjectSlot& slot, const char* name) {
  std::memmove(slot.name, name, std::strlen(name) + 1);
  slot.memoryKind = 2;
}

// A resource named by the whole path, then the file at that path; a picture
// whose pixels would take more than `room` bytes is refused, from a file
// before more than its size fields is read.
platform::Surface* LoadBitmap(const char* path, size_t room) {
  if (const platform::EmbeddedFile* resource = platform::FindResource(path)) {
    if (platform::Surface* surface = platform::LoadBmp(resource->data, resource->size, room)) return surface;
  }
  std::vector<uint8_t> bytes;
  if (!platform::ReadFileStart(path, platform::kBmpSizeBytes, &bytes) ||
      platform::ClaimedBmpBytes(bytes.data(), bytes.size()) > room ||
      !platform::ReadFileBytes(path, platform::kMaxBmpFileBytes, &bytes)) {
    return nullptr;
  }
  return platform::LoadBmp(bytes.data(), bytes.size(), room);
}

// What is left of the picture budget.
size_t PictureRoom() {
  size_t used = 0;
  for (const ObjectSlot& slot : ObjectTable) {
    if (slot.surface && slot.fromFile) used += platform::SurfaceBytes(*slot.surface);
  }
  return used < kPictureBudgetBytes ? kPictureBudgetBytes - used : 0;
}

// The file beside the program first, then the program's own resource of that
// name. The file must fit in the budget, its runs too; the resource is always
// taken. The slot holds no surface when this is called, so a reload of an
// unchanged file finds the room it had.
bool FillSlot(ObjectSlot& slot, const char* name) {
  slot.fromFile = false;
  const size_t room = PictureRoom();
  char path[qvSystem::kPathBytes];
  platform::Surface* surface = qvSystem::PathBesideProgram(name, path) ? LoadBitmap(path, room) : nullptr;
  size_t runsRoom = SIZE_MAX;
  if (surface) {
    slot.fromFile = true;
    runsRoom = room - platform::SurfaceBytes(*surface);
  } else if (const platform::EmbeddedFile* resource = platform::FindResource(name)) {
    surface = platform::LoadBmp(resource->data, resource->size);
  }
  if (!surface) return false;
  // Loaded pictures never change, so their keyed copies can follow recorded
  // runs. Without memory (or budget) for the runs the copies test every
  // pixel instead.
  platform::BuildOpaqueRuns(*surface, runsRoom);
  slot.surface = surface;
  slot.width = static_cast<uint16_t>(surface->width);
  slot.height = static_cast<uint16_t>(surface->height);
  ApplyColorKey(slot, DisplaySettings.keyColor);
  return true;
}

}  // namespace

void ClearObjectSlot(ObjectSlot& slot) {
  slot.surface = nullptr;
  slot.fromFile = false;
  slot.name[0] = '\0';
  slot.memoryKind = 2;
  slot.colorKey = 0;
  slot.width = 0;
  slot.height = 0;
}

// The memory kind only says where a surface should live; ours live in memory.
int qvDraw::LoadObject(const char* name, int /*memoryKind*/) {
  // Without a screen the program is ending; its failure has been reported.
  if (!DrawDevice.ready) return 0;
  if (!name) name = "";
  if (NameTooLong(name)) return qvSystem::ErrorBox("qvDraw::LoadObject", kNameTooLong);
  int index = kFirstLoadedObject;
  while (index < kObjectCount && ObjectTable[index].name[0] != '\0') ++index;
  if (index == kObjectCount) return qvSystem::ErrorBox("qvDraw::LoadObject", "オブジェクト数が多過ぎます");
  ObjectSlot& slot = ObjectTable[index];
  TakeSlot(slot, name);
  if (!FillSlot(slot, name)) return qvSystem::ErrorBox("qvDraw::LoadObject", kCannotLoad);
  return index;
}

int qvDraw::SwapObject(const char* name, int index, int /*memoryKind*/) {
  if (!DrawDevice.ready || index < 0 || index >= kObjectCount) return 0;
  if (!name) name = "";
  if (NameTooLong(name)) return qvSystem::ErrorBox("qvDraw::SwapObject", kNameTooLong);
  ObjectSlot& slot = ObjectTable[index];
  if (slot.surface) {
    platform::ReleaseSurface(slot.surface);
    slot.surface = nullptr;
    slot.fromFile = false;
  }
  TakeSlot(slot, name);
  if (!FillSlot(slot, name)) return qvSystem::ErrorBox("qvDraw::SwapObject", kCannotLoad);
  return 1;
}

void qvDraw::RestoreSurfaces() {
  platform::RestorePrimary();
  if (DrawDevice.back && DrawDevice.back->lost) RestoreSurface(*DrawDevice.back);
  for (int i = 0; i < kFirstLoadedObject; ++i) {
    platform::Surface* surface = ObjectTable[i].surface;
    if (surface && surface->lost) RestoreSurface(*surface);
  }
  for (int i = kFirstLoadedObject; i < kObjectCount; ++i) {
    ObjectSlot& slot = ObjectTable[i];
    if (slot.name[0] == '\0' || !slot.surface || !slot.surface->lost) continue;
    RestoreSurface(*slot.surface);
    qvDraw::SetKeyColor(slot.colorKey);
    qvDraw::SwapObject(slot.name, i, slot.memoryKind);
  }
}

void qvDraw::SetKeyColor(uint32_t colour) { DisplaySettings.keyColor = colour; }

void qvDraw::SetClip(int left, int top, int right, int bottom) { ClipRect = {left, top, right, bottom}; }

char* qvSystem::GetModuleDir(int /*flag*/) {
  static char dir[kPathBytes];
  if (!platform::GetProgramPath(dir, kPathBytes)) dir[0] = '\0';
  // Keep everything up to the last separator. A path without one leaves an
  // empty directory rather than cutting before the start of the buffer.
  char* separator = std::strrchr(dir, '/');
  if (separator) {
    separator[1] = '\0';
  } else {
    dir[0] = '\0';
  }
  return dir;
}

bool qvSystem::PathBesideProgram(const char* name, char* path) {
  const char* dir = GetModuleDir(0);
  // An empty folder would make the name relative to the working folder.
  if (dir[0] == '\0') return false;
  const int length = std::snprintf(path, kPathBytes, "%s%s", dir, name);
  return length >= 0 && length < kPathBytes;
}
