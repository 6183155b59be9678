// The game's loudest moments as the engine plays them: SHOT and BOM loaded
// with three copies each, as the game loads them, and played at the game's
// own rhythm, one game frame (1/60 s) of device output after another. The
// mix-level test and the audio benchmark both play them; the caller has
// started the sound services and loaded the two sounds.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/qv_sound.h"

namespace busy {

struct Moment {
  const char* name;
  const char* piece;  // the music under it, or nullptr
  int frames;         // game frames
  int shotEvery;      // a volley's SHOT every so many frames
  int bomEvery;       // a BOM every so many frames (a kill, a hit, a death frame)
};

// Stage 1 with the laser held: a laser volley every 4 frames and a kill
// every 8; stage 2 with the shot held (a volley every 2 frames) among its
// denser waves; and a ship that is lost while still firing: BOM on each of
// its 50 death frames with SHOT every 2 frames, through the mixer alone.
inline const Moment kMoments[] = {
    {"stage 1, laser held", "Midi/QVT1.MID", 600, 4, 8},
    {"stage 2, shot held", "Midi/QVT2.MID", 600, 2, 6},
    {"a lost ship still firing", nullptr, 50, 2, 1},
};

constexpr int kRate = 44100;
constexpr int kFrameFrames = kRate / 60;

struct Level {
  int64_t samples = 0;
  int64_t fullScale = 0;  // |s| >= 32767
  double sumSquares = 0;  // of samples in [-1, 1)
  int peak = 0;
  void Add(const std::vector<int16_t>& block) {
    for (int16_t s : block) {
      const int a = std::abs(static_cast<int>(s));
      fullScale += a >= 32767 ? 1 : 0;
      peak = a > peak ? a : peak;
      sumSquares += (s / 32768.0) * (s / 32768.0);
    }
    samples += static_cast<int64_t>(block.size());
  }
  double FullScaleShare() const { return samples ? static_cast<double>(fullScale) / samples : 0.0; }
};

// Plays one moment; `pull(frames)` takes the device's next frames (the
// headless machine's pull) and returns them. With `effects` false only the
// music plays, over the same frames.
template <typename Pull>
Level Play(const Moment& m, int shot, int bom, bool effects, Pull pull) {
  Level level;
  for (int f = 0; f < m.frames; ++f) {
    if (effects && f % m.bomEvery == 0) qvSound::PlaySe(bom, -1);
    if (effects && f % m.shotEvery == 0) qvSound::PlaySe(shot, -1);
    level.Add(pull(kFrameFrames));
  }
  return level;
}

}  // namespace busy
