// Saving a surface as a picture file, to look at what a test drew:
//   QV_SHOT_DIR=/tmp/shots ctest -R Text     (then open /tmp/shots/*.bmp)
#pragma once
#include <string>

#include "platform/surface.h"

// Write the surface as an uncompressed 32-bit BMP file; false on failure.
bool SaveSurfaceBmp(const platform::Surface& surface, const std::string& path);
// When QV_SHOT_DIR is set, save the surface there as NAME.bmp.
void SaveShot(const platform::Surface& surface, const std::string& name);
