// The two colour distribution windows, "カラー分布（ＲＧＢ）" and
// "カラー分布（ＹＳＨ）": histograms of the image or of the selection, each
// graph with a strip of the colours its columns stand for, "拡 大" and
// "縮 小" for the vertical scale and "戻 る" to close. An open window
// recounts on the panel refresh notice (5491 / 5591).
#pragma once

#include "ops/panel_math/rgb_distribution.h"
#include "ops/panel_math/ysh_distribution.h"
#include "platform/kernel/translation.h"
#include "platform/kernel/types.h"

namespace kavora {

inline constexpr const char* kRgbDistributionTitle = win::N_("カラー分布（ＲＧＢ）");
inline constexpr const char* kYshDistributionTitle = win::N_("カラー分布（ＹＳＨ）");
// Control ids: base + 1 enlarge, + 2 reduce, + 9 back, + 91 the refresh notice.
inline constexpr int kRgbDistributionIds = 5400;
inline constexpr int kYshDistributionIds = 5500;
inline constexpr int kDistributionEnlarge = 1;
inline constexpr int kDistributionReduce = 2;
inline constexpr int kDistributionBack = 9;
// Where the main window opens them.
inline constexpr int kDistributionX = 100;
inline constexpr int kDistributionY = 40;
// The height of every graph.
inline constexpr int kGraphHeight = 72;

// Commands 191 (kind 1, RGB) and 192 (kind 2, YSH).
int DistributionEntry(win::HWND display, int kind);

// Opens the window owned by owner at screen (x, y) and counts; 0 when it
// is open already, cannot be made, or there is no image to count.
int OpenRgbDistributionWindow(win::HWND owner, int x, int y);
int OpenYshDistributionWindow(win::HWND owner, int x, int y);

// Counts the current image (or the active selection's pixels inside it)
// into the record, with the wait cursor; 0 without a current image (the
// record then stays as it was).
int ComputeRgbDistribution(RgbDistribution& record);
int ComputeYshDistribution(YshDistribution& record);

// What the windows show: their records (kept after closing) and the zoom
// factor of the window, shared by all its graphs.
const RgbDistribution& ShownRgbDistribution();
const YshDistribution& ShownYshDistribution();
int RgbDistributionZoom();
int YshDistributionZoom();

}  // namespace kavora
