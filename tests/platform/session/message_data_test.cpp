/*
 * Checks which window messages may cross between sessions and how the data behind their lParam
 * travels. A table maps a message, and where needed one wParam, to the kind of data it carries.
 * CopyMessageData turns the sender's lParam into bytes, ReceivedMessageData::Accept checks those
 * bytes and offers an lParam to the receiver, and CopyBackMessageData brings a returned buffer
 * home. The table is shared by the whole process, so registrations made by one test stay for the
 * later ones.
 */
#include "platform/session/message_data.h"

#include <gtest/gtest.h>

#include "app/editor.h"
#include "platform/assembly/assembled_session.h"
#include "platform/session/attached_buffers.h"
#include "platform/session/messages.h"
#include "platform/session/session.h"

namespace win::bridge {
namespace {

// The messages of the editor's capture service (as its owner registers
// them), XSHARE and HUETAB.
void RegisterOwnersMessages() {
  KAVORA_REGISTER_CAPTURE_SERVICE();
  // WM_USER + 101 to 120 carry plain values except 113, 116, 119 and 120. WM_USER + 121 stays
  // unregistered, and a test below counts on that.
  for (UINT m = WM_USER + 101; m <= WM_USER + 120; ++m) {
    MessageData data = MessageData::Value;
    if (m == WM_USER + 113) data = MessageData::ReturnedBuffer;
    if (m == WM_USER + 116) data = MessageData::Buffer;
    if (m == WM_USER + 119 || m == WM_USER + 120) data = MessageData::OptionalText;
    RegisterCrossingMessage(m, data);
  }
  RegisterCrossingMessage(WM_USER + 130, MessageData::Value);
  // An entry for one wParam takes precedence over the general one: 40 carries a word pair, 41
  // still a plain value.
  RegisterCrossingMessage(WM_USER + 130, 40, MessageData::WordPair);
}

class MessageCrossing : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, as the entries outlast a single test.
  static void SetUpTestSuite() { RegisterOwnersMessages(); }
};

TEST(MessageTable, HoldsTheWindowSystemsOwnMessagesOnly) {
  EXPECT_EQ(CarriedData(WM_COMMAND, 110), MessageData::Value);
  EXPECT_EQ(CarriedData(WM_SETTEXT, 0), MessageData::Text);
  EXPECT_EQ(CarriedData(WM_CLOSE, 0), MessageData::Value);
  // No owner has claimed WM_USER + 140 until the next test does, so this check relies on running
  // before it.
  EXPECT_FALSE(CarriedData(WM_USER + 140, 0));
  // The lParam of WM_GETTEXT is a buffer for the receiver to fill, which a plain copy of the data
  // cannot serve.
  EXPECT_FALSE(CarriedData(WM_GETTEXT, 80));
}

TEST(MessageTable, AnOwnersRegistrationHoldsAndAConflictingOneIsRefused) {
  // A number outside the range of RegisterOwnersMessages, so that the two sets of entries cannot
  // collide.
  constexpr UINT kOwned = WM_USER + 140;
  EXPECT_TRUE(RegisterCrossingMessage(kOwned, MessageData::Value));
  EXPECT_TRUE(RegisterCrossingMessage(kOwned, 3, MessageData::Text));
  EXPECT_TRUE(RegisterCrossingMessage(kOwned, MessageData::Value)) << "the same again";
  EXPECT_FALSE(RegisterCrossingMessage(kOwned, MessageData::Buffer));
  EXPECT_FALSE(RegisterCrossingMessage(kOwned, 3, MessageData::WordPair));
  // The refused registrations changed nothing; the first one for each key still holds.
  EXPECT_EQ(CarriedData(kOwned, 3), MessageData::Text);
  EXPECT_EQ(CarriedData(kOwned, 4), MessageData::Value);
  // A message known for one wParam only is refused with any other.
  EXPECT_TRUE(RegisterCrossingMessage(kOwned + 1, 7, MessageData::ShortRect));
  EXPECT_EQ(CarriedData(kOwned + 1, 7), MessageData::ShortRect);
  EXPECT_FALSE(CarriedData(kOwned + 1, 8));
}

TEST_F(MessageCrossing, TableSaysWhatCrossesAndWhatItCarries) {
  struct Case {
    UINT message;
    WPARAM wParam;
    std::optional<MessageData> carried;
  };
  // For WM_USER + 100 the wParam decides: 0 means a text, another value a rectangle. The entries
  // with nullopt must not cross at all.
  const std::vector<Case> cases = {
      {WM_COMMAND, 110, MessageData::Value},
      {WM_USER + 100, 0, MessageData::Text},
      {WM_USER + 100, 0x0102, MessageData::ShortRect},
      {WM_USER + 101, 0, MessageData::Value},
      {WM_USER + 112, 0, MessageData::Value},
      {WM_USER + 113, 4, MessageData::ReturnedBuffer},
      {WM_USER + 116, 4, MessageData::Buffer},
      {WM_USER + 118, 4, MessageData::Value},
      {WM_USER + 119, 1, MessageData::OptionalText},
      {WM_USER + 120, 0, MessageData::OptionalText},
      {WM_USER + 130, 40, MessageData::WordPair},
      {WM_USER + 130, 41, MessageData::Value},
      {WM_USER + 130, 42, MessageData::Value},
      {WM_SETTEXT, 0, MessageData::Text},
      {WM_DESTROY, 0, MessageData::Value},
      {WM_GETTEXT, 80, std::nullopt},
      {WM_USER + 121, 0, std::nullopt},
      {WM_PAINT, 0, std::nullopt},
      {WM_NCDESTROY, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CarriedData(c.message, c.wParam), c.carried) << c.message;
}

TEST_F(MessageCrossing, TextAndRectangleTravelAsCopies) {
  const char name[] = "C:/out/capture.bmp";
  const auto textBytes = CopyMessageData(WM_USER + 100, 0, reinterpret_cast<LPARAM>(name));
  ASSERT_TRUE(textBytes);
  ReceivedMessageData text;
  // The raw lParam is passed as 0 because the text comes from the bytes; LParam() then gives a
  // pointer on the receiving side.
  ASSERT_TRUE(text.Accept(WM_USER + 100, 0, 0, *textBytes));
  EXPECT_STREQ(reinterpret_cast<const char*>(text.LParam()), name);
  // Same characters at another address: the sender's pointer itself never reaches the receiver.
  EXPECT_NE(reinterpret_cast<const char*>(text.LParam()), name);

  // The negative top and the largest 16-bit value show that sign and full range survive. Four
  // 16-bit fields make the 8 bytes checked below.
  const ShortRect rect{10, -10, 110, 32767};
  const auto rectBytes = CopyMessageData(WM_USER + 100, 0x0101, reinterpret_cast<LPARAM>(&rect));
  ASSERT_TRUE(rectBytes);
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
  // A plain value brings no bytes, and its lParam passes through unchanged.
  ASSERT_TRUE(value.Accept(WM_COMMAND, 110, 0x1234, {}));
  EXPECT_EQ(value.LParam(), 0x1234);
}

TEST_F(MessageCrossing, BadDataIsRefused) {
  // The string does end in a zero, but only after 5000 characters, past the limit, so the copy
  // must stop looking and refuse.
  const std::string unterminated(5000, 'x');
  EXPECT_FALSE(CopyMessageData(WM_USER + 100, 0, reinterpret_cast<LPARAM>(unterminated.c_str())));
  // A required text may not be null, unlike the optional file names of WM_USER + 119 and 120.
  EXPECT_FALSE(CopyMessageData(WM_USER + 100, 0, 0));
  EXPECT_FALSE(CopyMessageData(WM_GETTEXT, 10, 0));
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    std::vector<std::uint8_t> bytes;
  };
  // A rectangle is exactly 8 bytes and a word pair 4. Buffers and optional texts start with a mark
  // byte, 1 for present and 0 for absent, so no bytes at all, a mark of 2, or a 0 followed by data
  // are all malformed. A text may not contain a zero byte, because the receiver would see it cut
  // short there.
  const std::vector<Case> cases = {
      {"rectangle cut short", WM_USER + 100, 1, {1, 0, 2, 0, 3, 0}},
      {"rectangle too long", WM_USER + 100, 1, std::vector<std::uint8_t>(9, 0)},
      {"text with a zero byte", WM_USER + 100, 0, {'a', 0, 'b'}},
      {"text over the limit", WM_USER + 100, 0, std::vector<std::uint8_t>(4096, 'a')},
      {"data on a plain message", WM_COMMAND, 110, {1}},
      {"word pair cut short", WM_USER + 130, 40, {6, 0, 7}},
      {"buffer without its mark", WM_USER + 116, 1, {}},
      {"buffer with a bad mark", WM_USER + 113, 1, {2, 1, 2}},
      {"absent buffer with bytes", WM_USER + 116, 1, {0, 1}},
      {"file name without its mark", WM_USER + 119, 1, {}},
      {"file name with a zero byte", WM_USER + 120, 1, {1, 'a', 0}},
      {"unknown message", WM_USER + 200, 0, {}},
  };
  for (const Case& c : cases) {
    ReceivedMessageData received;
    EXPECT_FALSE(received.Accept(c.message, c.wParam, 0, c.bytes)) << c.what;
  }
}

TEST_F(MessageCrossing, AFileNameTravelsAsACopyAndNoNameAsNull) {
  const char name[] = "block.bin";
  ReceivedMessageData received;
  ASSERT_TRUE(
      received.Accept(WM_USER + 119, 1, 0, *CopyMessageData(WM_USER + 119, 1, reinterpret_cast<LPARAM>(name))));
  EXPECT_STREQ(reinterpret_cast<const char*>(received.LParam()), name);
  EXPECT_NE(reinterpret_cast<const char*>(received.LParam()), name);
  ReceivedMessageData none;
  // A null name still yields bytes, namely the mark for absent, and so differs from a refused
  // message.
  ASSERT_TRUE(none.Accept(WM_USER + 120, 1, 0, *CopyMessageData(WM_USER + 120, 1, 0)));
  EXPECT_EQ(none.LParam(), 0);
}

TEST_F(MessageCrossing, WordPairTravelsAsACopy) {
  const std::uint16_t words[2] = {6, 0xFFFF};
  const auto bytes = CopyMessageData(WM_USER + 130, 40, reinterpret_cast<LPARAM>(words));
  ASSERT_TRUE(bytes);
  ReceivedMessageData received;
  ASSERT_TRUE(received.Accept(WM_USER + 130, 40, 0, *bytes));
  const auto* copy = reinterpret_cast<const std::uint16_t*>(received.LParam());
  EXPECT_NE(copy, words);
  EXPECT_EQ(copy[0], 6);
  EXPECT_EQ(copy[1], 0xFFFF);
  // Unlike an optional text, a word pair has no way to say absent, so null is refused.
  EXPECT_FALSE(CopyMessageData(WM_USER + 130, 40, 0));
}

// A buffer crosses only with the length its sender attached; the receiver
// of a returned buffer fills its copy, and the bytes land in the sender's.
TEST_F(MessageCrossing, BuffersCrossWithTheirAttachedLengthAndComeBack) {
  AssembledSession session;
  std::uint8_t sent[5] = {1, 2, 3, 4, 5};
  const auto address = reinterpret_cast<LPARAM>(sent);
  struct Case {
    const char* what;
    std::size_t attached;  // 0: not attached
    LPARAM lParam;
    bool crosses;
  };
  // The length comes from what was attached, not from the message. In the last case the claimed
  // length is far beyond the 5 bytes of sent, so it must be turned down by its size before
  // anything is read.
  const std::vector<Case> cases = {
      {"attached", sizeof sent, address, true},
      {"not attached", 0, address, false},
      {"null", 0, 0, false},
      {"longer than may cross", kMaxMessageBuffer + 1, address, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Held in an optional so that a case can go without it; it ends with each pass, and no
    // attachment reaches the next case.
    std::optional<ScopedMessageBuffer> attached;
    if (c.attached != 0) attached.emplace(MessageBuffer{sent, c.attached});
    const auto bytes = CopyMessageData(WM_USER + 113, 1, c.lParam);
    // A buffer that may not cross does not stop the message: it is still delivered, with null in
    // place of the buffer.
    ASSERT_TRUE(bytes);
    ReceivedMessageData received;
    ASSERT_TRUE(received.Accept(WM_USER + 113, 1, 0, *bytes));
    if (!c.crosses) {
      EXPECT_EQ(received.LParam(), 0);
      // Copying back succeeds here although there is nothing to copy.
      EXPECT_TRUE(CopyBackMessageData(WM_USER + 113, 1, c.lParam, received.ReturnedBytes()));
      EXPECT_EQ(sent[0], 1) << "nothing came back";
      continue;
    }
    auto* copy = reinterpret_cast<std::uint8_t*>(received.LParam());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, sent);
    EXPECT_EQ(std::vector<std::uint8_t>(copy, copy + 5), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    // Changes the first and last byte of the receiver's copy; after the copy back the sender's
    // array reads 9, 2, 3, 4, 8.
    copy[0] = 9;
    copy[4] = 8;
    EXPECT_TRUE(CopyBackMessageData(WM_USER + 113, 1, c.lParam, received.ReturnedBytes()));
    EXPECT_EQ(std::vector<std::uint8_t>(sent, sent + 5), (std::vector<std::uint8_t>{9, 2, 3, 4, 8}));
    // Restores the array, because the next cases expect the original values.
    sent[0] = 1;
    sent[4] = 5;
    // Bytes of another length are not copied over the sender's buffer.
    EXPECT_FALSE(CopyBackMessageData(WM_USER + 113, 1, c.lParam, {1, 7, 7}));
    EXPECT_EQ(sent[1], 2);
  }
  // An empty attached buffer still arrives as a pointer, not as null.
  const ScopedMessageBuffer empty({sent, 0});
  ReceivedMessageData received;
  // The mark byte tells the two apart: present with length 0 is not the same as absent.
  ASSERT_TRUE(received.Accept(WM_USER + 116, 1, 0, *CopyMessageData(WM_USER + 116, 1, address)));
  EXPECT_NE(received.LParam(), 0);
}

}  // namespace
}  // namespace win::bridge
