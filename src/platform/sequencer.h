// The music sequencer: one MIDI piece at a time, driven by command strings
// ("open \"...\" type sequencer alias midi", "seek midi to start", "play midi
// notify", "stop midi", "close midi", "status midi mode") and played through
// a synthesizer into the mix. Pure code: the device, its lock and the
// posting of notifications belong to sound_out.
#pragma once
#include <cstdint>
#include <string>

#include "platform/midi_file.h"

namespace platform {

// The synthesizer behind the sequencer. The real program's plays a General
// MIDI soundfont; the test machine's records what it is sent.
class Synth {
 public:
  virtual ~Synth() = default;
  // One channel message (status 0x80 to 0xEF).
  virtual void Send(uint8_t status, uint8_t data1, uint8_t data2) = 0;
  // Notes off on every channel; with `cut` their sound stops at once too.
  virtual void Silence(bool cut) = 0;
  // The controllers of every channel a piece plays back to where the last
  // Reset left them, as a piece's next pass found them on its first: pitch
  // bend centred, pedals up, modulation, expression, volume, pan, effect
  // sends and bend range; the programs stay. Reads no samples.
  virtual void ResetControllers() = 0;
  // Every channel back to its power-on state: programs, controllers,
  // registered parameters, effects. May read samples: Reset and Prepare are
  // called off the audio lock, while nothing else calls the synthesizer.
  virtual void Reset() = 0;
  // Adds `frames` interleaved stereo frames to `stereo`.
  virtual void Render(float* stereo, int frames) = 0;
  // Has the instruments of a piece ready before it plays, so that nothing
  // is loaded while the music renders; what the previous piece needed and
  // this one does not may be let go. Called after Reset.
  virtual void Prepare(const MidiPrograms&) {}
};

// Made by the backend for the device rate; nullptr when there is no
// synthesizer (no soundfont): the music is then silent.
Synth* CreateSynth(int sampleRate);
// Whether making the synthesizer takes long enough (reading a soundfont)
// that the device makes it on a thread of its own, after the window is up.
bool SynthLoadsInBackground();
// How often the synthesizer has read its soundfont while sending a piece's
// events or rendering, that is on the device's thread: none, when every
// instrument a piece can select was loaded before it played.
int SoundfontReadsOnDevice();

// ---- command strings -------------------------------------------------------

enum class MusicVerb { Open, Seek, Play, Stop, Close, Status };

struct MusicCommand {
  MusicVerb verb = MusicVerb::Status;
  std::string device;  // open: the file; otherwise the alias addressed
  std::string type;    // open: "sequencer"
  std::string alias;   // open
  std::string item;    // status: "mode"
  bool notify = false;
};

// Keywords in any case, words split by blanks, a file name in double quotes
// when it holds blanks. False for anything outside the forms above.
bool ParseMusicCommand(const char* text, MusicCommand* out);

// Results of a command: 0 is success.
enum MusicError : int {
  kMusicOk = 0,
  kMusicBadCommand = 1,
  kMusicNoDevice = 2,      // no synthesizer
  kMusicNoFile = 3,
  kMusicBadFile = 4,
  kMusicAliasTaken = 5,
  kMusicUnknownAlias = 6,
};

// ---- the sequencer ---------------------------------------------------------

struct Sequencer {
  Synth* synth = nullptr;
  // The synthesizer is still being made: a piece may be opened and played,
  // and it starts from its beginning once the synthesizer is there.
  bool waiting = false;
  int rate = 44100;
  // The synthesizer is lent to the thread that readies a piece (its reset
  // and its instruments): nothing here calls it meanwhile.
  bool lent = false;
  bool open = false;
  std::string alias;
  // The open piece's events are not here yet, or it cannot be played: it
  // holds at its start, silent, and never ends.
  bool held = false;
  MidiSong song;
  bool playing = false;
  uint64_t frame = 0;      // play position in device frames
  size_t next = 0;         // the next event to send
  uint64_t endFrame = 0;
  bool notifyPending = false;  // a play with notify has not finished yet
  bool ended = false;          // a play with notify finished: post its success
};

// Notifications a command produces for the window, in order; the caller posts
// them (values of MusicNotify in types.h).
struct MusicNotices {
  uint32_t codes[4] = {};
  int count = 0;
  void Add(uint32_t code) {
    if (count < 4) codes[count++] = code;
  }
};

// Carries out one parsed command. `reply` (with room for `replySize`
// characters) gets the answer of "status"; an open takes its piece from
// `song`, or with none holds until InstallPiece brings it.
int RunMusicCommand(Sequencer& seq, const MusicCommand& command, MidiSong* song, char* reply,
                    int replySize, MusicNotices* notices);

// The events of the open, held piece arrive (moved from `song`): it plays
// from its start, at once if it was asked to play meanwhile.
void InstallPiece(Sequencer& seq, MidiSong* song);

// The channel messages sent to the synthesizer in one render at most. A
// piece that asks for more at once has the rest sent in the next renders,
// late, so that no audio block (and no one waiting on the audio lock) waits
// on a piece that starts thousands of notes together.
constexpr int kMaxEventsPerRender = 128;

// The synthesizer made in the background arrives (nullptr: there is none,
// and an open piece stays silent).
void InstallSynth(Sequencer& seq, Synth* synth);

// Adds `frames` frames of music to the float stereo mix, sending the events
// that fall inside them (kMaxEventsPerRender at most); at the end of the
// piece it stops and, for a play with notify, raises `ended`.
void RenderSequencer(Sequencer& seq, float* stereo, int frames);

}  // namespace platform
