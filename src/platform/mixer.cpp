#include "platform/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/wave.h"

namespace platform {
namespace {

constexpr uint16_t kWaveTagExtensible = 0xFFFE;
// The sub-format that marks an extensible record as plain PCM.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr size_t kExtensibleExtra = 22;

std::atomic<size_t> g_liveSampleBytes{0};

MixBuffer* Find(Mixer& mixer, int handle) {
  if (handle < 1 || handle > kMixBufferCount) return nullptr;
  MixBuffer& b = mixer.buffers[handle - 1];
  return b.used ? &b : nullptr;
}

// Hundredths of a decibel of attenuation to a factor; the floor is silence.
float Attenuation(int hundredths) {
  if (hundredths <= kVolumeSilent) return 0.0f;
  if (hundredths >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

void UpdateGains(MixBuffer& b) {
  const float level = Attenuation(b.volume);
  b.gainLeft = level * Attenuation(b.pan > 0 ? -b.pan : 0);
  b.gainRight = level * Attenuation(b.pan < 0 ? b.pan : 0);
}

float SampleAt(const MixSamples& s, uint32_t frame, int channel) {
  const uint8_t* p = s.bytes.data() + static_cast<size_t>(frame) * s.pcm.blockAlign +
                     static_cast<size_t>(channel) * s.pcm.bytesPerSample;
  if (s.pcm.bytesPerSample == 1) return (static_cast<int>(p[0]) - 128) / 128.0f;
  return static_cast<int16_t>(ReadLe16(p)) / 32768.0f;
}

// Adds a buffer's next frames, resampled by linear interpolation, into the
// float mix; stops a one-shot buffer at its end.
void AddBuffer(const Mixer& mixer, MixBuffer& b, float* mix, int frames) {
  const MixSamples& s = *b.samples;
  const uint32_t rate = b.frequency ? b.frequency : static_cast<uint32_t>(s.pcm.sampleRate);
  const uint64_t step = (static_cast<uint64_t>(rate) << 32) / static_cast<uint64_t>(mixer.deviceRate);
  const uint64_t end = static_cast<uint64_t>(s.frames) << 32;
  const int last = s.pcm.channels - 1;
  for (int i = 0; i < frames; ++i) {
    if (b.position >= end) {
      if (!b.looping) {
        b.playing = false;
        b.position = end;
        return;
      }
      b.position %= end;
    }
    const uint32_t frame = static_cast<uint32_t>(b.position >> 32);
    const float t = static_cast<float>(b.position & 0xFFFFFFFFu) / 4294967296.0f;
    uint32_t next = frame + 1;
    if (next >= s.frames) next = b.looping ? 0 : frame;
    for (int c = 0; c < 2; ++c) {
      const int channel = std::min(c, last);
      const float a = SampleAt(s, frame, channel);
      const float v = t == 0.0f ? a : a + (SampleAt(s, next, channel) - a) * t;
      mix[i * 2 + c] += v * (c == 0 ? b.gainLeft : b.gainRight);
    }
    b.position += step;
  }
}

// The limiter has kept every sample under the ceiling: the bounds are never
// reached, they only spell out the range of the conversion.
int16_t ToSample(float v) {
  const float scaled = std::nearbyint(v * 32768.0f);
  return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

bool ReadPcmFormat(const uint8_t* record, size_t size, PcmFormat* out) {
  if (!record || size < kWaveFormatHeader) return false;
  const uint16_t tag = ReadLe16(record);
  const uint16_t extra = ReadLe16(record + 16);
  if (size < kWaveFormatHeader + extra) return false;
  if (tag == kWaveTagExtensible) {
    if (extra < kExtensibleExtra || std::memcmp(record + 24, kPcmSubFormat, 16) != 0) return false;
  } else if (tag != kWaveTagPcm) {
    return false;
  }
  const int channels = ReadLe16(record + 2);
  const uint32_t rate = ReadLe32(record + 4);
  const int blockAlign = ReadLe16(record + 12);
  const int bits = ReadLe16(record + 14);
  if (channels < 1 || channels > 2 || (bits != 8 && bits != 16)) return false;
  if (rate < kFrequencyMin || rate > kFrequencyMax) return false;
  if (blockAlign != channels * bits / 8) return false;
  *out = {channels, bits / 8, static_cast<int>(rate), blockAlign};
  return true;
}

void ResetMixer(Mixer& mixer, int deviceRate) {
  for (MixBuffer& b : mixer.buffers) b = MixBuffer{};
  mixer.deviceRate = deviceRate > 0 ? deviceRate : 44100;
  mixer.music = nullptr;
  mixer.musicUser = nullptr;
  mixer.limiter = Limiter{};
}

MixSamples::MixSamples(const uint8_t* formatRecord, size_t formatSize, const PcmFormat& playable,
                       std::vector<uint8_t> samples)
    : format(formatRecord, formatRecord + formatSize), pcm(playable), bytes(std::move(samples)) {
  frames = static_cast<uint32_t>(bytes.size() / static_cast<size_t>(pcm.blockAlign));
  bytes.resize(static_cast<size_t>(frames) * pcm.blockAlign);
  g_liveSampleBytes.fetch_add(bytes.capacity(), std::memory_order_relaxed);
}

MixSamples::~MixSamples() { g_liveSampleBytes.fetch_sub(bytes.capacity(), std::memory_order_relaxed); }

SharedSamples MakeMixSamples(const uint8_t* format, size_t formatSize, std::vector<uint8_t> bytes) {
  PcmFormat pcm;
  if (!ReadPcmFormat(format, formatSize, &pcm)) return nullptr;
  const size_t frames = bytes.size() / static_cast<size_t>(pcm.blockAlign);
  // Positions count frames in 32 bits.
  if (frames == 0 || frames > UINT32_MAX) return nullptr;
  return std::make_shared<const MixSamples>(format, formatSize, pcm, std::move(bytes));
}

size_t LiveMixSampleBytes() { return g_liveSampleBytes.load(std::memory_order_relaxed); }

namespace {

int FreeBuffer(const Mixer& mixer) {
  for (int i = 0; i < kMixBufferCount; ++i) {
    if (!mixer.buffers[i].used) return i + 1;
  }
  return 0;
}

}  // namespace

int AddMixBuffer(Mixer& mixer, const SharedSamples& samples) {
  const int handle = samples ? FreeBuffer(mixer) : 0;
  if (handle == 0) return 0;
  MixBuffer& b = mixer.buffers[handle - 1];
  b = MixBuffer{};
  b.samples = samples;
  b.used = true;
  return handle;
}

int DuplicateMixBuffer(Mixer& mixer, int handle) {
  const MixBuffer* original = Find(mixer, handle);
  const int copy = original ? AddMixBuffer(mixer, original->samples) : 0;
  if (copy == 0) return 0;
  MixBuffer& b = mixer.buffers[copy - 1];
  b.volume = original->volume;
  b.pan = original->pan;
  b.frequency = original->frequency;
  UpdateGains(b);
  return copy;
}

void ReleaseMixBuffer(Mixer& mixer, int handle) {
  if (MixBuffer* b = Find(mixer, handle)) *b = MixBuffer{};
}

void PlayMixBuffer(Mixer& mixer, int handle, bool loop) {
  if (MixBuffer* b = Find(mixer, handle)) {
    b->playing = true;
    b->looping = loop;
    ++b->plays;
  }
}

void StopMixBuffer(Mixer& mixer, int handle) {
  if (MixBuffer* b = Find(mixer, handle)) b->playing = false;
}

void SetMixBufferPosition(Mixer& mixer, int handle, uint32_t byteOffset) {
  if (MixBuffer* b = Find(mixer, handle)) {
    const MixSamples& s = *b->samples;
    const uint32_t frame = std::min(byteOffset / static_cast<uint32_t>(s.pcm.blockAlign), s.frames);
    b->position = static_cast<uint64_t>(frame) << 32;
  }
}

void SetMixBufferVolume(Mixer& mixer, int handle, int volume) {
  if (MixBuffer* b = Find(mixer, handle)) {
    b->volume = std::clamp(volume, kVolumeSilent, 0);
    UpdateGains(*b);
  }
}

void SetMixBufferPan(Mixer& mixer, int handle, int pan) {
  if (MixBuffer* b = Find(mixer, handle)) {
    b->pan = std::clamp(pan, kPanLeft, kPanRight);
    UpdateGains(*b);
  }
}

bool SetMixBufferFrequency(Mixer& mixer, int handle, uint32_t frequency) {
  MixBuffer* b = Find(mixer, handle);
  if (!b || (frequency != 0 && (frequency < kFrequencyMin || frequency > kFrequencyMax))) return false;
  b->frequency = frequency;
  return true;
}

const MixBuffer* FindMixBuffer(const Mixer& mixer, int handle) {
  return Find(const_cast<Mixer&>(mixer), handle);
}

void LimitMix(Limiter& limiter, int deviceRate, float* stereo, int frames) {
  const int holdFrames = deviceRate * kLimiterHoldMs / 1000;
  const double release = 1.0 - std::exp(-1000.0 / (kLimiterReleaseMs * static_cast<double>(deviceRate)));
  const double attackStep = 1000.0 / (kLimiterAttackMs * static_cast<double>(deviceRate));
  const int lookAheadFrames = deviceRate * kLimiterLookAheadMs / 1000;
  double gain = limiter.gain;
  int hold = limiter.holdFrames;
  while (frames > 0) {
    const int n = std::min(frames, kMixBlockFrames);
    // The gain each frame of the block may have. It is what the frame's own
    // peak needs, lowered to what any peak in the look-ahead after it needs
    // (so that the gain is down before a crest, not only on it), then to a
    // ramp that falls to every such level no faster than the attack allows.
    // A peak at the very start of a block, with no room for its ramp, is met
    // by a steeper fall.
    double* allowed = limiter.allowed;
    bool loud = false;
    for (int i = 0; i < n; ++i) {
      const double peak = std::max(std::fabs(stereo[i * 2]), std::fabs(stereo[i * 2 + 1]));
      allowed[i] = peak > kMixCeiling ? kMixCeiling / peak : 1.0;
      loud |= peak > kMixCeiling;
    }
    if (loud) {
      // In place: frame i reads only frames after it, not yet lowered.
      for (int i = 0; i < n; ++i) {
        const int last = std::min(n - 1, i + lookAheadFrames);
        for (int j = i + 1; j <= last; ++j) allowed[i] = std::min(allowed[i], allowed[j]);
      }
      double ahead = 1.0;
      for (int i = n - 1; i >= 0; --i) {
        ahead = std::min(allowed[i], ahead + attackStep);
        allowed[i] = ahead;
      }
    }
    for (int i = 0; i < n; ++i) {
      float* frame = stereo + i * 2;
      const double peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
      if (allowed[i] < gain) {
        gain = allowed[i];
        hold = holdFrames;
      } else if (peak * gain > kMixCeiling * kLimiterHoldLevel) {
        // Still loud: rising between crests would only be pulled down again
        // at the next one, a ripple that is heard as roughness.
        hold = holdFrames;
      } else if (hold > 0) {
        --hold;
      } else {
        // The last ten-thousandth is skipped, so that the gain is unity
        // again and not forever nearly so.
        gain = gain > 0.9999 ? 1.0 : gain + (1.0 - gain) * release;
        gain = std::min(gain, allowed[i]);
      }
      frame[0] = static_cast<float>(frame[0] * gain);
      frame[1] = static_cast<float>(frame[1] * gain);
    }
    stereo += n * 2;
    frames -= n;
  }
  limiter.gain = gain;
  limiter.holdFrames = hold;
}

void RenderMix(Mixer& mixer, int16_t* stereo, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kMixBlockFrames);
    float* mix = mixer.scratch;
    std::fill(mix, mix + n * 2, 0.0f);
    if (mixer.music) mixer.music(mixer.musicUser, mix, n);
    for (MixBuffer& b : mixer.buffers) {
      if (b.used && b.playing) AddBuffer(mixer, b, mix, n);
    }
    LimitMix(mixer.limiter, mixer.deviceRate, mix, n);
    for (int i = 0; i < n * 2; ++i) stereo[i] = ToSample(mix[i]);
    stereo += n * 2;
    frames -= n;
  }
}

}  // namespace platform
