// The native window's renderer: software without a graphics processor,
// the environment's choice always.
#include "platform/backend/renderer_choice.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(RendererChoiceTest, SoftwareWithoutARenderNodeAndTheEnvironmentWins) {
  const struct {
    bool hasRenderNode;
    const char* environmentDriver;
    const char* environmentAcceleration;
    const char* driver;
    const char* acceleration;
  } cases[] = {
      {false, nullptr, nullptr, "software", "0"},     // no graphics processor
      {true, nullptr, nullptr, "", ""},               // SDL's own choice
      {false, "opengl", nullptr, "opengl", "0"},      // the environment's driver
      {false, nullptr, "1", "software", "1"},         // the environment's acceleration
      {true, "software", "0", "software", "0"},       // both named with a render node
      {false, "", "", "", ""},                        // set but empty: still the environment's
      {true, "opengles2", nullptr, "opengles2", ""},  // named driver, acceleration left to SDL
  };
  for (const auto& c : cases) {
    const RendererChoice choice = ChooseRenderer(c.hasRenderNode, c.environmentDriver, c.environmentAcceleration);
    EXPECT_EQ(choice.driver, c.driver) << c.hasRenderNode << " " << (c.environmentDriver ? c.environmentDriver : "-");
    EXPECT_EQ(choice.framebufferAcceleration, c.acceleration)
        << c.hasRenderNode << " " << (c.environmentAcceleration ? c.environmentAcceleration : "-");
  }
}

}  // namespace
}  // namespace win
