// Sound effects: the slots of the sound table, wave loading and plays.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/qv_sound.h"
#include "engine/qv_system.h"
#include "engine/sound_state.h"
#include "platform/file_bytes.h"
#include "platform/resources.h"
#include "platform/sound_out.h"
#include "platform/wave.h"

SoundDeviceRecord SoundDevice;
SoundSlot SoundTable[kSoundSlotCount];

namespace {

constexpr const char* kLoadOperation = "qvSound::LoadObject";
// A sound effect past this size is refused like an unreadable file.
constexpr size_t kMaxWaveFileBytes = 256u << 20;

int FailLoad(const char* message) {
  qvSystem::ErrorBox(kLoadOperation, message);
  return -1;
}

void CopyFormat(const platform::WaveView& view, std::vector<uint8_t>* format) {
  format->resize(platform::WaveFormatRecordSize(view));
  platform::WriteWaveFormatRecord(view, format->data());
}

// The built-in copy of a sound, stored under the same name.
bool ReadWaveResource(const char* name, std::vector<uint8_t>* format, std::vector<uint8_t>* data) {
  const platform::EmbeddedFile* file = platform::FindResource(name);
  platform::WaveView view;
  if (!file || !platform::ParseCanonicalWave(file->data, file->size, &view)) return false;
  CopyFormat(view, format);
  data->assign(view.data, view.data + view.dataSize);
  return true;
}

// A wave file no longer than `limit` (a longer one is refused before any of
// it is read). Its samples stay in the bytes read, moved to their front, so
// that the file is never held beside a copy of it.
bool ReadWaveFile(const char* path, size_t limit, std::vector<uint8_t>* format, std::vector<uint8_t>* data) {
  format->clear();
  data->clear();
  std::vector<uint8_t> bytes;
  platform::WaveView view;
  if (!platform::ReadFileBytes(path, limit, &bytes) || !platform::ParseWave(bytes.data(), bytes.size(), &view)) {
    return false;
  }
  CopyFormat(view, format);
  if (view.dataSize > 0) std::memmove(bytes.data(), view.data, view.dataSize);
  bytes.resize(view.dataSize);
  *data = std::move(bytes);
  return true;
}

// What is left of the sound budget.
size_t SoundRoom() {
  size_t used = 0;
  for (const SoundSlot& slot : SoundTable) {
    if (slot.used) used += slot.fileBytes;
  }
  return used < kSoundBudgetBytes ? kSoundBudgetBytes - used : 0;
}

int FirstFreeSlot() {
  for (int i = 0; i < kSoundSlotCount; ++i) {
    if (SoundTable[i].used == 0) return i;
  }
  return -1;
}

void ReleaseBuffer(int* buffer) {
  if (*buffer == 0) return;
  platform::StopSoundBuffer(*buffer);
  platform::ReleaseSoundBuffer(*buffer);
  *buffer = 0;
}

}  // namespace

int qvSound::Init() {
  SoundDevice.dsound = 0;
  SoundDevice.primaryBuffer = 0;
  if (!platform::OpenSoundOut()) {
    SoundDevice.enabled = 0;
    return 0;
  }
  SoundDevice.dsound = 1;
  SoundDevice.primaryBuffer = 1;
  for (SoundSlot& slot : SoundTable) {
    for (int& buffer : slot.buffers) buffer = 0;
  }
  SoundDevice.enabled = 1;
  return 1;
}

void qvSound::ResetTable() {
  for (SoundSlot& slot : SoundTable) {
    slot.used = 0;
    slot.bufferCount = 1;
    slot.name[0] = '\0';
    slot.nextBuffer = 0;
    slot.fileBytes = 0;
  }
}

int qvSound::ReadWave(const char* path, std::vector<uint8_t>* format, std::vector<uint8_t>* data) {
  return ReadWaveFile(path, kMaxWaveFileBytes, format, data) ? 0 : 1;
}

int qvSound::LoadObject(const char* name, int copies) {
  if (SoundDevice.enabled == 0) return -1;
  if (!name) name = "";
  // Zero copies would leave a slot that no play could use: it makes one.
  const long long wanted = std::llabs(static_cast<long long>(copies));
  if (wanted > kSoundCopyMax) return FailLoad("ミックス数が多過ぎます");
  const int count = wanted == 0 ? 1 : static_cast<int>(wanted);
  const int slot = FirstFreeSlot();
  if (slot < 0) return FailLoad("オブジェクト数が多過ぎます");
  SoundDevice.loadSlot = slot;

  // A file that would take the sounds beside the program past their budget
  // is refused as one that cannot be read.
  char path[qvSystem::kPathBytes];
  std::vector<uint8_t> format, data;
  const bool fromFile = qvSystem::PathBesideProgram(name, path) &&
                        ReadWaveFile(path, std::min(kMaxWaveFileBytes, SoundRoom()), &format, &data);
  if (!fromFile && !ReadWaveResource(name, &format, &data)) return FailLoad("WAVEリソースが見つかりません");
  const size_t charged = fromFile ? data.capacity() : 0;
  // The samples every copy plays, made from the bytes read without copying
  // them; the device's lock is taken only to put each copy in place.
  const platform::SharedSamples samples = platform::MakeMixSamples(format.data(), format.size(), std::move(data));

  SoundSlot& s = SoundTable[slot];
  s.bufferCount = count;
  s.nextBuffer = 0;
  for (int i = 0; i < count; ++i) {
    const int buffer = i == 0 ? platform::CreateSoundBuffer(samples) : platform::DuplicateSoundBuffer(s.buffers[0]);
    if (buffer == 0) {
      // The copies made so far are let go rather than left in a free slot.
      for (int j = 0; j < i; ++j) ReleaseBuffer(&s.buffers[j]);
      return FailLoad("サウンドバッファが生成できません");
    }
    s.buffers[i] = buffer;
  }
  s.used = 1;
  s.fileBytes = charged;
  if (std::strlen(name) > static_cast<size_t>(kSoundNameMax)) {
    return FailLoad("ファイル名またはリソース名が長すぎます");
  }
  std::strcpy(s.name, name);
  return slot;
}

void qvSound::PlaySe(SoundId sound, int) {
  if (SoundDevice.enabled == 0) return;
  // A handle that did not load plays nothing.
  if (sound < 0 || sound >= kSoundSlotCount || SoundTable[sound].used == 0) return;
  SoundSlot& s = SoundTable[sound];
  if (s.bufferCount < 1 || s.bufferCount > kSoundCopyMax) return;
  if (s.nextBuffer < 0 || s.nextBuffer >= s.bufferCount) s.nextBuffer = 0;
  const int buffer = s.buffers[s.nextBuffer];
  if (buffer != 0) {
    platform::StopSoundBuffer(buffer);
    platform::SetSoundBufferPosition(buffer, 0);
    platform::PlaySoundBuffer(buffer, false);
  }
  s.nextBuffer += 1;
  if (s.nextBuffer >= s.bufferCount) s.nextBuffer = 0;
}

void qvSound::Release() {
  if (SoundDevice.enabled) {
    for (SoundSlot& s : SoundTable) {
      if (s.used == 0) continue;
      const int count = s.bufferCount < kSoundCopyMax ? s.bufferCount : kSoundCopyMax;
      for (int i = 0; i < count; ++i) ReleaseBuffer(&s.buffers[i]);
      s.fileBytes = 0;
    }
  }
  // The device itself stays open for the music, which the shut-down leaves
  // alone; it closes when the program ends. Nothing plays a released buffer.
  SoundDevice.primaryBuffer = 0;
  SoundDevice.dsound = 0;
  SoundDevice.enabled = 0;
}
