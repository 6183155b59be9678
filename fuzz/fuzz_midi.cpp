// MIDI files from outside: the file reader, the list of the instruments it
// plays, and the sequencer playing what it accepts into a synthesizer that
// only counts; the same bytes also go to the command parser.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/midi_file.h"
#include "platform/sequencer.h"

namespace {

class CountingSynth final : public platform::Synth {
 public:
  void Send(uint8_t status, uint8_t, uint8_t) override { sent += status; }
  void Silence(bool) override {}
  void ResetControllers() override {}
  void Reset() override {}
  void Prepare(const platform::MidiPrograms& programs) override {
    for (bool used : programs.melodic) sent += used ? 1u : 0u;
  }
  void Render(float* stereo, int frames) override {
    for (int i = 0; i < frames * 2; ++i) stereo[i] += 0.0f;
  }
  unsigned sent = 0;
};

void Run(platform::Sequencer& seq, const char* text, platform::MidiSong* song) {
  platform::MusicCommand command;
  platform::MusicNotices notices;
  char reply[32];
  if (platform::ParseMusicCommand(text, &command)) platform::RunMusicCommand(seq, command, song, reply, 32, &notices);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::MusicCommand command;
  platform::ParseMusicCommand(text.c_str(), &command);

  // The quick look at the layout passes whatever the full read accepts.
  const bool laidOut = platform::CheckMidiFile(data, size);
  platform::MidiSong song;
  if (!platform::ParseMidiFile(data, size, &song)) return 0;
  if (!laidOut) __builtin_trap();
  CountingSynth synth;
  platform::Sequencer seq;
  seq.synth = &synth;
  seq.rate = 2000;  // a coarse clock reaches far into the piece in few frames
  synth.Prepare(platform::ListPrograms(song));
  Run(seq, "open \"fuzz\" type sequencer alias midi", &song);
  Run(seq, "play midi notify", nullptr);
  std::vector<float> mix(512 * 2);
  for (int block = 0; block < 64 && !seq.ended; ++block) platform::RenderSequencer(seq, mix.data(), 512);
  Run(seq, "seek midi to start", nullptr);
  Run(seq, "play midi", nullptr);
  platform::RenderSequencer(seq, mix.data(), 512);
  Run(seq, "close midi", nullptr);
  return 0;
}
