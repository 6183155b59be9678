/*
 * Checks generated test assets against the BMP, standard MIDI and RIFF/WAVE formats, independently
 * of the code that made them. Each reader returns an empty string on success or a sentence naming
 * the first problem found. Readers fill their summary struct as they go, so fields set before a
 * failure keep those values. ReadAsset supplies the bytes, and the small helpers read
 * little-endian fields for BMP and WAVE and big-endian ones for MIDI.
 */
#include "assets/asset_readers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace assets_test {

namespace {

// Little-endian reads at a byte offset; they index the vector directly, so the caller must first
// check that the bytes exist.
uint32_t le16(const std::vector<uint8_t>& v, size_t at) { return v[at] | (v[at + 1] << 8); }
uint32_t le32(const std::vector<uint8_t>& v, size_t at) { return le16(v, at) | (le16(v, at + 2) << 16); }
// Big-endian reads, since MIDI stores its header fields and track lengths most significant byte
// first.
uint32_t be16(const std::vector<uint8_t>& v, size_t at) { return (v[at] << 8) | v[at + 1]; }
uint32_t be32(const std::vector<uint8_t>& v, size_t at) { return (be16(v, at) << 16) | be16(v, at + 2); }

}  // namespace

// Reads the file whole, in binary mode, through stream-buffer iterators; a file that cannot be
// opened gives an empty vector, which every reader rejects as too short.
std::vector<uint8_t> ReadAsset(const std::string& relative) {
  std::ifstream in(std::string(QV_ASSET_DIR) + "/" + relative, std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadBitmap(const std::vector<uint8_t>& v, Bitmap& out) {
  if (v.size() < 54) return "too short for the headers";
  if (v[0] != 'B' || v[1] != 'M') return "no BM signature";
  // The file size at byte 2 must match exactly, so even one trailing byte fails.
  if (le32(v, 2) != v.size()) return "file size field disagrees with the file";
  const uint32_t offset = le32(v, 10), header = le32(v, 14);
  if (header < 40) return "unsupported info header";
  const int32_t w = static_cast<int32_t>(le32(v, 18)), rawH = static_cast<int32_t>(le32(v, 22));
  if (le16(v, 26) != 1) return "planes is not 1";
  out.bits = static_cast<int>(le16(v, 28));
  const uint32_t compression = le32(v, 30);
  // A negative height marks rows stored top to bottom; a positive one marks rows stored bottom to
  // top.
  if (w <= 0 || rawH == 0) return "empty picture";
  out.width = w;
  out.height = rawH < 0 ? -rawH : rawH;
  out.uncompressed = compression == 0;
  if (!out.uncompressed) return "";  // only the header is checked for compressed files
  // Rows are padded to a multiple of 4 bytes: a 24-bit row 5 pixels wide holds 15 bytes and takes
  // (120 + 31) / 32 * 4 = 16.
  const size_t stride = ((static_cast<size_t>(w) * out.bits + 31) / 32) * 4;
  if (offset > v.size() || v.size() - offset < stride * out.height) return "pixel rows run past the end";
  // Other bit depths pass once their rows fit, and no pixels are filled for them.
  if (out.bits != 8 && out.bits != 24) return "";
  std::vector<uint32_t> palette(256, 0);
  if (out.bits == 8) {
    // A used-colour count of 0 means 256 entries. The palette follows the 14-byte file header and
    // the info header, 4 bytes (blue, green, red, unused) per entry, and must end by the pixel
    // offset.
    const uint32_t used = le32(v, 46) ? le32(v, 46) : 256;
    if (used > 256 || 14 + header + used * 4 > offset) return "palette overlaps the pixels";
    for (uint32_t i = 0; i < used; ++i) {
      const size_t p = 14 + header + i * 4;
      palette[i] = (v[p + 2] << 16) | (v[p + 1] << 8) | v[p];
    }
  }
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int row = 0; row < out.height; ++row) {
    // In a bottom-up file, the first stored row becomes the last picture row.
    const int y = rawH < 0 ? row : out.height - 1 - row;
    const size_t base = offset + row * stride;
    for (int x = 0; x < out.width; ++x) {
      out.pixels[static_cast<size_t>(y) * out.width + x] =
          out.bits == 8 ? palette[v[base + x]]
                        : (v[base + 3 * x + 2] << 16) | (v[base + 3 * x + 1] << 8) | v[base + 3 * x];
    }
  }
  return "";
}

std::string ReadMidi(const std::vector<uint8_t>& v, MidiSummary& out) {
  if (v.size() < 14 || v[0] != 'M' || v[1] != 'T' || v[2] != 'h' || v[3] != 'd') return "no MThd chunk";
  if (be32(v, 4) != 6) return "header length is not 6";
  out.format = static_cast<int>(be16(v, 8));
  out.tracks = static_cast<int>(be16(v, 10));
  out.division = static_cast<int>(be16(v, 12));
  if (out.format > 1) return "not format 0 or 1";
  if (out.format == 0 && out.tracks != 1) return "format 0 with other than one track";
  if (out.division == 0 || (out.division & 0x8000)) return "division is not ticks per quarter note";

  // Keyed by tick, so tempo changes from every track merge in time order; a later change at the
  // same tick replaces an earlier one.
  std::map<uint64_t, uint32_t> tempoAt;  // tick -> microseconds per quarter
  uint64_t lastTick = 0;
  std::set<int> melodic;
  // A count per channel and key, so overlapping note-ons of one key need as many note-offs.
  std::map<int, int> sounding;  // channel * 128 + key -> open note-ons
  size_t pos = 14;
  for (int t = 0; t < out.tracks; ++t) {
    if (pos + 8 > v.size() || v[pos] != 'M' || v[pos + 1] != 'T' || v[pos + 2] != 'r' || v[pos + 3] != 'k') {
      return "track " + std::to_string(t) + " is not an MTrk chunk";
    }
    const size_t length = be32(v, pos + 4);
    const size_t end = pos + 8 + length;
    if (end > v.size()) return "track " + std::to_string(t) + " runs past the end of the file";
    size_t p = pos + 8;
    uint64_t tick = 0;
    int status = 0;
    bool ended = false;
    // Reads a variable-length quantity: 7 bits per byte, with the high bit set on every byte but
    // the last, at most four bytes; 0x81 0x00 gives 128. False when it runs past the track or a
    // fourth byte still has the high bit.
    auto varlen = [&](uint32_t& value) {
      value = 0;
      for (int i = 0; i < 4; ++i) {
        if (p >= end) return false;
        const uint8_t b = v[p++];
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
      }
      return false;
    };
    while (p < end && !ended) {
      uint32_t delta = 0;
      if (!varlen(delta)) return "bad delta time";
      tick += delta;
      if (p >= end) return "event cut off";
      // A byte with its top bit set is a new status; otherwise the previous status is reused
      // (running status) and the byte is data.
      if (v[p] & 0x80) status = v[p++];
      if (status == 0) return "data byte without running status";
      if (status == 0xFF) {
        if (p >= end) return "meta event cut off";
        const uint8_t type = v[p++];
        uint32_t len = 0;
        if (!varlen(len) || p + len > end) return "meta event runs past its track";
        // Set Tempo carries three big-endian bytes of microseconds per quarter note.
        if (type == 0x51 && len == 3) tempoAt[tick] = (v[p] << 16) | (v[p + 1] << 8) | v[p + 2];
        if (type == 0x2F) {
          if (len != 0) return "end-of-track with data";
          ended = true;
        }
        p += len;
        // Meta and sysex events clear running status, so a bare data byte after them is an error.
        status = 0;
      } else if (status == 0xF0 || status == 0xF7) {
        uint32_t len = 0;
        if (!varlen(len) || p + len > end) return "sysex runs past its track";
        p += len;
        status = 0;
      } else {
        const int kind = status & 0xF0, channel = status & 0x0F;
        // Program change and channel pressure take one data byte; every other channel message
        // takes two.
        const int size = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (p + size > end) return "channel event cut off";
        if (v[p] > 127 || (size == 2 && v[p + 1] > 127)) return "data byte above 127";
        if (kind == 0xC0) ++out.programChanges;
        const int key = channel * 128 + v[p];
        // A note-on with velocity 0 counts as a note-off.
        if (kind == 0x90 && v[p + 1] > 0) {
          ++sounding[key];
          // Channel index 9 is channel 10, counted from 1: the drum channel.
          if (channel == 9) {
            ++out.drumNotes;
          } else {
            melodic.insert(channel);
          }
        } else if (kind == 0x80 || (kind == 0x90 && v[p + 1] == 0)) {
          // A note-off with no open note-on is ignored.
          if (sounding[key] > 0) --sounding[key];
        }
        p += size;
      }
    }
    if (!ended) return "track " + std::to_string(t) + " has no end-of-track";
    if (p != end) return "track " + std::to_string(t) + " has bytes after its end-of-track";
    // Seconds run to the end of the longest track.
    lastTick = std::max(lastTick, tick);
    pos = end;
  }
  for (const auto& [key, open] : sounding) out.unmatchedNotes += open;
  out.melodicChannels = static_cast<int>(melodic.size());
  // Walk the tempo map up to the last tick (500000 us per quarter until the first tempo).
  double us = 0;
  uint64_t from = 0;
  uint32_t tempo = 500000;
  // Each span adds ticks times microseconds per quarter over ticks per quarter: at division 480
  // and tempo 500000, 960 ticks give one second. Changes at or after the last tick add nothing.
  for (const auto& [at, value] : tempoAt) {
    if (at >= lastTick) break;
    us += static_cast<double>(at - from) * tempo / out.division;
    from = at;
    tempo = value;
  }
  us += static_cast<double>(lastTick - from) * tempo / out.division;
  out.seconds = us / 1e6;
  return "";
}

std::string ReadWave(const std::vector<uint8_t>& v, WaveSummary& out) {
  if (v.size() < 12 || std::string(v.begin(), v.begin() + 4) != "RIFF" ||
      std::string(v.begin() + 8, v.begin() + 12) != "WAVE") {
    return "not a RIFF/WAVE file";
  }
  // The RIFF size counts everything after its 8-byte header.
  if (le32(v, 4) + 8 != v.size()) return "RIFF size disagrees with the file";
  size_t p = 12;
  bool haveFormat = false;
  size_t dataAt = 0, dataSize = 0;
  while (p + 8 <= v.size()) {
    const std::string id(v.begin() + p, v.begin() + p + 4);
    const size_t size = le32(v, p + 4);
    if (p + 8 + size > v.size()) return "chunk " + id + " runs past the end";
    if (id == "fmt ") {
      if (size < 16) return "format chunk too short";
      if (le16(v, p + 8) != 1) return "not PCM";
      out.channels = static_cast<int>(le16(v, p + 10));
      out.rate = static_cast<int>(le32(v, p + 12));
      out.bits = static_cast<int>(le16(v, p + 22));
      // Block align is bytes per frame, and byte rate is that times the sample rate: 2 channels of
      // 16 bits at 44100 Hz give 4 and 176400.
      if (static_cast<int>(le16(v, p + 20)) != out.channels * out.bits / 8) return "block align disagrees with the format";
      if (le32(v, p + 16) != static_cast<uint32_t>(out.rate * out.channels * out.bits / 8)) return "byte rate disagrees";
      haveFormat = true;
    } else if (id == "data") {
      dataAt = p + 8;
      dataSize = size;
    }
    // Chunks are padded to an even length, and the pad byte is not included in the size field.
    p += 8 + size + (size & 1);
  }
  if (!haveFormat) return "no format chunk";
  // An offset of 0 means no data chunk was found, since any chunk body starts at byte 20 or later.
  if (dataAt == 0) return "no data chunk";
  if (out.bits != 16 || out.channels < 1 || out.rate <= 0) return "not 16-bit PCM";
  // Samples are counted across all channels, so dividing by the channel count gives frames, and
  // dividing by the rate gives seconds; peak and RMS take every channel together.
  const size_t samples = dataSize / 2;
  double sum = 0;
  for (size_t i = 0; i < samples; ++i) {
    const int s = static_cast<int16_t>(le16(v, dataAt + 2 * i));
    out.peak = std::max(out.peak, std::abs(s));
    sum += static_cast<double>(s) * s;
  }
  out.rms = samples ? std::sqrt(sum / samples) : 0;
  out.seconds = static_cast<double>(samples) / out.channels / out.rate;
  return "";
}

}  // namespace assets_test
