// One row of kavora-batch's operation table, the context an operation runs
// in, and the groups of rows that main assembles into the table.
#pragma once

#include <string>
#include <vector>

#include "image/image_block.h"

namespace kavora::batch {

// Exit statuses of the tool.
inline constexpr int kExitDone = 0;     // the operation ran
inline constexpr int kExitRefused = 1;  // the operation refused (returned 0)
inline constexpr int kExitUsage = 2;    // usage, argument or file error

struct BatchContext {
  ImageBlock image = 0;                // the image read from IN; owned by the tool
  ImageRegion region;                  // --region, else the whole image
  bool hasRegion = false;              // whether --region was given
  std::vector<std::string> arguments;  // the words after OP
  bool writeOutput = true;             // operations that print instead clear it
};

// What an operation does with --region.
enum class RegionUse {
  kOptional,  // works on the region, else on the whole image
  kRequired,  // needs a region
  kUnused,    // works on the whole image only: a region is refused
};

struct BatchOperation {
  const char* name;
  const char* synopsis;               // the arguments, as --help lists them
  int (*run)(BatchContext& context);  // an exit status
  RegionUse region = RegionUse::kOptional;
};

using BatchOperations = std::vector<BatchOperation>;

// Groups of rows, each in its own file.
BatchOperations PointOperations();   // invert, gray, mirror-x, mirror-y, dither
BatchOperations FilterOperations();  // filter, custom
BatchOperations ColourOperations();  // rgb, ysh
BatchOperations ResizeOperations();  // crop, scale, reduce-and, reduce-fade
BatchOperations EffectOperations();  // gamma, curve, gradient, blend, average, relief-sharp, relief-soft, histogram

}  // namespace kavora::batch
