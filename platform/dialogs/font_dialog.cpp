#include "platform/dialogs/font_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/control_paint.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font_enum.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/modal_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace win {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 330;
constexpr int kIdLabel = 0xFFFF;
constexpr RECT kSampleRect{250, 236, 552, 322};
constexpr const char* kSampleText = N_("AaBbｱｧあア亜");

struct NamedColor {
  const char* name;
  COLORREF color;
};

// The sixteen colours of the colour list.
constexpr NamedColor kColors[] = {
    {N_("黒"), RGB(0, 0, 0)},           {N_("茶"), RGB(128, 0, 0)},       {N_("緑"), RGB(0, 128, 0)},
    {N_("オリーブ"), RGB(128, 128, 0)}, {N_("紺"), RGB(0, 0, 128)},       {N_("紫"), RGB(128, 0, 128)},
    {N_("青緑"), RGB(0, 128, 128)},     {N_("灰色"), RGB(128, 128, 128)}, {N_("銀"), RGB(192, 192, 192)},
    {N_("赤"), RGB(255, 0, 0)},         {N_("黄緑"), RGB(0, 255, 0)},     {N_("黄"), RGB(255, 255, 0)},
    {N_("青"), RGB(0, 0, 255)},         {N_("赤紫"), RGB(255, 0, 255)},   {N_("水色"), RGB(0, 255, 255)},
    {N_("白"), RGB(255, 255, 255)},
};

struct StyleChoice {
  const char* name;
  int weight;
  bool italic;
};

constexpr StyleChoice kStyles[] = {{N_("標準"), FW_NORMAL, false},
                                   {N_("斜体"), FW_NORMAL, true},
                                   {N_("太字"), FW_BOLD, false},
                                   {N_("太字 斜体"), FW_BOLD, true}};

struct FontDialogState {
  CHOOSEFONT* choice = nullptr;       // the caller's record
  LOGFONT font;                       // the font being chosen
  COLORREF color = 0;                 // the colour being chosen
  std::vector<std::string> families;  // as listed
  // Stays empty without CF_EFFECTS, because CreateEffects fills it.
  std::vector<COLORREF> colors;       // as listed (the sixteen, then the caller's own if different)
};

// Enumeration callback: data carries the vector to fill, and a nonzero return asks for the next
// family.
int CollectFamily(const LOGFONT* font, const TEXTMETRIC*, int, LPARAM data) {
  reinterpret_cast<std::vector<std::string>*>(data)->push_back(font->lfFaceName);
  return 1;
}

std::vector<std::string> InstalledFamilies(HWND dialog) {
  std::vector<std::string> families;
  HDC dc = GetDC(dialog);
  EnumFontFamilies(dc, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&families));
  ReleaseDC(dialog, dc);
  return families;
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void AddItem(HWND list, const std::string& text) {
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int Selected(HWND dialog, int id) { return static_cast<int>(SendMessage(Item(dialog, id), LB_GETCURSEL, 0, 0)); }

void Select(HWND dialog, int id, int index) {
  SendMessage(Item(dialog, id), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Compares lengths first, so the loop can index both strings without running past either end.
bool SameFace(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

void CreateFamilyList(HWND dialog, FontDialogState& s) {
  const DWORD list = WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  CreateDialogChild(dialog, "static", Tr("フォント名:"), 0, 8, 6, 230, 18, kIdLabel);
  HWND families = CreateDialogChild(dialog, "listbox", "", list, 8, 26, 230, 200, IDC_FONT_FAMILY);
  s.families = InstalledFamilies(dialog);
  for (std::size_t i = 0; i < s.families.size(); ++i) {
    AddItem(families, s.families[i]);
    if (SameFace(s.families[i], s.font.lfFaceName)) Select(dialog, IDC_FONT_FAMILY, static_cast<int>(i));
  }
}

void CreateStyleAndSizeLists(HWND dialog, const FontDialogState& s) {
  const DWORD list = WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  CreateDialogChild(dialog, "static", Tr("スタイル:"), 0, 250, 6, 120, 18, kIdLabel);
  HWND styles = CreateDialogChild(dialog, "listbox", "", list, 250, 26, 120, 90, IDC_FONT_STYLE);
  for (const StyleChoice& style : kStyles) AddItem(styles, Tr(style.name));
  bool bold = s.font.lfWeight >= FW_SEMIBOLD;
  Select(dialog, IDC_FONT_STYLE, (bold ? 2 : 0) + (s.font.lfItalic != 0 ? 1 : 0));
  CreateDialogChild(dialog, "static", Tr("サイズ:"), 0, 380, 6, 60, 18, kIdLabel);
  HWND sizes = CreateDialogChild(dialog, "listbox", "", list, 380, 26, 60, 200, IDC_FONT_SIZE);
  int points = FontHeightToPoints(s.font.lfHeight);
  int index = 0;
  for (int size : kFontDialogSizes) {
    AddItem(sizes, std::to_string(size));
    if (size == points) Select(dialog, IDC_FONT_SIZE, index);
    ++index;
  }
}

void CreateEffects(HWND dialog, FontDialogState& s) {
  CreateDialogChild(dialog, "static", Tr("効果"), 0, 8, 234, 100, 18, kIdLabel);
  HWND strike =
      CreateDialogChild(dialog, "button", Tr("取り消し線"), BS_AUTOCHECKBOX, 8, 254, 110, 20, IDC_FONT_STRIKEOUT);
  HWND underline =
      CreateDialogChild(dialog, "button", Tr("下線"), BS_AUTOCHECKBOX, 8, 278, 110, 20, IDC_FONT_UNDERLINE);
  SendMessage(strike, BM_SETCHECK, s.font.lfStrikeOut != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessage(underline, BM_SETCHECK, s.font.lfUnderline != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  CreateDialogChild(dialog, "static", Tr("色:"), 0, 124, 234, 110, 18, kIdLabel);
  HWND colors =
      CreateDialogChild(dialog, "listbox", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 124, 254, 114, 68, IDC_FONT_COLOR);
  for (const NamedColor& named : kColors) {
    AddItem(colors, Tr(named.name));
    s.colors.push_back(named.color);
  }
  auto known = std::find(s.colors.begin(), s.colors.end(), s.color);
  if (known == s.colors.end()) {
    AddItem(colors, Tr("指定色"));
    s.colors.push_back(s.color);
    known = s.colors.end() - 1;
  }
  Select(dialog, IDC_FONT_COLOR, static_cast<int>(known - s.colors.begin()));
}

// Reads the controls into the font being chosen.
void ReadChoice(HWND dialog, FontDialogState& s) {
  int family = Selected(dialog, IDC_FONT_FAMILY);
  if (family >= 0 && family < static_cast<int>(s.families.size())) {
    const std::string& name = s.families[static_cast<std::size_t>(family)];
    std::memset(s.font.lfFaceName, 0, sizeof s.font.lfFaceName);
    // At most the field's size less one byte is copied over zeroed memory, so a long name is cut
    // but still ends in a null.
    std::memcpy(s.font.lfFaceName, name.data(), std::min(name.size(), sizeof s.font.lfFaceName - 1));
  }
  int style = Selected(dialog, IDC_FONT_STYLE);
  if (style >= 0) {
    s.font.lfWeight = static_cast<std::int16_t>(kStyles[style].weight);
    s.font.lfItalic = kStyles[style].italic ? 1 : 0;
  }
  int size = Selected(dialog, IDC_FONT_SIZE);
  if (size >= 0) s.font.lfHeight = static_cast<std::int16_t>(PointsToFontHeight(kFontDialogSizes[size]));
  // The effect controls exist only with CF_EFFECTS. Without this test the missing check boxes
  // would be read as unchecked and clear the caller's strike-out and underline.
  if (Item(dialog, IDC_FONT_STRIKEOUT) != 0) {
    s.font.lfStrikeOut = SendMessage(Item(dialog, IDC_FONT_STRIKEOUT), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    s.font.lfUnderline = SendMessage(Item(dialog, IDC_FONT_UNDERLINE), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    int color = Selected(dialog, IDC_FONT_COLOR);
    if (color >= 0 && color < static_cast<int>(s.colors.size())) s.color = s.colors[static_cast<std::size_t>(color)];
  }
}

void PaintSample(HWND dialog, const FontDialogState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  FillSolid(dc, kSampleRect, kWindowColor);
  FrameSolid(dc, kSampleRect, kFrameColor);
  HFONT font = CreateFontIndirect(&s.font);
  HGDIOBJ old = SelectObject(dc, font);
  IntersectClipRect(dc, kSampleRect.left + 1, kSampleRect.top + 1, kSampleRect.right - 1, kSampleRect.bottom - 1);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, s.color);
  const char* sample = Tr(kSampleText);
  TextOut(dc, kSampleRect.left + 6, kSampleRect.top + 6, sample, static_cast<int>(std::strlen(sample)));
  SelectObject(dc, old);
  DeleteObject(font);
  EndPaint(dialog, &ps);
}

// The one place that writes to the caller's record. It runs on OK alone, which is why a cancelled
// dialog leaves that record unchanged.
void Deliver(FontDialogState& s) {
  CHOOSEFONT& choice = *s.choice;
  *choice.lpLogFont = s.font;
  // Derived from the pixel height in whole points, then scaled to tenths: -13 gives 10 points and
  // so 100.
  choice.iPointSize = FontHeightToPoints(s.font.lfHeight) * 10;
  if (choice.Flags & CF_EFFECTS) choice.rgbColors = s.color;
}

void Accept(HWND dialog, FontDialogState& s) {
  ReadChoice(dialog, s);
  Deliver(s);
  EndModalLoop(dialog, 1);
}

void OnCommand(HWND dialog, FontDialogState& s, WPARAM wParam, LPARAM lParam) {
  switch (static_cast<int>(wParam)) {
    case IDC_DIALOG_OK: Accept(dialog, s); return;
    case IDC_DIALOG_CANCEL: EndModalLoop(dialog, 0); return;
    case IDC_FONT_FAMILY:
    case IDC_FONT_STYLE:
    case IDC_FONT_SIZE:
    case IDC_FONT_COLOR:
      // A double-click on a row, or Enter on it, chooses it and ends the dialog.
      if (HIWORD(static_cast<DWORD>(lParam)) == LBN_DBLCLK) {
        Accept(dialog, s);
        return;
      }
      [[fallthrough]];
    case IDC_FONT_STRIKEOUT:
    case IDC_FONT_UNDERLINE:
      ReadChoice(dialog, s);
      InvalidateRect(dialog, &kSampleRect, FALSE);
      return;
    default: return;
  }
}

void CreateControls(HWND dialog, FontDialogState& s) {
  CreateFamilyList(dialog, s);
  CreateStyleAndSizeLists(dialog, s);
  if (s.choice->Flags & CF_EFFECTS) CreateEffects(dialog, s);
  CreateDialogChild(dialog, "button", "OK", BS_DEFPUSHBUTTON, 452, 26, 100, 26, IDC_DIALOG_OK);
  CreateDialogChild(dialog, "button", Tr("キャンセル"), BS_PUSHBUTTON, 452, 58, 100, 26, IDC_DIALOG_CANCEL);
  RouteDialogKeys(dialog);
  SetFocus(Item(dialog, IDC_FONT_FAMILY));
}

LRESULT FontDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = static_cast<FontDialogState*>(DialogParam(dialog, message, lParam));
  if (s == nullptr) return DefWindowProc(dialog, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: CreateControls(dialog, *s); return 0;
    case WM_COMMAND: OnCommand(dialog, *s, wParam, lParam); return 0;
    case WM_PAINT: PaintSample(dialog, *s); return 0;
    case WM_CLOSE: EndModalLoop(dialog, 0); return 0;
  }
  return DefWindowProc(dialog, message, wParam, lParam);
}

}  // namespace

// Adding 36, half of 72, rounds to the nearest pixel before the sign is turned: at 96 dpi, 10
// points give (960 + 36) / 72 = 13, so -13.
int PointsToFontHeight(int points) { return -((points * kScreenDpi + 36) / 72); }

// The sign is dropped, so -13 and 13 both give (936 + 48) / 96 = 10 points.
int FontHeightToPoints(int height) { return (std::abs(height) * 72 + kScreenDpi / 2) / kScreenDpi; }

BOOL ChooseFont(CHOOSEFONT* choice) {
  if (choice == nullptr || choice->lpLogFont == nullptr) return FALSE;
  FontDialogState state;
  state.choice = choice;
  if (choice->Flags & CF_EFFECTS) state.color = choice->rgbColors;
  if (choice->Flags & CF_INITTOLOGFONTSTRUCT) {
    state.font = *choice->lpLogFont;
  } else {
    state.font.lfHeight = static_cast<std::int16_t>(PointsToFontHeight(12));
    state.font.lfWeight = FW_NORMAL;
  }
  HWND dialog = CreateDialogWindow(kFontDialogClass, FontDialogProc, choice->hwndOwner, Tr("フォントの指定"), kWidth,
                                   kHeight, &state);
  if (dialog == 0) return FALSE;
  return RunDialog(dialog, choice->hwndOwner) == 1 ? TRUE : FALSE;
}

}  // namespace win
