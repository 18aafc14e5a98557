#include "effects/text_effect_command.h"

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "editor/cursor_shape.h"
#include "editor/document_mark.h"
#include "editor/editor_state.h"
#include "editor/floating_region.h"
#include "editor/image_view.h"
#include "effects/composite_text_block.h"
#include "effects/render_text_block.h"
#include "effects/text_input_panel.h"
#include "image/image_block.h"
#include "platform/dialogs/font_dialog.h"

namespace kavora {
namespace {

constexpr TextCommandSettings kSettings[] = {
    {MakeColour(0, 128, 0), 50, 200},
    {MakeColour(0, 0, 128), 85, 800},
    {MakeColour(128, 0, 0), 50, 400},
    {MakeColour(128, 0, 128), 70, kWeightFromFontDialog},
    {MakeColour(128, 0, 0), 200, kWeightFromFontDialog},
    {MakeColour(128, 0, 0), 75, kWeightFromFontDialog},
    {MakeColour(128, 0, 0), 60, kWeightFromFontDialog},
    {MakeColour(255, 128, 255), 60, kWeightFromFontDialog},
};

// The text block made the document's floating region, replacing any
// region (and preview) left over.
void MakeFloatingRegion(EditorState& state, ImageBlock block) {
  FreeFloatingRegion(state);
  state.floatingRegion = block;
}

}  // namespace

const TextCommandSettings* TextSettingsOf(int t) {
  if (t < 1 || t > static_cast<int>(std::size(kSettings))) return nullptr;
  return &kSettings[t - 1];
}

win::LOGFONT& TextCommandFont() { return CurrentEditor().textFont; }

void ChooseTextFont(win::HWND owner, std::int32_t colour) {
  win::LOGFONT& font = TextCommandFont();
  font = win::LOGFONT{};
  font.lfHeight = kTextFontHeight;
  std::strncpy(font.lfFaceName, kTextFontFace, sizeof font.lfFaceName - 1);
  win::CHOOSEFONT choice;
  choice.hwndOwner = owner;
  choice.lpLogFont = &font;
  choice.Flags = win::CF_SCREENFONTS | win::CF_INITTOLOGFONTSTRUCT | win::CF_EFFECTS;
  choice.rgbColors = static_cast<win::COLORREF>(colour);
  win::ChooseFont(&choice);
}

namespace {

// Everything after the text is known: the font dialog, the block drawn
// over the selection, combined by mode t and shown. 1 when the text was put
// in; 0 (the image unchanged) for an empty text, a mode outside 1..8, a
// document that changed while a dialog waited, or a block that cannot be
// made.
int PutTextIntoImage(const DocumentMark& document, int t, std::string_view text) {
  EditorState& state = CurrentEditor();
  const TextCommandSettings* settings = TextSettingsOf(t);
  if (settings == nullptr || text.empty() || !DocumentReady(document)) return 0;
  const win::HWND display = document.display;
  ChooseTextFont(display, settings->colour);
  if (!DocumentReady(document)) return 0;
  win::LOGFONT& font = TextCommandFont();
  const int weight = settings->weight == kWeightFromFontDialog ? font.lfWeight : settings->weight;
  const SelectionRect& s = state.selection;
  const TextStyle style = MakeTextStyle(text, s.width, s.height, weight, settings->colour);
  ImageBlock block = 0;
  {
    const WaitCursor wait(kCursorArrow);
    block = RenderTextBlock(display, text, style, font);
  }
  PaintImageView(display);
  if (block == 0) return 0;
  MakeFloatingRegion(state, block);
  {
    const WaitCursor wait(kCursorArrow);
    CompositeTextBlock(t, settings->p);
  }
  PaintImageView(display);
  return 1;
}

}  // namespace

int TextEffectCommand(win::HWND display, int t) {
  const DocumentMark document = MarkDocument(display, true);
  if (!DocumentReady(document)) return 0;
  std::string text;
  if (TextInputPanel(kTextPanelX, kTextPanelY, display, kTextPanelTitle, text) == 0 || text.empty()) return 0;
  return PutTextIntoImage(document, t, text);
}

}  // namespace kavora
