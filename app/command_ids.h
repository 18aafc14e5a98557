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
inline constexpr int kCmdRegionMove = 210;
inline constexpr int kCmdRegionCopy = 220;

// The JPEG conversion watch timer of the main window.
inline constexpr unsigned kConversionWatchTimerId = 8888;

// The capture service message (WM_USER + 100).
inline constexpr unsigned kCaptureServiceMessage = 0x0400 + 100;

}  // namespace kavora
