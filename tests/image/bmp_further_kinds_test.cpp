// The kinds of BMP file read beyond the plain 40-byte ones: RLE8 and RLE4
// streams, 32-bit files, 16-bit 5-5-5 bit fields and the 108- and 124-byte
// info headers. Each fixture opens to the pixels of its uncompressed 24-bit
// twin.
#include <gtest/gtest.h>

#include "image/bmp_file.h"
#include "image/little_endian.h"
#include "image_test_util.h"
#include "tests/common/bmp_builder.h"
#include "tests/common/guard_recorder.h"

namespace kavora {
namespace {

using testing::BlockBytes;
using testing::BmpFields;
using testing::BuildBmp;
using testing::GuardRecorder;
using testing::TempDir;

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

// A palette picture: indices per stored row (bottom row first).
struct Picture {
  int width;
  int height;
  std::vector<std::vector<int>> indices;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
};

std::vector<std::uint32_t> TestPalette(int count) {
  std::vector<std::uint32_t> palette;
  for (int i = 0; i < count; ++i)
    palette.push_back(static_cast<std::uint32_t>((20 * i + 5) << 16 | (255 - 13 * i) << 8 | ((i * 37) & 0xFF)));
  return palette;
}

// The picture as a plain 24-bit file; an index past the palette is black.
BmpFields TwinOf(const Picture& picture) {
  BmpFields fields;
  fields.width = picture.width;
  fields.height = picture.height;
  for (const std::vector<int>& indices : picture.indices) {
    std::vector<std::uint8_t> row;
    for (int index : indices) {
      const auto at = static_cast<std::size_t>(index);
      std::uint32_t colour = at < picture.palette.size() ? picture.palette[at] : 0;
      row.insert(row.end(), {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                             static_cast<std::uint8_t>(colour >> 16)});
    }
    fields.rows.push_back(row);
  }
  return fields;
}

BmpFields Encoded(const Picture& picture, int bits, std::uint32_t compression, std::vector<std::uint8_t> stream) {
  BmpFields fields;
  fields.width = picture.width;
  fields.height = picture.height;
  fields.bitsPerPixel = bits;
  fields.compression = compression;
  fields.palette = picture.palette;
  fields.stream = std::move(stream);
  return fields;
}

// Six by four pixels: runs, literals, an index past the palette (12),
// pixels skipped by a delta, by an end of line and by the end of picture.
Picture EscapePicture() {
  return {6, 4, {{1, 1, 1, 2, 3, 12}, {5, 6, 5, 0, 0, 0}, {0, 0, 0, 0, 9, 9}, {7, 8, 9, 10, 4, 0}}, TestPalette(11)};
}

std::vector<std::uint8_t> EscapeStreamRle8() {
  return {
      0x03, 0x01, 0x00, 0x03, 0x02, 0x03, 0x0C, 0x00,  // run of three, literal of three (padded)
      0x00, 0x00,                                      // end of line
      0x01, 0x05, 0x01, 0x06, 0x01, 0x05,              // three runs of one
      0x00, 0x02, 0x01, 0x01,                          // delta: right 1, up 1 (to x 4 of row 2)
      0x02, 0x09, 0x00, 0x00,                          // run of two, end of line
      0x00, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x04, 0x00,  // literal of five (padded)
      0x00, 0x01,                                      // end of picture: the last pixel is skipped
  };
}

std::vector<std::uint8_t> EscapeStreamRle4() {
  return {
      0x03, 0x11, 0x00, 0x03, 0x23, 0xC0,  // run of three, literal of three nibbles (two bytes)
      0x00, 0x00,                          // end of line
      0x03, 0x56,                          // run of alternating nibbles 5 6 5
      0x00, 0x02, 0x01, 0x01,              // delta
      0x02, 0x99, 0x00, 0x00,              // run of two, end of line
      0x00, 0x05, 0x78, 0x9A, 0x40, 0x00,  // literal of five nibbles (three bytes, padded)
      0x00, 0x01,                          // end of picture
  };
}

class BmpFurtherKindsTest : public ::testing::Test {
 protected:
  ImageBlock Read(const BmpFields& fields, std::uint16_t& kind, BmpRefusal& refusal) {
    return ReadBmpFile(dir.Write("in.bmp", BuildBmp(fields)).c_str(), kind, refusal);
  }
  // The pixels of a 24-bit image, top row first; empty when it did not load.
  std::vector<std::int32_t> PixelsOf(ImageBlock image) {
    std::vector<std::int32_t> pixels;
    PixelCursor c;
    if (image == 0 || LockImage(image, c) != 1) return pixels;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) pixels.push_back(GetImagePixel(c, x, y));
    GmemUnlock(image);
    GmemFree(image);
    return pixels;
  }
  std::vector<std::int32_t> PixelsOfFile(const BmpFields& fields, std::uint16_t expectedKind) {
    std::uint16_t kind = 0;
    BmpRefusal refusal;
    ImageBlock image = Read(fields, kind, refusal);
    EXPECT_NE(image, 0) << BmpRefusalText(refusal);
    EXPECT_EQ(kind, expectedKind);
    return PixelsOf(image);
  }
  void ExpectSameAsTwin(const BmpFields& fields, std::uint16_t kind, const BmpFields& twin) {
    std::vector<std::int32_t> pixels = PixelsOfFile(fields, kind);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels, PixelsOfFile(twin, 24));
    EXPECT_EQ(rec.heap().BlockCount(), 0u);
  }
  GuardRecorder rec;
  TempDir dir;
};

TEST_F(BmpFurtherKindsTest, Rle8WithEveryEscapeCodeOpensAsItsTwin) {
  const Picture picture = EscapePicture();
  ExpectSameAsTwin(Encoded(picture, 8, kRle8, EscapeStreamRle8()), 8, TwinOf(picture));
}

TEST_F(BmpFurtherKindsTest, Rle4WithEveryEscapeCodeOpensAsItsTwin) {
  const Picture picture = EscapePicture();
  ExpectSameAsTwin(Encoded(picture, 4, kRle4, EscapeStreamRle4()), 4, TwinOf(picture));
}

// Without a palette the skipped pixels stay black; a stream that drew
// every pixel needs no end code.
TEST_F(BmpFurtherKindsTest, RleEdgeCases) {
  Picture blank{3, 2, {{0, 0, 0}, {0, 0, 0}}, {}};
  ExpectSameAsTwin(Encoded(blank, 8, kRle8, {0x00, 0x02, 0x02, 0x01, 0x00, 0x01}), 8, TwinOf(blank));
  Picture full{3, 2, {{1, 1, 1}, {2, 2, 2}}, TestPalette(3)};
  ExpectSameAsTwin(Encoded(full, 8, kRle8, {0x03, 0x01, 0x00, 0x00, 0x03, 0x02}), 8, TwinOf(full));
  // The image size field bounds the stream: what lies after it is not read.
  BmpFields bounded = Encoded(full, 8, kRle8, {0x03, 0x01, 0x00, 0x00, 0x03, 0x02, 0x00, 0x01, 0x05, 0x01});
  bounded.imageSizeField = 8;
  ExpectSameAsTwin(bounded, 8, TwinOf(full));
}

TEST_F(BmpFurtherKindsTest, DamagedRleStreamsAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    int bits;
    std::vector<std::uint8_t> stream;
    std::int64_t imageSize = -1;
  };
  const std::vector<Case> cases = {
      {"run past the row", 8, {0x04, 0x01, 0x00, 0x01}},
      {"RLE4 run past the row", 4, {0x04, 0x11, 0x00, 0x01}},
      {"literal past the row", 8, {0x00, 0x04, 0x01, 0x01, 0x01, 0x01, 0x00, 0x01}},
      {"delta past the row", 8, {0x00, 0x02, 0x04, 0x00, 0x00, 0x01}},
      {"delta past the picture", 8, {0x00, 0x02, 0x00, 0x03, 0x00, 0x01}},
      {"end of line past the picture", 8, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},
      {"run after the last row", 8, {0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01}},
      {"stream ends early", 8, {0x03, 0x01}},
      {"literal cut", 8, {0x00, 0x03, 0x01}},
      {"delta cut", 8, {0x00, 0x02, 0x01}},
      {"end code beyond the image size", 8, {0x03, 0x01, 0x00, 0x01}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture picture{3, 2, {{0, 0, 0}, {0, 0, 0}}, TestPalette(2)};
    BmpFields fields = Encoded(picture, c.bits, c.bits == 8 ? kRle8 : kRle4, c.stream);
    fields.imageSizeField = c.imageSize;
    std::uint16_t kind = 0;
    BmpRefusal refusal;
    EXPECT_EQ(Read(fields, kind, refusal), 0);
    EXPECT_EQ(refusal.problem, BmpProblem::kDamagedRle);
    EXPECT_EQ(BmpRefusalText(refusal), "damaged RLE stream");
    EXPECT_EQ(rec.heap().BlockCount(), 0u);
  }
  EXPECT_TRUE(GuardRecorder::Boxes().empty());
}

// Three by two pixels as blue, green, red, with a fourth byte that is not
// read.
const std::vector<std::vector<std::uint8_t>> kColours = {
    {10, 20, 30, 40, 50, 60, 70, 80, 90},
    {255, 0, 1, 128, 127, 254, 3, 200, 100},
};

BmpFields TrueColourTwin() {
  BmpFields twin;
  twin.width = 3;
  twin.height = 2;
  twin.rows = kColours;
  return twin;
}

// Each pixel as the 32-bit word pack(blue, green, red) gives, written
// little-endian.
template <typename Pack>
BmpFields ThirtyTwoBit(Pack pack) {
  BmpFields fields;
  fields.width = 3;
  fields.height = 2;
  fields.bitsPerPixel = 32;
  for (const std::vector<std::uint8_t>& colours : kColours) {
    std::vector<std::uint8_t> row(12);
    for (std::size_t x = 0; x < 3; ++x)
      WriteLe32(&row[4 * x], pack(colours[3 * x], colours[3 * x + 1], colours[3 * x + 2]));
    fields.rows.push_back(row);
  }
  return fields;
}

TEST_F(BmpFurtherKindsTest, ThirtyTwoBitFilesOpenAsTheirTwinIgnoringTheFourthByte) {
  BmpFields plain = ThirtyTwoBit(
      [](std::uint32_t b, std::uint32_t g, std::uint32_t r) { return b | g << 8 | r << 16 | 0xA5000000u; });
  ExpectSameAsTwin(plain, 32, TrueColourTwin());

  BmpFields reversed = ThirtyTwoBit(
      [](std::uint32_t b, std::uint32_t g, std::uint32_t r) { return r | g << 8 | b << 16 | 0x5A000000u; });
  reversed.compression = kBitFields;
  reversed.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
  ExpectSameAsTwin(reversed, 32, TrueColourTwin());

  // Ten bits a channel: the top eight are the colour.
  BmpFields ten = ThirtyTwoBit([](std::uint32_t b, std::uint32_t g, std::uint32_t r) {
    return (r << 2 | 3) << 20 | (g << 2 | 1) << 10 | (b << 2 | 2) | 0xC0000000u;
  });
  ten.compression = kBitFields;
  ten.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
  ExpectSameAsTwin(ten, 32, TrueColourTwin());
}

// Five bits a channel widen to 0..255 with the value's whole range.
TEST_F(BmpFurtherKindsTest, NarrowMasksSpanTheWholeRange) {
  BmpFields fields;
  fields.width = 2;
  fields.bitsPerPixel = 32;
  fields.compression = kBitFields;
  fields.masks = {0x7C00, 0x03E0, 0x001F};
  fields.rows = {{0xFF, 0x7F, 0, 0, 0x10, 0x42, 0, 0}};  // 0x7FFF white; 0x4210 every channel 16
  EXPECT_EQ(PixelsOfFile(fields, 32),
            (std::vector<std::int32_t>{MakeColour(255, 255, 255), MakeColour(132, 132, 132)}));
}

TEST_F(BmpFurtherKindsTest, SixteenBitFiveFiveFiveBitFieldsStaySixteenBit) {
  BmpFields plain;
  plain.width = 3;
  plain.height = 2;
  plain.bitsPerPixel = 16;
  plain.rows = {{1, 2, 3, 4, 5, 6}, {0xFF, 0x7F, 0, 0, 0x10, 0x42}};
  BmpFields fields = plain;
  fields.compression = kBitFields;
  fields.masks = {0x7C00, 0x03E0, 0x001F};
  std::uint16_t kind = 0;
  BmpRefusal refusal;
  ImageBlock image = Read(fields, kind, refusal);
  ASSERT_NE(image, 0) << BmpRefusalText(refusal);
  EXPECT_EQ(kind, 24);
  EXPECT_EQ(BlockBytes(image), BuildBmp(plain));
  GmemFree(image);
}

// A 108- or 124-byte header (its colour-space fields filled in) reads as
// the 40-byte one at every depth; 16 and 24 bits keep their depth in a block
// of the plain form.
TEST_F(BmpFurtherKindsTest, LargerInfoHeadersReadAsTheFortyByteOneAtEveryDepth) {
  for (std::uint32_t infoSize : {108u, 124u}) {
    for (int bits : {4, 8, 16, 24, 32}) {
      SCOPED_TRACE(std::to_string(infoSize) + " bytes, " + std::to_string(bits) + " bits");
      BmpFields plain;
      plain.width = 5;
      plain.height = 3;
      plain.bitsPerPixel = bits;
      plain.rows = testing::BlankRows(bits, 5, 3);
      for (std::size_t r = 0; r < plain.rows.size(); ++r)
        for (std::size_t i = 0; i < plain.rows[r].size(); ++i)
          plain.rows[r][i] = static_cast<std::uint8_t>(37 * r + 11 * i + 1);
      if (bits <= 8) plain.palette = TestPalette(bits == 8 ? 256 : 16);
      BmpFields large = plain;
      large.infoSize = infoSize;
      std::vector<std::uint8_t> bytes = BuildBmp(large);
      testing::PutLe(bytes, 14 + 56, 0x73524742, 4);  // colour space "sRGB"
      for (std::uint32_t at = 14 + 60; at < 14 + infoSize; ++at) bytes[at] = 0x99;
      std::uint16_t kind = 0;
      BmpRefusal refusal;
      ImageBlock image = ReadBmpFile(dir.Write("large.bmp", bytes).c_str(), kind, refusal);
      ASSERT_NE(image, 0) << BmpRefusalText(refusal);
      EXPECT_EQ(kind, bits == 16 ? 24 : bits);
      if (bits == 16 || bits == 24) {
        EXPECT_EQ(BlockBytes(image), BuildBmp(plain));
        GmemFree(image);
      } else {
        EXPECT_EQ(PixelsOf(image), PixelsOfFile(plain, static_cast<std::uint16_t>(bits)));
      }
      EXPECT_EQ(rec.heap().BlockCount(), 0u);
    }
  }
}

// The masks of a larger header count when it says bit fields.
TEST_F(BmpFurtherKindsTest, MasksInsideALargerHeader) {
  BmpFields reversed =
      ThirtyTwoBit([](std::uint32_t b, std::uint32_t g, std::uint32_t r) { return r | g << 8 | b << 16; });
  reversed.infoSize = 124;
  reversed.compression = kBitFields;
  reversed.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
  ExpectSameAsTwin(reversed, 32, TrueColourTwin());
  // Without bit fields the masks are not looked at.
  BmpFields plain =
      ThirtyTwoBit([](std::uint32_t b, std::uint32_t g, std::uint32_t r) { return b | g << 8 | r << 16; });
  plain.infoSize = 108;
  plain.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
  ExpectSameAsTwin(plain, 32, TrueColourTwin());
}

TEST_F(BmpFurtherKindsTest, ATwentyFourBitFileWithA124ByteHeaderOpensAsItsTwin) {
  BmpFields large = TrueColourTwin();
  large.infoSize = 124;
  ExpectSameAsTwin(large, 24, TrueColourTwin());
}

}  // namespace
}  // namespace kavora
