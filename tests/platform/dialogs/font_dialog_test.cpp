/*
 * Runs ChooseFont for real and works its dialog with queued clicks and keys. A test fills a
 * CHOOSEFONT, installs steps with Script and then calls ChooseFont, which returns once a step has
 * led to OK, Cancel or Enter. Steps store what the list boxes show in locals captured by
 * reference, and the checks compare those and the records after the call. Script has to come
 * before ChooseFont, and a step that depends on a click has to come after the one that queued it.
 * The size conversions are checked at the end without a dialog.
 */
#include "platform/dialogs/font_dialog.h"

#include <cstring>

#include "platform/controls/button.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/gdi/font_enum.h"
#include "tests/platform/dialogs/dialog_script.h"

namespace win {
namespace {

class FontDialogTest : public DialogTest {
 protected:
  // The record as the text commands prepare it.
  static LOGFONT TextCommandFont() {
    // The members not set here stay as LOGFONT's own definition starts them.
    LOGFONT font;
    font.lfHeight = 24;
    std::strcpy(font.lfFaceName, "標準明朝");
    return font;
  }
  // Finds the dialog by its window class on each call, so it works only while the dialog is open,
  // that is inside a step.
  static HWND Item(int id) { return GetDlgItem(FindWindow(kFontDialogClass, nullptr), id); }
  void QueueButton(int id) {
    RECT r;
    GetClientRect(Item(id), &r);
    QueueClick(Item(id), 6, r.bottom / 2);
  }
  static int Selected(int id) { return static_cast<int>(SendMessage(Item(id), LB_GETCURSEL, 0, 0)); }
  static std::string FirstFamily() {
    std::string first;
    EnumFontFamilies(
        0, nullptr,
        [](const LOGFONT* font, const TEXTMETRIC*, int, LPARAM data) {
          *reinterpret_cast<std::string*>(data) = font->lfFaceName;
          // Zero stops the enumeration, so the string keeps the first family only.
          return 0;
        },
        reinterpret_cast<LPARAM>(&first));
    return first;
  }
};

TEST_F(FontDialogTest, StartsFromTheRecordAndOkFillsItWithTheChoice) {
  LOGFONT font = TextCommandFont();
  CHOOSEFONT choice;
  choice.hwndOwner = parent_;
  choice.lpLogFont = &font;
  choice.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  choice.rgbColors = RGB(128, 0, 0);
  // -2 is neither a row nor the -1 that LB_GETCURSEL gives for no selection, so a value the step
  // never stored cannot pass for a real answer.
  int family = -2, style = -2, size = -2, color = -2;
  std::vector<std::string> families;
  Script({
      [&] {
        ScreenshotIfAsked("font_dialog.png");
        families = Items(Item(IDC_FONT_FAMILY));
        family = Selected(IDC_FONT_FAMILY);
        style = Selected(IDC_FONT_STYLE);
        size = Selected(IDC_FONT_SIZE);
        color = Selected(IDC_FONT_COLOR);
        // The clicks are only queued here, so the selections read above are those the dialog
        // opened with. OK waits for the next step, which runs once these clicks have been handled.
        QueueRowClick(Item(IDC_FONT_FAMILY), 0);
        QueueRowClick(Item(IDC_FONT_STYLE), 2);  // 太字
        QueueButton(IDC_FONT_UNDERLINE);
      },
      [&] { QueueButton(IDC_DIALOG_OK); },
  });
  EXPECT_EQ(ChooseFont(&choice), TRUE);
  ASSERT_FALSE(families.empty());
  EXPECT_EQ(families.front(), FirstFamily());
  EXPECT_EQ(family, -1);  // "標準明朝" is no installed family
  EXPECT_EQ(style, 0);
  ASSERT_GE(size, 0);
  // The record's height of 24 pixels is 24 * 72 / 96 = 18 points.
  EXPECT_EQ(kFontDialogSizes[size], 18);
  EXPECT_EQ(color, 1);  // 茶 = RGB(128, 0, 0)
  EXPECT_STREQ(font.lfFaceName, families.front().c_str());
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_EQ(font.lfItalic, 0);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfStrikeOut, 0);
  // The size comes back in two forms: 18 points are the negative height -24 and, in tenths of a
  // point, 180.
  EXPECT_EQ(font.lfHeight, -24);
  EXPECT_EQ(choice.iPointSize, 180);
  EXPECT_EQ(choice.rgbColors, RGB(128, 0, 0));
}

TEST_F(FontDialogTest, OkWithoutChangesKeepsAnUninstalledFaceAndAnOwnColour) {
  LOGFONT font = TextCommandFont();
  CHOOSEFONT choice;
  choice.lpLogFont = &font;
  choice.Flags = CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  choice.rgbColors = RGB(255, 128, 255);
  std::vector<std::string> colors;
  Script({[&] {
    colors = Items(Item(IDC_FONT_COLOR));
    QueueButton(IDC_DIALOG_OK);
  }});
  EXPECT_EQ(ChooseFont(&choice), TRUE);
  // A colour outside the fixed choices gets a row of its own at the end of the list; with that row
  // left selected, OK returns the colour unchanged.
  ASSERT_EQ(colors.size(), 17u);
  EXPECT_EQ(colors.back(), "指定色");
  EXPECT_STREQ(font.lfFaceName, "標準明朝");
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_EQ(choice.rgbColors, RGB(255, 128, 255));
}

TEST_F(FontDialogTest, CancelLeavesTheRecord) {
  LOGFONT font = TextCommandFont();
  CHOOSEFONT choice;
  choice.hwndOwner = parent_;
  choice.lpLogFont = &font;
  choice.Flags = CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  choice.rgbColors = RGB(128, 0, 128);
  Script({
      [&] {
        QueueRowClick(Item(IDC_FONT_STYLE), 3);
        QueueButton(IDC_FONT_STRIKEOUT);
      },
      [&] { QueueButton(IDC_DIALOG_CANCEL); },
  });
  EXPECT_EQ(ChooseFont(&choice), FALSE);
  LOGFONT expected = TextCommandFont();
  // The comparison takes in the whole record, so a style or strikeout written back in spite of
  // Cancel would show.
  EXPECT_EQ(std::memcmp(&font, &expected, sizeof font), 0);
  EXPECT_EQ(choice.rgbColors, RGB(128, 0, 128));
}

// Enter in any of the lists is the OK of the dialog: in the family list as
// it opens (no family selected when the record's face is not installed),
// on a row chosen with the keyboard, and in the next list after Tab.
TEST_F(FontDialogTest, EnterInAListIsOk) {
  struct Case {
    const char* name;
    std::vector<UINT> keys;  // before Enter
    bool firstFamily;        // whether the first family is chosen
  } cases[] = {
      {"as it opens", {}, false},
      {"a family chosen", {VK_DOWN}, true},
      {"in the style list", {VK_TAB}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LOGFONT font = TextCommandFont();
    CHOOSEFONT choice;
    choice.lpLogFont = &font;
    choice.Flags = CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    std::string first;
    Script({[&] {
      // Needs at least one installed family, since front() of an empty list is undefined.
      first = Items(Item(IDC_FONT_FAMILY)).front();
      // All keys are queued in one step and taken in order, so Enter goes to the list that the key
      // before it left with the focus.
      for (UINT key : c.keys) QueueKey(key);
      QueueKey(VK_RETURN);
    }});
    EXPECT_EQ(ChooseFont(&choice), TRUE);
    EXPECT_TRUE(AllStepsRan());
    EXPECT_EQ(FindWindow(kFontDialogClass, nullptr), 0);
    EXPECT_STREQ(font.lfFaceName, c.firstFamily ? first.c_str() : "標準明朝");
  }
}

TEST_F(FontDialogTest, WithoutEffectsThereAreNoEffectControls) {
  LOGFONT font;
  CHOOSEFONT choice;
  choice.lpLogFont = &font;
  // Starts as true, so that the check below fails if the step never ran.
  bool effects = true;
  Script({[&] {
    effects = Item(IDC_FONT_UNDERLINE) != 0 || Item(IDC_FONT_COLOR) != 0;
    QueueButton(IDC_DIALOG_OK);
  }});
  EXPECT_EQ(ChooseFont(&choice), TRUE);
  EXPECT_FALSE(effects);
  EXPECT_EQ(choice.iPointSize, 120);  // starts at 12 points without CF_INITTOLOGFONTSTRUCT
}

// Heights are -points * 96 / 72, rounded: 11 points make 14.67 and so -15, and 15 * 72 / 96 =
// 11.25 goes back to 11. A positive height converts to the same points as its negative.
TEST(FontSizes, PointsAndPixelHeightsOnTheScreen) {
  struct Case {
    int points, height;
  } cases[] = {{18, -24}, {12, -16}, {9, -12}, {72, -96}, {11, -15}};
  for (const Case& c : cases) {
    EXPECT_EQ(PointsToFontHeight(c.points), c.height);
    EXPECT_EQ(FontHeightToPoints(c.height), c.points);
  }
  EXPECT_EQ(FontHeightToPoints(24), 18);
}

}  // namespace
}  // namespace win
