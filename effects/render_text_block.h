// Drawing one line of text stretched over a block of the image's format:
// the text's characters share the block's width, its cell fills the
// block's height, coloured glyphs on black.
#pragma once

#include <cstdint>
#include <string_view>

#include "image/image_block.h"
#include "platform/gdi/font.h"
#include "platform/kernel/types.h"

namespace kavora {

// The drawing parameters of a text block.
struct TextStyle {
  std::int16_t width = 0;  // size of the block in pixels
  std::int16_t height = 0;
  std::int16_t characterCount = 0;  // code-page units of the text
  std::int16_t weight = 0;          // 100..900; 0 the face's own
  std::int16_t escapement = 0;      // tenths of a degree
  std::int32_t textColour = 0;      // colour values: red in the low byte
  std::int32_t backgroundColour = 0;
};

// The style of a text filling a width x height block: its character
// count, the weight and the text colour; escapement 0, black background.
TextStyle MakeTextStyle(std::string_view text, int width, int height, int weight, std::int32_t textColour);

// A new width x height image holding the text followed by two spaces drawn
// at (0, 0) on a surface compatible with the window's display: a character
// width of width / characterCount (width itself for a count below 1), the
// cell height the block's height, the style's weight, escapement and
// colours, opaque background. Sets font's width, height, weight and
// escapement to those. 0 for an empty text or a block that cannot be made
// (a size outside 1..the image limits, or no memory) or filled.
ImageBlock RenderTextBlock(win::HWND window, std::string_view text, const TextStyle& style, win::LOGFONT& font);

}  // namespace kavora
