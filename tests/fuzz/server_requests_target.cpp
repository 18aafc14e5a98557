// Fuzz target for the requests XSHARESET.EXE answers: the input is a run
// of requests, each a message, its wParam and lParam, and the buffer or the
// file name that came with it, answered in order by one server over a
// store folder of its own. Every failure answers 0 and 0, a transfer moves
// bytes only within its buffer and, failing, changes neither the buffer
// nor the block, the store's figures add up after every request, and no
// file appears outside the store folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_rules.h"
#include "tools/xshareset/server_window.h"
#include "xshare/xshare.h"

namespace {

using namespace xshareset;

constexpr std::size_t kMaxBuffer = 1 << 16;
constexpr std::size_t kMaxName = 12;
constexpr std::uint8_t kSentinel = 0xA5;
constexpr std::size_t kComparedBlock = 1 << 20;  // larger blocks are not compared after a failed write

void Require(bool condition, const char* what) { fuzz::Require(condition, "server requests", what); }

// The store folder under a temporary root, made once, and opened afresh
// for each input.
struct Folder {
  std::filesystem::path root;
  std::filesystem::path store;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavora-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    root = pattern;
    store = root / "data/kavora/xshare";
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  // Removes what earlier inputs stored, so that each input starts alike.
  void Empty() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(store, ignored)) {
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
  // Whether the root holds the store folder's way and nothing else.
  bool OnlyTheStore() const {
    const std::pair<std::filesystem::path, const char*> way[] = {{root, "data"},
                                                                 {root / "data", "kavora"},
                                                                 {root / "data/kavora", "xshare"}};
    for (const auto& [folder, only] : way) {
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != only) return false;
      }
    }
    return true;
  }
};

const Folder& TheFolder() {
  static const Folder folder;
  return folder;
}

// The input read from the front, zeros past its end.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t Word32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

win::UINT MessageOf(std::uint8_t choice) {
  const int pick = choice % 22;
  if (pick == 20) return XSHARE_MSG_INIT - 1;
  if (pick == 21) return XSHARE_MSG_PUTFILE + 1;
  return static_cast<win::UINT>(XSHARE_MSG_INIT + pick);
}

std::intptr_t BytesInUse(const BlockStore& store) {
  std::intptr_t sum = 0;
  for (std::uint16_t n = 1; n <= XSHARE_MAX_BLOCKS; ++n) sum += store.Size(n).value;
  return sum;
}

std::int32_t BlocksInUse(const BlockStore& store) {
  std::int32_t count = 0;
  for (std::uint16_t n = 1; n <= XSHARE_MAX_BLOCKS; ++n) count += store.Bytes(n) != nullptr ? 1 : 0;
  return count;
}

// A transfer with the buffer the input describes: none (lParam 0, as a
// buffer that could not cross arrives), an address with nothing attached,
// or an attached buffer of some length.
Answer Transfer(ServerState& state, win::UINT message, win::WPARAM wParam, std::uint32_t described) {
  const std::uint16_t block = static_cast<std::uint16_t>(wParam);
  std::vector<std::uint8_t> buffer;
  Request request{message, wParam, 0, {}};
  switch (described & 3) {
    case 0: break;
    case 1: request.lParam = static_cast<win::LPARAM>(described | 0x10000); break;  // not to be touched
    default:
      buffer.assign((described >> 2) % kMaxBuffer, kSentinel);
      request.lParam = reinterpret_cast<win::LPARAM>(buffer.data());
      request.buffer = buffer;
  }
  const std::vector<std::uint8_t>* bytes = state.store.Bytes(block);
  const bool compare = message == XSHARE_MSG_WRITE && bytes != nullptr && bytes->size() <= kComparedBlock;
  const std::vector<std::uint8_t> before = compare ? *bytes : std::vector<std::uint8_t>();
  const Answer answer = AnswerRequest(state, request);
  const std::size_t moved = answer.status != 0 ? static_cast<std::size_t>(answer.value) : 0;
  Require(moved <= buffer.size(), "a transfer moves no more than its buffer holds");
  if (message == XSHARE_MSG_READ) {
    for (std::size_t i = moved; i < buffer.size(); ++i)
      Require(buffer[i] == kSentinel, "a read writes only its count");
  } else if (compare && answer.status == 0) {
    Require(*state.store.Bytes(block) == before, "a failed write leaves the block");
  }
  return answer;
}

Answer FileRequest(ServerState& state, win::UINT message, win::WPARAM wParam, std::uint8_t described, Input& in) {
  std::string name;
  const bool absent = described == 0xFF;
  for (std::size_t n = described % kMaxName; n > 0 && !absent; --n) name.push_back(static_cast<char>(in.Byte()));
  const win::LPARAM lParam = absent ? 0 : reinterpret_cast<win::LPARAM>(name.c_str());
  return AnswerRequest(state, {message, wParam, lParam, {}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Folder& folder = TheFolder();
  folder.Empty();
  std::string error;
  ServerState state{StoreFiles(OpenStoreFolder(error))};
  Require(error.empty(), "the store folder opens");
  Input in(data, size);
  while (in.More()) {
    const win::UINT message = MessageOf(in.Byte());
    const std::uint16_t low = static_cast<std::uint16_t>(in.Byte() | in.Byte() << 8);
    const win::WPARAM wParam = static_cast<win::WPARAM>(in.Byte()) << 56 | low;
    const std::uint32_t value = in.Word32();
    Answer answer;
    if (message == XSHARE_MSG_READ || message == XSHARE_MSG_WRITE) {
      answer = Transfer(state, message, wParam, value);
    } else if (message == XSHARE_MSG_GETFILE || message == XSHARE_MSG_PUTFILE) {
      answer = FileRequest(state, message, wParam, static_cast<std::uint8_t>(value), in);
    } else {
      const auto lParam = static_cast<win::LPARAM>(static_cast<std::int32_t>(value));
      answer = AnswerRequest(state, {message, wParam, lParam, {}});
    }
    Require(answer.status != 0 || answer.value == 0, "a failure answers 0 and 0");
    const Answer bytes = state.store.Info(XSHARE_INFO_BYTES);
    Require(bytes.value == BytesInUse(state.store), "the bytes in use add up");
    Require(bytes.value <= XSHARE_MAX_STORE_SIZE, "the store stays within its limit");
    Require(state.store.Info(XSHARE_INFO_BLOCKS).value == BlocksInUse(state.store), "the blocks add up");
  }
  Require(folder.OnlyTheStore(), "no file outside the store folder");
  return 0;
}
