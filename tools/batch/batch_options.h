// kavora-batch's command line sorted into its options and its operands.
// Options may stand anywhere; "--" ends them (every later word is an
// operand, also one that starts with "--"). A word is an option when it
// starts with "--", so that negative numbers stay operands.
//   --help                   the usage text
//   --version                the program's name and version
//   --region X,Y,W,H         the region the operation works on
//   --output-dir DIR         the many-files form, results written into DIR
//   --in-place               the many-files form, each file replaced
// In the many-files form the operands before --output-dir or --in-place
// are the operation and its arguments, those after it the files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "image/image_block.h"

namespace kavora::batch {

struct BatchOptions {
  bool help = false;
  bool version = false;
  bool hasRegion = false;
  ImageRegion region;                 // with hasRegion; image left 0
  std::string outputDir;              // --output-dir, empty without it
  bool inPlace = false;               // --in-place
  std::string lang;                   // --lang, empty without it
  std::vector<std::string> operands;  // the words that are not options, in order
  std::size_t firstFile = 0;          // many-files form: the index of the first file in operands

  bool ManyFiles() const { return inPlace || !outputDir.empty(); }
};

// Fills options; -1 when the line is usable, else the usage error's exit
// status after its message.
int ParseBatchOptions(int argc, char** argv, BatchOptions& options);

}  // namespace kavora::batch
