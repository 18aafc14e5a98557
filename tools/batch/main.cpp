/*
 * Passes the command line to RunBatch and its exit status on to ExitAfterOutput.
 */
#include "platform/kernel/printed_output.h"
#include "tools/batch/batch_command_line.h"
#include "tools/batch/batch_operation.h"

int main(int argc, char** argv) {
  return win::ExitAfterOutput("kavora-batch", kavora::batch::RunBatch(argc, argv), kavora::batch::kExitUsage);
}
