// Each program target compiles this file with its own QV_PROFILE_INDEX.
#include "engine/profile.h"

#ifndef QV_PROFILE_INDEX
#error "QV_PROFILE_INDEX names the display profile of this program"
#endif

const DisplayProfile& CurrentProfile() { return kDisplayProfiles[QV_PROFILE_INDEX]; }
