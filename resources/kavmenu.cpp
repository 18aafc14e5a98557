/*
 * Builds the editor's menu bar as nested data. Small helpers make the three kinds of row, a
 * function per menu lists its rows in display order, and KavMenuTemplate wraps these lists as
 * pop-ups on the bar. Nothing is registered or shown here; the result is only a value.
 */
#include "resources/kavora_resources.h"

namespace kavora {
namespace {

using win::MenuTemplate;
using win::MenuTemplateItem;

// Each row carries its own command id, so moving a row does not change its command.
MenuTemplateItem Item(const char* text, unsigned id) { return MenuTemplateItem{text, id, false, {}}; }
MenuTemplateItem Separator() { return MenuTemplateItem{"", 0, true, {}}; }
// Pop-ups carry id 0, as separators do, so an id lookup cannot tell them apart by that number.
MenuTemplateItem Popup(const char* text, MenuTemplate rows) {
  return MenuTemplateItem{text, 0, false, std::move(rows)};
}

// The menus laid out as they show, one row of items a line.
// clang-format off
MenuTemplate FileMenu() {
  return {Item("画像読込(BMP)", 11), Item("画像保存(BMP)", 12), Separator(),
          Item("画像再読込", 13),    Item("画像破棄", 14),      Separator(),
          Item("画面ｲﾒｰｼﾞ読込", 15), Separator(),               Item("終了する", 99)};
}

// The ids skip 30 between the paste and the later shrink commands.
MenuTemplate EditMenu() {
  return {Item("取り消し", 21),     Separator(),
          Item("領域設定", 22),     Item("領域設定クリア", 23), Item("最適サイズ表示", 24), Separator(),
          Item("画像切り取り", 25), Item("画像縮小", 26),       Item("画像拡大", 27),       Separator(),
          Item("画像貼付", 28),     Item("画像貼付(ﾀｲﾙ)", 29),  Separator(),
          Item("画像縮小Ｂ", 31),   Item("画像縮小Ｃ", 32)};
}

// Ids do not follow the display order: 155 and 156 come after 160, and the rows 151 to 153 sit in
// a nested pop-up.
MenuTemplate FilterMenu() {
  return {Item("画像反転", 110),
          Separator(),
          Item("鏡像(x)", 120),
          Item("鏡像(y)", 130),
          Separator(),
          Item("グレー", 140),
          Separator(),
          Popup("色調(RGB)", {Item("色調(RGB)の加減(+-)", 151), Item("色調(RGB)の乗算1(%)", 152),
                              Item("色調(RGB)の乗算2(%)", 153)}),
          Item("色調(YSH)", 160),
          Item("色調・輝度の補正", 155),
          Item("ガンマ値による補正", 156),
          Separator(),
          Popup("フィルター", {Item("ぼかし", 171), Item("シャープ", 172), Item("ソフト", 173),
                               Item("輪郭強調", 174), Item("輪郭（エッジ）", 175), Item("エンボス", 176),
                               Item("最適（自然）化", 177), Item("カスタムフィルター", 178)}),
          Separator(),
          Popup("カラー分布", {Item("カラー分布（ＲＧＢ）", 191), Item("カラー分布（ＹＳＨ）", 192)})};
}

MenuTemplate MoveMenu() { return {Item("領域移動", 210), Item("領域複写", 220)}; }

// Here too the order on screen is not numeric; the rows start at 350 and end at 330.
MenuTemplate CompositeMenu() {
  return {Item("画像合成１", 350), Item("画像合成２", 360), Item("合成(ｼｬｰﾌﾟ)", 340), Item("合成(ｿﾌﾄ)", 370),
          Separator(),           Item("グラデ１", 310),   Item("グラデ２", 320),     Item("グラデ３", 330)};
}

MenuTemplate FontMenu() { return {Item("凸合成", 460), Item("凹合成", 470), Item("凸合成(強)", 480)}; }
// clang-format on

}  // namespace

// The last entry is a plain item on the bar itself, with the same id 99 as the last row of the
// first menu, so both give one command.
win::MenuTemplate KavMenuTemplate() {
  return {Popup("ファイル", FileMenu()),
          Popup("編集", EditMenu()),
          Popup("機能１(ﾌｨﾙﾀ－)", FilterMenu()),
          Popup("機能２(移動)", MoveMenu()),
          Popup("機能３(合成)", CompositeMenu()),
          Popup("機能４(ﾌｫﾝﾄ)", FontMenu()),
          Item("終了する", 99)};
}

}  // namespace kavora
