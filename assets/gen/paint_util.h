// Small helpers shared by the painters.
#pragma once
#include <vector>

#include "gen/canvas.h"

namespace art {

inline const Col kWhite{1, 1, 1, 1};

// Lit from above: a bright top edge, the base colour, then shadow below.
Shader metal(Col base, float y0, float y1);
// A polygon's vertical extent, for shading it.
float topOf(const std::vector<Pt>& poly);
float bottomOf(const std::vector<Pt>& poly);
// Fill a polygon with metal shading over its own height.
void metalPoly(Canvas& c, const std::vector<Pt>& poly, Col base);
// The same polygon mirrored about the horizontal line y = axis.
std::vector<Pt> mirrorY(const std::vector<Pt>& poly, float axis);
// Every point scaled by k (painting a design at several sizes).
std::vector<Pt> scaledPts(const std::vector<Pt>& poly, float k);

// A glowing ball: a soft halo, a coloured body and a white-hot core.
void energyBall(Canvas& c, float cx, float cy, float r, Col colour, float k = 1.0f);

}  // namespace art
