// What the two stage frames share: the timeline windows that open calls by
// the stage's progress or by a boss's attack counter, the boss section, and
// the steps at the start and end of every stage frame.
#pragma once

#include <cstddef>

struct BossState;

using StageCall = void (*)();
constexpr int kMaxWindowCalls = 4;

// Open while from < GameState.progress < to: its calls run once per frame,
// in order.
struct ProgressWindow {
  float from;
  float to;
  StageCall calls[kMaxWindowCalls];
};

// Open while from <= counter <= to.
struct CounterWindow {
  int from;
  int to;
  StageCall calls[kMaxWindowCalls];
};

// A closed range of progress, [from, to].
struct ProgressRange {
  float from;
  float to;
};

// Runs, in table order, the calls of every window that is open now.
void RunProgressWindows(const ProgressWindow* windows, size_t count);
void RunCounterWindows(const CounterWindow* windows, size_t count, int counter);
bool InProgressRanges(const ProgressRange* ranges, size_t count);

template <size_t N>
void RunProgressWindows(const ProgressWindow (&w)[N]) {
  RunProgressWindows(w, N);
}
template <size_t N>
bool InProgressRanges(const ProgressRange (&r)[N]) {
  return InProgressRanges(r, N);
}

// A stage's boss: when it is on, how it attacks and how its stage is forced
// to end.
struct BossSection {
  BossState* boss;
  float from;                       // on while from < progress < to
  float to;
  float forcedClear;                // from this progress the boss's hp is set to 0
  float attackBelowHp;              // attacks while 0 < hp < this
  StageCall move;
  StageCall draw;                   // ends with the stage's clear sequence
  StageCall clear;                  // the stage's clear sequence
  const CounterWindow* beforeMove;  // on the counter the previous frame left
  size_t beforeMoveCount;
  const CounterWindow* attacks;     // on the counter after its step
  size_t attackCount;
  int cycleLast;                    // above this the counter starts again ...
  int cycleRestart;                 // ... at this
};

void RunBossSection(const BossSection& section);

// The scene's frame counter, with its music started when it becomes 1; the
// counter wraps to 0 at 10,009,999.
void CountSceneFrame(const char* music);
constexpr int kSceneFrameWrap = 10'009'999;
// The scene clock: 20 progress units per second.
void AdvanceProgress();
constexpr float kProgressPerSecond = 20.0f;

// The start of every stage frame, once it is not paused: the frame counter
// and the music, the clear, the clock, the background, the bomb fragments,
// the boss section and the player's shots.
void RunStageFrameHead(const char* music, const BossSection& boss);

// The projectile tables both stages share, each table's move then its draw.
void MoveAndDrawWaveBullets();   // Zak7A, Zak7B, Zak1B, Zak2B, Zak3B: Val1624Shots A, D, E, F, G
void MoveAndDrawZak4Volleys();   // Zak4A, Zak4B: Val2024Shots A to D
void MoveAndDrawZak12Bullets();  // Zak12A, Zak12B: Val11Shots A, B

// Which running bombs a stage steps: stage 1 only those that hold the laser
// (every running bomb does), stage 2 every one.
enum class BombStepRule { WhileLaserHeld, Always };

// The end of every stage frame: the heads-up numbers, the continue prompt
// and the present; then the ship's controls, the bomb, the fragments and
// the shot collisions.
void RunStageFrameTail(BombStepRule rule);
