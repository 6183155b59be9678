/*
 * Finds embedded files by exact name, searching the linked table unless UseResourceTable has
 * installed another; a null table sends lookups back to the linked one.
 */
#include "platform/resources.h"

#include <cstring>

namespace platform {
namespace {
const EmbeddedFile* g_files = nullptr;
size_t g_count = 0;
bool g_overridden = false;
}  // namespace

void UseResourceTable(const EmbeddedFile* files, size_t count) {
  g_overridden = files != nullptr;
  g_files = files;
  g_count = files ? count : 0;
}

const EmbeddedFile* FindResource(const char* name) {
  if (!name) return nullptr;
  const EmbeddedFile* files = g_overridden ? g_files : kLinkedResources;
  const size_t count = g_overridden ? g_count : kLinkedResourceCount;
  for (size_t i = 0; i < count; ++i) {
    // Entries without a name are skipped, and among duplicate names the first one wins.
    if (files[i].name && std::strcmp(files[i].name, name) == 0) return &files[i];
  }
  return nullptr;
}

}  // namespace platform
