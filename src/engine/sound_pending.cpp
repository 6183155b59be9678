// Stand-ins for the sound services until sound effects and music are built:
// no device, every load fails quietly, every play is silent.
#include "engine/qv_sound.h"

int qvSound::Init() { return 0; }
void qvSound::ResetTable() {}
int qvSound::LoadObject(const char*, int) { return -1; }
void qvSound::PlaySe(SoundId, int) {}
void qvSound::Release() {}
int qvSound::InitMidi() { return 1; }
void qvSound::PlayMidi(const char*, int) {}
void qvSound::StopMidi() {}
void qvSound::LoopMidi() {}
void qvSound::OnMusicNotify(uint32_t) {}
