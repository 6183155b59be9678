// Wave files from outside: the RIFF reader, the built-in header reader, the
// mixer's format check, and a short mix of whatever they accept.
#include <cstdint>
#include <vector>

#include "platform/mixer.h"
#include "platform/wave.h"

namespace {

platform::Mixer g_mixer;

void Exercise(const platform::WaveView& view, uint8_t knob) {
  std::vector<uint8_t> record(platform::WaveFormatRecordSize(view));
  platform::WriteWaveFormatRecord(view, record.data());
  platform::ResetMixer(g_mixer, 44100);
  const int h = platform::AddMixBuffer(
      g_mixer, platform::MakeMixSamples(record.data(), record.size(),
                                        std::vector<uint8_t>(view.data, view.data + view.dataSize)));
  if (h == 0) return;
  // A second copy of the sound, left to play on alone once the first is let go.
  const int copy = platform::DuplicateMixBuffer(g_mixer, h);
  platform::SetMixBufferFrequency(g_mixer, h, 100u + knob * 700u);
  platform::SetMixBufferPan(g_mixer, h, (knob - 128) * 80);
  platform::SetMixBufferVolume(g_mixer, h, -knob * 10);
  platform::PlayMixBuffer(g_mixer, h, (knob & 1) != 0);
  int16_t out[600 * 2];
  platform::RenderMix(g_mixer, out, 600);
  platform::SetMixBufferPosition(g_mixer, h, knob * 1000u);
  platform::RenderMix(g_mixer, out, 600);
  platform::ReleaseMixBuffer(g_mixer, h);
  platform::PlayMixBuffer(g_mixer, copy, (knob & 2) != 0);
  platform::RenderMix(g_mixer, out, 600);
  platform::ReleaseMixBuffer(g_mixer, copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t knob = size > 0 ? data[size - 1] : 0;
  platform::WaveView view;
  if (platform::ParseWave(data, size, &view)) Exercise(view, knob);
  if (platform::ParseCanonicalWave(data, size, &view)) Exercise(view, knob);
  return 0;
}
