// The sound device, the table of sound slots and the music state.
#pragma once

constexpr int kSoundSlotCount = 70;
constexpr int kSoundCopyMax = 10;
constexpr int kSoundNameMax = 30;

struct SoundDeviceRecord {
  int dsound;         // 1 once the audio device is open for the sounds
  int primaryBuffer;  // 1 once its mix runs; nothing uses it afterwards
  int enabled;        // 0: every sound operation returns at once (loads with -1)
  int loadSlot;       // the slot the current load fills
};

struct SoundSlot {
  int used;                     // 1 once a load has filled the slot
  char name[kSoundNameMax + 1];
  int bufferCount;              // copies, 1 to 10
  int nextBuffer;               // the copy the next play uses
  int buffers[kSoundCopyMax];   // mixer buffer handles; 0 where none
};

struct MidiStateRecord {
  int open;  // 1 while the alias "midi" is open (or its open was attempted)
  int loop;  // restart the piece when it ends
};

extern SoundDeviceRecord SoundDevice;
extern SoundSlot SoundTable[kSoundSlotCount];
extern MidiStateRecord MidiState;
