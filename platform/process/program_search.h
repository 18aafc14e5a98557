// Where an outside program named on a command line lives: a name with a
// slash is a path of its own; a bare name is looked for in the program's
// own folders (its helper folder, then the folder of its executable), then
// in each folder of the search path, never in the current folder. Within a folder the exact name wins;
// otherwise a name that differs only in letter case is taken, so
// "JPG2BMP.BAT" also finds "jpg2bmp.bat".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win {

// Returns the path of the program file, or an empty string when there is
// no regular file of that name. ownFolders are searched in their order;
// searchPath is a colon-separated folder list, of which only absolute
// folders are searched: an empty entry, "." and every other relative entry
// would name the current folder or one below it.
std::string FindProgram(std::string_view name, const std::vector<std::string>& ownFolders,
                        std::string_view searchPath);

// True when the name ends in ".BAT" in any letter case.
bool IsBatchName(std::string_view name);

}  // namespace win
