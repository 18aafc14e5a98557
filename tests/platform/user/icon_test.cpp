// Icons as resources of the session.
#include "platform/user/icon.h"

#include "user_test_support.h"

namespace win::testing {
namespace {

// Follows icon pictures from registration under a name, through LoadIcon, which gives a handle, to
// IconPixels, which gives the pixels for that handle. The icons belong to the running session, so
// they end with it.
class IconTest : public SessionTest {};

TEST_F(IconTest, ARegisteredIconLoadsByNameFilledToFullSize) {
  RegisterIconResource("PICTURE", {0xFF112233, 0xFF445566});
  const HICON icon = LoadIcon(session_->Instance(), "PICTURE");
  ASSERT_NE(icon, 0);
  const std::vector<std::uint32_t>* pixels = IconPixels(icon);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->size(), static_cast<std::size_t>(kIconPixels * kIconPixels));
  // Two pixels were registered: they keep their places at the front, and the rest up to
  // kIconPixels squared is filled with 0.
  EXPECT_EQ((*pixels)[1], 0xFF445566u);
  EXPECT_EQ(pixels->back(), 0u);
  EXPECT_EQ(LoadIcon(session_->Instance(), "OTHER"), 0);
  EXPECT_EQ(IconPixels(0), nullptr);
  EXPECT_EQ(IconPixels(icon + 1), nullptr);
}

TEST_F(IconTest, RegisteringANameAgainReplacesThePictureUnderTheSameHandle) {
  RegisterIconResource("PICTURE", {0xFF000001});
  const HICON first = LoadIcon(0, "PICTURE");
  RegisterIconResource("PICTURE", {0xFF000002});
  // The handle must stay the same, so code that already holds it gets the new picture.
  EXPECT_EQ(LoadIcon(0, "PICTURE"), first);
  EXPECT_EQ(IconPixels(first)->front(), 0xFF000002u);
  EXPECT_EQ(LoadIcon(0, IDI_APPLICATION), LoadIcon(0, IDI_APPLICATION));
  EXPECT_NE(LoadIcon(0, IDI_APPLICATION), first);
}

TEST_F(IconTest, ANewSessionStartsWithoutTheIconsOfAnEarlierOne) {
  RegisterIconResource("PICTURE", {0xFF000001});
  const HICON icon = LoadIcon(0, "PICTURE");
  ASSERT_NE(icon, 0);
  // The old session ends before the new one starts; after that neither the name nor the old handle
  // may find the picture.
  session_.reset();
  AssembledSession fresh;
  EXPECT_EQ(LoadIcon(0, "PICTURE"), 0);
  EXPECT_EQ(IconPixels(icon), nullptr);
}

}  // namespace
}  // namespace win::testing
