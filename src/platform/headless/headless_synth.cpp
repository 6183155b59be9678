// The test machine's synthesizer: records every message with the number of
// frames rendered before it, and sounds a plain square wave while any note
// is held, so that a test can hear that music plays.
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/sequencer.h"

namespace headless {
namespace {

struct SynthRecord {
  bool soundfontMissing = false;
  int64_t frames = 0;
  std::vector<SynthEvent> events;
  int silences = 0;
  std::vector<int64_t> controllerResets;  // the frames rendered before each
  int resets = 0;
  bool background = false;
  // Read on the loader thread, which may still be starting when a test sets
  // the load back.
  std::atomic<int> delayMs{0};
  std::vector<platform::MidiPrograms> prepared;
  std::vector<std::thread::id> readiedOn;
};

SynthRecord& R() {
  static SynthRecord record;
  return record;
}

class FakeSynth final : public platform::Synth {
 public:
  void Send(uint8_t status, uint8_t data1, uint8_t data2) override {
    R().events.push_back({R().frames, status, data1, data2});
    const int channel = status & 0x0F;
    const int kind = status & 0xF0;
    if (kind == 0x90 && data2 > 0) held_[channel][data1] = true;
    if (kind == 0x80 || (kind == 0x90 && data2 == 0)) held_[channel][data1] = false;
  }
  void Silence(bool) override {
    ++R().silences;
    std::memset(held_, 0, sizeof held_);
  }
  void ResetControllers() override { R().controllerResets.push_back(R().frames); }
  void Reset() override {
    ++R().resets;
    R().readiedOn.push_back(std::this_thread::get_id());
    std::memset(held_, 0, sizeof held_);
  }
  void Prepare(const platform::MidiPrograms& programs) override {
    R().prepared.push_back(programs);
    R().readiedOn.push_back(std::this_thread::get_id());
  }
  void Render(float* stereo, int frames) override {
    int held = 0;
    for (const auto& channel : held_) {
      for (bool key : channel) held += key ? 1 : 0;
    }
    for (int i = 0; i < frames; ++i) {
      const float v = held == 0 ? 0.0f : (((R().frames + i) / 50) % 2 ? 0.1f : -0.1f);
      stereo[i * 2] += v;
      stereo[i * 2 + 1] += v;
    }
    R().frames += frames;
  }

 private:
  bool held_[16][128] = {};
};

}  // namespace

void SetSoundfontMissing(bool missing) { R().soundfontMissing = missing; }
void SetSynthLoad(bool background, int delayMs) {
  R().background = background;
  R().delayMs = delayMs;
}
const std::vector<platform::MidiPrograms>& SynthPrepared() { return R().prepared; }
const std::vector<std::thread::id>& SynthReadiedOn() { return R().readiedOn; }
const std::vector<SynthEvent>& SynthEvents() { return R().events; }
int SynthSilences() { return R().silences; }
const std::vector<int64_t>& SynthControllerResets() { return R().controllerResets; }
int64_t SynthFrames() { return R().frames; }

}  // namespace headless

bool platform::SynthLoadsInBackground() { return headless::R().background; }

platform::Synth* platform::CreateSynth(int) {
  if (headless::R().delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(headless::R().delayMs));
  if (headless::R().soundfontMissing) return nullptr;
  return new headless::FakeSynth;
}

int platform::SoundfontReadsOnDevice() { return 0; }
