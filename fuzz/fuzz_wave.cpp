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
  const int h = platform::CreateMixBuffer(g_mixer, record.data(), record.size(), view.dataSize);
  if (h == 0) return;
  platform::WriteMixBuffer(g_mixer, h, 0, view.data, view.dataSize);
  platform::SetMixBufferFrequency(g_mixer, h, 100u + knob * 700u);
  platform::SetMixBufferPan(g_mixer, h, (knob - 128) * 80);
  platform::SetMixBufferVolume(g_mixer, h, -knob * 10);
  platform::PlayMixBuffer(g_mixer, h, (knob & 1) != 0);
  int16_t out[600 * 2];
  platform::RenderMix(g_mixer, out, 600);
  platform::SetMixBufferPosition(g_mixer, h, knob * 1000u);
  platform::RenderMix(g_mixer, out, 600);
  platform::ReleaseMixBuffer(g_mixer, h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t knob = size > 0 ? data[size - 1] : 0;
  platform::WaveView view;
  if (platform::ParseWave(data, size, &view)) Exercise(view, knob);
  if (platform::ParseCanonicalWave(data, size, &view)) Exercise(view, knob);
  return 0;
}
