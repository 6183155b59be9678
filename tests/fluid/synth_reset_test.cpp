// The sequencer with the real synthesizer (FluidSynth and the system's
// General MIDI soundfont) on the test machine's device: what is heard, measured
// from the rendered samples.
#include <fcntl.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/midi_file.h"
#include "platform/platform.h"
#include "platform/sdl/fluid_synth.h"
#include "platform/sequencer.h"
#include "platform/types.h"
#include "platform/sound_out.h"
#include "support/sound_files.h"

using namespace testfiles;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr uint8_t kOcarina = 79;  // nearly a sine: its pitch is its strongest line
constexpr uint8_t kA4 = 69;       // 440 Hz

bool SoundfontThere() {
  for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                           "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
    if (access(path, R_OK) == 0) return true;
  }
  return false;
}

// The frequency from 100 Hz to 2 kHz, to the hertz, where the left channel
// has most energy.
template <typename Sample>
double StrongestFrequency(const std::vector<Sample>& stereo) {
  const size_t frames = stereo.size() / 2;
  double best = 0, bestPower = -1;
  for (int f = 100; f <= 2000; ++f) {
    double re = 0, im = 0;
    const double step = 2 * kPi * f / kRate;
    for (size_t i = 0; i < frames; ++i) {
      re += stereo[i * 2] * std::cos(step * static_cast<double>(i));
      im += stereo[i * 2] * std::sin(step * static_cast<double>(i));
    }
    if (re * re + im * im > bestPower) {
      bestPower = re * re + im * im;
      best = f;
    }
  }
  return best;
}

// Standard error goes to `path` while this lives.
class StderrToFile {
 public:
  explicit StderrToFile(const std::string& path) {
    std::fflush(stderr);
    saved_ = dup(2);
    const int file = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    EXPECT_GE(file, 0);
    dup2(file, 2);
    close(file);
  }
  ~StderrToFile() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
  }
  StderrToFile(const StderrToFile&) = delete;
  StderrToFile& operator=(const StderrToFile&) = delete;

 private:
  int saved_ = -1;
};

class FluidSynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SoundfontThere()) GTEST_SKIP() << "no General MIDI soundfont on this machine";
    char pattern[] = "/tmp/qv-fluid-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(platform::OpenSoundOut());
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  int Send(const std::string& command) { return platform::SendMusicCommand(command.c_str(), nullptr, 0); }
  // Opens and plays a piece written for the test under `name`.
  void Start(const std::string& name, const Bytes& piece) {
    WriteFile(dir_ + "/" + name, piece);
    ASSERT_EQ(Send("open \"" + dir_ + "/" + name + "\" type sequencer alias midi"), platform::kMusicOk);
    ASSERT_EQ(Send("play midi"), platform::kMusicOk);
  }
  void Close() {
    Send("stop midi");
    Send("close midi");
  }
  // Pulls the device until the music is heard (the soundfont and the
  // instruments load meanwhile, on threads of their own), then past the
  // note's attack, and returns the next `frames`.
  std::vector<int16_t> HearThenPull(int frames) {
    bool heard = false;
    for (int i = 0; i < 5000 && !heard; ++i) {
      for (int16_t s : headless::PullAudio(512)) heard = heard || s != 0;
      if (!heard) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(heard) << "the piece was never heard";
    headless::PullAudio(kRate / 4);
    return headless::PullAudio(frames);
  }

  std::string dir_;
};

// Channel 1's pitch wheel fully up on an A (440 Hz) held for two seconds,
// after what `before` sets up.
Bytes BentA(const Bytes& before) {
  Bytes track = before;
  Append(track, {0x00, 0xC0, kOcarina, 0x00, 0xE0, 0x7F, 0x7F, 0x00, 0x90, kA4, 100});
  PutNumber(track, 1920);
  Append(track, {0x80, kA4, 0x00, 0x00, 0xFF, 0x2F, 0x00});
  return MidiFile(0, 480, {RawTrack(track)});
}

TEST_F(FluidSynthTest, EachPieceStartsFromPowerOnWhateverTheLastOneSet) {
  // Piece A: bend range 12 semitones (registered parameter 0), full reverb,
  // chorus and modulation, portamento and mono mode; its bent A sounds an
  // octave up.
  const Bytes setUp = {0x00, 0xB0, 101, 0, 0x00, 0xB0, 100, 0,   0x00, 0xB0, 6,  12,  0x00, 0xB0, 38, 0,
                       0x00, 0xB0, 91,  127, 0x00, 0xB0, 93, 127, 0x00, 0xB0, 1, 127, 0x00, 0xB0, 65, 127,
                       0x00, 0xB0, 126, 1};
  Start("A.MID", BentA(setUp));
  // (Its full modulation spreads the line: the octave is all that is asked.)
  EXPECT_NEAR(StrongestFrequency(HearThenPull(kRate / 2)), 880, 40) << "piece A's own bend range";
  Close();
  // Piece B sets nothing: its full bend is the power-on 2 semitones.
  Start("B.MID", BentA({}));
  const std::vector<int16_t> b = HearThenPull(kRate / 2);
  EXPECT_NEAR(StrongestFrequency(b), 440 * std::pow(2.0, 2.0 / 12), 10);
  Close();
}

// The sequencer and the real synthesizer driven on one thread as the device
// and the music worker drive them, each step exactly where the test puts it:
// nothing renders between steps the test puts together.
class DirectPlay {
 public:
  DirectPlay() : synth_(platform::CreateSynth(kRate)) {
    seq_.synth = synth_.get();
    seq_.rate = kRate;
  }

  void Command(const std::string& text) {
    platform::MusicCommand command;
    platform::MusicNotices notices;
    ASSERT_TRUE(platform::ParseMusicCommand(text.c_str(), &command)) << text;
    ASSERT_EQ(platform::RunMusicCommand(seq_, command, nullptr, nullptr, 0, &notices), platform::kMusicOk) << text;
  }
  // Opens `piece` and plays it as the program does: held while the
  // synthesizer is lent to be reset and given its instruments.
  void Start(const Bytes& piece) {
    platform::MidiSong song;
    ASSERT_TRUE(platform::ParseMidiFile(piece.data(), piece.size(), &song));
    Command("open \"piece\" type sequencer alias midi");
    seq_.lent = true;
    synth_->Reset();
    synth_->Prepare(platform::ListPrograms(song));
    seq_.lent = false;
    platform::InstallPiece(seq_, &song);
    Command("seek midi to start");
    Command("play midi notify");
  }
  void StopAndClose() {
    Command("stop midi");
    Command("close midi");
  }
  // `seconds` of music in the device's blocks. A piece that ends starts
  // again from its top at once, as the game loops it.
  std::vector<float> Render(double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2, 0.0f);
    for (size_t done = 0; done < out.size(); done += 1024) {
      const int frames = static_cast<int>(std::min<size_t>(512, (out.size() - done) / 2));
      platform::RenderSequencer(seq_, out.data() + done, frames);
      if (seq_.ended) {
        seq_.ended = false;
        Command("seek midi to start");
        Command("play midi notify");
      }
    }
    return out;
  }

 private:
  std::unique_ptr<platform::Synth> synth_;
  platform::Sequencer seq_;
};

// The part of `stereo` from `from` to `to` seconds.
std::vector<float> Part(const std::vector<float>& stereo, double from, double to) {
  return {stereo.begin() + static_cast<long>(from * kRate) * 2, stereo.begin() + static_cast<long>(to * kRate) * 2};
}

double Rms(const std::vector<float>& stereo) {
  double sum = 0;
  for (float v : stereo) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(std::max<size_t>(stereo.size(), 1)));
}

TEST(FluidReplacedPiece, FallsSilentAtOnceAndTheNextStartsFromItsFirstNoteAtPowerOn) {
  if (!SoundfontThere()) GTEST_SKIP() << "no General MIDI soundfont on this machine";
  constexpr uint8_t kOrgan = 19;   // sustained while held
  constexpr uint8_t kNewAge = 88;  // a pad that rings on long after it is let go
  for (const uint8_t program : {kOrgan, kNewAge}) {
    SCOPED_TRACE(program);
    DirectPlay play;
    // C, E and G held for ten seconds with the bend fully up.
    play.Start(MidiFile(0, 480, {Track({{0, {0xC0, program}}, {0, {0xE0, 0x7F, 0x7F}}, {0, {0x90, 60, 100}},
                                        {0, {0x90, 64, 100}}, {0, {0x90, 67, 100}}, {9600, {0x80, 60, 0}},
                                        {0, {0xFF, 0x2F, 0x00}}})}));
    const double playing = Rms(Part(play.Render(0.5), 0.25, 0.5));
    ASSERT_GT(playing, 0.001);
    // Replaced with no render between: the next piece rests 0.4 s, then
    // its first note, an unbent A.
    play.StopAndClose();
    play.Start(MidiFile(0, 480, {Track({{0, {0xC0, kOcarina}}, {384, {0x90, kA4, 100}}, {480, {0x80, kA4, 0}},
                                        {0, {0xFF, 0x2F, 0x00}}})}));
    const std::vector<float> next = play.Render(0.7);
    EXPECT_LT(Rms(Part(next, 0.1, 0.35)), playing / 20);
    EXPECT_NEAR(StrongestFrequency(Part(next, 0.45, 0.7)), 440, 3);
  }
}

TEST(FluidLoopedPiece, EachPassSoundsAsTheFirstWhateverTheLastLeftBentOrHeld) {
  if (!SoundfontThere()) GTEST_SKIP() << "no General MIDI soundfont on this machine";
  DirectPlay play;
  // An A for half a second; then the bend fully up and the pedal down,
  // and the A let go under it; the piece ends at one second.
  play.Start(MidiFile(0, 480, {Track({{0, {0xC0, kOcarina}}, {0, {0x90, kA4, 100}}, {480, {0xE0, 0x7F, 0x7F}},
                                      {0, {0xB0, 64, 127}}, {240, {0x80, kA4, 0}}, {240, {0xFF, 0x2F, 0x00}}})}));
  const std::vector<float> passes = play.Render(6);
  const std::vector<float> first = Part(passes, 0.1, 0.45);
  const double firstLevel = Rms(first);
  ASSERT_NEAR(StrongestFrequency(first), 440, 3);
  for (int pass = 2; pass <= 6; ++pass) {
    SCOPED_TRACE(pass);
    // Each restart falls within a block of the end.
    const std::vector<float> later = Part(passes, pass - 1 + 0.1 + 0.02, pass - 1 + 0.45);
    EXPECT_NEAR(StrongestFrequency(later), 440, 3);
    EXPECT_NEAR(Rms(later) / firstLevel, 1.0, 0.12);
  }
}

// Pieces that ask far more of the synthesizer than any game piece.
struct Hostile {
  const char* name;
  Bytes piece;
};

std::vector<Hostile> HostilePieces() {
  std::vector<Hostile> pieces;
  pieces.push_back({"a million notes switched on at once", ChordOfNotes(1000000, 8)});
  // 65,535 tracks of one note each, all at the start.
  Bytes many;
  PutId(many, "MThd");
  PutBe32(many, 6);
  PutBe16(many, 1);
  PutBe16(many, 65535);
  PutBe16(many, 480);
  for (int t = 0; t < 65535; ++t) {
    const uint8_t key = static_cast<uint8_t>(t % 128);
    Append(many, Track({{0, {0x90, key, 100}}, {480, {0x80, key, 0}}}));
  }
  pieces.push_back({"65,535 tracks", many});
  // 100,000 notes a tick apart at a tempo of 1 microsecond a quarter note:
  // the whole piece lasts a fraction of a millisecond, and loops.
  Bytes fast = Tempo(1);
  fast.insert(fast.begin(), 0x00);
  for (int i = 0; i < 100000; ++i) {
    const uint8_t key = static_cast<uint8_t>(i % 128);
    Append(fast, {0x01, 0x90, key, 100, 0x01, 0x80, key, 0});
  }
  Append(fast, {0x00, 0xFF, 0x2F, 0x00});
  pieces.push_back({"a tempo of 1 microsecond a quarter note", MidiFile(0, 480, {RawTrack(fast)})});
  // One note held while other channels flip through every instrument and
  // bank variation, none of which ever plays a note.
  Bytes flips = {0x00, 0x90, 60, 100};
  for (int i = 0; i < 100000; ++i) {
    const uint8_t channel = static_cast<uint8_t>(1 + i % 8);
    Append(flips, {0x00, static_cast<uint8_t>(0xB0 | channel), 0x00, static_cast<uint8_t>(i % 3 == 0 ? 8 : 0),
                   0x00, static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(i % 128)});
  }
  Append(flips, {0x83, 0x60, 0x80, 60, 0x00, 0x00, 0xFF, 0x2F, 0x00});
  pieces.push_back({"instruments changed and never played", MidiFile(0, 480, {RawTrack(flips)})});
  return pieces;
}

TEST_F(FluidSynthTest, HostilePiecesNeitherHoldTheAudioLockNorFloodStandardError) {
  // Standard error to a file of the test's own while the pieces play.
  const std::string errors = dir_ + "/stderr";
  auto captured = std::make_unique<StderrToFile>(errors);
  for (const Hostile& hostile : HostilePieces()) {
    SCOPED_TRACE(hostile.name);
    const int readsBefore = platform::SoundfontReadsOnDevice();
    const int messagesBefore = platform::SynthMessageCount();
    WriteFile(dir_ + "/HOSTILE.MID", hostile.piece);
    ASSERT_EQ(Send("open \"" + dir_ + "/HOSTILE.MID\" type sequencer alias midi"), platform::kMusicOk);
    Send("play midi notify");
    // The device's blocks are rendered under the audio lock, which the game
    // thread takes for every sound it plays: no block may hold it long.
    // Blocks are pulled until the piece is heard (the soundfont and the
    // piece are read meanwhile), then for 5 s of it, the piece restarted
    // whenever it ends, as the game does.
    double worstMs = 0;
    bool heard = false;
    for (int block = 0, waited = 0; block < 5 * kRate / 512 && waited < 30000;) {
      const auto start = std::chrono::steady_clock::now();
      for (int16_t s : headless::PullAudio(512)) heard = heard || s != 0;
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      worstMs = std::max(worstMs, took.count());
      platform::Message m;
      while (platform::PeekMessage(&m)) {
        if (m.kind == platform::MessageKind::MusicNotify && m.wParam == platform::kMusicNotifySuccessful) {
          Send("seek midi to start");
          Send("play midi notify");
        }
      }
      if (heard) {
        ++block;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++waited;
      }
    }
    Close();
    EXPECT_TRUE(heard);
    EXPECT_LT(worstMs, 500);
    // Whatever the piece selects, no sample is read on the device's thread.
    EXPECT_EQ(platform::SoundfontReadsOnDevice(), readsBefore);
    // The events each render sends are few enough for FluidSynth to take
    // them all: its event queue never overflows, nor does it run short of
    // voices to start, either of which it would warn of.
    EXPECT_EQ(platform::SynthMessageCount(), messagesBefore);
  }

  captured.reset();
  EXPECT_LT(std::filesystem::file_size(errors), 1u << 20);
}

TEST(FluidMessages, TheCountHoldsAtItsLimitAndShowsNothingMore) {
  if (!SoundfontThere()) GTEST_SKIP() << "no General MIDI soundfont on this machine";
  // Making the synthesizer takes over its messages.
  const std::unique_ptr<platform::Synth> synth(platform::CreateSynth(kRate));
  ASSERT_NE(synth, nullptr);
  // Hours of a hostile piece's warnings later: the first few were shown
  // long ago, and the count is about to reach its limit.
  platform::SetSynthMessageCount(INT_MAX - 2);
  char errors[] = "/tmp/qv-fluid-stderr-XXXXXX";
  const int file = mkstemp(errors);
  ASSERT_GE(file, 0);
  close(file);
  {
    const StderrToFile captured(errors);
    for (int i = 0; i < 20; ++i) fluid_log(FLUID_WARN, "a warning of the synthesizer's");
  }
  EXPECT_EQ(platform::SynthMessageCount(), INT_MAX);
  EXPECT_EQ(std::filesystem::file_size(errors), 0u);
  std::filesystem::remove(errors);
}

}  // namespace
