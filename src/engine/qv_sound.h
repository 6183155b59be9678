// Sound services of the engine: sound effects and MIDI music.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/engine_state.h"

namespace qvSound {

int Init();
// Every slot of the sound table free: one buffer, no name, next buffer 0.
// Called by the screen set-up right after Init.
void ResetTable();
int LoadObject(const char* name, int copies);
// Reads a RIFF wave file: 0 with its format record (18 + extra bytes) and
// samples, 1 with both empty.
int ReadWave(const char* path, std::vector<uint8_t>* format, std::vector<uint8_t>* data);
void PlaySe(SoundId sound, int channel);
void Release();

int InitMidi();
void PlayMidi(const char* name, int loop);
void StopMidi();
void LoopMidi();
// The end-of-piece notification from the window procedure.
void OnMusicNotify(uint32_t wParam);

}  // namespace qvSound
