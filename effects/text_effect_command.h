// The text commands 410 to 480: a line of text asked for, drawn stretched
// over the selection in the command's colour and weight, and combined into
// the image by the command's text mode.
#pragma once

#include <cstdint>

#include "platform/gdi/font.h"
#include "platform/kernel/translation.h"
#include "platform/kernel/types.h"

namespace kavora {

// What the text input panel shows.
inline constexpr int kTextPanelX = 100;
inline constexpr int kTextPanelY = 100;
inline constexpr const char* kTextPanelTitle = win::N_("文字列入力");

// The face and height the font dialog starts from.
inline constexpr const char* kTextFontFace = "標準明朝";
inline constexpr int kTextFontHeight = 24;

// Marks a weight taken from the font dialog.
inline constexpr int kWeightFromFontDialog = -1;

// The settings of one text mode t (1..8).
struct TextCommandSettings {
  std::int32_t colour = 0;  // colour value of the glyphs
  int p = 0;                // the combination's parameter
  int weight = 0;           // or kWeightFromFontDialog
};

// The settings of mode t; null outside 1..8.
const TextCommandSettings* TextSettingsOf(int t);

// The program-wide font record of the text commands.
win::LOGFONT& TextCommandFont();

// Clears the text commands' font record, gives it the height 24 and the
// face "標準明朝", and runs the font dialog owned by owner with the colour
// preselected. After OK the record holds the choice; after cancel it keeps
// these defaults. The colour chosen is not used.
void ChooseTextFont(win::HWND owner, std::int32_t colour);

// Command 400 + 10 t: the text asked for with the text input panel, the
// font dialog, the block drawn over the selection in the mode's colour and
// weight, combined by mode t and shown. 1 when the text was put in; 0 (the
// image unchanged) without an active selection, when the panel is
// cancelled or left empty, for a mode outside 1..8, when the document
// changed while the panel or the dialog waited, or when the block cannot
// be made.
int TextEffectCommand(win::HWND display, int t);

}  // namespace kavora
