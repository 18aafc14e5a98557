// A panel-like window holding every control, drawn on the virtual screen:
// pixel checks of each control's look, and a PNG of it for a person to look
// at (written to $KAVORA_SCREENSHOT_DIR when that is set).
#include <cstdlib>

#include "platform/controls/button.h"
#include "platform/controls/edit_control.h"
#include "platform/controls/list_box.h"
#include "platform/controls/scroll_bar.h"
#include "platform/gdi/surface.h"
#include "platform/user/look.h"
#include "platform/user/system_text.h"
#include "tests/platform/controls/control_test_window.h"

namespace win {
namespace {

class PanelScreenshot : public ControlTest {
 protected:
  // Runs what is pending and takes the screen as it is then.
  void Shoot() {
    session_.PumpUntilIdle();
    shot_ = session_.ComposeScreen();
  }
  // The pixel of the last shot at a client point of a window, as a COLORREF.
  COLORREF ScreenColor(HWND hwnd, int x, int y) const {
    POINT p = ScreenOf(hwnd, x, y);
    return ColorRefFromPixel(shot_.At(p.x, p.y) & kPixelMask);
  }

  Surface shot_;
};

TEST_F(PanelScreenshot, EveryControlDrawsItsLook) {
  HWND panel = CreateWindowEx(0, "ControlTestParent", "色調（ＲＧＢ）の変更１", WS_POPUP | WS_CAPTION | WS_SYSMENU, 40,
                              40, 420, 300, 0, 0, 0, nullptr);
  auto child = [&](const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, panel, static_cast<HMENU>(id), 0,
                          nullptr);
  };
  HWND label = child("static", "赤:", 0, 10, 10, 40, 20, 1);
  HWND value = child("static", " 50", WS_BORDER, 330, 10, 60, 20, 2);
  HWND bar = child("scrollbar", "", SBS_HORZ, 60, 10, 260, 17, 3);
  HWND vbar = child("scrollbar", "", SBS_VERT, 390, 40, 17, 150, 4);
  HWND edit = child("edit", "文字列入力abc", WS_BORDER | ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP, 10, 40, 300, 25, 5);
  HWND list = child("listbox", "", WS_BORDER | WS_VSCROLL, 10, 75, 300, 100, 6);
  HWND ok = child("button", "実　行", BS_PUSHBUTTON, 40, 190, 90, 28, 7);
  HWND cancel = child("button", "中　止", BS_PUSHBUTTON, 180, 190, 90, 28, 8);
  HWND check = child("button", "下線", BS_AUTOCHECKBOX, 10, 230, 100, 20, 9);
  (void)label;
  SetScrollRange(bar, SB_CTL, 0, 255, TRUE);
  SetScrollPos(bar, SB_CTL, 50, TRUE);
  SetScrollRange(vbar, SB_CTL, 0, 100, TRUE);
  for (const char* line :
       {"Debug Window Open [Start]", "System[Windows 95]", "Curent Dir[/work]", "GmemGet Handle[2ae]"}) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  SendMessage(list, LB_SETCURSEL, 1, 0);
  SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
  ShowWindow(parent_, SW_HIDE);
  ShowWindow(panel, SW_SHOW);
  SetFocus(ok);
  Shoot();

  EXPECT_EQ(ScreenColor(edit, 2, 2), RGB(255, 255, 255));
  EXPECT_EQ(ScreenColor(list, 250, 60), RGB(255, 255, 255));
  EXPECT_EQ(ScreenColor(list, 250, 16 + 8), kHighlightColor);  // the selected second row
  EXPECT_EQ(ScreenColor(ok, 0, 10), kFrameColor);
  EXPECT_EQ(ScreenColor(ok, 1, 10), kLightColor);
  EXPECT_EQ(ScreenColor(ok, 88, 10), kShadowColor);
  EXPECT_EQ(ScreenColor(cancel, 45, 3), kFaceColor);
  EXPECT_EQ(ScreenColor(bar, 30, 8), kFaceColor);
  EXPECT_EQ(ScreenColor(value, -1, 5), kFrameColor);  // the WS_BORDER frame
  EXPECT_EQ(ScreenColor(check, 6, 10), RGB(255, 255, 255));
  EXPECT_EQ(ScreenColor(check, 2, 5), kFrameColor);  // on the cross
  EXPECT_EQ(ScreenColor(check, 6, 9), kFrameColor);
  SendMessage(check, BM_SETCHECK, BST_UNCHECKED, 0);
  Shoot();
  EXPECT_EQ(ScreenColor(check, 6, 9), RGB(255, 255, 255));
  SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
  Shoot();

  // Black pixels in a band of a window's client area.
  auto blackPixels = [&](HWND hwnd, int left = 20, int right = 70, int top = 6, int bottom = 22) {
    int count = 0;
    for (int x = left; x < right; ++x) {
      for (int y = top; y < bottom; ++y) count += ScreenColor(hwnd, x, y) == kFrameColor;
    }
    return count;
  };
  // A value box repaints when its text is set.
  RECT box;
  GetClientRect(value, &box);
  EXPECT_GT(blackPixels(value, 0, box.right, 0, box.bottom), 0);
  SetWindowText(value, "");
  Shoot();
  EXPECT_EQ(blackPixels(value, 0, box.right, 0, box.bottom), 0);
  SetWindowText(value, " 50");
  Shoot();
  EXPECT_GT(blackPixels(value, 0, box.right, 0, box.bottom), 0);

  // A disabled button greys its text: no black text pixel is left on it.
  EXPECT_GT(blackPixels(cancel), 0);
  EnableWindow(cancel, FALSE);
  Shoot();
  EXPECT_EQ(blackPixels(cancel), 0);
  EnableWindow(cancel, TRUE);
  Shoot();

  // The focused edit field shows its selection in the highlight colour.
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, 2);  // 文字
  Shoot();
  RECT field;
  GetClientRect(edit, &field);
  int width = SystemTextWidth("文字列入力abc");
  int left = 2 + (field.right - 4 - width) / 2;
  int top = (field.bottom - SystemTextHeight()) / 2;
  int highlighted = 0;
  for (int x = left; x < left + SystemTextWidth("文字"); ++x) {
    for (int y = top; y < top + SystemTextHeight(); ++y) highlighted += ScreenColor(edit, x, y) == kHighlightColor;
  }
  EXPECT_GT(highlighted, SystemTextWidth("文字") * SystemTextHeight() / 2);
  EXPECT_EQ(ScreenColor(edit, left - 2, top + 4), RGB(255, 255, 255));

  if (const char* dir = std::getenv("KAVORA_SCREENSHOT_DIR")) {
    EXPECT_TRUE(session_.WriteScreenshot(std::string(dir) + "/controls_panel.png"));
  }
  (void)vbar;
}

}  // namespace
}  // namespace win
