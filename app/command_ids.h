// The command numbers of the main window's WM_COMMAND (their numbers are
// the editor's protocol, app/editor.h), the bases their families count
// from, and the fixed ids and numbers of the main window.
#pragma once

#include "app/editor.h"

namespace kavora {

// File and edit.
inline constexpr int kCmdLoadBmp = KAVORA_CMD_LOAD_BMP;
inline constexpr int kCmdSaveBmp = KAVORA_CMD_SAVE_BMP;
inline constexpr int kCmdReload = KAVORA_CMD_RELOAD;
inline constexpr int kCmdDiscard = KAVORA_CMD_DISCARD;
inline constexpr int kCmdScreenCapture = KAVORA_CMD_SCREEN_CAPTURE;
inline constexpr int kCmdJpegLoad = KAVORA_CMD_JPEG_LOAD;
inline constexpr int kCmdJpegSave = KAVORA_CMD_JPEG_SAVE;
inline constexpr int kCmdUndo = KAVORA_CMD_UNDO;
inline constexpr int kCmdSetSelection = KAVORA_CMD_SET_SELECTION;
inline constexpr int kCmdClearSelection = KAVORA_CMD_CLEAR_SELECTION;
inline constexpr int kCmdFitWindow = KAVORA_CMD_FIT_WINDOW;
inline constexpr int kCmdCrop = KAVORA_CMD_CROP;
inline constexpr int kCmdReduce = KAVORA_CMD_REDUCE;
inline constexpr int kCmdEnlarge = KAVORA_CMD_ENLARGE;
inline constexpr int kCmdPaste = KAVORA_CMD_PASTE;
inline constexpr int kCmdPasteTile = KAVORA_CMD_PASTE_TILE;
inline constexpr int kCmdReduceB = KAVORA_CMD_REDUCE_B;
inline constexpr int kCmdReduceC = KAVORA_CMD_REDUCE_C;
inline constexpr int kCmdExit = KAVORA_CMD_EXIT;

// Image operations.
inline constexpr int kCmdInvert = KAVORA_CMD_INVERT;
inline constexpr int kCmdMirrorX = KAVORA_CMD_MIRROR_X;
inline constexpr int kCmdMirrorY = KAVORA_CMD_MIRROR_Y;
inline constexpr int kCmdGray = KAVORA_CMD_GRAY;

// Colour tone: base + kind, the RGB tone modes 1-3, the tone curve 5 and
// gamma 6; and the YSH tone.
inline constexpr int kCmdToneBase = 150;
inline constexpr int kCmdRgbToneFirst = KAVORA_CMD_RGB_TONE_FIRST;
inline constexpr int kCmdRgbToneLast = KAVORA_CMD_RGB_TONE_LAST;
inline constexpr int kCmdToneCurve = KAVORA_CMD_TONE_CURVE;
inline constexpr int kCmdGamma = KAVORA_CMD_GAMMA;
inline constexpr int kCmdYshTone = KAVORA_CMD_YSH_TONE;

// Filters: base + kind, the fixed filters 1-7 and the custom filter 8.
inline constexpr int kCmdFilterBase = 170;
inline constexpr int kCmdFirstFilter = KAVORA_CMD_FIRST_FILTER;
inline constexpr int kCmdCustomFilter = KAVORA_CMD_CUSTOM_FILTER;

// Ordered dither: base + mode 1-8 (no menu item).
inline constexpr int kCmdDitherBase = 180;
inline constexpr int kCmdDitherFirst = KAVORA_CMD_DITHER_FIRST;
inline constexpr int kCmdDitherLast = KAVORA_CMD_DITHER_LAST;

// Colour distributions: base + kind, RGB 1 and YSH 2.
inline constexpr int kCmdDistributionBase = 190;
inline constexpr int kCmdRgbDistribution = KAVORA_CMD_RGB_DISTRIBUTION;
inline constexpr int kCmdYshDistribution = KAVORA_CMD_YSH_DISTRIBUTION;

// Regions, ten apart: type (command - move) / 10 + 1.
inline constexpr int kCmdRegionMove = KAVORA_CMD_REGION_MOVE;
inline constexpr int kCmdRegionCopy = KAVORA_CMD_REGION_COPY;
inline constexpr int kCmdRegionExtract = KAVORA_CMD_REGION_EXTRACT;
inline constexpr int kCmdRegionReinsert = KAVORA_CMD_REGION_REINSERT;

// Compositing: colour ramps 1-3, ten apart from the first.
inline constexpr int kCmdGradientFirst = KAVORA_CMD_GRADIENT_FIRST;
inline constexpr int kCmdGradientLast = KAVORA_CMD_GRADIENT_LAST;
inline constexpr int kCmdSharpReliefMask = KAVORA_CMD_SHARP_RELIEF_MASK;
inline constexpr int kCmdBlend = KAVORA_CMD_BLEND;
inline constexpr int kCmdAverage = KAVORA_CMD_AVERAGE;
inline constexpr int kCmdSoftReliefMask = KAVORA_CMD_SOFT_RELIEF_MASK;

// Text effects: modes 1-8, ten apart from the first.
inline constexpr int kCmdTextEffectFirst = KAVORA_CMD_TEXT_EFFECT_FIRST;
inline constexpr int kCmdTextEffectLast = KAVORA_CMD_TEXT_EFFECT_LAST;

// Commands of a family ten apart: the member's number from 1.
constexpr int TenthsFrom(int first, int command) { return (command - first) / 10 + 1; }

// The JPEG conversion watch timer of the main window.
inline constexpr unsigned kConversionWatchTimerId = 8888;

// The capture service message (WM_USER + 100).
inline constexpr unsigned kCaptureServiceMessage = KAVORA_CAPTURE_SERVICE;

}  // namespace kavora
