// The real audio path: the engine's sounds and music through the SDL
// backend, its mixer and FluidSynth, into SDL's disk audio driver, whose
// output file must then hold the sound and the music.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/entry.h"
#include "engine/game_hooks.h"
#include "engine/qv_sound.h"
#include "engine/qv_system.h"
#include "platform/file_bytes.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/sound_out.h"
#include "support/sound_files.h"

// The engine's calls into the game; nothing of the game runs here.
void LoadGameAssets() {}
void RunTitleScene() {}
void RunStage1Scene() {}
void RunStage2Scene() {}
void RunEndingScene() {}
void OnKeyDown(int) {}

using namespace testfiles;

namespace {

int g_restarts = 0;

// A quarter second of a 440 Hz tone at 22,050 frames a second.
Bytes Tone() {
  Bytes samples;
  for (int i = 0; i < 22050 / 4; ++i) {
    Put16(samples, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / 22050))));
  }
  return CanonicalWave(1, 22050, 16, samples);
}

size_t FileSize(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<size_t>(size);
}

// Handles messages as the main loop does, for `ms` milliseconds.
void RunFor(int ms) {
  for (int waited = 0; waited < ms; waited += 5) {
    platform::Message m;
    while (platform::PeekMessage(&m)) WndProc(m);
    platform::SleepMs(5);
  }
}

// The largest sample in bytes [from, to) of the 16-bit output.
int Loudest(const std::vector<uint8_t>& raw, size_t from, size_t to) {
  int loudest = 0;
  for (size_t i = from & ~size_t{1}; i + 1 < to && i + 1 < raw.size(); i += 2) {
    loudest = std::max(loudest, std::abs(static_cast<int16_t>(raw[i] | (raw[i + 1] << 8))));
  }
  return loudest;
}

TEST(DiskAudio, ASoundAndALoopingPieceReachTheOutput) {
  ASSERT_TRUE(std::filesystem::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2") ||
              std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
      << "no General MIDI soundfont: scripts/deps installs one";
  char pattern[] = "/tmp/qv-disk-audio-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string work = pattern;
  const std::string output = work + "/out.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  ASSERT_EQ(::chdir(work.c_str()), 0);

  const Bytes tone = Tone();
  const platform::EmbeddedFile files[] = {{"Sound/TONE.WAV", tone.data(), tone.size()}};
  platform::UseResourceTable(files, 1);
  // The piece lies beside the program (or in the working folder when the
  // program's folder cannot be told): a chord held most of half a second.
  const std::string piece = std::string(qvSystem::GetModuleDir(0)) + "Midi/E2ETEST.MID";
  WriteFile(piece, MidiFile(0, 480, {Track({{0, {0xC0, 0}}, {0, {0x90, 60, 110}}, {0, {0x90, 64, 110}},
                                            {400, {0x80, 60, 0}}, {0, {0x80, 64, 0}}, {80, {0xFF, 0x01, 0x00}}})}));

  ASSERT_EQ(qvSound::Init(), 1) << "the disk audio device did not open";
  qvSound::ResetTable();
  qvSound::InitMidi();
  platform::ObserveMusicCommands([](const char* c) { g_restarts += std::string(c) == "seek midi to start"; });
  const int sound = qvSound::LoadObject("Sound/TONE.WAV", 1);
  ASSERT_EQ(sound, 0);

  RunFor(100);
  const size_t soundStart = FileSize(output);
  qvSound::PlaySe(sound, -1);
  RunFor(400);
  const size_t musicStart = FileSize(output);
  qvSound::PlayMidi("Midi/E2ETEST.MID", 1);
  RunFor(1400);
  const size_t end = FileSize(output);
  qvSound::StopMidi();
  platform::CloseAudioDevice();  // flushes the file

  std::vector<uint8_t> raw;
  ASSERT_TRUE(platform::ReadFileBytes(output.c_str(), size_t{1} << 30, &raw));
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  std::filesystem::remove(piece, ignored);
  std::filesystem::remove(std::filesystem::path(piece).parent_path(), ignored);  // only when empty
  ASSERT_GT(soundStart, 0u);
  ASSERT_GT(end, musicStart + 44100);  // well over a quarter second of music
  EXPECT_EQ(Loudest(raw, 0, soundStart), 0) << "silence before the first play";
  EXPECT_GT(Loudest(raw, soundStart, musicStart), 4000) << "the tone";
  EXPECT_GT(Loudest(raw, musicStart, end), 1000) << "the music";
  EXPECT_GE(g_restarts, 2) << "the piece started again after its end";
}

}  // namespace
