// The warning box: a small top-level window of our own with the text in the
// game's own faces and an OK button. It is used on every desktop, as a box
// drawn by the system or by SDL uses fonts we do not control, which show
// Japanese as garbage outside a Japanese locale.
#pragma once
#include <SDL.h>

namespace platform {

// The window an event is for, 0 when it is for none in particular.
Uint32 EventWindowId(const SDL_Event& e);

// The next event, waiting a few milliseconds at most. SDL's own wait is not
// used where a window may be destroyed after it: it has a wakeup sent to a
// window through a second connection to the X server, which can reach the
// server after the window is gone and end the program with an X error.
bool NextEventBriefly(SDL_Event* e);

// Shows the box and returns once the user has closed it (Enter, Esc or Space
// pressed and let go over it, a click on OK, or the window's close). The box
// is the dialog of `owner` (the game window, or null before there is one): a
// window manager keeps it in front of its owner and minimises the two
// together. Every event that is not the box's own goes to `others`; a quit
// does too, and ends the box. `eachTurn` runs on every turn of the box's
// loop, at least every few milliseconds. False, with SDL_GetError saying why,
// when the window cannot be made.
bool RunWarningWindow(SDL_Window* owner, const char* caption, const char* text,
                      void (*others)(const SDL_Event&), void (*eachTurn)());

}  // namespace platform
