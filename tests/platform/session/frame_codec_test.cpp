/*
 * Feeds byte streams to the frame reader and the payload reader and checks what they hand out, how
 * much they hold and when they give up. Bytes go in through Append and whole frames come out of
 * Next, whatever the cuts between pieces. Both readers fail for good: after the first bad input
 * they yield nothing useful, so a caller may read on and ask once at the end.
 */
#include "platform/session/frame_codec.h"

#include <gtest/gtest.h>

namespace win::bridge {
namespace {

// Lays out a 12-byte header by hand, lowest byte first, so that a test can put any value in any
// field. A type of 0x0102 becomes the bytes 02 01.
std::vector<std::uint8_t> Header(std::uint16_t type, std::uint16_t zero, std::uint32_t length, std::uint32_t seq) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::uint8_t>(type >> (8 * i)));
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::uint8_t>(zero >> (8 * i)));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(seq >> (8 * i)));
  return out;
}

TEST(FrameReader, CutsFramesArrivingInPiecesAndTogether) {
  Frame a{FrameType::Send, 7, {1, 2, 3}};
  Frame b{FrameType::Reply, 8, {}};
  std::vector<std::uint8_t> bytes = EncodeFrame(a);
  const std::vector<std::uint8_t> second = EncodeFrame(b);
  bytes.insert(bytes.end(), second.begin(), second.end());
  // The argument is the largest payload accepted, here 16 bytes.
  FrameReader reader(16);
  for (const std::uint8_t byte : bytes) {
    EXPECT_FALSE(reader.Failed());
    reader.Append(&byte, 1);
    // Asked after every single byte, Next must stay empty until a frame is complete, without
    // counting the wait as a failure.
    if (auto frame = reader.Next()) {
      EXPECT_EQ(frame->type, frame->sequence == 7 ? FrameType::Send : FrameType::Reply);
      EXPECT_EQ(frame->payload, frame->sequence == 7 ? a.payload : b.payload);
    }
  }
  EXPECT_FALSE(reader.Next());
  EXPECT_FALSE(reader.Failed());
}

TEST(FrameReader, HoldsNoMoreThanWhatIsNotYetTaken) {
  // A stream that never quite empties the reader: every read ends inside a
  // frame (5 bytes, then a frame's length at a time).
  const std::vector<std::uint8_t> frame = EncodeFrame({FrameType::Hello, 1, {}});
  std::vector<std::uint8_t> stream;
  for (int i = 0; i < 10000; ++i) stream.insert(stream.end(), frame.begin(), frame.end());
  FrameReader reader(64);
  std::size_t most = 0;
  // The first piece is 5 bytes and later ones a whole frame, so 5 bytes of the next frame remain
  // after each round. The step adds the old piece before changing it; the other order would skip
  // bytes.
  for (std::size_t at = 0, piece = 5; at < stream.size(); at += piece, piece = frame.size()) {
    reader.Append(stream.data() + at, std::min(piece, stream.size() - at));
    while (reader.Next()) {
    }
    // Measured after all whole frames are taken, so only the unfinished rest should count.
    most = std::max(most, reader.Held());
  }
  EXPECT_LT(most, 64u);
  // A large frame's room is not kept once it has been taken.
  FrameReader large(1 << 20);
  // A payload of exactly the limit is still accepted.
  const std::vector<std::uint8_t> big = EncodeFrame({FrameType::Play, 2, std::vector<std::uint8_t>(1 << 20, 'x')});
  large.Append(big.data(), big.size());
  ASSERT_TRUE(large.Next());
  EXPECT_EQ(large.Held(), 0u);
}

TEST(FrameReader, RefusesMalformedHeadersForGood) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // Each case is a bare header with no payload behind it, so the refusal must come from the header
  // alone. The length 17 is one over the reader's 16.
  const std::vector<Case> cases = {
      {"type 0", Header(0, 0, 0, 1)},
      {"type past the last", Header(kLastFrameType + 1, 0, 0, 1)},
      {"reserved word", Header(1, 1, 0, 1)},
      {"payload over the limit", Header(1, 0, 17, 1)},
      {"huge length", Header(1, 0, 0xFFFFFFFF, 1)},
  };
  for (const Case& c : cases) {
    FrameReader reader(16);
    reader.Append(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(reader.Next()) << c.what;
    EXPECT_TRUE(reader.Failed()) << c.what;
    // A well-formed frame afterwards must not revive the reader, since nothing tells where the
    // next frame starts once a header is wrong.
    const std::vector<std::uint8_t> good = EncodeFrame({FrameType::Hello, 1, {}});
    reader.Append(good.data(), good.size());
    EXPECT_FALSE(reader.Next()) << c.what << ": nothing after a malformed frame";
  }
}

TEST(PayloadReader, EveryReadIsBounded) {
  const std::vector<std::uint8_t> good =
      PayloadWriter().U32(5).String("abc").OptionalString(nullptr).I64(-2).Bytes({9, 9}).Take();
  PayloadReader in(good);
  EXPECT_EQ(in.U32(), 5u);
  EXPECT_EQ(in.String(), "abc");
  EXPECT_FALSE(in.OptionalString());
  EXPECT_EQ(in.I64(), -2);
  // Raw bytes carry no length of their own; the caller has to know that there are 2.
  EXPECT_EQ(in.Bytes(2), (std::vector<std::uint8_t>{9, 9}));
  EXPECT_TRUE(in.Finished());

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // A string is a four-byte length, lowest byte first, then its characters: the first case
  // promises 10 and brings 1.
  const std::vector<Case> cases = {
      {"string longer than the payload", {10, 0, 0, 0, 'a'}},
      {"string with a zero byte", {3, 0, 0, 0, 'a', 0, 'b'}},
      {"string over the limit", PayloadWriter().String(std::string(kMaxStringSize + 1, 'x')).Take()},
      {"absent where a string must be", PayloadWriter().OptionalString(nullptr).Take()},
      {"number cut short", {1, 0}},
  };
  for (const Case& c : cases) {
    PayloadReader bad(c.bytes);
    bad.String();
    EXPECT_FALSE(bad.Ok()) << c.what;
    EXPECT_EQ(bad.U32(), 0u) << c.what << ": reads after a failure fail";
  }
  const std::vector<std::uint8_t> extra = PayloadWriter().U32(1).U8(0).Take();
  PayloadReader trailing(extra);
  trailing.U32();
  // Four of five bytes are read: no read failed, yet the payload is not used up. Ok and Finished
  // answer different questions.
  EXPECT_TRUE(trailing.Ok());
  EXPECT_FALSE(trailing.Finished()) << "bytes left over";
}

}  // namespace
}  // namespace win::bridge
