// kavora-batch IN.bmp OUT.bmp [--region X,Y,W,H] OP [ARGS...]
// Reads IN, applies one operation to the region (the whole image without
// --region) and writes OUT (- for standard output). Exit status 0 when the
// operation ran, 1 when it refused, 2 for usage or file errors; nothing is
// written on failure, and an interrupted run leaves no temporary file.
#pragma once

namespace kavora::batch {

// Runs one command line (argv[0] is the program); its exit status.
int RunBatch(int argc, char** argv);

}  // namespace kavora::batch
