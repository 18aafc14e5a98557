// The forwarder in a program without a window system (this test program
// defines no SendMessage): the library loads, and requests to a registered
// window go nowhere.
#include <gtest/gtest.h>

#include "huetab/huetab.h"

namespace {

TEST(ForwarderWithoutWindows, RequestsGoNowhereButAreAnswered) {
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
