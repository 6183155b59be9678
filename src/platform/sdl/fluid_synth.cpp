// The real program's synthesizer: FluidSynth with the system's General MIDI
// soundfont, rendered into our mix (FluidSynth's own audio output is unused).
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/sdl/fluid_synth.h"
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
constexpr unsigned kDrumBank = 128;
constexpr int kDrumChannel = 9;
constexpr int kBankSelect = 0;
constexpr int kBankSelectFine = 32;
constexpr int kControllers = 120;  // the channel mode messages lie above
constexpr int kResetAllControllers = 121;

// The synthesizer's own messages: a piece it cannot keep up with can have
// it warn thousands of times a second, so the first few are shown and the
// rest only counted, the count shown when the synthesizer is let go. The
// count stops at its largest value: a hostile piece reaches it in hours, and
// a count that wrapped would show every message again.
constexpr int kShownMessages = 8;
std::atomic<int> g_messages{0};

int CountMessage() {
  int n = g_messages.load(std::memory_order_relaxed);
  while (n < INT_MAX && !g_messages.compare_exchange_weak(n, n + 1, std::memory_order_relaxed)) {
  }
  return n < INT_MAX ? n + 1 : INT_MAX;
}

void CappedLog(int level, const char* message, void*) {
  if (level == FLUID_DBG) return;
  const int n = CountMessage();
  if (n <= kShownMessages) {
    std::fprintf(stderr, "fluidsynth: %s\n", message);
  } else if (n == kShownMessages + 1) {
    std::fprintf(stderr, "fluidsynth: further messages are counted, not shown\n");
  }
}

void CapMessages() {
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, CappedLog, nullptr);
}

// Every read of the soundfont comes through here, so that one made while the
// device sends events or renders, a sample loaded on the device's thread with
// the audio lock held, is counted: there should be none.
thread_local bool t_onDevice = false;
std::atomic<int> g_deviceReads{0};

class OnDevice {
 public:
  OnDevice() { t_onDevice = true; }
  ~OnDevice() { t_onDevice = false; }
  OnDevice(const OnDevice&) = delete;
  OnDevice& operator=(const OnDevice&) = delete;
};

void* OpenFont(const char* path) { return std::fopen(path, "rb"); }
int ReadFont(void* buffer, fluid_long_long_t count, void* file) {
  if (t_onDevice) g_deviceReads.fetch_add(1, std::memory_order_relaxed);
  if (count < 0) return FLUID_FAILED;
  const size_t wanted = static_cast<size_t>(count);
  return std::fread(buffer, 1, wanted, static_cast<FILE*>(file)) == wanted ? FLUID_OK : FLUID_FAILED;
}
int SeekFont(void* file, fluid_long_long_t offset, int origin) {
  return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
}
fluid_long_long_t TellFont(void* file) { return ftello(static_cast<FILE*>(file)); }
int CloseFont(void* file) { return std::fclose(static_cast<FILE*>(file)) == 0 ? FLUID_OK : FLUID_FAILED; }

class FluidSynth final : public Synth {
 public:
  FluidSynth(fluid_settings_t* settings, fluid_synth_t* synth, int font)
      : settings_(settings), synth_(synth), font_(font) {}
  ~FluidSynth() override {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
    const int unshown = g_messages.load(std::memory_order_relaxed) - kShownMessages;
    if (unshown > 0) std::fprintf(stderr, "fluidsynth: %d further messages were not shown\n", unshown);
  }

  void Send(uint8_t status, uint8_t data1, uint8_t data2) override {
    const OnDevice device;
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
      case 0x90: fluid_synth_noteon(synth_, channel, data1, data2); break;
      case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
      case 0xB0:
        if (data1 != kBankSelect && data1 != kBankSelectFine) fluid_synth_cc(synth_, channel, data1, data2);
        break;
      case 0xC0: SelectProgram(channel, data1); break;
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

  // The General MIDI power-on state: every controller and registered
  // parameter (bend range 2 semitones), program 0, drums on channel 10, the
  // default reverb and chorus. It reads the samples of program 0 and of the
  // first drum kit; the holding channels let go of theirs.
  void Reset() override {
    // A cut sent since the last render (a piece stopped and another opened
    // at once) waits in FluidSynth's queue for the next block, and the reset
    // would turn it into a release: the old piece would fade out over the
    // new one's start. A block rendered and thrown away makes the cut first.
    Flush();
    std::memset(loaded_, 0, sizeof loaded_);
    fluid_synth_system_reset(synth_);
    for (int c = kPlayedChannels; c < kChannels; ++c) fluid_synth_unset_program(synth_, c);
    for (int c = 0; c < kPlayedChannels; ++c) {
      for (int n = 0; n < kControllers; ++n) fluid_synth_get_cc(synth_, c, n, &powerOn_[c].cc[n]);
      fluid_synth_get_pitch_wheel_sens(synth_, c, &powerOn_[c].bendRange);
    }
  }

  // Reset All Controllers centres the bend, lifts the pedals and resets
  // modulation, expression and pressure, but keeps volume, pan and the
  // effect sends, and the bend range: those go back to the power-on values
  // taken at the reset. Selecting parameters and entering their data are
  // left alone: a write there would change a parameter.
  void ResetControllers() override {
    for (int c = 0; c < kPlayedChannels; ++c) {
      fluid_synth_cc(synth_, c, kResetAllControllers, 0);
      for (int n = 0; n < kControllers; ++n) {
        int now = 0;
        if (n == kBankSelect || n == kBankSelectFine || IsParameterEntry(n)) continue;
        if (fluid_synth_get_cc(synth_, c, n, &now) == FLUID_OK && now != powerOn_[c].cc[n]) {
          fluid_synth_cc(synth_, c, n, powerOn_[c].cc[n]);
        }
      }
      fluid_synth_pitch_wheel_sens(synth_, c, powerOn_[c].bendRange);
    }
  }

  void Prepare(const MidiPrograms& programs) override {
    int channel = kPlayedChannels;
    for (unsigned p = 0; p < 128; ++p) {
      for (const unsigned bank : {0u, kDrumBank}) {
        const bool used = bank == kDrumBank ? programs.drums[p] : programs.melodic[p];
        if (used && channel < kChannels && fluid_synth_program_select(synth_, channel, font_, bank, p) == FLUID_OK) {
          loaded_[bank == kDrumBank][p] = true;
          ++channel;
        }
      }
    }
  }

  void Render(float* stereo, int frames) override {
    const OnDevice device;
    while (frames > 0) {
      const int n = std::min(frames, kBlock);
      fluid_synth_write_float(synth_, n, block_, 0, 2, block_, 1, 2);
      for (int i = 0; i < n * 2; ++i) stereo[i] += block_[i];
      stereo += n * 2;
      frames -= n;
    }
  }

 private:
  // A program change takes effect only for an instrument the piece was
  // readied with: anything else would read its samples here, on the device's
  // thread. The piece's notes all play on readied instruments, so only a
  // change that no note follows is passed over. Banks are those of General
  // MIDI (drums on channel 10, melodic elsewhere): a bank select, whose
  // variations were not readied, is passed over too.
  void SelectProgram(int channel, uint8_t program) {
    const bool drums = channel == kDrumChannel;
    if (program >= 128 || !loaded_[drums][program]) return;
    fluid_synth_program_select(synth_, channel, font_, drums ? kDrumBank : 0, program);
  }

  // Data entry, increment and decrement, and the parameter numbers.
  static bool IsParameterEntry(int controller) {
    return controller == 6 || controller == 38 || (controller >= 96 && controller <= 101);
  }

  void Flush() { fluid_synth_write_float(synth_, kBlock, block_, 0, 2, block_, 1, 2); }

  static constexpr int kBlock = 512;
  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
  int font_;
  bool loaded_[2][128] = {};  // [drums][program]: readied for the open piece
  struct Channel {
    int cc[kControllers] = {};
    int bendRange = 2;
  };
  Channel powerOn_[kPlayedChannels];  // as the last reset left them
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
  CapMessages();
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
  if (synth) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader) {
      fluid_sfloader_set_callbacks(loader, OpenFont, ReadFont, SeekFont, TellFont, CloseFont);
      fluid_synth_add_sfloader(synth, loader);
    }
  }
  // No program is selected yet: the first piece opened resets the channels.
  const int id = synth ? fluid_synth_sfload(synth, font, 0) : FLUID_FAILED;
  if (id == FLUID_FAILED) {
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
  }
  return new FluidSynth(settings, synth, id);
}

bool SynthLoadsInBackground() { return true; }

int SoundfontReadsOnDevice() { return g_deviceReads.load(std::memory_order_relaxed); }

int SynthMessageCount() { return g_messages.load(std::memory_order_relaxed); }
void SetSynthMessageCount(int count) { g_messages.store(count, std::memory_order_relaxed); }

}  // namespace platform
