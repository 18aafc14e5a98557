/*
 * Shows colour histograms in two windows that share one implementation. A constant
 * DistributionKind record holds what differs between them: titles, ids, graph layouts and the
 * functions that reach the counts. Each window procedure passes its record to the common handler,
 * which paints, zooms, recounts or closes. Opening marks the record invalid, shows the empty
 * frames, counts, and then repaints with bars. Counts and zoom live in the current editor's panel
 * states, so painting never counts by itself.
 */
#include "panels/distribution_windows.h"

#include <algorithm>

#include "editor/command_region.h"
#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "panels/histogram_drawing.h"
#include "panels/panel_states.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"

namespace kavora {
namespace {

// Added to a window's id base, this gives the notice: 5400 + 91 = 5491 for RGB and 5500 + 91 =
// 5591 for YSH.
constexpr int kRefreshOffset = 91;
constexpr win::COLORREF kLabelGrey = win::RGB(128, 128, 128);

// The records of both windows, kept from one opening to the next, and the
// zoom factor of each open window, in the editor's panel states.
RgbDistribution& RgbRecord() { return CurrentPanelStates().rgbDistribution.record; }
YshDistribution& YshRecord() { return CurrentPanelStates().yshDistribution.record; }
int& RgbZoom() { return CurrentPanelStates().rgbDistribution.zoom; }
int& YshZoom() { return CurrentPanelStates().yshDistribution.zoom; }
std::int16_t& RgbValid() { return RgbRecord().valid; }
std::int16_t& YshValid() { return YshRecord().valid; }

// The counts one graph shows.
struct GraphData {
  const std::int32_t* counts = nullptr;
  int n = 0;
  const std::uint32_t* colours = nullptr;  // the strip's colour table, if any
};

// The fixed look of one graph. The width is in pixels and equals the number of counts, one column
// for each: 256 levels, or 360 for the hue.
struct GraphLayout {
  const char* line1;
  const char* line2;  // null for a one-line label
  win::COLORREF bar;
  int width;
  StripKind strip;
};

constexpr GraphLayout kRgbGraphs[] = {
    {win::N_(" 赤"), nullptr, win::RGB(255, 0, 0), 256, StripKind::kRedRamp},
    {win::N_(" 緑"), nullptr, win::RGB(0, 255, 0), 256, StripKind::kGreenRamp},
    {win::N_(" 青"), nullptr, win::RGB(0, 0, 255), 256, StripKind::kBlueRamp},
    {win::N_(" 明"), win::N_(" 度"), kLabelGrey, 256, StripKind::kGreyRamp},
};
constexpr GraphLayout kYshGraphs[] = {
    {win::N_(" 明"), win::N_(" 度"), kLabelGrey, 256, StripKind::kGreyRamp},
    {win::N_(" 彩"), win::N_(" 度"), kLabelGrey, 256, StripKind::kNone},
    {win::N_(" 色"), win::N_(" 相"), kLabelGrey, 360, StripKind::kColourTable},
};

GraphData RgbGraph(int graph) {
  const RgbDistribution& r = RgbRecord();
  // The order must match kRgbGraphs, because one index selects both the layout and the counts. The
  // index is not checked here; callers stay below graphCount.
  const std::int32_t* tables[] = {r.red, r.green, r.blue, r.luminance};
  return {tables[graph], 256, nullptr};
}

GraphData YshGraph(int graph) {
  const YshDistribution& r = YshRecord();
  if (graph == 0) return {r.luminance, 256, nullptr};
  if (graph == 1) return {r.saturation, 256, nullptr};
  // The hue graph alone brings a colour table, matching its kColourTable strip; the ramps work out
  // their colours from the column number.
  return {r.hue, 360, r.hueColour};
}

// What tells the two windows apart.
struct DistributionKind {
  PanelKind panel;
  const char* title;
  int ids;
  const GraphLayout* graphs;
  int graphCount;
  int& (*zoom)();
  std::int16_t& (*valid)();
  GraphData (*graph)(int);
  int (*compute)();
  PanelProcedure procedure;
};

int ComputeRgb() { return ComputeRgbDistribution(RgbRecord()); }
int ComputeYsh() { return ComputeYshDistribution(YshRecord()); }

// Declared ahead because the kinds below hold these procedures, while the procedures in turn refer
// to the kinds.
win::LRESULT RgbDistributionProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT YshDistributionProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// clang-format off
const DistributionKind kRgbKind{PanelKind::RgbDistribution, kRgbDistributionTitle, kRgbDistributionIds,
                                kRgbGraphs, 4, RgbZoom, RgbValid, RgbGraph, ComputeRgb, RgbDistributionProc};
// The graph count must agree with the length of the layout table, since every loop over the graphs
// runs to it.
const DistributionKind kYshKind{PanelKind::YshDistribution, kYshDistributionTitle, kYshDistributionIds,
                                kYshGraphs, 3, YshZoom, YshValid, YshGraph, ComputeYsh, YshDistributionProc};

// Leaves room for the button column beside a 256-pixel graph, or for the widest graph if that
// needs more. With cw = 8, RGB takes 12 * 8 + 256 = 352, while the hue graph raises YSH to 5 * 8 +
// 360 = 400.
int WindowWidth(const DistributionKind& kind, const PanelUnits& u) {
  int width = 12 * u.cw + 256;
  // clang-format on
  for (int n = 0; n < kind.graphCount; ++n) width = std::max(width, 5 * u.cw + kind.graphs[n].width);
  return width;
}

// With ch = 16 each graph takes 16 + 72 = 88 pixels, so four need 4 * 88 + 24 = 376 and three need
// 288.
int WindowHeight(const DistributionKind& kind, const PanelUnits& u) {
  return kind.graphCount * (u.ch + kGraphHeight) + 3 * u.ch / 2;
}

int GraphTop(const PanelUnits& u, int n) { return u.ch / 2 + n * (u.ch + kGraphHeight); }

// The frames and the label of graph n; its anchor is the frame's
// bottom-left corner.
void PaintGraphFrame(win::HDC dc, const PanelUnits& u, const GraphLayout& graph, int n) {
  const win::HBRUSH black = win::GetStockObject(win::BLACK_BRUSH);
  const int left = 4 * u.cw;
  const int top = GraphTop(u, n);
  // The extra 2 is for the border lines on either side, which leaves exactly width by kGraphHeight
  // pixels inside.
  const win::RECT frame{left, top, left + graph.width + 2, top + kGraphHeight + 2};
  win::FrameRect(dc, &frame, black);
  if (graph.strip != StripKind::kNone) {
    // Starts on the frame's last row, since a rectangle's bottom is exclusive: the frame ends at
    // top + kGraphHeight + 2, its line lies one row higher, and the strip's upper line falls on
    // it.
    const win::RECT strip{left, top + kGraphHeight + 1, left + graph.width + 2, top + kGraphHeight + 3 + u.ch / 2};
    win::FrameRect(dc, &strip, black);
  }
  const int anchorY = frame.bottom;
  DrawPanelText(dc, u.cw, anchorY - 2 * u.ch, win::Tr(graph.line1));
  if (graph.line2 != nullptr) DrawPanelText(dc, u.cw, anchorY - u.ch, win::Tr(graph.line2));
}

void PaintDistribution(const DistributionKind& kind, win::HWND hwnd) {
  win::PAINTSTRUCT ps;
  const win::HDC dc = BeginPanelPaint(hwnd, ps);
  const PanelUnits u = CurrentPanelUnits();
  for (int n = 0; n < kind.graphCount; ++n) PaintGraphFrame(dc, u, kind.graphs[n], n);
  // Between opening and the end of the count the record is invalid, and a paint in that time draws
  // the frames without bars.
  if (kind.valid() == 1) {
    for (int n = 0; n < kind.graphCount; ++n) {
      const GraphLayout& layout = kind.graphs[n];
      const GraphData data = kind.graph(n);
      // Must equal the left and bottom of the rectangle in PaintGraphFrame, or the bars and the
      // strip would slip out of their frames.
      const win::POINT anchor{4 * u.cw, GraphTop(u, n) + kGraphHeight + 2};
      DrawHistogram(dc, layout.bar, anchor, layout.width, kGraphHeight, data.counts, data.n, kind.zoom(),
                    HistogramStrip{layout.strip, data.colours, u.ch / 2});
    }
  }
  win::EndPaint(hwnd, &ps);
}

void Refresh(const DistributionKind& kind, win::HWND hwnd) {
  const WaitCursor wait(kCursorArrow);
  // A failed count asks for no repaint, so the graphs already on screen stay.
  if (kind.compute() == 1) win::InvalidateRect(hwnd, nullptr, win::TRUE);
}

// The window's buttons and the refresh notice; false for another id.
bool HandleCommand(const DistributionKind& kind, win::HWND hwnd, int id) {
  if (id == kind.ids + kDistributionEnlarge) {
    ++kind.zoom();
  } else if (id == kind.ids + kDistributionReduce) {
    // The zoom stops at 1, the value a window opens with.
    if (kind.zoom() > 1) --kind.zoom();
  } else if (id == kind.ids + kDistributionBack) {
    ClosePanel(kind.panel);
    return true;
  } else if (id == kind.ids + kRefreshOffset) {
    Refresh(kind, hwnd);
    return true;
  } else {
    return false;
  }
  win::InvalidateRect(hwnd, nullptr, win::TRUE);
  return true;
}

win::LRESULT HandleDistributionWindow(const DistributionKind& kind, win::HWND hwnd, win::UINT message,
                                      win::WPARAM wParam, win::LPARAM lParam) {
  // clang-format off
  switch (message) {
    case win::WM_PAINT:
      PaintDistribution(kind, hwnd);
      return 0;
    case win::WM_COMMAND:
      if (HandleCommand(kind, hwnd, static_cast<int>(wParam))) return 0;
      break;
    case win::WM_DESTROY:
      ForgetPanel(kind.panel);
      return 0;
    default:
      break;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
  // clang-format on
}

win::LRESULT RgbDistributionProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return HandleDistributionWindow(kRgbKind, hwnd, message, wParam, lParam);
}

win::LRESULT YshDistributionProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return HandleDistributionWindow(kYshKind, hwnd, message, wParam, lParam);
}

// The buttons stand in a column at the right edge, stacked from the top. In the YSH window the
// wide hue graph comes third, below them: with ch = 16 the last button ends at 100 and that graph
// starts at 184.
void CreateButtons(const DistributionKind& kind, win::HWND hwnd, const PanelUnits& u, int width) {
  const int x = width - 7 * u.cw;
  const int w = 6 * u.cw;
  const int h = 5 * u.ch / 4;
  CreateButtonControl(hwnd, x, u.ch, w, h, win::Tr("戻 る"), kind.ids + kDistributionBack);
  CreateButtonControl(hwnd, x, 3 * u.ch, w, h, win::Tr("拡 大"), kind.ids + kDistributionEnlarge);
  CreateButtonControl(hwnd, x, 5 * u.ch, w, h, win::Tr("縮 小"), kind.ids + kDistributionReduce);
}

int OpenDistributionWindow(const DistributionKind& kind, win::HWND owner, int x, int y) {
  if (IsPanelOpen(kind.panel)) return 0;
  const WaitCursor wait(kCursorArrow);
  // Reset before the window exists, so that its first paint cannot draw counts kept from an
  // earlier opening.
  kind.valid() = 0;
  kind.zoom() = 1;
  const PanelUnits u = CurrentPanelUnits();
  const int width = WindowWidth(kind, u);
  const win::HWND hwnd =
      CreatePopupPanel(owner, x, y, width, WindowHeight(kind, u), win::Tr(kind.title), kPanelStyleMaximizable);
  if (hwnd == 0) return 0;
  StorePanel(kind.panel, hwnd, kind.procedure);
  CreateButtons(kind, hwnd, u, width);
  ShowPanel(hwnd);
  const int counted = kind.compute();
  // Without an image there is nothing to show, so the window just opened is closed again and the
  // caller gets 0.
  if (counted == 0) ClosePanel(kind.panel);
  else win::InvalidateRect(hwnd, nullptr, win::TRUE);
  return counted;
}

}  // namespace

// Finds the region for the overload that does the counting. The image is tested first, so a call
// without one changes neither the cursor nor the record.
int ComputeRgbDistribution(RgbDistribution& record) {
  const EditorState& state = CurrentEditor();
  if (state.currentImage == 0) return 0;
  SetCursorShape(kCursorWait);
  return ComputeRgbDistribution(CommandRegion(state), record);
}

int ComputeYshDistribution(YshDistribution& record) {
  const EditorState& state = CurrentEditor();
  if (state.currentImage == 0) return 0;
  SetCursorShape(kCursorWait);
  return ComputeYshDistribution(CommandRegion(state), record);
}

// clang-format off
int OpenRgbDistributionWindow(win::HWND owner, int x, int y) {
  return OpenDistributionWindow(kRgbKind, owner, x, y);
}

int OpenYshDistributionWindow(win::HWND owner, int x, int y) {
  return OpenDistributionWindow(kYshKind, owner, x, y);
}

// A kind other than 1 or 2 opens nothing and gives 0.
int DistributionEntry(win::HWND display, int kind) {
  if (kind == 1) return OpenRgbDistributionWindow(display, kDistributionX, kDistributionY);
  // clang-format on
  if (kind == 2) return OpenYshDistributionWindow(display, kDistributionX, kDistributionY);
  return 0;
}

// Refers to the live record, so a later recount shows through a reference that a caller has kept.
const RgbDistribution& ShownRgbDistribution() { return RgbRecord(); }
const YshDistribution& ShownYshDistribution() { return YshRecord(); }
int RgbDistributionZoom() { return RgbZoom(); }
int YshDistributionZoom() { return YshZoom(); }

}  // namespace kavora
