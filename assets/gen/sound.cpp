// The laser zap and the explosion, synthesised sample by sample.
#include <algorithm>
#include <cmath>

#include "gen/audio.h"
#include "gen/bytes.h"
#include "gen/canvas.h"

namespace art {

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;

void tag(std::vector<uint8_t>& v, const char* t) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(t[i]));
}

// Scales the samples to the given peak and wraps them in a RIFF/WAVE file.
std::vector<uint8_t> wave(std::vector<float> s, float peak) {
  float top = 1e-6f;
  for (float x : s) top = std::max(top, std::fabs(x));
  const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  std::vector<uint8_t> out;
  tag(out, "RIFF");
  putLe32(out, 36 + bytes);
  tag(out, "WAVE");
  tag(out, "fmt ");
  putLe32(out, 16);
  putLe16(out, 1);  // PCM
  putLe16(out, 1);  // mono
  putLe32(out, kRate);
  putLe32(out, kRate * 2);
  putLe16(out, 2);
  putLe16(out, 16);
  tag(out, "data");
  putLe32(out, bytes);
  for (float x : s) {
    const long v = std::lround(x / top * peak * 32767.0f);
    putLe16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768L, 32767L)))));
  }
  return out;
}

float noise(Rng& rng) { return rng.unit() * 2 - 1; }

}  // namespace

std::vector<uint8_t> synthShot() {
  // A bright falling chirp with a hard edge, over in a sixth of a second.
  const int n = kRate * 16 / 100;
  std::vector<float> s(n);
  Rng rng(3);
  float phase = 0, phase2 = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = 2800 * std::exp(-t * 16) + 420;
    phase += kTau * f / kRate;
    phase2 += kTau * f * 1.503f / kRate;
    const float square = std::sin(phase) >= 0 ? 1.0f : -1.0f;
    const float tone = 0.45f * square + 0.4f * std::sin(phase) + 0.25f * std::sin(phase2);
    const float env = std::min(1.0f, t / 0.002f) * std::exp(-t * 20);
    s[i] = (tone + noise(rng) * 0.15f * std::exp(-t * 60)) * env;
  }
  return wave(std::move(s), 0.7f);
}

std::vector<uint8_t> synthBlast() {
  // Filtered noise whose brightness falls away, over a sinking thump.
  const int n = kRate * 9 / 10;
  std::vector<float> s(n);
  Rng rng(9);
  float low = 0, low2 = 0, phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = 3200 * std::exp(-t * 5) + 180;
    const float a = 1 - std::exp(-kTau * cutoff / kRate);
    low += (noise(rng) - low) * a;
    low2 += (low - low2) * a;
    phase += kTau * (120 * std::exp(-t * 5) + 32) / kRate;
    const float thump = std::sin(phase) * std::exp(-t * 6);
    const float crackle = (rng.unit() < 0.004f * std::exp(-t * 4)) ? noise(rng) * 2.5f : 0.0f;
    const float env = std::min(1.0f, t / 0.004f) * std::exp(-t * 3.8f);
    s[i] = (low2 * 2.2f + thump * 0.9f + crackle) * env;
  }
  return wave(std::move(s), 0.9f);
}

}  // namespace art
