#include "platform/sound_out.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/sequencer.h"

namespace platform {
namespace {

struct SoundOut {
  bool open = false;
  int rate = kSoundOutRate;
  Mixer mixer;
  Sequencer sequencer;
  Synth* synth = nullptr;
  // Makes the synthesizer after the window is up, when that takes a while.
  std::thread loader;
  uint32_t opens = 0;  // pieces opened, for the loader to see one it missed
  // Raised by the device thread when a notified play ends, so that the
  // message pump can look without taking the lock every turn.
  std::atomic<bool> endSeen{false};
  MusicCommandObserver observer = nullptr;
};

SoundOut g;

class AudioLock {
 public:
  AudioLock() { LockAudio(); }
  ~AudioLock() { UnlockAudio(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
};

void RenderMusic(void*, float* stereo, int frames) {
  RenderSequencer(g.sequencer, stereo, frames);
  if (g.sequencer.ended) g.endSeen.store(true, std::memory_order_release);
}

void DeviceCallback(void*, int16_t* stereo, int frames) { RenderMix(g.mixer, stereo, frames); }

// The loader and the device thread must be gone before the tables they
// use are destroyed.
void CloseAtExit() {
  if (!g.open) return;
  if (g.loader.joinable()) g.loader.join();
  CloseAudioDevice();
  g.open = false;
  delete g.synth;
  g.synth = nullptr;
  g.sequencer.synth = nullptr;
}

// Takes the success of an ended play first, so that the window hears of
// it before whatever the next command does.
void TakeEnded(MusicNotices* notices) {
  if (!g.sequencer.ended) return;
  g.sequencer.ended = false;
  g.endSeen.store(false, std::memory_order_relaxed);
  notices->Add(kMusicNotifySuccessful);
}

void Post(const MusicNotices& notices) {
  for (int i = 0; i < notices.count; ++i) PostMessage({MessageKind::MusicNotify, notices.codes[i], 0});
}

// Makes the synthesizer, has the instruments of whatever piece was opened
// meanwhile ready, and hands it to the sequencer; a piece opened while it
// was getting them ready is seen by the count of opens, and gets its own.
void LoadSynth(int rate) {
  Synth* synth = CreateSynth(rate);
  for (;;) {
    MidiPrograms programs;
    uint32_t opens;
    bool piece;
    {
      AudioLock lock;
      opens = g.opens;
      piece = g.sequencer.open;
      if (piece) programs = ListPrograms(g.sequencer.song);
    }
    if (synth && piece) synth->Prepare(programs);
    AudioLock lock;
    if (opens != g.opens) continue;
    g.synth = synth;
    InstallSynth(g.sequencer, synth);
    return;
  }
}

}  // namespace

bool OpenSoundOut() {
  if (g.open) return true;
  ResetMixer(g.mixer, kSoundOutRate);
  AudioSpec spec;
  if (!OpenAudioDevice(kSoundOutRate, kSoundOutFrames, DeviceCallback, nullptr, &spec)) return false;
  static bool exitHook = false;
  if (!exitHook) exitHook = std::atexit(CloseAtExit) == 0;
  const int rate = spec.sampleRate > 0 ? spec.sampleRate : kSoundOutRate;
  {
    AudioLock lock;
    g.open = true;
    g.rate = rate;
    g.mixer.deviceRate = rate;
    g.synth = nullptr;
    g.sequencer = Sequencer{};
    g.sequencer.waiting = true;
    g.sequencer.rate = rate;
    g.mixer.music = RenderMusic;
  }
  // Reading a soundfont takes a while: off the start-up path, the device
  // plays the sounds meanwhile and an open piece waits.
  if (SynthLoadsInBackground()) {
    g.loader = std::thread(LoadSynth, rate);
  } else {
    LoadSynth(rate);
  }
  return true;
}

bool SoundOutIsOpen() { return g.open; }

int CreateSoundBuffer(const uint8_t* format, size_t formatSize, uint32_t bytes) {
  if (!g.open) return 0;
  AudioLock lock;
  return CreateMixBuffer(g.mixer, format, formatSize, bytes);
}

bool WriteSoundBuffer(int buffer, const uint8_t* bytes, uint32_t size) {
  AudioLock lock;
  return WriteMixBuffer(g.mixer, buffer, 0, bytes, size);
}

void PlaySoundBuffer(int buffer, bool loop) {
  AudioLock lock;
  PlayMixBuffer(g.mixer, buffer, loop);
}

void StopSoundBuffer(int buffer) {
  AudioLock lock;
  StopMixBuffer(g.mixer, buffer);
}

void SetSoundBufferPosition(int buffer, uint32_t byteOffset) {
  AudioLock lock;
  SetMixBufferPosition(g.mixer, buffer, byteOffset);
}

void SetSoundBufferVolume(int buffer, int volume) {
  AudioLock lock;
  SetMixBufferVolume(g.mixer, buffer, volume);
}

void SetSoundBufferPan(int buffer, int pan) {
  AudioLock lock;
  SetMixBufferPan(g.mixer, buffer, pan);
}

bool SetSoundBufferFrequency(int buffer, uint32_t frequency) {
  AudioLock lock;
  return SetMixBufferFrequency(g.mixer, buffer, frequency);
}

void ReleaseSoundBuffer(int buffer) {
  // The samples are freed outside the lock, away from the device thread.
  MixBuffer gone;
  {
    AudioLock lock;
    if (buffer < 1 || buffer > kMixBufferCount || !g.mixer.buffers[buffer - 1].used) return;
    std::swap(gone, g.mixer.buffers[buffer - 1]);
  }
}

SoundBufferInfo GetSoundBufferInfo(int buffer) {
  AudioLock lock;
  SoundBufferInfo info;
  const MixBuffer* b = FindMixBuffer(g.mixer, buffer);
  if (!b) return info;
  info.exists = true;
  info.playing = b->playing;
  info.positionBytes = static_cast<uint32_t>(b->position >> 32) * static_cast<uint32_t>(b->pcm.blockAlign);
  info.plays = b->plays;
  info.format = b->format.data();
  info.formatSize = b->format.size();
  return info;
}

namespace {

// A piece missing beside the program is taken from the program's own
// resources under its name relative to the program's folder, as pictures
// and sounds are, so that a fresh build plays its music with nothing beside it.
// A bare name (the program's folder could not be told) is only looked up
// there, never in the working folder.
bool ReadPiece(const std::string& path, std::vector<uint8_t>* bytes) {
  if (path.starts_with('/') && ReadFileBytes(path.c_str(), kMaxMidiFileBytes, bytes)) return true;
  std::string name = path;
  char program[256];
  if (GetProgramPath(program, sizeof program)) {
    const char* slash = std::strrchr(program, '/');
    const size_t folder = slash ? static_cast<size_t>(slash - program) + 1 : 0;
    if (folder > 0 && path.compare(0, folder, program, folder) == 0) name = path.substr(folder);
  }
  const EmbeddedFile* file = FindResource(name.c_str());
  if (!file || file->size > kMaxMidiFileBytes) return false;
  bytes->assign(file->data, file->data + file->size);
  return true;
}

}  // namespace

int SendMusicCommand(const char* command, char* reply, int replySize) {
  if (reply && replySize > 0) reply[0] = '\0';
  if (g.observer && command) g.observer(command);
  MusicCommand parsed;
  if (!ParseMusicCommand(command, &parsed)) return kMusicBadCommand;
  if (!g.open) return kMusicNoDevice;
  // The file is read and parsed before the lock is taken.
  MidiSong song;
  if (parsed.verb == MusicVerb::Open) {
    std::vector<uint8_t> bytes;
    if (!ReadPiece(parsed.device, &bytes)) return kMusicNoFile;
    if (!ParseMidiFile(bytes.data(), bytes.size(), &song)) return kMusicBadFile;
  }
  const MidiPrograms programs = parsed.verb == MusicVerb::Open ? ListPrograms(song) : MidiPrograms{};
  MusicNotices notices;
  int result;
  Synth* synth;
  {
    AudioLock lock;
    TakeEnded(&notices);
    result = RunMusicCommand(g.sequencer, parsed, &song, reply, replySize, &notices);
    if (parsed.verb == MusicVerb::Open && result == kMusicOk) ++g.opens;
    synth = g.synth;
  }
  // The piece's instruments are loaded here, outside the lock so that the
  // device plays on meanwhile, and before its play command: nothing is
  // loaded while it renders. A synthesizer still in the making gets them
  // from its loader.
  if (parsed.verb == MusicVerb::Open && result == kMusicOk && synth) synth->Prepare(programs);
  Post(notices);
  return result;
}

void PollMusicNotify() {
  if (!g.endSeen.load(std::memory_order_acquire)) return;
  MusicNotices notices;
  {
    AudioLock lock;
    TakeEnded(&notices);
  }
  Post(notices);
}

void ObserveMusicCommands(MusicCommandObserver observer) { g.observer = observer; }

}  // namespace platform
