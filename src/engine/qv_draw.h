// Drawing services of the engine: screen, image objects, blits, text, lines.
#pragma once
#include <cstdint>

#include "engine/engine_state.h"

namespace qvDraw {

// The colour of text and lines: 0x00BBGGRR.
constexpr uint32_t ColorRef(int red, int green, int blue) {
  // Each channel keeps only its low 8 bits: ColorRef(255, 128, 0) is 0x000080FF, and a red of 256
  // wraps to 0.
  return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
         static_cast<uint32_t>(blue & 0xFF) << 16;
}

// Resets the clip rectangle to the whole width by height and calls qvSystem::Init, so it must run
// before any object is loaded.
int Screen(int width, int height, int mode);
void Release();

int LoadObject(const char* name, int memoryKind);
int SwapObject(const char* name, int index, int memoryKind);
void RestoreSurfaces();
void SetKeyColor(uint32_t colour);
void SetClip(int left, int top, int right, int bottom);

void DrawObject(int x, int y, int object, int left, int top, int right, int bottom);
// The source rectangle's right and bottom are exclusive: copying the single row y passes y and y +
// 1.
void BltOpaque(int x, int y, int object, int left, int top, int right, int bottom);
void Clear();
void CaptureScreen(int object, int left, int top, int right, int bottom);
void SetVBlankWait(int on);
void Present();

void InitFonts();
void BeginText(int face, int height, int angle, int weight, int italic, int underline);
void SetTextColor(uint32_t text, uint32_t background, int transparent);
void TextOut(int x, int y, const char* text);
void EndText();
void FreeFontDesc();
// The pen width is clamped to 1 to 4096; a line whose ends coincide draws nothing.
void Line(int x1, int y1, int x2, int y2, uint32_t colour, int width);

}  // namespace qvDraw
