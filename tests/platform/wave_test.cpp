/*
 * Tests the RIFF/WAVE parser and the format record built from what it finds. ParseWave is given
 * files assembled from chunk helpers, in different chunk orders and with specific damage. A good
 * file must give a format record equal to the expected base fields, a 16-bit extra count and any
 * extra bytes, plus a view onto the sample bytes. A bad file must be refused with view.data null.
 * ParseCanonicalWave is checked on its own against a fixed 44-byte header whose tags are not
 * compared.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/wave.h"
#include "support/sound_files.h"

using namespace testfiles;
using platform::WaveView;

namespace {

// Every case uses the same four samples, so the data found can be compared byte for byte.
Bytes Samples() { return Pcm16({100, -200, 300, -400}); }

// Builds the whole format record through the engine's own size and write calls, so one comparison
// covers every field; the size call fixes how many bytes the writer fills.
Bytes RecordOf(const WaveView& view) {
  Bytes record(platform::WaveFormatRecordSize(view));
  platform::WriteWaveFormatRecord(view, record.data());
  return record;
}

struct GoodCase {
  const char* name;
  Bytes file;
};

TEST(ParseWave, FindsFormatAndSamplesWhateverTheChunkOrder) {
  const Bytes fmt = Chunk("fmt ", FmtBody(1, 2, 22050, 16));
  const Bytes data = Chunk("data", Samples());
  const Bytes odd = Chunk("LIST", {1, 2, 3});  // odd size: a pad byte follows
  Bytes longRiff = Riff({fmt, data});
  // Byte 4 is the low byte of the RIFF size; this file must still parse, so the RIFF size is not
  // held to the file length.
  longRiff[4] += 100;  // a RIFF size past the end of the file
  Bytes fmt18 = FmtBody(1, 2, 22050, 16);
  Put16(fmt18, 0);  // a PCM chunk that carries its (empty) count anyway
  const GoodCase cases[] = {
      {"fmt then data", Riff({fmt, data})},
      {"data then fmt", Riff({data, fmt})},
      {"chunks between", Riff({odd, data, odd, fmt, odd})},
      {"riff size past end", longRiff},
      {"18-byte PCM fmt", Riff({Chunk("fmt ", fmt18), data})},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    WaveView view;
    ASSERT_TRUE(platform::ParseWave(c.file.data(), c.file.size(), &view));
    // All five cases expect the same record, base fields then a zero count, so PCM gets a count of
    // zero whether or not its chunk carried one.
    EXPECT_EQ(RecordOf(view), ([] {
                Bytes r = FormatBase(1, 2, 22050, 16);
                Put16(r, 0);
                return r;
              })());
    // The samples must be found whatever chunks, pads or order come before them.
    ASSERT_EQ(view.dataSize, Samples().size());
    EXPECT_EQ(0, std::memcmp(view.data, Samples().data(), view.dataSize));
  }
}

TEST(ParseWave, KeepsTheExtraFormatBytesOfOtherTags) {
  const Bytes extra = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0xAB, 0xCD};
  // Tag 2 with twelve extra bytes, and the fmt chunk after data; the record must carry the count
  // 12 and then the bytes in order.
  const Bytes file = Riff({Chunk("data", Samples()), Chunk("fmt ", FmtBody(2, 1, 11025, 4, extra))});
  WaveView view;
  ASSERT_TRUE(platform::ParseWave(file.data(), file.size(), &view));
  Bytes expected = FormatBase(2, 1, 11025, 4);
  Put16(expected, static_cast<uint32_t>(extra.size()));
  Append(expected, extra);
  EXPECT_EQ(RecordOf(view), expected);
}

TEST(ParseWave, AShortFormatChunkOfAnotherTagHasNoExtraBytes) {
  // The count is not taken from the bytes of the next chunk.
  const Bytes file = Riff({Chunk("fmt ", FormatBase(3, 1, 8000, 32)), Chunk("data", Samples())});
  WaveView view;
  ASSERT_TRUE(platform::ParseWave(file.data(), file.size(), &view));
  EXPECT_EQ(view.extraCount, 0);
  // 18 bytes is the record with no extra bytes: the base fields and the 2-byte count.
  EXPECT_EQ(platform::WaveFormatRecordSize(view), 18u);
}

// An empty data chunk is accepted with size zero, unlike a missing data chunk, which is refused.
TEST(ParseWave, EmptyDataChunkIsRead) {
  const Bytes file = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8)), Chunk("data", {})});
  WaveView view;
  ASSERT_TRUE(platform::ParseWave(file.data(), file.size(), &view));
  EXPECT_EQ(view.dataSize, 0u);
}

TEST(ParseWave, RefusesMalformedFiles) {
  const Bytes fmt = Chunk("fmt ", FmtBody(1, 1, 8000, 16));
  const Bytes data = Chunk("data", Samples());
  const Bytes good = Riff({fmt, data});
  // The third argument is the size written in the chunk header, here far more than the eight bytes
  // that follow.
  Bytes dataPastEnd = Riff({fmt, Chunk("data", Samples(), 1000)});
  Bytes notWave = good;
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  Bytes notRiff = good;
  std::memcpy(notRiff.data(), "RIFX", 4);
  // The fmt header claims 16 bytes, then 4 are cut from the end, so the body runs past the file.
  Bytes fmtPastEnd = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 16), 16)});
  fmtPastEnd.resize(fmtPastEnd.size() - 4);
  Bytes extraPastChunk = FmtBody(2, 1, 8000, 4, {1, 2});
  // Byte 16 is the low byte of the extra count, which follows the 16 base bytes.
  extraPastChunk[16] = 40;  // claims 40 extra bytes in a chunk with room for 2
  // A size near the top of the 32-bit range before the real chunks; the file must still be
  // refused.
  Bytes hugeChunk = Riff({Chunk("JUNK", {}, 0xFFFFFFF0u), fmt, data});
  // The same name-and-bytes pair holds files that must fail. The first 12 bytes are the RIFF tag,
  // its size and the form tag. Cutting at 30 stops inside the fmt body, which runs from 20 to 36.
  const GoodCase cases[] = {
      {"empty", {}},
      {"header only", Bytes(good.begin(), good.begin() + 12)},
      {"cut inside fmt", Bytes(good.begin(), good.begin() + 30)},
      {"cut inside data", Bytes(good.begin(), good.end() - 3)},
      {"not WAVE", notWave},
      {"not RIFF", notRiff},
      {"fmt under 16 bytes", Riff({Chunk("fmt ", Bytes(14, 1)), data})},
      {"no fmt", Riff({data})},
      {"no data", Riff({fmt})},
      {"data size past end", dataPastEnd},
      {"fmt past end", fmtPastEnd},
      {"extra count past its chunk", Riff({Chunk("fmt ", extraPastChunk), data})},
      {"chunk size past end", hugeChunk},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    WaveView view;
    EXPECT_FALSE(platform::ParseWave(c.file.data(), c.file.size(), &view));
    // A refused file leaves no data pointer behind.
    EXPECT_EQ(view.data, nullptr);
  }
}

TEST(ParseCanonicalWave, ReadsTheFixedHeaderWithoutLookingAtTags) {
  Bytes file = CanonicalWave(1, 22050, 16, Samples());
  std::memcpy(file.data(), "XXXX", 4);  // no tag is tested
  std::memcpy(file.data() + 36, "YYYY", 4);
  WaveView view;
  ASSERT_TRUE(platform::ParseCanonicalWave(file.data(), file.size(), &view));
  Bytes expected = FormatBase(1, 1, 22050, 16);
  Put16(expected, 0);
  EXPECT_EQ(RecordOf(view), expected);
  EXPECT_EQ(view.dataSize, Samples().size());
  // The view points into the caller's buffer at the fixed offset 44 instead of into a copy.
  EXPECT_EQ(view.data, file.data() + 44);

  Bytes longCount = file;
  longCount[40] = 200;  // more samples than the resource holds
  EXPECT_FALSE(platform::ParseCanonicalWave(longCount.data(), longCount.size(), &view));
  // 43 bytes is one short of the fixed header, so it is refused even with no samples.
  EXPECT_FALSE(platform::ParseCanonicalWave(file.data(), 43, &view));
}

}  // namespace
