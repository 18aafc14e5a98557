/*
 * Turns a refusal into one short English phrase, chosen by its problem. What value and bits mean
 * depends on that problem, so a case uses them only where they add something; compression and
 * colour masks vary further and have helpers.
 */
#include "image/bmp_refusal.h"

#include <cstring>

#include "image/image_block.h"

namespace kavora {
namespace {

std::string CompressionName(std::uint32_t compression) {
  switch (compression) {
    case 0: return "none";
    case 1: return "RLE8";
    case 2: return "RLE4";
    case 3: return "bit fields";
    case 4: return "JPEG";
    case 5: return "PNG";
    case 6: return "alpha bit fields";
    default: return std::to_string(compression);
  }
}

std::string CompressionText(const BmpRefusal& refusal) {
  const std::string name = "compression " + CompressionName(refusal.value);
  // Up to 3 the depth is named too, as the pairing is what was refused: value 1 with bits 4 gives
  // "compression RLE8 is not read at 4 bits per pixel", value 4 just "compression JPEG is not
  // read".
  if (refusal.value <= 3) return name + " is not read at " + std::to_string(refusal.bits) + " bits per pixel";
  return name + " is not read";
}

std::string MasksText(const BmpRefusal& refusal) {
  if (refusal.bits == 16) return "16-bit colour masks other than 5-5-5 are not read";
  return "colour masks that are empty or not one run of bits are not read";
}

}  // namespace

std::string BmpRefusalText(const BmpRefusal& refusal) {
  switch (refusal.problem) {
    case BmpProblem::kNone: return "read";
    // The returned string is a copy, so a later strerror call cannot change it.
    case BmpProblem::kCannotOpen: return std::strerror(static_cast<int>(refusal.value));
    case BmpProblem::kNotAFile: return "not a regular file";
    case BmpProblem::kNotBmp: return "not a BMP file";
    case BmpProblem::kHeaderSize:
      return "an info header of " + std::to_string(refusal.value) + " bytes is not read (40, 108 or 124)";
    case BmpProblem::kTopDown: return "rows stored top-down (a negative height) are not read";
    case BmpProblem::kBitDepth:
      return std::to_string(refusal.value) + " bits per pixel are not read (4, 8, 16, 24 or 32)";
    case BmpProblem::kTooLarge:
      return "larger than " + std::to_string(kMaxImageWidth) + " × " + std::to_string(kMaxImageHeight) + " pixels";
    case BmpProblem::kCompression: return CompressionText(refusal);
    case BmpProblem::kBitMasks: return MasksText(refusal);
    case BmpProblem::kDamagedHeader: return "damaged header";
    case BmpProblem::kCutShort: return "damaged file: shorter than its header says";
    case BmpProblem::kDamagedRle: return "damaged RLE stream";
    case BmpProblem::kNoMemory: return "not enough memory";
  }
  // Reached only when problem holds none of the enumerators; without a default, compilers can warn
  // about a forgotten case.
  return "refused";
}

}  // namespace kavora
