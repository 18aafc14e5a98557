/*
 * Builds the main menu bar as a tree of template items: each menu function returns the rows of one
 * popup, and KavMenuTemplate puts them together with Popup and Item. Texts go through win::Tr
 * while the tree is being built, so a template keeps the language chosen at that moment and
 * another language needs a new call.
 */
#include "platform/kernel/translation.h"
#include "resources/kavora_resources.h"

namespace kavora {
namespace {

using win::MenuTemplate;
using win::MenuTemplateItem;

using win::N_;

// The items take the marked Japanese texts and hold them in the chosen language.
MenuTemplateItem Item(const char* text, unsigned id) { return MenuTemplateItem{win::Tr(text), id, false, {}}; }
// The flag alone marks a separator. Its id of 0 is shared with popups, so 0 cannot tell the two
// apart.
MenuTemplateItem Separator() { return MenuTemplateItem{"", 0, true, {}}; }
// A popup carries no command of its own, only rows. They are taken by value and moved in, so a
// finished submenu is not copied again here.
MenuTemplateItem Popup(const char* text, MenuTemplate rows) {
  return MenuTemplateItem{win::Tr(text), 0, false, std::move(rows)};
}

// The menus laid out as they show, one row of items a line.
// clang-format off
MenuTemplate FileMenu() {
  return {Item(N_("画像読込(BMP)"), 11), Item(N_("画像保存(BMP)"), 12), Separator(),
          Item(N_("画像再読込"), 13),    Item(N_("画像破棄"), 14),      Separator(),
          Item(N_("画面ｲﾒｰｼﾞ読込"), 15), Separator(),               Item(N_("終了する"), 99)};
}

// The tests pass 23, 25, 26 and 27 to the editor as bare command numbers, so renumbering these
// items breaks them.
MenuTemplate EditMenu() {
  return {Item(N_("取り消し"), 21),     Separator(),
          Item(N_("領域設定"), 22),     Item(N_("領域設定クリア"), 23), Item(N_("最適サイズ表示"), 24), Separator(),
          Item(N_("画像切り取り"), 25), Item(N_("画像縮小"), 26),       Item(N_("画像拡大"), 27),       Separator(),
          Item(N_("画像貼付"), 28),     Item(N_("画像貼付(ﾀｲﾙ)"), 29),  Separator(),
          Item(N_("画像縮小Ｂ"), 31),   Item(N_("画像縮小Ｃ"), 32)};
}

// Popups nest here: 151 to 153, 171 to 178 and 191 to 192 sit one level deeper, and tests reach
// them by the Japanese texts along the path.
MenuTemplate FilterMenu() {
  return {Item(N_("画像反転"), 110),
          Separator(),
          Item(N_("鏡像(x)"), 120),
          Item(N_("鏡像(y)"), 130),
          Separator(),
          Item(N_("グレー"), 140),
          Separator(),
          Popup(N_("色調(RGB)"), {Item(N_("色調(RGB)の加減(+-)"), 151), Item(N_("色調(RGB)の乗算1(%)"), 152),
                              Item(N_("色調(RGB)の乗算2(%)"), 153)}),
          Item(N_("色調(YSH)"), 160),
          Item(N_("色調・輝度の補正"), 155),
          Item(N_("ガンマ値による補正"), 156),
          Separator(),
          Popup(N_("フィルター"), {Item(N_("ぼかし"), 171), Item(N_("シャープ"), 172), Item(N_("ソフト"), 173),
                               Item(N_("輪郭強調"), 174), Item(N_("輪郭（エッジ）"), 175), Item(N_("エンボス"), 176),
                               Item(N_("最適（自然）化"), 177), Item(N_("カスタムフィルター"), 178)}),
          Separator(),
          Popup(N_("カラー分布"), {Item(N_("カラー分布（ＲＧＢ）"), 191), Item(N_("カラー分布（ＹＳＨ）"), 192)})};
}

MenuTemplate MoveMenu() { return {Item(N_("領域移動"), 210), Item(N_("領域複写"), 220)}; }

// Position comes from the order of the rows, not from the ids: 340 stands after 360.
MenuTemplate CompositeMenu() {
  return {Item(N_("画像合成１"), 350), Item(N_("画像合成２"), 360), Item(N_("合成(ｼｬｰﾌﾟ)"), 340), Item(N_("合成(ｿﾌﾄ)"), 370),
          Separator(),           Item(N_("グラデ１"), 310),   Item(N_("グラデ２"), 320),     Item(N_("グラデ３"), 330)};
}

MenuTemplate FontMenu() { return {Item(N_("凸合成"), 460), Item(N_("凹合成"), 470), Item(N_("凸合成(強)"), 480)}; }
// clang-format on

}  // namespace

// The last entry is a plain item on the bar itself, with the same id 99 as the last row of the
// first popup.
win::MenuTemplate KavMenuTemplate() {
  return {Popup(N_("ファイル"), FileMenu()),
          Popup(N_("編集"), EditMenu()),
          Popup(N_("機能１(ﾌｨﾙﾀ－)"), FilterMenu()),
          Popup(N_("機能２(移動)"), MoveMenu()),
          Popup(N_("機能３(合成)"), CompositeMenu()),
          Popup(N_("機能４(ﾌｫﾝﾄ)"), FontMenu()),
          Item(N_("終了する"), 99)};
}

}  // namespace kavora
