// Text runs on the back surface. Text is not clipped to the play band.
#include <cstdint>
#include <cstring>

#include "engine/draw_state.h"
#include "engine/qv_draw.h"
#include "engine/text_state.h"
#include "platform/text.h"

FontDescRecord FontDesc;
TextRunRecord TextRun;

namespace {

platform::TextStyle StyleFromFontDesc() {
  platform::TextStyle style;
  if (std::strcmp(FontDesc.faceName, kMinchoFaceName) == 0) {
    style.face = platform::TextFace::Mincho;
  } else if (std::strcmp(FontDesc.faceName, kGothicFaceName) == 0) {
    style.face = platform::TextFace::Gothic;
  } else {
    style.face = platform::TextFace::Default;
  }
  style.height = FontDesc.height;
  style.escapement = FontDesc.escapement;
  // As with the system's own font mapping, 600 and above is bold.
  style.bold = FontDesc.weight >= 600;
  style.italic = FontDesc.italic != 0;
  style.underline = FontDesc.underline != 0;
  return style;
}

}  // namespace

void qvDraw::InitFonts() {
  FontDesc = FontDescRecord{};
  // Find the faces now rather than in the middle of the first frame with text.
  platform::TextExtent extent;
  platform::MeasureText("", {platform::TextFace::Gothic, 12}, &extent);
  platform::MeasureText("", {platform::TextFace::Mincho, 12}, &extent);
}

void qvDraw::BeginText(int face, int height, int angle, int weight, int italic, int underline) {
  if (face == 0) {
    std::memcpy(FontDesc.faceName, kMinchoFaceName, sizeof kMinchoFaceName);
  } else if (face == 1) {
    std::memcpy(FontDesc.faceName, kGothicFaceName, sizeof kGothicFaceName);
  }
  FontDesc.height = height;
  FontDesc.width = 0;
  FontDesc.escapement = static_cast<int>(static_cast<int64_t>(angle) * 10 % 3600);
  FontDesc.weight = weight == 1 ? 700 : weight == 0 ? 400 : 0;
  FontDesc.italic = static_cast<uint8_t>(italic);
  FontDesc.underline = static_cast<uint8_t>(underline);
  FontDesc.charSet = kShiftJisCharSet;
  // A fresh run starts with black text on an opaque white background.
  TextRun = {1, StyleFromFontDesc(), 0x000000, 0xFFFFFF, 0};
}

void qvDraw::SetTextColor(uint32_t text, uint32_t background, int transparent) {
  if (!TextRun.open) return;
  TextRun.textColor = PixelFromColorRef(text);
  TextRun.background = PixelFromColorRef(background);
  TextRun.transparent = transparent != 0 ? 1 : 0;
}

void qvDraw::TextOut(int x, int y, const char* text) {
  platform::Surface* back = DrawDevice.back;
  if (!TextRun.open || !text || !back || back->lost) return;
  const platform::TextPaint paint{TextRun.textColor, TextRun.background, TextRun.transparent == 0};
  platform::DrawText(*back, x, y, text, TextRun.font, paint);
}

void qvDraw::EndText() { TextRun = TextRunRecord{}; }

void qvDraw::FreeFontDesc() {
  FontDesc = FontDescRecord{};
  TextRun = TextRunRecord{};
  platform::ReleaseFonts();
}
