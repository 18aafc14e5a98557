// A self-contained library that includes a file of another.
#include "shell/high.h"
