// Starting outside programs by command line, as the platform's WinExec
// does. The first word names the program, looked for in the program's own
// folders (the installed helper folder, then the folder of the running
// program's executable, where the build puts the outside programs) and
// then in the absolute folders of PATH, never in the current folder (see
// program_search.h); the other words are its arguments (see command_line.h for
// quoting). No shell ever sees the line: the program gets the words as its
// argument vector, so no file name can add a command. A program whose name
// ends in .BAT runs in a console window ("tty"); a .BAT file without execute
// permission is read by /bin/sh. Every started program is reaped when it
// exits; programs still running when the session ends are ended (a
// console window's program when its window goes). WinExec needs a session:
// it keeps what it started there.
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

// Failure results (all below 32); any other result means started.
constexpr UINT ERROR_FILE_NOT_FOUND_EXEC = 2;
constexpr UINT ERROR_OUT_OF_MEMORY_EXEC = 8;
constexpr UINT ERROR_BAD_FORMAT_EXEC = 11;

UINT WinExec(const char* commandLine, int show);

// The folder holding the running program's executable; empty when the
// system does not say.
const std::string& ProgramFolder();
// The folders searched first for programs, in order: the helper folder an
// install puts beside the executable's (KAVORA_HELPER_FOLDER, relative to
// the executable's folder or absolute), then the executable's folder.
const std::vector<std::string>& ProgramFolders();

}  // namespace win
