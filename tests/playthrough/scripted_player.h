// A player that plays the game through the keyboard, as a person at the keys
// would: it holds the laser and the shot, sets off one bomb at each boss,
// answers the continue prompt with Y, and steers towards the lane where its
// fire meets a target while keeping out of the bullets just ahead of it.
// It reads the game's tables only to see what a person would see on screen.
#pragma once

#include <array>

class ScriptedPlayer {
 public:
  // Decides this frame's keys from what is on screen now and sends the
  // changes as key messages. Called between frames.
  void Act();
  // Releases every key it holds.
  void LetGo();

 private:
  void Fight();
  void Set(int key, bool down);

  std::array<bool, 256> held_{};
  int bombedIn_ = 0;  // the scene in which the last bomb went off
};
