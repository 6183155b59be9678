// What a warning box's own loop does for the game between its events, in
// both backends: a modal box still reaches the game window's procedure.
#pragma once
#include <cstddef>
#include <deque>

#include "platform/platform.h"
#include "platform/sound_out.h"

namespace platform {

// Gathers the music's notices and hands every one waiting in `queue` to the
// window procedure now, so that a piece that ends while the box is up starts
// again; the other messages stay where they are, in their order. A notice
// posted by the procedure itself (an interrupted play's) is handed on too.
inline void DeliverMusicNotices(std::deque<Message>& queue, WindowProc windowProc) {
  PollMusicNotify();
  if (!windowProc) return;
  for (size_t i = 0; i < queue.size();) {
    if (queue[i].kind != MessageKind::MusicNotify) {
      ++i;
      continue;
    }
    const Message notice = queue[i];
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    windowProc(notice);
  }
}

}  // namespace platform
