// Text through FreeType, with faces found by fontconfig. Faces are opened on
// first use and kept until ReleaseFonts; the glyphs of upright runs are kept
// in a fixed cache, so a frame that draws the same lines again renders no
// glyph twice.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_TRIGONOMETRY_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/text.h"

namespace platform {
namespace {

constexpr int kFaceKinds = 3;
constexpr int kMaxLoadedFaces = 12;
constexpr int kPathBytes = 512;
constexpr int kDefaultEmPixels = 16;
constexpr int kMaxPixelHeight = 1000;   // larger requests are cut to this
constexpr FT_Fixed kItalicShear = 0x3333;  // 0.2: about 11 degrees of slant

struct LoadedFace {
  char path[kPathBytes];
  int index;
  FT_Face face;
};

// The outcome of one fontconfig look-up: which loaded face, and what the
// face lacks that has to be made up.
struct FaceChoice {
  bool resolved;
  int loaded;  // index into Fonts::loaded, -1 when no font was found
  bool emboldenSynth;
  bool slantSynth;
};

struct Fonts {
  bool libraryTried;
  FT_Library library;
  bool fontconfigReady;
  LoadedFace loaded[kMaxLoadedFaces];
  int loadedCount;
  FaceChoice choice[kFaceKinds][2][2];  // [face][bold][italic]
};

Fonts g;

// ---- glyph cache -----------------------------------------------------------

constexpr int kCacheSlots = 512;
constexpr int kCacheGlyphSide = 40;

struct GlyphKey {
  int loaded;
  FT_F26Dot6 em;
  uint32_t codepoint;
  bool bold;
  bool italic;
  bool operator==(const GlyphKey&) const = default;
};

// A rendered glyph: coverage bytes, `width` per row, placed at `left` from
// the pen and `top` above the baseline; `advance` is in 26.6 units along the
// baseline.
struct GlyphImage {
  int left;
  int top;
  int width;
  int rows;
  FT_Vector advance;
  const unsigned char* coverage;
  int pitch;
};

struct CachedGlyph {
  bool valid;
  GlyphKey key;
  GlyphImage image;
  unsigned char coverage[kCacheGlyphSide * kCacheGlyphSide];
};

CachedGlyph cache[kCacheSlots];

size_t CacheSlot(const GlyphKey& k) {
  uint64_t h = k.codepoint * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(k.em) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<uint64_t>(k.loaded) << 7 ^ (k.bold ? 0x55 : 0) ^ (k.italic ? 0xAA00 : 0);
  return static_cast<size_t>((h >> 29) % kCacheSlots);
}

// ---- faces -----------------------------------------------------------------

bool InitLibraries() {
  if (!g.libraryTried) {
    g.libraryTried = true;
    if (FT_Init_FreeType(&g.library) != 0) g.library = nullptr;
    g.fontconfigReady = FcInit() == FcTrue;
  }
  return g.library && g.fontconfigReady;
}

int LoadFace(const char* path, int index) {
  for (int i = 0; i < g.loadedCount; ++i) {
    if (g.loaded[i].index == index && std::strcmp(g.loaded[i].path, path) == 0) return i;
  }
  if (g.loadedCount == kMaxLoadedFaces || std::strlen(path) >= kPathBytes) return -1;
  FT_Face face = nullptr;
  if (FT_New_Face(g.library, path, index, &face) != 0) return -1;
  // Only outline faces can be scaled to any height, turned and emboldened.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || face->ascender - face->descender <= 0) {
    FT_Done_Face(face);
    return -1;
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  LoadedFace& slot = g.loaded[g.loadedCount];
  std::strcpy(slot.path, path);
  slot.index = index;
  slot.face = face;
  return g.loadedCount++;
}

// Families tried in order for each kind of face; the language asks for a
// face that carries Japanese.
const char* const kMinchoFamilies[] = {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "serif", nullptr};
const char* const kGothicFamilies[] = {"IPAGothic", "IPAexGothic", "Noto Sans CJK JP", "sans-serif", nullptr};

FaceChoice LookUp(TextFace kind, bool bold, bool italic) {
  FaceChoice choice{true, -1, false, false};
  if (!InitLibraries()) return choice;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return choice;
  const char* const* families = kind == TextFace::Mincho   ? kMinchoFamilies
                                : kind == TextFace::Gothic ? kGothicFamilies
                                                           : nullptr;
  for (; families && *families; ++families) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(*families));
  }
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return choice;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    choice.loaded = LoadFace(reinterpret_cast<const char*>(file), index);
  }
  // The face itself says whether it is a bold or an italic cut; the matched
  // pattern does not, as the configuration may rewrite its weight and slant.
  if (choice.loaded >= 0) {
    const FT_Long flags = g.loaded[choice.loaded].face->style_flags;
    choice.emboldenSynth = bold && !(flags & FT_STYLE_FLAG_BOLD);
    choice.slantSynth = italic && !(flags & FT_STYLE_FLAG_ITALIC);
  }
  FcPatternDestroy(match);
  return choice;
}

const FaceChoice& Choose(const TextStyle& style) {
  const int kind = std::clamp(static_cast<int>(style.face), 0, kFaceKinds - 1);
  FaceChoice& c = g.choice[kind][style.bold ? 1 : 0][style.italic ? 1 : 0];
  if (!c.resolved) c = LookUp(static_cast<TextFace>(kind), style.bold, style.italic);
  return c;
}

// ---- a run's font ----------------------------------------------------------

struct RunFont {
  int loaded;
  FT_Face face;
  FT_F26Dot6 em;       // em square in 26.6 pixels
  int cellHeight;      // pixels
  int ascent;          // pixels from the cell top to the baseline
  FT_Pos emboldenBy;   // 26.6, 0 for none
  bool slant;
  bool cached;         // upright: glyphs go through the cache
  FT_Matrix turn;      // the run's rotation
  FT_Matrix shape;     // rotation with the slant
  bool bold;
  bool italic;
};

bool OpenRunFont(const TextStyle& style, RunFont* f) {
  const FaceChoice& c = Choose(style);
  if (c.loaded < 0) return false;
  FT_Face face = g.loaded[c.loaded].face;
  const long extent = face->ascender - face->descender;  // font units, > 0
  const long upem = face->units_per_EM;
  const int height = std::clamp(style.height, -kMaxPixelHeight, kMaxPixelHeight);
  if (height > 0) {
    // The cell is exactly the height asked for; the em follows from it.
    f->cellHeight = height;
    f->em = static_cast<FT_F26Dot6>(std::lround(height * 64.0 * upem / extent));
  } else {
    const int em = height < 0 ? -height : kDefaultEmPixels;
    f->em = em * 64;
    f->cellHeight = static_cast<int>(std::lround(static_cast<double>(em) * extent / upem));
  }
  f->ascent = static_cast<int>(std::lround(static_cast<double>(f->cellHeight) * face->ascender / extent));
  if (f->em < 64 || FT_Set_Char_Size(face, 0, f->em, 72, 72) != 0) return false;
  f->loaded = c.loaded;
  f->face = face;
  // Made-up bold widens each stroke by a whole pixel or more, about a 24th
  // of the em, so that advances stay whole pixels.
  f->emboldenBy = c.emboldenSynth ? 64 * std::max<FT_Pos>(1, (f->em + 24 * 32) / (24 * 64)) : 0;
  f->slant = c.slantSynth;
  f->bold = style.bold;
  f->italic = style.italic;
  const double angle = (style.escapement % 3600) * std::numbers::pi / 1800.0;
  const FT_Fixed cs = static_cast<FT_Fixed>(std::lround(std::cos(angle) * 65536.0));
  const FT_Fixed sn = static_cast<FT_Fixed>(std::lround(std::sin(angle) * 65536.0));
  f->cached = style.escapement % 3600 == 0;
  // Font space has y upwards, so this turns the glyphs counter-clockwise on
  // the screen.
  f->turn = {cs, -sn, sn, cs};
  f->shape = f->turn;
  if (f->slant) {
    FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
    FT_Matrix_Multiply(&f->turn, &shear);  // shear = turn x shear
    f->shape = shear;
  }
  return true;
}

// Render one glyph with the pen's fraction of a pixel `frac` (26.6, font
// axes). The image points into the glyph slot and lives until the next load.
bool RenderGlyph(const RunFont& f, uint32_t codepoint, FT_Vector frac, GlyphImage* out) {
  if (FT_Load_Char(f.face, codepoint, FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = f.face->glyph;
  FT_Vector advance{slot->advance.x + f.emboldenBy, 0};
  if (f.cached) advance.x = (advance.x + 32) & ~63;  // whole pixels keep the cache valid
  FT_Vector_Transform(&advance, &f.turn);
  *out = {0, 0, 0, 0, advance, nullptr, 0};
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
  if (f.emboldenBy) FT_Outline_EmboldenXY(&slot->outline, f.emboldenBy, 0);
  if (f.shape.xx != 0x10000 || f.shape.xy != 0 || f.shape.yx != 0 || f.shape.yy != 0x10000) {
    FT_Outline_Transform(&slot->outline, &f.shape);
  }
  if (frac.x || frac.y) FT_Outline_Translate(&slot->outline, frac.x, frac.y);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return true;  // advance only
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || !bm.buffer || bm.pitch < static_cast<int>(bm.width)) return true;
  out->left = slot->bitmap_left;
  out->top = slot->bitmap_top;
  out->width = static_cast<int>(bm.width);
  out->rows = static_cast<int>(bm.rows);
  out->coverage = bm.buffer;
  out->pitch = bm.pitch;
  return true;
}

// The glyph of an upright run, from the cache when it is there.
bool UprightGlyph(const RunFont& f, uint32_t codepoint, GlyphImage* out) {
  const GlyphKey key{f.loaded, f.em, codepoint, f.bold, f.italic};
  CachedGlyph& c = cache[CacheSlot(key)];
  if (c.valid && c.key == key) {
    *out = c.image;
    out->coverage = c.coverage;
    return true;
  }
  if (!RenderGlyph(f, codepoint, {0, 0}, out)) return false;
  if (out->width > kCacheGlyphSide || out->rows > kCacheGlyphSide) return true;
  c.valid = true;
  c.key = key;
  c.image = *out;
  c.image.pitch = out->width;
  for (int row = 0; row < out->rows; ++row) {
    std::memcpy(c.coverage + row * out->width, out->coverage + row * out->pitch, static_cast<size_t>(out->width));
  }
  c.image.coverage = c.coverage;
  *out = c.image;
  return true;
}

// ---- UTF-8 -----------------------------------------------------------------

// The next code point of `p`, which it moves past. A byte that does not start
// a well-formed sequence stands for U+FFFD on its own.
uint32_t NextCodepoint(const unsigned char*& p) {
  const unsigned char b = *p++;
  if (b < 0x80) return b;
  int extra;
  uint32_t cp, least;
  if ((b & 0xE0) == 0xC0) {
    extra = 1, cp = b & 0x1F, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, cp = b & 0x0F, least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, cp = b & 0x07, least = 0x10000;
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0xFFFD;  // stops at the terminator too
    cp = cp << 6 | (p[i] & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  p += extra;
  return cp;
}

// ---- painting --------------------------------------------------------------

uint32_t Blend(uint32_t over, uint32_t under, unsigned a) {
  if (a >= 255) return over;
  const unsigned b = 255 - a;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned c = (((over >> shift) & 0xFF) * a + ((under >> shift) & 0xFF) * b + 127) / 255;
    out |= c << shift;
  }
  return out;
}

void PaintGlyph(Surface& dst, int x, int y, const GlyphImage& gl, uint32_t color) {
  const int left = x + gl.left, top = y - gl.top;
  const int col0 = std::max(0, -left), col1 = std::min(gl.width, dst.width - left);
  const int row0 = std::max(0, -top), row1 = std::min(gl.rows, dst.height - top);
  for (int row = row0; row < row1; ++row) {
    const unsigned char* in = gl.coverage + static_cast<ptrdiff_t>(row) * gl.pitch;
    uint32_t* out = dst.pixels + static_cast<size_t>(top + row) * dst.width + left;
    for (int col = col0; col < col1; ++col) {
      if (in[col]) out[col] = Blend(color, out[col], in[col]);
    }
  }
}

// A rectangle of the run's own axes, u along the baseline and v down across
// it, both from the run's origin (x, y): an upright run fills it directly, a
// turned one fills every pixel whose centre lies inside the turned shape.
void FillRunRect(Surface& dst, int x, int y, const RunFont& f, int u0, int u1, int v0, int v1, uint32_t color) {
  if (u1 <= u0 || v1 <= v0) return;
  if (f.cached) {
    FillRect(dst, {x + u0, y + v0, x + u1, y + v1}, color);
    return;
  }
  // Screen axes: along = (c, -s), down = (s, c).
  const double c = f.turn.xx / 65536.0, s = f.turn.yx / 65536.0;
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (int u : {u0, u1}) {
    for (int v : {v0, v1}) {
      const double px = x + u * c + v * s, py = y - u * s + v * c;
      minX = std::min(minX, px), maxX = std::max(maxX, px);
      minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
  }
  const int left = std::max(0, static_cast<int>(std::floor(minX)));
  const int right = std::min(dst.width, static_cast<int>(std::ceil(maxX)));
  const int top = std::max(0, static_cast<int>(std::floor(minY)));
  const int bottom = std::min(dst.height, static_cast<int>(std::ceil(maxY)));
  for (int py = top; py < bottom; ++py) {
    for (int px = left; px < right; ++px) {
      const double dx = px + 0.5 - x, dy = py + 0.5 - y;
      const double u = dx * c - dy * s, v = dx * s + dy * c;
      if (u >= u0 && u < u1 && v >= v0 && v < v1) dst.pixels[static_cast<size_t>(py) * dst.width + px] = color;
    }
  }
}

// Walks the run: calls `each` with the pen (26.6 screen units, y down) and
// the glyph of every character, and returns the advance width in pixels.
template <typename Each>
int WalkRun(const RunFont& f, const char* utf8, FT_Vector pen, Each each) {
  FT_Pos along = 0;
  for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
    const uint32_t cp = NextCodepoint(p);
    GlyphImage gl;
    bool ok;
    if (f.cached) {
      ok = UprightGlyph(f, cp, &gl);
    } else {
      // The pen's fraction goes into the outline; screen y runs down, font y up.
      const FT_Vector frac{pen.x & 63, -(pen.y & 63)};
      ok = RenderGlyph(f, cp, frac, &gl);
    }
    if (!ok) continue;
    each(pen, gl);
    pen.x += gl.advance.x;
    pen.y -= gl.advance.y;
    along += f.cached ? gl.advance.x : FT_Vector_Length(&gl.advance);
  }
  return static_cast<int>((along + 32) >> 6);
}

}  // namespace

bool MeasureText(const char* utf8, const TextStyle& style, TextExtent* extent) {
  RunFont f;
  if (!utf8 || !OpenRunFont(style, &f)) return false;
  extent->width = WalkRun(f, utf8, {0, 0}, [](FT_Vector, const GlyphImage&) {});
  extent->height = f.cellHeight;
  return true;
}

bool DrawText(Surface& dst, int x, int y, const char* utf8, const TextStyle& style, const TextPaint& paint) {
  RunFont f;
  if (!utf8 || !OpenRunFont(style, &f)) return false;
  if (!dst.pixels) return true;
  ForgetOpaqueRuns(dst);  // the glyphs change its pixels under any runs
  // The baseline starts one ascent below the cell's top-left corner, along
  // the run's own down direction.
  const double c = f.turn.xx / 65536.0, s = f.turn.yx / 65536.0;
  const FT_Vector origin{static_cast<FT_Pos>(std::lround((x + f.ascent * s) * 64)),
                         static_cast<FT_Pos>(std::lround((y + f.ascent * c) * 64))};
  // The box needs the run's width first; measuring renders through the cache.
  if (paint.opaque) {
    const int width = WalkRun(f, utf8, origin, [](FT_Vector, const GlyphImage&) {});
    FillRunRect(dst, x, y, f, 0, width, 0, f.cellHeight, paint.background);
  }
  const int width = WalkRun(f, utf8, origin, [&](FT_Vector pen, const GlyphImage& gl) {
    if (gl.coverage) PaintGlyph(dst, static_cast<int>(pen.x >> 6), static_cast<int>(pen.y >> 6), gl, paint.color);
  });
  if (style.underline) {
    FT_Face face = f.face;
    const double scale = static_cast<double>(f.em) / 64.0 / face->units_per_EM;
    const int thickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
    int top = f.ascent - static_cast<int>(std::lround(face->underline_position * scale)) - thickness / 2;
    top = std::clamp(top, 0, std::max(0, f.cellHeight - thickness));
    FillRunRect(dst, x, y, f, 0, width, top, top + thickness, paint.color);
  }
  return true;
}

void ReleaseFonts() {
  for (int i = 0; i < g.loadedCount; ++i) FT_Done_Face(g.loaded[i].face);
  if (g.library) FT_Done_FreeType(g.library);
  if (g.fontconfigReady) FcFini();
  g = Fonts{};
  for (CachedGlyph& c : cache) c.valid = false;
}

}  // namespace platform
