// The folder of XSHARESET.EXE's files: $XDG_DATA_HOME/kavora/xshare (else
// ~/.local/share/kavora/xshare), made 0700, opened once at start-up by a
// way no other user can change (platform/kernel/trusted_folder.h) and
// reached through that descriptor alone from then on, so that renaming a
// folder on the way later leads no request elsewhere. Requests name a file
// by one plain name inside it; a name with a '/', one starting with '.'
// (".", "..", the temporary files) or a symbolic link is refused, so no
// request reaches a file outside the folder. A stored file is replaced
// whole (a temporary file renamed over it), never left cut.
#pragma once

#include <string>

#include "platform/kernel/trusted_folder.h"
#include "platform/kernel/unique_fd.h"
#include "tools/xshareset/block_store.h"

namespace xshareset {

// The folder, created when missing; invalid with a one-line reason when it
// cannot be reached safely or made private.
win::UniqueFd OpenStoreFolder(std::string& error, const win::OwnerOf& ownerOf = {});

// Whether name is one plain file name allowed in the folder.
bool IsStoreFileName(const char* name);

class StoreFiles {
 public:
  explicit StoreFiles(win::UniqueFd folder) : folder_(std::move(folder)) {}
  // Block number takes the contents of the file.
  Answer Load(BlockStore& store, std::uint16_t number, const char* name) const;
  // The file holds the contents of block number.
  Answer Save(const BlockStore& store, std::uint16_t number, const char* name) const;

 private:
  win::UniqueFd folder_;  // invalid: no file requests are answered
};

}  // namespace xshareset
