/*
 * Gives the dispatch callable bodies that touch no state.
 */
#include "app/pending_commands.h"

namespace kavora {

int JpegLoadCommand() { return 0; }
int JpegSaveCommand() { return 0; }
int JpegReloadCommand() { return 0; }
int ConversionWatchStep() { return 0; }

}  // namespace kavora
