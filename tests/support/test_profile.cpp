/*
 * Stores the display profile tests run under, defaulting to kProfile640x480.
 */
#include "support/test_profile.h"

namespace {
int g_index = kProfile640x480;
}

void SetTestProfile(int index) { g_index = index; }
const DisplayProfile& CurrentProfile() { return kDisplayProfiles[g_index]; }
