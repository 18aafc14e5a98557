#include "effects/composite_commands.h"

#include <functional>
#include <string>

#include "editor/cursor_shape.h"
#include "editor/document_mark.h"
#include "editor/editor_state.h"
#include "editor/file_chooser.h"
#include "editor/image_view.h"
#include "ops/composite/composite_region.h"
#include "ops/composite/mask_composite.h"
#include "effects/text_input_panel.h"
#include "image/bmp_file.h"
#include "image/memory_guard.h"
#include "ops/parse_signed_decimal.h"

namespace kavora {
namespace {

// The combination of the selection (destination) with the second image
// (source); the percentage counts for the blend only.
using Combine = std::function<void(const ImageRegion& destination, const ImageRegion& source, int percent)>;

// The percentage typed into the text input panel; false when the panel
// was cancelled or the number lies outside 0..100.
bool AskPercentage(win::HWND display, int& percent) {
  std::string text;
  if (TextInputPanel(kCompositePercentX, kCompositePercentY, display, kCompositePercentTitle, text) == 0) return false;
  const std::int32_t value = ParseSignedDecimal(text.c_str());
  if (value < 0 || value > 100) return false;
  percent = value;
  return true;
}

// The file read into a second image and combined at the selection's
// origin over at most the selection's size; false when it cannot be read.
bool CombineIntoSelection(const std::string& name, int percent, const Combine& combine) {
  const EditorState& state = CurrentEditor();
  const WaitCursor wait(kCursorArrow);
  std::uint16_t kind = 0;
  const ImageBlock second = ReadBmpFile(name.c_str(), kind);
  if (second == 0) return false;
  const SelectionRect& s = state.selection;
  const ImageRegion selection{state.currentImage, s.x, s.y, s.width, s.height};
  combine(selection, SecondImageSource(second, selection), percent);
  GmemFree(second);
  return true;
}

// The combination, then the display repainted; 0 when the file cannot be read.
int CombineFile(win::HWND display, const std::string& name, int percent, const Combine& combine) {
  if (!CombineIntoSelection(name, percent, combine)) return 0;
  PaintImageView(display);
  return 1;
}

// The chooser with its title, the percentage when asked for, then the
// combination; 0 when anything was cancelled or refused, or when the
// document changed while a dialog waited.
int RunComposite(win::HWND display, const char* title, bool askPercent, const Combine& combine) {
  const EditorState& state = CurrentEditor();
  const DocumentMark document = MarkDocument(display, true);
  if (!DocumentReady(document)) return 0;
  std::string name;
  if (ChooseFile(kChooseBmp, state.mainWindow, title, name) == 0 || !DocumentReady(document)) return 0;
  int percent = 0;
  if (askPercent && (!AskPercentage(display, percent) || !DocumentReady(document))) return 0;
  return CombineFile(display, name, percent, combine);
}

}  // namespace

int CompositeCommand(win::HWND display, CompositeKind kind) {
  if (kind == CompositeKind::kBlend) {
    return RunComposite(display, kCompositeFileTitle, true,
                        [](const ImageRegion& destination, const ImageRegion& source, int percent) {
                          BlendRegion(destination, source, kNoPixel, percent);
                        });
  }
  return RunComposite(display, kCompositeFileTitle, false,
                      [](const ImageRegion& destination, const ImageRegion& source, int) {
                        AverageRegion(destination, source);
                      });
}

int MaskCompositeCommand(win::HWND display, MaskRelief relief) {
  return RunComposite(display, kMaskFileTitle, false,
                      [relief](const ImageRegion& destination, const ImageRegion& mask, int) {
                        MaskComposite(destination, mask, relief);
                      });
}

}  // namespace kavora
