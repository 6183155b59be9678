// The one audio device, its mixer of sound buffers and its music sequencer,
// as the engine uses them. Every call here runs on the main thread and takes
// the device's lock; the mixing runs on the device's own thread, and a
// worker makes the synthesizer and readies each piece opened.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/mixer.h"

namespace platform {

// The device asks for at most this many frames at a time, for low latency.
constexpr int kSoundOutRate = 44100;
constexpr int kSoundOutFrames = 512;

// Opens the device (once; later calls report whether it is open) and makes
// the synthesizer for the music. False when there is no audio device. The
// device stays open until the program ends.
bool OpenSoundOut();
bool SoundOutIsOpen();

// ---- sound buffers (handles from 1; 0 is none) -----------------------------

// A sound's samples are made (MakeMixSamples) before any lock is taken, and
// freed after it, with its last buffer: under the lock a buffer's record is
// only put in place or taken out, so that the mix never waits for a file.
// A stopped buffer playing `samples`; 0 without samples, without the device,
// or when every buffer is taken.
int CreateSoundBuffer(const SharedSamples& samples);
// Another buffer of the samples of `buffer`, as DuplicateMixBuffer makes it.
int DuplicateSoundBuffer(int buffer);
void PlaySoundBuffer(int buffer, bool loop);
void StopSoundBuffer(int buffer);
void SetSoundBufferPosition(int buffer, uint32_t byteOffset);
void SetSoundBufferVolume(int buffer, int volume);
void SetSoundBufferPan(int buffer, int pan);
bool SetSoundBufferFrequency(int buffer, uint32_t frequency);
void ReleaseSoundBuffer(int buffer);

// What a buffer holds and does, for tests.
struct SoundBufferInfo {
  bool exists = false;
  bool playing = false;
  uint32_t positionBytes = 0;
  uint32_t plays = 0;
  const uint8_t* format = nullptr;  // the format record it was made with
  size_t formatSize = 0;
  const uint8_t* samples = nullptr;  // the store of samples it plays
  size_t sampleBytes = 0;
};
SoundBufferInfo GetSoundBufferInfo(int buffer);

// ---- music -----------------------------------------------------------------

// Sends one command string to the sequencer; 0 on success, a MusicError
// otherwise. `reply` gets the answer of "status" (empty for the others).
// Notifications of plays that a command interrupts are posted at once.
// An open returns once the file is read and its layout checked; the piece
// holds at its start until the worker has parsed it and readied the
// synthesizer (reset to power-on, the piece's instruments loaded), a few
// milliseconds, and then plays from its first note. A file whose events
// cannot be read is reported once on standard error and stays silent.
int SendMusicCommand(const char* command, char* reply, int replySize);
// Posts the notification of a play with notify that has reached its end.
// The message pumps call it, so that it reaches the queue from the main
// thread and never from the device's.
void PollMusicNotify();

// Tests watch the command strings that reach the sequencer.
using MusicCommandObserver = void (*)(const char* command);
void ObserveMusicCommands(MusicCommandObserver observer);

}  // namespace platform
