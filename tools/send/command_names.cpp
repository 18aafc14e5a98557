/*
 * Builds the list of editor commands that kavora-send shows and searches. Two constant tables feed
 * it: single commands with a name each, and families whose names are counted up from a first
 * number. CommandNames joins both, looks up each number's text in the menu template and sorts by
 * number. CommandNumber searches that same list, so a name that is listed can also be sent. No
 * state is kept between calls; each call builds the list anew.
 */
#include "tools/send/command_names.h"

#include <algorithm>

#include "app/editor.h"
#include "resources/kavora_resources.h"

namespace kavora_send {
namespace {

// A command with a name of its own. Commands that lie in a numbered range are written as the
// range's first number plus an offset, so those rows depend on the order within the range.
struct Row {
  int number;
  const char* name;
};

// clang-format off
constexpr Row kNamed[] = {
    {KAVORA_CMD_LOAD_BMP, "load-bmp"},           {KAVORA_CMD_SAVE_BMP, "save-bmp"},
    {KAVORA_CMD_RELOAD, "reload"},               {KAVORA_CMD_DISCARD, "discard"},
    {KAVORA_CMD_SCREEN_CAPTURE, "screen-capture"},
    {KAVORA_CMD_JPEG_LOAD, "jpeg-load"},         {KAVORA_CMD_JPEG_SAVE, "jpeg-save"},
    {KAVORA_CMD_UNDO, "undo"},                   {KAVORA_CMD_SET_SELECTION, "set-selection"},
    {KAVORA_CMD_CLEAR_SELECTION, "clear-selection"},
    {KAVORA_CMD_FIT_WINDOW, "fit-window"},       {KAVORA_CMD_CROP, "crop"},
    {KAVORA_CMD_REDUCE, "reduce"},               {KAVORA_CMD_ENLARGE, "enlarge"},
    {KAVORA_CMD_PASTE, "paste"},                 {KAVORA_CMD_PASTE_TILE, "paste-tile"},
    {KAVORA_CMD_REDUCE_B, "reduce-b"},           {KAVORA_CMD_REDUCE_C, "reduce-c"},
    {KAVORA_CMD_EXIT, "exit"},
    {KAVORA_CMD_INVERT, "invert"},               {KAVORA_CMD_MIRROR_X, "mirror-x"},
    {KAVORA_CMD_MIRROR_Y, "mirror-y"},           {KAVORA_CMD_GRAY, "gray"},
    {KAVORA_CMD_RGB_TONE_FIRST, "rgb-add"},      {KAVORA_CMD_RGB_TONE_FIRST + 1, "rgb-multiply-1"},
    {KAVORA_CMD_RGB_TONE_LAST, "rgb-multiply-2"},
    {KAVORA_CMD_TONE_CURVE, "tone-curve"},       {KAVORA_CMD_GAMMA, "gamma"},
    {KAVORA_CMD_YSH_TONE, "ysh-tone"},
    {KAVORA_CMD_FIRST_FILTER, "blur"},           {KAVORA_CMD_FIRST_FILTER + 1, "sharp"},
    {KAVORA_CMD_FIRST_FILTER + 2, "soft"},       {KAVORA_CMD_FIRST_FILTER + 3, "edge-emphasis"},
    {KAVORA_CMD_FIRST_FILTER + 4, "edge"},       {KAVORA_CMD_FIRST_FILTER + 5, "emboss"},
    {KAVORA_CMD_LAST_FIXED_FILTER, "natural"},   {KAVORA_CMD_CUSTOM_FILTER, "custom-filter"},
    {KAVORA_CMD_RGB_DISTRIBUTION, "rgb-distribution"},
    {KAVORA_CMD_YSH_DISTRIBUTION, "ysh-distribution"},
    {KAVORA_CMD_REGION_MOVE, "region-move"},     {KAVORA_CMD_REGION_COPY, "region-copy"},
    {KAVORA_CMD_REGION_EXTRACT, "region-extract"},
    {KAVORA_CMD_REGION_REINSERT, "region-reinsert"},
    {KAVORA_CMD_SHARP_RELIEF_MASK, "relief-sharp"},
    {KAVORA_CMD_BLEND, "blend"},                 {KAVORA_CMD_AVERAGE, "average"},
    {KAVORA_CMD_SOFT_RELIEF_MASK, "relief-soft"},
};
// clang-format on

// The families numbered in steps: NAME-1, NAME-2, ...
struct Family {
  // first and last are both included. step must be above 0, or the loop in CommandNames would not
  // end.
  int first;
  int last;
  int step;
  const char* name;
};

// The name carries no dash or number; CommandNames appends them. A step of 10 means that only
// every tenth number is a command of the family.
constexpr Family kFamilies[] = {
    {KAVORA_CMD_DITHER_FIRST, KAVORA_CMD_DITHER_LAST, 1, "dither"},
    {KAVORA_CMD_GRADIENT_FIRST, KAVORA_CMD_GRADIENT_LAST, 10, "gradient"},
    {KAVORA_CMD_TEXT_EFFECT_FIRST, KAVORA_CMD_TEXT_EFFECT_LAST, 10, "text-effect"},
};

// The text of the menu item with the command id, searched through the
// sub-menus; empty when there is none.
std::string MenuText(const win::MenuTemplate& menu, unsigned id) {
  // Depth first, in menu order, and the first item with a text wins.
  for (const win::MenuTemplateItem& item : menu) {
    // An item that opens a sub-menu is searched but its own id is not compared. An empty result
    // means the search goes on with the next item.
    if (!item.popup.empty()) {
      if (std::string text = MenuText(item.popup, id); !text.empty()) return text;
    } else if (!item.separator && item.id == id) {
      return item.text;
    }
  }
  return {};
}

}  // namespace

std::vector<CommandName> CommandNames() {
  // Made once per list and captured by add, so that the lookups share one template.
  const win::MenuTemplate menu = kavora::KavMenuTemplate();
  std::vector<CommandName> names;
  auto add = [&](int number, std::string name) {
    names.push_back({number, std::move(name), MenuText(menu, static_cast<unsigned>(number))});
  };
  for (const Row& row : kNamed) add(row.number, row.name);
  for (const Family& family : kFamilies) {
    // The suffix counts members and not command numbers: with step 10, the number first + 20 gives
    // 20 / 10 + 1 = 3, hence 'gradient-3'.
    for (int number = family.first; number <= family.last; number += family.step)
      add(number, std::string(family.name) + "-" + std::to_string((number - family.first) / family.step + 1));
  }
  // The tables are grouped by subject, so the order by number has to be made here.
  std::sort(names.begin(), names.end(),
            [](const CommandName& a, const CommandName& b) { return a.number < b.number; });
  return names;
}

// The match is exact, including case. A name that is not found gives nothing rather than a number,
// since 0 could be taken for a command.
std::optional<int> CommandNumber(const std::string& name) {
  for (const CommandName& command : CommandNames())
    if (command.name == name) return command.number;
  return std::nullopt;
}

}  // namespace kavora_send
