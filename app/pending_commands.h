// Entries of the command dispatch whose commands are built by later work:
// each refuses (returns 0 and changes nothing), as a command whose
// preconditions are missing does. Replace one by including the real
// handler's header in command_dispatch.cpp and deleting it here.
#pragma once

namespace kavora {

int JpegLoadCommand();                               // 16
int JpegSaveCommand();                               // 17
int JpegReloadCommand();                             // 13 with FileKind 2

// One step of the JPEG conversion watch (timer 8888 of the main window).
int ConversionWatchStep();

}  // namespace kavora
