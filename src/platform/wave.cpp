#include "platform/wave.h"

#include <cstring>

namespace platform {

uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

namespace {

constexpr size_t kChunkHeader = 8;

struct Chunk {
  size_t body = 0;  // offset of the chunk's first data byte
  uint32_t size = 0;
};

// Walks the sub-chunks of the RIFF form from its first one, each padded to
// an even size, and finds the first with `id` whose header lies inside the
// form. The chunk's data may still run past the end; callers check what
// they read.
bool FindChunk(const uint8_t* bytes, size_t formEnd, const char* id, Chunk* out) {
  size_t at = 12;
  while (at <= formEnd && formEnd - at >= kChunkHeader) {
    const uint32_t size = ReadLe32(bytes + at + 4);
    if (std::memcmp(bytes + at, id, 4) == 0) {
      *out = {at + kChunkHeader, size};
      return true;
    }
    const uint64_t next = static_cast<uint64_t>(at) + kChunkHeader + size + (size & 1u);
    if (next > formEnd) return false;
    at = static_cast<size_t>(next);
  }
  return false;
}

bool Fits(size_t offset, uint64_t length, size_t size) {
  return offset <= size && length <= size - offset;
}

}  // namespace

bool ParseWave(const uint8_t* bytes, size_t size, WaveView* out) {
  *out = WaveView{};
  if (!bytes || size < 12) return false;
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
  // A RIFF size past the end of a file is common in truncated files; the
  // search simply stops where the bytes do.
  const uint64_t declaredEnd = 8 + static_cast<uint64_t>(ReadLe32(bytes + 4));
  const size_t formEnd = declaredEnd < size ? static_cast<size_t>(declaredEnd) : size;

  Chunk fmt;
  if (!FindChunk(bytes, formEnd, "fmt ", &fmt) || fmt.size < kWaveFormatBase) return false;
  if (!Fits(fmt.body, kWaveFormatBase, size)) return false;
  WaveView view;
  view.format = bytes + fmt.body;
  if (ReadLe16(view.format) != kWaveTagPcm && fmt.size >= kWaveFormatHeader) {
    // The extra bytes are taken only from inside the chunk: a 16-byte chunk
    // of another tag has none, rather than a count read from the next chunk.
    if (!Fits(fmt.body, kWaveFormatHeader, size)) return false;
    view.extraCount = ReadLe16(bytes + fmt.body + kWaveFormatBase);
    if (view.extraCount > fmt.size - kWaveFormatHeader) return false;
    if (!Fits(fmt.body + kWaveFormatHeader, view.extraCount, size)) return false;
    if (view.extraCount > 0) view.extra = bytes + fmt.body + kWaveFormatHeader;
  }

  Chunk data;
  if (!FindChunk(bytes, formEnd, "data", &data)) return false;
  if (!Fits(data.body, data.size, size)) return false;
  view.data = bytes + data.body;
  view.dataSize = data.size;
  *out = view;
  return true;
}

bool ParseCanonicalWave(const uint8_t* bytes, size_t size, WaveView* out) {
  *out = WaveView{};
  constexpr size_t kHeader = 44;
  if (!bytes || size < kHeader) return false;
  const uint32_t count = ReadLe32(bytes + 40);
  if (count > size - kHeader) return false;
  out->format = bytes + 20;
  out->data = bytes + kHeader;
  out->dataSize = count;
  return true;
}

size_t WaveFormatRecordSize(const WaveView& view) { return kWaveFormatHeader + view.extraCount; }

void WriteWaveFormatRecord(const WaveView& view, uint8_t* record) {
  std::memcpy(record, view.format, kWaveFormatBase);
  record[kWaveFormatBase] = static_cast<uint8_t>(view.extraCount & 0xFF);
  record[kWaveFormatBase + 1] = static_cast<uint8_t>(view.extraCount >> 8);
  if (view.extraCount > 0) std::memcpy(record + kWaveFormatHeader, view.extra, view.extraCount);
}

}  // namespace platform
