// Opening a private folder by a way that no other user can change: the
// path is walked from "/" one part at a time, each folder opened without
// following a link and checked before the next part is looked up in it,
// so that the descriptor at the end names the folder that was checked,
// whatever is renamed afterwards. Files are then reached relative to it
// (openat, renameat, unlinkat).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/kernel/unique_fd.h"

namespace win {

// Who owns what the walk looks at; tests put another owner in place.
using OwnerOf = std::function<uid_t(const struct stat&)>;

// Opens the folder at the absolute path, making each missing part 0700.
// Each folder on the way must be this user's, or root's and either closed
// to other writers or sticky; a symbolic link on the way is followed only
// when it is this user's or root's. The folder itself must be this user's
// and closed to other writers. An invalid descriptor with a one-line
// reason otherwise.
UniqueFd OpenTrustedFolder(const std::string& path, std::string& error, const OwnerOf& ownerOf = {});

}  // namespace win
