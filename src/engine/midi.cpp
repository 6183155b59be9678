// Background music: one piece at a time under the alias "midi", looped by
// restarting it when its end is notified.
#include <cstdio>

#include "engine/qv_sound.h"
#include "engine/qv_system.h"
#include "engine/sound_state.h"
#include "platform/sound_out.h"
#include "platform/types.h"

MidiStateRecord MidiState;

namespace {
// No result or error text of a command is ever looked at: a failure is silence.
void Send(const char* command) { platform::SendMusicCommand(command, nullptr, 0); }

void StartFromTheTop() {
  Send("seek midi to start");
  Send("play midi notify");
}
}  // namespace

int qvSound::InitMidi() {
  MidiState.open = 0;
  MidiState.loop = 1;
  return 1;
}

void qvSound::PlayMidi(const char* name, int loop) {
  char command[256];
  const int length = std::snprintf(command, sizeof command, "open \"%s%s\" type sequencer alias midi",
                                   qvSystem::GetModuleDir(0), name ? name : "");
  if (MidiState.open == 1) StopMidi();
  // A command too long for its buffer is not sent: silence, as for a missing file.
  if (length >= 0 && length < static_cast<int>(sizeof command)) {
    Send(command);
    StartFromTheTop();
  }
  MidiState.open = 1;
  MidiState.loop = loop;
}

void qvSound::StopMidi() {
  if (MidiState.open != 1) return;
  Send("stop midi");
  Send("close midi");
  MidiState.open = 0;
}

void qvSound::LoopMidi() {
  if (MidiState.loop == 1) {
    StartFromTheTop();
  } else {
    StopMidi();
  }
}

void qvSound::OnMusicNotify(uint32_t wParam) {
  // Aborted and superseded plays (a stop, or a new piece) restart nothing.
  if (wParam != platform::kMusicNotifySuccessful || MidiState.open != 1) return;
  char mode[32];
  platform::SendMusicCommand("status midi mode", mode, sizeof mode);
  if (mode[0] == 's' && mode[1] == 't') LoopMidi();
}
