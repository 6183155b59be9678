// Sound services of the engine: sound effects and MIDI music.
#pragma once

#include "engine/engine_state.h"

namespace qvSound {

int Init();
int LoadObject(const char* name, int copies);
void PlaySe(SoundId sound, int channel);
void Release();

int InitMidi();
void PlayMidi(const char* name, int loop);
void StopMidi();
void LoopMidi();
// The end-of-piece notification from the window procedure.
void OnMusicNotify(uint32_t wParam);

}  // namespace qvSound
