// Standard MIDI files (formats 0 and 1) held in memory, turned into one list
// of channel messages in time order. Pure code, so that it can be fuzzed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct MidiEvent {
  uint64_t timeUs = 0;  // from the start of the piece
  uint8_t status = 0;   // 0x80 to 0xEF
  uint8_t data1 = 0;
  uint8_t data2 = 0;
  bool operator==(const MidiEvent&) const = default;
};

struct MidiSong {
  std::vector<MidiEvent> events;  // by time; ties keep track, then file order
  uint64_t lengthUs = 0;          // the last event or end of track, whichever is later
};

// Larger files are refused unread; the game's pieces are a few kilobytes.
constexpr size_t kMaxMidiFileBytes = 4u << 20;

// False for anything that is not a well-formed file: a missing or short
// header, an unknown format, a track or event running past its chunk, a
// data byte where a status was due, an over-long number, or a piece longer
// than a day. A false result leaves `out` empty.
bool ParseMidiFile(const uint8_t* bytes, size_t size, MidiSong* out);

// The header and the chunk layout alone, as ParseMidiFile checks them,
// without reading a single event: quick whatever the file holds.
bool CheckMidiFile(const uint8_t* bytes, size_t size);

// The instruments a piece plays its notes with, so that a synthesizer can
// have them ready before the piece starts: programs of the melodic channels
// and drum kits of channel 10 (index 9), program 0 for a channel that plays
// before it chooses one.
struct MidiPrograms {
  bool melodic[128] = {};
  bool drums[128] = {};
};
MidiPrograms ListPrograms(const MidiSong& song);

}  // namespace platform
