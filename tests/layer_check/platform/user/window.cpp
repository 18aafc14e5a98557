// A file of the fixture's window layer that reaches up to the session's assembly.
#include "platform/assembly/assembled.h"
