// Start-up with a resource table of tiny pictures and sounds, through the
// engine's own loaders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "flow/flow_fixture.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "support/bmp_fixture.h"
#include "support/sound_files.h"

namespace {

// A 2x2 24-bit picture with one grey pixel.
std::vector<unsigned char> TinyBmp() {
  // Sixteen bytes make two rows of 2 pixels × 3 bytes = 6, each padded to 8, and only the first
  // pixel's bytes are set.
  bmpfix::Spec spec;
  spec.width = 2;
  spec.height = 2;
  spec.pixels = {0x80, 0x80, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return bmpfix::Build(spec);
}

// A short 16-bit mono wave.
std::vector<unsigned char> TinyWav() {
  return testfiles::Wave(1, 22050, 16, testfiles::Pcm16({0, 1000, 2000, 1000, 0, -1000, -2000, -1000}));
}

// Every image and both sounds, except the paths named in `leaveOut`.
class ResourceSet {
 public:
  // Every image entry points into the one bmp_ buffer and every sound entry into wav_, so the
  // table stays usable only while this object lives; bmp_ and wav_ are declared before files_ and
  // so are built before the lambda fills it.
  explicit ResourceSet(const std::vector<std::string>& leaveOut) : bmp_(TinyBmp()), wav_(TinyWav()) {
    auto skipped = [&](const char* path) {
      for (const std::string& s : leaveOut) {
        if (s == path) return true;
      }
      return false;
    };
    for (const GameImage& image : kGameImages) {
      if (!skipped(image.path)) files_.push_back({image.path, bmp_.data(), bmp_.size()});
    }
    for (const char* sound : {"Sound/SHOT.WAV", "Sound/BOM.WAV"}) {
      if (!skipped(sound)) files_.push_back({sound, wav_.data(), wav_.size()});
    }
    // files_ is complete before its data pointer is handed over, so no later push_back can move
    // the entries the table points at.
    platform::UseResourceTable(files_.data(), files_.size());
  }
  // Clearing the table here keeps later tests from reading entries whose buffers die with this
  // object.
  ~ResourceSet() { platform::UseResourceTable(nullptr, 0); }

 private:
  std::vector<unsigned char> bmp_;
  std::vector<unsigned char> wav_;
  std::vector<platform::EmbeddedFile> files_;
};

class LoadedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    // A program directory with no Image/ or Sound/ beside it: resources only.
    char dir[] = "/tmp/qv-flow-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
    headless::SetProgramPath(dir_ + "/vastel");
  }
  // rmdir succeeds only on an empty directory, which holds as long as nothing was written beside
  // the program path.
  void TearDown() override { ::rmdir(dir_.c_str()); }
  std::string dir_;
};

TEST_F(LoadedAssets, EveryImageTakesTheNextIndexAndTheSoundsTheirOwnSlots) {
  ResourceSet set({});
  LoadGameAssets();
  EXPECT_TRUE(headless::Dialogs().empty());
  // Handles start at 4 and follow table order: BLW31 is entry 102 and gets 4 + 102 = 106, and
  // BACK1 is the next entry.
  EXPECT_EQ(ZBAK1B, 4);
  EXPECT_EQ(BLW31, 106);
  EXPECT_EQ(BACK1, 107);
  EXPECT_EQ(CONTINU1, 117);
  for (int i = 0; i < kGameImageCount; ++i) EXPECT_EQ(*kGameImages[i].handle, 4 + i) << kGameImages[i].path;
  // Sounds are numbered from 0 in their own load order, separately from image handles.
  EXPECT_EQ(SHOT, 0);
  EXPECT_EQ(BOM, 1);
  EXPECT_EQ(GameState.highScore, 500);
}

TEST_F(LoadedAssets, AMissingSoundShowsItsBoxAndTakesMinusOne) {
  ResourceSet set({"Sound/BOM.WAV"});
  LoadGameAssets();
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(headless::Dialogs()[0].text, "qvSound::LoadObject : WAVEリソースが見つかりません");
  EXPECT_EQ(SHOT, 0);
  // Only the missing sound gets -1; SHOT still loads, and the images loaded after the sounds keep
  // their handles.
  EXPECT_EQ(BOM, -1);
  EXPECT_EQ(BACK1, 107);
}

TEST_F(LoadedAssets, AMissingImageShowsOneBoxAndKeepsTheLaterHandles) {
  ResourceSet set({"Image/ZAK1.BMP"});
  LoadGameAssets();
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(headless::Dialogs()[0].caption, "エラー発生");
  EXPECT_EQ(headless::Dialogs()[0].text, "qvDraw::LoadObject : BMPファイルを読み込めません");
  // The missing image's handle is 0, not its slot 41, while ZAK2 keeps 42, so a failure does not
  // shift later handles and loading goes on to set the high score.
  EXPECT_EQ(ZAK1, 0);
  EXPECT_EQ(ZAK2, 42);
  EXPECT_EQ(CONTINU1, 117);
  EXPECT_EQ(GameState.highScore, 500);
}

}  // namespace
