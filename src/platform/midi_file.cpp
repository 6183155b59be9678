#include "platform/midi_file.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr uint64_t kMaxTicks = 0xFFFFFFFFu;
constexpr uint64_t kMaxLengthUs = 24ull * 3600 * 1000 * 1000;
constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note

uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// One event of a track before timing: a channel message, or a tempo change.
struct RawEvent {
  uint64_t tick;
  uint32_t tempo;  // non-zero: a tempo change, and no message
  uint8_t status, data1, data2;
};

struct Reader {
  const uint8_t* p;
  size_t left;

  bool Byte(uint8_t* out) {
    if (left == 0) return false;
    *out = *p++;
    --left;
    return true;
  }
  // A variable-length number of at most four bytes.
  bool Number(uint32_t* out) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!Byte(&b)) return false;
      value = (value << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) {
        *out = value;
        return true;
      }
    }
    return false;
  }
  bool Skip(uint32_t n, const uint8_t** start = nullptr) {
    if (n > left) return false;
    if (start) *start = p;
    p += n;
    left -= n;
    return true;
  }
};

int DataBytes(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

bool ReadTrack(Reader r, std::vector<RawEvent>* events, uint64_t* endTick) {
  uint64_t tick = 0;
  uint8_t running = 0;
  while (r.left > 0) {
    uint32_t delta;
    if (!r.Number(&delta)) return false;
    tick += delta;
    if (tick > kMaxTicks) return false;
    uint8_t status;
    if (!r.Byte(&status)) return false;
    if (status < 0x80) {
      if (running == 0) return false;
      // Running status: this byte was the first data byte.
      --r.p;
      ++r.left;
      status = running;
    }
    if (status < 0xF0) {
      running = status;
      uint8_t data[2] = {0, 0};
      for (int i = 0; i < DataBytes(status); ++i) {
        if (!r.Byte(&data[i]) || data[i] >= 0x80) return false;
      }
      events->push_back({tick, 0, status, data[0], data[1]});
      *endTick = std::max(*endTick, tick);
      continue;
    }
    running = 0;  // system exclusive and meta events cancel running status
    if (status == 0xF0 || status == 0xF7) {
      uint32_t length;
      if (!r.Number(&length) || !r.Skip(length)) return false;
    } else if (status == 0xFF) {
      uint8_t type;
      uint32_t length;
      const uint8_t* body;
      if (!r.Byte(&type) || !r.Number(&length) || !r.Skip(length, &body)) return false;
      *endTick = std::max(*endTick, tick);
      if (type == 0x2F) return true;  // end of track; anything after it is ignored
      if (type == 0x51 && length == 3) {
        const uint32_t tempo = (static_cast<uint32_t>(body[0]) << 16) | (body[1] << 8) | body[2];
        if (tempo > 0) events->push_back({tick, tempo, 0, 0, 0});
      }
    } else {
      return false;  // real-time and system common bytes have no place in a file
    }
  }
  return true;  // a track without its end marker ends with its chunk
}

// Microseconds per tick as a fraction: tempo-driven or fixed (SMPTE frames).
struct Clock {
  bool smpte = false;
  uint64_t ticksPerQuarter = 0;
  uint64_t usNumerator = 0;    // SMPTE: microseconds per tick = num / den
  uint64_t usDenominator = 1;
  uint32_t tempo = kDefaultTempo;
  uint64_t segmentTick = 0;
  uint64_t segmentUs = 0;

  uint64_t At(uint64_t tick) const {
    const uint64_t span = tick - segmentTick;
    if (smpte) return segmentUs + span * usNumerator / usDenominator;
    return segmentUs + span * tempo / ticksPerQuarter;
  }
  void SetTempo(uint64_t tick, uint32_t newTempo) {
    segmentUs = At(tick);
    segmentTick = tick;
    tempo = newTempo;
  }
};

bool MakeClock(uint16_t division, Clock* clock) {
  if (division & 0x8000) {
    const int fps = 256 - (division >> 8);
    const int ticksPerFrame = division & 0xFF;
    if (ticksPerFrame == 0) return false;
    if (fps != 24 && fps != 25 && fps != 29 && fps != 30) return false;
    clock->smpte = true;
    // 29 stands for the 29.97 frames per second of drop-frame time code.
    clock->usNumerator = fps == 29 ? 1001ull * 1000000 : 1000000;
    clock->usDenominator = (fps == 29 ? 30000ull : static_cast<uint64_t>(fps)) * ticksPerFrame;
    return true;
  }
  if (division == 0) return false;
  clock->ticksPerQuarter = division;
  return true;
}

// The header and the chunks: `onTrack` is called with the reader of each
// track in turn, and a false from it ends the walk.
template <typename OnTrack>
bool WalkChunks(const uint8_t* bytes, size_t size, Clock* clock, OnTrack onTrack) {
  if (!bytes || size < 14 || size > kMaxMidiFileBytes) return false;
  if (std::memcmp(bytes, "MThd", 4) != 0) return false;
  const uint32_t headerSize = Be32(bytes + 4);
  if (headerSize < 6 || headerSize > size - 8) return false;
  const uint16_t format = Be16(bytes + 8);
  const uint16_t trackCount = Be16(bytes + 10);
  if (format > 1 || trackCount == 0 || (format == 0 && trackCount != 1)) return false;
  if (!MakeClock(Be16(bytes + 12), clock)) return false;
  size_t at = 8 + static_cast<size_t>(headerSize);
  for (int found = 0; found < trackCount;) {
    if (size - at < 8) return false;
    const uint32_t length = Be32(bytes + at + 4);
    if (length > size - at - 8) return false;
    const bool isTrack = std::memcmp(bytes + at, "MTrk", 4) == 0;
    if (isTrack) {
      if (!onTrack(Reader{bytes + at + 8, length})) return false;
      ++found;
    }
    // Chunks of other kinds are skipped, as the file standard asks.
    at += 8 + static_cast<size_t>(length);
  }
  return true;
}

}  // namespace

bool CheckMidiFile(const uint8_t* bytes, size_t size) {
  Clock clock;
  return WalkChunks(bytes, size, &clock, [](const Reader&) { return true; });
}

bool ParseMidiFile(const uint8_t* bytes, size_t size, MidiSong* out) {
  *out = MidiSong{};
  Clock clock;
  std::vector<RawEvent> raw;
  uint64_t endTick = 0;
  if (!WalkChunks(bytes, size, &clock, [&](const Reader& r) { return ReadTrack(r, &raw, &endTick); })) return false;

  std::stable_sort(raw.begin(), raw.end(),
                   [](const RawEvent& a, const RawEvent& b) { return a.tick < b.tick; });
  MidiSong song;
  song.events.reserve(raw.size());
  for (const RawEvent& e : raw) {
    if (e.tempo) {
      clock.SetTempo(e.tick, e.tempo);
    } else {
      song.events.push_back({clock.At(e.tick), e.status, e.data1, e.data2});
    }
  }
  song.lengthUs = clock.At(endTick);
  if (song.lengthUs > kMaxLengthUs) return false;
  *out = std::move(song);
  return true;
}

MidiPrograms ListPrograms(const MidiSong& song) {
  constexpr int kDrumChannel = 9;
  MidiPrograms used;
  uint8_t program[16] = {};
  for (const MidiEvent& e : song.events) {
    const int channel = e.status & 0x0F;
    const int kind = e.status & 0xF0;
    if (kind == 0xC0) {
      program[channel] = e.data1 & 0x7F;
    }
    if (kind == 0x90 && e.data2 > 0) {
      (channel == kDrumChannel ? used.drums : used.melodic)[program[channel]] = true;
    }
  }
  return used;
}

}  // namespace platform
