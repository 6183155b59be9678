#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/entry.h"
#include "engine/qv_system.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/sound_out.h"
#include "sound_fixture.h"

using namespace testfiles;

namespace {

std::vector<std::string>& Commands() {
  static std::vector<std::string> commands;
  return commands;
}

class MusicTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    BeforeStart();
    StartSound();
    Commands().clear();
    platform::ObserveMusicCommands([](const char* c) { Commands().push_back(c); });
  }

  // The main loop's share: messages are handled between blocks of sound.
  void Play(int frames) {
    for (int done = 0; done < frames; done += 512) {
      headless::PullAudio(512);
      Pump();
    }
  }
  void Pump() {
    platform::Message m;
    while (platform::PeekMessage(&m)) {
      if (m.kind == platform::MessageKind::MusicNotify) notices.push_back(m.wParam);
      WndProc(m);
    }
  }
  std::vector<std::string> CommandsSince(size_t first) {
    return {Commands().begin() + static_cast<long>(first), Commands().end()};
  }
  std::string OpenCommand(const char* name) {
    return std::string("open \"") + qvSystem::GetModuleDir(0) + name + "\" type sequencer alias midi";
  }
  // Frames at which the synthesizer was told to start a note.
  static std::vector<int64_t> NoteOns(int key) {
    std::vector<int64_t> frames;
    for (const headless::SynthEvent& e : headless::SynthEvents()) {
      if ((e.status & 0xF0) == 0x90 && e.data1 == key && e.data2 > 0) frames.push_back(e.frame);
    }
    return frames;
  }

  virtual void BeforeStart() {}

  std::vector<uint32_t> notices;
};

constexpr int kPieceFrames = 22050;  // OneNotePiece lasts half a second

TEST_F(MusicTest, PlayOpensRewindsAndPlaysTheFileBesideTheProgram) {
  PutFile("Midi/QVT1.MID", OneNotePiece());
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  EXPECT_EQ(Commands(), (std::vector<std::string>{OpenCommand("Midi/QVT1.MID"), "seek midi to start",
                                                  "play midi notify"}));
  EXPECT_EQ(MidiState.open, 1);
  EXPECT_EQ(MidiState.loop, 1);
  Play(512);
  EXPECT_EQ(NoteOns(60), std::vector<int64_t>{0});
  EXPECT_NE(headless::PullAudio(64), std::vector<int16_t>(128, 0)) << "the music is in the mix";
}

TEST_F(MusicTest, APieceMissingBesideTheProgramPlaysFromTheProgramsOwnSet) {
  const Bytes carried = OneNotePiece();
  const platform::EmbeddedFile files[] = {{"Midi/QVT2.MID", carried.data(), carried.size()}};
  platform::UseResourceTable(files, 1);
  qvSound::PlayMidi("Midi/QVT2.MID", 1);
  Play(512);
  EXPECT_EQ(NoteOns(60), std::vector<int64_t>{0});
  // A file beside the program still wins over the carried piece.
  PutFile("Midi/QVT2.MID", OneNotePiece(240, 480, 64));
  qvSound::PlayMidi("Midi/QVT2.MID", 1);
  Play(512);
  EXPECT_EQ(NoteOns(64).size(), 1u);
  platform::UseResourceTable(nullptr, 0);
}

TEST_F(MusicTest, APieceThatEndsStartsAgainFromItsFirstNote) {
  PutFile("Midi/QVT1.MID", OneNotePiece());
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  const size_t before = Commands().size();
  Play(kPieceFrames * 2 + 2000);
  EXPECT_EQ(notices, (std::vector<uint32_t>{platform::kMusicNotifySuccessful, platform::kMusicNotifySuccessful}));
  EXPECT_EQ(CommandsSince(before),
            (std::vector<std::string>{"status midi mode", "seek midi to start", "play midi notify",
                                      "status midi mode", "seek midi to start", "play midi notify"}));
  const std::vector<int64_t> starts = NoteOns(60);
  ASSERT_EQ(starts.size(), 3u);
  // Each restart follows the end within the block that found it and the next.
  EXPECT_GE(starts[1], kPieceFrames);
  EXPECT_LE(starts[1], kPieceFrames + 1024);
  EXPECT_GE(starts[2] - starts[1], kPieceFrames);
  EXPECT_LE(starts[2] - starts[1], kPieceFrames + 1024);
  // Each pass meets the controllers as the first did: they are put back as
  // its first note is sent.
  const std::vector<int64_t>& resets = headless::SynthControllerResets();
  for (size_t pass = 1; pass < starts.size(); ++pass) {
    EXPECT_NE(std::find(resets.begin(), resets.end(), starts[pass]), resets.end()) << "pass " << pass + 1;
  }
  EXPECT_EQ(MidiState.open, 1);
}

TEST_F(MusicTest, APieceThatEndsWhileAnErrorBoxIsUpStartsAgainFromItsFirstNote) {
  PutFile("Midi/QVT1.MID", OneNotePiece());
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  Play(1024);
  const size_t before = Commands().size();
  // The box stays up through two and a half pieces; the game's loop takes no turn meanwhile.
  int blocks = 0;
  headless::SetBoxUser([&] {
    headless::PullAudio(512);
    return ++blocks < (kPieceFrames * 5 / 2) / 512;
  });
  qvSystem::ErrorBox("qvSound::LoadObject", "WAVEリソースが見つかりません");
  headless::SetBoxUser(nullptr);
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(CommandsSince(before),
            (std::vector<std::string>{"status midi mode", "seek midi to start", "play midi notify",
                                      "status midi mode", "seek midi to start", "play midi notify"}));
  const std::vector<int64_t> starts = NoteOns(60);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_LE(starts[1], kPieceFrames + 1024);
  EXPECT_LE(starts[2] - starts[1], kPieceFrames + 1024);
  // Other messages wait for the game's loop after the box.
  Pump();
  EXPECT_TRUE(notices.empty()) << "every notice was handled while the box was up";
}

TEST_F(MusicTest, WithoutLoopingTheEndStopsAndClosesThePiece) {
  PutFile("Midi/QVTEND.MID", OneNotePiece());
  qvSound::PlayMidi("Midi/QVTEND.MID", 0);
  const size_t before = Commands().size();
  Play(kPieceFrames + 2000);
  EXPECT_EQ(CommandsSince(before), (std::vector<std::string>{"status midi mode", "stop midi", "close midi"}));
  EXPECT_EQ(MidiState.open, 0);
  EXPECT_EQ(NoteOns(60).size(), 1u);
}

TEST_F(MusicTest, ASecondPieceStopsAndClosesTheFirstWhoseNoticeRestartsNothing) {
  PutFile("Midi/QVT1.MID", OneNotePiece(240, 480, 60));
  PutFile("Midi/QVT2.MID", OneNotePiece(240, 4800, 70));
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  Play(4096);
  const size_t before = Commands().size();
  qvSound::PlayMidi("Midi/QVT2.MID", 1);
  EXPECT_EQ(CommandsSince(before), (std::vector<std::string>{"stop midi", "close midi", OpenCommand("Midi/QVT2.MID"),
                                                             "seek midi to start", "play midi notify"}));
  Play(kPieceFrames * 2);
  EXPECT_EQ(notices, std::vector<uint32_t>{platform::kMusicNotifyAborted});
  EXPECT_EQ(Commands().size(), before + 5) << "the aborted play restarts nothing";
  EXPECT_EQ(NoteOns(60).size(), 1u);
  EXPECT_EQ(NoteOns(70).size(), 1u);
}

TEST_F(MusicTest, TheEndOfAPieceReplacedBeforeItsNoticeWasHandledRestartsNothing) {
  PutFile("Midi/QVT1.MID", OneNotePiece(240, 480, 60));
  PutFile("Midi/QVT2.MID", OneNotePiece(240, 4800, 70));
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  headless::PullAudio(kPieceFrames + 1000);  // the piece ends; its notice is not yet in the queue
  qvSound::PlayMidi("Midi/QVT2.MID", 1);
  const size_t before = Commands().size();
  Pump();
  EXPECT_EQ(notices, std::vector<uint32_t>{platform::kMusicNotifySuccessful});
  EXPECT_EQ(CommandsSince(before), std::vector<std::string>{"status midi mode"}) << "the new piece is playing";
  Play(2048);
  EXPECT_EQ(NoteOns(70).size(), 1u);
}

TEST_F(MusicTest, StopMidiTwiceSendsItsCommandsOnce) {
  PutFile("Midi/QVT1.MID", OneNotePiece());
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  Play(1024);
  const size_t before = Commands().size();
  qvSound::StopMidi();
  qvSound::StopMidi();
  EXPECT_EQ(CommandsSince(before), (std::vector<std::string>{"stop midi", "close midi"}));
  EXPECT_EQ(MidiState.open, 0);
  Play(kPieceFrames * 2);
  EXPECT_EQ(notices, std::vector<uint32_t>{platform::kMusicNotifyAborted});
  EXPECT_EQ(NoteOns(60).size(), 1u);
}

TEST_F(MusicTest, AMissingMalformedOrUnreachableFilePlaysNothingAndOnlyAMalformedOneIsReportedOnce) {
  // A track running past its file, and a track whose first event has no status.
  PutFile("Midi/BAD.MID", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 1, 0});
  PutFile("Midi/BADNOTE.MID", MidiFile(0, 96, {RawTrack({0x00, 0x40, 0x40})}));
  const std::string deep = "Midi/" + std::string(250, 'x') + ".MID";
  testing::internal::CaptureStderr();
  for (const std::string& name :
       {std::string("Midi/NONE.MID"), std::string("Midi/BAD.MID"), std::string("Midi/BADNOTE.MID"), deep}) {
    SCOPED_TRACE(name.substr(0, 20));
    qvSound::PlayMidi(name.c_str(), 1);
    EXPECT_EQ(MidiState.open, 1);
    Play(kPieceFrames * 2);
    qvSound::StopMidi();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(headless::SynthEvents().empty());
  // Only the piece whose layout passed opened, and its play never ends: the
  // stop aborts it, and nothing restarts.
  EXPECT_EQ(notices, std::vector<uint32_t>{platform::kMusicNotifyAborted});
  EXPECT_TRUE(headless::Dialogs().empty());
  // A piece that cannot be played is told of once on standard error, a
  // missing one not at all.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("Midi/BAD.MID"), std::string::npos) << said;
  EXPECT_NE(said.find("Midi/BADNOTE.MID"), std::string::npos) << said;
  int opens = 0;
  for (const std::string& c : Commands()) opens += c.rfind("open ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(opens, 3) << "a command too long for its buffer is not sent";
  EXPECT_EQ(headless::PullAudio(64), std::vector<int16_t>(128, 0));
}

class NoSoundfontTest : public MusicTest {
 protected:
  void BeforeStart() override { headless::SetSoundfontMissing(true); }
};

TEST_F(NoSoundfontTest, TheMusicIsSilentAndTheSoundsStillPlay) {
  PutFile("Midi/QVT1.MID", OneNotePiece());
  PutFile("Sound/A.WAV", Wave(1, 44100, 16, Pcm16({1000})));
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  ASSERT_EQ(qvSound::LoadObject("Sound/A.WAV", 1), 0);
  qvSound::PlaySe(0, -1);
  EXPECT_EQ(headless::PullAudio(2), (std::vector<int16_t>{1000, 1000, 0, 0}));
  Play(kPieceFrames * 2);
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(headless::Dialogs().empty());
}

TEST_F(MusicTest, OpeningAPieceHasItsInstrumentsReadyBeforeItPlays) {
  // Program 0 at first, then 33 on channel 2 and drum kit 16 on channel 10.
  PutFile("Midi/QVT1.MID", MidiFile(0, 480, {Track({{0, {0x90, 60, 100}}, {0, {0xC1, 33}}, {0, {0x91, 40, 90}},
                                                    {0, {0xC9, 16}}, {0, {0x99, 36, 90}},
                                                    {480, {0xFF, 0x2F, 0x00}}})}));
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  ASSERT_EQ(headless::SynthPrepared().size(), 1u);
  EXPECT_TRUE(headless::SynthEvents().empty()) << "made ready before a single event was sent";
  const platform::MidiPrograms& ready = headless::SynthPrepared()[0];
  EXPECT_TRUE(ready.melodic[0] && ready.melodic[33] && ready.drums[16]);
}

// The real machine's synthesizer, made on a thread of its own while the game
// is already running.
class SynthInBackgroundTest : public MusicTest {
 protected:
  void BeforeStart() override { headless::SetSynthLoad(true, 300); }
  void TearDown() override {
    headless::SetSynthLoad(false, 0);
    MusicTest::TearDown();
  }
  // Plays blocks, as the device pulls them in real time, until `key` is
  // heard (or for ten seconds at most).
  void PlayUntilHeard(int key) {
    for (int waited = 0; NoteOns(key).empty() && waited < 10000; waited += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Play(512);
    }
  }
};

TEST_F(SynthInBackgroundTest, APieceAskedForBeforeTheSynthIsReadyStartsFromItsFirstNoteWhenItIs) {
  PutFile("Midi/QVT1.MID", OneNotePiece());
  PutFile("Sound/A.WAV", Wave(1, 44100, 16, Pcm16({1000})));
  ASSERT_EQ(qvSound::LoadObject("Sound/A.WAV", 1), 0);
  qvSound::PlaySe(0, -1);
  EXPECT_EQ(headless::PullAudio(2), (std::vector<int16_t>{1000, 1000, 0, 0})) << "the sounds play meanwhile";
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  EXPECT_EQ(Commands(), (std::vector<std::string>{OpenCommand("Midi/QVT1.MID"), "seek midi to start",
                                                  "play midi notify"}));
  Play(512);
  EXPECT_TRUE(headless::SynthEvents().empty()) << "still being made";
  for (int waited = 0; headless::SynthEvents().empty() && waited < 10000; waited += 10) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Play(512);
  }
  EXPECT_EQ(NoteOns(60), std::vector<int64_t>{0});
  ASSERT_EQ(headless::SynthPrepared().size(), 1u) << "the loader had the waiting piece's instruments ready";
  EXPECT_TRUE(headless::SynthPrepared()[0].melodic[0]);
  // From here on it loops as ever.
  Play(kPieceFrames * 2);
  EXPECT_EQ(notices, (std::vector<uint32_t>{platform::kMusicNotifySuccessful, platform::kMusicNotifySuccessful}));
}

TEST_F(SynthInBackgroundTest, AnotherPieceIsReadiedOffTheGameThreadAndStartsFromItsFirstNote) {
  PutFile("Midi/QVT1.MID", OneNotePiece(240, 480, 60));
  PutFile("Midi/QVT2.MID", OneNotePiece(240, 480, 64));
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  PlayUntilHeard(60);
  ASSERT_EQ(NoteOns(60).size(), 1u);
  const size_t sentBefore = headless::SynthEvents().size();
  qvSound::PlayMidi("Midi/QVT2.MID", 1);
  PlayUntilHeard(64);
  ASSERT_EQ(NoteOns(64).size(), 1u);
  // Its first event is the first sent after the open: nothing of it was skipped.
  EXPECT_EQ(headless::SynthEvents()[sentBefore].status, 0xC0);
  ASSERT_FALSE(headless::SynthReadiedOn().empty());
  for (const std::thread::id& thread : headless::SynthReadiedOn()) {
    EXPECT_NE(thread, std::this_thread::get_id()) << "the game thread never waits for samples";
  }
  EXPECT_EQ(notices, std::vector<uint32_t>{platform::kMusicNotifyAborted});
}

TEST_F(SynthInBackgroundTest, APieceReplacedOrClosedWhileItIsReadiedNeverPlays) {
  PutFile("Midi/QVT1.MID", OneNotePiece(240, 480, 60));
  PutFile("Midi/QVT2.MID", OneNotePiece(240, 480, 64));
  // Replaced while the synthesizer is still being made.
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  qvSound::PlayMidi("Midi/QVT2.MID", 1);
  PlayUntilHeard(64);
  ASSERT_EQ(NoteOns(64).size(), 1u);
  EXPECT_EQ(headless::SynthEvents()[0].status, 0xC0) << "the second piece from its first event";
  // Closed before a block was played, readied or not by then.
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  qvSound::StopMidi();
  Play(kPieceFrames);
  EXPECT_TRUE(NoteOns(60).empty());
  // And the synthesizer is back for the next piece.
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  PlayUntilHeard(60);
  EXPECT_EQ(NoteOns(60).size(), 1u);
}

TEST_F(SynthInBackgroundTest, TheProgramMayEndWhileTheSynthIsBeingMade) {
  // The child runs the test from its start, loader thread and all.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PutFile("Midi/QVT1.MID", OneNotePiece());
  EXPECT_EXIT(
      {
        qvSound::PlayMidi("Midi/QVT1.MID", 1);
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
