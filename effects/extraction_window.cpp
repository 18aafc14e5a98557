/*
 * Runs the panel that holds an extracted image. The image handle sits in the window's extra bytes:
 * OpenExtractionWindow puts it there, painting and ExtractedImage read it, and WM_DESTROY frees
 * it. Callers of ExtractedImage therefore borrow the handle and must not free it or keep it past
 * the window's life.
 */
#include "effects/extraction_window.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/image_view.h"
#include "editor/panel_framework.h"
#include "image/image_block.h"
#include "image/memory_guard.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

// Where the window keeps its image among its extra bytes.
constexpr int kImageWord = 0;

ImageBlock ImageOf(win::HWND hwnd) { return win::GetWindowWord(hwnd, kImageWord); }

void PaintExtraction(win::HWND hwnd) {
  win::PAINTSTRUCT ps;
  BeginPanelPaint(hwnd, ps);
  // The paint cycle ends before the image is looked up, so the early return below leaves no update
  // region pending.
  win::EndPaint(hwnd, &ps);
  const ImageBlock image = ImageOf(hwnd);
  std::int16_t width = 0;
  std::int16_t height = 0;
  if (GetImageSize(image, width, height) == 0) return;
  win::RECT client;
  win::GetClientRect(hwnd, &client);
  // Centred across the client area, half a text line from the top.
  DrawImageRegion(hwnd, (client.right - width) / 2, CurrentPanelUnits().ch / 2,
                  ImageRegion{image, 0, 0, width, height});
}

win::LRESULT ExtractionWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_PAINT: PaintExtraction(hwnd); return 0;
    case win::WM_COMMAND:
      if (wParam == kExtractionDone) return 0;
      if (wParam == kExtractionClose) {
        ClosePanel(PanelKind::Extraction);
        return 0;
      }
      break;
    case win::WM_DESTROY: {
      ImageBlock image = ImageOf(hwnd);
      // The word is cleared before the block is freed, so ImageOf can't hand out a dead handle.
      win::SetWindowWord(hwnd, kImageWord, 0);
      FreeImageIfAny(image);
      ForgetPanel(PanelKind::Extraction);
      return 0;
    }
    default: break;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int OpenExtractionWindow(win::HWND owner, ImageBlock image, int x, int y) {
  if (owner == 0 || image == 0) return 0;
  // Closing the old window frees its image, so the image passed in must not be the one that window
  // holds.
  ClosePanel(PanelKind::Extraction);
  std::int16_t w = 0;
  std::int16_t h = 0;
  GetImageSize(image, w, h);
  const PanelUnits u = CurrentPanelUnits();
  const int lh = u.ch;
  // The minimum of 15 units fits two buttons of 6 and three gaps of 1. With cw = 8 and w = 40 the
  // width is 120 and the gap (120 - 96) / 3 = 8.
  const int width = std::max(2 * u.cw + w, 15 * u.cw);
  const int height = h + 4 * lh;
  const win::HWND window =
      CreatePopupPanel(owner, x, y, width, height, win::Tr(kExtractionTitle), kPanelStyleMaximizable);
  if (window == 0) {
    // No window exists to free the image on WM_DESTROY, so it is freed here.
    GmemFree(image);
    return 0;
  }
  // Image first, then the procedure, then ShowPanel: the first paint needs both in place.
  win::SetWindowWord(window, kImageWord, image);
  StorePanel(PanelKind::Extraction, window, ExtractionWindowProc);
  const int gap = (width - 12 * u.cw) / 3;
  const int top = height - 3 * lh;
  CreateButtonControl(window, gap, top, 6 * u.cw, (5 * lh) / 4, win::Tr("完  了"), kExtractionDone);
  CreateButtonControl(window, 6 * u.cw + 2 * gap, top, 6 * u.cw, (5 * lh) / 4, win::Tr("閉じる"), kExtractionClose);
  ShowPanel(window);
  return 1;
}

ImageBlock ExtractedImage() {
  const win::HWND window = PanelWindow(PanelKind::Extraction);
  return window != 0 ? ImageOf(window) : 0;
}

}  // namespace kavora
