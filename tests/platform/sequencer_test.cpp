/*
 * Drives the music sequencer through text commands: ParseMusicCommand turns each string into a
 * MusicCommand, and RunMusicCommand applies it to a Sequencer, with a song parsed from a MIDI file
 * only for an open. RenderSequencer advances a playing piece and sends its due events to a
 * TestSynth, which stamps each with the frames rendered so far; at a rate of 1000 a frame is a
 * millisecond. Notify plays that are superseded, stopped, sought or closed post codes to a
 * MusicNotices. The synth, waiting and lent fields, with InstallSynth and InstallPiece, cover a
 * synthesizer or piece that arrives late.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sequencer.h"
#include "platform/types.h"
#include "support/sound_files.h"

using namespace testfiles;
using platform::MusicCommand;
using platform::MusicVerb;

namespace {

TEST(ParseMusicCommand, ReadsEveryCommandTheMusicSends) {
  struct Case {
    const char* text;
    MusicVerb verb;
    const char* device;
    bool notify;
  };
  // The last case shows that spaces, capitals and a trailing wait word are accepted, the wait
  // changing nothing in the result.
  const Case cases[] = {
      {"open \"/opt/my game/Midi/QVT1.MID\" type sequencer alias midi", MusicVerb::Open,
       "/opt/my game/Midi/QVT1.MID", false},
      {"seek midi to start", MusicVerb::Seek, "midi", false},
      {"play midi notify", MusicVerb::Play, "midi", true},
      {"play midi", MusicVerb::Play, "midi", false},
      {"stop midi", MusicVerb::Stop, "midi", false},
      {"close midi", MusicVerb::Close, "midi", false},
      {"status midi mode", MusicVerb::Status, "midi", false},
      {"  STOP   midi  wait", MusicVerb::Stop, "midi", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MusicCommand command;
    ASSERT_TRUE(platform::ParseMusicCommand(c.text, &command));
    EXPECT_EQ(command.verb, c.verb);
    EXPECT_EQ(command.device, c.device);
    EXPECT_EQ(command.notify, c.notify);
  }
  MusicCommand open;
  // Alias and type may come in either order, and the type word matches regardless of case.
  ASSERT_TRUE(platform::ParseMusicCommand("open x.mid alias m type Sequencer", &open));
  EXPECT_EQ(open.alias, "m");
  MusicCommand status;
  ASSERT_TRUE(platform::ParseMusicCommand("status midi mode", &status));
  EXPECT_EQ(status.item, "mode");
}

TEST(ParseMusicCommand, RefusesOtherForms) {
  // Open needs type sequencer and an alias, seek only goes to start, status only reports mode,
  // play refuses from 0, stop refuses now and pause is not known.
  for (const char* text : {"", "play", "open \"unclosed type sequencer alias midi", "open a.mid type waveaudio alias midi",
                           "open a.mid type sequencer", "open a.mid type sequencer alias", "seek midi to end",
                           "seek midi", "status midi position", "status midi", "play midi from 0",
                           "pause midi", "stop midi now"}) {
    SCOPED_TRACE(text);
    MusicCommand command;
    EXPECT_FALSE(platform::ParseMusicCommand(text, &command));
  }
  MusicCommand command;
  EXPECT_FALSE(platform::ParseMusicCommand(nullptr, &command));
}

struct Sent {
  uint64_t frame;
  uint8_t status, data1;
};

// Render adds 0.5 to each sample and advances frames, the clock that stamps each Send and each
// controller reset; Silence counts cuts and releases apart.
class TestSynth final : public platform::Synth {
 public:
  void Send(uint8_t status, uint8_t data1, uint8_t) override { sent.push_back({frames, status, data1}); }
  void Silence(bool cut) override { (cut ? cuts : releases)++; }
  void Reset() override { ++resets; }
  void ResetControllers() override { controllerResets.push_back(frames); }
  void Render(float* stereo, int n) override {
    for (int i = 0; i < n * 2; ++i) stereo[i] += 0.5f;
    frames += static_cast<uint64_t>(n);
  }
  std::vector<Sent> sent;
  uint64_t frames = 0;
  int cuts = 0, releases = 0, resets = 0;
  std::vector<uint64_t> controllerResets;  // the frames rendered before each
};

class SequencerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seq.synth = &synth;
    seq.rate = 1000;  // a millisecond a frame keeps the sums easy
  }
  // The song is a local parsed only for an open; other verbs pass it empty. Notices from every
  // call gather in the fixture.
  int Run(const char* text, char* reply = nullptr, int replySize = 0, const Bytes& file = OneNotePiece()) {
    MusicCommand command;
    EXPECT_TRUE(platform::ParseMusicCommand(text, &command)) << text;
    platform::MidiSong song;
    if (command.verb == MusicVerb::Open) {
      EXPECT_TRUE(platform::ParseMidiFile(file.data(), file.size(), &song));
    }
    return platform::RunMusicCommand(seq, command, &song, reply, replySize, &notices);
  }
  std::string Mode() {
    char reply[32];
    Run("status midi mode", reply, sizeof reply);
    return reply;
  }
  void Render(int frames) {
    std::vector<float> mix(static_cast<size_t>(frames) * 2, 0.0f);
    platform::RenderSequencer(seq, mix.data(), frames);
  }
  std::vector<uint32_t> Notices() { return {notices.codes, notices.codes + notices.count}; }

  TestSynth synth;
  platform::Sequencer seq;
  platform::MusicNotices notices;
};

TEST_F(SequencerTest, PlaysEachEventOnItsFrameAndFlagsTheEnd) {
  ASSERT_EQ(Run("open \"x\" type sequencer alias midi"), platform::kMusicOk);
  EXPECT_EQ(synth.resets, 0) << "the device's owner resets the synthesizer, away from the audio lock";
  EXPECT_EQ(Mode(), "stopped");
  Render(100);
  EXPECT_TRUE(synth.sent.empty()) << "nothing plays before the play command";
  // Zeroed so that frame stamps count from the play.
  synth.frames = 0;
  Run("seek midi to start");
  Run("play midi notify");
  EXPECT_EQ(Mode(), "playing");
  Render(499);  // the piece lasts 500 ms
  EXPECT_FALSE(seq.ended);
  Render(2);
  // Three events: a first at frame 0, the note on, and the note off at 250.
  ASSERT_EQ(synth.sent.size(), 3u);
  EXPECT_EQ(synth.sent[0].frame, 0u);
  EXPECT_EQ(synth.sent[1].status, 0x90);
  EXPECT_EQ(synth.sent[2].frame, 250u);  // the note is let go after a quarter second
  EXPECT_EQ(synth.sent[2].status, 0x80);
  EXPECT_TRUE(seq.ended);
  EXPECT_EQ(synth.releases, 1) << "held notes ring out at the end";
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_TRUE(Notices().empty()) << "success is posted by the device's owner";
}

TEST_F(SequencerTest, EachSeekPutsTheControllersBackBeforeThePassesFirstNoteUnlessTheSynthIsLent) {
  Run("open \"x\" type sequencer alias midi");
  seq.lent = true;  // being reset to power-on: nothing else may call it
  // Lent, the seek must not touch the synthesizer, so no reset is recorded.
  Run("seek midi to start");
  EXPECT_TRUE(synth.controllerResets.empty());
  seq.lent = false;
  Run("play midi notify");
  Render(501);
  ASSERT_TRUE(seq.ended);
  Run("seek midi to start");
  Run("play midi notify");
  Render(10);
  // A reset records the frames rendered at the call: 501 for the seek after the first pass; the
  // first pass had none, its only seek made while lent.
  EXPECT_EQ(synth.controllerResets, std::vector<uint64_t>{501});
  // The two events at the start of the second pass bring the count from three to five.
  ASSERT_EQ(synth.sent.size(), 5u);
  EXPECT_EQ(synth.sent[3].frame, 501u) << "the second pass's first event follows the reset";
  // Stopped half way and sought again: the same.
  Run("stop midi");
  Run("seek midi to start");
  // Ten frames later, the seek after a stop records 511.
  EXPECT_EQ(synth.controllerResets, (std::vector<uint64_t>{501, 511}));
}

TEST_F(SequencerTest, AStopOrSeekAbortsAndANewPlaySupersedesTheNotifiedPlay) {
  Run("open \"x\" type sequencer alias midi");
  Run("play midi notify");
  // The second notify play supersedes the first, posting the first notice.
  Run("play midi notify");
  Render(10);
  Run("stop midi");
  EXPECT_EQ(synth.cuts, 1);
  Run("play midi notify");
  Run("seek midi to start");
  Run("stop midi");  // nothing pending now: no notice
  EXPECT_EQ(Notices(), (std::vector<uint32_t>{platform::kMusicNotifySuperseded, platform::kMusicNotifyAborted,
                                              platform::kMusicNotifyAborted}));
  Run("play midi notify");
  // Closing with a notify play pending posts a fourth notice, and a closed sequencer no longer
  // flags an end.
  Run("close midi");
  EXPECT_EQ(notices.count, 4);
  EXPECT_FALSE(seq.open);
  Render(1000);
  EXPECT_FALSE(seq.ended);
}

TEST_F(SequencerTest, AStoppedPieceResumesWhereItStoppedUnlessSought) {
  Run("open \"x\" type sequencer alias midi");
  Run("play midi");
  Render(100);
  Run("stop midi");
  Render(1000);
  synth.sent.clear();
  Run("play midi");
  Render(200);
  // Resumed at 100 ms, only the note off at 250 ms falls within these 200 frames.
  ASSERT_EQ(synth.sent.size(), 1u);
  EXPECT_EQ(synth.sent[0].status, 0x80);
  EXPECT_FALSE(seq.ended) << "a play without notify flags nothing";
}

TEST_F(SequencerTest, RefusesCommandsForAnotherAliasOrASecondOpen) {
  char reply[32] = "x";
  EXPECT_EQ(Run("status midi mode", reply, sizeof reply), platform::kMusicUnknownAlias);
  EXPECT_STREQ(reply, "");
  EXPECT_EQ(Run("play midi notify"), platform::kMusicUnknownAlias);
  Run("open \"x\" type sequencer alias midi");
  // A second open of the same alias is refused, the alias matched regardless of case, as the stop
  // to Midi also shows.
  EXPECT_EQ(Run("open \"y\" type sequencer alias midi"), platform::kMusicAliasTaken);
  EXPECT_EQ(Run("open \"y\" type sequencer alias MIDI"), platform::kMusicAliasTaken);
  EXPECT_EQ(Run("stop other"), platform::kMusicUnknownAlias);
  EXPECT_EQ(Run("stop Midi"), platform::kMusicOk);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SequencerTest, WithoutASynthNothingOpensAndNothingRenders) {
  seq.synth = nullptr;
  EXPECT_EQ(Run("open \"x\" type sequencer alias midi"), platform::kMusicNoDevice);
  Render(10);
  EXPECT_EQ(synth.frames, 0u);
}

TEST_F(SequencerTest, APieceOpenedWhileTheSynthIsMadeStartsFromItsBeginningWhenItArrives) {
  seq.synth = nullptr;
  // waiting lets the open succeed while the synthesizer is still being made.
  seq.waiting = true;
  ASSERT_EQ(Run("open \"x\" type sequencer alias midi"), platform::kMusicOk);
  Run("seek midi to start");
  Run("play midi notify");
  EXPECT_EQ(Mode(), "playing");
  Render(1000);
  EXPECT_FALSE(seq.ended) << "the piece waits for its synthesizer";
  EXPECT_EQ(synth.frames, 0u);

  // InstallSynth starts the held piece from its beginning, so frames 0 and 250 match the ordinary
  // case.
  platform::InstallSynth(seq, &synth);
  Render(501);
  ASSERT_EQ(synth.sent.size(), 3u);
  EXPECT_EQ(synth.sent[0].frame, 0u);
  EXPECT_EQ(synth.sent[2].frame, 250u);
  EXPECT_TRUE(seq.ended) << "and its end is flagged as ever";
  EXPECT_EQ(synth.resets, 0) << "a new synthesizer starts from power-on";
}

TEST_F(SequencerTest, WhenNoSynthArrivesTheWaitingPieceStaysSilentAndTheNextFindsNoDevice) {
  seq.synth = nullptr;
  seq.waiting = true;
  Run("open \"x\" type sequencer alias midi");
  Run("play midi notify");
  // A null synth ends the wait: the piece stays silent, posts nothing, and a later open finds no
  // device.
  platform::InstallSynth(seq, nullptr);
  Render(1000);
  EXPECT_FALSE(seq.ended);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Run("close midi"), platform::kMusicOk);
  EXPECT_EQ(Run("open \"x\" type sequencer alias midi"), platform::kMusicNoDevice);
}

TEST_F(SequencerTest, APieceHeldWhileItsSynthIsLentStartsFromItsFirstNoteWhenItArrives) {
  // Opened without its events, the synthesizer lent to whoever readies it.
  MusicCommand open;
  ASSERT_TRUE(platform::ParseMusicCommand("open \"x\" type sequencer alias midi", &open));
  // A null song opens the piece with no events.
  ASSERT_EQ(platform::RunMusicCommand(seq, open, nullptr, nullptr, 0, &notices), platform::kMusicOk);
  seq.lent = true;
  Run("play midi notify");
  // While lent, the stop does not cut, as cuts stays 0.
  Run("stop midi");
  Run("play midi notify");
  Render(1000);
  EXPECT_EQ(synth.frames, 0u) << "a lent synthesizer is not called";
  EXPECT_EQ(synth.cuts, 0);
  EXPECT_EQ(Mode(), "playing");
  seq.lent = false;
  Render(1000);
  EXPECT_TRUE(synth.sent.empty()) << "no events yet: the piece holds at its start";
  EXPECT_FALSE(seq.ended);

  platform::MidiSong song;
  const Bytes file = OneNotePiece();
  ASSERT_TRUE(platform::ParseMidiFile(file.data(), file.size(), &song));
  // Zeroed so the stamps count from InstallPiece.
  synth.frames = 0;
  platform::InstallPiece(seq, &song);
  Render(501);
  ASSERT_EQ(synth.sent.size(), 3u);
  EXPECT_EQ(synth.sent[0].frame, 0u);
  EXPECT_EQ(synth.sent[2].frame, 250u);
  EXPECT_TRUE(seq.ended);
}

TEST_F(SequencerTest, NotesStartedTogetherBeyondARendersShareGoOutInTheNextRenders) {
  // 1000 notes at once at 250 ms, then one more at 300 ms; the piece ends at 500 ms.
  Bytes track;
  // At 240 ticks a quarter and the default 500,000 us a quarter, 120 ticks is 250 ms, 24 more
  // reach 300 ms and 96 after that reach 500 ms.
  PutNumber(track, 120);
  for (int i = 0; i < 1000; ++i) {
    // Every note after the first follows at delta 0, so all 1000 fall at 250 ms.
    if (i > 0) track.push_back(0x00);
    Append(track, {0x90, static_cast<uint8_t>(i % 128), 100});
  }
  PutNumber(track, 24);
  Append(track, {0x91, 60, 100});
  PutNumber(track, 96);
  Append(track, {0xFF, 0x2F, 0x00});
  Run("open \"x\" type sequencer alias midi", nullptr, 0, MidiFile(0, 240, {RawTrack(track)}));
  Run("play midi notify");
  std::vector<size_t> sentAfter;
  for (int i = 0; i < 12; ++i) {
    Render(25);
    sentAfter.push_back(synth.sent.size());
  }
  const size_t n = platform::kMaxEventsPerRender;
  // Ten renders cover frames 0 to 249, so the notes at 250 ms first go out in the eleventh,
  // kMaxEventsPerRender at a time.
  EXPECT_EQ(sentAfter[9], 0u);
  EXPECT_EQ(sentAfter[10], n) << "the render reaching 250 ms sends its share";
  EXPECT_EQ(sentAfter[11], 2 * n);
  EXPECT_EQ(synth.frames, 300u) << "every render plays its frames whatever it could not send";
  // Renders continue until the backlog drains; one more then sends the note at 300 ms, which waits
  // behind it.
  for (int i = 0; i < 10 && synth.sent.size() < 1000; ++i) Render(25);
  Render(25);
  ASSERT_EQ(synth.sent.size(), 1001u) << "late, and in order";
  EXPECT_EQ(synth.sent.back().status, 0x91);
  Render(500);
  EXPECT_TRUE(seq.ended);
}

TEST_F(SequencerTest, StatusReplyFitsItsBuffer) {
  Run("open \"x\" type sequencer alias midi");
  char reply[4];
  Run("status midi mode", reply, sizeof reply);
  // Four bytes hold three characters and the terminator, so stopped is cut to sto.
  EXPECT_STREQ(reply, "sto");
}

}  // namespace
