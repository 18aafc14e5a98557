// A file of the fixture's core library that reaches up to its shell.
#include "shell/high.h"
