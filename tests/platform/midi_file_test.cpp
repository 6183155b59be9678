/*
 * Checks ParseMidiFile on files built byte by byte by the testfiles helpers: event times in
 * microseconds under tempo changes and time-code division, merging of tracks, skipping of what it
 * ignores, and refusal of malformed input with the event list emptied. ListPrograms is checked to
 * report only programs that sound a note, with channel index 9 listed as drums.
 */
#include <gtest/gtest.h>

#include "platform/midi_file.h"
#include "support/sound_files.h"

using namespace testfiles;
using platform::MidiEvent;

namespace platform {
// gtest finds this PrintTo by argument-dependent lookup to show failing MidiEvents; std::hex
// covers the status and data bytes.
void PrintTo(const MidiEvent& e, std::ostream* os) {
  *os << "{" << e.timeUs << "us " << std::hex << int(e.status) << " " << int(e.data1) << " " << int(e.data2)
      << "}";
}
}  // namespace platform

namespace {

// EXPECT rather than ASSERT: a failed parse still returns the song, so the caller's checks run.
platform::MidiSong Parse(const Bytes& file) {
  platform::MidiSong song;
  EXPECT_TRUE(platform::ParseMidiFile(file.data(), file.size(), &song));
  return song;
}

TEST(ParseMidiFile, ReadsATrackWithRunningStatus) {
  // 480 ticks a quarter at the default 500,000 us a quarter: 1,041.67 us a tick.
  const Bytes file = MidiFile(0, 480,
                              {Track({{0, {0xC1, 5}},
                                      {0, {0x91, 60, 100}},
                                      {480, {64, 90}},       // running status: note on 64
                                      {0, {0xF0, 2, 1, 0xF7}},  // system exclusive: skipped
                                      {240, {0x81, 60, 0}},
                                      {0, {0xB1, 7, 100}}})});
  const platform::MidiSong song = Parse(file);
  EXPECT_EQ(song.events, (std::vector<MidiEvent>{{0, 0xC1, 5, 0},
                                                 {0, 0x91, 60, 100},
                                                 {500000, 0x91, 64, 90},
                                                 {750000, 0x81, 60, 0},
                                                 {750000, 0xB1, 7, 100}}));
  EXPECT_EQ(song.lengthUs, 750000u);
}

TEST(ParseMidiFile, MergesTracksUnderOneTempoMap) {
  // Track 0 holds the tempo: a quarter takes 1 s, then 0.25 s from tick 960.
  const Bytes file = MidiFile(1, 480,
                              {Track({{0, Tempo(1000000)}, {960, Tempo(250000)}}),
                               Track({{480, {0x90, 60, 1}}, {960, {0x80, 60, 0}}, {480, {0xFF, 0x01, 0x00}}}),
                               Track({{0, {0x92, 70, 2}}})});
  const platform::MidiSong song = Parse(file);
  // Track 2's event at tick 0 comes first, so tracks are merged by time; the note off at tick 1440
  // is 960 ticks at 1 s a quarter plus 480 ticks at 0.25 s.
  EXPECT_EQ(song.events, (std::vector<MidiEvent>{
                             {0, 0x92, 70, 2}, {1000000, 0x90, 60, 1}, {2000000 + 250000, 0x80, 60, 0}}));
  // The empty text meta event at tick 1920 adds no event yet sets the length, 960 ticks past 2 s.
  EXPECT_EQ(song.lengthUs, 2000000u + 500000u);
}

TEST(ParseMidiFile, TimesFramesOfTimeCode) {
  // 25 frames a second, 40 ticks a frame: a millisecond a tick.
  const Bytes file = MidiFile(0, 0xE728, {Track({{1500, {0x90, 1, 1}}})});
  const platform::MidiSong song = Parse(file);
  ASSERT_EQ(song.events.size(), 1u);
  EXPECT_EQ(song.events[0].timeUs, 1500000u);
}

TEST(ParseMidiFile, SkipsChunksOfOtherKindsAndBytesAfterTheEndMarker) {
  Bytes file = MidiFile(0, 96, {});
  // Byte 11 is the low byte of the header's track count, raised from 0.
  file[11] = 1;  // one track, after an unknown chunk
  Append(file, {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 0xAA, 0xBB});
  Bytes track = Track({{0, {0x90, 1, 1}}});
  Append(track, {0x00, 0x90});  // after the end marker: ignored
  // Byte 7 is the low byte of this track chunk's length, raised so the two extra bytes lie inside
  // it.
  track[7] += 2;
  Append(file, track);
  EXPECT_EQ(Parse(file).events.size(), 1u);
}

TEST(ParseMidiFile, RefusesMalformedFiles) {
  const Bytes good = OneNotePiece();
  Bytes badFormat = good;
  // Header bytes 4-7 hold its length, 8-9 the format, 10-11 the track count and 12-13 the
  // division; byte 21 ends the first track's length.
  badFormat[9] = 2;
  Bytes zeroDivision = good;
  zeroDivision[12] = zeroDivision[13] = 0;
  Bytes trackPastEnd = good;
  trackPastEnd[21] += 10;
  Bytes shortHeader = good;
  shortHeader[7] = 5;
  Bytes twoTracksDeclared = good;
  twoTracksDeclared[11] = 2;
  struct Case {
    const char* name;
    Bytes file;
  };
  // A variable-length number takes at most four bytes, a time-code division allows only 24, 25, 29
  // or 30 frames, and the last case pairs the largest tempo with the largest delta.
  const Case cases[] = {
      {"empty", {}},
      {"not MThd", Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}},
      {"cut in the header", Bytes(good.begin(), good.begin() + 13)},
      {"cut in the track", Bytes(good.begin(), good.end() - 3)},
      {"header under 6 bytes", shortHeader},
      {"format 2", badFormat},
      {"division 0", zeroDivision},
      {"track past the end", trackPastEnd},
      {"fewer tracks than declared", twoTracksDeclared},
      {"data byte with no status", MidiFile(0, 96, {Track({{0, {60, 100}}})})},
      {"status in place of data", MidiFile(0, 96, {Track({{0, {0x90, 60, 0x90}}})})},
      {"number of five bytes", MidiFile(0, 96, {RawTrack({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 1, 1})})},
      {"system common byte", MidiFile(0, 96, {Track({{0, {0xF2, 1, 1}}})})},
      {"meta longer than its track", MidiFile(0, 96, {RawTrack({0x00, 0xFF, 0x01, 0x7F})})},
      {"odd frames per second", MidiFile(0, 0xE928, {Track({})})},
      {"longer than a day", MidiFile(0, 1, {Track({{0, Tempo(0xFFFFFF)}, {0x0FFFFFFF, {0x90, 1, 1}}})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes& file = c.file;
    platform::MidiSong song;
    // A stale event shows that a refused file leaves the list empty.
    song.events.push_back({});
    EXPECT_FALSE(platform::ParseMidiFile(file.data(), file.size(), &song));
    EXPECT_TRUE(song.events.empty());
  }
}

TEST(ListPrograms, ListsTheInstrumentsThatPlayNotes) {
  // Channel 1 plays on program 0, changes to 40 and later to 41; channel 10
  // (index 9) plays drum kit 0, then kit 25; program 90 is chosen on channel
  // 3 but never played, and a note on of velocity 0 is a note off.
  platform::MidiSong song;
  song.events = {{0, 0x90, 60, 100}, {0, 0xC0, 40, 0},  {1, 0x90, 62, 100}, {2, 0xC0, 41, 0},
                 {3, 0x90, 64, 1},   {0, 0x99, 36, 90}, {4, 0xC9, 25, 0},   {5, 0x99, 38, 90},
                 {6, 0xC2, 90, 0},   {7, 0xC3, 70, 0},  {8, 0x93, 50, 0},   {9, 0x80, 60, 0}};
  const platform::MidiPrograms used = platform::ListPrograms(song);
  std::vector<int> melodic, drums;
  // Scanning in order leaves both lists ascending.
  for (int p = 0; p < 128; ++p) {
    if (used.melodic[p]) melodic.push_back(p);
    if (used.drums[p]) drums.push_back(p);
  }
  // 70 is missing because the only note on its channel has velocity 0.
  EXPECT_EQ(melodic, (std::vector<int>{0, 40, 41}));
  EXPECT_EQ(drums, (std::vector<int>{0, 25}));
}

}  // namespace
