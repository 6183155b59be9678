// A piece alone as the real program plays it: read and opened by the
// sequencer, played by the real FluidSynth through the mixer and its limiter
// at the device rate, and measured. The music-level test and the audio
// benchmark both use it; the caller makes the synthesiser (CreateSynth) and
// may reuse it for every piece, as the program does.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/midi_file.h"
#include "platform/mixer.h"
#include "platform/sequencer.h"

namespace musiclevel {

constexpr int kRate = 44100;
constexpr int kPeakWindow = kRate / 100;       // 10 ms
constexpr int kLoudWindow = kRate * 4 / 10;    // 400 ms
constexpr double kLoudFrom = 3.0, kLoudTo = 23.0;  // seconds into the piece
// Where the measures draw their lines: a window "under" keeps its peak
// below -1 dBFS; one "at the ceiling" was held there by the limiter.
const double kUnderPeak = std::pow(10.0, -1.0 / 20);
const double kAtCeiling = platform::kMixCeiling * std::pow(10.0, -0.1 / 20);

inline double Db(double ratio) { return 20 * std::log10(std::max(ratio, 1e-12)); }

// One play of a piece: the float mix before the limiter and the 16-bit
// output after it, interleaved stereo.
struct Render {
  std::vector<float> before;
  std::vector<int16_t> after;
};

// Plays the whole piece once, as the program opens and plays it. Empty when
// the file is not a piece.
inline Render PlayPiece(platform::Synth& synth, const std::vector<uint8_t>& file) {
  Render out;
  platform::MidiSong song;
  if (!platform::ParseMidiFile(file.data(), file.size(), &song)) return out;
  const platform::MidiPrograms programs = platform::ListPrograms(song);
  struct Playing {
    platform::Sequencer seq;
    std::vector<float>* before;
  } playing;
  playing.seq.synth = &synth;
  playing.seq.rate = kRate;
  playing.before = &out.before;
  for (const char* command : {"open \"piece\" type sequencer alias midi", "play midi notify"}) {
    platform::MusicCommand parsed;
    platform::MusicNotices notices;
    char reply[32];
    if (!platform::ParseMusicCommand(command, &parsed) ||
        platform::RunMusicCommand(playing.seq, parsed, &song, reply, sizeof reply, &notices) != platform::kMusicOk) {
      return out;
    }
    if (parsed.verb == platform::MusicVerb::Open) {
      // As the program readies each piece: power-on, then its instruments.
      synth.Reset();
      synth.Prepare(programs);
    }
  }
  auto mixer = std::make_unique<platform::Mixer>();
  platform::ResetMixer(*mixer, kRate);
  mixer->musicUser = &playing;
  // Nothing else plays: what the music adds is the whole mix the limiter sees.
  mixer->music = [](void* user, float* stereo, int frames) {
    auto* p = static_cast<Playing*>(user);
    platform::RenderSequencer(p->seq, stereo, frames);
    p->before->insert(p->before->end(), stereo, stereo + frames * 2);
  };
  const size_t frames = static_cast<size_t>(song.lengthUs * kRate / 1000000);
  out.after.resize(frames * 2);
  platform::RenderMix(*mixer, out.after.data(), static_cast<int>(frames));
  return out;
}

struct Level {
  double seconds = 0;
  double underShare = 0;       // 10 ms windows whose output peaks under -1 dBFS
  double ceilingShare = 0;     // 10 ms windows held at the limiter's ceiling
  double loudDb = -240;        // 90th percentile of 400 ms RMS, 3 s to 23 s
  // Of the mix before the limiter, when it was seen:
  bool before = false;
  double peakBeforeDb = -240;  // the loudest sample the limiter was handed
  double cut1Share = 0;        // 10 ms windows that need more than 1 dB of cut
  double cut3Share = 0;        // and more than 3 dB
};

// The output alone (`before` empty), such as a capture of the real
// program, gives what it can: the shares of the output and the loud level.
inline Level Measure(const Render& r) {
  Level level;
  const size_t frames = r.after.size() / 2;
  if (frames == 0) return level;
  level.seconds = static_cast<double>(frames) / kRate;
  level.before = r.before.size() >= r.after.size();
  size_t windows = 0, under = 0, ceiling = 0, cut1 = 0, cut3 = 0;
  double peakBefore = 0;
  for (size_t start = 0; start + kPeakWindow <= frames; start += kPeakWindow) {
    double before = 0;
    int after = 0;
    for (size_t i = start * 2; i < (start + kPeakWindow) * 2; ++i) {
      if (level.before) before = std::max(before, static_cast<double>(std::fabs(r.before[i])));
      after = std::max(after, std::abs(static_cast<int>(r.after[i])));
    }
    peakBefore = std::max(peakBefore, before);
    const double out = after / 32768.0;
    ++windows;
    under += out < kUnderPeak ? 1 : 0;
    ceiling += out >= kAtCeiling ? 1 : 0;
    const double cut = Db(before / platform::kMixCeiling);
    cut1 += cut > 1 ? 1 : 0;
    cut3 += cut > 3 ? 1 : 0;
  }
  const auto share = [windows](size_t n) { return windows ? static_cast<double>(n) / static_cast<double>(windows) : 0.0; };
  level.peakBeforeDb = Db(peakBefore);
  level.underShare = share(under);
  level.ceilingShare = share(ceiling);
  level.cut1Share = share(cut1);
  level.cut3Share = share(cut3);
  std::vector<double> rms;
  const size_t to = std::min(frames, static_cast<size_t>(kLoudTo * kRate));
  for (size_t start = static_cast<size_t>(kLoudFrom * kRate); start + kLoudWindow <= to; start += kLoudWindow) {
    double sum = 0;
    for (size_t i = start * 2; i < (start + kLoudWindow) * 2; ++i) {
      const double s = r.after[i] / 32768.0;
      sum += s * s;
    }
    rms.push_back(std::sqrt(sum / (2.0 * kLoudWindow)));
  }
  if (!rms.empty()) {
    std::sort(rms.begin(), rms.end());
    // The nearest rank: the window at or above which a tenth of them lie.
    const size_t rank = static_cast<size_t>(std::ceil(0.9 * static_cast<double>(rms.size())));
    level.loudDb = Db(rms[std::max<size_t>(rank, 1) - 1]);
  }
  return level;
}

}  // namespace musiclevel
