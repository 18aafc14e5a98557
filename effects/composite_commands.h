// Commands 340, 350, 360 and 370: a second image read from a BMP file
// combined into the selection (blended by a percentage, averaged, or its
// relief added as a mask). No undo snapshot, no panel refresh notice; the
// selection stays.
#pragma once

#include "ops/composite/mask_composite.h"
#include "platform/kernel/translation.h"
#include "platform/kernel/types.h"

namespace kavora {

inline constexpr const char* kCompositeFileTitle = win::N_("合成画像ファイル名");
inline constexpr const char* kMaskFileTitle = win::N_("マスク画像ファイル名");
inline constexpr const char* kCompositePercentTitle = win::N_("合成度合（0% ～ 100%）");
// Screen position of the percentage question.
inline constexpr int kCompositePercentX = 300;
inline constexpr int kCompositePercentY = 200;

// The two plain combinations of a second image.
enum class CompositeKind {
  kBlend,    // 350: BlendRegion with the percentage the user types (0..100)
  kAverage,  // 360: AverageRegion
};

int CompositeCommand(win::HWND display, CompositeKind kind);
// 340 (the sharp relief) and 370 (the soft relief).
int MaskCompositeCommand(win::HWND display, MaskRelief relief);

}  // namespace kavora
