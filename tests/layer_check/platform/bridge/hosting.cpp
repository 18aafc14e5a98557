// A file of the fixture's host side, in a folder that also holds a file of the session library.
#include "platform/bridge/joining.h"
