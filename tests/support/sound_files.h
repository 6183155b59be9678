// Wave and standard MIDI files built byte by byte, for tests that need a
// sound or a piece of their own.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/le_bytes.h"

namespace testfiles {

using lebytes::Bytes;
using lebytes::Put16;
using lebytes::Put32;

inline void PutBe16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
inline void PutBe32(Bytes& b, uint32_t v) {
  PutBe16(b, v >> 16);
  PutBe16(b, v & 0xFFFF);
}
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
inline void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
}

// The 16 bytes of a format's PCM part.
inline Bytes FormatBase(uint16_t tag, int channels, int rate, int bits) {
  Bytes b;
  const int block = channels * bits / 8;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * block);
  Put16(b, block);
  Put16(b, bits);
  return b;
}

// A "fmt " body: the PCM part, and for other tags the count and the extras.
inline Bytes FmtBody(uint16_t tag, int channels, int rate, int bits, const Bytes& extra = {}) {
  Bytes b = FormatBase(tag, channels, rate, bits);
  if (tag != 1) {
    Put16(b, static_cast<uint32_t>(extra.size()));
    Append(b, extra);
  }
  return b;
}

// A chunk with its pad byte when the size is odd; `size` overrides the
// size written in its header.
inline Bytes Chunk(const char* id, const Bytes& body, int64_t size = -1) {
  Bytes b;
  PutId(b, id);
  Put32(b, size < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(size));
  Append(b, body);
  if (body.size() % 2) b.push_back(0);
  return b;
}

// An id, the body's size (RIFF little-endian, MIDI big-endian), the body.
inline Bytes Wrapped(const char* id, const Bytes& body, bool bigEndian = false) {
  Bytes b;
  PutId(b, id);
  if (bigEndian) {
    PutBe32(b, static_cast<uint32_t>(body.size()));
  } else {
    Put32(b, static_cast<uint32_t>(body.size()));
  }
  Append(b, body);
  return b;
}

inline Bytes Riff(std::initializer_list<Bytes> chunks) {
  Bytes body;
  PutId(body, "WAVE");
  for (const Bytes& c : chunks) Append(body, c);
  return Wrapped("RIFF", body);
}

inline Bytes Pcm16(std::initializer_list<int> samples) {
  Bytes b;
  for (int s : samples) Put16(b, static_cast<uint16_t>(static_cast<int16_t>(s)));
  return b;
}

// The plain file: "fmt " then "data".
inline Bytes Wave(int channels, int rate, int bits, const Bytes& samples) {
  return Riff({Chunk("fmt ", FmtBody(1, channels, rate, bits)), Chunk("data", samples)});
}

// A built-in sound: the 44-byte canonical header, then the samples.
inline Bytes CanonicalWave(int channels, int rate, int bits, const Bytes& samples) {
  Bytes b;
  PutId(b, "RIFF");
  Put32(b, static_cast<uint32_t>(36 + samples.size()));
  PutId(b, "WAVE");
  PutId(b, "fmt ");
  Put32(b, 16);
  Append(b, FormatBase(1, channels, rate, bits));
  PutId(b, "data");
  Put32(b, static_cast<uint32_t>(samples.size()));
  Append(b, samples);
  return b;
}

// ---- MIDI ----

inline void PutNumber(Bytes& b, uint32_t v) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = v & 0x7F;
    v >>= 7;
  } while (v);
  while (n > 1) b.push_back(groups[--n] | 0x80);
  b.push_back(groups[0]);
}

// Track events: each a delta time and its bytes.
struct TrackEvent {
  uint32_t delta;
  Bytes bytes;
};

// A track chunk around bytes given as they stand.
inline Bytes RawTrack(const Bytes& body) { return Wrapped("MTrk", body, true); }

inline Bytes Track(std::initializer_list<TrackEvent> events) {
  Bytes body;
  for (const TrackEvent& e : events) {
    PutNumber(body, e.delta);
    Append(body, e.bytes);
  }
  Append(body, {0x00, 0xFF, 0x2F, 0x00});
  return RawTrack(body);
}

inline Bytes MidiFile(int format, int division, std::initializer_list<Bytes> tracks) {
  Bytes b;
  PutId(b, "MThd");
  PutBe32(b, 6);
  PutBe16(b, format);
  PutBe16(b, static_cast<uint32_t>(tracks.size()));
  PutBe16(b, division);
  for (const Bytes& t : tracks) Append(b, t);
  return b;
}

inline Bytes Tempo(uint32_t microsecondsPerQuarter) {
  return {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsecondsPerQuarter >> 16),
          static_cast<uint8_t>(microsecondsPerQuarter >> 8), static_cast<uint8_t>(microsecondsPerQuarter)};
}

// One note on channel 0: program 0 at once, key 60 held for `holdTicks`,
// the piece ending `endTicks` after the start (480 ticks a quarter note at
// the default 120 beats a minute: 480 ticks are half a second).
inline Bytes OneNotePiece(uint32_t holdTicks = 240, uint32_t endTicks = 480, uint8_t key = 60) {
  return MidiFile(0, 480,
                  {Track({{0, {0xC0, 0x00}},
                          {0, {0x90, key, 100}},
                          {holdTicks, {0x80, key, 0}},
                          {endTicks - holdTicks, {0xFF, 0x01, 0x00}}})});
}

// A hostile piece: `notes` notes switched on together at its start on
// channel 1 (running status: three bytes a note), all held to its end
// `seconds` later.
inline Bytes ChordOfNotes(int notes, uint32_t seconds) {
  Bytes track;
  track.reserve(static_cast<size_t>(notes) * 3 + 16);
  Append(track, {0x00, 0xC0, 0x00, 0x00, 0x90});
  for (int i = 0; i < notes; ++i) {
    if (i > 0) track.push_back(0x00);
    track.push_back(static_cast<uint8_t>(i % 128));
    track.push_back(static_cast<uint8_t>(1 + i % 127));
  }
  PutNumber(track, seconds * 960);  // 480 ticks a quarter note at 120 a minute
  Append(track, {0xFF, 0x2F, 0x00});
  return MidiFile(0, 480, {RawTrack(track)});
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testfiles
