// The game's own SHOT and BOM through the engine, the mixer and its limiter,
// in the game's busiest moments and alone.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/entry.h"
#include "platform/file_bytes.h"
#include "platform/wave.h"
#include "sound_fixture.h"
#include "support/busy_moments.h"

namespace {

const std::string kSet = QV_ASSET_DIR;

class MixLevelTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    for (const char* name : {"Sound/SHOT.WAV", "Sound/BOM.WAV", "Midi/QVT1.MID", "Midi/QVT2.MID"}) {
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(platform::ReadFileBytes((kSet + "/" + name).c_str(), size_t{1} << 24, &bytes)) << name;
      PutFile(name, testfiles::Bytes(bytes.begin(), bytes.end()));
    }
    StartSound();
    ASSERT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 3), kShot);
    ASSERT_EQ(qvSound::LoadObject("Sound/BOM.WAV", 3), kBom);
  }
  // The device's next frames, with the main loop's messages handled between
  // blocks so that a piece that ends starts again.
  static std::vector<int16_t> Pull(int frames) {
    std::vector<int16_t> out = headless::PullAudio(frames);
    platform::Message m;
    while (platform::PeekMessage(&m)) WndProc(m);
    return out;
  }
  // The loudest sample of a sound's file.
  static int FilePeak(const char* name) {
    std::vector<uint8_t> bytes;
    platform::WaveView view;
    EXPECT_TRUE(platform::ReadFileBytes((kSet + "/" + name).c_str(), size_t{1} << 24, &bytes));
    EXPECT_TRUE(platform::ParseWave(bytes.data(), bytes.size(), &view));
    int peak = 0;
    for (size_t i = 0; i + 1 < view.dataSize; i += 2) {
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(platform::ReadLe16(view.data + i)))));
    }
    return peak;
  }
  static constexpr int kShot = 0;
  static constexpr int kBom = 1;
};

TEST_F(MixLevelTest, TheBusiestMomentsStayUnderFullScaleAndLoud) {
  for (const busy::Moment& m : busy::kMoments) {
    SCOPED_TRACE(m.name);
    if (m.piece) qvSound::PlayMidi(m.piece, 1);
    const busy::Level level = busy::Play(m, kShot, kBom, true, Pull);
    qvSound::StopMidi();
    EXPECT_LT(level.FullScaleShare(), 0.0001) << level.fullScale << " of " << level.samples << " at full scale";
    // Limited, not made faint: the peaks still reach within 1 dB of the ceiling.
    EXPECT_GT(level.peak, 0.97 * 32768 * std::pow(10.0, -1.0 / 20));
    Pull(busy::kRate);  // the tail dies away before the next moment
  }
}

TEST_F(MixLevelTest, ALoneSoundPlaysAtTheLevelOfItsFile) {
  const struct {
    const char* file;
    int sound;
  } sounds[] = {{"Sound/SHOT.WAV", kShot}, {"Sound/BOM.WAV", kBom}};
  for (const auto& s : sounds) {
    SCOPED_TRACE(s.file);
    qvSound::PlaySe(s.sound, -1);
    busy::Level level;
    level.Add(Pull(busy::kRate));
    const double lossDb = 20 * std::log10(static_cast<double>(FilePeak(s.file)) / level.peak);
    EXPECT_LT(lossDb, 0.05) << "peak " << level.peak;
  }
}

}  // namespace
