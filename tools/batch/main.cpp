/*
 * Program entry point, which passes the command line to RunBatch and returns its exit status.
 */
#include "tools/batch/batch_command_line.h"

int main(int argc, char** argv) { return kavora::batch::RunBatch(argc, argv); }
