// Commands 340, 350, 360 and 370: a second image read from a BMP file
// combined into the selection (blended by a percentage, averaged, or its
// relief added as a mask). No undo snapshot, no panel refresh notice; the
// selection stays.
#pragma once

#include "platform/kernel/translation.h"
#include "platform/types.h"

namespace kavora {

inline constexpr const char* kCompositeFileTitle = win::N_("合成画像ファイル名");
inline constexpr const char* kMaskFileTitle = win::N_("マスク画像ファイル名");
inline constexpr const char* kCompositePercentTitle = win::N_("合成度合（0% ～ 100%）");
// Screen position of the percentage question.
inline constexpr int kCompositePercentX = 300;
inline constexpr int kCompositePercentY = 200;

// 350: BlendRegion with the percentage the user types (0..100).
int CompositeCommand1(win::HWND display);
// 360: AverageRegion.
int CompositeCommand2(win::HWND display);
// 340 (type 1, sharp relief) and 370 (type 2, soft relief).
int MaskCompositeCommand(win::HWND display, int type);

}  // namespace kavora
