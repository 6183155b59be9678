// Our keyed sprite blit (qvDraw::DrawObject) against SDL's software blit with
// a colour key, on the same pixels, and a whole frame of each.
//
//   build/default/bench/bench_blit
//
// Each pair of results (Ours/..., Sdl/...) draws the same picture; the
// pixels_per_second counters compare directly. SdlRle/... is SDL with its
// run-length acceleration, for reference.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "platform/platform.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kBandTop = 90, kBandBottom = 390;

struct Size {
  int width, height;
};
// The sizes the game draws: small and large enemies, a boss part, a background.
constexpr Size kSizes[] = {{60, 60}, {80, 80}, {400, 300}, {640, 478}};
constexpr int kBackground = 3;

// A sprite: a shaded disc on black, about 70% of it drawn. The background is
// a dense picture with a black pixel here and there.
uint32_t SpritePixel(int x, int y, int w, int h) {
  const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
  if (dx * dx + dy * dy > 0.9) return 0;
  return 0x400000u + static_cast<uint32_t>((x * 7) & 0xFF) * 0x100u + static_cast<uint32_t>((y * 5) & 0xFF);
}
uint32_t BackgroundPixel(int x, int y) {
  if ((x * 31 + y * 17) % 97 == 0) return 0;
  return 0x102030u + static_cast<uint32_t>((x + y) & 0x3F) * 0x10101u;
}
// A layer drawn over the background: mostly black, with bands of colour.
uint32_t OverlayPixel(int x, int y) { return ((x / 40 + y / 30) % 5 == 0) ? 0x204060u : 0; }

template <typename Paint>
void Fill(uint32_t* pixels, int w, int h, Paint paint) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels[y * w + x] = paint(x, y);
  }
}

// ---- ours ------------------------------------------------------------------

// Slots: 4 + size index for the sprites, 8 for the overlay layer, 9 and 10
// for the frame's small sprites.
constexpr int kFirstSprite = 4, kOverlay = 8, kBullet = 9, kEnemy = 10;

platform::Surface* MakeObject(int slot, int w, int h) {
  platform::Surface* s = platform::CreateSurface(w, h);
  ObjectTable[slot].surface = s;
  ObjectTable[slot].width = static_cast<uint16_t>(w);
  ObjectTable[slot].height = static_cast<uint16_t>(h);
  return s;
}

void SetUpOurs() {
  if (DrawDevice.back) return;
  DrawDevice.back = platform::CreateSurface(kWidth, kHeight);
  DisplaySettings.width = kWidth;
  DisplaySettings.height = kHeight;
  DisplaySettings.presentSource = {0, 0, kWidth, kHeight};
  for (int i = 0; i < 4; ++i) {
    const Size s = kSizes[i];
    platform::Surface* o = MakeObject(kFirstSprite + i, s.width, s.height);
    if (i == kBackground) {
      Fill(o->pixels, s.width, s.height, BackgroundPixel);
    } else {
      Fill(o->pixels, s.width, s.height, [&](int x, int y) { return SpritePixel(x, y, s.width, s.height); });
    }
  }
  Fill(MakeObject(kOverlay, 640, 478)->pixels, 640, 478, OverlayPixel);
  Fill(MakeObject(kBullet, 16, 16)->pixels, 16, 16, [](int x, int y) { return SpritePixel(x, y, 16, 16); });
  Fill(MakeObject(kEnemy, 32, 32)->pixels, 32, 32, [](int x, int y) { return SpritePixel(x, y, 32, 32); });
}

// ---- SDL -------------------------------------------------------------------

struct SdlSet {
  SDL_Surface* back = nullptr;
  SDL_Surface* primary = nullptr;
  SDL_Surface* sprite[4] = {};
  SDL_Surface* rle[4] = {};
  SDL_Surface* overlay = nullptr;
  SDL_Surface* bullet = nullptr;
  SDL_Surface* enemy = nullptr;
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
    SetUpOurs();
    set.back = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    set.primary = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    for (int i = 0; i < 4; ++i) {
      set.sprite[i] = SdlCopyOf(*ObjectTable[kFirstSprite + i].surface, false);
      set.rle[i] = SdlCopyOf(*ObjectTable[kFirstSprite + i].surface, true);
    }
    set.overlay = SdlCopyOf(*ObjectTable[kOverlay].surface, false);
    set.bullet = SdlCopyOf(*ObjectTable[kBullet].surface, false);
    set.enemy = SdlCopyOf(*ObjectTable[kEnemy].surface, false);
  }
  return set;
}

// ---- one sprite ------------------------------------------------------------

void Pixels(benchmark::State& state, const Size& s) {
  state.counters["pixels_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * s.width * s.height, benchmark::Counter::kIsRate);
}

void BM_OursKeyed(benchmark::State& state) {
  SetUpOurs();
  const int i = static_cast<int>(state.range(0));
  const Size s = kSizes[i];
  ClipRect = {0, 0, kWidth, kHeight};  // the same pixels as SDL's blit
  for (auto _ : state) {
    qvDraw::DrawObject(0, 1, kFirstSprite + i, 0, 0, s.width, s.height);
    benchmark::ClobberMemory();
  }
  Pixels(state, s);
}

void SdlKeyed(benchmark::State& state, bool rle) {
  SdlSet& sdl = Sdl();
  const int i = static_cast<int>(state.range(0));
  const Size s = kSizes[i];
  SDL_Surface* sprite = rle ? sdl.rle[i] : sdl.sprite[i];
  SDL_SetClipRect(sdl.back, nullptr);
  for (auto _ : state) {
    SDL_Rect to{0, 1, s.width, s.height};
    SDL_BlitSurface(sprite, nullptr, sdl.back, &to);
    benchmark::ClobberMemory();
  }
  Pixels(state, s);
}
void BM_SdlKeyed(benchmark::State& state) { SdlKeyed(state, false); }
void BM_SdlRleKeyed(benchmark::State& state) { SdlKeyed(state, true); }

BENCHMARK(BM_OursKeyed)->DenseRange(0, 3)->ArgName("size");
BENCHMARK(BM_SdlKeyed)->DenseRange(0, 3)->ArgName("size");
BENCHMARK(BM_SdlRleKeyed)->DenseRange(0, 3)->ArgName("size");

// ---- a whole frame ---------------------------------------------------------

// 300 small sprites spread over the band, some hanging over its edges.
struct Placed {
  int x, y;
  bool enemy;
};
const std::vector<Placed>& FrameSprites() {
  static std::vector<Placed> sprites = [] {
    std::vector<Placed> out;
    uint32_t seed = 12345;
    for (int i = 0; i < 300; ++i) {
      seed = seed * 1103515245u + 12345u;
      const int x = static_cast<int>(seed >> 8) % (kWidth + 40) - 20;
      seed = seed * 1103515245u + 12345u;
      const int y = kBandTop - 20 + static_cast<int>(seed >> 8) % (kBandBottom - kBandTop + 40);
      out.push_back({x, y, i % 4 == 0});
    }
    return out;
  }();
  return sprites;
}

void BM_OursFrame(benchmark::State& state) {
  SetUpOurs();
  ClipRect = {0, kBandTop, kWidth, kBandBottom};
  const std::vector<Placed>& sprites = FrameSprites();
  for (auto _ : state) {
    qvDraw::Clear();
    qvDraw::DrawObject(0, kBandTop, kFirstSprite + kBackground, 0, 0, 640, 478);
    qvDraw::DrawObject(0, kBandTop, kOverlay, 0, 0, 640, 478);
    for (const Placed& p : sprites) {
      if (p.enemy) {
        qvDraw::DrawObject(p.x, p.y, kEnemy, 0, 0, 32, 32);
      } else {
        qvDraw::DrawObject(p.x, p.y, kBullet, 0, 0, 16, 16);
      }
    }
    qvDraw::SetVBlankWait(1);
    qvDraw::Present();
    benchmark::ClobberMemory();
  }
}

void BM_SdlFrame(benchmark::State& state) {
  SdlSet& sdl = Sdl();
  const SDL_Rect band{0, kBandTop, kWidth, kBandBottom - kBandTop};
  const std::vector<Placed>& sprites = FrameSprites();
  for (auto _ : state) {
    SDL_SetClipRect(sdl.back, nullptr);
    SDL_FillRect(sdl.back, nullptr, 0);
    SDL_SetClipRect(sdl.back, &band);
    SDL_Rect to{0, kBandTop, 640, 478};
    SDL_BlitSurface(sdl.sprite[kBackground], nullptr, sdl.back, &to);
    to = {0, kBandTop, 640, 478};
    SDL_BlitSurface(sdl.overlay, nullptr, sdl.back, &to);
    for (const Placed& p : sprites) {
      SDL_Rect at{p.x, p.y, 0, 0};
      SDL_BlitSurface(p.enemy ? sdl.enemy : sdl.bullet, nullptr, sdl.back, &at);
    }
    // The present: the whole back surface copied once.
    SDL_BlitSurface(sdl.back, nullptr, sdl.primary, nullptr);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_OursFrame);
BENCHMARK(BM_SdlFrame);

}  // namespace

BENCHMARK_MAIN();
