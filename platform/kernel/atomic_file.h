// Replacing a whole file so that it holds either its old contents or the
// complete new ones, never a cut file: the bytes go to a short hidden
// temporary name in the same folder, which is renamed over the file only
// after everything was written, flushed and closed.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace win {

// Writes count bytes as the new contents of path. Where path is a symbolic
// link, the file it finally points to is replaced (the link stays), as far
// as MayFollowLink allows each link on the way: a link it refuses fails
// with EACCES and nothing is written. An
// existing file keeps its permission bits (and its owner, where the program
// may give it); a new one gets 0666 less the umask. Returns 1 when the file
// now holds all the bytes; 0 when they could not all be written, the file
// may not be written, or it is not a regular file (a device or FIFO cannot
// be replaced), leaving the old file as it was and no temporary file
// behind; errno then says why. Threads may replace files at the same time.
int ReplaceFileContents(const char* path, const void* bytes, std::size_t count);

// The same with path relative to the open folder at (AT_FDCWD: the current
// folder), the folder and its temporary reached through that descriptor.
int ReplaceFileContentsAt(int at, const char* path, const void* bytes, std::size_t count);

// Whether writer may follow a symbolic link (its lstat) in folder (its
// stat), by the kernel's rule for protected links: in a sticky folder that
// everyone may write to, only a link of the writer or of the folder's
// owner; elsewhere any link. Another user could otherwise plant a link
// there that aims the writer's file at a file of that user's choosing.
bool MayFollowLink(const struct stat& folder, const struct stat& link, uid_t writer);

// Whether ReplaceFileContents refuses path for a link it may not follow,
// and the reason the tools give for it.
bool IsRefusedLink(const char* path);
inline constexpr const char* kRefusedLinkReason =
    "a symbolic link that another user made in a shared sticky folder, which is not followed";

// From now on SIGINT, SIGTERM and SIGHUP first remove the temporary files
// of every ReplaceFileContents still being written, in any thread, then end
// the program as they would have. For programs without a window system to
// clean up for them.
void RemoveTemporaryFileOnSignals();

}  // namespace win
