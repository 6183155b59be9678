// The real program's synthesizer: FluidSynth with the system's General MIDI
// soundfont, rendered into our mix (FluidSynth's own audio output is unused).
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>

#include "platform/sequencer.h"

namespace platform {
namespace {

// The system's chosen General MIDI set first, then the two sets Debian ships.
constexpr const char* kSoundfonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

// The pieces play on the first 16 channels; the channels above them hold
// the instruments of the open piece, selected and never played, so that
// their samples are read when the piece is opened and stay loaded while it
// changes programs. A reset lets go of them all.
constexpr int kPlayedChannels = 16;
constexpr int kHoldingChannels = 48;
constexpr int kChannels = kPlayedChannels + kHoldingChannels;
constexpr int kDrumChannel = 9;
constexpr unsigned kDrumBank = 128;
// Controllers of the power-on state.
constexpr int kBankSelect = 0;
constexpr int kVolume = 7;
constexpr int kPan = 10;
constexpr int kResetControllers = 121;

class FluidSynth final : public Synth {
 public:
  FluidSynth(fluid_settings_t* settings, fluid_synth_t* synth, int font)
      : settings_(settings), synth_(synth), font_(font) {}
  ~FluidSynth() override {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
  }

  void Send(uint8_t status, uint8_t data1, uint8_t data2) override {
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
      case 0x90: fluid_synth_noteon(synth_, channel, data1, data2); break;
      case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
      case 0xB0: fluid_synth_cc(synth_, channel, data1, data2); break;
      case 0xC0: fluid_synth_program_change(synth_, channel, data1); break;
      case 0xD0: fluid_synth_channel_pressure(synth_, channel, data1); break;
      case 0xE0: fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7)); break;
      default: break;
    }
  }

  void Silence(bool cut) override {
    if (cut) {
      fluid_synth_all_sounds_off(synth_, -1);
    } else {
      fluid_synth_all_notes_off(synth_, -1);
    }
  }

  // The power-on state, except that no channel is given program 0 here: a
  // system reset would select it on every channel and so read the samples
  // of program 0 and drum kit 0, under the audio lock, whether the next
  // piece plays them or not. The piece's program changes choose for their
  // channels, and Prepare gives program 0 to those that play before they
  // choose.
  void Reset() override {
    fluid_synth_all_sounds_off(synth_, -1);
    for (int c = 0; c < kChannels; ++c) {
      fluid_synth_cc(synth_, c, kResetControllers, 0);
      fluid_synth_cc(synth_, c, kBankSelect, 0);
      fluid_synth_cc(synth_, c, kVolume, 100);
      fluid_synth_cc(synth_, c, kPan, 64);
      fluid_synth_unset_program(synth_, c);
    }
  }

  void Prepare(const MidiPrograms& programs) override {
    for (int c = 0; c < kPlayedChannels; ++c) {
      if (programs.unchosen[c]) fluid_synth_program_select(synth_, c, font_, c == kDrumChannel ? kDrumBank : 0, 0);
    }
    int channel = kPlayedChannels;
    for (unsigned p = 0; p < 128; ++p) {
      for (const unsigned bank : {0u, kDrumBank}) {
        const bool used = bank == kDrumBank ? programs.drums[p] : programs.melodic[p];
        if (used && channel < kChannels) {
          fluid_synth_program_select(synth_, channel++, font_, bank, p);
        }
      }
    }
  }

  void Render(float* stereo, int frames) override {
    while (frames > 0) {
      const int n = std::min(frames, kBlock);
      fluid_synth_write_float(synth_, n, block_, 0, 2, block_, 1, 2);
      for (int i = 0; i < n * 2; ++i) stereo[i] += block_[i];
      stereo += n * 2;
      frames -= n;
    }
  }

 private:
  static constexpr int kBlock = 512;
  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
  int font_;
  float block_[kBlock * 2] = {};
};

}  // namespace

Synth* CreateSynth(int sampleRate) {
  const char* font = nullptr;
  for (const char* path : kSoundfonts) {
    if (access(path, R_OK) == 0) {
      font = path;
      break;
    }
  }
  if (!font) return nullptr;
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return nullptr;
  fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  // Samples are read from the soundfont only for the instruments selected
  // on some channel: a piece's few instead of the whole set.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings, "synth.midi-channels", kChannels);
  // The synthesiser's own default level leaves the music well under the
  // sound effects, which play loud and often; lift it to sit beside them.
  fluid_settings_setnum(settings, "synth.gain", 1.0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  // No program is selected yet (see Reset): the first piece selects its own.
  const int id = synth ? fluid_synth_sfload(synth, font, 0) : FLUID_FAILED;
  if (id == FLUID_FAILED) {
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
  }
  return new FluidSynth(settings, synth, id);
}

bool SynthLoadsInBackground() { return true; }

}  // namespace platform
