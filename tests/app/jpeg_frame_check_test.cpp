// The look at a JPEG's frame header before any converter runs.
#include "app/jpeg_frame_check.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/bmp_builder.h"

namespace kavora {
namespace {

// A frame header segment with the marker code, height and width.
std::string Frame(int code, int height, int width) {
  // The stored length 17 counts all after the marker: 2 length bytes, 1 for precision, 4 for
  // height and width, and the 10 appended last.
  std::string s = {'\xFF', static_cast<char>(code), 0, 17, 8};
  // Both sizes go high byte first, so a height of 30000 (0x7530) is written as 0x75, 0x30.
  s += {static_cast<char>(height >> 8), static_cast<char>(height), static_cast<char>(width >> 8),
        static_cast<char>(width)};
  // The explicit count keeps the zero byte inside the literal, which would otherwise end the
  // string there.
  s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return s;
}

const std::string kStart("\xFF\xD8", 2);
// The literal is split because "\x06E" would be read as one hex escape, E being a hex digit.
const std::string kApp(
    "\xFF\xE1\x00\x06"
    "Exif",
    8);
// 0xC4 lies among the frame codes but marks a table, so the check must step over it by its length.
const std::string kTables("\xFF\xDB\x00\x04\x00\x00\xFF\xC4\x00\x03\x00", 11);
const std::string kScan("\xFF\xDA\x00\x02", 4);
const std::string kEnd("\xFF\xD9", 2);

TEST(JpegFrameCheck, RefusesWhatNoConverterShouldDecode) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<OpenFailure> expected;
  };
  // The limits are 8192 wide and 2560 high, each tested at its last good value and one beyond. In
  // "scan before any frame" the later frame is oversized, so kDamaged shows that the search ended
  // at the scan. The substr(1) drops the frame's own 0xFF, as the fill bytes already supply it.
  const std::vector<Case> cases = {
      {"small baseline", kStart + kApp + kTables + Frame(0xC0, 16, 16) + kScan, std::nullopt},
      {"largest image", kStart + Frame(0xC0, 2560, 8192) + kScan, std::nullopt},
      {"30000 x 30000", kStart + kApp + Frame(0xC0, 30000, 30000) + kEnd, OpenFailure::kTooLarge},
      {"one too wide", kStart + Frame(0xC0, 16, 8193), OpenFailure::kTooLarge},
      {"one too high", kStart + Frame(0xC0, 2561, 16), OpenFailure::kTooLarge},
      {"progressive bomb", kStart + Frame(0xC2, 65535, 65535), OpenFailure::kTooLarge},
      {"arithmetic bomb", kStart + Frame(0xC9, 65535, 65535), OpenFailure::kTooLarge},
      {"stray and fill bytes before the frame", kStart + kApp + "xyz\xFF\xFF" + Frame(0xC1, 30000, 30000).substr(1),
       OpenFailure::kTooLarge},
      {"restart marker passed over", kStart + "\xFF\xD0" + Frame(0xC0, 30000, 16), OpenFailure::kTooLarge},
      {"height left to a later marker", kStart + Frame(0xC0, 0, 16), OpenFailure::kDamaged},
      {"width 0", kStart + Frame(0xC0, 16, 0), OpenFailure::kDamaged},
      {"frame cut", kStart + Frame(0xC0, 16, 16).substr(0, 6), OpenFailure::kDamaged},
      {"scan before any frame", kStart + kTables + kScan + Frame(0xC0, 30000, 30000), OpenFailure::kDamaged},
      {"end before any frame", kStart + kApp + kEnd, OpenFailure::kDamaged},
      {"segment longer than the file", kStart + std::string("\xFF\xE1\x7F\xFF", 4), OpenFailure::kDamaged},
      {"no start marker", "GIF89a" + Frame(0xC0, 16, 16), OpenFailure::kNotReadable},
      {"empty", "", OpenFailure::kNotReadable},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = dir.Write("in.jpg", std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
    EXPECT_EQ(CheckJpegFrame(name), c.expected);
  }
  EXPECT_EQ(CheckJpegFrame(dir.File("absent.jpg")), OpenFailure::kNotFound);
}

}  // namespace
}  // namespace kavora
