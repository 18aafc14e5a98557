// The file commands of the main window: load, save, reload, discard and
// exit. Each returns 1 when it ran to its end or a dialog was cancelled, 0
// when it gave up.
#pragma once

#include <string>

#include "editor/editor_state.h"
#include "platform/kernel/translation.h"
#include "platform/user/file_drop.h"

namespace kavora {

inline constexpr const char* kLoadTitle = win::N_("読込画像ファイル名");
inline constexpr const char* kSaveTitle = win::N_("保存画像ファイル名");
// The question before a drop throws away changes that are in no file.
inline constexpr const char* kDiscardChangesCaption = win::N_("画像読込");
inline constexpr const char* kDiscardChangesText = win::N_("変更を破棄して開きますか？");
// The message box of a save that could not write its file.
inline constexpr const char* kSaveFailedCaption = win::N_("画像保存");
inline constexpr const char* kSaveFailedText = win::N_("ファイルを保存できません");

int LoadBmpCommand();    // 11
int SaveBmpCommand();    // 12
int ReloadBmpCommand();  // 13 after a BMP load or save
int DiscardCommand();    // 14
int ExitCommand();       // 99
// Writes a copy of the current image as the BMP file name, so that a failed
// write leaves the images as they were; a failure is said in a message box.
// 1 when every byte was written.
int WriteCurrentImage(EditorState& state, const std::string& name);
// Opens the named file as though it had been chosen in command 11; a file
// that cannot be read is said in the box for it.
int OpenBmpDocument(const std::string& name);
// The same for the file named when the program starts, before anyone could
// answer a box: a file that cannot be read is said on standard error.
int OpenStartFile(const std::string& name);
// WM_DROPFILES: opens the first file dropped onto the program as though it
// had been chosen in command 11, unless a modal dialog or message box is
// open (its caller waits on the document) or the document has changes that
// are in no file and the user does not agree to discard them; 0 when
// nothing was opened. The drop is released either way.
int OpenDroppedFile(win::HDROP drop);

}  // namespace kavora
