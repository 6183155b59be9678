// The game's 114 pictures in the order the game loads them, each with its
// size and the routine that paints it.
#pragma once
#include <vector>

#include "gen/canvas.h"
#include "gen/picture.h"

namespace art {

using Painter = void (*)(Canvas& c, int variant);

struct ImageSpec {
  const char* name;  // base name: the file is "Image/<name>.BMP"
  int width;
  int height;
  Finish finish;
  Painter paint;
  int variant;       // lets one routine paint a family of related pictures
  int paintWidth = 0;   // when set, painted at this size and shrunk to width x height
  int paintHeight = 0;
};

const std::vector<ImageSpec>& imageCatalogue();

// Painters, grouped by the file that holds them.
// ships.cpp
void paintPlayerShip(Canvas& c, int variant);
void paintEnemy(Canvas& c, int variant);      // variant: kind * 16 + colour shift
void paintBoss1(Canvas& c, int variant);
void paintBoss2(Canvas& c, int variant);
void paintTitleCraft(Canvas& c, int variant);  // boss 1's three parts for the title
void paintPowerItem(Canvas& c, int variant);
// fire.cpp
void paintPlayerLaser(Canvas& c, int variant);
void paintPlayerShot(Canvas& c, int variant);
void paintOrb(Canvas& c, int variant);          // round bullets of one cell
void paintOrbStrip(Canvas& c, int variant);     // animated bullet strips
void paintBolt(Canvas& c, int variant);
void paintNeedle(Canvas& c, int variant);
void paintHookShot(Canvas& c, int variant);
void paintTwinOrb(Canvas& c, int variant);
void paintOrbColumn(Canvas& c, int variant);
void paintStarShot(Canvas& c, int variant);
void paintMissile(Canvas& c, int variant);
void paintBeamBody(Canvas& c, int variant);
void paintBeamEdges(Canvas& c, int variant);
// effects.cpp
void paintExplosionStrip(Canvas& c, int variant);
void paintSparkStrip(Canvas& c, int variant);
void paintBurstSheet(Canvas& c, int variant);
void paintBombFragment(Canvas& c, int variant);
void paintStars(Canvas& c, int variant);
void paintDebris(Canvas& c, int variant);
void paintFrontField(Canvas& c, int variant);
// scenes.cpp
void paintFarBackground(Canvas& c, int variant);
void paintNearBackground(Canvas& c, int variant);
void paintTitle(Canvas& c, int variant);
void paintBanner(Canvas& c, int variant);
void paintDigits(Canvas& c, int variant);
void paintContinue(Canvas& c, int variant);
void paintEndingPicture(Canvas& c, int variant);
void paintLabel(Canvas& c, int variant);

}  // namespace art
