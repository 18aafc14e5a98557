/*
 * Draws one line of text on a GDI memory bitmap and reads the pixels back into a new image block,
 * which the caller then owns. RenderTextBlock creates the block and a font fitted to the style,
 * DrawIntoBlock draws the line, and CopySurfacePixels fills the block's rows. If drawing or
 * copying fails, the block is freed and 0 returned.
 */
#include "effects/render_text_block.h"

#include <cstring>
#include <string>

#include "image/image_lock.h"
#include "image/memory_guard.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/text/code_page_width.h"
#include "platform/user/paint.h"

namespace kavora {
namespace {

// Sets the font fields the style decides.
void ApplyStyle(const TextStyle& style, win::LOGFONT& font) {
  // A width of 200 for 8 characters gives 25 each; a count of 0 takes the full width and avoids
  // dividing by zero.
  font.lfWidth = static_cast<std::int16_t>(style.characterCount > 0 ? style.width / style.characterCount
                                                                    : style.width);
  font.lfHeight = style.height;
  font.lfWeight = style.weight;
  font.lfEscapement = style.escapement;
}

// The drawn surface's pixels copied into the block's own rows; false when
// the block cannot be locked or the bitmap not read.
bool CopySurfacePixels(win::HDC reference, win::HBITMAP bitmap, ImageBlock block) {
  const ImageLock lock(block);
  if (!lock.Locked()) return false;
  const PixelCursor& cursor = lock.Cursor();
  win::BITMAPINFO info{};
  // The block's own header tells GetDIBits which pixel format to deliver, so the rows match the
  // block's layout. GetDIBits works on a copy because it may write to the header it is given.
  std::memcpy(&info.bmiHeader, cursor.block + kInfoSizeField, sizeof info.bmiHeader);
  const int rows = win::GetDIBits(reference, bitmap, 0, static_cast<win::UINT>(cursor.height), cursor.pixels, &info,
                                  win::DIB_RGB_COLORS);
  // GetDIBits returns the number of rows copied, so a partial read also counts as failure.
  return rows == cursor.height;
}

// Draws the text and two spaces on a w x h memory surface compatible with
// the window's display and copies the result into the block; false when
// the pixels could not be copied.
bool DrawIntoBlock(win::HWND window, std::string_view text, const TextStyle& style, win::HFONT font,
                   ImageBlock block) {
  const win::HDC display = win::GetDC(window);
  const win::HDC surface = win::CreateCompatibleDC(display);
  // Made from the display context, because a new memory context holds a monochrome bitmap and a
  // bitmap compatible with it would be monochrome too.
  const win::HBITMAP bitmap = win::CreateCompatibleBitmap(display, style.width, style.height);
  win::SetMapMode(surface, win::MM_TEXT);
  // OPAQUE fills the character cells with the background colour, and the two added spaces extend
  // that strip past the text.
  win::SetBkMode(surface, win::OPAQUE);
  win::SetBkColor(surface, static_cast<win::COLORREF>(style.backgroundColour));
  win::SetTextColor(surface, static_cast<win::COLORREF>(style.textColour));
  const win::HGDIOBJ oldBitmap = win::SelectObject(surface, bitmap);
  // Without a created font the text is drawn in the surface's default font.
  const win::HGDIOBJ oldFont = font != 0 ? win::SelectObject(surface, font) : 0;
  const std::string line = std::string(text) + "  ";
  win::TextOut(surface, 0, 0, line.c_str(), static_cast<int>(line.size()));
  if (oldFont != 0) win::SelectObject(surface, oldFont);
  // The bitmap must be out of the surface before GetDIBits reads it and DeleteObject removes it.
  win::SelectObject(surface, oldBitmap);
  const bool copied = bitmap != 0 && CopySurfacePixels(display, bitmap, block);
  win::DeleteObject(bitmap);
  win::DeleteDC(surface);
  win::ReleaseDC(window, display);
  return copied;
}

}  // namespace

TextStyle MakeTextStyle(std::string_view text, int width, int height, int weight, std::int32_t textColour) {
  TextStyle style;
  style.width = static_cast<std::int16_t>(width);
  style.height = static_cast<std::int16_t>(height);
  style.characterCount = static_cast<std::int16_t>(win::CodePageLength(text));
  style.weight = static_cast<std::int16_t>(weight);
  style.textColour = textColour;
  return style;
}

ImageBlock RenderTextBlock(win::HWND window, std::string_view text, const TextStyle& style, win::LOGFONT& font) {
  if (text.empty() || style.width < 1 || style.height < 1) return 0;
  const ImageBlock block = CreateImage(style.width, style.height);
  if (block == 0) return 0;
  // This overwrites the size, weight and escapement in the caller's own record; its other fields
  // reach CreateFontIndirect unchanged.
  ApplyStyle(style, font);
  const win::HFONT created = win::CreateFontIndirect(&font);
  const bool drawn = DrawIntoBlock(window, text, style, created, block);
  if (created != 0) win::DeleteObject(created);
  if (drawn) return block;
  GmemFree(block);
  return 0;
}

}  // namespace kavora
