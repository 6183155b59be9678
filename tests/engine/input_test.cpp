/*
 * Checks PollKey's edge codes against tables of polls: 1 for a new press, 3 while held, 2 at the
 * release, 0 while up. While a transition plays the poll reports 0, and a key still held
 * afterwards reports 1 again. Key messages go through WndProc only when the key's state changes.
 */
#include <vector>

#include "engine_fixture.h"
#include "platform/platform.h"

namespace {

using platform::MessageKind;

class InputTest : public EngineTest {};

TEST_F(InputTest, PollKeyReportsEdgesBetweenPolls) {
  struct Poll {
    bool down;           // the key's state at this poll
    int transitionStep;  // non-zero while a screen transition plays
    int edge;            // what the poll reports
  };
  struct Case {
    const char* name;
    std::vector<Poll> polls;
  } cases[] = {
      {"held for three polls, then released", {{true, 0, 1}, {true, 0, 3}, {true, 0, 3}, {false, 0, 2}, {false, 0, 0}}},
      {"pressed again right after its release", {{true, 0, 1}, {false, 0, 2}, {true, 0, 3}, {true, 0, 3}}},
      {"held through a transition", {{true, 0, 1}, {true, 1, 0}, {true, 5, 0}, {true, 0, 1}, {true, 0, 3}}},
      {"released during a transition", {{true, 0, 1}, {false, 1, 0}, {false, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again so each case starts from fresh engine state.
    SetUp();
    int edge = 0;
    bool down = false;
    for (size_t i = 0; i < c.polls.size(); ++i) {
      const Poll& p = c.polls[i];
      if (p.down != down) {
        WndProc({p.down ? MessageKind::KeyDown : MessageKind::KeyUp, 'C', 0});
        down = p.down;
      }
      Transition.step = p.transitionStep;
      qvSystem::PollKey('C', &edge);
      EXPECT_EQ(edge, p.edge) << "poll " << i;
    }
    // Cleared so the last case's transition step does not outlast the test.
    Transition.step = 0;
  }
}

}  // namespace
