#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QV_X86 1
#endif

namespace platform {
namespace {

// Cut `from` (in src) and the destination (x, y) so that both lie inside their
// surfaces. Returns false when nothing is left.
bool Bound(const Surface& dst, int& x, int& y, const Surface& src, Rect& from) {
  if (!dst.pixels || !src.pixels) return false;
  if (from.left < 0) { x -= from.left; from.left = 0; }
  if (from.top < 0) { y -= from.top; from.top = 0; }
  from.right = std::min(from.right, src.width);
  from.bottom = std::min(from.bottom, src.height);
  if (x < 0) { from.left -= x; x = 0; }
  if (y < 0) { from.top -= y; y = 0; }
  from.right = std::min(from.right, from.left + (dst.width - x));
  from.bottom = std::min(from.bottom, from.top + (dst.height - y));
  return from.right > from.left && from.bottom > from.top;
}

// A bounded copy in row terms: `rows` rows of `width` pixels, each row of the
// source `srcStride` pixels after the last, each of the destination `dstStride`.
struct Rows {
  uint32_t* out;
  const uint32_t* in;
  int width;
  int rows;
  size_t dstStride;
  size_t srcStride;
};

Rows MakeRows(Surface& dst, int x, int y, const Surface& src, const Rect& from) {
  return {dst.pixels + static_cast<size_t>(y) * dst.width + x,
          src.pixels + static_cast<size_t>(from.top) * src.width + from.left,
          from.right - from.left,
          from.bottom - from.top,
          static_cast<size_t>(dst.width),
          static_cast<size_t>(src.width)};
}

constexpr uint32_t kColorMask = 0x00FFFFFF;
// Cells of a sheet at most this wide are copied by testing their pixels.
constexpr int kNarrowCell = 32;

inline bool Transparent(uint32_t p) { return (p & kColorMask) == kColorKey; }

}  // namespace

// One run of opaque pixels: columns start to end (end exclusive) of a row.
// Its pixels lie in OpaqueRuns.packed from `at` on.
struct OpaqueSpan {
  uint32_t at;
  uint16_t row;
  uint16_t start;
  uint16_t end;
};

// The opaque pixels are kept once more, packed run after run: a copy reads
// only them, one after the other, and a sprite's source takes as many cache
// lines as it has pixels to show.
struct OpaqueRuns {
  size_t bytes = 0;               // all that these runs take, this record included
  bool opaque = false;            // no transparent pixel at all: rows copy whole
  uint32_t* rowStart = nullptr;   // height + 1 entries: row y's runs are spans[rowStart[y]..rowStart[y + 1])
  OpaqueSpan* spans = nullptr;
  uint32_t* packed = nullptr;     // the opaque pixels, in the order of the spans
};

namespace {

// Moves n pixels. Runs up to 16 vectors long take fixed groups of moves by
// size class, the first half from the run's start and the second ending
// flush with its end (the two may overlap), so the branches follow the size
// class rather than the exact length, which changes from row to row of a
// sprite; longer runs take aligned stores (MoveLong). kBytes is the
// vector size (16 or 32): the fixed-size copies become vector moves where
// this is inlined into a caller built for such vectors.
//
// One vector's move is an assignment of a vector type that may sit at any
// pixel (a fixed-size memcpy would be cut into 16-byte moves for most
// processors' tuning).
template <int kBytes>
__attribute__((always_inline)) inline void MoveVector(uint32_t* out, const uint32_t* in) {
  typedef uint32_t Vector __attribute__((vector_size(kBytes), aligned(4), may_alias));
  *reinterpret_cast<Vector*>(out) = *reinterpret_cast<const Vector*>(in);
}

// Long runs: one move at the start, then moves whose stores are aligned to
// the vector size (an unaligned store that crosses a cache line costs two),
// four at a time, and the last four ending flush with the run. `ahead`, when
// not 0, is how far past each store to ask for the cache lines to be written
// next (a prefetch only: it may point past the surface).
template <int kBytes>
__attribute__((always_inline)) inline void MoveLong(uint32_t* out, const uint32_t* in, int n, ptrdiff_t ahead) {
  constexpr int k = kBytes / 4;
  typedef uint32_t Vector __attribute__((vector_size(kBytes), aligned(4), may_alias));
  typedef uint32_t AlignedVector __attribute__((vector_size(kBytes), aligned(kBytes), may_alias));
  MoveVector<kBytes>(out, in);
  int i = static_cast<int>((kBytes - (reinterpret_cast<uintptr_t>(out) & (kBytes - 1))) & (kBytes - 1)) / 4;
  for (; i + 4 * k <= n; i += 4 * k) {
    if (ahead != 0) {
      __builtin_prefetch(reinterpret_cast<const char*>(out + i) + ahead, 1);
      __builtin_prefetch(reinterpret_cast<const char*>(out + i) + ahead + 64, 1);
    }
    for (int v = 0; v < 4; ++v) {
      *reinterpret_cast<AlignedVector*>(out + i + v * k) = *reinterpret_cast<const Vector*>(in + i + v * k);
    }
  }
  for (int v = 4; v > 0; --v) MoveVector<kBytes>(out + n - v * k, in + n - v * k);
}

template <int kBytes>
__attribute__((always_inline)) inline void MoveGroup(uint32_t* out, const uint32_t* in, int n, int vectors) {
  constexpr int k = kBytes / 4;
  for (int i = 0; i < vectors; ++i) MoveVector<kBytes>(out + i * k, in + i * k);
  for (int i = vectors; i > 0; --i) MoveVector<kBytes>(out + n - i * k, in + n - i * k);
}

template <int kBytes>
__attribute__((always_inline)) inline void MovePixels(uint32_t* out, const uint32_t* in, int n, ptrdiff_t ahead = 0) {
  constexpr int k = kBytes / 4;
  if (n >= 2 * k) {
    if (n > 16 * k) {
      MoveLong<kBytes>(out, in, n, ahead);
    } else if (n > 8 * k) {
      MoveGroup<kBytes>(out, in, n, n > 12 * k ? 8 : 6);
    } else if (n > 4 * k) {
      MoveGroup<kBytes>(out, in, n, n > 6 * k ? 4 : 3);
    } else {
      MoveGroup<kBytes>(out, in, n, 2);
    }
  } else if (n >= k) {
    MoveGroup<kBytes>(out, in, n, 1);
  } else if (kBytes > 16 && n >= 4) {
    MoveVector<16>(out, in);
    MoveVector<16>(out + n - 4, in + n - 4);
  } else if (n >= 2) {
    __builtin_memcpy(out, in, 8);
    __builtin_memcpy(out + n - 2, in + n - 2, 8);
  } else if (n == 1) {
    out[0] = in[0];
  }
}

// The first run of a row that ends after column `left`: rows of wide sheets
// hold many runs, and a cell far along the sheet should not walk them all.
inline const OpaqueSpan* FirstSpanAfter(const OpaqueSpan* span, const OpaqueSpan* last, int left) {
  if (last - span > 8) {
    return std::partition_point(span, last, [left](const OpaqueSpan& s) { return s.end <= left; });
  }
  while (span != last && span->end <= left) ++span;
  return span;
}

// The keyed copy from a picture with recorded runs. (left, top) is the
// source rectangle's corner; only the parts of runs inside it are moved.
template <int kBytes>
__attribute__((always_inline)) inline void RunRowsOf(const Rows& r, const OpaqueRuns& runs, int left, int top,
                                                     bool wholeRows) {
  uint32_t* out = r.out;
  const uint32_t* in = r.in;
  // Long runs ask for the destination two rows further down while they
  // store, so that its cache lines are on their way when those rows come.
  const ptrdiff_t ahead = static_cast<ptrdiff_t>(2 * r.dstStride * sizeof(uint32_t));
  if (runs.opaque) {
    for (int row = 0; row < r.rows; ++row, out += r.dstStride, in += r.srcStride) {
      MovePixels<kBytes>(out, in, r.width, ahead);
    }
    return;
  }
  const uint32_t* rowStart = runs.rowStart + top;
  if (wholeRows) {
    // The whole width of the picture: every run of the rows as it was
    // recorded, in one pass over the runs, without a loop per row.
    const OpaqueSpan* span = runs.spans + rowStart[0];
    const OpaqueSpan* last = runs.spans + rowStart[r.rows];
    if (span == last) return;
    const uint32_t* packed = runs.packed + span->at;
    for (; span != last; ++span) {
      const size_t row = static_cast<size_t>(span->row - top);
      const int n = span->end - span->start;
      MovePixels<kBytes>(out + row * r.dstStride + span->start, packed, n, ahead);
      packed += n;
    }
    return;
  }
  const int right = left + r.width;
  for (int row = 0; row < r.rows; ++row, out += r.dstStride) {
    const OpaqueSpan* last = runs.spans + rowStart[row + 1];
    for (const OpaqueSpan* span = FirstSpanAfter(runs.spans + rowStart[row], last, left);
         span != last && span->start < right; ++span) {
      const int from = std::max<int>(span->start, left);
      const int to = std::min<int>(span->end, right);
      MovePixels<kBytes>(out + (from - left), runs.packed + span->at + (from - span->start), to - from, ahead);
    }
  }
}

// The keyed row loops: a source pixel whose colour is the key leaves the
// destination pixel as it was. The vector loops blend whole groups of pixels
// with a mask made from one compare, so there is no branch per pixel; a group
// that is wholly transparent (most of a sprite's border) is skipped without
// touching the destination, and a wholly opaque one is stored without
// reading it.
inline void KeyedTail(uint32_t* out, const uint32_t* in, int from, int width) {
  for (int i = from; i < width; ++i) {
    const uint32_t p = in[i];
    if ((p & kColorMask) != kColorKey) out[i] = p;
  }
}

#if QV_X86
void KeyedRowsSse2(const Rows& r) {
  const __m128i mask = _mm_set1_epi32(static_cast<int>(kColorMask));
  const __m128i key = _mm_set1_epi32(static_cast<int>(kColorKey));
  uint32_t* out = r.out;
  const uint32_t* in = r.in;
  for (int row = 0; row < r.rows; ++row, out += r.dstStride, in += r.srcStride) {
    int i = 0;
    for (; i + 4 <= r.width; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(s, mask), key);
      const int bits = _mm_movemask_epi8(keep);
      if (bits == 0xFFFF) continue;
      __m128i* o = reinterpret_cast<__m128i*>(out + i);
      const __m128i d = _mm_loadu_si128(o);
      _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s)));
    }
    KeyedTail(out, in, i, r.width);
  }
}

__attribute__((target("avx2"))) void KeyedRowsAvx2(const Rows& r) {
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(kColorMask));
  const __m256i key = _mm256_set1_epi32(static_cast<int>(kColorKey));
  uint32_t* out = r.out;
  const uint32_t* in = r.in;
  for (int row = 0; row < r.rows; ++row, out += r.dstStride, in += r.srcStride) {
    int i = 0;
    for (; i + 16 <= r.width; i += 16) {
      const __m256i s0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
      const __m256i s1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 8));
      const __m256i k0 = _mm256_cmpeq_epi32(_mm256_and_si256(s0, mask), key);
      const __m256i k1 = _mm256_cmpeq_epi32(_mm256_and_si256(s1, mask), key);
      const __m256i both = _mm256_packs_epi32(k0, k1);
      const int bits = _mm256_movemask_epi8(both);
      if (bits == -1) continue;
      __m256i* o = reinterpret_cast<__m256i*>(out + i);
      if (bits == 0) {
        _mm256_storeu_si256(o, s0);
        _mm256_storeu_si256(o + 1, s1);
        continue;
      }
      _mm256_storeu_si256(o, _mm256_blendv_epi8(s0, _mm256_loadu_si256(o), k0));
      _mm256_storeu_si256(o + 1, _mm256_blendv_epi8(s1, _mm256_loadu_si256(o + 1), k1));
    }
    for (; i + 8 <= r.width; i += 8) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
      const __m256i keep = _mm256_cmpeq_epi32(_mm256_and_si256(s, mask), key);
      const int bits = _mm256_movemask_epi8(keep);
      if (bits == -1) continue;
      __m256i* o = reinterpret_cast<__m256i*>(out + i);
      _mm256_storeu_si256(o, bits == 0 ? s : _mm256_blendv_epi8(s, _mm256_loadu_si256(o), keep));
    }
    if (i + 4 <= r.width) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(s, _mm256_castsi256_si128(mask)),
                                           _mm256_castsi256_si128(key));
      __m128i* o = reinterpret_cast<__m128i*>(out + i);
      _mm_storeu_si128(o, _mm_blendv_epi8(s, _mm_loadu_si128(o), keep));
      i += 4;
    }
    KeyedTail(out, in, i, r.width);
  }
}

void RunRowsSse2(const Rows& r, const OpaqueRuns& runs, int left, int top, bool wholeRows) {
  RunRowsOf<16>(r, runs, left, top, wholeRows);
}

__attribute__((target("avx2"))) void RunRowsAvx2(const Rows& r, const OpaqueRuns& runs, int left, int top,
                                                 bool wholeRows) {
  RunRowsOf<32>(r, runs, left, top, wholeRows);
}

using KeyedRowsFn = void (*)(const Rows&);
using RunRowsFn = void (*)(const Rows&, const OpaqueRuns&, int, int, bool);

// Chosen on the first copy from what this processor has.
KeyedRowsFn keyedRows = nullptr;
RunRowsFn runRows = nullptr;

void SelectCopies(bool baseline) {
  __builtin_cpu_init();
  const bool wide = !baseline && __builtin_cpu_supports("avx2");
  keyedRows = wide ? KeyedRowsAvx2 : KeyedRowsSse2;
  runRows = wide ? RunRowsAvx2 : RunRowsSse2;
}

void KeyedRows(const Rows& r) {
  if (!keyedRows) SelectCopies(false);
  keyedRows(r);
}

void RunRows(const Rows& r, const OpaqueRuns& runs, int left, int top, bool wholeRows) {
  if (!runRows) SelectCopies(false);
  runRows(r, runs, left, top, wholeRows);
}

void FillRow(uint32_t* out, int width, uint32_t color) {
  const __m128i v = _mm_set1_epi32(static_cast<int>(color));
  int i = 0;
  for (; i + 8 <= width; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), v);
  }
  for (; i < width; ++i) out[i] = color;
}
#else
void KeyedRows(const Rows& r) {
  uint32_t* out = r.out;
  const uint32_t* in = r.in;
  for (int row = 0; row < r.rows; ++row, out += r.dstStride, in += r.srcStride) {
    KeyedTail(out, in, 0, r.width);
  }
}

void FillRow(uint32_t* out, int width, uint32_t color) { std::fill_n(out, width, color); }

void RunRows(const Rows& r, const OpaqueRuns& runs, int left, int top, bool wholeRows) {
  RunRowsOf<16>(r, runs, left, top, wholeRows);
}

void SelectCopies(bool) {}
#endif

}  // namespace

void UseBaselineCopies(bool on) { SelectCopies(on); }

namespace {
std::atomic<size_t> g_liveBytes{0};
}  // namespace

size_t SurfaceBytes(const Surface& s) {
  return (s.pixels ? PixelBytes(s.width, s.height) : 0) + (s.runs ? s.runs->bytes : 0);
}

size_t LiveSurfaceBytes() { return g_liveBytes.load(std::memory_order_relaxed); }

Surface* CreateSurfaceMemory(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  auto* surface = new (std::nothrow) Surface;
  if (!surface) return nullptr;
  // Zeroed by calloc, which takes large blocks straight from the kernel
  // already zero: the pages of a picture that leaves most of its area black
  // (a run-length file may claim 4096x4096 in a few bytes) cost no memory
  // until something is written there.
  surface->pixels = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(width) * height, sizeof(uint32_t)));
  if (!surface->pixels) {
    delete surface;
    return nullptr;
  }
  surface->width = width;
  surface->height = height;
  g_liveBytes += PixelBytes(width, height);
  return surface;
}

void ReleaseSurface(Surface* surface) {
  if (!surface) return;
  ForgetOpaqueRuns(*surface);
  if (surface->pixels) g_liveBytes -= PixelBytes(surface->width, surface->height);
  std::free(surface->pixels);
  delete surface;
}

void ForgetOpaqueRuns(Surface& s) {
  if (!s.runs) return;
  g_liveBytes -= s.runs->bytes;
  delete[] s.runs->rowStart;
  delete[] s.runs->spans;
  delete[] s.runs->packed;
  delete s.runs;
  s.runs = nullptr;
}

namespace {
// The first pixel from x on that is not transparent, or `width`. Black
// stretches are passed eight pixels at a time: a picture may be almost all
// black (an overlay, or a file claiming a large area it leaves empty).
int SkipTransparent(const uint32_t* row, int x, int width) {
  static_assert(kColorKey == 0, "the pairs are tested against a black key");
  constexpr uint64_t kPairMask = (uint64_t{kColorMask} << 32) | kColorMask;
  while (x + 8 <= width) {
    uint64_t pairs[4];
    std::memcpy(pairs, row + x, sizeof pairs);
    if (((pairs[0] | pairs[1] | pairs[2] | pairs[3]) & kPairMask) != 0) break;
    x += 8;
  }
  while (x < width && Transparent(row[x])) ++x;
  return x;
}
}  // namespace

bool BuildOpaqueRuns(Surface& s, size_t limit) {
  ForgetOpaqueRuns(s);
  if (!s.pixels) return false;
  // Count first, so that the runs take one block of the size they need.
  size_t count = 0, opaquePixels = 0;
  bool anyTransparent = false;
  for (int y = 0; y < s.height; ++y) {
    const uint32_t* row = s.pixels + static_cast<size_t>(y) * s.width;
    for (int x = 0; x < s.width;) {
      const int start = x;
      x = SkipTransparent(row, x, s.width);
      anyTransparent |= x > start;
      if (x == s.width) break;
      const int runStart = x;
      while (x < s.width && !Transparent(row[x])) ++x;
      ++count;
      opaquePixels += static_cast<size_t>(x - runStart);
    }
  }
  const size_t spanCount = std::max<size_t>(count, 1), packedCount = std::max<size_t>(opaquePixels, 1);
  size_t bytes = sizeof(OpaqueRuns);
  if (anyTransparent) {
    bytes += (static_cast<size_t>(s.height) + 1) * sizeof(uint32_t) + spanCount * sizeof(OpaqueSpan) +
             packedCount * sizeof(uint32_t);
  }
  if (bytes > limit) return false;
  auto* runs = new (std::nothrow) OpaqueRuns;
  if (!runs) return false;
  runs->opaque = !anyTransparent;
  if (anyTransparent) {
    runs->rowStart = new (std::nothrow) uint32_t[static_cast<size_t>(s.height) + 1];
    runs->spans = new (std::nothrow) OpaqueSpan[spanCount];
    runs->packed = new (std::nothrow) uint32_t[packedCount];
    if (!runs->rowStart || !runs->spans || !runs->packed) {
      s.runs = runs;
      ForgetOpaqueRuns(s);
      return false;
    }
    uint32_t at = 0, packedAt = 0;
    for (int y = 0; y < s.height; ++y) {
      runs->rowStart[y] = at;
      const uint32_t* row = s.pixels + static_cast<size_t>(y) * s.width;
      // Once every run is recorded the rest of the picture is black.
      for (int x = at < count ? SkipTransparent(row, 0, s.width) : s.width; x < s.width;
           x = SkipTransparent(row, x, s.width)) {
        const int start = x;
        while (x < s.width && !Transparent(row[x])) runs->packed[packedAt++] = row[x++];
        runs->spans[at++] = {packedAt - static_cast<uint32_t>(x - start), static_cast<uint16_t>(y),
                             static_cast<uint16_t>(start), static_cast<uint16_t>(x)};
      }
    }
    runs->rowStart[s.height] = at;
  }
  runs->bytes = bytes;
  g_liveBytes += bytes;
  s.runs = runs;
  return true;
}

void FillRect(Surface& dst, const Rect& area, uint32_t color) {
  if (!dst.pixels) return;
  ForgetOpaqueRuns(dst);
  const int left = std::max(area.left, 0), right = std::min(area.right, dst.width);
  const int top = std::max(area.top, 0), bottom = std::min(area.bottom, dst.height);
  if (left >= right || top >= bottom) return;
  uint32_t* first = dst.pixels + static_cast<size_t>(top) * dst.width + left;
  const int width = right - left;
  if (color == 0) {
    // Whole rows are one run of memory: one memset for all of them.
    if (width == dst.width) {
      std::memset(first, 0, static_cast<size_t>(width) * (bottom - top) * sizeof(uint32_t));
      return;
    }
    for (int row = top; row < bottom; ++row, first += dst.width) {
      std::memset(first, 0, static_cast<size_t>(width) * sizeof(uint32_t));
    }
    return;
  }
  for (int row = top; row < bottom; ++row, first += dst.width) FillRow(first, width, color);
}

void CopyOpaque(Surface& dst, int x, int y, const Surface& src, const Rect& fromIn) {
  Rect from = fromIn;
  if (!Bound(dst, x, y, src, from)) return;
  ForgetOpaqueRuns(dst);
  const Rows r = MakeRows(dst, x, y, src, from);
  const size_t bytes = static_cast<size_t>(r.width) * sizeof(uint32_t);
  if (r.width == dst.width && r.width == src.width) {
    std::memmove(r.out, r.in, bytes * r.rows);
    return;
  }
  uint32_t* out = r.out;
  const uint32_t* in = r.in;
  for (int row = 0; row < r.rows; ++row, out += r.dstStride, in += r.srcStride) std::memmove(out, in, bytes);
}

void CopyKeyed(Surface& dst, int x, int y, const Surface& src, const Rect& fromIn) {
  Rect from = fromIn;
  if (!Bound(dst, x, y, src, from)) return;
  ForgetOpaqueRuns(dst);
  const Rows r = MakeRows(dst, x, y, src, from);
  // A narrow cell out of a wide sheet costs more to find among its rows'
  // runs than to test pixel by pixel: a few vector compares per row.
  const bool wholeRows = r.width == src.width;
  if (src.runs && (wholeRows || r.width > kNarrowCell)) {
    RunRows(r, *src.runs, from.left, from.top, wholeRows);
    return;
  }
  KeyedRows(r);
}

void CopyStretched(Surface& dst, const Rect& to, const Surface& src, const Rect& from) {
  if (!dst.pixels || !src.pixels) return;
  const int tw = to.right - to.left, th = to.bottom - to.top;
  const int fw = from.right - from.left, fh = from.bottom - from.top;
  if (tw <= 0 || th <= 0 || fw <= 0 || fh <= 0) return;
  ForgetOpaqueRuns(dst);
  for (int row = std::max(to.top, 0); row < std::min(to.bottom, dst.height); ++row) {
    const int sy = from.top + static_cast<int>(static_cast<int64_t>(row - to.top) * fh / th);
    if (sy < 0 || sy >= src.height) continue;
    for (int col = std::max(to.left, 0); col < std::min(to.right, dst.width); ++col) {
      const int sx = from.left + static_cast<int>(static_cast<int64_t>(col - to.left) * fw / tw);
      if (sx < 0 || sx >= src.width) continue;
      dst.pixels[static_cast<size_t>(row) * dst.width + col] =
          src.pixels[static_cast<size_t>(sy) * src.width + sx];
    }
  }
}

}  // namespace platform
