/*
 * Four profiles in ProfileIndex order; the windowed ones keep full-height surfaces with a 300-row
 * client.
 */
#include "engine/profile.h"

const DisplayProfile kDisplayProfiles[kProfileCount] = {
    {"640x480", 640, 480, 1, 300, 90, 0, 1},
    {"800x600", 800, 600, 1, 300, 150, 0, 1},
    {"640x300", 640, 480, 0, 300, 0, 3, 1},
    {"800x300", 800, 600, 0, 300, 0, 3, 1},
};
