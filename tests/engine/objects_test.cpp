#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw_state.h"
#include "engine/qv_draw.h"
#include "engine_fixture.h"
#include "platform/file_bytes.h"
#include "platform/resources.h"
#include "support/bmp_fixture.h"

namespace {

namespace fs = std::filesystem;
using bmpfix::Bytes;

constexpr uint32_t kFileColour = 0x20C040, kResourceColour = 0xC02040;
constexpr const char* kCaption = "エラー発生";

class ObjectsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    char dir[] = "/tmp/qv-objects-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    headless::SetProgramPath(dir_ + "/vastel");
    InitEngineGlobals();
    ASSERT_EQ(qvDraw::Screen(640, 480, 1), 1);
  }
  void TearDown() override {
    qvDraw::Release();
    platform::UseResourceTable(nullptr, 0);
    fs::remove_all(dir_);
  }

  void WriteFile(const std::string& name, const Bytes& bytes) {
    const fs::path path = fs::path(dir_) / name;
    fs::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // The resources the program carries: each name with its picture.
  void UseResources(std::vector<std::pair<std::string, Bytes>> files) {
    resources_ = std::move(files);
    table_.clear();
    for (const auto& [name, bytes] : resources_) table_.push_back({name.c_str(), bytes.data(), bytes.size()});
    platform::UseResourceTable(table_.data(), table_.size());
  }

  static uint32_t FirstPixel(int index) { return ObjectTable[index].surface->pixels[0]; }
  static std::string LastBox() { return headless::Dialogs().empty() ? "" : headless::Dialogs().back().text; }

  std::string dir_;
  std::vector<std::pair<std::string, Bytes>> resources_;
  std::vector<platform::EmbeddedFile> table_;
};

// The file beside the program comes first; the resource of the same name is
// the fallback; a file that is not a readable picture counts as missing.
TEST_F(ObjectsTest, FileBesideTheProgramComesBeforeTheResource) {
  enum class File { None, Picture, Broken, Directory };
  struct Case {
    const char* name;
    File file;
    bool resource;
    uint32_t colour;  // 0: the load fails
  } cases[] = {
      {"file only", File::Picture, false, kFileColour},
      {"resource only", File::None, true, kResourceColour},
      {"both", File::Picture, true, kFileColour},
      {"broken file and resource", File::Broken, true, kResourceColour},
      {"directory and resource", File::Directory, true, kResourceColour},
      {"broken file only", File::Broken, false, 0},
      {"neither", File::None, false, 0},
  };
  std::vector<std::pair<std::string, Bytes>> resources;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const std::string name = "Image/P" + std::to_string(i) + ".BMP";
    const Bytes picture = bmpfix::Solid(5, 4, kFileColour);
    if (cases[i].file == File::Picture) WriteFile(name, picture);
    if (cases[i].file == File::Broken) WriteFile(name, Bytes(picture.begin(), picture.end() - 20));
    if (cases[i].file == File::Directory) fs::create_directories(fs::path(dir_) / name);
    if (cases[i].resource) resources.push_back({name, bmpfix::Solid(3, 2, kResourceColour)});
  }
  UseResources(resources);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string name = "Image/P" + std::to_string(i) + ".BMP";
    const size_t boxes = headless::Dialogs().size();
    const int index = qvDraw::LoadObject(name.c_str(), 1);
    const ObjectSlot& slot = ObjectTable[kFirstLoadedObject + i];
    EXPECT_STREQ(slot.name, name.c_str());
    EXPECT_EQ(slot.memoryKind, 2);
    if (c.colour == 0) {
      EXPECT_EQ(index, 0);
      EXPECT_EQ(slot.surface, nullptr);
      EXPECT_EQ(headless::Dialogs().size(), boxes + 1);
      EXPECT_EQ(LastBox(), "qvDraw::LoadObject : BMPファイルを読み込めません");
      continue;
    }
    ASSERT_EQ(index, kFirstLoadedObject + i);
    EXPECT_EQ(headless::Dialogs().size(), boxes);
    EXPECT_EQ(FirstPixel(index), c.colour);
    const bool fromFile = c.colour == kFileColour;
    EXPECT_EQ(slot.width, fromFile ? 5 : 3);
    EXPECT_EQ(slot.height, fromFile ? 4 : 2);
    EXPECT_EQ(slot.colorKey, 0u);
  }
}

// A missing image shows one box and keeps its slot, so the images after it
// keep the handles they would have had.
TEST_F(ObjectsTest, MissingImageKeepsItsSlotTaken) {
  UseResources({{"Image/A.BMP", bmpfix::Solid(2, 2, kResourceColour)},
                {"Image/C.BMP", bmpfix::Solid(2, 2, kResourceColour)}});
  EXPECT_EQ(qvDraw::LoadObject("Image/A.BMP", 1), 4);
  EXPECT_EQ(qvDraw::LoadObject("Image/B.BMP", 1), 0);
  EXPECT_EQ(qvDraw::LoadObject("Image/C.BMP", 1), 6);
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(headless::Dialogs()[0].caption, kCaption);
  EXPECT_EQ(headless::Dialogs()[0].text, "qvDraw::LoadObject : BMPファイルを読み込めません");
  EXPECT_EQ(headless::BeepCount(), 1);
  EXPECT_STREQ(ObjectTable[5].name, "Image/B.BMP");
  EXPECT_EQ(ObjectTable[5].surface, nullptr);
}

TEST_F(ObjectsTest, NamesLongerThanThirtyAreRefusedBeforeTakingASlot) {
  const std::string thirty = "Image/ABCDEFGHIJKLMNOPQRST.BMP";
  const std::string thirtyOne = "Image/ABCDEFGHIJKLMNOPQRSTU.BMP";
  ASSERT_EQ(thirty.size(), 30u);
  UseResources({{thirty, bmpfix::Solid(2, 2, kResourceColour)},
                {thirtyOne, bmpfix::Solid(2, 2, kResourceColour)}});
  EXPECT_EQ(qvDraw::LoadObject(thirty.c_str(), 1), 4);
  EXPECT_STREQ(ObjectTable[4].name, thirty.c_str());
  EXPECT_EQ(qvDraw::LoadObject(thirtyOne.c_str(), 1), 0);
  EXPECT_EQ(LastBox(), "qvDraw::LoadObject : ファイル名またはリソース名が長すぎます");
  EXPECT_STREQ(ObjectTable[5].name, "");
  EXPECT_EQ(qvDraw::SwapObject(thirtyOne.c_str(), 4, 2), 0);
  EXPECT_EQ(LastBox(), "qvDraw::SwapObject : ファイル名またはリソース名が長すぎます");
  EXPECT_STREQ(ObjectTable[4].name, thirty.c_str());
  EXPECT_NE(ObjectTable[4].surface, nullptr);
  EXPECT_EQ(qvDraw::LoadObject(thirty.c_str(), 1), 5);
  EXPECT_EQ(headless::Dialogs().size(), 2u);
}

TEST_F(ObjectsTest, FullTableReportsTooManyObjects) {
  UseResources({{"Image/A.BMP", bmpfix::Solid(1, 1, kResourceColour)}});
  for (int expected = kFirstLoadedObject; expected < kObjectCount; ++expected) {
    ASSERT_EQ(qvDraw::LoadObject("Image/A.BMP", 1), expected);
  }
  EXPECT_TRUE(headless::Dialogs().empty());
  EXPECT_EQ(qvDraw::LoadObject("Image/A.BMP", 1), 0);
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(headless::Dialogs()[0].text, "qvDraw::LoadObject : オブジェクト数が多過ぎます");
}

// A program path and name together longer than 255 characters never reach the
// file system: the resource is used, or the load fails as for a missing file.
TEST_F(ObjectsTest, PathTooLongForItsBufferCountsAsMissing) {
  std::string deep = dir_;
  while (deep.size() < 240) deep += "/dddddddddddddddddddd";
  deep.resize(240);
  fs::create_directories(deep);
  headless::SetProgramPath(deep + "/vastel");
  EXPECT_EQ(std::string(qvSystem::GetModuleDir(0)), deep + "/");
  const std::string name = "Image/LONGNAME.BMP";  // 240 + 1 + 18 > 255
  const fs::path file = fs::path(deep) / name;
  fs::create_directories(file.parent_path());
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const Bytes picture = bmpfix::Solid(2, 2, kFileColour);
    std::fwrite(picture.data(), 1, picture.size(), f);
    std::fclose(f);
  }
  EXPECT_EQ(qvDraw::LoadObject(name.c_str(), 1), 0);
  EXPECT_EQ(LastBox(), "qvDraw::LoadObject : BMPファイルを読み込めません");
  UseResources({{name, bmpfix::Solid(2, 2, kResourceColour)}});
  const int index = qvDraw::LoadObject(name.c_str(), 1);
  ASSERT_EQ(index, 5);
  EXPECT_EQ(FirstPixel(index), kResourceColour);
  EXPECT_EQ(headless::Dialogs().size(), 1u);
}

TEST_F(ObjectsTest, ModuleDirIsTheProgramsDirectoryWithItsSeparator) {
  char* dir = qvSystem::GetModuleDir(0);
  EXPECT_EQ(std::string(dir), dir_ + "/");
  headless::SetProgramPath("/opt/game/bin/vastel");
  EXPECT_EQ(qvSystem::GetModuleDir(0), dir);  // one buffer, overwritten
  EXPECT_STREQ(dir, "/opt/game/bin/");
  headless::SetProgramPath("vastel");  // no directory to be told
  EXPECT_STREQ(qvSystem::GetModuleDir(0), "");
  headless::SetProgramPath("/" + std::string(300, 'x'));  // the path itself cannot be read
  EXPECT_STREQ(qvSystem::GetModuleDir(0), "");
}

// After a loss the engine's own surfaces come back empty; loaded images are
// loaded again from where they came from, under the same handle.
TEST_F(ObjectsTest, LostSurfacesAreRestoredAndReloaded) {
  WriteFile("Image/F.BMP", bmpfix::Solid(2, 2, kFileColour));
  UseResources({{"Image/R.BMP", bmpfix::Solid(3, 3, kResourceColour)}});
  ASSERT_EQ(qvDraw::LoadObject("Image/F.BMP", 1), 4);
  ASSERT_EQ(qvDraw::LoadObject("Image/MISSING.BMP", 1), 0);
  ASSERT_EQ(qvDraw::LoadObject("Image/R.BMP", 1), 6);
  WriteFile("Image/F.BMP", bmpfix::Solid(4, 1, 0x0000FE));  // the file changed since
  platform::Surface* internal[kFirstLoadedObject];
  for (int i = 0; i < kFirstLoadedObject; ++i) {
    internal[i] = ObjectTable[i].surface;
    internal[i]->pixels[0] = 0xABCDEF;
    internal[i]->lost = true;
  }
  DrawDevice.back->pixels[0] = 0xABCDEF;
  DrawDevice.back->lost = true;
  ObjectTable[4].surface->lost = true;
  ObjectTable[6].surface->lost = true;
  headless::SetPrimaryLost(true);
  const size_t boxes = headless::Dialogs().size();

  qvDraw::RestoreSurfaces();
  EXPECT_FALSE(platform::PrimaryLost());
  EXPECT_FALSE(DrawDevice.back->lost);
  EXPECT_EQ(DrawDevice.back->pixels[0], 0u);
  for (int i = 0; i < kFirstLoadedObject; ++i) {
    EXPECT_EQ(ObjectTable[i].surface, internal[i]);
    EXPECT_FALSE(internal[i]->lost);
    EXPECT_EQ(internal[i]->pixels[0], 0u);
  }
  ASSERT_NE(ObjectTable[4].surface, nullptr);
  EXPECT_FALSE(ObjectTable[4].surface->lost);
  EXPECT_EQ(FirstPixel(4), 0x0000FEu);
  EXPECT_EQ(ObjectTable[4].width, 4);
  EXPECT_STREQ(ObjectTable[4].name, "Image/F.BMP");
  ASSERT_NE(ObjectTable[6].surface, nullptr);
  EXPECT_EQ(FirstPixel(6), kResourceColour);
  EXPECT_EQ(ObjectTable[5].surface, nullptr);  // passed over: it has no surface
  EXPECT_EQ(headless::Dialogs().size(), boxes);
  EXPECT_EQ(DisplaySettings.keyColor, 0u);
}

TEST_F(ObjectsTest, ReloadOfAVanishedImageReportsAndKeepsTheName) {
  WriteFile("Image/F.BMP", bmpfix::Solid(2, 2, kFileColour));
  ASSERT_EQ(qvDraw::LoadObject("Image/F.BMP", 1), 4);
  fs::remove(fs::path(dir_) / "Image/F.BMP");
  ObjectTable[4].surface->lost = true;
  qvDraw::RestoreSurfaces();
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(headless::Dialogs()[0].text, "qvDraw::SwapObject : BMPファイルを読み込めません");
  EXPECT_STREQ(ObjectTable[4].name, "Image/F.BMP");
  EXPECT_EQ(ObjectTable[4].surface, nullptr);
  qvDraw::RestoreSurfaces();  // nothing left to reload
  EXPECT_EQ(headless::Dialogs().size(), 1u);
}

// Loaded pictures never change, so their runs are recorded as they load, and
// a reload after a loss records the new picture's.
TEST_F(ObjectsTest, LoadedPicturesCarryRunsAndAReloadRecordsThemAfresh) {
  WriteFile("Image/F.BMP", bmpfix::Solid(2, 2, kFileColour));
  ASSERT_EQ(qvDraw::LoadObject("Image/F.BMP", 1), 4);
  EXPECT_NE(ObjectTable[4].surface->runs, nullptr);
  WriteFile("Image/F.BMP", bmpfix::Solid(4, 1, 0x0000FE));
  ObjectTable[4].surface->lost = true;
  qvDraw::RestoreSurfaces();
  ASSERT_NE(ObjectTable[4].surface, nullptr);
  EXPECT_NE(ObjectTable[4].surface->runs, nullptr);
  qvDraw::Clear();
  qvDraw::DrawObject(10, 100, 4, 0, 0, 4, 1);
  const platform::Surface& back = *DrawDevice.back;
  for (int x = 10; x < 14; ++x) EXPECT_EQ(back.pixels[100 * back.width + x], 0x0000FEu) << x;
  EXPECT_EQ(back.pixels[100 * back.width + 14], 0u);
}

// 8 bits a pixel, run-length coded, 4096 pixels a side, every pixel painted:
// each row is sixteen runs of 255 pixels and one of 16, three in five of them
// black. Some 150 KB of file; once decoded, 64 MiB of pixels and some 26 MiB
// more for the runs of its opaque pixels.
Bytes FilledRunLengthPicture() {
  constexpr int kSide = 4096;
  bmpfix::Spec s;
  s.width = kSide;
  s.height = kSide;
  s.bits = 8;
  s.compression = 1;
  s.palette = {0x000000, kFileColour, kResourceColour};
  s.colorsUsed = 3;
  for (int y = 0; y < kSide; ++y) {
    for (int run = 0; run < 17; ++run) {
      s.pixels.push_back(static_cast<uint8_t>(run < 16 ? 255 : kSide - 16 * 255));
      const int colour = (y / 16 + run) % 5;
      s.pixels.push_back(static_cast<uint8_t>(colour < 3 ? 0 : colour - 2));
    }
    s.pixels.push_back(0);
    s.pixels.push_back(y == kSide - 1 ? 1 : 0);
  }
  return bmpfix::Build(s);
}

// Pictures from files beside the program share one budget; a file that would
// take them past it is refused like a malformed one, and the game's own copy
// is used, which always loads. A reload gives the slot's share back first.
TEST_F(ObjectsTest, FilesBesideTheProgramStayWithinThePictureBudget) {
  std::vector<std::pair<std::string, Bytes>> set;
  for (const auto& entry : fs::directory_iterator(fs::path(QV_ASSET_DIR) / "Image")) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadFileBytes(entry.path().c_str(), size_t{1} << 24, &bytes));
    set.push_back({"Image/" + entry.path().filename().string(), Bytes(bytes.begin(), bytes.end())});
  }
  std::sort(set.begin(), set.end());
  ASSERT_EQ(set.size(), 114u);
  UseResources(set);

  // The game's own set alone: what each picture holds, and what all take.
  const size_t empty = platform::LiveSurfaceBytes();
  std::vector<std::vector<uint32_t>> own;
  for (size_t i = 0; i < set.size(); ++i) {
    ASSERT_EQ(qvDraw::LoadObject(set[i].first.c_str(), 1), kFirstLoadedObject + static_cast<int>(i));
    const platform::Surface& s = *ObjectTable[kFirstLoadedObject + i].surface;
    own.emplace_back(s.pixels, s.pixels + static_cast<size_t>(s.width) * s.height);
  }
  const size_t ownBytes = platform::LiveSurfaceBytes() - empty;
  ASSERT_LT(ownBytes * 8, kPictureBudgetBytes);  // the set fits many times over
  qvDraw::Release();
  ASSERT_EQ(qvDraw::Screen(640, 480, 1), 1);
  ASSERT_EQ(platform::LiveSurfaceBytes(), empty);

  WriteFile("filled.bmp", FilledRunLengthPicture());
  fs::create_directories(fs::path(dir_) / "Image");
  for (const auto& [name, bytes] : set) fs::create_symlink(fs::path(dir_) / "filled.bmp", fs::path(dir_) / name);
  std::vector<int> fromFile;
  size_t fileBytes = 0;
  for (size_t i = 0; i < set.size(); ++i) {
    const int index = kFirstLoadedObject + static_cast<int>(i);
    ASSERT_EQ(qvDraw::LoadObject(set[i].first.c_str(), 1), index);
    ASSERT_LE(platform::LiveSurfaceBytes() - empty, kPictureBudgetBytes + ownBytes) << set[i].first;
    const platform::Surface& s = *ObjectTable[index].surface;
    if (s.width == 4096) {
      fromFile.push_back(index);
      fileBytes += platform::SurfaceBytes(s);
      continue;
    }
    EXPECT_EQ(std::vector<uint32_t>(s.pixels, s.pixels + static_cast<size_t>(s.width) * s.height), own[i])
        << set[i].first;
  }
  ASSERT_FALSE(fromFile.empty());  // the budget takes huge files while it can
  EXPECT_LE(fileBytes, kPictureBudgetBytes);
  EXPECT_TRUE(headless::Dialogs().empty());

  // Lost and reloaded, a picture from a file comes back from its file, and one
  // that fell back to the game's own copy does so again.
  const size_t loaded = platform::LiveSurfaceBytes();
  const int fellBack = fromFile.back() + 1;
  ObjectTable[fromFile.front()].surface->lost = true;
  ObjectTable[fellBack].surface->lost = true;
  qvDraw::RestoreSurfaces();
  EXPECT_EQ(ObjectTable[fromFile.front()].surface->width, 4096);
  EXPECT_EQ(ObjectTable[fellBack].surface->width, ObjectTable[fellBack].width);
  EXPECT_NE(ObjectTable[fellBack].width, 4096);
  EXPECT_EQ(platform::LiveSurfaceBytes(), loaded);
  EXPECT_TRUE(headless::Dialogs().empty());
}

}  // namespace
