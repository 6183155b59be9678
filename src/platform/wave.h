// RIFF wave files held in memory: where their format and samples lie.
// Pure code with no file or device access, so that it can be fuzzed.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// The 16 bytes of a "fmt " chunk's PCM part, then the 16-bit count of extra
// bytes, then the extra bytes: the format record a sound buffer keeps.
constexpr size_t kWaveFormatBase = 16;
constexpr size_t kWaveFormatHeader = kWaveFormatBase + 2;
constexpr uint16_t kWaveTagPcm = 1;

// Views into the bytes handed to a reader; nothing is copied.
struct WaveView {
  const uint8_t* format = nullptr;  // the 16 bytes of the PCM part
  const uint8_t* extra = nullptr;   // `extraCount` bytes; nullptr when none
  uint16_t extraCount = 0;
  const uint8_t* data = nullptr;    // the samples
  uint32_t dataSize = 0;            // may be 0: an empty "data" chunk
};

// A RIFF file of form "WAVE" with a "fmt " chunk of at least 16 bytes and a
// "data" chunk, in either order, other chunks skipped. False when the bytes
// are not such a file or any part of it lies past their end.
bool ParseWave(const uint8_t* bytes, size_t size, WaveView* out);

// A built-in sound: a canonical wave file whose 44-byte header carries the
// format at byte 20 and the sample byte count at byte 40, the samples from
// byte 44. No tag is tested; false when the header or the samples run past
// the end.
bool ParseCanonicalWave(const uint8_t* bytes, size_t size, WaveView* out);

// The format record of a view: 18 + extraCount bytes written to `record`,
// which must hold that many.
size_t WaveFormatRecordSize(const WaveView& view);
void WriteWaveFormatRecord(const WaveView& view, uint8_t* record);

uint16_t ReadLe16(const uint8_t* p);
uint32_t ReadLe32(const uint8_t* p);

}  // namespace platform
