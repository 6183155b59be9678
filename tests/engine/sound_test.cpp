/*
 * Checks qvSound's wave loading, playing and releasing on the headless platform, each test
 * starting from SoundFixture's temporary program folder. Waves are built with the testfiles
 * helpers and put beside the program or in an embedded resource table; a file beside the program
 * is read first, and a resource of the same name is taken silently when the file is missing or
 * unreadable. Results are read back through platform::GetSoundBufferInfo, the count of live mix
 * sample bytes, samples pulled from the headless device and the error dialogs. The tests cover
 * slot and copy limits, shared samples, the sound budget, work done under the device's lock and a
 * missing device.
 */
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/qv_system.h"
#include "lock_watch.h"
#include "platform/resources.h"
#include "platform/sound_out.h"
#include "sound_fixture.h"

using namespace testfiles;

namespace {

// Six 16-bit samples, 12 bytes; played from a mono buffer they reach the device with each sample
// in both channels.
Bytes Samples() { return Pcm16({1000, -2000, 3000, -4000, 5000, -6000}); }

// The record a PCM file is expected to give: the base fields and a 16-bit extra size of 0, 18
// bytes in all, as the 18 + 32 of the ADPCM test implies.
Bytes FormatRecord(int channels, int rate, int bits) {
  Bytes r = FormatBase(1, channels, rate, bits);
  Put16(r, 0);
  return r;
}

// Copies the format record the platform holds for a buffer handle, for a byte-for-byte comparison.
Bytes BufferFormat(int buffer) {
  const platform::SoundBufferInfo info = platform::GetSoundBufferInfo(buffer);
  return Bytes(info.format, info.format + info.formatSize);
}

// Returns every dialog text so far, checking on the way that each box has the error caption.
std::vector<std::string> DialogTexts() {
  std::vector<std::string> texts;
  for (const headless::Dialog& d : headless::Dialogs()) {
    EXPECT_EQ(d.caption, "エラー発生");
    texts.push_back(d.text);
  }
  return texts;
}

std::string LoadError(const char* message) { return std::string("qvSound::LoadObject : ") + message; }

// Sound is started in SetUp, so each test of this class has a working device and an empty table.
class SoundTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    StartSound();
  }
  // Two built-in sounds, as the game carries them.
  void UseBuiltInSounds() {
    // Static, because the table registered below keeps pointers into these bytes for as long as it
    // is in use.
    static const Bytes shot = CanonicalWave(1, 22050, 16, Pcm16({1, 2, 3, 4}));
    static const Bytes bom = CanonicalWave(2, 11025, 8, {1, 2, 3, 4, 5, 6});
    static const platform::EmbeddedFile files[] = {{"Sound/SHOT.WAV", shot.data(), shot.size()},
                                                   {"Sound/BOM.WAV", bom.data(), bom.size()}};
    platform::UseResourceTable(files, 2);
  }
};

TEST_F(SoundTest, LoadsAFileWhoseDataChunkComesFirst) {
  // The data chunk comes before fmt, with an unknown LIST chunk between; the loader still finds
  // both.
  PutFile("Sound/A.WAV", Riff({Chunk("data", Samples()), Chunk("LIST", {7, 7, 7}), Chunk("fmt ", FmtBody(1, 1, 22050, 16))}));
  ASSERT_EQ(qvSound::LoadObject("Sound/A.WAV", 3), 0);
  const SoundSlot& slot = SoundTable[0];
  EXPECT_EQ(slot.used, 1);
  EXPECT_STREQ(slot.name, "Sound/A.WAV");
  EXPECT_EQ(slot.bufferCount, 3);
  EXPECT_EQ(slot.nextBuffer, 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(slot.buffers[i], 0);
    EXPECT_EQ(BufferFormat(slot.buffers[i]), FormatRecord(1, 22050, 16));
  }
  // Only the three copies asked for were made.
  EXPECT_EQ(slot.buffers[3], 0);
  EXPECT_TRUE(headless::Dialogs().empty());
}

TEST_F(SoundTest, ANonPcmFileKeepsItsExtraFormatBytes) {
  // The extensible tag with a PCM sub-format: playable, with 22 extra bytes.
  Bytes extra;
  Put16(extra, 16);
  Put32(extra, 3);
  Append(extra, {0x01, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
  PutFile("Sound/X.WAV", Riff({Chunk("fmt ", FmtBody(0xFFFE, 2, 44100, 16, extra)), Chunk("data", Samples())}));
  std::vector<uint8_t> format, data;
  ASSERT_EQ(qvSound::ReadWave("Sound/X.WAV", &format, &data), 0);
  // Expected record: the base fields, the extra size 22 (2 + 4 + the 16 appended bytes), then the
  // extra bytes unchanged.
  Bytes expected = FormatBase(0xFFFE, 2, 44100, 16);
  Put16(expected, 22);
  Append(expected, extra);
  EXPECT_EQ(format, expected);
  EXPECT_EQ(data, Samples());

  const int sound = qvSound::LoadObject("Sound/X.WAV", 1);
  ASSERT_EQ(sound, 0);
  // The buffer is given the same record ReadWave returned.
  EXPECT_EQ(BufferFormat(SoundTable[sound].buffers[0]), expected);
}

TEST_F(SoundTest, AFormatTheMixerCannotPlayMakesNoBuffer) {
  // Format tag 2 with 32 extra bytes: ReadWave accepts it, but the load makes no buffer, reports
  // once and leaves slot 0 free.
  PutFile("Sound/ADPCM.WAV", Riff({Chunk("fmt ", FmtBody(2, 1, 22050, 4, Bytes(32, 9))), Chunk("data", Samples())}));
  std::vector<uint8_t> format, data;
  ASSERT_EQ(qvSound::ReadWave("Sound/ADPCM.WAV", &format, &data), 0);
  EXPECT_EQ(format.size(), 18u + 32u);
  EXPECT_EQ(qvSound::LoadObject("Sound/ADPCM.WAV", 3), -1);
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{LoadError("サウンドバッファが生成できません")});
  EXPECT_EQ(SoundTable[0].used, 0);
  EXPECT_EQ(SoundTable[0].buffers[0], 0);
}

// The temporary folder has no Sound folder, so both come from the resource table, in slots 0 and 1
// by load order.
TEST_F(SoundTest, BothSoundsLoadFromTheResourcesWithoutASoundFolder) {
  UseBuiltInSounds();
  EXPECT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 3), 0);
  EXPECT_EQ(qvSound::LoadObject("Sound/BOM.WAV", 3), 1);
  EXPECT_TRUE(headless::Dialogs().empty());
  EXPECT_EQ(BufferFormat(SoundTable[0].buffers[2]), FormatRecord(1, 22050, 16));
  EXPECT_EQ(BufferFormat(SoundTable[1].buffers[0]), FormatRecord(2, 11025, 8));
  EXPECT_STREQ(SoundTable[1].name, "Sound/BOM.WAV");
}

TEST_F(SoundTest, AFileBesideTheProgramWinsOverTheResource) {
  UseBuiltInSounds();
  PutFile("Sound/SHOT.WAV", Wave(1, 8000, 8, {1, 2, 3}));
  ASSERT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 1), 0);
  // The file's 8000 Hz 8-bit format, not the resource's 22050 Hz 16-bit one.
  EXPECT_EQ(BufferFormat(SoundTable[0].buffers[0]), FormatRecord(1, 8000, 8));
}

TEST_F(SoundTest, AnUnreadableFileFallsBackToTheResourceOrFails) {
  const Bytes fmt = Chunk("fmt ", FmtBody(1, 1, 8000, 16));
  const Bytes good = Wave(1, 8000, 16, Samples());
  struct Case {
    const char* name;
    Bytes file;
  };
  // Each file is unreadable in its own way: cut at 40 bytes, a 12-byte fmt body, a data chunk
  // declaring 4000 bytes but carrying 12, no data chunk, and a header of another kind.
  const Case cases[] = {
      {"truncated", Bytes(good.begin(), good.begin() + 40)},
      {"short fmt", Riff({Chunk("fmt ", Bytes(12, 1)), Chunk("data", Samples())})},
      {"data past the end", Riff({fmt, Chunk("data", Samples(), 4000)})},
      {"no data chunk", Riff({fmt})},
      {"not a wave", Bytes{'M', 'T', 'h', 'd'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialog list and the table carry over between cases, so counts are taken relative to this
    // case's start.
    const size_t dialogs = headless::Dialogs().size();
    // Without resources the bad file alone must fail, with the not-found text; the resources come
    // back for the second load.
    platform::UseResourceTable(nullptr, 0);
    PutFile("Sound/SHOT.WAV", c.file);
    EXPECT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 2), -1);
    ASSERT_EQ(headless::Dialogs().size(), dialogs + 1);
    EXPECT_EQ(DialogTexts().back(), LoadError("WAVEリソースが見つかりません"));
    UseBuiltInSounds();
    const int sound = qvSound::LoadObject("Sound/SHOT.WAV", 2);
    // Each case fills one more slot, so only success is checked, not the index.
    ASSERT_GE(sound, 0);
    EXPECT_EQ(BufferFormat(SoundTable[sound].buffers[1]), FormatRecord(1, 22050, 16));
    EXPECT_EQ(headless::Dialogs().size(), dialogs + 1) << "the fall-back is silent";
  }
}

TEST_F(SoundTest, AnEmptyDataChunkCannotMakeABuffer) {
  UseBuiltInSounds();
  // The file parses but its empty data makes no buffer; the built-in SHOT.WAV is not tried in its
  // place, and the only box is the buffer error.
  PutFile("Sound/SHOT.WAV", Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 16)), Chunk("data", {})}));
  EXPECT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 3), -1);
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{LoadError("サウンドバッファが生成できません")});
  EXPECT_EQ(SoundTable[0].used, 0);
}

TEST_F(SoundTest, CountsOfCopiesAndSlots) {
  UseBuiltInSounds();
  // 11 and -11 are refused while -10 gives 10 copies, so the sign is dropped before the limit of
  // 10 is applied.
  EXPECT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 11), -1);
  EXPECT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", -11), -1);
  ASSERT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", -10), 0);
  EXPECT_EQ(SoundTable[0].bufferCount, 10);
  ASSERT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 0), 1);
  EXPECT_EQ(SoundTable[1].bufferCount, 1) << "no copies asked for: one is made";
  // Slots 2 up to kSoundSlotCount - 1 fill in order; the next load finds no free slot.
  for (int i = 2; i < kSoundSlotCount; ++i) ASSERT_EQ(qvSound::LoadObject("Sound/BOM.WAV", 1), i);
  EXPECT_EQ(qvSound::LoadObject("Sound/BOM.WAV", 1), -1);
  // Two copy-count errors, then one slot error, in call order.
  EXPECT_EQ(DialogTexts(), (std::vector<std::string>{LoadError("ミックス数が多過ぎます"),
                                                     LoadError("ミックス数が多過ぎます"),
                                                     LoadError("オブジェクト数が多過ぎます")}));
}

TEST_F(SoundTest, ANameOverThirtyCharactersIsReportedButTheSoundStaysPlayable) {
  const std::string thirty = "Sound/NAME_OF_THIRTY_CHARS.WAV";
  const std::string longer = "Sound/A_NAME_LONGER_THAN_THIRTY.WAV";
  ASSERT_EQ(thirty.size(), 30u);
  PutFile(thirty, Wave(1, 8000, 8, {1, 2}));
  PutFile(longer, Wave(1, 8000, 8, {1, 2}));
  EXPECT_EQ(qvSound::LoadObject(thirty.c_str(), 1), 0);
  // The name is one character over, yet the load takes slot 1, leaves its name empty and returns
  // -1 with a report.
  EXPECT_EQ(qvSound::LoadObject(longer.c_str(), 1), -1);
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{LoadError("ファイル名またはリソース名が長すぎます")});
  EXPECT_EQ(SoundTable[1].used, 1);
  EXPECT_STREQ(SoundTable[1].name, "");
  qvSound::PlaySe(1, -1);
  EXPECT_TRUE(platform::GetSoundBufferInfo(SoundTable[1].buffers[0]).playing);
  EXPECT_EQ(qvSound::LoadObject(thirty.c_str(), 1), 2) << "the next load takes the next free slot";
}

TEST_F(SoundTest, APathTooLongForItsBufferIsRefusedLikeAMissingFile) {
  // A name of 270 characters, 260 of them x.
  const std::string deep = "Sound/" + std::string(260, 'x') + ".WAV";
  EXPECT_EQ(qvSound::LoadObject(deep.c_str(), 1), -1);
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{LoadError("WAVEリソースが見つかりません")});
  // ... and so the built-in copy of that name is taken instead.
  const Bytes wave = CanonicalWave(1, 8000, 8, {1, 2});
  const platform::EmbeddedFile files[] = {{deep.c_str(), wave.data(), wave.size()}};
  platform::UseResourceTable(files, 1);
  // Found in the resources this time, it loads into slot 0 and then fails only on its name's
  // length.
  EXPECT_EQ(qvSound::LoadObject(deep.c_str(), 1), -1);  // loaded, but the name is too long
  EXPECT_EQ(SoundTable[0].used, 1);
  EXPECT_EQ(DialogTexts().back(), LoadError("ファイル名またはリソース名が長すぎます"));
  platform::UseResourceTable(nullptr, 0);
}

TEST_F(SoundTest, EachPlayTakesTheNextCopyAndTheFourthRestartsTheFirst) {
  UseBuiltInSounds();
  // 4000 bytes of mono 16-bit samples: each pull of 100 frames moves a playing copy 200 bytes on.
  PutFile("Sound/SHOT.WAV", Wave(1, 44100, 16, Bytes(4000, 1)));
  ASSERT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 3), 0);
  const SoundSlot& slot = SoundTable[0];
  auto info = [&](int copy) { return platform::GetSoundBufferInfo(slot.buffers[copy]); };
  for (int copy = 0; copy < 3; ++copy) {
    qvSound::PlaySe(0, -1);
    EXPECT_EQ(info(copy).plays, 1u);
    EXPECT_TRUE(info(copy).playing);
    EXPECT_EQ(slot.nextBuffer, (copy + 1) % 3);
    headless::PullAudio(100);  // one frame of the game later
  }
  // Copy 0 has played through three pulls: 3 × 200 = 600; copy 1 through two (400) and copy 2
  // through one (200).
  EXPECT_EQ(info(0).positionBytes, 600u);
  qvSound::PlaySe(0, -1);
  EXPECT_EQ(info(0).plays, 2u);
  EXPECT_EQ(info(0).positionBytes, 0u) << "restarted from its start";
  EXPECT_EQ(info(1).positionBytes, 400u);
  EXPECT_EQ(info(2).positionBytes, 200u);
  // After wrapping to copy 0, the next play goes to copy 1.
  EXPECT_EQ(slot.nextBuffer, 1);
}

TEST_F(SoundTest, APlayedSoundReachesTheDevice) {
  PutFile("Sound/A.WAV", Wave(1, 44100, 16, Samples()));
  ASSERT_EQ(qvSound::LoadObject("Sound/A.WAV", 1), 0);
  // Before any play the device gets silence: 4 frames, 8 zeros.
  EXPECT_EQ(headless::PullAudio(4), std::vector<int16_t>(8, 0));
  qvSound::PlaySe(0, -1);
  // The six samples, each in both channels, then one frame of silence.
  EXPECT_EQ(headless::PullAudio(7),
            (std::vector<int16_t>{1000, 1000, -2000, -2000, 3000, 3000, -4000, -4000, 5000, 5000, -6000, -6000, 0, 0}));
}

// The copies of a sound play one store of samples, each from its own place.
TEST_F(SoundTest, TheCopiesOfASoundShareOneStoreOfSamples) {
  const size_t before = platform::LiveMixSampleBytes();
  const Bytes file = Wave(1, 44100, 16, Bytes(size_t{1} << 20, 1));
  PutFile("Sound/A.WAV", file);
  ASSERT_EQ(qvSound::LoadObject("Sound/A.WAV", kSoundCopyMax), 0);
  // The live count rises by the whole file size, header included, once for all kSoundCopyMax
  // copies.
  EXPECT_EQ(platform::LiveMixSampleBytes() - before, file.size()) << "the file is held once, and nothing else";
  const SoundSlot& slot = SoundTable[0];
  const platform::SoundBufferInfo first = platform::GetSoundBufferInfo(slot.buffers[0]);
  ASSERT_NE(first.samples, nullptr);
  EXPECT_EQ(first.sampleBytes, size_t{1} << 20);
  for (int copy = 1; copy < kSoundCopyMax; ++copy) {
    EXPECT_NE(slot.buffers[copy], slot.buffers[0]);
    EXPECT_EQ(platform::GetSoundBufferInfo(slot.buffers[copy]).samples, first.samples) << copy;
  }
  qvSound::PlaySe(0, -1);
  headless::PullAudio(100);
  qvSound::PlaySe(0, -1);
  // Copy 0 has played 100 frames (200 bytes); the second play started copy 1 from the start.
  EXPECT_EQ(platform::GetSoundBufferInfo(slot.buffers[0]).positionBytes, 200u);
  EXPECT_EQ(platform::GetSoundBufferInfo(slot.buffers[1]).positionBytes, 0u);
  qvSound::Release();
  EXPECT_EQ(platform::LiveMixSampleBytes(), before) << "the last copy let go frees the samples";
}

// Nothing of a file is read, converted or freed while the device's lock is
// held, where the mix would wait for it: a load only puts each copy's record
// in place under the lock, and a release only takes it out.
TEST_F(SoundTest, NoSamplesAreMadeOrFreedUnderTheDevicesLock) {
  PutFile("Sound/A.WAV", Wave(1, 44100, 16, Bytes(size_t{1} << 20, 1)));
  // lockwatch then records the largest allocation and free made while the device's lock is held; a
  // mebibyte of samples is far over the 4096-byte bound.
  lockwatch::Reset();
  ASSERT_EQ(qvSound::LoadObject("Sound/A.WAV", kSoundCopyMax), 0);
  // One play more than there are copies, so a copy is restarted as well.
  for (int i = 0; i < kSoundCopyMax + 1; ++i) qvSound::PlaySe(0, -1);
  qvSound::Release();
  EXPECT_LT(lockwatch::LargestAllocated(), 4096u);
  EXPECT_LT(lockwatch::LargestFreed(), 4096u);
}

// A wave file of 8-bit mono samples, `fileBytes` long in all, its samples
// left as a hole in the file.
void PutSparseWave(const std::string& path, size_t fileBytes) {
  // fmt and an empty data chunk declaring fileBytes - 44 bytes, so after the resize the declared
  // data reaches exactly to the end of the file.
  const Bytes header = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8)), Chunk("data", {}, fileBytes - 44)});
  ASSERT_EQ(header.size(), 44u);
  WriteFile(path, header);
  std::filesystem::resize_file(path, fileBytes);
}

// Sounds from files beside the program share one budget, charged once for
// all the copies of a slot; a file that would take them past it is refused
// like a malformed one, and the game's own copy is used if there is one.
TEST_F(SoundTest, FilesBesideTheProgramStayWithinTheSoundBudget) {
  UseBuiltInSounds();
  const size_t base = platform::LiveMixSampleBytes();
  // Files are charged their whole size, header included, and each fits only if the budget left can
  // hold it; built-in sounds add their sample bytes to the live count without being charged.
  const size_t half = kSoundBudgetBytes / 2;
  enum class From { File, BuiltIn, Nowhere };
  struct Case {
    const char* name;
    size_t fileBytes;
    From from;
  };
  // Worked through: half fits; half + 1 is one over the half left, so BOM falls back and A fails;
  // half - 100 leaves 100; 101 fails, 100 fits and fills the budget; even a 45-byte file then
  // fails.
  const Case cases[] = {
      {"Sound/SHOT.WAV", half, From::File},          // half the budget left
      {"Sound/BOM.WAV", half + 1, From::BuiltIn},    // one byte too many
      {"Sound/A.WAV", half + 1, From::Nowhere},      // ... and no copy of its own
      {"Sound/B.WAV", half - 100, From::File},       // 100 bytes left
      {"Sound/C.WAV", 101, From::Nowhere},
      {"Sound/D.WAV", 100, From::File},              // the budget is full
      {"Sound/E.WAV", 45, From::Nowhere},            // one sample
  };
  size_t fileSamples = 0;
  size_t builtInSamples = 0;
  int slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t dialogs = headless::Dialogs().size();
    PutSparseWave(Dir() + "/" + c.name, c.fileBytes);
    const int sound = qvSound::LoadObject(c.name, 3);
    if (c.from == From::Nowhere) {
      EXPECT_EQ(sound, -1);
      ASSERT_EQ(headless::Dialogs().size(), dialogs + 1);
      EXPECT_EQ(DialogTexts().back(), LoadError("WAVEリソースが見つかりません"));
      continue;
    }
    ASSERT_EQ(sound, slot++);
    EXPECT_EQ(headless::Dialogs().size(), dialogs) << "no box for a sound that is refused";
    const platform::SoundBufferInfo info = platform::GetSoundBufferInfo(SoundTable[sound].buffers[2]);
    if (c.from == From::File) {
      EXPECT_EQ(BufferFormat(SoundTable[sound].buffers[2]), FormatRecord(1, 8000, 8));
      EXPECT_EQ(info.sampleBytes, c.fileBytes - 44);
      fileSamples += c.fileBytes;
    } else {
      EXPECT_EQ(BufferFormat(SoundTable[sound].buffers[2]), FormatRecord(2, 11025, 8));
      builtInSamples += info.sampleBytes;
    }
    // The live count holds exactly the accepted files' sizes and the built-in samples.
    EXPECT_EQ(platform::LiveMixSampleBytes() - base, fileSamples + builtInSamples);
  }
  // half + (half - 100) + 100 adds up to the whole budget.
  EXPECT_EQ(fileSamples, kSoundBudgetBytes);
  qvSound::Release();
  EXPECT_EQ(platform::LiveMixSampleBytes(), base);
}

TEST_F(SoundTest, APlayOfAHandleThatDidNotLoadIsIgnored) {
  UseBuiltInSounds();
  ASSERT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 1), 0);
  // Out of range, or naming a slot with nothing loaded; none of them plays slot 0.
  for (int sound : {-1, 1, 69, 70, 1000}) qvSound::PlaySe(sound, -1);
  EXPECT_EQ(platform::GetSoundBufferInfo(SoundTable[0].buffers[0]).plays, 0u);
}

TEST_F(SoundTest, ReleaseLetsGoOfEveryBufferAndLaterPlaysDoNothing) {
  UseBuiltInSounds();
  ASSERT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 3), 0);
  const int first = SoundTable[0].buffers[0];
  qvSound::PlaySe(0, -1);
  qvSound::Release();
  EXPECT_FALSE(platform::GetSoundBufferInfo(first).exists);
  // Release zeroes every copy's handle in the slot.
  for (int copy = 0; copy < 3; ++copy) EXPECT_EQ(SoundTable[0].buffers[copy], 0);
  qvSound::PlaySe(0, -1);
  // After Release a load fails without a box, and the play before it did nothing.
  EXPECT_EQ(qvSound::LoadObject("Sound/SHOT.WAV", 3), -1);
  EXPECT_TRUE(headless::Dialogs().empty());
}

// Unlike SoundTest, sound is not started in SetUp, so each test can fail the device first.
class NoSoundDeviceTest : public SoundFixture {};

TEST_F(NoSoundDeviceTest, EverythingIsSilentAndNothingIsReported) {
  headless::FailStep(headless::Step::AudioDevice);
  // With the device failed, Init returns 0 and the sound device stays disabled.
  StartSound(0);
  EXPECT_EQ(SoundDevice.enabled, 0);
  PutFile("Sound/A.WAV", Wave(1, 44100, 16, Samples()));
  EXPECT_EQ(qvSound::LoadObject("Sound/A.WAV", 3), -1);
  // Neither a present file nor a missing one with an oversized copy count gives a box.
  EXPECT_EQ(qvSound::LoadObject("Sound/NONE.WAV", 30), -1);
  qvSound::PlaySe(0, -1);
  PutFile("Midi/A.MID", OneNotePiece());
  qvSound::PlayMidi("Midi/A.MID", 1);
  EXPECT_FALSE(headless::AudioOpen());
  // Pulls, synth events, dialogs and beeps all show that nothing reached the device.
  EXPECT_EQ(headless::PullAudio(64), std::vector<int16_t>(128, 0));
  EXPECT_TRUE(headless::SynthEvents().empty());
  EXPECT_TRUE(headless::Dialogs().empty());
  EXPECT_EQ(headless::BeepCount(), 0);
  qvSound::StopMidi();
  qvSound::Release();
}

}  // namespace
