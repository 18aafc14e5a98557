// The row-band splitter lives with the image store, which uses it for block
// copies; operations include it from here as well.
#pragma once

#include "image/parallel_rows.h"
