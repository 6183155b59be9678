// Test programs carry no resources unless a test installs a table of its own.
#include "platform/resources.h"

namespace platform {
const EmbeddedFile kLinkedResources[] = {{nullptr, nullptr, 0}};
const size_t kLinkedResourceCount = 0;
}  // namespace platform
