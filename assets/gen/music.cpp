// Three pieces composed by rule: a chord progression per section, and from
// it a bass line, chords, an arpeggio, a melody and drums. Sections that come
// back (an A after a B) are composed from the same seed, so they return as
// the same tune.
#include <algorithm>
#include <cstring>
#include <string>

#include "gen/audio.h"
#include "gen/canvas.h"

namespace art {

namespace {

constexpr int kPpq = 480;
constexpr int kBar = kPpq * 4;
constexpr int kSixteenth = kPpq / 4;
constexpr int kDrumChannel = 9;  // channel 10 in the usual numbering

enum Drum {
  kKick = 36, kSideStick = 37, kSnare = 38, kClap = 39, kClosedHat = 42, kLowTom = 45, kOpenHat = 46,
  kMidTom = 47, kCrash = 49, kHighTom = 50, kRide = 51
};

struct Chord {
  int root;  // semitones above the key's tonic
  bool minor;
};

struct Section {
  const char* label;  // sections with the same label share their tune
  int energy;         // 0 intro, 1 verse, 2 chorus, 3 outro
  const char* chords; // one chord per bar: semitones and m (minor) or M (major)
};

enum class Groove { Driving, Tense, Gentle };
enum class PadStyle { Sustained, Chugging };

// Channel volumes (controller 7) of the five parts. The mix is set by ear
// and by measure through FluidSynth and the General MIDI soundfont: each
// piece alone stays under the mixer's limiter, with room to spare, and the
// three sit at one loudness. The instruments differ a great deal in level
// (a sawtooth lead is far louder than a horn), so each piece has its own.
struct Mix {
  int lead, pad, bass, arp, drums;
};

struct PieceSpec {
  const char* title;
  int bpm;
  int tonic;               // MIDI note of the key's root, bass octave
  const int* scale;        // seven semitone steps of the mode
  int lead, pad, bass, arp;  // General MIDI programs
  PadStyle padStyle;
  Groove groove;
  bool arpInIntro;
  uint32_t seed;
  Mix mix;
  std::vector<Section> sections;
};

const int kAeolian[7] = {0, 2, 3, 5, 7, 8, 10};
const int kPhrygian[7] = {0, 1, 3, 5, 7, 8, 10};
const int kIonian[7] = {0, 2, 4, 5, 7, 9, 11};

const PieceSpec& pieceSpec(int which) {
  static const PieceSpec pieces[3] = {
      {"QVT1", 152, 40, kAeolian, 81, 29, 38, 80, PadStyle::Chugging, Groove::Driving, false, 101,
       {48, 72, 82, 50, 82},
       {{"intro", 0, "0m 0m 8M 10M"},
        {"A", 1, "0m 8M 10M 0m 0m 8M 3M 10M"},
        {"B", 2, "5m 10M 3M 8M 5m 10M 11M 11M"},
        {"A", 1, "0m 8M 10M 0m 0m 8M 3M 10M"},
        {"C", 2, "8M 10M 0m 0m 8M 10M 11M 11M"},
        {"outro", 3, "0m 8M 10M 0m"}}},
      {"QVT2", 132, 36, kPhrygian, 30, 48, 39, 80, PadStyle::Sustained, Groove::Tense, true, 202,
       {86, 74, 76, 52, 86},
       {{"intro", 0, "0m 1M 0m 1M"},
        {"A", 1, "0m 1M 10M 0m 8M 7m 1M 0m"},
        {"B", 2, "5m 3M 8M 7M 5m 1M 7M 7M"},
        {"A", 1, "0m 1M 10M 0m 8M 7m 1M 0m"},
        {"outro", 3, "0m 1M 0m 1M 7M 0m"}}},
      {"QVTEND", 92, 38, kIonian, 60, 48, 33, 46, PadStyle::Sustained, Groove::Gentle, true, 303,
       {112, 94, 114, 100, 107},
       {{"intro", 0, "0M 7M 9m 5M"},
        {"A", 1, "0M 7M 9m 5M 0M 7M 5M 7M"},
        {"B", 2, "5M 7M 4m 9m 5M 7M 0M 0M"},
        {"outro", 3, "5M 7M 0M 0M"}}},
  };
  return pieces[which % 3];
}

std::vector<Chord> parseChords(const char* s) {
  std::vector<Chord> out;
  while (*s) {
    while (*s == ' ') ++s;
    if (!*s) break;
    int root = 0;
    while (*s >= '0' && *s <= '9') root = root * 10 + (*s++ - '0');
    out.push_back({root, *s == 'm'});
    ++s;
  }
  return out;
}

struct Event {
  uint32_t tick;
  int order;  // at equal ticks: meta first, then note-offs, then the rest
  std::vector<uint8_t> bytes;
};

class Track {
 public:
  void meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b{0xFF, type, static_cast<uint8_t>(data.size())};
    b.insert(b.end(), data.begin(), data.end());
    events_.push_back({tick, 0, b});
  }
  void name(const char* text) {
    meta(0, 0x03, std::vector<uint8_t>(text, text + std::strlen(text)));
  }
  void program(int channel, int program) {
    events_.push_back({0, 2, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)}});
  }
  void control(int channel, int number, int value) {
    events_.push_back({0, 2, {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(number), static_cast<uint8_t>(value)}});
  }
  void note(int channel, uint32_t tick, uint32_t length, int key, int velocity) {
    key = std::clamp(key, 0, 127);
    velocity = std::clamp(velocity, 1, 127);
    events_.push_back({tick, 2, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)}});
    events_.push_back({tick + std::max(1u, length), 1, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0}});
  }
  // The chunk, closed by end-of-track at endTick (or the last event, if later).
  std::vector<uint8_t> chunk(uint32_t endTick) {
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> data;
    uint32_t now = 0;
    for (const Event& e : events_) {
      varlen(data, e.tick - now);
      now = e.tick;
      data.insert(data.end(), e.bytes.begin(), e.bytes.end());
    }
    varlen(data, endTick > now ? endTick - now : 0);
    data.insert(data.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out{'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(data.size() >> shift));
    out.insert(out.end(), data.begin(), data.end());
    return out;
  }

 private:
  static void varlen(std::vector<uint8_t>& v, uint32_t x) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = x & 0x7F;
    while ((x >>= 7) != 0) buf[n++] = static_cast<uint8_t>(0x80 | (x & 0x7F));
    while (n > 0) v.push_back(buf[--n]);
  }
  std::vector<Event> events_;
};

uint32_t seedOf(const char* label, uint32_t base) {
  uint32_t h = base * 2654435761u;
  for (const char* p = label; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
  return h;
}

int chordTone(const Chord& c, int index) {
  static const int minorTones[3] = {0, 3, 7}, majorTones[3] = {0, 4, 7};
  const int octave = index >= 0 ? index / 3 : -((2 - index) / 3);
  const int i = index - octave * 3;
  return c.root + (c.minor ? minorTones[i] : majorTones[i]) + 12 * octave;
}

// The scale note nearest to a pitch (pitches relative to the tonic).
int toScale(const int* scale, int pitch) {
  const int octave = (pitch >= 0 ? pitch / 12 : -((11 - pitch) / 12));
  const int within = pitch - octave * 12;
  int best = scale[0];
  for (int k = 0; k < 7; ++k) {
    if (std::abs(scale[k] - within) < std::abs(best - within)) best = scale[k];
  }
  return best + octave * 12;
}

int stepInScale(const int* scale, int pitch, int steps) {
  int p = toScale(scale, pitch);
  while (steps != 0) {
    const int dir = steps > 0 ? 1 : -1;
    do p += dir; while (toScale(scale, p) != p);
    steps -= dir;
  }
  return p;
}

struct Composer {
  const PieceSpec& spec;
  Track lead, pad, bass, arp, drums;

  // Channels: 0 lead, 1 pad, 2 bass, 3 arpeggio, 9 drums.
  void setUp() {
    const struct {
      Track* t;
      const char* name;
      int channel, program, volume, pan;
    } parts[] = {{&lead, "Lead", 0, spec.lead, spec.mix.lead, 64},
                 {&pad, "Chords", 1, spec.pad, spec.mix.pad, 44},
                 {&bass, "Bass", 2, spec.bass, spec.mix.bass, 64},
                 {&arp, "Arpeggio", 3, spec.arp, spec.mix.arp, 86}};
    for (const auto& p : parts) {
      p.t->name(p.name);
      p.t->program(p.channel, p.program);
      p.t->control(p.channel, 7, p.volume);
      p.t->control(p.channel, 10, p.pan);
      p.t->control(p.channel, 91, 50);
    }
    drums.name("Drums");
    drums.control(kDrumChannel, 7, spec.mix.drums);
    drums.control(kDrumChannel, 91, 40);
  }

  void bassBar(uint32_t at, const Chord& c, int energy, bool last) {
    const int root = spec.tonic + c.root;
    if (last || energy == 0) {
      bass.note(2, at, kBar - 40, root, 96);
      return;
    }
    switch (spec.groove) {
      case Groove::Driving:
        for (int e = 0; e < 8; ++e) bass.note(2, at + e * kPpq / 2, kPpq / 2 - 30, root + ((e % 4 == 3) ? 12 : 0), e % 2 ? 88 : 104);
        break;
      case Groove::Tense: {
        static const int figure[16] = {0, 0, 12, 0, 0, 1, 0, 0, 0, 0, 12, 0, 7, 0, 1, 0};
        for (int s = 0; s < 16; ++s) bass.note(2, at + s * kSixteenth, kSixteenth - 20, root + figure[s], s % 4 == 0 ? 108 : 84);
        break;
      }
      case Groove::Gentle:
        bass.note(2, at, kPpq * 2 - 40, root, 92);
        bass.note(2, at + kPpq * 2, kPpq * 2 - 40, root + 7, 84);
        break;
    }
  }

  void padBar(uint32_t at, const Chord& c, int energy, bool last) {
    const int base = spec.tonic + 12;
    if (spec.padStyle == PadStyle::Chugging && energy > 0 && !last) {
      // Power chords, root and fifth, hammered in eighths.
      for (int e = 0; e < 8; ++e) {
        for (int k : {0, 7, 12}) pad.note(1, at + e * kPpq / 2, kPpq / 2 - 60, base + c.root + k, e % 2 ? 68 : 84);
      }
      return;
    }
    // Held chords are soft in an intro, except where the chords are to
    // chug: there the intro rings them out above the chug to come, since
    // they carry it with the bass until the lead comes in.
    const int held = energy != 0 ? 80 : spec.padStyle == PadStyle::Chugging ? 100 : 64;
    for (int i = 0; i < 3; ++i) {
      // Voice the triad close to the middle of the register.
      int p = chordTone(c, i);
      while (p < 5) p += 12;
      while (p > 17) p -= 12;
      pad.note(1, at, kBar - 20, base + p, held);
    }
  }

  void arpBar(uint32_t at, const Chord& c, int energy) {
    const bool quiet = energy == 0 || energy == 3;
    const int step = spec.groove == Groove::Gentle ? kPpq / 2 : kSixteenth;
    const int count = kBar / step;
    static const int pattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int s = 0; s < count; ++s) {
      const int key = spec.tonic + 24 + chordTone(c, pattern[s % 8]);
      arp.note(3, at + s * step, step - 10, key, (quiet ? 56 : 74) + (s % 4 == 0 ? 10 : 0));
    }
  }

  void drumBar(uint32_t at, int energy, bool sectionStart, bool sectionEnd, bool last, Rng& rng) {
    auto hit = [&](int sixteenth, int drum, int velocity) {
      drums.note(kDrumChannel, at + sixteenth * kSixteenth, kSixteenth, drum, velocity + rng.below(9) - 4);
    };
    if (sectionStart || last) hit(0, kCrash, 110);
    if (last) {
      hit(0, kKick, 120);
      return;
    }
    switch (spec.groove) {
      case Groove::Driving:
        for (int s = 0; s < 16; s += (energy == 2 ? 1 : 2)) hit(s, kClosedHat, s % 4 == 0 ? 90 : 66);
        if (energy > 0) {
          for (int s : {0, 6, 8, 11}) hit(s, kKick, 112);
          for (int s : {4, 12}) hit(s, kSnare, 112);
        } else {
          for (int s : {0, 4, 8, 12}) hit(s, kKick, 104);
        }
        if (sectionEnd && energy > 0) {
          for (int s = 12; s < 16; ++s) hit(s, s < 14 ? kHighTom : kMidTom, 100);
        }
        break;
      case Groove::Tense:
        for (int s = 0; s < 16; ++s) hit(s, kClosedHat, s % 4 == 2 ? 92 : 58);
        for (int s : {0, 3, 10}) hit(s, kKick, 110);
        if (energy > 0) {
          hit(8, kSnare, 116);
          hit(15, kSnare, 48);
        }
        if (energy == 2) hit(14, kOpenHat, 80);
        if (sectionEnd) {
          for (int s : {8, 10, 12, 14}) hit(s, s < 12 ? kMidTom : kLowTom, 104);
        }
        break;
      case Groove::Gentle:
        for (int s = 0; s < 16; s += 4) hit(s, kRide, energy == 0 ? 56 : 72);
        hit(0, kKick, 90);
        hit(8, kKick, 80);
        if (energy > 0) {
          hit(4, kSideStick, 70);
          hit(12, kSideStick, 70);
        }
        if (sectionEnd && energy > 0) {
          for (int s : {12, 13, 14, 15}) hit(s, kLowTom, 60 + (s - 12) * 10);
        }
        break;
    }
  }

  // One section's melody, a two-bar rhythm repeated with pitches that follow
  // the chords; its last phrase lands on the tonic of its last chord.
  void melody(uint32_t at, const std::vector<Chord>& chords, const Section& s) {
    Rng rng(seedOf(s.label, spec.seed));
    const bool slow = spec.groove == Groove::Gentle;
    const int slots = 16;  // eighths in two bars
    bool onset[slots] = {};
    onset[0] = true;
    for (int i = 1; i < slots; ++i) {
      const float strong = (i % 2 == 0) ? 0.65f : 0.4f;
      onset[i] = rng.unit() < (slow ? strong * 0.6f : strong);
    }
    onset[slots - 2] = onset[slots - 1] = false;  // breathe at the phrase end
    const int top = spec.tonic + 36, floor = spec.tonic + 17;
    int pitch = spec.tonic + 24 + chordTone(chords.front(), 0) % 12;
    for (size_t bar = 0; bar < chords.size(); bar += 2) {
      Rng phraseRng(seedOf(s.label, spec.seed + static_cast<uint32_t>(bar % 4)));
      // Answering phrases (the second of each pair) climb higher.
      const int contourBase = (bar % 4 == 0) ? -2 : 0;
      const float contourHeight = (bar % 4 == 0) ? 7.0f : 10.0f;
      for (int i = 0; i < slots; ++i) {
        if (!onset[i]) continue;
        int len = 1;
        while (i + len < slots && !onset[i + len] && len < 4) ++len;
        const size_t chordIndex = std::min(chords.size() - 1, bar + static_cast<size_t>(i / 8));
        const Chord& c = chords[chordIndex];
        const bool lastNote = bar + 2 >= chords.size() && i + len >= slots - 2;
        if (lastNote) {
          pitch = spec.tonic + 24 + c.root;
          while (pitch > top) pitch -= 12;
          len = slots - i;
        } else {
          // The line follows an arch over each phrase: up to a peak, then home.
          const float along = static_cast<float>(i) / slots;
          const int target = spec.tonic + 24 + c.root % 12 + contourBase +
                             static_cast<int>(contourHeight * (along < 0.6f ? along / 0.6f : (1 - along) / 0.4f));
          if (i % 4 == 0) {
            // Strong beats take the chord tone nearest the arch.
            int best = pitch, bestD = 99;
            for (int k = -3; k <= 6; ++k) {
              const int p = spec.tonic + 24 + chordTone(c, k);
              const int d = std::abs(p - target) + (phraseRng.below(3) == 0 ? 2 : 0);
              if (p >= floor && p <= top && d < bestD) {
                bestD = d;
                best = p;
              }
            }
            pitch = best;
          } else {
            int step = 1 + phraseRng.below(2);
            if ((target < pitch) != (phraseRng.below(5) == 0)) step = -step;
            const int next = spec.tonic + 24 + stepInScale(spec.scale, pitch - spec.tonic - 24, step);
            if (next >= floor && next <= top) pitch = next;
          }
        }
        const uint32_t when = at + static_cast<uint32_t>(bar) * kBar + i * kPpq / 2;
        const int velocity = (s.energy == 2 ? 108 : 96) + (i % 4 == 0 ? 8 : 0);
        lead.note(0, when, len * kPpq / 2 - 30, pitch, velocity);
      }
    }
  }

  std::vector<uint8_t> compose() {
    setUp();
    Rng drumRng(spec.seed);
    uint32_t at = 0;
    const size_t sectionCount = spec.sections.size();
    for (size_t si = 0; si < sectionCount; ++si) {
      const Section& s = spec.sections[si];
      const std::vector<Chord> chords = parseChords(s.chords);
      for (size_t b = 0; b < chords.size(); ++b) {
        const bool last = si + 1 == sectionCount && b + 1 == chords.size();
        const uint32_t bar = at + static_cast<uint32_t>(b) * kBar;
        bassBar(bar, chords[b], s.energy, last);
        padBar(bar, chords[b], s.energy, last);
        if (!last && (s.energy == 1 || s.energy == 2 || (s.energy == 0 && spec.arpInIntro))) arpBar(bar, chords[b], s.energy);
        drumBar(bar, s.energy, b == 0, b + 1 == chords.size(), last, drumRng);
      }
      if (s.energy == 1 || s.energy == 2) melody(at, chords, s);
      if (s.energy == 3) {
        // The outro's lead holds the roots, an octave up.
        for (size_t b = 0; b < chords.size(); ++b) {
          lead.note(0, at + static_cast<uint32_t>(b) * kBar, kBar - 40, spec.tonic + 24 + chords[b].root, 92);
        }
      }
      at += static_cast<uint32_t>(chords.size()) * kBar;
    }
    const uint32_t end = at;

    Track conductor;
    conductor.name(spec.title);
    const uint32_t usPerBeat = 60000000u / static_cast<uint32_t>(spec.bpm);
    conductor.meta(0, 0x51, {static_cast<uint8_t>(usPerBeat >> 16), static_cast<uint8_t>(usPerBeat >> 8), static_cast<uint8_t>(usPerBeat)});
    conductor.meta(0, 0x58, {4, 2, 24, 8});

    std::vector<uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 6, kPpq >> 8, kPpq & 0xFF};
    for (Track* t : {&conductor, &lead, &pad, &bass, &arp, &drums}) {
      const std::vector<uint8_t> c = t->chunk(end);
      out.insert(out.end(), c.begin(), c.end());
    }
    return out;
  }
};

}  // namespace

std::vector<uint8_t> composePiece(int which) {
  Composer composer{pieceSpec(which), {}, {}, {}, {}, {}};
  return composer.compose();
}

}  // namespace art
