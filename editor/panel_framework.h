// What every parameter panel shares: the layout units, the helpers that
// create a panel window of the class KavPopupWClass and its controls, the
// value-box text, the slot of each panel kind in the PanelRegistry, and the
// start of a panel's painting.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"
#include "platform/kernel/types.h"
#include "platform/user/paint.h"

namespace kavora {

// Style words (shifted into the high half of the window style).
inline constexpr int kPanelStyleCaption = 0xC8;      // WS_CAPTION | WS_SYSMENU
inline constexpr int kPanelStyleMaximizable = 0xC9;  // ... | WS_MAXIMIZEBOX

// The layout units of every panel, from the main window's font.
struct PanelUnits {
  int cw = 0;  // average character width + 2
  int ch = 0;  // character height + 4
};
PanelUnits CurrentPanelUnits();

// A hidden WS_POPUP panel owned by owner, whole-window size width x height
// at screen (x, y); 0 on failure.
win::HWND CreatePopupPanel(win::HWND owner, int x, int y, int width, int height, const char* title, int styleHigh);
// A bordered, left-aligned "static" child; 0 on failure.
win::HWND CreateValueBox(win::HWND parent, int x, int y, int width, int height, const char* text, int id);
// A push button sending WM_COMMAND id to the parent; 0 on failure.
win::HWND CreateButtonControl(win::HWND parent, int x, int y, int width, int height, const char* text, int id);
// A bordered "edit" child with the extra style, limited to limit characters.
win::HWND CreateEditControl(win::HWND parent, int x, int y, int width, int height, const char* text, win::DWORD style,
                            int id, int limit);

// The box's text becomes value right-aligned in width characters (one more
// for a negative value); a longer number is shown whole. 1.
int ShowPanelValue(win::HWND box, std::int32_t value, int width);

// The slots of the PanelRegistry.
bool IsPanelOpen(PanelKind kind);
win::HWND PanelWindow(PanelKind kind);
// Puts the new panel window and its kind's procedure into the kind's slot.
void StorePanel(PanelKind kind, win::HWND hwnd, PanelProcedure procedure);
// A panel's button closing it: the window is destroyed, the slot is 0.
void ClosePanel(PanelKind kind);
// WM_DESTROY of the kind's panel: the slot becomes 0.
void ForgetPanel(PanelKind kind);

// BeginPaint with the text background of the panel class's brush.
win::HDC BeginPanelPaint(win::HWND hwnd, win::PAINTSTRUCT& ps);
// TextOut of a whole zero-terminated text.
void DrawPanelText(win::HDC dc, int x, int y, const char* text);
// Shows the new panel and paints it at once.
void ShowPanel(win::HWND hwnd);

}  // namespace kavora
