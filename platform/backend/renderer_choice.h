// How the native window draws its one streamed picture: without a
// graphics processor, SDL's software renderer copying into the window's
// own framebuffer, where an OpenGL renderer would first start a software
// OpenGL stack and its threads. What the environment names
// (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) still chooses.
#pragma once

#include <string>

namespace win {

struct RendererChoice {
  std::string driver;                   // SDL_HINT_RENDER_DRIVER; empty leaves it to SDL
  std::string framebufferAcceleration;  // SDL_HINT_FRAMEBUFFER_ACCELERATION; empty leaves it to SDL
};

// hasRenderNode: the kernel offers a graphics processor for rendering;
// environmentDriver, environmentAcceleration: the variables' values, or
// null where unset.
RendererChoice ChooseRenderer(bool hasRenderNode, const char* environmentDriver, const char* environmentAcceleration);

}  // namespace win
