#include "app/pending_commands.h"

namespace kavora {

int ScreenCaptureCommand() { return 0; }
int JpegLoadCommand() { return 0; }
int JpegSaveCommand() { return 0; }
int JpegReloadCommand() { return 0; }
int ConversionWatchStep() { return 0; }
win::LRESULT CaptureService(win::WPARAM, win::LPARAM) { return 0; }

}  // namespace kavora
