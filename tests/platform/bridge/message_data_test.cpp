/*
 * Tests how window messages cross the bridge. CarriedData decides whether a message crosses and
 * what its lParam stands for, CopyMessageData turns a pointed-to text or rectangle into bytes, and
 * ReceivedMessageData checks such bytes on arrival and offers an lParam for them. The tests follow
 * the data from one end to the other, then feed both ends input they must refuse.
 */
#include "platform/bridge/message_data.h"

#include <gtest/gtest.h>

#include "platform/user/messages.h"

namespace win::bridge {
namespace {

// Value means the message crosses with its lParam as a plain number; std::nullopt means it does
// not cross at all. The message number alone is not enough: WM_USER + 100 carries text with wParam
// 0 but a rectangle with 0x0102.
TEST(MessageData, TableSaysWhatCrossesAndWhatItCarries) {
  struct Case {
    UINT message;
    WPARAM wParam;
    std::optional<MessageData> carried;
  };
  const std::vector<Case> cases = {
      {WM_COMMAND, 110, MessageData::Value},
      {WM_USER + 100, 0, MessageData::Text},
      {WM_USER + 100, 0x0102, MessageData::ShortRect},
      {WM_USER + 101, 0, MessageData::Value},
      {WM_USER + 120, 0, MessageData::Value},
      {WM_USER + 130, 41, MessageData::Value},
      {WM_SETTEXT, 0, MessageData::Text},
      {WM_DESTROY, 0, MessageData::Value},
      {WM_GETTEXT, 80, std::nullopt},
      {WM_USER + 121, 0, std::nullopt},
      {WM_PAINT, 0, std::nullopt},
      {WM_NCDESTROY, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CarriedData(c.message, c.wParam), c.carried) << c.message;
}

TEST(MessageData, TextAndRectangleTravelAsCopies) {
  const char name[] = "C:/out/capture.bmp";
  const auto textBytes = CopyMessageData(WM_USER + 100, 0, reinterpret_cast<LPARAM>(name));
  ASSERT_TRUE(textBytes);
  ReceivedMessageData text;
  ASSERT_TRUE(text.Accept(WM_USER + 100, 0, 0, *textBytes));
  EXPECT_STREQ(reinterpret_cast<const char*>(text.LParam()), name);
  // A different address proves that the receiver reads its own copy and does not depend on the
  // sender's buffer.
  EXPECT_NE(reinterpret_cast<const char*>(text.LParam()), name);

  const ShortRect rect{10, -10, 110, 32767};
  const auto rectBytes = CopyMessageData(WM_USER + 100, 0x0101, reinterpret_cast<LPARAM>(&rect));
  ASSERT_TRUE(rectBytes);
  // Four 16-bit fields. The negative top and the largest short in bottom would expose a lost sign
  // or a widened field.
  EXPECT_EQ(rectBytes->size(), 8u);
  ReceivedMessageData received;
  ASSERT_TRUE(received.Accept(WM_USER + 100, 0x0101, 0, *rectBytes));
  const auto* copy = reinterpret_cast<const ShortRect*>(received.LParam());
  EXPECT_EQ(copy->left, 10);
  EXPECT_EQ(copy->top, -10);
  EXPECT_EQ(copy->right, 110);
  EXPECT_EQ(copy->bottom, 32767);

  // An empty text (a window retitled to nothing) arrives as no bytes.
  ReceivedMessageData empty;
  ASSERT_TRUE(empty.Accept(WM_SETTEXT, 0, 0, {}));
  EXPECT_STREQ(reinterpret_cast<const char*>(empty.LParam()), "");

  ReceivedMessageData value;
  // A Value message brings no bytes, and its lParam passes through unchanged.
  ASSERT_TRUE(value.Accept(WM_COMMAND, 110, 0x1234, {}));
  EXPECT_EQ(value.LParam(), 0x1234);
}

TEST(MessageData, BadDataIsRefused) {
  // Refused for its length: 5000 characters come before the zero that c_str() supplies.
  const std::string unterminated(5000, 'x');
  EXPECT_FALSE(CopyMessageData(WM_USER + 100, 0, reinterpret_cast<LPARAM>(unterminated.c_str())));
  // A text message with a null pointer must be refused, not read.
  EXPECT_FALSE(CopyMessageData(WM_USER + 100, 0, 0));
  EXPECT_FALSE(CopyMessageData(WM_GETTEXT, 10, 0));
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    std::vector<std::uint8_t> bytes;
  };
  // Each entry breaks one rule. The rectangles have 6 and 9 bytes around the required 8, and the
  // unknown message fails even without data.
  const std::vector<Case> cases = {
      {"rectangle cut short", WM_USER + 100, 1, {1, 0, 2, 0, 3, 0}},
      {"rectangle too long", WM_USER + 100, 1, std::vector<std::uint8_t>(9, 0)},
      {"text with a zero byte", WM_USER + 100, 0, {'a', 0, 'b'}},
      {"text over the limit", WM_USER + 100, 0, std::vector<std::uint8_t>(4096, 'a')},
      {"data on a plain message", WM_COMMAND, 110, {1}},
      {"unknown message", WM_USER + 200, 0, {}},
  };
  for (const Case& c : cases) {
    ReceivedMessageData received;
    EXPECT_FALSE(received.Accept(c.message, c.wParam, 0, c.bytes)) << c.what;
  }
}

}  // namespace
}  // namespace win::bridge
