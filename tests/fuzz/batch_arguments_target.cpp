// Fuzz target for kavora-batch's command line: the input, split at zero
// bytes, gives the words after IN and OUT (at most 12), and the whole tool
// runs them on a small picture. Every run ends with one of the three exit
// statuses, an output only when it says done, and nothing left allocated.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/bmp_file.h"
#include "image/image_block.h"
#include "image/memory_guard.h"
#include "platform/kernel/global_memory.h"
#include "tests/fuzz/fuzz_rules.h"
#include "tools/batch/batch_command_line.h"
#include "tools/batch/batch_operation.h"

namespace {

constexpr std::size_t kMaxWords = 12;

void Require(bool condition, const char* what) { fuzz::Require(condition, "batch arguments", what); }

// A private folder made once per process with the input picture in it.
const std::string& ScratchFolder() {
  static const std::string folder = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/kavora-batch-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    win::ScopedGlobalHeap heap;
    const kavora::ImageBlock image = kavora::CreateImage(9, 7);
    if (image == 0 || kavora::WriteBmpFile((pattern + "/in.bmp").c_str(), image) != 1) std::abort();
    kavora::GmemFree(image);
    return pattern;
  }();
  return folder;
}

std::vector<std::string> SplitWords(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      words.back() += static_cast<char>(data[i]);
    } else if (words.size() == kMaxWords) {
      break;
    } else {
      words.emplace_back();
    }
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in = ScratchFolder() + "/in.bmp";
  const std::string out = ScratchFolder() + "/out.bmp";
  std::vector<std::string> words = {"kavora-batch", in, out};
  for (std::string& w : SplitWords(data, size)) words.push_back(std::move(w));
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  ::unlink(out.c_str());
  win::ScopedGlobalHeap heap;
  const int status = kavora::batch::RunBatch(static_cast<int>(words.size()), argv.data());
  Require(status == kavora::batch::kExitDone || status == kavora::batch::kExitRefused ||
              status == kavora::batch::kExitUsage,
          "one of the three exit statuses");
  Require(heap.heap().BlockCount() == 0, "nothing left allocated");
  if (status != kavora::batch::kExitDone) {
    Require(::access(out.c_str(), F_OK) != 0, "no output unless done");
  }
  return 0;
}
