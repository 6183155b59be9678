#include "platform/sound_out.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/sequencer.h"

namespace platform {
namespace {

// A piece opened, for the worker to ready: its file is parsed, and the
// synthesizer reset and given the piece's instruments.
struct PieceJob {
  uint32_t open = 0;  // the count of opens that made it
  std::string name;
  std::vector<uint8_t> bytes;
};

struct SoundOut {
  bool open = false;
  int rate = kSoundOutRate;
  Mixer mixer;
  Sequencer sequencer;
  Synth* synth = nullptr;
  // Where making the synthesizer takes a while, a worker makes it after the
  // window is up, then readies each piece opened, so that neither the game
  // nor the device thread waits for samples read from the soundfont.
  // Otherwise both are done in line.
  bool background = false;
  std::thread worker;
  std::mutex jobMutex;
  std::condition_variable jobPosted;
  std::optional<PieceJob> job;  // the latest piece opened and not yet taken
  bool quit = false;
  uint32_t opens = 0;  // pieces opened: a job readied for an earlier one is dropped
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

// The worker and the device thread must be gone before the tables they
// use are destroyed.
void CloseAtExit() {
  if (!g.open) return;
  if (g.worker.joinable()) {
    {
      std::lock_guard<std::mutex> lock(g.jobMutex);
      g.quit = true;
    }
    g.jobPosted.notify_one();
    g.worker.join();
  }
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

// Once for each piece opened, however often it is opened: the game calls
// nothing that could report it.
void ReportUnplayable(const std::string& name) {
  std::fprintf(stderr, "music: %s is not a piece that can be played\n", name.c_str());
}

// Readies the piece of `job` while the sequencer leaves the synthesizer
// alone and holds the piece at its start: the synthesizer back to power-on,
// the file's events read, its instruments loaded; then the piece plays. A
// job overtaken by a later open leaves the synthesizer lent to the next.
void ReadyPiece(Synth* synth, PieceJob& job) {
  MidiSong song;  // if not installed, freed after the lock: a large piece takes a while
  const bool playable = ParseMidiFile(job.bytes.data(), job.bytes.size(), &song);
  if (!playable) ReportUnplayable(job.name);
  if (synth) {
    synth->Reset();
    if (playable) synth->Prepare(ListPrograms(song));
  }
  AudioLock lock;
  if (job.open != g.opens) return;
  g.sequencer.lent = false;
  if (playable && g.sequencer.open) InstallPiece(g.sequencer, &song);
}

void PostJob(PieceJob job) {
  if (!g.background) {
    ReadyPiece(g.synth, job);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(g.jobMutex);
    g.job = std::move(job);
  }
  g.jobPosted.notify_one();
}

// Makes the synthesizer (nullptr: there is none) and hands it to the
// sequencer, whose open piece has waited for it.
Synth* MakeSynth(int rate) {
  Synth* synth = CreateSynth(rate);
  AudioLock lock;
  g.synth = synth;
  InstallSynth(g.sequencer, synth);
  return synth;
}

// Makes the synthesizer and hands it to the sequencer (a piece opened
// meanwhile waits for its job), then readies each piece opened until the
// program ends.
void Work(int rate) {
  Synth* synth = MakeSynth(rate);
  for (;;) {
    PieceJob job;
    {
      std::unique_lock<std::mutex> lock(g.jobMutex);
      g.jobPosted.wait(lock, [] { return g.quit || g.job.has_value(); });
      if (g.quit) return;
      job = std::move(*g.job);
      g.job.reset();
    }
    ReadyPiece(synth, job);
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
  g.background = SynthLoadsInBackground();
  if (g.background) {
    g.worker = std::thread(Work, rate);
  } else {
    MakeSynth(rate);
  }
  return true;
}

bool SoundOutIsOpen() { return g.open; }

int CreateSoundBuffer(const SharedSamples& samples) {
  if (!g.open || !samples) return 0;
  AudioLock lock;
  return AddMixBuffer(g.mixer, samples);
}

int DuplicateSoundBuffer(int buffer) {
  if (!g.open) return 0;
  AudioLock lock;
  return DuplicateMixBuffer(g.mixer, buffer);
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
  // The samples, if this was the last buffer of them, are freed outside the
  // lock, away from the device thread.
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
  const uint32_t frame = static_cast<uint32_t>(b->position >> 32);
  info.positionBytes = frame * static_cast<uint32_t>(b->samples->pcm.blockAlign);
  info.plays = b->plays;
  info.format = b->samples->format.data();
  info.formatSize = b->samples->format.size();
  info.samples = b->samples->bytes.data();
  info.sampleBytes = b->samples->bytes.size();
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
  // The file is read, and its header and chunks checked, before the lock
  // is taken; its events are read by the worker.
  PieceJob job;
  if (parsed.verb == MusicVerb::Open) {
    if (!ReadPiece(parsed.device, &job.bytes)) return kMusicNoFile;
    if (!CheckMidiFile(job.bytes.data(), job.bytes.size())) {
      ReportUnplayable(parsed.device);
      return kMusicBadFile;
    }
    job.name = parsed.device;
  }
  MusicNotices notices;
  int result;
  {
    AudioLock lock;
    TakeEnded(&notices);
    result = RunMusicCommand(g.sequencer, parsed, nullptr, reply, replySize, &notices);
    if (parsed.verb == MusicVerb::Open && result == kMusicOk) {
      // The piece holds at its start, and the device leaves the synthesizer
      // alone, until the worker has readied both.
      job.open = ++g.opens;
      g.sequencer.lent = true;
    }
  }
  if (parsed.verb == MusicVerb::Open && result == kMusicOk) PostJob(std::move(job));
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
