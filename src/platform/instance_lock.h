// The single-instance lock shared by both backends: an abstract Unix socket
// bound under the lock's name and the user's id, so one copy runs per user.
// A second copy connects to it, without waiting, to ask the first copy to
// raise its window.
#pragma once
#include <string>

#include "platform/platform.h"

namespace platform::lock {

// Prefix put before every lock name (tests keep their locks apart with it).
void SetNamespace(const std::string& prefix);
// True once for every raise request that reached this copy since the last call.
bool TakeRaiseRequest();

}  // namespace platform::lock
