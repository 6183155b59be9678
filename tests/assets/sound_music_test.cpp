// The generated sounds and pieces of music are well-formed and usable.
#include <gtest/gtest.h>

#include "assets/asset_readers.h"

namespace assets_test {
namespace {

// Each piece must parse and last from 55 to 120 seconds. It needs at least one program change,
// drum notes on channel 10 and three melodic channels, and every note it starts must also end.
TEST(GeneratedMusic, EachPieceIsAStandardMidiFileOfAboutAMinute) {
  for (const char* name : {"Midi/QVT1.MID", "Midi/QVT2.MID", "Midi/QVTEND.MID"}) {
    const std::vector<uint8_t> bytes = ReadAsset(name);
    ASSERT_FALSE(bytes.empty()) << name << " is missing";
    MidiSummary m;
    ASSERT_EQ(ReadMidi(bytes, m), "") << name;
    EXPECT_GE(m.seconds, 55.0) << name;
    EXPECT_LE(m.seconds, 120.0) << name;
    EXPECT_GE(m.programChanges, 1) << name;
    EXPECT_GT(m.drumNotes, 0) << name << " has no drums on channel 10";
    EXPECT_GE(m.melodicChannels, 3) << name;
    EXPECT_EQ(m.unmatchedNotes, 0) << name << " leaves notes hanging";
  }
}

TEST(GeneratedMusic, TheCheckerRejectsACutPiece) {
  // So that the passing pieces above mean something.
  std::vector<uint8_t> bytes = ReadAsset("Midi/QVT1.MID");
  ASSERT_GT(bytes.size(), 100u);
  // Dropping the last 10 bytes must make ReadMidi report an error; this is why the file has to be
  // longer than 100 bytes.
  bytes.resize(bytes.size() - 10);
  MidiSummary m;
  EXPECT_NE(ReadMidi(bytes, m), "");
}

struct SoundCase {
  const char* name;
  // The range of lengths, in seconds, that the sound is allowed to have.
  double shortest, longest;
};

TEST(GeneratedSounds, BothAreAudible16BitPcmOfTheRightLength) {
  for (const SoundCase& s : {SoundCase{"Sound/SHOT.WAV", 0.05, 0.5}, SoundCase{"Sound/BOM.WAV", 0.3, 2.5}}) {
    const std::vector<uint8_t> bytes = ReadAsset(s.name);
    ASSERT_FALSE(bytes.empty()) << s.name << " is missing";
    WaveSummary w;
    ASSERT_EQ(ReadWave(bytes, w), "") << s.name;
    EXPECT_EQ(w.bits, 16) << s.name;
    EXPECT_GE(w.seconds, s.shortest) << s.name;
    EXPECT_LE(w.seconds, s.longest) << s.name;
    // The peak is measured against the 16-bit range of up to 32767, and the rms must be above 500,
    // so a sound with a single loud click but otherwise close to silence still fails.
    EXPECT_GT(w.peak, 8000) << s.name << " is too quiet";
    EXPECT_GT(w.rms, 500.0) << s.name << " is nearly silent";
  }
}

}  // namespace
}  // namespace assets_test
