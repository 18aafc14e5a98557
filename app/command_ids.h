// The command numbers of the main window's WM_COMMAND, and the fixed ids
// and numbers of the main window.
#pragma once

namespace kavora {

// File and edit.
inline constexpr int kCmdLoadBmp = 11;
inline constexpr int kCmdSaveBmp = 12;
inline constexpr int kCmdReload = 13;
inline constexpr int kCmdDiscard = 14;
inline constexpr int kCmdScreenCapture = 15;
inline constexpr int kCmdJpegLoad = 16;
inline constexpr int kCmdJpegSave = 17;
inline constexpr int kCmdUndo = 21;
inline constexpr int kCmdSetSelection = 22;
inline constexpr int kCmdClearSelection = 23;
inline constexpr int kCmdFitWindow = 24;
inline constexpr int kCmdCrop = 25;
inline constexpr int kCmdReduce = 26;
inline constexpr int kCmdEnlarge = 27;
inline constexpr int kCmdPaste = 28;
inline constexpr int kCmdPasteTile = 29;
inline constexpr int kCmdReduceB = 31;
inline constexpr int kCmdReduceC = 32;
inline constexpr int kCmdExit = 99;

// Image operations.
inline constexpr int kCmdInvert = 110;
inline constexpr int kCmdMirrorX = 120;
inline constexpr int kCmdMirrorY = 130;
inline constexpr int kCmdGray = 140;

// Colour tone: base + kind, the RGB tone modes 1-3, the tone curve 5 and
// gamma 6; and the YSH tone.
inline constexpr int kCmdToneBase = 150;
inline constexpr int kCmdRgbToneFirst = 151;
inline constexpr int kCmdRgbToneLast = 153;
inline constexpr int kCmdToneCurve = 155;
inline constexpr int kCmdGamma = 156;
inline constexpr int kCmdYshTone = 160;

// Filters: base + kind, the fixed filters 1-7 and the custom filter 8.
inline constexpr int kCmdFilterBase = 170;
inline constexpr int kCmdFirstFilter = 171;
inline constexpr int kCmdCustomFilter = 178;

// Ordered dither: base + mode 1-8 (no menu item).
inline constexpr int kCmdDitherBase = 180;
inline constexpr int kCmdDitherFirst = 181;
inline constexpr int kCmdDitherLast = 188;

// Colour distributions: base + kind, RGB 1 and YSH 2.
inline constexpr int kCmdDistributionBase = 190;
inline constexpr int kCmdRgbDistribution = 191;
inline constexpr int kCmdYshDistribution = 192;

// Regions, ten apart: type (command - move) / 10 + 1.
inline constexpr int kCmdRegionMove = 210;
inline constexpr int kCmdRegionCopy = 220;
inline constexpr int kCmdRegionExtract = 230;
inline constexpr int kCmdRegionReinsert = 240;

// Compositing: colour ramps 1-3, ten apart from the first.
inline constexpr int kCmdGradientFirst = 310;
inline constexpr int kCmdGradientLast = 330;
inline constexpr int kCmdSharpReliefMask = 340;
inline constexpr int kCmdBlend = 350;
inline constexpr int kCmdAverage = 360;
inline constexpr int kCmdSoftReliefMask = 370;

// Text effects: modes 1-8, ten apart from the first.
inline constexpr int kCmdTextEffectFirst = 410;
inline constexpr int kCmdTextEffectLast = 480;

// Commands of a family ten apart: the member's number from 1.
constexpr int TenthsFrom(int first, int command) { return (command - first) / 10 + 1; }

// The JPEG conversion watch timer of the main window.
inline constexpr unsigned kConversionWatchTimerId = 8888;

// The capture service message (WM_USER + 100).
inline constexpr unsigned kCaptureServiceMessage = 0x0400 + 100;

}  // namespace kavora
