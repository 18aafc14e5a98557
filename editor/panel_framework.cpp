/*
 * Wraps window creation, text output and the panel registry for the parameter panels. A panel is
 * created hidden, filled with child controls, stored in its kind's slot and shown; the slot's
 * handle is the one record of whether the panel is open. The layout units and the slots come from
 * the current editor, so an EditorScope must be open when they are used.
 */
#include "editor/panel_framework.h"

#include <cstdio>
#include <cstring>

#include "editor/popup_window.h"
#include "platform/controls/edit_control.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

// The panel class's background brush colour, also the panels' text background.
constexpr win::COLORREF kPanelFace = win::RGB(192, 192, 192);

win::HINSTANCE InstanceOf(win::HWND window) { return win::GetWindowWord(window, win::GWL_HINSTANCE); }

// Null text becomes an empty string. For a child window the menu argument carries the control's
// id, which is why id is cast to HMENU.
win::HWND CreateChild(win::HWND parent, const char* className, win::DWORD style, int x, int y, int width, int height,
                      const char* text, int id) {
  return win::CreateWindowEx(0, className, text != nullptr ? text : "", win::WS_CHILD | win::WS_VISIBLE | style, x, y,
                             width, height, parent, static_cast<win::HMENU>(id), InstanceOf(parent), nullptr);
}

}  // namespace

// lineHeight already includes 2 above the text height: a text height of 16 gives lineHeight 18 and
// ch 20.
PanelUnits CurrentPanelUnits() {
  const EditorState& state = CurrentEditor();
  return PanelUnits{state.charWidth + 2, state.lineHeight + 2};
}

win::HWND CreatePopupPanel(win::HWND owner, int x, int y, int width, int height, const char* title, int styleHigh) {
  // Shifting 0xC8 gives 0x00C80000, the caption and system menu bits. WS_VISIBLE is not among
  // them, so the panel stays hidden until ShowPanel.
  const win::DWORD style = win::WS_POPUP | (static_cast<win::DWORD>(styleHigh) << 16);
  return win::CreateWindowEx(0, kPopupWindowClass, title, style, x, y, width, height, owner, 0, InstanceOf(owner),
                             nullptr);
}

win::HWND CreateValueBox(win::HWND parent, int x, int y, int width, int height, const char* text, int id) {
  return CreateChild(parent, "static", win::WS_CLIPCHILDREN | win::WS_BORDER, x, y, width, height, text, id);
}

win::HWND CreateButtonControl(win::HWND parent, int x, int y, int width, int height, const char* text, int id) {
  return CreateChild(parent, "button", 0, x, y, width, height, text, id);
}

win::HWND CreateEditControl(win::HWND parent, int x, int y, int width, int height, const char* text, win::DWORD style,
                            int id, int limit) {
  const win::HWND edit =
      CreateChild(parent, "edit", win::WS_CLIPCHILDREN | win::WS_BORDER | style, x, y, width, height, text, id);
  if (edit != 0) win::SendMessage(edit, win::EM_LIMITTEXT, static_cast<win::WPARAM>(limit), 0);
  return edit;
}

int ShowPanelValue(win::HWND box, std::int32_t value, int width) {
  // The extra column makes room for the minus sign: with width 4, 42 uses "%4ld" and -12 uses
  // "%5ld", so both are padded to keep three spaces or two before the digits.
  if (value < 0) ++width;
  // The long-decimal conversion with the field width, as "%<width>ld".
  char format[16];
  std::snprintf(format, sizeof format, "%c%dld", '%', width);
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<long>(value));
  win::SetWindowText(box, text);
  return 1;
}

bool IsPanelOpen(PanelKind kind) { return CurrentEditor().panels[kind] != 0; }

win::HWND PanelWindow(PanelKind kind) { return CurrentEditor().panels[kind]; }

void StorePanel(PanelKind kind, win::HWND hwnd, PanelProcedure procedure) {
  PanelRegistry& panels = CurrentEditor().panels;
  // Stored before the handle, so a slot that has become non-zero already has its procedure.
  panels.procedures[static_cast<std::size_t>(kind)] = procedure;
  panels[kind] = hwnd;
}

void ClosePanel(PanelKind kind) {
  PanelRegistry& panels = CurrentEditor().panels;
  const win::HWND hwnd = panels[kind];
  // The slot keeps its handle during this call, because POPUPWNDPROC tests the slots and
  // destruction sends messages to the panel. Clearing it afterwards does no harm if WM_DESTROY has
  // already done so through ForgetPanel.
  if (hwnd != 0) win::DestroyWindow(hwnd);
  panels[kind] = 0;
}

// Only clears the handle; the window is already being destroyed, and the stored procedure stays.
void ForgetPanel(PanelKind kind) { CurrentEditor().panels[kind] = 0; }

// The caller must finish with EndPaint on the same ps. The background colour matters because
// TextOut fills the cells behind its characters with it in the default opaque mode.
win::HDC BeginPanelPaint(win::HWND hwnd, win::PAINTSTRUCT& ps) {
  const win::HDC dc = win::BeginPaint(hwnd, &ps);
  win::SetBkColor(dc, kPanelFace);
  return dc;
}

void DrawPanelText(win::HDC dc, int x, int y, const char* text) {
  win::TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

void ShowPanel(win::HWND hwnd) {
  win::ShowWindow(hwnd, win::SW_SHOW);
  win::UpdateWindow(hwnd);
}

}  // namespace kavora
