/*
 * Replaces the global allocation operators. Tests can then see the largest block allocated and the
 * largest block freed while the current thread holds the headless audio lock. Every new and delete
 * form goes through Allocate and Free over malloc and free. lockwatch::Reset zeroes both maxima
 * between checks.
 */
#include "lock_watch.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/headless/headless.h"

namespace {

std::atomic<size_t> g_allocated{0};
std::atomic<size_t> g_freed{0};

// A lock-free maximum: on failure compare_exchange_weak reloads `seen`, and the loop ends once
// size is no longer larger.
void Raise(std::atomic<size_t>& largest, size_t size) {
  size_t seen = largest.load(std::memory_order_relaxed);
  while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}

void* Allocate(size_t size) {
  // malloc(0) may return null, which operator new would treat as failure, so a zero size asks for
  // one byte.
  void* p = std::malloc(size ? size : 1);
  if (p && headless::AudioLockHeldHere()) Raise(g_allocated, size);
  return p;
}

void Free(void* p) {
  // Frees record the usable size malloc reports, which can exceed the size first asked for.
  if (p && headless::AudioLockHeldHere()) Raise(g_freed, malloc_usable_size(p));
  std::free(p);
}

}  // namespace

namespace lockwatch {

void Reset() {
  g_allocated = 0;
  g_freed = 0;
}
size_t LargestAllocated() { return g_allocated.load(); }
size_t LargestFreed() { return g_freed.load(); }

}  // namespace lockwatch

// Every form the standard library and the sanitizers pair with each other,
// so that a block is always freed by the allocator that made it.
void* operator new(size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
// The array and nothrow forms take the same paths, so any new here pairs with any delete here.
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
