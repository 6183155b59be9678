// The game's three pieces, each alone, through the real FluidSynth with the
// Debian General MIDI soundfont into the mixer and its limiter. The limiter
// is there for stacked sound effects: a piece on its own keeps under it, and
// the three pieces sit at one loudness.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/sequencer.h"
#include "support/music_level.h"

namespace {

constexpr const char* kSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr const char* kChosenSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr const char* kPieces[] = {"Midi/QVT1.MID", "Midi/QVT2.MID", "Midi/QVTEND.MID"};

TEST(MusicLevel, EachPieceStaysUnderTheLimiterAndTheThreeSitAtOneLoudness) {
  if (::access(kSoundfont, R_OK) != 0) GTEST_SKIP() << "no " << kSoundfont << ": scripts/deps installs it";
  // The synthesiser takes the system's chosen set first: the pieces are
  // balanced on this one, which it is unless another set was chosen.
  std::error_code ec;
  const auto chosen = std::filesystem::canonical(kChosenSoundfont, ec);
  if (!ec && chosen != std::filesystem::canonical(kSoundfont, ec)) {
    GTEST_SKIP() << "the system's chosen soundfont is " << chosen << ", not " << kSoundfont;
  }
  const std::unique_ptr<platform::Synth> synth(platform::CreateSynth(musiclevel::kRate));
  ASSERT_NE(synth, nullptr);
  std::vector<double> loud;
  for (const char* name : kPieces) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> file;
    ASSERT_TRUE(platform::ReadFileBytes((std::string(QV_ASSET_DIR) + "/" + name).c_str(), size_t{1} << 24, &file));
    const musiclevel::Level level = musiclevel::Measure(musiclevel::PlayPiece(*synth, file));
    std::printf("%-16s %5.1f s  peak %+6.2f dBFS before the limiter, %5.1f%% of 10 ms windows under -1 dBFS, "
                "%5.1f%% at the ceiling, loud %6.1f dBFS\n",
                name, level.seconds, level.peakBeforeDb, 100 * level.underShare, 100 * level.ceilingShare,
                level.loudDb);
    ASSERT_GT(level.seconds, musiclevel::kLoudTo);
    EXPECT_GE(level.underShare, 0.99) << "peaks under -1 dBFS";
    // Not made faint to get there: the loud parts still carry.
    EXPECT_GT(level.loudDb, -24.0);
    loud.push_back(level.loudDb);
  }
  // Each piece's instruments were all loaded before it played.
  EXPECT_EQ(platform::SoundfontReadsOnDevice(), 0);
  const auto [quietest, loudest] = std::minmax_element(loud.begin(), loud.end());
  EXPECT_LE(*loudest - *quietest, 3.0) << "the loud parts of the three pieces lie within 3 dB";
}

}  // namespace
