// The engine's global records. Each is one plain record in static storage,
// set to its start values by InitEngineGlobals (or by the set-up that owns it).
#pragma once
#include <cstdint>

#include "platform/types.h"

using ImageId = int;
using SoundId = int;
using SceneId = int;

struct WindowStateRecord {
  int mainWindow;    // 1 once the game window exists
  int instance;      // 1 once start-up has recorded the program instance
  int mutex;         // 1 while this copy holds the single-instance lock
  int active;        // the program has the focus
  int options;       // bit 0: leave the z-order alone; bit 1: run while inactive
  int closingState;  // 0 running, 1 close received before shut-down, 2 shut down
  int shutdownDone;  // 1 once the shut-down has run
};

struct SceneStateRecord {
  SceneId scene;      // 1 title, 2 stage 1, 3 stage 2, 10 ending; others run nothing
  int previousScene;  // the scene the loop saw last; a switch writes 0 here
  int sceneChanged;   // 1 during the first frame after a switch
};

struct DisplaySettingsRecord {
  int fullScreen;
  int clientX;  // desktop position of the client area's origin
  int clientY;
  int width;    // back surface size
  int height;
  platform::Rect presentSource;
  platform::Rect presentTarget;
  uint32_t keyColor;  // colour key the next loaded image takes
  int vblankWait;     // the present waits for the vertical blank
};

struct CursorStateRecord {
  int clipped;
  int shown;
};

struct InputStateRecord {
  int key;  // the last key pressed, until released or consumed
  int leftDown;
  int rightDown;
  int leftDoubleClick;
  int sysKeyMode;
  int imeEnabled;
};

struct FrameClockRecord {
  int usesCounter;
  int usesTimeGetTime;
  int waitEnabled;
  int64_t framesPerSecond;
  int64_t counterFrequency;
  int64_t period;
  int64_t lastCount;
  int64_t nowCount;
  uint32_t stampMs;
};

enum class TransitionType : int { None = 0, Bands = 2, JitterInterlace = 3 };

struct TransitionRecord {
  int type;
  int step;       // 0: none running
  int direction;  // -1 while running
  int stepCount;
};

struct ClipRectRecord {
  int left;
  int top;
  int right;  // exclusive
  int bottom; // exclusive
};

constexpr int kWaitSlotCount = 10;

extern WindowStateRecord WindowState;
extern SceneStateRecord SceneState;
extern DisplaySettingsRecord DisplaySettings;
extern CursorStateRecord CursorState;
extern InputStateRecord InputState;
extern FrameClockRecord FrameClock;
extern TransitionRecord Transition;
extern ClipRectRecord ClipRect;
// Deadlines of the wait slots 1 to 10, at index 0 to 9.
extern uint32_t WaitSlot[kWaitSlotCount];
// Frame time in seconds, written by the frame gate.
extern float dt;
