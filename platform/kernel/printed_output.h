#pragma once

namespace win {

// The exit code of a program that printed to standard output, once what it
// printed has reached its reader. Output lost (a full disk, a closed pipe)
// would otherwise leave a run that looks done: it is reported on standard
// error as "PROGRAM: cannot write the output: REASON" and a successful code
// (0) becomes `failed`; a code that already says failure is kept.
int ExitAfterOutput(const char* program, int code, int failed);

}  // namespace win
