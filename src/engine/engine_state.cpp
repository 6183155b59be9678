/*
 * Defines the storage of the records declared in engine_state.h and draw_state.h; being static,
 * each starts zeroed until its set-up runs.
 */
#include "engine/engine_state.h"

WindowStateRecord WindowState;
SceneStateRecord SceneState;
DisplaySettingsRecord DisplaySettings;
CursorStateRecord CursorState;
InputStateRecord InputState;
FrameClockRecord FrameClock;
TransitionRecord Transition;
ClipRectRecord ClipRect;
uint32_t WaitSlot[kWaitSlotCount];
float dt;

#include "engine/draw_state.h"

DrawDeviceRecord DrawDevice;
ObjectSlot ObjectTable[kObjectCount];
