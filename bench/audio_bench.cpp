// The sound as a player meets it, measured in one run:
//  - in this process, the engine's sound services with the real FluidSynth
//    and the game's own sounds and pieces, the device pulled block by block
//    as the audio thread pulls it (the test machine's device, so that every
//    block is timed and heard): the full-scale share of the busiest moments,
//    the level of the music against the whole mix in stage 1, the resident
//    memory while each piece plays and the longest audio block of each;
//  - the real program under a private Xvfb, watched from outside through
//    bench_watch (LD_PRELOAD): the time from launch to its first picture
//    with an audio device (SDL's disk driver) and without one, and, with the
//    music of stage 1 playing, its resident memory and its longest callback;
//  - each piece alone, through the sequencer, the real FluidSynth and the
//    mixer in this process (its peak before the limiter, how often the
//    limiter holds it at its ceiling, its loud level), and as the real
//    program plays it in stage 1 with silent sound effects beside it.
// Usage: bench_audio [PROGRAM] [RUNS]; PROGRAM defaults to the built game.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/entry.h"
#include "engine/qv_sound.h"
#include "platform/file_bytes.h"
#include "platform/headless/headless.h"
#include "platform/midi_file.h"
#include "platform/platform.h"
#include "support/busy_moments.h"
#include "support/music_level.h"
#include "support/sound_files.h"

extern char** environ;

namespace {

constexpr int kShot = 0;
constexpr int kBom = 1;
constexpr int kBlock = 512;  // the device's block
constexpr double kQuarterBlockMs = 1000.0 * kBlock / busy::kRate / 4;

using musiclevel::Db;

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// ---- in this process --------------------------------------------------------

struct BlockTimes {
  double worstMs = 0;
  int blocks = 0;
  int late = 0;  // longer than a quarter of the block
};

BlockTimes g_times;

// The seconds of stage 1 compared in real play: from 2 s to 7 s after its
// music starts, the laser held from about 1 s.
constexpr double kPlayFrom = 2.0;
constexpr double kPlayTo = 7.0;
double g_pieceAloneRms = 0;  // QVT1 alone over those seconds

// The device's next frames in blocks of 512, each timed, with the main
// loop's messages handled between them so that a piece that ends restarts.
std::vector<int16_t> Pull(int frames) {
  std::vector<int16_t> out;
  out.reserve(static_cast<size_t>(frames) * 2);
  for (int done = 0; done < frames; done += kBlock) {
    const int n = std::min(kBlock, frames - done);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<int16_t> block = headless::PullAudio(n);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g_times.worstMs = std::max(g_times.worstMs, ms);
    g_times.blocks += 1;
    g_times.late += ms > kQuarterBlockMs ? 1 : 0;
    out.insert(out.end(), block.begin(), block.end());
    platform::Message m;
    while (platform::PeekMessage(&m)) WndProc(m);
  }
  return out;
}

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Pulls the device until the music is heard; milliseconds from `start`, or -1.
double HeardAfter(std::chrono::steady_clock::time_point start) {
  for (int i = 0; i < 5000; ++i) {
    for (int16_t s : Pull(kBlock)) {
      if (s != 0) return MsSince(start);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

// Starts a piece and pulls the device until it is heard: a piece plays once
// the worker has readied it, a few milliseconds of real time, while this
// process pulls the device much faster than real time.
void PlayPiece(const char* piece) {
  qvSound::PlayMidi(piece, 1);
  HeardAfter(std::chrono::steady_clock::now());
}

double Rms(const busy::Level& level) { return std::sqrt(level.sumSquares / static_cast<double>(level.samples)); }

void Silence(double seconds) {
  qvSound::StopMidi();
  Pull(static_cast<int>(seconds * busy::kRate));
}

void MeasureInProcess(const std::string& set) {
  headless::SetProgramPath(set + "/vastel");
  const auto start = std::chrono::steady_clock::now();
  if (qvSound::Init() != 1) {
    std::printf("no sound device\n");
    return;
  }
  qvSound::ResetTable();
  qvSound::InitMidi();
  if (qvSound::LoadObject("Sound/SHOT.WAV", 3) != kShot || qvSound::LoadObject("Sound/BOM.WAV", 3) != kBom) {
    std::printf("the game's sounds are missing under %s\n", set.c_str());
    return;
  }
  // The soundfont loads on its own thread: the first piece waits for it.
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  bool heard = false;
  for (int i = 0; i < 10000 && !heard; ++i) {
    for (int16_t s : Pull(kBlock)) heard = heard || s != 0;
    if (!heard) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const double readyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("soundfont ready and the first piece heard %.0f ms after the device opened%s\n", readyMs,
              heard ? "" : " (never: no soundfont?)");

  std::printf("\nbusy moments (the game's SHOT and BOM, three copies each, the real FluidSynth):\n");
  std::printf("  %-26s %10s %9s %11s %11s %13s\n", "moment", "full scale", "peak", "mix RMS", "music RMS",
              "music - mix");
  for (const busy::Moment& m : busy::kMoments) {
    busy::Level music;
    if (m.piece) {
      Silence(2);
      PlayPiece(m.piece);
      music = busy::Play(m, kShot, kBom, false, Pull);
    }
    Silence(2);
    if (m.piece) PlayPiece(m.piece);
    const busy::Level mix = busy::Play(m, kShot, kBom, true, Pull);
    std::printf("  %-26s %9.4f%% %6.2f dB %7.1f dBFS", m.name, 100 * mix.FullScaleShare(), Db(mix.peak / 32768.0),
                Db(Rms(mix)));
    if (m.piece) {
      std::printf(" %7.1f dBFS %10.1f dB   (music alone peaks at %.2f dB)\n", Db(Rms(music)),
                  Db(Rms(music) / Rms(mix)), Db(music.peak / 32768.0));
    } else {
      std::printf("\n");
    }
  }

  // Stage 1's piece alone over the seconds compared with real play below.
  Silence(2);
  PlayPiece("Midi/QVT1.MID");
  Pull(static_cast<int>(kPlayFrom * busy::kRate));
  busy::Level alone;
  alone.Add(Pull(static_cast<int>((kPlayTo - kPlayFrom) * busy::kRate)));
  g_pieceAloneRms = Rms(alone);

  std::printf("\neach piece alone for 30 s, the device pulled in blocks of %d frames (quarter block %.2f ms):\n",
              kBlock, kQuarterBlockMs);
  std::printf("  %-16s %10s %12s %14s %12s\n", "piece", "open", "resident", "worst block", "late blocks");
  for (const char* piece : {"Midi/QVT1.MID", "Midi/QVT2.MID", "Midi/QVTEND.MID"}) {
    Silence(1);
    g_times = BlockTimes{};
    const auto open = std::chrono::steady_clock::now();
    qvSound::PlayMidi(piece, 1);
    const double openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - open).count();
    long resident = 0;
    for (int second = 0; second < 30; ++second) {
      Pull(busy::kRate);
      resident = std::max(resident, ResidentKb(0));
    }
    std::printf("  %-16s %7.1f ms %9.1f MB %11.3f ms %7d of %d\n", piece, openMs, resident / 1024.0, g_times.worstMs,
                g_times.late, g_times.blocks);
  }
  qvSound::StopMidi();
}

// ---- opening a piece --------------------------------------------------------

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}


// The game thread's time in PlayMidi (its open, seek and play commands),
// ten opens of each of the game's pieces after half a second of silence,
// and how long after each open the piece is first heard (its instruments
// read by then); the soundfont is loaded first.
void MeasureOpening(const std::string& set) {
  headless::SetProgramPath(set + "/vastel");
  if (qvSound::Init() != 1) return;
  qvSound::InitMidi();
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  HeardAfter(std::chrono::steady_clock::now());
  std::printf("\nopening a piece: the game thread's time in PlayMidi, 10 opens each:\n");
  std::printf("  %-16s %12s %12s %18s\n", "piece", "longest", "median", "heard after, max");
  double longest = 0;
  for (const char* piece : {"Midi/QVT1.MID", "Midi/QVT2.MID", "Midi/QVTEND.MID"}) {
    std::vector<double> opens;
    double heard = 0;
    for (int i = 0; i < 10; ++i) {
      Silence(0.5);
      const auto start = std::chrono::steady_clock::now();
      qvSound::PlayMidi(piece, 1);
      opens.push_back(MsSince(start));
      heard = std::max(heard, HeardAfter(start));
    }
    const double most = *std::max_element(opens.begin(), opens.end());
    longest = std::max(longest, most);
    std::printf("  %-16s %9.3f ms %9.3f ms %15.1f ms\n", piece, most, Median(opens), heard);
  }
  std::printf("  the longest open of all: %.3f ms\n", longest);
  qvSound::StopMidi();
}

// A million notes switched on at once (3 MB, written here) as stage 1's
// piece beside the program, looping for 20 s: the game thread's time in
// PlayMidi, the file's parse alone, the longest audio block (rendered under
// the audio lock: the longest any sound call of the game can wait on it) and
// how much standard error grows.
void MeasureHostilePiece() {
  char pattern[] = "/tmp/qv-bench-hostile-XXXXXX";
  if (!mkdtemp(pattern)) return;
  const std::string work = pattern;
  const testfiles::Bytes chord = testfiles::ChordOfNotes(1000000, 8);
  testfiles::WriteFile(work + "/Midi/QVT1.MID", chord);
  headless::SetProgramPath(work + "/vastel");
  if (qvSound::Init() != 1) return;
  qvSound::InitMidi();
  platform::MidiSong song;
  const auto parse = std::chrono::steady_clock::now();
  platform::ParseMidiFile(chord.data(), chord.size(), &song);
  const double parseMs = MsSince(parse);

  std::fflush(stderr);
  const int saved = dup(2);
  const std::string errors = work + "/stderr";
  const int file = open(errors.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  dup2(file, 2);
  close(file);
  Silence(0.5);
  g_times = BlockTimes{};
  const auto start = std::chrono::steady_clock::now();
  qvSound::PlayMidi("Midi/QVT1.MID", 1);
  const double openMs = MsSince(start);
  const double heardMs = HeardAfter(start);
  Pull(20 * busy::kRate);
  qvSound::StopMidi();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::ifstream grown(errors, std::ios::binary | std::ios::ate);
  std::printf("\na million notes at once (%.1f MB) looping for 20 s once heard: open %.3f ms on the game "
              "thread, parse %.1f ms, heard after %.1f ms, longest audio block %.1f ms (%d of %d late), standard "
              "error %lld bytes\n",
              chord.size() / 1048576.0, openMs, parseMs, heardMs, g_times.worstMs, g_times.late, g_times.blocks,
              static_cast<long long>(grown.tellg()));
  std::string cleanup = "rm -rf '" + work + "'";
  if (std::system(cleanup.c_str()) != 0) std::printf("could not remove %s\n", work.c_str());
}

// ---- each piece alone --------------------------------------------------------

constexpr const char* kPieces[] = {"Midi/QVT1.MID", "Midi/QVT2.MID", "Midi/QVTEND.MID"};

void PrintPieceLevel(const char* piece, const musiclevel::Level& l) {
  std::printf("  %-16s %6.1f s", piece, l.seconds);
  if (l.before) {
    std::printf(" %+8.2f dBFS %7.1f%% %7.1f%%", l.peakBeforeDb, 100 * l.cut1Share, 100 * l.cut3Share);
  }
  std::printf(" %9.1f%% %8.1f%% %8.1f dBFS\n", 100 * l.ceilingShare, 100 * l.underShare, l.loudDb);
}

// Each piece once through, opened and played by the sequencer into the mixer
// as the program plays it, with a synthesiser of its own; the mix is seen
// before and after the limiter.
void MeasurePieceLevels(const std::string& set) {
  const std::unique_ptr<platform::Synth> synth(platform::CreateSynth(musiclevel::kRate));
  if (!synth) {
    std::printf("\nno soundfont: the pieces' levels are not measured\n");
    return;
  }
  std::printf("\neach piece alone through the real FluidSynth and the mixer (10 ms windows; loud: 90th percentile of "
              "400 ms RMS, %.0f s to %.0f s):\n", musiclevel::kLoudFrom, musiclevel::kLoudTo);
  std::printf("  %-16s %8s %14s %8s %8s %10s %9s %13s\n", "piece", "length", "peak unlimited", "cut >1dB",
              "cut >3dB", "at ceiling", "< -1dBFS", "loud");
  for (const char* piece : kPieces) {
    std::vector<uint8_t> file;
    if (!platform::ReadFileBytes((set + "/" + piece).c_str(), size_t{1} << 24, &file)) continue;
    PrintPieceLevel(piece, musiclevel::Measure(musiclevel::PlayPiece(*synth, file)));
  }
}

// ---- the real program -------------------------------------------------------

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? 0 : pid;
}

int Run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const pid_t pid = Spawn(args, env);
  int status = 0;
  if (pid) waitpid(pid, &status, 0);
  return pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int64_t Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Watch {
  int64_t firstPresentNs = 0, worstNs = 0, calls = 0, late = 0, worstCpuNs = 0, worstGapNs = 0;
};

bool ReadWatch(const std::string& path, Watch* w) {
  std::ifstream in(path);
  return static_cast<bool>(in >> w->firstPresentNs >> w->worstNs >> w->calls >> w->late >> w->worstCpuNs >>
                           w->worstGapNs);
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

class RealProgram {
 public:
  explicit RealProgram(std::string work) : work_(std::move(work)) {}

  // The display is started as the window tests start theirs, so that it
  // never takes the number of a run beside it in another network namespace:
  // a shell that holds it until it is ended, and tells its name through a pipe.
  bool StartDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string script = "source \"$0\" && qv_start_xvfb 1280x1024 && echo \"$DISPLAY\" >&" +
                               std::to_string(fds[1]) + " && trap exit TERM && wait";
    xvfb_ = Spawn({"bash", "-c", script, QV_XVFB_SCRIPT},
                  {"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")});
    close(fds[1]);
    char buffer[32] = {};
    const ssize_t n = xvfb_ ? read(fds[0], buffer, sizeof buffer - 1) : 0;
    close(fds[0]);
    if (n <= 0) return false;
    display_ = std::string(buffer, std::strcspn(buffer, "\n"));
    return true;
  }
  ~RealProgram() {
    if (xvfb_) Stop(xvfb_);
  }
  // What the last launch with audio played.
  std::string AudioFile() const { return work_ + "/audio.raw"; }

  // Launches the program and waits for its first picture, then stops it;
  // with `residentKb`, first starts stage 1 and notes the most it holds
  // over 8 s of its music. Milliseconds from launch to the picture, or -1.
  double FirstPicture(const std::string& program, bool audio, Watch* watch, long* residentKb = nullptr) {
    const std::string file = work_ + "/watch";
    std::remove(file.c_str());
    std::vector<std::string> env = {"DISPLAY=" + display_, "LD_PRELOAD=" QV_WATCH_SHIM, "QV_WATCH_FILE=" + file,
                                    "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
    if (audio) {
      env.push_back("SDL_AUDIODRIVER=disk");
      env.push_back("SDL_DISKAUDIOFILE=" + AudioFile());
    } else {
      env.push_back("SDL_AUDIODRIVER=none");  // no such driver: no device
    }
    const int64_t launch = Now();
    const pid_t pid = Spawn({"unshare", "--net", program}, env);
    if (!pid) return -1;
    Watch w;
    for (int i = 0; i < 1000 && !ReadWatch(file, &w); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    double ms = w.firstPresentNs ? (w.firstPresentNs - launch) / 1e6 : -1;
    if (residentKb && ms > 0) {
      // Enter on the title starts stage 1 and its music.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      const std::vector<std::string> xenv = {"DISPLAY=" + display_, "PATH=/usr/bin:/bin"};
      Run({"sh", "-c",
           "w=$(xdotool search --name '^QUERN VASTEL$' | head -n1); xdotool windowfocus $w; sleep 0.2; "
           "xdotool keydown Return; sleep 0.3; xdotool keyup Return; sleep 1; xdotool keydown c"},
          xenv);
      for (int second = 0; second < 8; ++second) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        *residentKb = std::max(*residentKb, ResidentKb(pid));
      }
      ReadWatch(file, &w);
      Run({"xdotool", "keyup", "c"}, xenv);
    }
    Stop(pid);
    *watch = w;
    return ms;
  }

  // Launches the program with the disk driver, starts stage 1 with Enter
  // once its first picture is up and lets it play for `seconds` with no key
  // held. False when it showed no picture.
  bool PlayStage1(const std::string& program, int seconds) {
    const std::string file = work_ + "/watch";
    std::remove(file.c_str());
    const std::vector<std::string> env = {"DISPLAY=" + display_, "LD_PRELOAD=" QV_WATCH_SHIM, "QV_WATCH_FILE=" + file,
                                          "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + AudioFile()};
    const pid_t pid = Spawn({"unshare", "--net", program}, env);
    if (!pid) return false;
    Watch w;
    for (int i = 0; i < 1000 && !ReadWatch(file, &w); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (w.firstPresentNs) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      Run({"sh", "-c",
           "w=$(xdotool search --name '^QUERN VASTEL$' | head -n1); xdotool windowfocus $w; sleep 0.2; "
           "xdotool keydown Return; sleep 0.3; xdotool keyup Return"},
          {"DISPLAY=" + display_, "PATH=/usr/bin:/bin"});
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
    }
    Stop(pid);
    return w.firstPresentNs != 0;
  }

 private:
  std::string work_, display_;
  pid_t xvfb_ = 0;
};


// What the disk driver captured, from its first sound on (the title is
// silent: the stage's music), in whole stereo frames.
std::vector<int16_t> ReadFromFirstSound(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  size_t start = 0;
  while (start < samples.size() && samples[start] == 0) ++start;
  samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(start & ~size_t{1}));
  samples.resize(samples.size() & ~size_t{1});
  return samples;
}

// The level of what the disk driver captured over the compared seconds.
busy::Level ReadRealPlay(const std::string& path) {
  const std::vector<int16_t> samples = ReadFromFirstSound(path);
  const size_t from = static_cast<size_t>(kPlayFrom * busy::kRate) * 2;
  const size_t to = static_cast<size_t>(kPlayTo * busy::kRate) * 2;
  busy::Level level;
  if (to <= samples.size()) level.Add(std::vector<int16_t>(samples.begin() + from, samples.begin() + to));
  return level;
}

// A copy of the program in a folder of its own with `piece` beside it as
// stage 1's music: the program plays a piece found beside it in place of
// its own, so that stage 1 plays each piece in turn.
std::string ProgramWithPiece(const std::string& program, const std::string& work, const std::string& piece) {
  const std::string folder = work + "/" + piece.substr(piece.rfind('/') + 1);
  const std::string copy = "mkdir -p '" + folder + "/Midi' && cp '" + program + "' '" + folder + "/vastel' && cp '" +
                           std::string(QV_ASSET_DIR) + "/" + piece + "' '" + folder + "/Midi/QVT1.MID'";
  return std::system(copy.c_str()) == 0 ? folder + "/vastel" : std::string();
}

// Stage 1 of the real program for 8 s, as above, with a million notes
// switched on at once as its music: the longest wait between two frames
// and the growth of its standard error. The copy is started through a
// script beside it that sends its standard error to a file.
void MeasureHostileProgram(RealProgram& real, const std::string& program, const std::string& work) {
  const std::string folder = work + "/hostile";
  testfiles::WriteFile(folder + "/Midi/QVT1.MID", testfiles::ChordOfNotes(1000000, 8));
  const std::string errors = folder + "/stderr";
  std::ofstream(folder + "/run") << "#!/bin/sh\nexec '" << folder << "/vastel' 2>'" << errors << "'\n";
  const std::string copy = "cp '" + program + "' '" + folder + "/vastel' && chmod +x '" + folder + "/run'";
  Watch w;
  long resident = 0;
  if (std::system(copy.c_str()) != 0 || real.FirstPicture(folder + "/run", true, &w, &resident) < 0) {
    std::printf("  stage 1 with a million notes at once: not measured\n");
    return;
  }
  std::ifstream grown(errors, std::ios::binary | std::ios::ate);
  std::printf("  stage 1 for 8 s with a million notes at once as its music: longest wait between two frames "
              "%.1f ms, worst callback %.1f ms, standard error %lld bytes\n",
              w.worstGapNs / 1e6, w.worstNs / 1e6, static_cast<long long>(grown.tellg()));
}

// Each piece alone as the real program plays it: stage 1 with the piece as
// its music and silent files beside the copy in place of the sound effects,
// so that the capture is the music through the whole mix path, nothing else.
void MeasureRealPieces(RealProgram& real, const std::string& program, const std::string& work) {
  constexpr int kSeconds = 62;  // each piece once through, near enough
  const testfiles::Bytes silence = testfiles::CanonicalWave(1, 22050, 16, testfiles::Bytes(4410, 0));
  std::printf("  each piece alone as stage 1's music, the sound effects silent, %d s:\n", kSeconds);
  std::printf("  %-16s %8s %10s %9s %13s\n", "piece", "captured", "at ceiling", "< -1dBFS", "loud");
  for (const char* piece : kPieces) {
    const std::string copy = ProgramWithPiece(program, work + "/alone", piece);
    if (copy.empty()) continue;
    const std::string folder = copy.substr(0, copy.rfind('/'));
    testfiles::WriteFile(folder + "/Sound/SHOT.WAV", silence);
    testfiles::WriteFile(folder + "/Sound/BOM.WAV", silence);
    if (!real.PlayStage1(copy, kSeconds)) {
      std::printf("  %-16s did not start\n", piece);
      continue;
    }
    musiclevel::Render capture;
    capture.after = ReadFromFirstSound(real.AudioFile());
    PrintPieceLevel(piece, musiclevel::Measure(capture));
  }
}

void MeasureRealProgram(const std::string& program, int runs) {
  char pattern[] = "/tmp/qv-bench-audio-XXXXXX";
  if (!mkdtemp(pattern)) return;
  const std::string work = pattern;
  {
    RealProgram real(work);
    if (!real.StartDisplay()) {
      std::printf("\nno Xvfb: the real program is not measured\n");
      return;
    }
    std::printf("\nthe real program (%s) under Xvfb, %d launches each:\n", program.c_str(), runs);
    for (bool audio : {true, false}) {
      std::vector<double> times;
      for (int i = 0; i < runs; ++i) {
        Watch w;
        const double ms = real.FirstPicture(program, audio, &w);
        if (ms > 0) times.push_back(ms);
      }
      std::sort(times.begin(), times.end());
      std::printf("  first picture %-28s median %6.1f ms (%.1f to %.1f)\n",
                  audio ? "with audio (disk driver):" : "without an audio device:", Median(times),
                  times.empty() ? -1 : times.front(), times.empty() ? -1 : times.back());
    }
    busy::Level play;
    std::printf("  stage 1 for 8 s with each piece as its music (quarter block %.2f ms):\n", kQuarterBlockMs);
    std::printf("  %-16s %12s %16s %16s %14s\n", "piece", "resident", "worst callback", "its own time",
                "late");
    for (const char* piece : {"Midi/QVT1.MID", "Midi/QVT2.MID", "Midi/QVTEND.MID"}) {
      const std::string copy = ProgramWithPiece(program, work, piece);
      Watch w;
      long resident = 0;
      if (!copy.empty()) real.FirstPicture(copy, true, &w, &resident);
      if (piece == std::string("Midi/QVT1.MID")) play = ReadRealPlay(real.AudioFile());
      std::printf("  %-16s %9.1f MB %13.3f ms %13.3f ms %6lld of %lld\n", piece, resident / 1024.0, w.worstNs / 1e6,
                  w.worstCpuNs / 1e6, static_cast<long long>(w.late), static_cast<long long>(w.calls));
    }
    MeasureHostileProgram(real, program, work);
    if (play.samples > 0) {
      std::printf("  stage 1 in real play with the laser held, %.0f s to %.0f s after its music starts: mix %.1f dBFS, "
                  "%.4f%% at full scale; its piece alone over the same seconds %.1f dBFS: music - mix %.1f dB\n",
                  kPlayFrom, kPlayTo, Db(Rms(play)), 100 * play.FullScaleShare(), Db(g_pieceAloneRms),
                  Db(g_pieceAloneRms / Rms(play)));
    } else {
      std::printf("  stage 1 in real play: nothing was captured\n");
    }
    MeasureRealPieces(real, program, work);
  }
  std::string cleanup = "rm -rf '" + work + "'";
  if (std::system(cleanup.c_str()) != 0) std::printf("could not remove %s\n", work.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : QV_PROGRAM;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  // "--opening": only the opening of pieces, the game's and a hostile one.
  if (program == "--opening") {
    MeasureOpening(QV_ASSET_DIR);
    MeasureHostilePiece();
    return 0;
  }
  MeasureInProcess(QV_ASSET_DIR);
  MeasurePieceLevels(QV_ASSET_DIR);
  MeasureOpening(QV_ASSET_DIR);
  MeasureHostilePiece();
  MeasureRealProgram(program, runs);
  return 0;
}
