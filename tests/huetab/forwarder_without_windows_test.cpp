// The forwarder in a program in no session (no window layer, KAVORA_SESSION
// unset): the library loads, and requests to a registered window go
// nowhere.
#include <gtest/gtest.h>

#include <cstdlib>

#include "huetab/huetab.h"
#include "platform/session/message_data.h"

namespace {

TEST(ForwarderWithoutWindows, LoadingRegistersTheForwardMessage) {
  EXPECT_EQ(win::bridge::CarriedData(HUETAB_FORWARD_MESSAGE, HUETAB_FORWARD_WORD_PAIR),
            win::bridge::MessageData::WordPair);
  EXPECT_EQ(win::bridge::CarriedData(HUETAB_FORWARD_MESSAGE, HUETAB_FORWARD_WORD), win::bridge::MessageData::Value);
  EXPECT_EQ(win::bridge::CarriedData(HUETAB_FORWARD_MESSAGE, HUETAB_FORWARD_BUFFER), win::bridge::MessageData::Value);
}

TEST(ForwarderWithoutWindows, RequestsGoNowhereButAreAnswered) {
  unsetenv("KAVORA_SESSION");
  int buffer = 0;
  EXPECT_EQ(D_CFUNCTBGET(&buffer), 0);
  ASSERT_EQ(M_CFUNCINIT(7), 1);
  EXPECT_EQ(D_CFUNCSETWIN(5, 6, 7), 1);
  EXPECT_EQ(D_CFUNCTBGET(&buffer), 1);
  EXPECT_EQ(buffer, 0);
  ASSERT_EQ(M_CFUNCINIT(0), 1);
  EXPECT_EQ(D_CFUNCSETWIN(5, 6, 7), 0);
}

}  // namespace
