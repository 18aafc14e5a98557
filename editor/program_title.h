// The native window's title: the program's name, then the name of the
// document shown (the display window's title without its folder), so that
// the desktop's window list tells the pictures apart, and " *" while the
// document has changes that are in no file.
#pragma once

#include <string>

namespace kavora {

inline constexpr const char* kProgramName = "KAVORA";

// "KAVORA - name.bmp" for "/folder/name.bmp" ("KAVORA - name.bmp *" when
// changed); "KAVORA" without a document.
std::string ProgramTitleFor(const std::string& documentName, bool changed);
// Puts that title on the native window (a headless session only keeps it),
// marked when the current editor's document has changed; nullptr counts as
// no document.
void ShowDocumentInProgramTitle(const char* documentName);

}  // namespace kavora
