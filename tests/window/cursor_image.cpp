// cursor_image: prints the cursor the X server shows at the pointer now, as
// "WIDTHxHEIGHT VISIBLE", VISIBLE being how many of its pixels are not fully
// transparent. Read through XFixes, which sees what the screen shows.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cursor_image: cannot open the display\n");
    return 2;
  }
  int event = 0, error = 0;
  if (!XFixesQueryExtension(display, &event, &error)) {
    std::fprintf(stderr, "cursor_image: the server has no XFixes\n");
    return 2;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) {
    std::fprintf(stderr, "cursor_image: no cursor image\n");
    return 2;
  }
  int visible = 0;
  for (int i = 0; i < image->width * image->height; ++i) {
    if ((image->pixels[i] >> 24) & 0xFF) ++visible;  // ARGB in an unsigned long
  }
  std::printf("%dx%d %d\n", image->width, image->height, visible);
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
