/*
 * Checks image blocks by comparing raw bytes, sizes and pixels with fixed numbers. A GuardRecorder
 * is set up before a test allocates; through it the tests limit the heap, count its blocks and
 * read the messages shown. BlockBytes and SetBlockBytes read or patch a block made by CreateImage,
 * and LockImage fills a PixelCursor that gives access to pixels until GmemUnlock. Blocks are
 * unlocked before they are freed.
 */
#include "image/image_block.h"

#include <gtest/gtest.h>

#include "image/little_endian.h"
#include "image_test_util.h"
#include "tests/common/guard_recorder.h"

namespace kavora {
namespace {

using testing::BlockBytes;
using testing::GuardRecorder;
using testing::SetBlockBytes;

// A row's bits are rounded up to whole bytes, then to a multiple of four: 9 pixels of 4 bits are
// 36 bits, so 5 bytes and a stride of 8. At 24 bits a width of 8192 already fills 24576 bytes and
// gains no padding.
TEST(RowStride, PadsToFourBytes) {
  struct Case {
    std::uint32_t bits, width, stride;
  } cases[] = {{24, 1, 4}, {24, 3, 12}, {24, 4, 12}, {24, 8192, 24576}, {16, 3, 8}, {8, 5, 8}, {4, 3, 4}, {4, 9, 8}};
  for (const Case& c : cases) EXPECT_EQ(RowStride(c.bits, c.width), c.stride) << c.bits << "x" << c.width;
}

TEST(CreateImage, ThreeByTwoHasHeadersAndBlackPixels) {
  GuardRecorder rec;
  ImageBlock image = CreateImage(3, 2);
  ASSERT_NE(image, 0);
  std::vector<std::uint8_t> bytes = BlockBytes(image);
  // 54 header bytes plus two rows of 12: three pixels take 9 bytes and 3 of padding.
  ASSERT_EQ(bytes.size(), 78u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  struct Field {
    std::size_t offset;
    int size;
    std::uint32_t value;
  } fields[] = {{2, 4, 78},  {6, 2, 0},  {8, 2, 0},   {10, 4, 54}, {14, 4, 40}, {18, 4, 3}, {22, 4, 2}, {26, 2, 1},
                {28, 2, 24}, {30, 4, 0}, {34, 4, 24}, {38, 4, 0},  {42, 4, 0},  {46, 4, 0}, {50, 4, 0}};
  for (const Field& f : fields) {
    std::uint32_t value = f.size == 2 ? ReadLe16(&bytes[f.offset]) : ReadLe32(&bytes[f.offset]);
    EXPECT_EQ(value, f.value) << "field at " << f.offset;
  }
  for (std::size_t i = 54; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0);
  GmemFree(image);
}

TEST(CreateImage, RefusesSizesBeyondLimitsWithoutMessage) {
  GuardRecorder rec;
  struct Case {
    std::int16_t w, h;
  } cases[] = {{8193, 1}, {1, 2561}, {-1, 1}, {1, -1}};
  for (const Case& c : cases) EXPECT_EQ(CreateImage(c.w, c.h), 0) << c.w << "x" << c.h;
  EXPECT_TRUE(GuardRecorder::Boxes().empty());
  // A refusal must leave nothing allocated, as the caller gets no handle to free.
  EXPECT_EQ(rec.heap().BlockCount(), 0u);
}

TEST(CreateImage, LargestImageHasExpectedSize) {
  GuardRecorder rec;
  ImageBlock image = CreateImage(8192, 2560);
  ASSERT_NE(image, 0);
  EXPECT_EQ(win::GlobalSize(image), 62914614u);
  std::int16_t w = 0, h = 0;
  EXPECT_EQ(GetImageSize(image, w, h), 62914614u);
  EXPECT_EQ(w, 8192);
  EXPECT_EQ(h, 2560);
  GmemFree(image);
}

TEST(CreateImage, ZeroSizeGivesHeaderOnlyBlockWithNoPixels) {
  GuardRecorder rec;
  ImageBlock image = CreateImage(0, 5);
  ASSERT_NE(image, 0);
  EXPECT_EQ(win::GlobalSize(image), 54u);
  PixelCursor c;
  ASSERT_EQ(LockImage(image, c), 1);
  for (int x = -1; x <= 1; ++x) EXPECT_EQ(GetImagePixel(c, x, 0), -1);
  GmemUnlock(image);
  GmemFree(image);
}

TEST(CreateImage, FailedAllocationShowsGuardMessage) {
  GuardRecorder rec;
  // A 10 x 10 image needs 54 + 10 * 32 = 374 bytes, so the allocation fails although the size is
  // allowed. Unlike a size beyond the limits, this shows a message.
  rec.heap().SetBudget(100);
  EXPECT_EQ(CreateImage(10, 10), 0);
  EXPECT_EQ(GuardRecorder::Boxes().size(), 1u);
}

// Keeps a 2 x 2 image locked while the test body runs. The recorder is a member, so it exists
// before SetUp allocates and goes only after TearDown has freed the image.
class TwoByTwo : public ::testing::Test {
 protected:
  void SetUp() override {
    image = CreateImage(2, 2);
    std::vector<std::uint8_t> bytes = BlockBytes(image);
    // A stored row is two pixels in the order blue, green, red and two padding bytes. The twelve
    // colour values all differ, so a swapped channel, pixel or row shows.
    const std::uint8_t rows[16] = {10, 20, 30, 40, 50, 60, 0, 0, 70, 80, 90, 100, 110, 120, 0, 0};
    std::copy(rows, rows + 16, bytes.begin() + 54);
    SetBlockBytes(image, bytes);
    ASSERT_EQ(LockImage(image, cursor), 1);
  }
  void TearDown() override {
    GmemUnlock(image);
    GmemFree(image);
  }
  GuardRecorder rec;
  ImageBlock image = 0;
  PixelCursor cursor;
};

TEST_F(TwoByTwo, CursorFields) {
  EXPECT_EQ(cursor.image, image);
  EXPECT_EQ(cursor.pixels, cursor.block + 54);
  EXPECT_EQ(cursor.fileSize, 70u);
  EXPECT_EQ(cursor.pixelEnd, 70);
  EXPECT_EQ(cursor.pixelOffset, 54);
  EXPECT_EQ(cursor.width, 2);
  EXPECT_EQ(cursor.height, 2);
  EXPECT_EQ(cursor.stride, 8);
  EXPECT_EQ(cursor.bitsPerPixel, 24);
  EXPECT_EQ(cursor.paletteCount, 0);
  EXPECT_EQ(cursor.paletteOffset, 0);
}

// Rows are stored bottom up: y = 0 reads the second stored row, at byte 62, where 70, 80, 90 are
// blue, green and red.
TEST_F(TwoByTwo, TopRowIsLastStoredRow) {
  EXPECT_EQ(GetImagePixel(cursor, 0, 0), MakeColour(90, 80, 70));
  EXPECT_EQ(GetImagePixel(cursor, 1, 0), MakeColour(120, 110, 100));
  EXPECT_EQ(GetImagePixel(cursor, 0, 1), MakeColour(30, 20, 10));
  EXPECT_EQ(GetImagePixel(cursor, 1, 1), MakeColour(60, 50, 40));
  EXPECT_EQ(GetImageLuminance(cursor, 1, 1), Luminance(60, 50, 40));
}

TEST_F(TwoByTwo, OutsidePositionsReadNoPixelAndWriteNothing) {
  std::vector<std::uint8_t> before = BlockBytes(image);
  const int points[][2] = {{-1, 0}, {2, 0}, {0, -1}, {0, 2}};
  for (const auto& p : points) {
    EXPECT_EQ(GetImagePixel(cursor, p[0], p[1]), -1);
    EXPECT_EQ(GetImageLuminance(cursor, p[0], p[1]), -1);
    EXPECT_EQ(PutImagePixel(cursor, p[0], p[1], 0xFFFFFF), 0);
  }
  // Comparing the whole block also catches a write that lands in the padding or in a neighbouring
  // row.
  EXPECT_EQ(BlockBytes(image), before);
}

TEST_F(TwoByTwo, RegionPixelLocksAndUnlocks) {
  EXPECT_EQ(GetRegionPixel({image, 1, 0, 0, 0}), MakeColour(120, 110, 100));
  EXPECT_EQ(GetRegionPixel({image, 2, 0, 5, 5}), -1);
  // The one lock left is the fixture's own, so both the hit and the miss gave back theirs.
  EXPECT_EQ(win::GlobalFlags(image) & win::GMEM_LOCKCOUNT, 1u);
}

TEST(PutImagePixel, WritesBlueGreenRedAndIgnoresTopByte) {
  GuardRecorder rec;
  ImageBlock image = CreateImage(1, 1);
  PixelCursor c;
  ASSERT_EQ(LockImage(image, c), 1);
  EXPECT_EQ(PutImagePixel(c, 0, 0, static_cast<std::int32_t>(0xFF000000u) | MakeColour(51, 34, 17)), 1);
  EXPECT_EQ(c.pixels[0], 17);
  EXPECT_EQ(c.pixels[1], 34);
  EXPECT_EQ(c.pixels[2], 51);
  // This byte is row padding; it stays 0 only if the colour's top byte, 0xFF, was not stored after
  // red.
  EXPECT_EQ(c.pixels[3], 0);
  GmemUnlock(image);
  GmemFree(image);
}

TEST(PixelAccess, SixteenBitImageHasNoPixels) {
  GuardRecorder rec;
  ImageBlock image = CreateImage(2, 2);
  std::vector<std::uint8_t> bytes = BlockBytes(image);
  WriteLe16(&bytes[kBitsPerPixelField], 16);
  bytes[54] = 0x5A;
  SetBlockBytes(image, bytes);
  PixelCursor c;
  ASSERT_EQ(LockImage(image, c), 1);
  EXPECT_EQ(c.stride, 4);
  EXPECT_EQ(c.paletteCount, 0);
  EXPECT_EQ(c.paletteOffset, 54);
  EXPECT_EQ(GetImagePixel(c, 0, 1), -1);
  EXPECT_EQ(GetImageLuminance(c, 0, 1), -1);
  // Inside the image a write reports 1 even though nothing is stored at this depth; 0 is the
  // answer for a position outside.
  EXPECT_EQ(PutImagePixel(c, 0, 1, 0), 1);
  EXPECT_EQ(PutImagePixel(c, 2, 1, 0), 0);
  GmemUnlock(image);
  EXPECT_EQ(BlockBytes(image), bytes);
  GmemFree(image);
}

// The weighted sum is divided once: (3, 1, 0) gives (90 + 59) / 100 = 1, where dividing each part
// by itself would give 0. Channels above 255 still give at most 255.
TEST(Luminance, WorkedValues) {
  struct Case {
    std::uint16_t r, g, b, y;
  } cases[] = {{255, 255, 255, 255}, {255, 0, 0, 76}, {0, 255, 0, 150},     {0, 0, 255, 28},
               {1, 1, 1, 1},         {0, 0, 0, 0},    {300, 300, 300, 255}, {3, 1, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(Luminance(c.r, c.g, c.b), c.y) << c.r << "," << c.g << "," << c.b;
}

TEST(CopyImagePixels, OnlyBetweenBlocksOfEqualSize) {
  GuardRecorder rec;
  ImageBlock a = CreateImage(10, 10);
  ImageBlock b = CreateImage(10, 11);
  ImageBlock c = CreateImage(10, 10);
  std::vector<std::uint8_t> bytes = BlockBytes(a);
  for (std::size_t i = 54; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  SetBlockBytes(a, bytes);
  std::vector<std::uint8_t> bBefore = BlockBytes(b);
  // One more row of 32 bytes makes b 406 bytes against 374 for a, so the copy is refused and b
  // must keep its content.
  EXPECT_EQ(CopyImagePixels(b, a), 0);
  EXPECT_EQ(BlockBytes(b), bBefore);
  EXPECT_EQ(CopyImagePixels(c, a), 1);
  EXPECT_EQ(BlockBytes(c).size(), 374u);
  EXPECT_EQ(BlockBytes(c), bytes);
  EXPECT_EQ(CopyImagePixels(c, 0), 0);
  for (ImageBlock h : {a, b, c}) GmemFree(h);
}

TEST(DuplicateImage, CopiesEveryByte) {
  GuardRecorder rec;
  ImageBlock a = CreateImage(3, 3);
  std::vector<std::uint8_t> bytes = BlockBytes(a);
  bytes[60] = 7;
  bytes[6] = 1;  // reserved bytes are copied as well
  SetBlockBytes(a, bytes);
  ImageBlock b = DuplicateImage(a);
  ASSERT_NE(b, 0);
  EXPECT_NE(b, a);
  EXPECT_EQ(BlockBytes(b), bytes);
  EXPECT_EQ(DuplicateImage(0), 0);
  GmemFree(a);
  GmemFree(b);
}

TEST(GetImageSize, HandleZeroLeavesOutputsAndOversizeGivesZero) {
  GuardRecorder rec;
  std::int16_t w = 11, h = 22;
  EXPECT_EQ(GetImageSize(0, w, h), 0u);
  EXPECT_EQ(w, 11);
  EXPECT_EQ(h, 22);
  ImageBlock image = CreateImage(4, 4);
  std::vector<std::uint8_t> bytes = BlockBytes(image);
  WriteLe32(&bytes[kWidthField], 9000);
  SetBlockBytes(image, bytes);
  EXPECT_EQ(GetImageSize(image, w, h), 0u);
  // The outputs hold the header's values although the result is 0, so a caller has to go by the
  // result and not by w and h.
  EXPECT_EQ(w, 9000);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(DuplicateImage(image), 0);
  GmemFree(image);
}

}  // namespace
}  // namespace kavora
