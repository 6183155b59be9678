// Our keyed sprite blit (qvDraw::DrawObject) against SDL's software blits
// with a colour key, plain and run-length accelerated, on the game's own
// pictures; then the game's real frames, played by the scripted player.
//
//   build/default/bench/bench_blit
//   build/default/bench/bench_blit --benchmark_filter=Keyed    (the blits alone)
//   build/default/bench/bench_blit --benchmark_filter=Game     (the frames alone)
//
// Blits: each case cycles through placements of real sheets (several
// pictures or cells, each at its own spot of an 800x600 back surface). Before
// anything is timed, every placement is drawn by all three blitters over the
// same noisy background and the pictures must agree to the pixel; a case
// whose pictures differ reports an error instead of a time.
//
// Frames: the whole game from the title through stage 1, boss 1, stage 2,
// boss 2 and the ending, at 640x480 and 800x600, several times over; each
// frame's thread CPU time is the median of its runs (the runs play the same
// frames). Per scene the median and the 99th percentile; per stage the
// busiest second (60 frames in a row with the highest mean). The headless
// present keeps no copy of the picture, so a frame is the game's own work:
// what a display then does with the picture is not in it. The full-table
// cases put every record of every enemy, projectile, shot and bomb table into
// play, spread over the band, before each timed frame of a stage's boss fight.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/entry.h"
#include "engine/qv_draw.h"
#include "engine/qv_system.h"
#include "game/enemies/boss.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/player/power_item.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "playthrough/scripted_player.h"
#include "support/entity_tables.h"
#include "support/test_profile.h"

namespace {

// ---- the game, started headless with its own pictures ----------------------

int startedProfile = -1;

void StartGame(int profile) {
  if (startedProfile == profile) return;
  if (startedProfile >= 0) qvSystem::Shutdown();
  headless::Reset();
  SetTestProfile(profile);
  headless::SetLockNamespace("qv-bench-" + std::to_string(::getpid()) + "-");
  headless::SetProgramPath("/nonexistent/qv-bench/vastel");
  headless::KeepPresentPixels(false);
  int status = -1;
  if (!StartUp(&status)) {
    std::fprintf(stderr, "the game did not start\n");
    std::exit(1);
  }
  startedProfile = profile;
}

uint32_t Next(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

// ---- one blit at a time ----------------------------------------------------

// The back surface of the 800x600 profile; the blits are clipped to all of it.
constexpr int kBackW = 800, kBackH = 600;
constexpr int kPlacements = 64;

struct Placement {
  int object;
  platform::Rect from;
  int x, y;
};

struct Piece {
  const int* object;
  platform::Rect from;
};

// Placements of the pieces, in turn, at spots spread over the back surface
// where the whole piece shows.
std::vector<Placement> Place(const std::vector<Piece>& pieces, uint32_t seed) {
  std::vector<Placement> out;
  for (int i = 0; i < kPlacements; ++i) {
    const Piece& p = pieces[i % pieces.size()];
    const int w = p.from.right - p.from.left, h = p.from.bottom - p.from.top;
    const int x = static_cast<int>(Next(seed) % static_cast<uint32_t>(kBackW - w + 1));
    const int y = static_cast<int>(Next(seed) % static_cast<uint32_t>(kBackH - h + 1));
    out.push_back({*p.object, p.from, x, y});
  }
  return out;
}

// Windows of one size at spots spread over each sheet.
std::vector<Piece> Windows(std::initializer_list<const int*> sheets, int w, int h, uint32_t seed) {
  std::vector<Piece> out;
  for (int i = 0; i < 16; ++i) {
    for (const int* sheet : sheets) {
      const platform::Surface& s = *ObjectTable[*sheet].surface;
      const int left = static_cast<int>(Next(seed) % static_cast<uint32_t>(s.width - w + 1));
      const int top = static_cast<int>(Next(seed) % static_cast<uint32_t>(s.height - h + 1));
      out.push_back({sheet, {left, top, left + w, top + h}});
    }
  }
  return out;
}

// Every cell of a sheet that is one row of equal cells.
void AddCells(std::vector<Piece>& out, const int* sheet, int cellW, int cellH) {
  const platform::Surface& s = *ObjectTable[*sheet].surface;
  for (int left = 0; left + cellW <= s.width; left += cellW) out.push_back({sheet, {left, 0, left + cellW, cellH}});
}

struct BlitCase {
  const char* name;
  std::vector<Placement> placements;
};

const std::vector<BlitCase>& BlitCases() {
  static std::vector<BlitCase> cases = [] {
    StartGame(kProfile800x600);
    std::vector<BlitCase> out;
    auto whole = [](std::initializer_list<const int*> sheets) {
      std::vector<Piece> pieces;
      for (const int* s : sheets) pieces.push_back({s, {0, 0, ObjectTable[*s].width, ObjectTable[*s].height}});
      return pieces;
    };
    out.push_back({"60x60", Place(whole({&BLZ1, &BLW21, &POWER, &MYLZ2, &BLZS10, &BLW31}), 1)});
    out.push_back({"80x80", Place(whole({&FBOM1}), 2)});
    out.push_back({"400x300", Place(whole({&BOSS1, &BOSS2, &BOSS1t3}), 3)});
    // The far background (no transparent pixel) and the near one (mostly black).
    out.push_back({"640x478_back", Place({{&BACK1, {0, 0, 640, 478}}}, 4)});
    out.push_back({"640x478_overlay", Place({{&BACK1U, {0, 0, 640, 478}}}, 5)});
    // Cells of the bullet and digit sheets, and 120x90 windows anywhere in
    // the large sheets.
    std::vector<Piece> cells;
    AddCells(cells, &VAL2024, 20, 20);
    AddCells(cells, &VAL1624, 16, 16);
    AddCells(cells, &SUJI09, 20, 25);
    out.push_back({"sheet_cells", Place(cells, 6)});
    out.push_back({"sheet_window", Place(Windows({&BOSS2, &MISO1, &HLB11, &MY1RC10}, 120, 90, 7), 8)});
    return out;
  }();
  return cases;
}

// SDL's copies of the game's pictures: with a colour key, and with the key
// and run-length acceleration.
struct SdlSet {
  SDL_Surface* back = nullptr;
  SDL_Surface* plain[kObjectCount] = {};
  SDL_Surface* rle[kObjectCount] = {};
};

SDL_Surface* SdlCopyOf(const platform::Surface& s, bool rle) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < s.height; ++y) {
    std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch, s.pixels + y * s.width, s.width * 4u);
  }
  SDL_SetColorKey(out, SDL_TRUE, 0);
  if (rle) SDL_SetSurfaceRLE(out, 1);
  return out;
}

SdlSet& Sdl() {
  static SdlSet set;
  if (!set.back) {
    StartGame(kProfile800x600);
    set.back = SDL_CreateRGBSurfaceWithFormat(0, kBackW, kBackH, 32, SDL_PIXELFORMAT_RGB888);
    for (int i = kFirstLoadedObject; i < kObjectCount; ++i) {
      if (!ObjectTable[i].surface) continue;
      set.plain[i] = SdlCopyOf(*ObjectTable[i].surface, false);
      set.rle[i] = SdlCopyOf(*ObjectTable[i].surface, true);
    }
  }
  return set;
}

enum class Blitter { Ours, SdlPlain, SdlRle };

void BlitOnce(Blitter b, const Placement& p) {
  if (b == Blitter::Ours) {
    qvDraw::DrawObject(p.x, p.y, p.object, p.from.left, p.from.top, p.from.right, p.from.bottom);
    return;
  }
  SdlSet& sdl = Sdl();
  SDL_Rect from{p.from.left, p.from.top, p.from.right - p.from.left, p.from.bottom - p.from.top};
  SDL_Rect to{p.x, p.y, 0, 0};
  SDL_BlitSurface(b == Blitter::Ours ? nullptr : b == Blitter::SdlRle ? sdl.rle[p.object] : sdl.plain[p.object],
                  &from, sdl.back, &to);
}

uint32_t* BackPixels(Blitter b, int* pitch) {
  if (b == Blitter::Ours) {
    *pitch = DrawDevice.back->width;
    return DrawDevice.back->pixels;
  }
  *pitch = Sdl().back->pitch / 4;
  return static_cast<uint32_t*>(Sdl().back->pixels);
}

void PaintNoise(Blitter b) {
  int pitch = 0;
  uint32_t* px = BackPixels(b, &pitch);
  uint32_t seed = 99;
  for (int y = 0; y < kBackH; ++y) {
    for (int x = 0; x < kBackW; ++x) px[y * pitch + x] = Next(seed) & 0xFFFFFF;
  }
}

bool SamePicture(std::string* why) {
  int ourPitch = 0, sdlPitch = 0;
  const uint32_t* ours = BackPixels(Blitter::Ours, &ourPitch);
  const uint32_t* sdl = BackPixels(Blitter::SdlPlain, &sdlPitch);
  for (int y = 0; y < kBackH; ++y) {
    for (int x = 0; x < kBackW; ++x) {
      if (ours[y * ourPitch + x] != sdl[y * sdlPitch + x]) {
        *why = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return false;
      }
    }
  }
  return true;
}

// Ours against SDL plain, then ours against SDL with run-length acceleration,
// placement by placement over the same background.
bool SameAsSdl(const BlitCase& c, std::string* why) {
  for (Blitter other : {Blitter::SdlPlain, Blitter::SdlRle}) {
    PaintNoise(Blitter::Ours);
    PaintNoise(Blitter::SdlPlain);
    for (const Placement& p : c.placements) {
      BlitOnce(Blitter::Ours, p);
      BlitOnce(other, p);
      if (!SamePicture(why)) {
        *why = std::string(c.name) + (other == Blitter::SdlRle ? " (RLE)" : "") + ": " + *why;
        return false;
      }
    }
  }
  return true;
}

void Keyed(benchmark::State& state, Blitter b) {
  const BlitCase& c = BlitCases()[static_cast<size_t>(state.range(0))];
  Sdl();
  StartGame(kProfile800x600);
  const ClipRectRecord savedClip = ClipRect;
  ClipRect = {0, 0, kBackW, kBackH};
  std::string why;
  if (!SameAsSdl(c, &why)) {
    ClipRect = savedClip;
    state.SkipWithError(("pictures differ: " + why).c_str());
    return;
  }
  state.SetLabel(c.name);
  SDL_SetClipRect(Sdl().back, nullptr);
  size_t i = 0;
  int64_t pixels = 0;
  for (auto _ : state) {
    const Placement& p = c.placements[i];
    BlitOnce(b, p);
    pixels += static_cast<int64_t>(p.from.right - p.from.left) * (p.from.bottom - p.from.top);
    if (++i == c.placements.size()) i = 0;
    benchmark::ClobberMemory();
  }
  ClipRect = savedClip;
  state.counters["pixels_per_second"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

void BM_KeyedOurs(benchmark::State& state) { Keyed(state, Blitter::Ours); }
void BM_KeyedSdl(benchmark::State& state) { Keyed(state, Blitter::SdlPlain); }
void BM_KeyedSdlRle(benchmark::State& state) { Keyed(state, Blitter::SdlRle); }

constexpr int kBlitCaseCount = 7;
// Side by side per case: ours, SDL plain, SDL RLE.
void RegisterBlits() {
  for (int i = 0; i < kBlitCaseCount; ++i) {
    benchmark::RegisterBenchmark("BM_KeyedOurs", BM_KeyedOurs)->Arg(i)->ArgName("case");
    benchmark::RegisterBenchmark("BM_KeyedSdl", BM_KeyedSdl)->Arg(i)->ArgName("case");
    benchmark::RegisterBenchmark("BM_KeyedSdlRle", BM_KeyedSdlRle)->Arg(i)->ArgName("case");
  }
}

// ---- the game's frames -----------------------------------------------------

enum Scene { kTitle, kStage1, kBoss1, kStage2, kBoss2, kEnding, kSceneCount };
constexpr const char* kSceneNames[kSceneCount] = {"title", "stage1", "boss1", "stage2", "boss2", "ending"};

int64_t ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

Scene SceneNow() {
  switch (SceneState.scene) {
    case kSceneStage1: return Boss1State.clock > 0.0f ? kBoss1 : kStage1;
    case kSceneStage2: return Boss2State.clock > 0.0f ? kBoss2 : kStage2;
    case kSceneEnding: return kEnding;
    default: return kTitle;
  }
}

// Runs loop turns, 1 ms of virtual time per idle turn, until a scene frame
// has run; returns the thread CPU time of the turn that ran it, or -1.
int64_t RunTimedFrame() {
  int exitCode = 0;
  for (int guard = 0; guard < 1000; ++guard) {
    const bool idle = headless::PendingMessages() == 0;
    const int64_t lastFrame = FrameClock.lastCount;
    const int64_t start = ThreadCpuNs();
    if (!RunLoopTurn(&exitCode)) return -1;
    const int64_t took = ThreadCpuNs() - start;
    if (idle) headless::AdvanceMs(1);
    if (FrameClock.lastCount != lastFrame) return took;
  }
  return -1;
}

struct Frames {
  std::vector<Scene> scene;
  std::vector<int64_t> ns;
  bool Run() {
    const Scene s = SceneNow();
    const int64_t took = RunTimedFrame();
    if (took < 0) return false;
    scene.push_back(s);
    ns.push_back(took);
    return true;
  }
};

// The playthrough test's game: the title's attract run, Enter, both stages to
// their clears, the ending to its credits, Space, the title again.
bool PlayOnce(Frames& f) {
  ScriptedPlayer player;
  auto press = [&f](int key) {
    headless::PushKeyDown(key);
    const bool ran = f.Run();
    headless::PushKeyUp(key);
    return ran;
  };
  for (int i = 0; i < 120; ++i) {
    if (!f.Run()) return false;
  }
  if (!press(platform::kKeyEnter)) return false;
  for (SceneId next : {kSceneStage2, kSceneEnding}) {
    while (SceneState.scene != next) {
      if (f.ns.size() > 70'000) return false;
      player.Act();
      if (!f.Run()) return false;
    }
  }
  player.LetGo();
  while (GameState.progress < 2100.0f && SceneState.scene == kSceneEnding) {
    if (!f.Run()) return false;
  }
  if (!press(platform::kKeySpace)) return false;
  for (int i = 0; i < 120; ++i) {
    if (!f.Run()) return false;
  }
  return SceneState.scene == kSceneTitle;
}

constexpr int kPlays = 3;

struct SceneFigures {
  double medianMs = 0, p99Ms = 0;
  int frames = 0;
};
struct ProfileFigures {
  SceneFigures scene[kSceneCount];
  double busiestMs[kSceneCount] = {};  // per stage scene: the busiest second's mean
  bool ok = false;
};

double Quantile(std::vector<int64_t> v, double q) {
  if (v.empty()) return 0;
  const size_t at = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(at), v.end());
  return static_cast<double>(v[at]) / 1e6;
}

const ProfileFigures& PlayedFigures(int profile) {
  static ProfileFigures figures[kProfileCount];
  static bool played[kProfileCount] = {};
  ProfileFigures& out = figures[profile];
  if (played[profile]) return out;
  played[profile] = true;
  std::vector<Frames> plays(kPlays);
  for (Frames& f : plays) {
    startedProfile = -1;  // a fresh start for every play
    qvSystem::Shutdown();
    StartGame(profile);
    if (!PlayOnce(f) || f.ns.size() != plays[0].ns.size()) return out;
  }
  // Each frame: the median of its plays.
  Frames frame = plays[0];
  for (size_t i = 0; i < frame.ns.size(); ++i) {
    std::vector<int64_t> runs;
    for (const Frames& f : plays) runs.push_back(f.ns[i]);
    frame.ns[i] = static_cast<int64_t>(Quantile(runs, 0.5) * 1e6);
  }
  for (int s = 0; s < kSceneCount; ++s) {
    std::vector<int64_t> ns;
    for (size_t i = 0; i < frame.ns.size(); ++i) {
      if (frame.scene[i] == s) ns.push_back(frame.ns[i]);
    }
    out.scene[s] = {Quantile(ns, 0.5), Quantile(ns, 0.99), static_cast<int>(ns.size())};
    // The busiest second: 60 frames in a row of this scene, highest mean.
    int64_t sum = 0;
    size_t run = 0;
    for (size_t i = 0; i < frame.ns.size(); ++i) {
      if (frame.scene[i] != s) {
        run = 0;
        sum = 0;
        continue;
      }
      sum += frame.ns[i];
      if (++run > 60) sum -= frame.ns[i - 60];
      if (run >= 60) out.busiestMs[s] = std::max(out.busiestMs[s], static_cast<double>(sum) / 60 / 1e6);
    }
  }
  out.ok = true;
  return out;
}

void BM_GameFrames(benchmark::State& state) {
  const int profile = static_cast<int>(state.range(0));
  const int scene = static_cast<int>(state.range(1));
  const ProfileFigures& f = PlayedFigures(profile);
  if (!f.ok) {
    state.SkipWithError("the scripted game did not play through");
    return;
  }
  const SceneFigures& s = f.scene[scene];
  for (auto _ : state) state.SetIterationTime(s.medianMs / 1e3);
  state.SetLabel(std::string(kDisplayProfiles[profile].name) + " " + kSceneNames[scene]);
  state.counters["median_ms"] = s.medianMs;
  state.counters["p99_ms"] = s.p99Ms;
  state.counters["frames"] = s.frames;
  if (scene != kTitle && scene != kEnding) state.counters["busiest_second_ms"] = f.busiestMs[scene];
}

// Every record of every entity table in play, spread over the band, the ship
// kept alive, a bomb going off.
void FillEveryTable(uint32_t& seed) {
  const int top = CurrentProfile().bandTop;
  auto place = [&](auto& r) {
    r.active = 1;
    r.x = static_cast<float>(Next(seed) % static_cast<uint32_t>(rightEdge()));
    r.y = static_cast<float>(top + static_cast<int>(Next(seed) % kBandHeight));
  };
  auto fill = [&](auto& table) {
    if constexpr (requires { table.shots; }) {
      for (auto& r : table.shots) place(r);
    } else {
      for (auto& entry : table) {
        if constexpr (requires { entry.shots; }) {
          for (auto& r : entry.shots) place(r);
        } else if constexpr (requires { entry.active; }) {
          place(entry);
        } else {
          for (auto& r : entry) place(r);
        }
      }
    }
  };
  EveryEntityTable(fill);
  GameState.invulnerable = 1;
  GameState.invulnerableTimer = 0;
  GameState.energy = 100;
  GameState.bombActive = 1;
}

void BM_GameFullTables(benchmark::State& state) {
  const int profile = static_cast<int>(state.range(0));
  const SceneId stage = state.range(1) == 1 ? kSceneStage1 : kSceneStage2;
  startedProfile = -1;
  qvSystem::Shutdown();
  StartGame(profile);
  Frames f;
  for (int i = 0; i < 10; ++i) f.Run();
  headless::PushKeyDown(platform::kKeyEnter);
  f.Run();
  headless::PushKeyUp(platform::kKeyEnter);
  SceneState.scene = stage;
  for (int i = 0; i < 60; ++i) f.Run();  // past the transition
  // Into the boss fight, the boss attacking.
  BossState& boss = stage == kSceneStage1 ? Boss1State : Boss2State;
  GameState.progress = stage == kSceneStage1 ? 1300.0f : 1550.0f;
  boss.hp = (stage == kSceneStage1 ? kBoss1AttackHp : kBoss2AttackHp) - 1.0f;
  boss.attackCounter = 900;
  uint32_t seed = 2024;
  std::vector<int64_t> ns;
  for (auto _ : state) {
    FillEveryTable(seed);
    const int64_t took = RunTimedFrame();
    if (took < 0 || SceneState.scene != stage) {
      state.SkipWithError("the stage ended");
      return;
    }
    ns.push_back(took);
    state.SetIterationTime(static_cast<double>(took) / 1e9);
  }
  state.SetLabel(std::string(kDisplayProfiles[profile].name) + (stage == kSceneStage1 ? " stage1" : " stage2"));
  state.counters["median_ms"] = Quantile(ns, 0.5);
  state.counters["p99_ms"] = Quantile(ns, 0.99);
}

void RegisterFrames() {
  for (int profile : {kProfile640x480, kProfile800x600}) {
    for (int scene = 0; scene < kSceneCount; ++scene) {
      benchmark::RegisterBenchmark("BM_GameFrames", BM_GameFrames)
          ->Args({profile, scene})
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (int profile : {kProfile640x480, kProfile800x600}) {
    for (int stage : {1, 2}) {
      benchmark::RegisterBenchmark("BM_GameFullTables", BM_GameFullTables)
          ->Args({profile, stage})
          ->Iterations(500)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterBlits();
  RegisterFrames();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (startedProfile >= 0) qvSystem::Shutdown();
  return 0;
}
