// The private per-user folder that holds the session sockets:
// $XDG_RUNTIME_DIR/kavora/, else kavora-UID/ under the temporary folder
// ($TMPDIR, else /tmp). It is created 0700 when missing; a folder that is
// not a real folder, that another user owns, or that others may write to
// is refused.
#pragma once

#include <optional>
#include <string>

namespace win::bridge {

// The folder, created when missing; nullopt with a one-line reason.
std::optional<std::string> SessionFolder(std::string& error);

// Whether path is a folder (not a link) of the current user that no one
// else may write to; false with a reason.
bool IsPrivateFolder(const std::string& path, std::string& error);

// Makes path a folder of the current user, 0700, when it is missing;
// false with a reason when it cannot be made or is not private.
bool MakePrivateFolder(const std::string& path, std::string& error);

// The folder of a session's working files in the folder.
std::string SessionFilesPath(const std::string& folder, const std::string& name);

// The folder of a session's shared objects in the folder.
std::string SharedSegmentFolder(const std::string& folder, const std::string& name);

// Removes a session's folder and everything in it (nothing when missing).
void RemovePrivateFolder(const std::string& path);

// The socket of a session in the folder.
std::string SessionSocketPath(const std::string& folder, const std::string& name);

// Whether a session name is usable as a file name: 1 to 64 of A-Z a-z 0-9 . _ -
// and not starting with a dot.
bool IsValidSessionName(const std::string& name);

}  // namespace win::bridge
