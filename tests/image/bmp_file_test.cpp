/*
 * Checks loading and saving of BMP files by way of real files in a temporary folder. A test
 * describes a file in BmpFields, turns it into bytes with BuildBmp, and reads it back as an image
 * block whose bytes or pixels it compares. Loading also reports a kind, which is not always the
 * depth of the block: palette files are widened to 24 bits but report 8 or 4. Saving releases the
 * block it is given, so tests free only blocks they do not save. The recorder's heap count shows
 * whether a path left a block behind.
 */
#include "image/bmp_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "debuglog/debug_log.h"
#include "image/little_endian.h"
#include "image_test_util.h"
#include "tests/common/bmp_builder.h"
#include "tests/common/guard_recorder.h"

namespace kavora {
namespace {

using testing::BlankRows;
using testing::BlockBytes;
using testing::BmpFields;
using testing::BuildBmp;
using testing::GuardRecorder;
using testing::TempDir;

// Fills the rows with a pattern that differs between neighbours, so a shifted or swapped byte
// shows up: row 0 begins 1, 8, 15 and row 1 begins 32, 39, 46. Values wrap at 256.
BmpFields TrueColour(int width, int height, int bits = 24) {
  BmpFields fields;
  fields.width = width;
  fields.height = height;
  fields.bitsPerPixel = bits;
  fields.rows = BlankRows(bits, width, height);
  for (std::size_t r = 0; r < fields.rows.size(); ++r)
    for (std::size_t i = 0; i < fields.rows[r].size(); ++i)
      fields.rows[r][i] = static_cast<std::uint8_t>(r * 31 + i * 7 + 1);
  return fields;
}

// Entries are 0x00RRGGBB with red 3i, green 255 - i and blue i ^ 0x5A; green alone keeps them
// distinct. From i = 86 on, 3i exceeds 255 and spills into the fourth byte, which is no part of
// the colour. The pixel rows stay blank for the caller to fill.
BmpFields Paletted(int bits, int width, int height, int paletteSize) {
  BmpFields fields;
  fields.width = width;
  fields.height = height;
  fields.bitsPerPixel = bits;
  fields.rows = BlankRows(bits, width, height);
  for (int i = 0; i < paletteSize; ++i)
    fields.palette.push_back(static_cast<std::uint32_t>((i * 3) << 16 | (255 - i) << 8 | (i ^ 0x5A)));
  return fields;
}

// The colour a pixel with this index should have. Masking drops the spill into the fourth byte:
// entry 255 has red 765, which becomes 253. An index past the palette throws, so tests of such
// indices spell out black as 0.
std::int32_t PaletteColour(const BmpFields& fields, int index) {
  std::uint32_t e = fields.palette.at(static_cast<std::size_t>(index));
  return MakeColour((e >> 16) & 0xFF, (e >> 8) & 0xFF, e & 0xFF);
}

class BmpFileTest : public ::testing::Test {
 protected:
  // Each call overwrites the same in.bmp. The caller owns the returned block.
  ImageBlock Read(const std::vector<std::uint8_t>& bytes, std::uint16_t& kind) {
    return ReadBmpFile(dir.Write("in.bmp", bytes).c_str(), kind);
  }
  // Colours of the top row of a 24-bit block.
  std::vector<std::int32_t> TopRow(ImageBlock image) {
    // Leaves the block allocated and unlocked, so the caller can go on to inspect or free it. The
    // lock is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    PixelCursor c;
    EXPECT_EQ(LockImage(image, c), 1);
    std::vector<std::int32_t> colours;
    for (int x = 0; x < c.width; ++x) colours.push_back(GetImagePixel(c, x, 0));
    GmemUnlock(image);
    return colours;
  }
  GuardRecorder rec;
  TempDir dir;
};

// 78 bytes are 54 of headers and two rows of 12: three pixels take 9 bytes, padded to a multiple
// of four.
TEST_F(BmpFileTest, TrueColourFileLoadsByteForByte) {
  std::vector<std::uint8_t> bytes = BuildBmp(TrueColour(3, 2));
  ASSERT_EQ(bytes.size(), 78u);
  std::uint16_t kind = 0;
  ImageBlock image = Read(bytes, kind);
  ASSERT_NE(image, 0);
  EXPECT_EQ(kind, 24);
  EXPECT_EQ(BlockBytes(image), bytes);
  GmemFree(image);
}

// The block keeps all 86 bytes, but saving stops after the rows at 78 and rewrites the size field
// to match. That field lies in bytes 2 to 5, so the comparison starts at 6.
TEST_F(BmpFileTest, TrailingBytesCountedBySizeFieldLoadButAreNotSaved) {
  BmpFields fields = TrueColour(3, 2);
  fields.trailer.assign(8, 0xEE);
  std::vector<std::uint8_t> bytes = BuildBmp(fields);
  std::uint16_t kind = 0;
  ImageBlock image = Read(bytes, kind);
  ASSERT_NE(image, 0);
  EXPECT_EQ(BlockBytes(image), bytes);
  ASSERT_EQ(WriteBmpFile(dir.File("out.bmp").c_str(), image), 1);
  std::vector<std::uint8_t> written = TempDir::Read(dir.File("out.bmp"));
  ASSERT_EQ(written.size(), bytes.size() - 8);
  EXPECT_EQ(ReadLe32(&written[2]), 78u);
  EXPECT_TRUE(std::equal(written.begin() + 6, written.end(), bytes.begin() + 6));
}

// Here the five extra bytes are not counted by the size field, so the block ends at 78 although
// the file has 83.
TEST_F(BmpFileTest, BytesBeyondTheSizeFieldAreIgnored) {
  std::vector<std::uint8_t> bytes = BuildBmp(TrueColour(3, 2));
  std::vector<std::uint8_t> longer = bytes;
  longer.insert(longer.end(), 5, 0x77);
  std::uint16_t kind = 0;
  ImageBlock image = Read(longer, kind);
  ASSERT_NE(image, 0);
  EXPECT_EQ(BlockBytes(image), bytes);
  GmemFree(image);
}

TEST_F(BmpFileTest, EightBitFileIsWidenedThroughItsPalette) {
  BmpFields fields = Paletted(8, 2, 1, 256);
  fields.rows[0][0] = 0;
  fields.rows[0][1] = 255;
  std::vector<std::uint8_t> bytes = BuildBmp(fields);
  // 54 bytes of headers and 256 palette entries of 4 bytes.
  ASSERT_EQ(ReadLe32(&bytes[10]), 1078u);
  std::uint16_t kind = 0;
  ImageBlock image = Read(bytes, kind);
  ASSERT_NE(image, 0);
  EXPECT_EQ(kind, 8);
  EXPECT_EQ(TopRow(image), (std::vector<std::int32_t>{PaletteColour(fields, 0), PaletteColour(fields, 255)}));
  // The block is a plain 24-bit image without a palette: pixels start at 54, and two of them take
  // 6 bytes, padded to 8.
  std::vector<std::uint8_t> block = BlockBytes(image);
  EXPECT_EQ(ReadLe32(&block[10]), 54u);
  EXPECT_EQ(ReadLe16(&block[28]), 24);
  EXPECT_EQ(block.size(), 54u + 8u);
  GmemFree(image);
}

// With a single entry the pixels start at 58. Indices 1 and 200 have no entry and must give black
// without reading pixel data as palette.
TEST_F(BmpFileTest, IndicesBeyondTheShortPaletteAreBlack) {
  BmpFields fields = Paletted(8, 4, 1, 1);
  fields.rows[0] = {0, 1, 200, 0};
  std::vector<std::uint8_t> bytes = BuildBmp(fields);
  ASSERT_EQ(ReadLe32(&bytes[10]), 58u);
  std::uint16_t kind = 0;
  ImageBlock image = Read(bytes, kind);
  ASSERT_NE(image, 0);
  std::int32_t first = PaletteColour(fields, 0);
  EXPECT_EQ(TopRow(image), (std::vector<std::int32_t>{first, 0, 0, first}));
  GmemFree(image);
}

// Bytes 0x12 and 0x30 hold the indices 1, 2, 3; the last low nibble is filler for the odd width.
TEST_F(BmpFileTest, FourBitFileTakesHighNibbleFirst) {
  BmpFields fields = Paletted(4, 3, 1, 16);
  fields.rows[0] = {0x12, 0x30};
  std::uint16_t kind = 0;
  ImageBlock image = Read(BuildBmp(fields), kind);
  ASSERT_NE(image, 0);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(TopRow(image),
            (std::vector<std::int32_t>{PaletteColour(fields, 1), PaletteColour(fields, 2), PaletteColour(fields, 3)}));
  GmemFree(image);
}

// The file stores the bottom row first while pixel coordinates count from the top. Four different
// indices tell a vertical flip from a swap of left and right.
TEST_F(BmpFileTest, PaletteRowsAreFlippedToTopDownCoordinates) {
  BmpFields fields = Paletted(4, 2, 2, 4);
  fields.rows[0] = {0x10};  // bottom row
  fields.rows[1] = {0x23};  // top row
  std::uint16_t kind = 0;
  ImageBlock image = Read(BuildBmp(fields), kind);
  ASSERT_NE(image, 0);
  PixelCursor c;
  ASSERT_EQ(LockImage(image, c), 1);
  EXPECT_EQ(GetImagePixel(c, 0, 0), PaletteColour(fields, 2));
  EXPECT_EQ(GetImagePixel(c, 1, 0), PaletteColour(fields, 3));
  EXPECT_EQ(GetImagePixel(c, 0, 1), PaletteColour(fields, 1));
  EXPECT_EQ(GetImagePixel(c, 1, 1), PaletteColour(fields, 0));
  GmemUnlock(image);
  GmemFree(image);
}

// The kind is 24 even though the block keeps its 16 bits, so the kind cannot be used to tell the
// block's depth.
TEST_F(BmpFileTest, SixteenBitFileLoadsUnchangedAndSavesAsSixteenBit) {
  std::vector<std::uint8_t> bytes = BuildBmp(TrueColour(3, 2, 16));
  std::uint16_t kind = 0;
  ImageBlock image = Read(bytes, kind);
  ASSERT_NE(image, 0);
  EXPECT_EQ(kind, 24);
  EXPECT_EQ(BlockBytes(image), bytes);
  ASSERT_EQ(WriteBmpFile(dir.File("out.bmp").c_str(), image), 1);
  EXPECT_EQ(TempDir::Read(dir.File("out.bmp")), bytes);
}

// Every depth survives a save and a second load; palette images come back
// as their widened 24-bit form.
TEST_F(BmpFileTest, RoundTripsOfEveryDepth) {
  for (int bits : {24, 16, 8, 4}) {
    SCOPED_TRACE(bits);
    BmpFields fields = bits >= 16 ? TrueColour(5, 3, bits) : Paletted(bits, 5, 3, bits == 8 ? 256 : 16);
    // Paletted leaves its rows blank, so they are filled here. The bytes need no range check: 256
    // entries cover every byte and 16 entries cover every nibble.
    if (bits < 16) {
      for (std::size_t r = 0; r < fields.rows.size(); ++r)
        for (std::size_t i = 0; i < fields.rows[r].size(); ++i)
          fields.rows[r][i] = static_cast<std::uint8_t>(37 * r + 11 * i);
    }
    std::uint16_t kind = 0;
    ImageBlock first = Read(BuildBmp(fields), kind);
    ASSERT_NE(first, 0);
    // Copied now because the save releases the first block.
    std::vector<std::uint8_t> loaded = BlockBytes(first);
    ASSERT_EQ(WriteBmpFile(dir.File("round.bmp").c_str(), first), 1);
    ImageBlock second = ReadBmpFile(dir.File("round.bmp").c_str(), kind);
    ASSERT_NE(second, 0);
    // 24 for each depth: 8 and 4 bits were saved in widened form, and 16 bits reports 24 anyway.
    EXPECT_EQ(kind, 24);
    EXPECT_EQ(BlockBytes(second), loaded);
    GmemFree(second);
  }
  EXPECT_EQ(rec.heap().BlockCount(), 0u);
}

// Each case names the expected reason and kind. The kind tells how far the checks got: it stays 0
// when a file is refused before its depth is accepted as a number, and holds 24, 8 or 4 when a
// later check fails. The order of the checks is thus part of what is tested.
TEST_F(BmpFileTest, MalformedFilesAreRefusedSilentlyWithTheirReasonLeavingNothingAllocated) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::uint16_t kind;
    BmpProblem problem;
  };
  // Changes the description before the file is built, so the builder lays out the file from the
  // changed fields.
  auto with = [](BmpFields fields, auto change) {
    change(fields);
    return BuildBmp(fields);
  };
  // Changes bytes of a finished file and leaves the rest alone, so one header field contradicts
  // the others.
  auto patched = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint32_t value, int size) {
    testing::PutLe(bytes, at, value, size);
    return bytes;
  };
  std::vector<std::uint8_t> good = BuildBmp(TrueColour(3, 2));
  // A 124-byte info header ends at 138. The cut at 100 leaves the first 40 bytes of it whole, so
  // only the length the header claims for itself exposes the damage.
  const std::vector<std::uint8_t> large = with(TrueColour(3, 2), [](BmpFields& s) { s.infoSize = 124; });
  using enum BmpProblem;
  // The size cases sit just past a limit. The good file has 24 bytes of rows; height 3 needs 36,
  // width 5 needs 32, and an image size of 25 is one too many. The values near 0xFFFFFFFF catch
  // sums done in 32 bits: 0xFFFFFFF0 + 24 would wrap to 8 and seem to fit.
  std::vector<Case> cases = {
      {"empty file", {}, 0, kNotBmp},
      {"file header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 13), 0, kDamagedHeader},
      {"info header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 53), 0, kDamagedHeader},
      {"124-byte header cut", std::vector<std::uint8_t>(large.begin(), large.begin() + 100), 0, kDamagedHeader},
      {"pixels cut (size field larger than file)", std::vector<std::uint8_t>(good.begin(), good.end() - 1), 24,
       kCutShort},
      {"signature XY", patched(good, 0, 'X' | 'Y' << 8, 2), 0, kNotBmp},
      {"signature BX", patched(good, 0, 'B' | 'X' << 8, 2), kBxKind, kNotBmp},
      {"signature BX on 8 bits", with(Paletted(8, 2, 1, 2), [](BmpFields& s) { s.signature[1] = 'X'; }), 0, kNotBmp},
      {"OS/2 header", patched(good, 14, 12, 4), 0, kHeaderSize},
      {"64-byte header", patched(good, 14, 64, 4), 0, kHeaderSize},
      {"width 0", patched(good, 18, 0, 4), 0, kDamagedHeader},
      {"height 0", patched(good, 22, 0, 4), 0, kDamagedHeader},
      {"width 8193", patched(good, 18, 8193, 4), 0, kTooLarge},
      {"height 2561", patched(good, 22, 2561, 4), 0, kTooLarge},
      {"negative height", patched(good, 22, static_cast<std::uint32_t>(-2), 4), 0, kTopDown},
      {"negative width", patched(good, 18, 0x80000003u, 4), 0, kDamagedHeader},
      {"1 bit", with(Paletted(1, 8, 1, 2), [](BmpFields&) {}), 1, kBitDepth},
      {"0 bits", patched(good, 28, 0, 2), 0, kBitDepth},
      {"JPEG compression", patched(good, 30, 4, 4), 24, kCompression},
      {"PNG compression", patched(good, 30, 5, 4), 24, kCompression},
      {"RLE8 at 4 bits", with(Paletted(4, 2, 1, 2), [](BmpFields& s) { s.compression = 1; }), 4, kCompression},
      {"RLE4 at 8 bits", with(Paletted(8, 2, 1, 2), [](BmpFields& s) { s.compression = 2; }), 8, kCompression},
      {"bit fields at 24 bits", patched(good, 30, 3, 4), 24, kCompression},
      {"16 bits, masks 5-6-5",
       with(TrueColour(3, 2, 16),
            [](BmpFields& s) {
              s.compression = 3;
              s.masks = {0xF800, 0x07E0, 0x001F};
            }),
       24, kBitMasks},
      {"32 bits, a mask of 0",
       with(TrueColour(3, 2, 32),
            [](BmpFields& s) {
              s.compression = 3;
              // The green channel has no bits at all.
              s.masks = {0xFF0000, 0, 0xFF};
            }),
       32, kBitMasks},
      {"32 bits, a mask in two runs",
       with(TrueColour(3, 2, 32),
            [](BmpFields& s) {
              s.compression = 3;
              // 0xF00F has bits 0 to 3 and 12 to 15 set, with a gap between. It overlaps neither
              // neighbour, so the gap is the sole reason for refusal.
              s.masks = {0xFF0000, 0xF00F, 0xF0};
            }),
       32, kBitMasks},
      {"bit fields, pixels before the masks' end",
       with(TrueColour(1, 1, 32),
            [](BmpFields& s) {
              s.compression = 3;
              s.rows.clear();
              s.trailer = {0, 0};
              // Three masks of 4 bytes follow the 40-byte header, from 54 to 66, so pixels at 56
              // would start inside them.
              s.pixelOffsetField = 56;
            }),
       32, kDamagedHeader},
      {"bit fields, masks past the file's end",
       with(TrueColour(1, 1, 32),
            [](BmpFields& s) {
              s.compression = 3;
              s.rows.clear();
              s.trailer = {0, 0};
              // This offset does clear the masks, so the header is consistent and the refusal is
              // for the file being too short to hold them.
              s.pixelOffsetField = 66;
            }),
       32, kCutShort},
      {"size field below header", patched(good, 2, 20, 4), 24, kCutShort},
      {"size field huge", patched(good, 2, 0xFFFFFFF0u, 4), 24, kCutShort},
      {"pixel offset below 54", patched(good, 10, 40, 4), 24, kDamagedHeader},
      {"pixel offset past end", patched(good, 10, 70, 4), 24, kCutShort},
      {"pixel offset overflows", patched(good, 10, 0xFFFFFFF0u, 4), 24, kCutShort},
      {"height larger than rows", patched(good, 22, 3, 4), 24, kCutShort},
      {"width larger than rows", patched(good, 18, 5, 4), 24, kCutShort},
      {"image size past end", patched(good, 34, 25, 4), 24, kCutShort},
      {"image size overflows", patched(good, 34, 0xFFFFFFF0u, 4), 24, kCutShort},
      {"8 bits, rows cut", with(Paletted(8, 4, 4, 4), [](BmpFields& s) { s.rows.pop_back(); }), 8, kCutShort},
      {"4 bits, rows cut", with(Paletted(4, 9, 2, 4), [](BmpFields& s) { s.rows.pop_back(); }), 4, kCutShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A value no case expects, which shows that the kind is written on refusal too.
    std::uint16_t kind = 99;
    BmpRefusal refusal;
    EXPECT_EQ(ReadBmpFile(dir.Write("in.bmp", c.bytes).c_str(), kind, refusal), 0);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(refusal.problem, c.problem) << BmpRefusalText(refusal);
    EXPECT_FALSE(BmpRefusalText(refusal).empty());
    // Checked inside the loop so that a leaked block is reported under the case that caused it.
    EXPECT_EQ(rec.heap().BlockCount(), 0u);
  }
  // Refusals come back through the return value and the reason alone; no message box is shown.
  EXPECT_TRUE(GuardRecorder::Boxes().empty());
}

// The file is read twice, its header and then whole; a file rewritten in
// between, under the same size field, is held to the header's rules again.
TEST_F(BmpFileTest, AHeaderChangedBetweenTheCheckAndTheReadIsCheckedAgain) {
  // The values are picked to slip through 32-bit arithmetic. 0x40000000 pixels of 24 bits wrap to
  // a row of 0 bits, 0xFFFFFFF2 plus the 14-byte file header wraps to 0, and 0xFFFFFFFE is a
  // height of -2.
  struct Case {
    const char* name;
    std::size_t field;
    std::uint32_t value;
    BmpProblem problem;
  } cases[] = {
      {"width whose row length wraps to 0", kWidthField, 0x40000000u, BmpProblem::kTooLarge},
      {"info header size past the file", kInfoSizeField, 0xFFFFFFF2u, BmpProblem::kHeaderSize},
      {"rows from the top", kHeightField, 0xFFFFFFFEu, BmpProblem::kTopDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = dir.Write("in.bmp", BuildBmp(TrueColour(3, 2)));
    // Same length and size field as the first version, with a single field altered, so the length
    // cannot give the change away.
    std::vector<std::uint8_t> changed = TempDir::Read(name);
    WriteLe32(&changed[c.field], c.value);
    bool rewritten = false;
    // The block for the whole file is asked for between the two reads.
    SetDebugLogSink([&](const std::string& line) {
      // Swaps the file at the first allocation message only. The test depends on the wording of
      // that log line; the check of rewritten below fails if it no longer appears.
      if (rewritten || line.find("GmemGet") == std::string::npos) return;
      rewritten = true;
      dir.Write("in.bmp", changed);
    });
    std::uint16_t kind = 0;
    BmpRefusal refusal;
    const ImageBlock image = ReadBmpFile(name.c_str(), kind, refusal);
    // The sink refers to locals of this iteration, so it has to go before they do.
    SetDebugLogSink({});
    EXPECT_TRUE(rewritten);
    EXPECT_EQ(image, 0);
    EXPECT_EQ(refusal.problem, c.problem) << BmpRefusalText(refusal);
    if (image != 0) GmemFree(image);
    EXPECT_EQ(rec.heap().BlockCount(), 0u);
  }
}

// A file whose image size field undercounts its rows loads (the rows lie
// inside the file); saving it must keep every row, so the saved file loads.
TEST_F(BmpFileTest, ImageSizeBelowTheRowsIsRaisedWhenSaving) {
  BmpFields fields = TrueColour(3, 2);
  // Two rows take 24 bytes. Saving by the field's 5 would give a file of 59 bytes with most of the
  // rows lost.
  fields.imageSizeField = 5;
  std::vector<std::uint8_t> bytes = BuildBmp(fields);
  std::uint16_t kind = 0;
  ImageBlock image = Read(bytes, kind);
  ASSERT_NE(image, 0);
  ASSERT_EQ(WriteBmpFile(dir.File("out.bmp").c_str(), image), 1);
  std::vector<std::uint8_t> written = TempDir::Read(dir.File("out.bmp"));
  ASSERT_EQ(written.size(), 78u);
  EXPECT_EQ(ReadLe32(&written[34]), 24u);
  // Compared from 54 on, as the image size in the header is meant to differ.
  EXPECT_TRUE(std::equal(written.begin() + 54, written.end(), bytes.begin() + 54));
  ImageBlock again = ReadBmpFile(dir.File("out.bmp").c_str(), kind);
  EXPECT_NE(again, 0);
  GmemFree(again);
}

// The kind is reset to 0 even when nothing could be read. A folder does exist, so it is refused
// for what it is and not with a system error.
TEST_F(BmpFileTest, AFileThatCannotBeOpenedGivesTheSystemsReason) {
  std::uint16_t kind = 99;
  BmpRefusal refusal;
  EXPECT_EQ(ReadBmpFile(dir.File("absent.bmp").c_str(), kind, refusal), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(refusal.problem, BmpProblem::kCannotOpen);
  EXPECT_EQ(BmpRefusalText(refusal), std::strerror(ENOENT));
  EXPECT_EQ(ReadBmpFile(dir.path().c_str(), kind, refusal), 0);
  EXPECT_EQ(refusal.problem, BmpProblem::kNotAFile);
  EXPECT_EQ(BmpRefusalText(refusal), "not a regular file");
}

// After the problem come the offending value and the depth. The depth appears in the text only
// where it matters: JPEG is refused at any depth, while RLE8 is refused here because the file has
// 4 bits.
TEST_F(BmpFileTest, RefusalTextsSayWhy) {
  using enum BmpProblem;
  EXPECT_EQ(BmpRefusalText({kDamagedRle}), "damaged RLE stream");
  EXPECT_EQ(BmpRefusalText({kTooLarge}), "larger than 8192 × 2560 pixels");
  EXPECT_EQ(BmpRefusalText({kBitDepth, 1}), "1 bits per pixel are not read (4, 8, 16, 24 or 32)");
  EXPECT_EQ(BmpRefusalText({kCompression, 4, 24}), "compression JPEG is not read");
  EXPECT_EQ(BmpRefusalText({kCompression, 1, 4}), "compression RLE8 is not read at 4 bits per pixel");
  EXPECT_EQ(BmpRefusalText({kBitMasks, 0, 16}), "16-bit colour masks other than 5-5-5 are not read");
  EXPECT_EQ(BmpRefusalText({kHeaderSize, 12}), "an info header of 12 bytes is not read (40, 108 or 124)");
}

// Saving repairs the three header fields spoilt below: signature, file size and image size. One
// row of three pixels takes 12 bytes, which makes 66 in all.
TEST_F(BmpFileTest, WriteFillsImageSizeAndReleasesTheBlockEvenOnFailure) {
  ImageBlock image = CreateImage(3, 1);
  std::vector<std::uint8_t> bytes = BlockBytes(image);
  testing::PutLe(bytes, 34, 0, 4);
  testing::PutLe(bytes, 2, 0, 4);
  bytes[1] = 'X';
  testing::SetBlockBytes(image, bytes);
  ASSERT_EQ(WriteBmpFile(dir.File("out.bmp").c_str(), image), 1);
  std::vector<std::uint8_t> written = TempDir::Read(dir.File("out.bmp"));
  ASSERT_EQ(written.size(), 66u);
  EXPECT_EQ(written[1], 'M');
  EXPECT_EQ(ReadLe32(&written[2]), 66u);
  EXPECT_EQ(ReadLe32(&written[34]), 12u);
  EXPECT_EQ(rec.heap().BlockCount(), 0u);

  // The folder does not exist, so nothing can be written, yet the block is gone all the same. A
  // caller must not free or reuse it after a failed save.
  ImageBlock other = CreateImage(2, 2);
  EXPECT_EQ(WriteBmpFile(dir.File("no/such/folder/out.bmp").c_str(), other), 0);
  EXPECT_EQ(rec.heap().BlockCount(), 0u);
}

}  // namespace
}  // namespace kavora
