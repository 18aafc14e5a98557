// kavora-batch [OPTIONS] IN OUT OP [ARGS...]
// kavora-batch [OPTIONS] OP [ARGS...] (--output-dir DIR | --in-place) FILE...
// Reads IN (BMP or PNG; - for standard input), applies one operation to the
// region (the whole image without --region) and writes OUT (- for
// standard output; .bmp or .png by its name). Exit status 0 when the
// operation ran, 1 when it refused, 2 for usage or file errors; nothing is
// written on failure, and an interrupted run leaves no temporary file.
// The many-files form does the same for each FILE, writing DIR/NAME or
// replacing FILE; it goes on after a failure, names the file, and ends with
// 1 when any failed (2 at once for a bad argument of the operation).
#pragma once

namespace kavora::batch {

// Runs one command line (argv[0] is the program); its exit status.
int RunBatch(int argc, char** argv);

}  // namespace kavora::batch
