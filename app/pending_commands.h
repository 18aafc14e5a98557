// Entries of the command dispatch whose commands are built by later work:
// each refuses (returns 0 and changes nothing), as a command whose
// preconditions are missing does. Replace one by including the real
// handler's header in command_dispatch.cpp and deleting it here.
#pragma once

#include "platform/types.h"

namespace kavora {

int ScreenCaptureCommand();                          // 15
int JpegLoadCommand();                               // 16
int JpegSaveCommand();                               // 17
int JpegReloadCommand();                             // 13 with FileKind 2
int DistributionEntry(win::HWND display, int kind);  // 191, 192: command - 190
int RegionCommand(win::HWND display, int type);      // 210-240: (command - 210) / 10 + 1
int GradientCommand(win::HWND display, int type);    // 310-330: (command - 310) / 10 + 1
int MaskCompositeCommand(win::HWND display, int type);  // 340: 1, 370: 2
int CompositeCommand1(win::HWND display);            // 350
int CompositeCommand2(win::HWND display);            // 360
int TextEffectCommand(win::HWND display, int type);  // 410-480: (command - 410) / 10 + 1

// One step of the JPEG conversion watch (timer 8888 of the main window).
int ConversionWatchStep();
// The capture service message WM_USER + 100 to the main window.
win::LRESULT CaptureService(win::WPARAM wParam, win::LPARAM lParam);

}  // namespace kavora
