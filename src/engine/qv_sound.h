// Sound services of the engine: sound effects and MIDI music.
#pragma once

#include "engine/engine_state.h"

namespace qvSound {

int Init();
// Every slot of the sound table free: one buffer, no name, next buffer 0.
// Called by the screen set-up right after Init.
void ResetTable();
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
