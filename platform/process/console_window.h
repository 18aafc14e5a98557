// Console windows ("tty"): the top-level window in which a batch program
// runs, titled with the program's name (e.g. "JPG2BMP"), showing what the
// program writes to its standard output and error, line by line. When the
// program has exited, in the 95 desktop style the title becomes
// "完了 - " + the title and the window stays until it is closed or sent
// WM_DESTROY; in the 3.1 style the window closes by itself. Closing the
// window while the program still runs ends the program.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/types.h"
#include "platform/process/child_process.h"

namespace win {

constexpr const char* kConsoleClass = "tty";
constexpr const char* kFinishedPrefix = "完了 - ";
// How often the window looks for new output and the program's exit.
constexpr UINT kConsolePollMs = 50;
// Lines kept for display; older ones scroll away.
constexpr std::size_t kConsoleLinesKept = 200;

void RegisterConsoleClass();

// The title of a program's console: its file name without folder and
// extension, in capitals ("/x/jpg2bmp.bat" gives "JPG2BMP").
std::string ConsoleTitleFor(std::string_view programPath);

// Opens the console window for a started program, shown as show asks
// (SW_*); returns its handle, or 0 (the program is then ended). The
// session's started programs learn how the program ended under started
// (see started_programs.h); closing the window while it runs ends it
// unknown.
HWND CreateConsoleWindow(const std::string& title, int show, std::unique_ptr<ChildProcess> child, UINT started);

// The lines the console shows (the last one may be incomplete).
std::vector<std::string> ConsoleLines(HWND console);

}  // namespace win
