// The file-open dialog, used for opening and for saving: the current
// folder, a list of its folders (with ".." for the parent) and one of the
// regular files that match the chosen filter (letters in either case), a
// file-name field, the filter list, OK and キャンセル. A double-click opens a
// folder or picks a file; a typed folder name opens it, a typed pattern
// becomes the filter unless it names an existing file, which is then the
// answer. The chosen file need not exist and an existing one is not asked
// about. On OK the full path goes into the caller's buffer (with the
// default extension added when the name has none and no '*' or '?') and
// the chosen file's folder becomes the current directory.
#pragma once

#include "platform/kernel/types.h"

namespace win {

struct OPENFILENAME {
  HWND hwndOwner = 0;                 // disabled while the dialog runs
  const char* lpstrFilter = nullptr;  // pairs "text\0pattern\0", ended by an empty text
  DWORD nFilterIndex = 1;             // the filter shown first, from 1 (0 counts as 1); the last one chosen on return
  char* lpstrFile = nullptr;          // initial name on entry (may be a full path), the chosen path on return
  DWORD nMaxFile = 0;                 // size of lpstrFile in bytes
  char* lpstrFileTitle = nullptr;     // optional: the chosen file's name without folder
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;  // optional: the folder shown first
  const char* lpstrTitle = nullptr;       // caption; default "ファイルを開く"
  const char* lpstrDefExt = nullptr;      // added as "." + it to a name without extension
};

// Child ids of the dialog, for tests and keyboard users.
constexpr int IDC_FILE_NAME = 1152;
constexpr int IDC_FILE_LIST = 1120;
constexpr int IDC_FOLDER_LIST = 1121;
constexpr int IDC_FOLDER_TEXT = 1088;
constexpr int IDC_FILTER_LIST = 1136;

constexpr const char* kFileDialogClass = "KavFileDialog";

// TRUE with the path in lpstrFile; FALSE when cancelled (the buffer is then
// unchanged). A path that does not fit nMaxFile, or a name in a folder that
// does not exist, is refused with a message and the dialog stays open.
BOOL GetOpenFileName(OPENFILENAME* ofn);

}  // namespace win
