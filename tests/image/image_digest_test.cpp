/*
 * Checks that a digest taken by DigestImage matches its own image and fails for a changed byte,
 * another size or a missing image. PatternedImage builds the blocks, and the fixture resets the
 * thread count that the last test varies.
 */
#include "image/image_digest.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "image/parallel_rows.h"
#include "image_test_util.h"
#include "tests/common/guard_recorder.h"

namespace kavora {
namespace {

using testing::BlockBytes;
using testing::GuardRecorder;
using testing::SetBlockBytes;

// An image of several chunks whose every byte after the headers differs
// from its neighbours, so that a moved or swapped byte shows.
ImageBlock PatternedImage(std::int16_t width, std::int16_t height) {
  ImageBlock image = CreateImage(width, height);
  std::vector<std::uint8_t> bytes = BlockBytes(image);
  // The second term keeps the pattern from repeating every 256 bytes, which would hide two swapped
  // chunks of 65536. Byte 54 becomes 122, while byte 65590, one chunk later, becomes 127.
  for (std::size_t i = kHeaderBytes; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  SetBlockBytes(image, bytes);
  return image;
}

class ImageDigestTest : public ::testing::Test {
 protected:
  // The thread count outlives a test, so it is reset here, where a failed assertion cannot skip
  // it.
  void TearDown() override { SetParallelThreadCount(0); }
  GuardRecorder rec;
};

TEST_F(ImageDigestTest, AnImageMatchesItsOwnDigestAndNoImageTheEmptyOne) {
  ImageBlock image = PatternedImage(600, 300);
  EXPECT_TRUE(ImageMatchesDigest(image, DigestImage(image)));
  EXPECT_TRUE(DigestImage(0).empty());
  EXPECT_TRUE(ImageMatchesDigest(0, {}));
  EXPECT_FALSE(ImageMatchesDigest(0, DigestImage(image)));
  EXPECT_FALSE(ImageMatchesDigest(image, {}));
  GmemFree(image);
}

TEST_F(ImageDigestTest, OneChangedByteAnywhereDoesNotMatch) {
  ImageBlock image = PatternedImage(600, 300);
  const ImageDigest digest = DigestImage(image);
  const std::vector<std::uint8_t> original = BlockBytes(image);
  // A header field, the first pixel, a chunk boundary, the last byte.
  const std::size_t offsets[] = {kWidthField, kHeaderBytes, (1u << 16) - 1, 1u << 16, original.size() - 1};
  for (std::size_t offset : offsets) {
    std::vector<std::uint8_t> changed = original;
    // Flipping the lowest bit is the smallest change; in the width field it turns 600 into 601.
    changed[offset] ^= 1;
    SetBlockBytes(image, changed);
    EXPECT_FALSE(ImageMatchesDigest(image, digest)) << "byte " << offset;
    SetBlockBytes(image, original);
    EXPECT_TRUE(ImageMatchesDigest(image, digest)) << "byte " << offset;
  }
  GmemFree(image);
}

TEST_F(ImageDigestTest, ImagesOfAnotherSizeDoNotMatch) {
  ImageBlock image = PatternedImage(600, 300);
  ImageBlock smaller = PatternedImage(600, 299);
  // The pattern depends on the offset alone, so the shorter image's pixel bytes equal the start of
  // the longer one's; the headers and the length differ.
  EXPECT_FALSE(ImageMatchesDigest(smaller, DigestImage(image)));
  EXPECT_FALSE(ImageMatchesDigest(image, DigestImage(smaller)));
  GmemFree(smaller);
  GmemFree(image);
}

TEST_F(ImageDigestTest, TheDigestIsTheSameOnOneThreadAndOnMany) {
  ImageBlock image = PatternedImage(kMaxImageWidth, 400);
  SetParallelThreadCount(1);
  const ImageDigest single = DigestImage(image);
  SetParallelThreadCount(7);
  EXPECT_EQ(DigestImage(image), single);
  EXPECT_TRUE(ImageMatchesDigest(image, single));
  GmemFree(image);
}

}  // namespace
}  // namespace kavora
