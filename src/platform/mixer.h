// The software mixer: static buffers of 8 or 16-bit PCM, mono or stereo, at
// any rate, each with its own volume, pan and frequency, mixed and resampled
// into stereo 16-bit frames at the device rate, with the music added in.
// Pure code: the device, its thread and its lock belong to sound_out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// What the mixer can play of a format record (see wave.h).
struct PcmFormat {
  int channels = 0;        // 1 or 2
  int bytesPerSample = 0;  // 1 (unsigned) or 2 (signed little-endian)
  int sampleRate = 0;
  int blockAlign = 0;      // bytes per frame
};

// PCM (tag 1), or the extensible tag whose sub-format is PCM; 8 or 16 bits,
// one or two channels, 100 to 200,000 frames per second, a block size that
// matches. False for any other format.
bool ReadPcmFormat(const uint8_t* record, size_t size, PcmFormat* out);

// Levels in hundredths of a decibel, as attenuation: volume 0 is full and
// -10,000 silence; pan -10,000 (left only) to 10,000 (right only).
constexpr int kVolumeSilent = -10000;
constexpr int kPanLeft = -10000;
constexpr int kPanRight = 10000;
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

// Fills or adds to the float stereo mix: the music's share of each block.
using MusicRender = void (*)(void* user, float* stereo, int frames);

// The samples of one sound as the mixer plays them (the file's own 8 or
// 16-bit frames), with the format record they came with. Made once, before
// any buffer plays them, and never changed after: every buffer of the sound
// shares them, and the last one let go frees them.
struct MixSamples {
  MixSamples(const uint8_t* format, size_t formatSize, const PcmFormat& pcm, std::vector<uint8_t> bytes);
  ~MixSamples();
  MixSamples(const MixSamples&) = delete;
  MixSamples& operator=(const MixSamples&) = delete;

  std::vector<uint8_t> format;  // extra bytes and all
  PcmFormat pcm;
  std::vector<uint8_t> bytes;   // whole frames
  uint32_t frames = 0;
};
using SharedSamples = std::shared_ptr<const MixSamples>;

// Takes `bytes` over without copying them, less any part of a frame at the
// end. nullptr when the mixer cannot play the format or the bytes hold no
// whole frame.
SharedSamples MakeMixSamples(const uint8_t* format, size_t formatSize, std::vector<uint8_t> bytes);
// The memory that samples alive hold, all of them, for tests.
size_t LiveMixSampleBytes();

struct MixBuffer {
  bool used = false;
  SharedSamples samples;
  bool playing = false;
  bool looping = false;
  uint64_t position = 0;  // in frames, 32 fractional bits
  int volume = 0;
  int pan = 0;
  uint32_t frequency = 0;  // 0: the format's own rate
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  uint32_t plays = 0;      // how often it was started
};

// Enough for every copy of every sound slot, with room to spare.
constexpr int kMixBufferCount = 1024;
// Frames mixed per pass; a device block of any length is done in passes.
constexpr int kMixBlockFrames = 1024;

// The sum of the buffers and the music has no ceiling of its own: it ends in
// a peak limiter that holds every output sample under kMixCeiling. It looks
// ahead within each block it mixes: its gain falls along a ramp (the attack:
// at most the whole range in kLimiterAttackMs) to what the loudest peak of
// the next kLimiterLookAheadMs needs, holds there, then recovers smoothly
// once the limited sum has stayed under the hold level for the hold time.
// It adds no delay: a sound that stays under the ceiling on its own passes
// untouched, sample for sample. All in frames of the device: nothing of it
// reads a clock.
constexpr float kMixCeiling = 0.97f;        // -0.26 dBFS
constexpr float kLimiterHoldLevel = 0.9f;   // of the ceiling, -0.9 dB
constexpr int kLimiterAttackMs = 2;         // the steepest fall: unity to silence
constexpr int kLimiterLookAheadMs = 1;      // the gain is down this long before a crest
constexpr int kLimiterHoldMs = 10;          // longer than a period of the lowest notes
constexpr int kLimiterReleaseMs = 80;       // time constant of the recovery

struct Limiter {
  double gain = 1.0;
  int holdFrames = 0;  // frames left before the gain may rise again
  double allowed[kMixBlockFrames] = {};  // the ramped gain of each frame of a block
};

struct Mixer {
  int deviceRate = 44100;
  MixBuffer buffers[kMixBufferCount];
  MusicRender music = nullptr;
  void* musicUser = nullptr;
  Limiter limiter;
  float scratch[kMixBlockFrames * 2] = {};
};

// Handles are 1 to kMixBufferCount; 0 is none. None of these allocates, and
// only ResetMixer and ReleaseMixBuffer free samples (those whose last buffer
// they let go of), so that the others can run under the device's lock.
void ResetMixer(Mixer& mixer, int deviceRate);
// A stopped buffer at the start of the samples, at full volume, centred, at
// the format's own rate; 0 without samples or when every buffer is taken.
int AddMixBuffer(Mixer& mixer, const SharedSamples& samples);
// A second buffer of the same samples, stopped at their start, with the
// volume, pan and frequency the first has now; from then on each has its own
// position, settings and plays. 0 when `handle` is not in use or every
// buffer is taken.
int DuplicateMixBuffer(Mixer& mixer, int handle);
void ReleaseMixBuffer(Mixer& mixer, int handle);
void PlayMixBuffer(Mixer& mixer, int handle, bool loop);
void StopMixBuffer(Mixer& mixer, int handle);
// Play position in bytes, rounded down to a frame.
void SetMixBufferPosition(Mixer& mixer, int handle, uint32_t byteOffset);
void SetMixBufferVolume(Mixer& mixer, int handle, int volume);
void SetMixBufferPan(Mixer& mixer, int handle, int pan);
// 0 returns to the format's own rate; false outside 100 to 200,000.
bool SetMixBufferFrequency(Mixer& mixer, int handle, uint32_t frequency);
// nullptr for a handle that is not in use.
const MixBuffer* FindMixBuffer(const Mixer& mixer, int handle);

// Writes `frames` stereo frames: the music, then every playing buffer,
// through the limiter.
void RenderMix(Mixer& mixer, int16_t* stereo, int frames);

// The limiter alone, on `frames` float stereo frames in place.
void LimitMix(Limiter& limiter, int deviceRate, float* stereo, int frames);

}  // namespace platform
