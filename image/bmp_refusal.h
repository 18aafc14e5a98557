// Why the BMP reader refused a file: a problem and the value it names, and
// a short English text for the tools to print. The editor turns the same
// problems into its own Japanese messages.
#pragma once

#include <cstdint>
#include <string>

namespace kavora {

enum class BmpProblem : std::uint8_t {
  kNone,
  kCannotOpen,     // value: the system's error number (errno)
  kNotAFile,       // a folder, a FIFO, a device or a socket
  kNotBmp,         // no "BM" signature
  kHeaderSize,     // value: an info header size other than 40, 108 or 124
  kTopDown,        // a negative height: rows stored from the top
  kBitDepth,       // value: bits per pixel other than 4, 8, 16, 24 or 32
  kTooLarge,       // wider than 8192 or higher than 2560 pixels
  kCompression,    // value: the compression field, bits: the depth it came with
  kBitMasks,       // bits: the depth whose colour masks cannot be used
  kDamagedHeader,  // a header cut short or with impossible values
  kCutShort,       // the file is shorter than its header says
  kDamagedRle,     // an RLE stream that runs past a row or the picture, or ends early
  kNoMemory,       // the memory guard has said so
};

struct BmpRefusal {
  BmpProblem problem = BmpProblem::kNone;
  std::uint32_t value = 0;
  std::uint16_t bits = 0;
};

// A few words saying why, e.g. "damaged RLE stream"; a file that cannot be
// opened gives the system's text ("No such file or directory").
std::string BmpRefusalText(const BmpRefusal& refusal);

}  // namespace kavora
