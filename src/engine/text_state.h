// The font description that text runs are made from, and the open run.
#pragma once
#include <cstdint>

#include "platform/text.h"

// Kept between runs: a run sets the fields it needs and leaves the rest as
// earlier runs left them. Names are UTF-8.
struct FontDescRecord {
  int height;  // cell height in pixels (negative: em height)
  int width;
  int escapement;  // tenths of a degree
  int orientation;
  int weight;      // 0 the face's own, 400 normal, 700 bold
  uint8_t italic;
  uint8_t underline;
  uint8_t strikeOut;
  uint8_t charSet;
  uint8_t outPrecision;
  uint8_t clipPrecision;
  uint8_t quality;
  uint8_t pitchAndFamily;
  char faceName[32];  // empty: the system chooses
};

struct TextRunRecord {
  int open;                  // 1 from BeginText to EndText
  platform::TextStyle font;  // made from FontDesc when the run begins
  uint32_t textColor;        // XRGB
  uint32_t background;       // XRGB
  int transparent;           // 0: the run's cells are filled with the background
};

extern FontDescRecord FontDesc;
extern TextRunRecord TextRun;

constexpr char kMinchoFaceName[] = "標準明朝";
constexpr char kGothicFaceName[] = "標準ゴシック";
constexpr uint8_t kShiftJisCharSet = 128;

// Colours of text and lines are given as 0x00BBGGRR; surfaces hold 0x00RRGGBB.
constexpr uint32_t PixelFromColorRef(uint32_t c) {
  return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}
