// The sound device, the table of sound slots and the music state.
#pragma once
#include <cstddef>

constexpr int kSoundSlotCount = 70;
constexpr int kSoundCopyMax = 10;
constexpr int kSoundNameMax = 30;
// The memory that the sounds loaded from files beside the program may hold
// together: the game's own two take some 46 KB. A file is charged what
// reading it takes (its whole size: its samples are kept in the bytes read,
// whatever else it holds), once however many copies its slot has, and one
// that would take the total past this is refused like a malformed file,
// before it is read; the program's own copy is used. It is the size taken
// for a single file, so one file that loads alone still does, but two such
// can never be held at once. The program's own sounds are not charged.
constexpr size_t kSoundBudgetBytes = size_t{256} << 20;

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
  int buffers[kSoundCopyMax];   // mixer buffer handles; 0 where none; all share one store of samples
  size_t fileBytes;             // charged to the sound budget: a file beside the program; 0 for a built-in sound
};

struct MidiStateRecord {
  int open;  // 1 while the alias "midi" is open (or its open was attempted)
  int loop;  // restart the piece when it ends
};

extern SoundDeviceRecord SoundDevice;
extern SoundSlot SoundTable[kSoundSlotCount];
extern MidiStateRecord MidiState;
