/*
 * Resolves profile-dependent edges, tests positions against a kind's limits, parks records and
 * draws whole enemy tables with their death explosions, for both record types. Movers call
 * OutsideLimits and then ParkEnemy. DrawEnemyTable advances each destroyed record one explosion
 * cell per call and parks it after its last cycle.
 */
#include "game/enemies/enemy_shapes.h"

#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "game/enemies/enemy_records.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

namespace enemies {

namespace {
constexpr int kBlastCell = 80;   // explosion cells are 80x80, side by side
constexpr int kExtraInset = 20;  // extra blasts sit 20 px in from the record's corner
}  // namespace

// None returns its stored value, 0 for kNoEdge, so callers must test the rule first, as
// OutsideLimits does.
float Resolve(Edge edge) {
  switch (edge.rule) {
    case EdgeRule::RightEdge: return static_cast<float>(rightEdge());
    case EdgeRule::BottomLimit: return static_cast<float>(bottomLimit());
    case EdgeRule::Fixed:
    case EdgeRule::None: break;
  }
  return edge.value;
}

bool OutsideLimits(const Limits& limits, float x, float y) {
  const auto set = [](Edge e) { return e.rule != EdgeRule::None; };
  if (set(limits.left) && x < Resolve(limits.left)) return true;
  if (set(limits.right) && x > Resolve(limits.right)) return true;
  if (set(limits.top) && y < Resolve(limits.top)) return true;
  return set(limits.bottom) && y > Resolve(limits.bottom);
}

template <class Record>
void ParkEnemy(Record& r) {
  r.active = 0;
  r.x = kParkX;
  r.y = kParkY;
}

template <class Record>
void DrawEnemyTable(Record* table, int count, const ExplosionShape& shape) {
  for (int i = 0; i < count; ++i) {
    Record& r = table[i];
    if (shape.skipsInactive && r.active == 0) continue;
    const int x = static_cast<int>(r.x);
    const int y = static_cast<int>(r.y);
    if (r.destroyed == 0) {
      qvDraw::DrawObject(x, y, *shape.sprite, 0, 0, shape.spriteWidth, shape.spriteHeight);
      continue;
    }
    const int f = r.explosionFrame;
    // Cell f reads the source strip from 80f to 80f+80; for example, f 3 reads x 240 to 320.
    qvDraw::DrawObject(x, y, *shape.blast, kBlastCell * f, 0, kBlastCell * f + kBlastCell, kBlastCell);
    const int cell = shape.extraCell;
    for (int b = 0; b < shape.extraCount; ++b) {
      const BlastDrift& d = shape.drift[b];
      qvDraw::DrawObject(x + d.dx * f + kExtraInset, y + d.dy * f + kExtraInset, *shape.extra, cell * f, 0,
                         cell * f + cell, cell);
    }
    if (shape.wreckStandsStill) {
      r.vx = 0.0f;
      r.vy = 0.0f;
    }
    if (f == 0) qvSound::PlaySe(BOM, -1);
    r.explosionFrame = f + 1;
    if (r.explosionFrame > shape.lastCell) {
      r.explosionRound += 1;
      r.explosionFrame = 0;
    }
    // With lastCell 7 and cycles 4, cells 0 to 7 are drawn four times over 32 draw calls, with BOM
    // at each cell 0. The record is then cleared and parked.
    if (r.explosionRound >= shape.cycles) {
      r.destroyed = 0;
      r.explosionFrame = 0;
      r.explosionRound = 0;
      ParkEnemy(r);
    }
  }
}

// These are the only instantiations, and the template bodies live only in this file, so any other
// record type fails to link.
template void ParkEnemy<WaveEnemy>(WaveEnemy&);
template void ParkEnemy<TimedWaveEnemy>(TimedWaveEnemy&);
template void DrawEnemyTable<WaveEnemy>(WaveEnemy*, int, const ExplosionShape&);
template void DrawEnemyTable<TimedWaveEnemy>(TimedWaveEnemy*, int, const ExplosionShape&);

}  // namespace enemies
