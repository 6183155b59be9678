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
#include "engine/qv_sound.h"
#include "engine/qv_system.h"
#include "platform/file_bytes.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/sound_out.h"
#include "support/sound_files.h"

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

// The disk audio device writing into a folder of its own; the working folder
// is that folder too, so that a program folder that cannot be told stays clean.
class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2") ||
                std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
        << "no General MIDI soundfont: scripts/deps installs one";
    char pattern[] = "/tmp/qv-disk-audio-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    work = pattern;
    output = work + "/out.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    ASSERT_EQ(::chdir(work.c_str()), 0);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    for (const std::string& piece : pieces) {
      std::filesystem::remove(piece, ignored);
      std::filesystem::remove(std::filesystem::path(piece).parent_path(), ignored);  // only when empty
    }
  }
  void StartSound() {
    ASSERT_EQ(qvSound::Init(), 1) << "the disk audio device did not open";
    qvSound::ResetTable();
    qvSound::InitMidi();
  }
  // Puts a piece beside the program, where the music looks for it.
  void PlacePiece(const std::string& name, const Bytes& bytes) {
    pieces.push_back(std::string(qvSystem::GetModuleDir(0)) + name);
    WriteFile(pieces.back(), bytes);
  }
  std::vector<uint8_t> Output() {
    platform::CloseAudioDevice();  // flushes the file
    std::vector<uint8_t> raw;
    EXPECT_TRUE(platform::ReadFileBytes(output.c_str(), size_t{1} << 30, &raw));
    return raw;
  }
  std::string work, output;
  std::vector<std::string> pieces;
};

TEST_F(DiskAudio, ASoundAndALoopingPieceReachTheOutput) {
  const Bytes tone = Tone();
  const platform::EmbeddedFile files[] = {{"Sound/TONE.WAV", tone.data(), tone.size()}};
  platform::UseResourceTable(files, 1);
  // A chord held most of half a second.
  PlacePiece("Midi/E2ETEST.MID", MidiFile(0, 480, {Track({{0, {0xC0, 0}}, {0, {0x90, 60, 110}}, {0, {0x90, 64, 110}},
                                                          {400, {0x80, 60, 0}}, {0, {0x80, 64, 0}},
                                                          {80, {0xFF, 0x01, 0x00}}})}));
  StartSound();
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
  const std::vector<uint8_t> raw = Output();
  ASSERT_GT(soundStart, 0u);
  ASSERT_GT(end, musicStart + 44100);  // well over a quarter second of music
  EXPECT_EQ(Loudest(raw, 0, soundStart), 0) << "silence before the first play";
  EXPECT_GT(Loudest(raw, soundStart, musicStart), 4000) << "the tone";
  EXPECT_GT(Loudest(raw, musicStart, end), 1000) << "the music";
  EXPECT_GE(g_restarts, 2) << "the piece started again after its end";
}

// The game's own set, as the build generates it: both sounds and all three
// pieces are heard.
TEST_F(DiskAudio, TheGamesSoundsAndPiecesAreHeard) {
  const std::string set = QV_ASSET_DIR;
  std::vector<uint8_t> shot, bom;
  ASSERT_TRUE(platform::ReadFileBytes((set + "/Sound/SHOT.WAV").c_str(), size_t{1} << 24, &shot));
  ASSERT_TRUE(platform::ReadFileBytes((set + "/Sound/BOM.WAV").c_str(), size_t{1} << 24, &bom));
  const platform::EmbeddedFile files[] = {{"Sound/SHOT.WAV", shot.data(), shot.size()},
                                          {"Sound/BOM.WAV", bom.data(), bom.size()}};
  platform::UseResourceTable(files, 2);
  const char* names[] = {"Midi/QVT1.MID", "Midi/QVT2.MID", "Midi/QVTEND.MID"};
  for (const char* name : names) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadFileBytes((set + "/" + name).c_str(), size_t{1} << 24, &bytes)) << name;
    PlacePiece(name, bytes);
  }
  StartSound();
  ASSERT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 3), 0);
  ASSERT_EQ(qvSound::LoadObject("Sound/BOM.WAV", 3), 1);

  std::vector<size_t> marks{FileSize(output)};
  for (int sound : {0, 1}) {
    qvSound::PlaySe(sound, -1);
    RunFor(500);
    marks.push_back(FileSize(output));
  }
  for (const char* name : names) {
    qvSound::PlayMidi(name, 1);
    RunFor(2000);
    marks.push_back(FileSize(output));
  }
  qvSound::StopMidi();
  const std::vector<uint8_t> raw = Output();
  const char* what[] = {"SHOT", "BOM", names[0], names[1], names[2]};
  for (size_t i = 0; i + 1 < marks.size(); ++i) {
    EXPECT_GT(Loudest(raw, marks[i], marks[i + 1]), 1000) << what[i];
  }
}

}  // namespace
