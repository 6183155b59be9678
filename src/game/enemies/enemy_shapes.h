// The routines that every small-enemy kind shares, driven by each kind's
// constants: the limit test and parking of the movers, the draw with its
// death explosion, and the mark. Both record types have the same field
// names, so each routine serves both.
#pragma once

#include "engine/engine_state.h"

namespace enemies {

// A coordinate constant that is either fixed or one of the profile's edges.
enum class EdgeRule : int { None, Fixed, RightEdge, BottomLimit };

struct Edge {
  EdgeRule rule;
  float value;  // for Fixed
};

constexpr Edge kNoEdge{EdgeRule::None, 0.0f};
constexpr Edge kRightEdge{EdgeRule::RightEdge, 0.0f};
constexpr Edge kBottomLimit{EdgeRule::BottomLimit, 0.0f};
constexpr Edge FixedAt(float value) { return Edge{EdgeRule::Fixed, value}; }

// The value of an edge in the running profile (None has no value).
float Resolve(Edge edge);

// A record is parked once it is strictly beyond any of these.
struct Limits {
  Edge left;    // x < left
  Edge right;   // x > right
  Edge top;     // y < top
  Edge bottom;  // y > bottom
};

bool OutsideLimits(const Limits& limits, float x, float y);

// The mover's exit: out of play and off to the park position.
template <class Record>
void ParkEnemy(Record& r);

// Extra blasts around the main explosion: each at (X + dx*f + 20, Y + dy*f + 20)
// for explosion cell f, so they drift apart as the explosion advances.
struct BlastDrift {
  int dx;
  int dy;
};

constexpr int kMaxExtraBlasts = 5;

struct ExplosionShape {
  const ImageId* sprite;
  int spriteWidth;
  int spriteHeight;
  const ImageId* blast;  // 80x80 cells side by side
  int lastCell;          // cells per cycle - 1
  int cycles;
  const ImageId* extra;  // the extra blasts' image, or null
  int extraCell;         // its square cell size
  int extraCount;
  BlastDrift drift[kMaxExtraBlasts];
  bool wreckStandsStill;  // wave kinds stop where they were hit
  bool skipsInactive;     // Zak4 kinds neither draw nor advance parked records
};

// One draw call over a whole table: sprites, or the next explosion cell, the
// BOM at the start of each cycle and the park after the last.
template <class Record>
void DrawEnemyTable(Record* table, int count, const ExplosionShape& shape);

// The collision passes decide which record; this only raises its flag.
// False for an index outside the table, which changes nothing.
template <class Record>
bool MarkEnemy(Record* table, int count, int record) {
  if (record < 0 || record >= count) return false;
  table[record].destroyed = 1;
  return true;
}

}  // namespace enemies
