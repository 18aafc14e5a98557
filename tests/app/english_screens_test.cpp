// The editor in English (--lang en): the main window with each menu open,
// every panel and dialog, and two message boxes. On each screen no window,
// control, list row or menu item shows a Japanese character (but for a
// file's own name), and each button's and label's text fits its width in
// the system font the controls draw with. With KAVORA_SCREENSHOT_DIR set,
// each screen is written there as en_NAME.png to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "effects/text_input_panel.h"
#include "platform/controls/button.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/gdi/font.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/menu.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/paint.h"
#include "platform/user/rect.h"
#include "platform/user/system_text.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "resources/sample_image.h"
#include "tests/app/compose_driver.h"
#include "tests/app/editor_harness.h"
#include "tests/app/menu_points.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// Whether the UTF-8 text holds a kana, a kanji or a full-width form.
bool HasJapanese(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length of the sequence, and the mask below keeps its payload bits.
    // For あ (E3 81 82) the length is 3, the mask 0x0F, and the value grows from 3 over 0xC1 to
    // 0x3042.
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? c : c & (0x7Fu >> length);
    // The second condition keeps a sequence cut off at the end of the text from being read past
    // it.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    // The ranges are CJK punctuation with kana, the ideographs, and the full-width and half-width
    // forms. The last one also catches half-width katakana such as ﾌ, which the Japanese menus
    // use.
    if ((point >= 0x3000 && point <= 0x30FF) || (point >= 0x3400 && point <= 0x9FFF) ||
        (point >= 0xFF00 && point <= 0xFFEF)) {
      return true;
    }
    i += length;
  }
  return false;
}

// The text without the file's own name, which stays as it is.
std::string WithoutName(std::string text, const std::string& name) {
  // An empty name would be found at position 0 for ever, and erasing nothing would never end the
  // loop below.
  if (name.empty()) return text;
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) text.erase(at, name.size());
  return text;
}

// The file name must be given in the form the screen shows it, full path or bare name, since it is
// cut out of the texts by exact match. A caption that contains it is also excused from the width
// check.
struct ScreenCheck {
  std::string name;      // the screen's name, for the messages and the PNG
  std::string fileName;  // a file's own name that may show, or empty
};

// Walks the whole menu tree, whether or not its drop-downs are open. The depth limit bounds the
// recursion at five levels, counting the one it is called with.
void CheckMenuTexts(win::HMENU menu, const ScreenCheck& screen, int depth = 0) {
  for (int i = 0; i < win::GetMenuItemCount(menu); ++i) {
    // Zeroed so that an item without text, such as a separator, reads as an empty string and
    // passes.
    char text[256] = {};
    win::GetMenuString(menu, static_cast<win::UINT>(i), text, sizeof text, win::MF_BYPOSITION);
    EXPECT_FALSE(HasJapanese(text)) << screen.name << ": menu item '" << text << "'";
    if (const win::HMENU sub = win::GetSubMenu(menu, i); sub != 0 && depth < 4) CheckMenuTexts(sub, screen, depth + 1);
  }
}

// The room a control's text has: a push button's face inside its edges, a
// check box's after the box, a label's whole width.
int TextRoom(win::HWND control, const std::string& className) {
  win::RECT r;
  win::GetClientRect(control, &r);
  // A client rectangle starts at 0, so its right edge is its width.
  if (className != "button") return r.right;
  // The low four bits of the style hold the kind of button. The other bits, such as WS_VISIBLE,
  // have to be masked off before comparing.
  const auto type = static_cast<win::UINT>(win::GetWindowLong(control, win::GWL_STYLE)) & 0x0F;
  const bool checkBox = type == win::BS_CHECKBOX || type == win::BS_AUTOCHECKBOX;
  // A push button 60 wide leaves 56 for its text; a check box loses the width of its box as well.
  return checkBox ? r.right - win::kCheckBoxSize - 4 : r.right - 4;
}

void CheckWindow(win::HWND hwnd, const ScreenCheck& screen) {
  const std::string className = win::GetClassName(hwnd);
  const std::string text = win::GetWindowText(hwnd);
  EXPECT_FALSE(HasJapanese(WithoutName(text, screen.fileName)))
      << screen.name << ": window of class " << className << " shows '" << text << "'";
  // The font dialog's family list shows the names of fonts, which are not translated, so its rows
  // are not checked.
  const bool fontList = className == "listbox" && win::GetDlgCtrlID(hwnd) == win::IDC_FONT_FAMILY;
  if (className == "listbox" && !fontList) {
    for (const std::string& row : ListBoxItems(hwnd))
      EXPECT_FALSE(HasJapanese(WithoutName(row, screen.fileName))) << screen.name << ": list row '" << row << "'";
  }
  // Controls without text are passed over: a button less than 4 pixels wide has negative room,
  // which even a text of width 0 would exceed.
  if ((className == "button" || className == "static") && !text.empty()) {
    EXPECT_LE(win::SystemTextWidth(text), TextRoom(hwnd, className))
        << screen.name << ": '" << text << "' does not fit its " << className;
  }
}

// A caption (but one that names a file, which may be long) fits between
// the boxes of its title bar.
void CheckCaption(EditorHarness& editor, win::HWND hwnd, const ScreenCheck& screen) {
  const auto style = static_cast<win::DWORD>(win::GetWindowLong(hwnd, win::GWL_STYLE));
  const std::string text = win::GetWindowText(hwnd);
  // WS_CAPTION is two bits, one of which is WS_BORDER. Testing for any bit would take a merely
  // bordered window for one with a title bar.
  if ((style & win::WS_CAPTION) != win::WS_CAPTION || text.empty()) return;
  if (!screen.fileName.empty() && text.find(screen.fileName) != std::string::npos) return;
  win::RECT r;
  win::GetWindowRect(hwnd, &r);
  const auto exStyle = static_cast<win::DWORD>(win::GetWindowLong(hwnd, win::GWL_EXSTYLE));
  const win::NonClientLayout layout = win::LayoutNonClient(style, exStyle, win::GetMenu(hwnd) != 0, r.right - r.left,
                                                           r.bottom - r.top, editor.Session().Metrics());
  // A box the window lacks has an empty rectangle, and the caption's own edge then bounds the
  // text.
  const int left = win::RectEmpty(layout.sysMenuBox) ? layout.caption.left : layout.sysMenuBox.right;
  int right = win::RectEmpty(layout.maxBox) ? layout.caption.right : layout.maxBox.left;
  // The minimise box stands to the left of the maximise box, so where it exists it is the nearer
  // limit.
  if (!win::RectEmpty(layout.minBox)) right = layout.minBox.left;
  // Asks for 4 pixels to spare: between 18 and 200 the text may be 178 wide.
  EXPECT_LE(win::SystemTextWidth(text) + 4, right - left)
      << screen.name << ": the caption '" << text << "' is cut off";
}

std::vector<win::HWND> VisibleWindows() {
  std::vector<win::HWND> windows;
  // The lambda captures nothing, so that it can serve as a plain callback. The vector travels
  // through the LPARAM instead, and returning 1 keeps the enumeration going.
  auto collect = [](win::HWND hwnd, win::LPARAM list) -> win::BOOL {
    if (win::IsWindowVisible(hwnd)) reinterpret_cast<std::vector<win::HWND>*>(list)->push_back(hwnd);
    return 1;
  };
  win::EnumWindows(collect, reinterpret_cast<win::LPARAM>(&windows));
  // The children are appended to the same vector, so the count of top-level windows is taken
  // first. Without it the loop would go on to the children and list their descendants twice.
  const std::size_t topLevel = windows.size();
  for (std::size_t i = 0; i < topLevel; ++i)
    win::EnumChildWindows(windows[i], collect, reinterpret_cast<win::LPARAM>(&windows));
  return windows;
}

void CheckScreen(EditorHarness& editor, const ScreenCheck& screen) {
  // Takes in all windows visible at this moment, not just the one a test has opened. For an open
  // menu or modal dialog it therefore has to be called from a queued step.
  for (const win::HWND hwnd : VisibleWindows()) {
    CheckWindow(hwnd, screen);
    CheckCaption(editor, hwnd, screen);
  }
  CheckMenuTexts(win::GetMenu(editor.State().mainWindow), screen);
  // The pictures are optional, and the checks above are the same without them. The screen's name
  // becomes part of the file name, so it must be valid there.
  if (const char* dir = std::getenv("KAVORA_SCREENSHOT_DIR")) {
    EXPECT_TRUE(editor.Session().WriteScreenshot(std::string(dir) + "/en_" + screen.name + ".png")) << screen.name;
  }
}

// Each test runs in English and leaves the interface Japanese again.
class EnglishScreens : public ::testing::Test {
 protected:
  // The harnesses are locals of the test bodies and not members of the fixture, so each one is
  // built after the language has been switched.
  void SetUp() override { ASSERT_TRUE(win::ChooseLanguage("en", "app_tests")); }
  // Runs even after a failed assertion in a test. Otherwise later tests in the same process, which
  // look up menu items by their Japanese texts, would meet English ones.
  void TearDown() override { win::ChooseLanguage("ja", "app_tests"); }

  std::filesystem::path OpenSample(EditorHarness& editor) {
    const std::filesystem::path path = editor.Folder() / "sample.bmp";
    // EXPECT is used here because a failed ASSERT returns without a value, which a function with a
    // result cannot do.
    EXPECT_EQ(WriteSampleImage(path.string()), 1);
    // The item is looked up by its English text, so a menu that stayed Japanese fails here
    // already.
    editor.ChooseMenu({"File", "Open image (BMP)"});
    editor.AnswerFileDialog(path.string());
    editor.Run();
    EXPECT_NE(editor.State().displayWindow, 0);
    return path;
  }
};

TEST_F(EnglishScreens, TheMainWindowWithEachMenuOpen) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  OpenSample(editor);
  const win::HWND main = editor.State().mainWindow;
  EXPECT_EQ(win::GetWindowText(main), "Kavorama (Version 3.01)");
  const win::HMENU bar = win::GetMenu(main);
  // Stops before the last bar item, Exit, which is not clicked; only its position is checked at
  // the end.
  for (int i = 0; i + 1 < win::GetMenuItemCount(bar); ++i) {
    char text[64] = {};
    win::GetMenuString(bar, static_cast<win::UINT>(i), text, sizeof text, win::MF_BYPOSITION);
    const std::string title = text;
    editor.Then([&editor, main, title] {
      const win::POINT p = MenuBarItemPoint(editor.Session(), main, title);
      editor.Session().InjectClick(p.x, p.y);
    });
    // Runs while the menu opened by the step before still waits for input. The Escape queued after
    // it closes that menu before the next round.
    editor.Then([&editor, title] { CheckScreen(editor, {"menu_" + title, ""}); });
    editor.Key(win::VK_ESCAPE);
    editor.Run();
  }
  // The bar holds every item on one line: the last one lies inside the window.
  win::RECT window;
  win::GetWindowRect(main, &window);
  const win::POINT last = MenuBarItemPoint(editor.Session(), main, "Exit");
  EXPECT_LT(last.x, window.right);
  // A bar that wrapped onto a second line would push Exit lower. With a text height of 16 its
  // centre must lie less than 56 pixels below the window's top.
  EXPECT_LT(last.y, window.top + 2 * win::SystemTextHeight() + 24);
}

// The labels the panels paint themselves (no control to measure) stand
// where their Japanese texts stand: no translation is wider.
TEST_F(EnglishScreens, PaintedLabelsAreNoWiderThanTheJapanese) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const char* const labels[] = {"明度", "彩度", "色相", "赤:", "緑:", "青:", "ｽｹｰﾙ値:", "ｵﾌｾｯﾄ値:",
                                " 赤",  " 緑",  " 青",  " 明", " 度", " 彩", " 色",     " 相"};
  const win::HDC dc = win::GetDC(editor.State().mainWindow);
  for (const char* label : labels) {
    const char* english = win::Tr(label);
    // An untranslated label would be exactly as wide as itself and pass the width check, so it has
    // to be caught here.
    EXPECT_STRNE(english, label) << "no translation of " << label;
    win::SIZE japanese{};
    win::SIZE translated{};
    win::GetTextExtentPoint(dc, label, static_cast<int>(std::strlen(label)), &japanese);
    win::GetTextExtentPoint(dc, english, static_cast<int>(std::strlen(english)), &translated);
    EXPECT_LE(translated.cx, japanese.cx) << "'" << english << "' is wider than '" << label << "'";
  }
  win::ReleaseDC(editor.State().mainWindow, dc);
}

TEST_F(EnglishScreens, EveryPanel) {
  // Three of the commands lead to the same kind of panel, so the name tells their pictures and
  // messages apart.
  struct Shot {
    const char* name;
    int command;
    PanelKind kind;
  };
  const Shot shots[] = {
      {"rgb_tone_panel_1", 151, PanelKind::RgbTone},
      {"rgb_tone_panel_2", 152, PanelKind::RgbTone},
      {"rgb_tone_panel_3", 153, PanelKind::RgbTone},
      {"ysh_tone_panel", 160, PanelKind::YshTone},
      {"tone_curve_panel", 155, PanelKind::ToneCurve},
      {"gamma_panel", 156, PanelKind::Gamma},
      {"custom_filter_panel", 178, PanelKind::CustomFilter},
      {"rgb_distribution_window", 191, PanelKind::RgbDistribution},
      {"ysh_distribution_window", 192, PanelKind::YshDistribution},
  };
  for (const Shot& shot : shots) {
    // A new editor for each shot, so that no panel from the round before is open and gets checked
    // again.
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    const std::filesystem::path path = OpenSample(editor);
    editor.Command(shot.command);
    editor.Run();
    // Looking at the panel table first makes sure that the command opened something; otherwise the
    // screen check could pass on the main window alone. A failure ends the test, and the remaining
    // shots are not taken.
    ASSERT_NE(editor.State().panels[shot.kind], 0) << shot.name;
    CheckScreen(editor, {shot.name, path.string()});
  }
}

TEST_F(EnglishScreens, TheTextPanelsAndTheExtractionWindow) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::filesystem::path path = OpenSample(editor);
  SelectRegion(editor, 40, 30, 120, 80);
  // This command asks for a file before it shows its panel, so the dialog's answer is queued ahead
  // of the check.
  editor.Command(350);
  editor.AnswerFileDialog(path.string());
  editor.Then([&] {
    ASSERT_NE(editor.State().panels[PanelKind::StringInput], 0);
    CheckScreen(editor, {"composite_percentage_panel", path.string()});
  });
  // The panel must be closed before Run can work off the queue and the next command can be sent.
  ClickTextPanelControl(editor, kTextInputCancel);
  editor.Run();
  editor.Command(230);
  editor.Run();
  ASSERT_NE(editor.State().panels[PanelKind::Extraction], 0);
  CheckScreen(editor, {"extraction_window", path.string()});
}

TEST_F(EnglishScreens, TheFileAndFontDialogs) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::filesystem::path path = OpenSample(editor);
  editor.Command(11);
  editor.Then([&] {
    ASSERT_NE(win::FindWindow(win::kFileDialogClass, nullptr), 0);
    // The bare file name is given here, not the full path, because that is how a file list shows
    // it.
    CheckScreen(editor, {"file_dialog", path.filename().string()});
  });
  editor.CancelFileDialog();
  editor.Run();
  SelectRegion(editor, 10, 10, 200, 60);
  editor.Command(460);
  editor.Then([&] {
    ASSERT_NE(editor.State().panels[PanelKind::StringInput], 0);
    CheckScreen(editor, {"text_input_panel", path.string()});
    // The text is typed after the screen has been checked and before OK is clicked, which leads on
    // to the font dialog.
    editor.Session().InjectText("Kv");
  });
  ClickTextPanelControl(editor, kTextInputOk);
  editor.Then([&] {
    ASSERT_NE(win::FindWindow(win::kFontDialogClass, nullptr), 0);
    CheckScreen(editor, {"font_dialog", path.string()});
  });
  // Closes the font dialog, so that no modal window is left open when the harness is destroyed.
  editor.Key(win::VK_ESCAPE);
  editor.Run();
}

TEST_F(EnglishScreens, TwoMessageBoxes) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::filesystem::path path = OpenSample(editor);
  editor.Command(178);
  editor.Run();
  const win::HWND panel = editor.State().panels[PanelKind::CustomFilter];
  ASSERT_NE(panel, 0);
  // The panel still has no divisor, so this button brings up a refusal box instead of filtering.
  ClickButton(editor, win::GetDlgItem(panel, 5301));
  // Must be queued between the click and the answer, because the box exists only in that time.
  editor.Then([&] { CheckScreen(editor, {"custom_filter_refusal_box", path.string()}); });
  editor.AnswerMessageBox();
  editor.Run();
  // The name ends in .bmp but the content is plain text, so the refusal comes from reading the
  // file and not from its name.
  const std::filesystem::path unreadable = editor.Folder() / "notes.bmp";
  std::FILE* file = std::fopen(unreadable.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("not a picture\n", file);
  // Closing writes the buffered text out before the editor opens the file.
  std::fclose(file);
  editor.Command(11);
  editor.AnswerFileDialog(unreadable.string());
  // The box names the file it refused, so this file's path is the one left out of the check, not
  // the sample's.
  editor.Then([&] { CheckScreen(editor, {"open_failed_box", unreadable.string()}); });
  editor.AnswerMessageBox();
  editor.Run();
}

}  // namespace
}  // namespace kavora::testing
