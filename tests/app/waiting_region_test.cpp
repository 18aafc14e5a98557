// A lifted region waiting to be placed (mouse mode 9821/9822): the commands
// that would replace it or end its mode are refused until it is dropped,
// whether chosen from the menu or sent by another program; the display
// window's hold on the mouse ends with every release; and a release away
// from the picture leaves the region waiting, as a release over another
// window would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "effects/text_input_panel.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/user/input_state.h"
#include "platform/user/window.h"
#include "tests/app/compose_driver.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

const Rgb kGrey{192, 192, 192};

// Loads an 80 x 60 pattern and lifts the selection (10, 10, 20, 15) with
// 領域移動 from the menu.
void LiftRegion(EditorHarness& editor) {
  LoadPattern(editor, 80, 60);
  SelectRegion(editor, 10, 10, 20, 15);
  editor.ChooseMenu({"機能２(移動)", "領域移動"});
  editor.Run();
}

// Whether a dialog or panel of a refused command came up.
bool AskedForInput(EditorHarness& editor) {
  return editor.FindTopWindow(win::kFileDialogClass) != 0 || editor.State().panels[PanelKind::StringInput] != 0;
}

TEST(WaitingRegion, CommandsThatWouldLoseItAreRefusedFromTheMenuAndFromOutside) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LiftRegion(editor);
  EditorState& state = editor.State();
  ASSERT_EQ(state.mouseMode, kMouseMovingRegion);
  const ImageBlock waiting = state.floatingRegion;
  const ImageBlock preview = state.floatingPreview;
  ASSERT_NE(waiting, 0);
  const std::vector<Rgb> lifted = PixelsOf(state.currentImage);
  const struct {
    int command;
    std::vector<std::string> menu;  // empty: no menu item
  } cases[] = {
      {22, {"編集", "領域設定"}},          {23, {"編集", "領域設定クリア"}},
      {25, {"編集", "画像切り取り"}},      {26, {"編集", "画像縮小"}},
      {31, {"編集", "画像縮小Ｂ"}},        {32, {"編集", "画像縮小Ｃ"}},
      {27, {"編集", "画像拡大"}},          {28, {"編集", "画像貼付"}},
      {29, {"編集", "画像貼付(ﾀｲﾙ)"}},     {410, {}},
      {420, {}},                           {430, {}},
      {440, {}},                           {450, {}},
      {460, {"機能４(ﾌｫﾝﾄ)", "凸合成"}},   {470, {"機能４(ﾌｫﾝﾄ)", "凹合成"}},
      {480, {"機能４(ﾌｫﾝﾄ)", "凸合成(強)"}},
  };
  for (const auto& c : cases) {
    for (const bool fromMenu : {true, false}) {
      if (fromMenu && c.menu.empty()) continue;
      SCOPED_TRACE(::testing::Message() << c.command << (fromMenu ? " from the menu" : " from outside"));
      bool asked = false;
      if (fromMenu) {
        editor.ChooseMenu(c.menu);
      } else {
        editor.Command(c.command);
      }
      editor.Then([&] { asked = AskedForInput(editor); });
      ASSERT_TRUE(editor.Run()) << "the program ended";
      EXPECT_FALSE(asked);
      EXPECT_EQ(state.mouseMode, kMouseMovingRegion);
      EXPECT_EQ(state.floatingRegion, waiting);
      EXPECT_EQ(state.floatingPreview, preview);
      EXPECT_TRUE(state.selection.active);
      EXPECT_EQ(PixelsOf(state.currentImage), lifted);
    }
  }
  DropAt(editor, {40, 30});
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_EQ(state.floatingRegion, 0);
  EXPECT_EQ(PixelOf(state.currentImage, 40, 30), Pattern(10, 10));
  EXPECT_EQ(PixelOf(state.currentImage, 59, 44), Pattern(29, 24));
  EXPECT_EQ(PixelOf(state.currentImage, 10, 10), kGrey);
}

TEST(WaitingRegion, EveryReleaseLetsGoOfTheMouseSoTheMenuWorksAgain) {
  // What another program sends while the left button is held in the
  // display window: a resize during a region drag, or 領域設定クリア
  // during a selecting drag (which ends the selecting mode).
  const struct {
    const char* name;
    bool lift;    // hold the button in a region drag, else in a band
    int command;  // sent while the button is held
  } cases[] = {
      {"crop during a region drag", true, 25},    {"reduce during a region drag", true, 26},
      {"reduce C during a region drag", true, 32}, {"enlarge during a region drag", true, 27},
      {"clearing during a band", false, 23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    EditorState& state = editor.State();
    if (c.lift) {
      LiftRegion(editor);
    } else {
      LoadPattern(editor, 80, 60);
    }
    const win::HWND display = state.displayWindow;
    editor.Press(display, {5, 5});
    editor.Then([&] {
      const win::POINT p = editor.ScreenOfClient(display, {40, 30});
      editor.Session().InjectMouseMove(p.x, p.y);
    });
    editor.Run();
    ASSERT_EQ(win::GetCapture(), display);
    editor.Command(c.command);
    editor.Run();
    editor.Release(display, {40, 30});
    editor.Run();
    EXPECT_EQ(win::GetCapture(), 0);
    EXPECT_EQ(state.mouseMode, kMouseIdle);
    if (c.lift) {
      EXPECT_EQ(state.floatingRegion, 0);
      EXPECT_EQ(ImageSizeOf(state.currentImage).cx, 80);
      EXPECT_EQ(PixelOf(state.currentImage, 40, 30), Pattern(10, 10));
    }
    // The menu bar answers clicks again.
    const std::vector<Rgb> before = PixelsOf(state.currentImage);
    InvertThroughMenu(editor);
    EXPECT_NE(PixelsOf(state.currentImage), before);
  }
}

TEST(WaitingRegion, ReleasedAwayFromThePictureItKeepsWaitingWhereItLastWasShown) {
  // A 500 x 60 picture is wider than the screen: the display window has a
  // horizontal scroll bar below the view.
  using AwayPoint = win::POINT (*)(const win::RECT& client);
  const struct {
    const char* name;
    bool wide;
    AwayPoint away;  // the client point of the release
  } cases[] = {
      {"below and right of the window", false,
       [](const win::RECT& r) { return win::POINT{r.right + 30, r.bottom + 40}; }},
      {"left of the window", false, [](const win::RECT& r) { return win::POINT{-200, r.bottom / 2}; }},
      {"over the scroll bar", true, [](const win::RECT& r) { return win::POINT{r.right / 2, r.bottom - 3}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HarnessOptions options;
    if (c.wide) options.screenWidth = 400;
    EditorHarness editor(options);
    ASSERT_EQ(editor.Start(), 1);
    LoadPattern(editor, c.wide ? 500 : 80, 60);
    EditorState& state = editor.State();
    SelectRegion(editor, 10, 10, 20, 15);
    editor.ChooseMenu({"機能２(移動)", "領域移動"});
    editor.Run();
    ASSERT_EQ(state.mouseMode, kMouseMovingRegion);
    const ImageBlock waiting = state.floatingRegion;
    const std::vector<Rgb> lifted = PixelsOf(state.currentImage);
    const win::HWND display = state.displayWindow;
    const win::POINT away = c.away(ClientRectOf(display));
    editor.Press(display, {1, 1});
    editor.Then([&] {
      for (const win::POINT to : {win::POINT{20, 15}, win::POINT{30, 25}, away}) {
        const win::POINT p = editor.ScreenOfClient(display, to);
        editor.Session().InjectMouseMove(p.x, p.y);
      }
    });
    editor.Release(display, away);
    editor.Run();
    EXPECT_EQ(win::GetCapture(), 0);
    EXPECT_EQ(state.mouseMode, kMouseMovingRegion);
    EXPECT_EQ(state.floatingRegion, waiting);
    EXPECT_EQ(state.selection.x, 30);
    EXPECT_EQ(state.selection.y, 25);
    EXPECT_EQ(PixelsOf(state.currentImage), lifted);
    // The region is shown where it waits, and a later drag places it.
    const win::POINT shown = editor.ScreenOfClient(display, {30, 25});
    const Rgb beneath = Pattern(30, 25);
    const Rgb region = Pattern(10, 10);
    EXPECT_EQ(ScreenPixel(editor.Session(), shown.x, shown.y),
              (Rgb{beneath.r * 50 / 100 + region.r * 50 / 100, beneath.g * 50 / 100 + region.g * 50 / 100,
                   beneath.b * 50 / 100 + region.b * 50 / 100}));
    DropAt(editor, {40, 30});
    EXPECT_EQ(state.mouseMode, kMouseIdle);
    EXPECT_EQ(PixelOf(state.currentImage, 40, 30), Pattern(10, 10));
    EXPECT_EQ(PixelOf(state.currentImage, 10, 10), kGrey);
  }
}

}  // namespace
}  // namespace kavora::testing
