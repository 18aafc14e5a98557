// The outside JPEG converters and the watch on them. A conversion starts
// JPG2BMP.BAT or BMP2JPG.BAT (first argument the file to write, second the
// file to read) in a minimized console window and returns at once; timer
// 8888 of the main window then steps the watch, which takes the console
// window as the converter's sign of life and, when a JPEG load's converter
// has finished, reads the temporary BMP file as the new document.
#pragma once

#include <string>

#include "editor/editor_state.h"

namespace kavora {

inline constexpr int kJpegToBmp = 1;
inline constexpr int kBmpToJpeg = 2;

inline constexpr int kWatchIdle = 0;
inline constexpr int kWatchWatching = 1;
inline constexpr int kWatchFinished = 2;

// Timer 8888's periods: the first check and the 3.1 style, the 95 style.
inline constexpr unsigned kWatchPeriodMs = 200;
inline constexpr unsigned kWatchPeriod95Ms = 333;

// The name the document shows for the temporary file.
inline constexpr const char* kConversionTempName = "\\tmp.bmp";

// The temporary BMP file the converters write and read: tmp.bmp in the
// session's private folder. Empty, after a message box, when that folder
// cannot be made.
std::string ConversionTempFile(const EditorState& state);

// Starts the converter of the direction and watches it, in place of any
// conversion watched so far.
void StartConversion(EditorState& state, int direction, const std::string& output, const std::string& input);

// One step of the watch (timer 8888 has just been killed).
int ConversionWatchStep();

}  // namespace kavora
