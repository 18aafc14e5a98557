// File helpers in the style of the platform's KERNEL: numeric file handles,
// byte counts, HFILE_ERROR on failure. Paths are UTF-8 and kept whole.
#pragma once

#include <cstddef>
#include <string>

#include "platform/kernel/types.h"

namespace win {

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;
constexpr int OF_READ = 0;
constexpr int OF_WRITE = 1;
constexpr int OF_READWRITE = 2;
constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;

HFILE _lopen(const char* path, int mode);
// Opens an existing regular file for reading, as the readers of pictures
// and scripts want. Anything else (a folder, a FIFO, a device, a socket,
// also reached through a symbolic link) is refused with HFILE_ERROR at
// once: the open never waits for a FIFO's writer.
HFILE OpenRegularFileToRead(const char* path);
// Creates the file, or truncates an existing one, for writing.
HFILE _lcreat(const char* path, int attributes);
// Reads or writes up to count bytes; returns the number moved or
// HFILE_ERROR. Short transfers are retried until done, end of file or error.
long _lread(HFILE file, void* buffer, std::size_t count);
long _lwrite(HFILE file, const void* buffer, std::size_t count);
// Reads up to count bytes as _lread does; returns the bytes read before the
// end of the file or a failed read (one read in place of several where a
// reader checks a header part by part).
std::size_t ReadUpTo(HFILE file, void* buffer, std::size_t count);
long _llseek(HFILE file, long offset, int origin);
HFILE _lclose(HFILE file);

std::string GetCurrentDir();
// The folder of the running program's file (empty when it cannot be read).
std::string ExecutableFolder();
BOOL SetCurrentDir(const std::string& path);

}  // namespace win
