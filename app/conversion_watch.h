// The outside JPEG converters and the watch on them. A conversion starts
// JPG2BMP.BAT or BMP2JPG.BAT (first argument the file to write, second the
// file to read) in a minimized console window and returns at once; timer
// 8888 of the main window then steps the watch, which takes the console
// window as the converter's sign of life. When the converter has ended,
// its exit status decides: a JPEG load's temporary BMP file becomes the
// new document or the box for a picture that cannot be opened says why; a
// failed save says so and puts back what the document showed before it.
// Each conversion has a temporary file of its own in the session's
// folder, removed when its watch ends.
#pragma once

#include <string>

#include "editor/editor_state.h"

namespace kavora {

// Timer 8888's periods: the first check and the 3.1 style, the 95 style.
inline constexpr unsigned kWatchPeriodMs = 200;
inline constexpr unsigned kWatchPeriod95Ms = 333;

// The name the document shows for the temporary file.
inline constexpr const char* kConversionTempName = "\\tmp.bmp";

// The session's private folder that holds the temporary files. Empty,
// after a message box, when it cannot be made.
std::string ConversionFolder(const EditorState& state);
// A temporary BMP file of its own for the next conversion, in that folder;
// empty after a message box.
std::string NewConversionTemp(EditorState& state);

// Starts the converter of the conversion (direction, temp and output set;
// for a save, what to put back) reading input, and watches it in place of
// the conversion watched so far, which ends unwatched.
void StartConversion(EditorState& state, Conversion conversion, const std::string& input);

// One step of the watch (timer 8888 has just been killed).
int ConversionWatchStep();

}  // namespace kavora
