// Where the loaders look: the pictures, sounds and music beside the program,
// else the program's own copies; never the working folder, and never anything
// under an asset's name that is not a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/draw_state.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "engine/sound_state.h"
#include "engine_fixture.h"
#include "platform/resources.h"
#include "platform/sound_out.h"
#include "support/bmp_fixture.h"
#include "support/sound_files.h"

namespace {

namespace fs = std::filesystem;
using testfiles::Bytes;

constexpr uint32_t kFileColour = 0x20C040, kBuiltInColour = 0xC02040;
constexpr int kFileRate = 8000, kBuiltInRate = 22050;
constexpr int kFileKey = 64, kBuiltInKey = 60;
const char* const kNames[] = {"Image/ZAK1.BMP", "Sound/SHOT.WAV", "Midi/QVT1.MID"};

// What one load of each kind took: the picture's colour, the sound's rate,
// the key the music played.
struct Taken {
  uint32_t colour = 0;
  int rate = 0;
  int key = 0;
  bool operator==(const Taken&) const = default;
};
void PrintTo(const Taken& t, std::ostream* os) { *os << std::hex << t.colour << std::dec << " " << t.rate << " Hz key " << t.key; }

const Taken kFromFiles{kFileColour, kFileRate, kFileKey};
const Taken kBuiltIn{kBuiltInColour, kBuiltInRate, kBuiltInKey};

class BesideProgramTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A loader that blocks would hang the test: end it instead, as a failure.
    alarm(120);
    char dir[] = "/tmp/qv-beside-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    headless::SetProgramPath(dir_ + "/vastel");
    InitEngineGlobals();
    ASSERT_EQ(qvDraw::Screen(640, 480, 1), 1);
    builtIn_ = {bmpfix::Solid(2, 2, kBuiltInColour),
                testfiles::CanonicalWave(1, kBuiltInRate, 16, testfiles::Pcm16({1, 2, 3, 4})),
                testfiles::OneNotePiece(240, 480, kBuiltInKey)};
    for (int i = 0; i < 3; ++i) table_.push_back({kNames[i], builtIn_[i].data(), builtIn_[i].size()});
    platform::UseResourceTable(table_.data(), table_.size());
  }
  void TearDown() override {
    qvDraw::Release();
    platform::UseResourceTable(nullptr, 0);
    fs::remove_all(dir_);
    alarm(0);
  }

  // The user's own files under every name, in `folder`.
  static void PutFiles(const std::string& folder) {
    testfiles::WriteFile(folder + "/" + kNames[0], bmpfix::Solid(2, 2, kFileColour));
    testfiles::WriteFile(folder + "/" + kNames[1], testfiles::Wave(1, kFileRate, 8, {1, 2, 3}));
    testfiles::WriteFile(folder + "/" + kNames[2], testfiles::OneNotePiece(240, 480, kFileKey));
  }

  static Taken Load() {
    Taken t;
    const int image = qvDraw::LoadObject(kNames[0], 1);
    if (image > 0 && ObjectTable[image].surface) t.colour = ObjectTable[image].surface->pixels[0];
    const int sound = qvSound::LoadObject(kNames[1], 1);
    if (sound >= 0) {
      const platform::SoundBufferInfo info = platform::GetSoundBufferInfo(SoundTable[sound].buffers[0]);
      if (info.formatSize >= 8) t.rate = static_cast<int>(info.format[4] | (info.format[5] << 8));
    }
    const size_t before = headless::SynthEvents().size();
    qvSound::PlayMidi(kNames[2], 1);
    headless::PullAudio(512);
    qvSound::StopMidi();
    for (size_t i = before; i < headless::SynthEvents().size(); ++i) {
      const headless::SynthEvent& e = headless::SynthEvents()[i];
      if ((e.status & 0xF0) == 0x90 && e.data2 > 0) t.key = e.data1;
    }
    return t;
  }

  std::string dir_;
  std::vector<Bytes> builtIn_;
  std::vector<platform::EmbeddedFile> table_;
};

// A pipe, a device or a folder under an asset's name is a missing file: the
// program's own copy is taken, without a word, and nothing waits on it.
TEST_F(BesideProgramTest, AnythingButARegularFileCountsAsMissing) {
  PutFiles(dir_);
  ASSERT_EQ(Load(), kFromFiles);
  const struct {
    const char* kind;
    std::function<void(const std::string&)> make;
  } kinds[] = {
      {"missing", [](const std::string& path) { fs::remove(path); }},
      {"pipe with no writer", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
      {"folder", [](const std::string& path) { fs::create_directory(path); }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    for (const char* name : kNames) {
      const std::string path = dir_ + "/" + name;
      fs::remove(path);
      k.make(path);
    }
    EXPECT_EQ(Load(), kBuiltIn);
  }
  EXPECT_TRUE(headless::Dialogs().empty());
}

// A program whose folder cannot be told (its path is longer than the buffer)
// tries no file at all, even where the working folder holds files of those
// names that the loaders would otherwise take.
TEST_F(BesideProgramTest, AProgramFolderThatCannotBeToldTriesNoFile) {
  PutFiles(dir_);
  ASSERT_EQ(Load(), kFromFiles);  // the working folder is the program's folder here
  std::string deep = "/tmp";
  while (deep.size() < 265) deep += "/" + std::string(40, 'd');
  deep.resize(265);
  headless::SetProgramPath(deep + "/vastel");
  EXPECT_STREQ(qvSystem::GetModuleDir(0), "");
  EXPECT_EQ(Load(), kBuiltIn);
  EXPECT_TRUE(headless::Dialogs().empty());
}

}  // namespace
