// The two colour distribution windows through the menu: their place, size
// and buttons, the counts, the bars and strips on the screen, the zoom
// buttons, the refresh notice, and closing.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "panels/distribution_windows.h"
#include "platform/user/window.h"
#include "tests/app/compose_driver.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

const std::vector<std::string> kRgbItem{"機能１(ﾌｨﾙﾀ－)", "カラー分布", "カラー分布（ＲＧＢ）"};
const std::vector<std::string> kYshItem{"機能１(ﾌｨﾙﾀ－)", "カラー分布", "カラー分布（ＹＳＨ）"};

void OpenBoth(EditorHarness& editor) {
  editor.ChooseMenu(kRgbItem);
  editor.ChooseMenu(kYshItem);
  editor.Run();
}

// The only non-zero entry of a count table of n entries, as (index, count).
std::pair<int, int> OnlyEntry(const std::int32_t* counts, int n) {
  std::pair<int, int> found{-1, 0};
  for (int i = 0; i < n; ++i) {
    if (counts[i] == 0) continue;
    if (found.first >= 0) return {-2, 0};
    found = {i, counts[i]};
  }
  return found;
}

// Screen point of a window's client point.
Rgb ClientPixel(EditorHarness& editor, win::HWND window, int x, int y) {
  const win::POINT p = editor.ScreenOfClient(window, {x, y});
  return ScreenPixel(editor.Session(), p.x, p.y);
}

struct PureColourCase {
  Rgb colour;
  int luminance;
  int saturation;
  int hue;
};

TEST(DistributionWindows, CountPureRedGreenAndBlue) {
  const PureColourCase cases[] = {
      {{255, 0, 0}, 76, 194, 113},
      {{0, 255, 0}, 150, 212, 224},
      {{0, 0, 255}, 28, 228, 352},
  };
  for (const PureColourCase& c : cases) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadImageOf(editor, 4, 2, Uniform(c.colour));
    OpenBoth(editor);
    const RgbDistribution& rgb = ShownRgbDistribution();
    const YshDistribution& ysh = ShownYshDistribution();
    ASSERT_EQ(rgb.valid, 1);
    ASSERT_EQ(ysh.valid, 1);
    EXPECT_EQ(OnlyEntry(rgb.red, 256), std::make_pair(c.colour.r, 8));
    EXPECT_EQ(OnlyEntry(rgb.green, 256), std::make_pair(c.colour.g, 8));
    EXPECT_EQ(OnlyEntry(rgb.blue, 256), std::make_pair(c.colour.b, 8));
    EXPECT_EQ(OnlyEntry(rgb.luminance, 256), std::make_pair(c.luminance, 8));
    EXPECT_EQ(OnlyEntry(ysh.luminance, 256), std::make_pair(c.luminance, 8));
    EXPECT_EQ(OnlyEntry(ysh.saturation, 256), std::make_pair(c.saturation, 8));
    EXPECT_EQ(OnlyEntry(ysh.hue, 360), std::make_pair(c.hue, 8));
    // The hue strip of the YSH window (opened last, on top) shows the
    // colour of the mean luminance and saturation at that hue only.
    const auto sample = static_cast<std::int32_t>(HueSampleColour(static_cast<std::int16_t>(c.luminance),
                                                                  static_cast<std::int16_t>(c.saturation),
                                                                  static_cast<std::int16_t>(c.hue)));
    const PanelUnits u = CurrentPanelUnits();
    const win::HWND window = editor.State().panels[PanelKind::YshDistribution];
    const int stripY = u.ch / 2 + 2 * (u.ch + 72) + 75;
    const int x = 4 * u.cw + 1;
    EXPECT_EQ(ClientPixel(editor, window, x + c.hue, stripY),
              (Rgb{ColourRed(sample), ColourGreen(sample), ColourBlue(sample)}));
    EXPECT_EQ(ClientPixel(editor, window, x + c.hue - 1, stripY), (Rgb{0, 0, 0}));
  }
}

struct LayoutCase {
  const std::vector<std::string>* item;
  PanelKind kind;
  const char* title;
  int ids;
  int graphs;
};

TEST(DistributionWindows, OpenAtTheirPlaceWithTheirSizeAndButtons) {
  const LayoutCase cases[] = {
      {&kRgbItem, PanelKind::RgbDistribution, "カラー分布（ＲＧＢ）", 5400, 4},
      {&kYshItem, PanelKind::YshDistribution, "カラー分布（ＹＳＨ）", 5500, 3},
  };
  for (const LayoutCase& c : cases) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadPattern(editor, 30, 20);
    editor.ChooseMenu(*c.item);
    editor.Run();
    const win::HWND window = editor.State().panels[c.kind];
    ASSERT_NE(window, 0) << c.title;
    EXPECT_EQ(win::GetWindowText(window), c.title);
    EXPECT_EQ(win::GetWindow(window, win::GW_OWNER), editor.State().displayWindow);
    const PanelUnits u = CurrentPanelUnits();
    int width = 12 * u.cw + 256;
    if (c.graphs == 3) width = std::max(width, 5 * u.cw + 360);
    win::RECT r;
    win::GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, width) << c.title;
    EXPECT_EQ(r.bottom - r.top, c.graphs * (u.ch + 72) + 3 * u.ch / 2) << c.title;
    const struct {
      int id;
      const char* text;
      int y;
    } buttons[] = {{c.ids + 9, "戻 る", u.ch}, {c.ids + 1, "拡 大", 3 * u.ch}, {c.ids + 2, "縮 小", 5 * u.ch}};
    for (const auto& b : buttons) {
      const win::HWND button = win::GetDlgItem(window, b.id);
      ASSERT_NE(button, 0) << b.text;
      EXPECT_EQ(win::GetWindowText(button), b.text);
      win::RECT br;
      win::GetWindowRect(button, &br);
      const win::POINT origin = editor.ScreenOfClient(window, {0, 0});
      EXPECT_EQ(br.left - origin.x, width - 7 * u.cw) << b.text;
      EXPECT_EQ(br.top - origin.y, b.y) << b.text;
      EXPECT_EQ(br.right - br.left, 6 * u.cw) << b.text;
      EXPECT_EQ(br.bottom - br.top, 5 * u.ch / 4) << b.text;
    }
    // Choosing it again opens no second window; 戻 る closes it.
    editor.ChooseMenu(*c.item);
    editor.Run();
    EXPECT_EQ(editor.State().panels[c.kind], window);
    ClickButton(editor, win::GetDlgItem(window, c.ids + 9));
    editor.Run();
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(editor.State().panels[c.kind], 0);
  }
}

// Rows of the bar in column c of graph n, counted upward from the row just
// above the frame's bottom line while the pixel has the colour.
int BarHeight(EditorHarness& editor, win::HWND window, int n, int c, Rgb colour) {
  const PanelUnits u = CurrentPanelUnits();
  const int anchorY = u.ch / 2 + n * (u.ch + 72) + 74;
  int h = 0;
  while (h < 80 && ClientPixel(editor, window, 4 * u.cw + 1 + c, anchorY - 2 - h) == colour) ++h;
  return h;
}

TEST(DistributionWindows, BarsScaleToTheTallestColumnAndTheZoomButtonsStopAtOne) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  // 30 pixels of red 0 and 6 of red 255 (green and blue 0).
  LoadImageOf(editor, 6, 6, [](int x, int) { return Rgb{x == 5 ? 255 : 0, 0, 0}; });
  editor.ChooseMenu(kRgbItem);
  editor.Run();
  const win::HWND window = editor.State().panels[PanelKind::RgbDistribution];
  ASSERT_NE(window, 0);
  const Rgb red{255, 0, 0};
  EXPECT_EQ(BarHeight(editor, window, 0, 0, red), 72);
  EXPECT_EQ(BarHeight(editor, window, 0, 255, red), 6 * 72 / 30);
  EXPECT_EQ(BarHeight(editor, window, 0, 128, red), 0);
  EXPECT_EQ(BarHeight(editor, window, 1, 0, {0, 255, 0}), 72);
  EXPECT_EQ(BarHeight(editor, window, 3, 0, {128, 128, 128}), 72);

  const win::HWND enlarge = win::GetDlgItem(window, 5401);
  const win::HWND reduce = win::GetDlgItem(window, 5402);
  for (int i = 0; i < 3; ++i) ClickButton(editor, enlarge);
  editor.Run();
  EXPECT_EQ(RgbDistributionZoom(), 4);
  // max 30 / 4 = 7: the 6 pixels of red 255 make 6 * 72 / 7 rows.
  EXPECT_EQ(BarHeight(editor, window, 0, 255, red), 6 * 72 / 7);
  EXPECT_EQ(BarHeight(editor, window, 0, 0, red), 72);
  for (int i = 0; i < 5; ++i) ClickButton(editor, reduce);
  editor.Run();
  EXPECT_EQ(RgbDistributionZoom(), 1);
  EXPECT_EQ(BarHeight(editor, window, 0, 255, red), 6 * 72 / 30);
}

// Zoomed past the largest count the divided maximum is 0: every column
// with a count is drawn at the full height, the others not at all.
TEST(DistributionWindows, ZoomedPastTheLargestCountCountedColumnsFillTheGraph) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadImageOf(editor, 4, 2, [](int x, int) { return Rgb{x == 0 ? 200 : 0, 0, 0}; });
  editor.ChooseMenu(kRgbItem);
  editor.Run();
  const win::HWND window = editor.State().panels[PanelKind::RgbDistribution];
  ASSERT_NE(window, 0);
  const Rgb red{255, 0, 0};
  EXPECT_EQ(BarHeight(editor, window, 0, 200, red), 2 * 72 / 6);
  for (int i = 0; i < 6; ++i) ClickButton(editor, win::GetDlgItem(window, 5401));
  editor.Run();
  ASSERT_EQ(RgbDistributionZoom(), 7);
  EXPECT_EQ(BarHeight(editor, window, 0, 0, red), 72);
  EXPECT_EQ(BarHeight(editor, window, 0, 200, red), 72);
  EXPECT_EQ(BarHeight(editor, window, 0, 100, red), 0);
}

TEST(DistributionWindows, StripsShowTheRampsAndTheHueColours) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadImageOf(editor, 5, 5, Uniform({90, 90, 90}));
  const PanelUnits u = CurrentPanelUnits();
  const int x = 4 * u.cw + 1;
  const auto stripY = [&u](int n) { return u.ch / 2 + n * (u.ch + 72) + 74 + 1; };
  // Both windows open at the same place: one at a time.
  editor.ChooseMenu(kRgbItem);
  editor.Run();
  const win::HWND rgb = editor.State().panels[PanelKind::RgbDistribution];
  EXPECT_EQ(ClientPixel(editor, rgb, x + 200, stripY(0)), (Rgb{200, 0, 0}));
  EXPECT_EQ(ClientPixel(editor, rgb, x + 200, stripY(1)), (Rgb{0, 200, 0}));
  EXPECT_EQ(ClientPixel(editor, rgb, x + 200, stripY(2) + u.ch / 2 - 2), (Rgb{0, 0, 200}));
  EXPECT_EQ(ClientPixel(editor, rgb, x + 200, stripY(2) + u.ch / 2 - 1), (Rgb{0, 0, 0}));
  EXPECT_EQ(ClientPixel(editor, rgb, x + 17, stripY(3)), (Rgb{17, 17, 17}));
  ClickButton(editor, win::GetDlgItem(rgb, 5409));
  editor.ChooseMenu(kYshItem);
  editor.Run();
  const win::HWND ysh = editor.State().panels[PanelKind::YshDistribution];
  // A grey image: every pixel in hue 0 and saturation 0; the hue strip is
  // black except column 0, which shows the grey.
  EXPECT_EQ(OnlyEntry(ShownYshDistribution().hue, 360), std::make_pair(0, 25));
  EXPECT_EQ(OnlyEntry(ShownYshDistribution().saturation, 256), std::make_pair(0, 25));
  EXPECT_EQ(ClientPixel(editor, ysh, x, stripY(2)), (Rgb{90, 90, 90}));
  EXPECT_EQ(ClientPixel(editor, ysh, x + 1, stripY(2)), (Rgb{0, 0, 0}));
  EXPECT_EQ(ClientPixel(editor, ysh, x + 359, stripY(2)), (Rgb{0, 0, 0}));
  // No strip under the saturation graph: the panel's grey.
  EXPECT_EQ(ClientPixel(editor, ysh, x + 10, stripY(1)), (Rgb{192, 192, 192}));
}

TEST(DistributionWindows, TheRefreshNoticeRecountsAndKeepsTheZoom) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadImageOf(editor, 8, 8, Uniform({10, 20, 30}));
  EditorState& state = editor.State();
  // The YSH window opens over the RGB one: each zoomed while it is on top.
  editor.ChooseMenu(kRgbItem);
  editor.Run();
  ClickButton(editor, win::GetDlgItem(state.panels[PanelKind::RgbDistribution], 5401));
  editor.ChooseMenu(kYshItem);
  editor.Run();
  ClickButton(editor, win::GetDlgItem(state.panels[PanelKind::YshDistribution], 5501));
  editor.Run();
  ASSERT_EQ(RgbDistributionZoom(), 2);
  editor.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "画像反転"});
  editor.Run();
  EXPECT_EQ(OnlyEntry(ShownRgbDistribution().red, 256), std::make_pair(245, 64));
  EXPECT_EQ(OnlyEntry(ShownYshDistribution().luminance, 256).second, 64);
  EXPECT_EQ(RgbDistributionZoom(), 2);
  EXPECT_EQ(YshDistributionZoom(), 2);
  // A gradient sends no notice: the windows keep the earlier counts.
  SelectRegion(editor, 0, 0, 4, 4);
  editor.ChooseMenu({"機能３(合成)", "グラデ１"});
  editor.Run();
  EXPECT_EQ(OnlyEntry(ShownRgbDistribution().red, 256), std::make_pair(245, 64));
  // The next notice counts the selection current at that moment, only its
  // pixels inside the image.
  state.selection = {6, 5, 10, 10, true};
  editor.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "グレー"});
  editor.Run();
  const int grey = (30 * 245 + 59 * 235 + 11 * 225) / 100;
  EXPECT_EQ(OnlyEntry(ShownRgbDistribution().red, 256), std::make_pair(grey, 6));
  EXPECT_EQ(OnlyEntry(ShownYshDistribution().hue, 360), std::make_pair(0, 6));
}

TEST(DistributionWindows, CloseWithTheDisplayWindowAndOpenAgainAfterALoad) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 20, 20);
  EditorState& state = editor.State();
  OpenBoth(editor);
  ASSERT_NE(state.panels[PanelKind::RgbDistribution], 0);
  ASSERT_NE(state.panels[PanelKind::YshDistribution], 0);
  editor.ClickSystemClose(state.panels[PanelKind::YshDistribution]);
  editor.Run();
  EXPECT_EQ(state.panels[PanelKind::YshDistribution], 0);
  editor.ChooseMenu({"ファイル", "画像破棄"});
  editor.Run();
  EXPECT_EQ(state.panels[PanelKind::RgbDistribution], 0);
  // Without an image the commands open nothing.
  OpenBoth(editor);
  EXPECT_EQ(state.panels[PanelKind::RgbDistribution], 0);
  EXPECT_EQ(state.panels[PanelKind::YshDistribution], 0);
  LoadPattern(editor, 20, 20);
  OpenBoth(editor);
  EXPECT_NE(state.panels[PanelKind::RgbDistribution], 0);
  EXPECT_NE(state.panels[PanelKind::YshDistribution], 0);
  EXPECT_EQ(RgbDistributionZoom(), 1);
}

}  // namespace
}  // namespace kavora::testing
