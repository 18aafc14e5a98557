// The folder of XSHARESET.EXE's files: $XDG_DATA_HOME/kavora/xshare (else
// ~/.local/share/kavora/xshare), made 0700 and refused when it is not the
// user's own private folder. Requests name a file by one plain name inside
// it; a name with a '/', one starting with '.' (".", "..", the temporary
// files) or a symbolic link is refused, so no request reaches a file
// outside the folder. A stored file is replaced whole (a temporary file
// renamed over it), never left cut.
#pragma once

#include <string>

#include "tools/xshareset/block_store.h"

namespace xshareset {

// The folder, created when missing; empty when it cannot be made private.
std::string StoreFolder();

// Whether name is one plain file name allowed in the folder.
bool IsStoreFileName(const char* name);

class StoreFiles {
 public:
  explicit StoreFiles(std::string folder) : folder_(std::move(folder)) {}
  // Block number takes the contents of the file.
  Answer Load(BlockStore& store, std::uint16_t number, const char* name) const;
  // The file holds the contents of block number.
  Answer Save(const BlockStore& store, std::uint16_t number, const char* name) const;

 private:
  std::string folder_;  // empty: no file requests are answered
};

}  // namespace xshareset
