// The ending: a banner with the ship still flying, two pictures, the credits
// and the second picture again over the scrolling background, then back to
// the title. Space leaves at once.
#pragma once

// One line of credits: white gothic text on navy.
void DrawEndingText(int x, int y, const char* text);

constexpr const char* kEndingMusic = "Midi/QVTEND.MID";
constexpr int kEndingCreditLines = 7;
extern const char* const kEndingCredits[kEndingCreditLines];
constexpr float kEndingLeaveAt = 3001.0f;
constexpr int kEndingSleepMs = 10;
