// The main window's dispatch table, each row checked by what its command
// numbers do when they arrive as WM_COMMAND (as the menu or another
// program sends them): the image they change, the panel or dialog they
// open, the mouse mode they set. Numbers without a row change nothing, and
// the arrow cursor comes back exactly after the commands whose row says so.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/session/messages.h"
#include "platform/user/cursor.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "tests/app/compose_driver.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"
#include "tests/app/text_command_driver.h"

namespace kavora::testing {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

Rgb Grey(int level) { return {level, level, level}; }

struct PixelCheck {
  int x;
  int y;
  Rgb colour;
};

// One command on a freshly loaded image, with the selection dragged first
// when it has a width and the answers to its dialogs queued after it.
struct ImageRow {
  int command;
  win::SIZE image;
  std::function<Rgb(int, int)> colour;
  SelectionRect selection;
  win::SIZE after;  // the current image's size afterwards
  std::vector<PixelCheck> pixels;
  std::function<void(EditorHarness&)> answer;
};

void RunImageRow(EditorHarness& editor, const ImageRow& row) {
  SCOPED_TRACE(::testing::Message() << "command " << row.command);
  LoadImageOf(editor, row.image.cx, row.image.cy, row.colour);
  if (row.selection.width > 0) {
    SelectRegion(editor, row.selection.x, row.selection.y, row.selection.width, row.selection.height);
    ASSERT_TRUE(editor.State().selection.active);
  }
  editor.Command(row.command);
  if (row.answer) row.answer(editor);
  ASSERT_TRUE(editor.Run());
  const ImageBlock image = editor.State().currentImage;
  EXPECT_EQ(ImageSizeOf(image).cx, row.after.cx);
  EXPECT_EQ(ImageSizeOf(image).cy, row.after.cy);
  for (const PixelCheck& p : row.pixels) EXPECT_EQ(PixelOf(image, p.x, p.y), p.colour) << p.x << "," << p.y;
}

// A second image for the compositing commands, chosen in their file dialog.
std::function<void(EditorHarness&)> ChooseSecondImage(int width, int height, Rgb colour,
                                                      const std::string& percentage = "") {
  return [=](EditorHarness& editor) {
    const std::filesystem::path path = editor.Folder() / "second.bmp";
    WriteTestBmp(path, width, height, Uniform(colour));
    editor.AnswerFileDialog(path.string());
    if (!percentage.empty()) AnswerTextPanel(editor, percentage);
  };
}

TEST(DispatchRows, ImageCommandsChangeThePixelsTheirNumberNames) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const SelectionRect none{};
  // clang-format off
  const ImageRow rows[] = {
      // Point operations: 255 - v, rows and columns exchanged, luminance
      // (30 · 200 + 59 · 100 + 11 · 50) / 100 = 124.
      {110, {3, 2}, Uniform({10, 20, 30}), none, {3, 2}, {{0, 0, {245, 235, 225}}, {2, 1, {245, 235, 225}}}, {}},
      {120, {4, 3}, Pattern, none, {4, 3}, {{0, 0, Pattern(0, 2)}, {3, 2, Pattern(3, 0)}, {1, 1, Pattern(1, 1)}}, {}},
      {130, {4, 3}, Pattern, none, {4, 3}, {{0, 0, Pattern(3, 0)}, {1, 2, Pattern(2, 2)}}, {}},
      {140, {2, 2}, Uniform({200, 100, 50}), none, {2, 2}, {{1, 1, Grey(124)}}, {}},
      // Edge on grey 100: 0 inside, the borders' scaled sums clamp at 255.
      {175, {3, 3}, Uniform(Grey(100)), none, {3, 3}, {{1, 1, kBlack}, {0, 0, kWhite}, {1, 0, kWhite}}, {}},
      // Emboss on grey 100: 128 + 112 where only the upper-left tap is
      // missing, 128 - 112 where only the lower-right one is.
      {176, {3, 3}, Uniform(Grey(100)), none, {3, 3},
       {{0, 0, Grey(240)}, {1, 1, Grey(128)}, {2, 2, Grey(16)}, {2, 0, Grey(128)}}, {}},
      // Dither of grey 128 (level 8 of 16, or 32 of 64): modes 1 and 8 keep
      // it, mode 2 is black where the threshold is above the level.
      {181, {4, 4}, Uniform(Grey(128)), none, {4, 4}, {{0, 0, Grey(128)}, {3, 1, Grey(128)}}, {}},
      {182, {4, 4}, Uniform(Grey(128)), none, {4, 4},
       {{0, 0, kWhite}, {1, 0, kWhite}, {3, 0, kBlack}, {0, 1, kBlack}, {1, 1, kWhite}}, {}},
      {185, {8, 8}, Uniform(Grey(128)), none, {8, 8}, {{0, 0, kWhite}, {2, 0, kBlack}, {3, 3, kWhite}}, {}},
      {188, {4, 4}, Uniform(Grey(128)), none, {4, 4}, {{0, 0, Grey(128)}, {3, 1, Grey(128)}}, {}},
      // Gradients over the selection: j and i from its top-left corner.
      {310, {6, 5}, Uniform(Grey(9)), {1, 1, 4, 3, true}, {6, 5},
       {{4, 3, {3, 2, 2}}, {1, 1, kBlack}, {0, 0, Grey(9)}, {5, 4, Grey(9)}}, {}},
      {320, {6, 5}, Uniform(Grey(9)), {1, 1, 4, 3, true}, {6, 5}, {{4, 3, {2, 3, 3}}, {0, 0, Grey(9)}}, {}},
      {330, {6, 5}, Uniform(Grey(9)), {1, 1, 4, 3, true}, {6, 5}, {{4, 3, {2, 2, 3}}, {0, 0, Grey(9)}}, {}},
      // Crop, and the three reductions of 40 x 30 grey 90 to the selection's
      // 20 x 15: resampling and AND keep 90 to the edges, the fading OR of
      // four 90s from white gives 254.
      {25, {4, 3}, Pattern, {1, 1, 2, 2, true}, {2, 2}, {{0, 0, Pattern(1, 1)}, {1, 1, Pattern(2, 2)}}, {}},
      {26, {40, 30}, Uniform(Grey(90)), {0, 0, 20, 15, true}, {20, 15}, {{0, 0, Grey(90)}, {5, 5, Grey(90)}}, {}},
      {31, {40, 30}, Uniform(Grey(90)), {0, 0, 20, 15, true}, {20, 15}, {{0, 0, Grey(90)}, {5, 5, Grey(90)}}, {}},
      {32, {40, 30}, Uniform(Grey(90)), {0, 0, 20, 15, true}, {20, 15}, {{0, 0, Grey(254)}, {5, 5, Grey(254)}}, {}},
      // Enlarge: the selection's pixels to the view (the 40 x 30 image's).
      {27, {40, 30}, Uniform(Grey(90)), {0, 0, 20, 15, true}, {40, 30}, {{0, 0, Grey(90)}, {39, 29, Grey(90)}, {2, 2, Grey(90)}}, {}},
      // Composites with a second image over the selection: average
      // (255 + 0) / 2 and (3 + 4) / 2; blend at 100 %; relief of a uniform
      // 3 x 3 mask, whose corner filters to 255 (sharp: count 4, 1200 · 9 / 4
      // + 128) or 240 (emboss), so 10 + 127 or 10 + 112; inside it is 128
      // and skipped.
      {360, {4, 4}, Uniform({255, 3, 100}), {1, 1, 2, 2, true}, {4, 4},
       {{1, 1, {127, 3, 75}}, {2, 2, {127, 3, 75}}, {3, 3, {255, 3, 100}}}, ChooseSecondImage(5, 5, {0, 4, 50})},
      {350, {4, 4}, Uniform({255, 3, 100}), {1, 1, 2, 2, true}, {4, 4},
       {{1, 1, {0, 4, 50}}, {2, 2, {0, 4, 50}}, {0, 0, {255, 3, 100}}}, ChooseSecondImage(5, 5, {0, 4, 50}, "100")},
      {340, {5, 5}, Uniform(Grey(10)), {1, 1, 3, 3, true}, {5, 5},
       {{1, 1, Grey(137)}, {2, 2, Grey(10)}, {0, 0, Grey(10)}}, ChooseSecondImage(3, 3, Grey(100))},
      {370, {5, 5}, Uniform(Grey(10)), {1, 1, 3, 3, true}, {5, 5},
       {{1, 1, Grey(122)}, {2, 2, Grey(10)}, {0, 0, Grey(10)}}, ChooseSecondImage(3, 3, Grey(100))},
  };
  // clang-format on
  for (const ImageRow& row : rows) RunImageRow(editor, row);
}

TEST(DispatchRows, TextCommandsCombineTheTextByTheirMode) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  // Under every glyph pixel: mode 1 (d + s) / 2 of green 128, mode 2
  // Y / 2 + 85 % of blue 128, mode 3 50 % of Y + red 128, mode 4 70 % of d.
  const struct {
    int command;
    Rgb image;
    Rgb underGlyph;
  } cases[] = {{410, kWhite, {127, 191, 127}},
               {420, kWhite, {127, 127, 235}},
               {430, kWhite, {255, 127, 127}},
               {440, {200, 100, 50}, {140, 70, 35}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "command " << c.command);
    LoadImageOf(editor, 160, 80, Uniform(c.image));
    SelectRegion(editor, 10, 8, 120, 48);
    editor.Command(c.command);
    AnswerTextPanel(editor, "凸凹");
    AnswerFontDialog(editor, {});
    ASSERT_TRUE(editor.Run());
    std::set<std::tuple<int, int, int>> colours;
    for (const Rgb& p : PixelsOf(editor.State().currentImage)) colours.insert({p.r, p.g, p.b});
    const std::set<std::tuple<int, int, int>> expected = {{c.image.r, c.image.g, c.image.b},
                                                          {c.underGlyph.r, c.underGlyph.g, c.underGlyph.b}};
    EXPECT_EQ(colours, expected);
  }
}

TEST(DispatchRows, PanelCommandsOpenTheirPanelOnlyWithAnImage) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  EditorState& state = editor.State();
  const struct {
    int command;
    PanelKind panel;
    const char* title;
  } cases[] = {{151, PanelKind::RgbTone, "色調（ＲＧＢ）の変更１"},
               {152, PanelKind::RgbTone, "色調（ＲＧＢ）の変更２"},
               {153, PanelKind::RgbTone, "色調（ＲＧＢ）の変更３"},
               {155, PanelKind::ToneCurve, "色調・輝度の補正"},
               {156, PanelKind::Gamma, "ガンマ値による補正"},
               {160, PanelKind::YshTone, "色調（ＹＳＨ）の変更"},
               {178, PanelKind::CustomFilter, "カスタムフィルター"},
               {191, PanelKind::RgbDistribution, "カラー分布（ＲＧＢ）"},
               {192, PanelKind::YshDistribution, "カラー分布（ＹＳＨ）"}};
  auto openPanels = [&state] {
    int open = 0;
    for (int kind = 0; kind < kPanelKindCount; ++kind) open += state.panels[static_cast<PanelKind>(kind)] != 0;
    return open;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "command " << c.command);
    editor.Command(c.command);
    ASSERT_TRUE(editor.Run());
    EXPECT_EQ(openPanels(), 0);
    LoadPattern(editor, 8, 6);
    editor.Command(c.command);
    ASSERT_TRUE(editor.Run());
    ASSERT_NE(state.panels[c.panel], 0);
    EXPECT_EQ(win::GetWindowText(state.panels[c.panel]), c.title);
    EXPECT_EQ(openPanels(), 1);
    // Discarding the image closes the panel with the display window.
    editor.Command(14);
    ASSERT_TRUE(editor.Run());
    EXPECT_EQ(openPanels(), 0);
  }
}

// clang-format off
TEST(DispatchRows, FileDialogsOfTheirCommandsAreTitledAndFiltered) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 8, 6);
  SelectRegion(editor, 1, 1, 4, 3);
  const std::pair<int, const char*> cases[] = {{11, "読込画像ファイル名"},  {12, "保存画像ファイル名"},
                                               {28, "貼付画像ファイル名"},  {29, "タイル貼付画像ファイル名"},
                                               {340, "マスク画像ファイル名"}, {350, "合成画像ファイル名"},
                                               {360, "合成画像ファイル名"}, {370, "マスク画像ファイル名"}};
  for (const auto& [command, expectedTitle] : cases) {
    SCOPED_TRACE(::testing::Message() << "command " << command);
    std::string title;
    std::string filter;
    editor.Command(command);
    editor.Then([&] {
      const win::HWND dialog = win::FindWindow(win::kFileDialogClass, nullptr);
      title = win::GetWindowText(dialog);
      const win::HWND list = win::GetDlgItem(dialog, win::IDC_FILTER_LIST);
      std::vector<char> text(static_cast<std::size_t>(win::SendMessage(list, win::LB_GETTEXTLEN, 0, 0)) + 1);
      win::SendMessage(list, win::LB_GETTEXT, 0, reinterpret_cast<win::LPARAM>(text.data()));
      filter = text.data();
    });
    editor.CancelFileDialog();
    ASSERT_TRUE(editor.Run());
    EXPECT_EQ(title, expectedTitle);
    EXPECT_EQ(filter, "ﾋﾞｯﾄﾏｯﾌﾟ ﾌｧｲﾙ (*.BMP)");
    EXPECT_NE(editor.State().displayWindow, 0);
    EXPECT_EQ(PixelOf(editor.State().currentImage, 7, 5), Pattern(7, 5));
  }
}

TEST(DispatchRows, FileAndEditCommands) {
  EditorHarness editor;
  // clang-format on
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 60, 40);
  EditorState& state = editor.State();
  std::vector<Rgb> pattern;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) pattern.push_back(Pattern(x, y));
  }
  // 21 takes the invert back; 13 reads the file again.
  for (const int restore : {21, 13}) {
    editor.Command(110);
    ASSERT_TRUE(editor.Run());
    ASSERT_NE(PixelsOf(state.currentImage), pattern);
    editor.Command(restore);
    ASSERT_TRUE(editor.Run());
    EXPECT_EQ(PixelsOf(state.currentImage), pattern) << restore;
    EXPECT_EQ(state.fileKind, kBmpDocument);
  }
  // 24 fits the window to the image again.
  win::MoveWindow(state.displayWindow, 0, 100, 300, 200, win::TRUE);
  ASSERT_TRUE(editor.Run());
  ASSERT_NE(ClientRectOf(state.displayWindow).right, 60);
  editor.Command(24);
  ASSERT_TRUE(editor.Run());
  EXPECT_EQ(ClientRectOf(state.displayWindow).right, 60);
  EXPECT_EQ(ClientRectOf(state.displayWindow).bottom, 40);
  // 14 ends the document, 99 the program.
  editor.Command(14);
  ASSERT_TRUE(editor.Run());
  EXPECT_EQ(state.displayWindow, 0);
  EXPECT_EQ(state.currentImage, 0);
  EXPECT_EQ(state.fileKind, kNoDocument);
  editor.Command(99);
  EXPECT_FALSE(editor.Run());
  EXPECT_EQ(editor.ExitCode(), 0);
}

TEST(DispatchRows, RegionCommandsByType) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  EditorState& state = editor.State();
  // 210 moves and 220 copies the selection: it waits to be placed.
  for (const auto& [command, mode] : {std::pair{210, kMouseMovingRegion}, std::pair{220, kMouseCopyingRegion}}) {
    LoadPattern(editor, 20, 16);
    SelectRegion(editor, 2, 2, 6, 5);
    editor.Command(command);
    ASSERT_TRUE(editor.Run());
    EXPECT_EQ(state.mouseMode, mode) << command;
    EXPECT_NE(state.floatingRegion, 0) << command;
  }
  // 230 lifts it into the extraction window; 240 takes that image back to
  // be placed.
  LoadPattern(editor, 20, 16);
  SelectRegion(editor, 2, 2, 6, 5);
  editor.Command(230);
  ASSERT_TRUE(editor.Run());
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  ASSERT_NE(state.panels[PanelKind::Extraction], 0);
  EXPECT_EQ(win::GetWindowText(state.panels[PanelKind::Extraction]), "画像抜き取り");
  editor.Command(240);
  ASSERT_TRUE(editor.Run());
  EXPECT_EQ(state.mouseMode, kMouseCopyingRegion);
  EXPECT_NE(state.floatingRegion, 0);
}

// clang-format off
TEST(DispatchRows, NumbersWithoutARowChangeNothing) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 8, 6);
  SelectRegion(editor, 1, 1, 4, 3);
  EditorState& state = editor.State();
  const std::vector<Rgb> before = PixelsOf(state.currentImage);
  const std::vector<Rgb> undoBefore = PixelsOf(state.undoImage);
  for (int command : {0, 10, 18, 20, 30, 33, 98, 100, 111, 150, 154, 157, 170, 179, 180, 189, 190, 193, 200, 211,
                      250, 300, 380, 400, 415, 490, 901, 5491}) {
    SCOPED_TRACE(::testing::Message() << "command " << command);
    SetCursorShape(kCursorWait);
    editor.Command(command);
    ASSERT_TRUE(editor.Run());
    EXPECT_EQ(win::SystemCursorOf(win::GetCursor()), win::IDC_WAIT);
    EXPECT_EQ(PixelsOf(state.currentImage), before);
    EXPECT_EQ(PixelsOf(state.undoImage), undoBefore);
    EXPECT_TRUE(state.selection.active);
    EXPECT_EQ(state.mouseMode, kMouseIdle);
    for (int kind = 0; kind < kPanelKindCount; ++kind) EXPECT_EQ(state.panels[static_cast<PanelKind>(kind)], 0);
  }
}

// Sends the command with the wait cursor showing and tells whether the
// arrow came back.
bool ArrowAfter(EditorHarness& editor, int command) {
  SetCursorShape(kCursorWait);
  // clang-format on
  win::SendMessage(editor.State().mainWindow, win::WM_COMMAND, static_cast<win::WPARAM>(command), 0);
  editor.Run();
  return win::SystemCursorOf(win::GetCursor()) == win::IDC_ARROW;
}

// clang-format off
TEST(Dispatch, TheArrowComesBackAfterTheCommandsMarkedForIt) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  // Without a document each command refuses; the cursor rule still holds.
  const std::pair<int, bool> cases[] = {{13, true},  {14, true},  {16, true},  {21, true},  {22, false},
                                        {23, false}, {24, false}, {181, true}, {210, true}, {230, true},
                                        {310, false}, {340, false}, {350, false}, {360, false}, {410, false},
                                        {480, false}};
  for (const auto& [command, arrow] : cases) EXPECT_EQ(ArrowAfter(editor, command), arrow) << command;
  // clang-format on
}

TEST(Dispatch, RegionCommandsDoNothingWhileARegionWaitsToBePlaced) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  for (int mode : {kMouseMovingRegion, kMouseCopyingRegion}) {
    editor.State().mouseMode = mode;
    for (int command : {210, 220, 230, 240}) {
      SetCursorShape(kCursorSizeAll);
      win::SendMessage(editor.State().mainWindow, win::WM_COMMAND, static_cast<win::WPARAM>(command), 0);
      EXPECT_EQ(win::SystemCursorOf(win::GetCursor()), win::IDC_SIZEALL) << command;
      EXPECT_EQ(editor.State().mouseMode, mode);
    }
  }
}

TEST(Dispatch, Command22MakesTheNextPressStartABandAndCommand23ClearsTheSelection) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  EditorState& state = editor.State();
  ASSERT_TRUE(SelectWithMouse(editor, {2, 2}, {20, 20}));
  editor.Command(22);
  editor.Run();
  EXPECT_EQ(state.mouseMode, kMouseSelecting);
  EXPECT_TRUE(state.selection.active);
  editor.Command(23);
  editor.Run();
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_FALSE(state.selection.active);
  EXPECT_FALSE(state.outlineOn);
  EXPECT_EQ(state.bandSize.cx, 0);
  EXPECT_EQ(state.bandSize.cy, 0);
}

}  // namespace
}  // namespace kavora::testing
