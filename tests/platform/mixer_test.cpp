#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/mixer.h"
#include "support/sound_files.h"

using namespace testfiles;

namespace {

Bytes Record(uint16_t tag, int channels, int rate, int bits, const Bytes& extra = {}) {
  Bytes r = FormatBase(tag, channels, rate, bits);
  Put16(r, static_cast<uint32_t>(extra.size()));
  Append(r, extra);
  return r;
}

// The extensible tag's extra bytes: valid bits, channel mask, sub-format.
Bytes ExtensibleExtra(uint8_t firstSubFormatByte) {
  Bytes e;
  Put16(e, 16);
  Put32(e, 3);
  const uint8_t pcm[16] = {firstSubFormatByte, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  e.insert(e.end(), pcm, pcm + 16);
  return e;
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetMixer(mixer, 44100); }

  int Make(const Bytes& format, const Bytes& samples) {
    const int h = platform::AddMixBuffer(mixer, platform::MakeMixSamples(format.data(), format.size(), samples));
    EXPECT_NE(h, 0);
    return h;
  }
  std::vector<int16_t> Render(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
    platform::RenderMix(mixer, out.data(), frames);
    return out;
  }
  static std::vector<int> Channel(const std::vector<int16_t>& out, int channel) {
    std::vector<int> v;
    for (size_t i = channel; i < out.size(); i += 2) v.push_back(out[i]);
    return v;
  }

  platform::Mixer mixer;
};

TEST(ReadPcmFormat, AcceptsWhatTheMixerCanPlay) {
  struct Case {
    const char* name;
    Bytes record;
    bool playable;
  };
  Bytes badBlock = Record(1, 2, 22050, 16);
  badBlock[12] = 3;
  const Case cases[] = {
      {"8-bit mono", Record(1, 1, 8000, 8), true},
      {"16-bit stereo", Record(1, 2, 48000, 16), true},
      {"extensible PCM", Record(0xFFFE, 2, 44100, 16, ExtensibleExtra(1)), true},
      {"extensible float", Record(0xFFFE, 2, 44100, 16, ExtensibleExtra(3)), false},
      {"extensible too short", Record(0xFFFE, 2, 44100, 16, {1, 2}), false},
      {"compressed", Record(2, 1, 22050, 4, Bytes(32, 0)), false},
      {"24-bit", Record(1, 1, 44100, 24), false},
      {"three channels", Record(1, 3, 44100, 16), false},
      {"rate too low", Record(1, 1, 99, 16), false},
      {"rate too high", Record(1, 1, 200001, 16), false},
      {"block size wrong", badBlock, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::PcmFormat pcm;
    EXPECT_EQ(platform::ReadPcmFormat(c.record.data(), c.record.size(), &pcm), c.playable);
  }
  const Bytes truncated = Record(0xFFFE, 2, 44100, 16, ExtensibleExtra(1));
  platform::PcmFormat pcm;
  EXPECT_FALSE(platform::ReadPcmFormat(truncated.data(), truncated.size() - 1, &pcm));
}

TEST_F(MixerTest, RefusesSamplesItCannotPlayOrThatHoldNoFrame) {
  const Bytes compressed = Record(2, 1, 22050, 4, Bytes(32, 0));
  EXPECT_EQ(platform::MakeMixSamples(compressed.data(), compressed.size(), Bytes(100, 0)), nullptr);
  const Bytes stereo16 = Record(1, 2, 22050, 16);
  EXPECT_EQ(platform::MakeMixSamples(stereo16.data(), stereo16.size(), {}), nullptr);
  EXPECT_EQ(platform::MakeMixSamples(stereo16.data(), stereo16.size(), Bytes(3, 0)), nullptr);
  EXPECT_EQ(platform::AddMixBuffer(mixer, nullptr), 0);
  // A part of a frame at the end is left out.
  const platform::SharedSamples seven = platform::MakeMixSamples(stereo16.data(), stereo16.size(), Bytes(7, 0));
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->frames, 1u);
  EXPECT_EQ(seven->bytes.size(), 4u);
}

TEST_F(MixerTest, KeepsTheFormatRecordItWasMadeWith) {
  const Bytes format = Record(0xFFFE, 1, 44100, 16, ExtensibleExtra(1));
  const int h = Make(format, Pcm16({1, 2}));
  const platform::MixBuffer* b = platform::FindMixBuffer(mixer, h);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->samples->format, format);
}

TEST_F(MixerTest, SilentUntilPlayedThenStopsAtTheEnd) {
  const int h = Make(Record(1, 1, 44100, 16), Pcm16({1000, -2000, 3000}));
  EXPECT_EQ(Render(4), std::vector<int16_t>(8, 0));
  platform::PlayMixBuffer(mixer, h, false);
  const std::vector<int16_t> out = Render(5);
  EXPECT_EQ(Channel(out, 0), (std::vector<int>{1000, -2000, 3000, 0, 0}));
  EXPECT_EQ(Channel(out, 1), (std::vector<int>{1000, -2000, 3000, 0, 0}));
  EXPECT_FALSE(platform::FindMixBuffer(mixer, h)->playing);
}

TEST_F(MixerTest, ResamplesToTheDeviceRate) {
  // Half the device rate: every other frame lies between two samples.
  const int h = Make(Record(1, 1, 22050, 16), Pcm16({0, 1000, 2000, 3000}));
  platform::PlayMixBuffer(mixer, h, false);
  EXPECT_EQ(Channel(Render(9), 0), (std::vector<int>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0}));

  // A frequency set on the buffer overrides the format's rate.
  platform::SetMixBufferPosition(mixer, h, 0);
  ASSERT_TRUE(platform::SetMixBufferFrequency(mixer, h, 88200));
  platform::PlayMixBuffer(mixer, h, false);
  EXPECT_EQ(Channel(Render(3), 0), (std::vector<int>{0, 2000, 0}));
  EXPECT_FALSE(platform::SetMixBufferFrequency(mixer, h, 99));
  EXPECT_FALSE(platform::SetMixBufferFrequency(mixer, h, 200001));
}

TEST_F(MixerTest, PansAndAttenuatesEachBuffer) {
  struct Case {
    int volume, pan;
    double left, right;
  };
  const Case cases[] = {
      {0, 0, 1.0, 1.0},
      {0, platform::kPanRight, 0.0, 1.0},
      {0, platform::kPanLeft, 1.0, 0.0},
      {0, 600, std::pow(10.0, -0.3), 1.0},
      {-600, -600, std::pow(10.0, -0.3), std::pow(10.0, -0.6)},
      {platform::kVolumeSilent, 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    platform::ResetMixer(mixer, 44100);
    const int h = Make(Record(1, 1, 44100, 16), Pcm16({20000}));
    platform::SetMixBufferVolume(mixer, h, c.volume);
    platform::SetMixBufferPan(mixer, h, c.pan);
    platform::PlayMixBuffer(mixer, h, false);
    const std::vector<int16_t> out = Render(1);
    EXPECT_NEAR(out[0], 20000 * c.left, 1.0);
    EXPECT_NEAR(out[1], 20000 * c.right, 1.0);
  }
}

TEST_F(MixerTest, MixesEightBitStereoAndLoops) {
  // 8-bit samples are unsigned around 128; stereo keeps its two sides.
  const int h = Make(Record(1, 2, 44100, 8), {128 + 64, 128 - 64, 128 + 96, 128 - 96});
  platform::PlayMixBuffer(mixer, h, true);
  const std::vector<int16_t> out = Render(4);
  EXPECT_EQ(out, (std::vector<int16_t>{16384, -16384, 24576, -24576, 16384, -16384, 24576, -24576}));
  EXPECT_TRUE(platform::FindMixBuffer(mixer, h)->playing);
}

// Two loud sounds together: a 300 Hz wave of 0.8 twice over for a tenth of
// a second, then a quiet one alone.
TEST_F(MixerTest, LoudSumsAreLimitedSmoothlyAndTheLevelComesBack) {
  // Two copies of a loud 300 Hz wave that starts inside a mixing block.
  const int lead = 300;
  auto sum = [&](int i) { return i < lead ? 0.0 : 2 * 26214 * std::sin((i - lead) * 2 * M_PI * 300 / 44100); };
  Bytes loud;
  for (int i = 0; i < lead + 4410; ++i) Put16(loud, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sum(i) / 2))));
  const int a = Make(Record(1, 1, 44100, 16), loud);
  const int b = Make(Record(1, 1, 44100, 16), loud);
  platform::PlayMixBuffer(mixer, a, false);
  platform::PlayMixBuffer(mixer, b, false);
  const std::vector<int> out = Channel(Render(lead + 4410), 0);
  const int ceiling = static_cast<int>(std::lround(platform::kMixCeiling * 32768));
  int peak = 0;
  for (int v : out) peak = std::max(peak, std::abs(v));
  EXPECT_LE(peak, ceiling) << "nothing reaches full scale";
  EXPECT_GE(peak, ceiling - 1) << "the loudest peak is brought to the ceiling, no lower";
  // The gain falls along a ramp ahead of the first crest, never faster than
  // the attack allows, where a gain that fell only as the rising edge
  // overshot would press the edge flat against the ceiling.
  const double steepest = 1000.0 / (platform::kLimiterAttackMs * 44100.0);
  double previous = -1;  // no gain read yet
  int atCeiling = 0;
  for (int i = lead; i < lead + 147; ++i) {  // the first cycle
    atCeiling += std::abs(out[i]) >= ceiling - 1;
    if (std::fabs(sum(i)) < 10000) continue;  // too quiet to read the gain from
    const double gain = out[i] / sum(i);
    SCOPED_TRACE(i);
    if (previous >= 0) {
      EXPECT_LE(previous - gain, steepest + 1e-3);
    }
    previous = gain;
  }
  EXPECT_LE(atCeiling, 2) << "only the crests themselves reach the ceiling";
  // Past the first crest the gain holds: the wave keeps its shape, scaled,
  // where a clamp would have flattened every crest.
  const double gain = out[lead + 1000] / sum(lead + 1000);
  for (int i = lead + 200; i < lead + 4410; i += 37) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(out[i], sum(i) * gain, 2.0);
  }

  // Once the loud pair has stopped the gain comes back to unity within a second.
  Render(44100);
  const int quiet = Make(Record(1, 1, 44100, 16), Pcm16({20000, -20000}));
  platform::PlayMixBuffer(mixer, quiet, false);
  EXPECT_EQ(Channel(Render(2), 0), (std::vector<int>{20000, -20000}));
}

TEST_F(MixerTest, ADuplicateSharesTheSamplesButPlaysOnItsOwn) {
  const int a = Make(Record(1, 1, 44100, 16), Pcm16({4000, 8000, 12000, 16000}));
  platform::SetMixBufferVolume(mixer, a, -600);
  platform::SetMixBufferPan(mixer, a, platform::kPanLeft);
  const int b = platform::DuplicateMixBuffer(mixer, a);
  ASSERT_NE(b, 0);
  ASSERT_NE(b, a);
  EXPECT_EQ(platform::FindMixBuffer(mixer, b)->samples, platform::FindMixBuffer(mixer, a)->samples);
  // It starts with the settings the first has now, stopped at the start.
  EXPECT_EQ(Render(1), (std::vector<int16_t>{0, 0}));
  platform::PlayMixBuffer(mixer, b, false);
  const double g = std::pow(10.0, -0.3);
  std::vector<int16_t> out = Render(1);
  EXPECT_NEAR(out[0], 4000 * g, 1.0);
  EXPECT_EQ(out[1], 0);
  EXPECT_FALSE(platform::FindMixBuffer(mixer, a)->playing);
  // From then on each has its own position, volume, pan and frequency.
  platform::SetMixBufferVolume(mixer, b, 0);
  platform::SetMixBufferPan(mixer, b, platform::kPanRight);
  ASSERT_TRUE(platform::SetMixBufferFrequency(mixer, b, 88200));
  platform::PlayMixBuffer(mixer, a, false);
  out = Render(2);
  EXPECT_NEAR(out[0], 4000 * g, 1.0);
  EXPECT_NEAR(out[2], 8000 * g, 1.0);
  EXPECT_EQ(Channel(out, 1), (std::vector<int>{8000, 16000}));
  EXPECT_EQ(platform::FindMixBuffer(mixer, a)->plays, 1u);
  EXPECT_EQ(platform::FindMixBuffer(mixer, b)->plays, 1u);
  // The samples live on while any buffer of them does.
  platform::ReleaseMixBuffer(mixer, a);
  platform::SetMixBufferPosition(mixer, b, 0);
  platform::PlayMixBuffer(mixer, b, false);
  EXPECT_EQ(Render(3), (std::vector<int16_t>{0, 4000, 0, 12000, 0, 0}));
}

TEST_F(MixerTest, AddsTheMusicAndMixesLongBlocksInPasses) {
  mixer.music = [](void*, float* stereo, int frames) {
    for (int i = 0; i < frames * 2; ++i) stereo[i] += 0.25f;
  };
  const std::vector<int16_t> out = Render(platform::kMixBlockFrames * 2 + 7);
  for (int16_t v : out) ASSERT_EQ(v, 8192);
}

TEST_F(MixerTest, HandlesThatAreNotInUseAreIgnored) {
  for (int h : {0, -1, platform::kMixBufferCount + 1, 5}) {
    platform::PlayMixBuffer(mixer, h, false);
    EXPECT_EQ(platform::DuplicateMixBuffer(mixer, h), 0);
    EXPECT_EQ(platform::FindMixBuffer(mixer, h), nullptr);
  }
  const int h = Make(Record(1, 1, 44100, 16), Pcm16({1, 2}));
  platform::ReleaseMixBuffer(mixer, h);
  EXPECT_EQ(platform::FindMixBuffer(mixer, h), nullptr);
  EXPECT_EQ(platform::DuplicateMixBuffer(mixer, h), 0);
}

}  // namespace
