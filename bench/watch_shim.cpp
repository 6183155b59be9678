// Watches the real program from outside: loaded into it with LD_PRELOAD by
// the audio benchmark, it notes the moment of its first present and times
// every call of its audio callback, and writes both to the file named by
// QV_WATCH_FILE ("first-present-ns worst-callback-ns callbacks late-callbacks
// worst-callback-cpu-ns worst-present-gap-ns", CLOCK_MONOTONIC and the audio
// thread's own clock; the gap is the longest time between two presents, the
// longest a frame waited). Nothing of the program is changed.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::atomic<int64_t> g_worstNs{0};
std::atomic<int64_t> g_worstCpuNs{0};  // the audio thread's own time in its worst call
std::atomic<int64_t> g_calls{0};
std::atomic<int64_t> g_late{0};
int64_t g_quarterBlockNs = 0;
SDL_AudioCallback g_callback = nullptr;
int64_t g_firstPresentNs = 0;
int64_t g_lastPresentNs = 0;
int64_t g_worstGapNs = 0;
int64_t g_presents = 0;

int64_t Now(clockid_t clock = CLOCK_MONOTONIC) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void Raise(std::atomic<int64_t>& worst, int64_t value) {
  int64_t seen = worst.load(std::memory_order_relaxed);
  while (value > seen && !worst.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}

void SDLCALL TimedCallback(void* user, Uint8* stream, int bytes) {
  const int64_t start = Now();
  const int64_t cpuStart = Now(CLOCK_THREAD_CPUTIME_ID);
  g_callback(user, stream, bytes);
  const int64_t took = Now() - start;
  const int64_t cpu = Now(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
  g_calls.fetch_add(1, std::memory_order_relaxed);
  if (took > g_quarterBlockNs) g_late.fetch_add(1, std::memory_order_relaxed);
  Raise(g_worstNs, took);
  Raise(g_worstCpuNs, cpu);
}

// Written whole to a side file and renamed, so that a reader never sees half.
void Report() {
  const char* path = std::getenv("QV_WATCH_FILE");
  if (!path) return;
  const std::string temporary = std::string(path) + ".part";
  FILE* f = std::fopen(temporary.c_str(), "w");
  if (!f) return;
  std::fprintf(f, "%lld %lld %lld %lld %lld %lld\n", static_cast<long long>(g_firstPresentNs),
               static_cast<long long>(g_worstNs.load()), static_cast<long long>(g_calls.load()),
               static_cast<long long>(g_late.load()), static_cast<long long>(g_worstCpuNs.load()),
               static_cast<long long>(g_worstGapNs));
  std::fclose(f);
  std::rename(temporary.c_str(), path);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  const int64_t now = Now();
  if (g_presents++ == 0) g_firstPresentNs = now;
  if (g_lastPresentNs && now - g_lastPresentNs > g_worstGapNs) g_worstGapNs = now - g_lastPresentNs;
  g_lastPresentNs = now;
  if (g_presents % 30 == 1) Report();
}

extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowedChanges) {
  using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
  static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
  SDL_AudioSpec wanted = *desired;
  if (desired->callback) {
    g_callback = desired->callback;
    wanted.callback = TimedCallback;
    g_quarterBlockNs = static_cast<int64_t>(desired->samples) * 1000000000 / desired->freq / 4;
  }
  return real(device, capture, &wanted, obtained, allowedChanges);
}
