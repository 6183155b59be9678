// Tests choose the display profile a test runs under.
#pragma once
#include "engine/profile.h"

void SetTestProfile(int index);
