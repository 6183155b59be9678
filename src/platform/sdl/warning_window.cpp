// The warning box drawn by ourselves: a warning sign, the text in lines no
// wider than kMaxTextWidth, and an OK button centred below, its rim blue
// while the keys come to the box. It is painted into a surface of ours when
// its look changes and copied to the window whenever the window needs it.
#include "platform/sdl/warning_window.h"

#include <algorithm>
#include <cstring>

#include "platform/instance_lock.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr int kMargin = 16;
constexpr int kIconSide = 32;
constexpr int kTextLeft = kMargin + kIconSide + 12;
constexpr int kLineHeight = 16;
constexpr int kLineGap = 4;
constexpr int kMaxTextWidth = 560;
constexpr int kMinWidth = 280;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kMaxLines = 16;
constexpr int kTextBytes = 512;

constexpr uint32_t kFaceColor = 0xF0F0F0;
constexpr uint32_t kInkColor = 0x000000;
constexpr uint32_t kSignEdge = 0x8A6A00;
constexpr uint32_t kSignFill = 0xF5C211;
constexpr uint32_t kButtonEdge = 0x0067C0;  // the default button's blue rim, while keys reach the box
constexpr uint32_t kButtonEdgeIdle = 0xADADAD;  // its grey rim while they go elsewhere
constexpr uint32_t kButtonFill = 0xE1E1E1;
constexpr uint32_t kButtonPressed = 0xCCE4F7;

const TextStyle kTextStyle{TextFace::Gothic, kLineHeight, 0, false, false, false};

struct Line {
  int start;
  int length;
};

struct Layout {
  char text[kTextBytes];
  Line lines[kMaxLines];
  int lineCount;
  int width, height;
  int textTop;
  Rect button;
};

// Bytes in the UTF-8 sequence that starts with `lead` (1 for a stray byte).
int SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

int RunWidth(const char* text, int start, int length) {
  char run[kTextBytes];
  std::memcpy(run, text + start, static_cast<size_t>(length));
  run[length] = '\0';
  TextExtent extent;
  return MeasureText(run, kTextStyle, &extent) ? extent.width : 0;
}

// Breaks the text into lines no wider than kMaxTextWidth: after the last
// blank that fits, or else between any two characters. Returns the widest.
int BreakLines(Layout& l) {
  const int end = static_cast<int>(std::strlen(l.text));
  int widest = 0;
  l.lineCount = 0;
  for (int start = 0; start < end && l.lineCount < kMaxLines;) {
    int stop = start + std::min(SequenceLength(static_cast<unsigned char>(l.text[start])), end - start);
    int afterBlank = -1;
    while (stop < end) {
      const int next = stop + std::min(SequenceLength(static_cast<unsigned char>(l.text[stop])), end - stop);
      if (RunWidth(l.text, start, next - start) > kMaxTextWidth) break;
      if (l.text[stop] == ' ') afterBlank = next;
      stop = next;
    }
    if (stop < end && afterBlank > start) stop = afterBlank;
    l.lines[l.lineCount++] = {start, stop - start};
    widest = std::max(widest, RunWidth(l.text, start, stop - start));
    start = stop;
    while (start < end && l.text[start] == ' ') ++start;
  }
  return widest;
}

void Arrange(const char* text, Layout& l) {
  std::strncpy(l.text, text, sizeof l.text - 1);
  l.text[sizeof l.text - 1] = '\0';
  const int textWidth = BreakLines(l);
  const int textHeight = l.lineCount * kLineHeight + std::max(0, l.lineCount - 1) * kLineGap;
  const int body = std::max(kIconSide, textHeight);
  l.width = std::max(kMinWidth, kTextLeft + textWidth + kMargin);
  l.textTop = kMargin + (body - textHeight) / 2;
  const int buttonTop = kMargin + body + kMargin;
  const int buttonLeft = (l.width - kButtonWidth) / 2;
  l.button = {buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight};
  l.height = buttonTop + kButtonHeight + kMargin;
}

void Centred(Surface& s, const Rect& box, const char* text, const TextStyle& style) {
  TextExtent e;
  if (!MeasureText(text, style, &e)) return;
  DrawText(s, (box.left + box.right - e.width) / 2, (box.top + box.bottom - e.height) / 2, text, style,
           {kInkColor, 0, false});
}

// A warning sign: a yellow triangle with a dark rim and an exclamation mark.
void PaintSign(Surface& s) {
  const int cx = kMargin + kIconSide / 2, top = kMargin + 1, rows = kIconSide - 2;
  for (int r = 0; r < rows; ++r) {
    const int half = (r * (kIconSide / 2)) / rows;
    FillRect(s, {cx - half - 1, top + r, cx + half + 2, top + r + 1}, kSignEdge);
    if (r >= 3 && r < rows - 1) FillRect(s, {cx - half + 1, top + r, cx + half, top + r + 1}, kSignFill);
  }
  Centred(s, {kMargin, kMargin + 6, kMargin + kIconSide, kMargin + kIconSide}, "!",
          {TextFace::Gothic, 20, 0, true, false, false});
}

void Paint(Surface& s, const Layout& l, bool pressed, bool focused) {
  FillRect(s, {0, 0, s.width, s.height}, kFaceColor);
  PaintSign(s);
  for (int i = 0; i < l.lineCount; ++i) {
    char run[kTextBytes];
    std::memcpy(run, l.text + l.lines[i].start, static_cast<size_t>(l.lines[i].length));
    run[l.lines[i].length] = '\0';
    DrawText(s, kTextLeft, l.textTop + i * (kLineHeight + kLineGap), run, kTextStyle, {kInkColor, 0, false});
  }
  const Rect& b = l.button;
  FillRect(s, b, focused ? kButtonEdge : kButtonEdgeIdle);
  FillRect(s, {b.left + 2, b.top + 2, b.right - 2, b.bottom - 2}, pressed ? kButtonPressed : kButtonFill);
  Centred(s, b, "OK", kTextStyle);
}

void Show(SDL_Window* window, const Surface& s) {
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(s.pixels, s.width, s.height, 32, s.width * 4,
                                                           SDL_PIXELFORMAT_RGB888);
  if (!source) return;
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(window);
}

bool OnButton(const Layout& l, int x, int y) {
  return x >= l.button.left && x < l.button.right && y >= l.button.top && y < l.button.bottom;
}

bool ClosingKey(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
}

}  // namespace

Uint32 EventWindowId(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
  }
}

bool NextEventBriefly(SDL_Event* e) {
  if (SDL_PollEvent(e)) return true;
  SDL_Delay(5);
  return false;
}

bool RunWarningWindow(SDL_Window* owner, const char* caption, const char* text,
                      void (*others)(const SDL_Event&), void (*eachTurn)()) {
  static Layout layout;  // a box waits for the user, so one is ever up at a time
  Arrange(text, layout);
  Surface* face = CreateSurfaceMemory(layout.width, layout.height);
  if (!face) {
    SDL_SetError("no memory for the box's picture");
    return false;
  }
  // The box's picture goes straight to its window: a window surface made
  // through a renderer would have SDL make the window again under a new id.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A box is its game window's dialog: the window manager keeps it in front
  // of that window and minimises the two together. Kept on top of all
  // instead, it would be covered by a focused full-screen game window, which
  // a window manager stacks above such windows. A box before there is a game
  // window is kept on top of all.
  SDL_Window* box = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, layout.width,
                                     layout.height, SDL_WINDOW_HIDDEN | (owner ? 0 : SDL_WINDOW_ALWAYS_ON_TOP));
  if (!box) {
    ReleaseSurface(face);
    return false;
  }
  // Marked before the box is mapped, when the window manager reads it.
  if (owner) SDL_SetWindowModalFor(box, owner);
  const Uint32 id = SDL_GetWindowID(box);
  // The cursor is seen over the box even where the game hides it.
  SDL_Cursor* cursorBefore = SDL_GetCursor();
  const int shownBefore = SDL_ShowCursor(SDL_QUERY);
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);

  bool focused = false;  // whether the keys come to the box, as SDL has it
  Paint(*face, layout, false, focused);
  SDL_ShowWindow(box);
  SDL_RaiseWindow(box);
  SDL_SetWindowInputFocus(box);
  Show(box, *face);

  SDL_Keycode armed = SDLK_UNKNOWN;  // a closing key pressed over the box
  bool clicking = false;             // the left button went down on OK
  for (bool open = true; open;) {
    if (lock::TakeRaiseRequest()) SDL_RaiseWindow(box);
    // The end of a piece is seen here, and it is restarted with no more
    // gap than a game frame would leave.
    eachTurn();
    SDL_Event e;
    if (!NextEventBriefly(&e)) continue;
    if (EventWindowId(e) != id) {
      others(e);
      if (e.type == SDL_QUIT) open = false;
      continue;
    }
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        // The OK button shows whether Enter would close the box now.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          Paint(*face, layout, clicking, focused);
          Show(box, *face);
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Show(box, *face);
        }
        break;
      // The key closes the box when it is let go, so neither half of the
      // keystroke is left over for the game.
      case SDL_KEYDOWN:
        if (!e.key.repeat && ClosingKey(e.key.keysym.sym)) armed = e.key.keysym.sym;
        break;
      case SDL_KEYUP:
        if (armed != SDLK_UNKNOWN && e.key.keysym.sym == armed) open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && OnButton(layout, e.button.x, e.button.y)) {
          clicking = true;
          Paint(*face, layout, true, focused);
          Show(box, *face);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && clicking) {
          clicking = false;
          if (OnButton(layout, e.button.x, e.button.y)) {
            open = false;
          } else {
            Paint(*face, layout, false, focused);
            Show(box, *face);
          }
        }
        break;
      default:
        break;
    }
  }
  SDL_DestroyWindow(box);
  ReleaseSurface(face);
  SDL_SetCursor(cursorBefore);
  SDL_ShowCursor(shownBefore);
  return true;
}

}  // namespace platform
