#include "platform/dialogs/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/edit_control.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/file_pattern.h"
#include "platform/dialogs/folder_listing.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/modal_loop.h"
#include "platform/user/system_text.h"
#include "platform/user/window.h"

namespace win {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 330;
constexpr int kIdLabel = 0xFFFF;  // ids of the plain labels

struct Filter {
  std::string text;
  std::string pattern;
};

struct FileDialogState {
  OPENFILENAME* ofn = nullptr;  // the caller's record
  std::vector<Filter> filters;  // from lpstrFilter, in order
  int filter = 0;               // index of the filter in use
  std::string pattern;          // the pattern the files list shows
  std::string folder;           // the folder shown, absolute
  FolderListing listing;        // what the lists show
};

std::vector<Filter> ParseFilters(const char* list) {
  std::vector<Filter> filters;
  while (list != nullptr && *list != '\0') {
    Filter filter{list, ""};
    list += filter.text.size() + 1;
    filter.pattern = list;
    list += filter.pattern.size() + 1;
    filters.push_back(std::move(filter));
  }
  if (filters.empty()) filters.push_back({Tr("すべてのﾌｧｲﾙ (*.*)"), "*.*"});
  return filters;
}

// The brackets are for display; opening a folder takes the plain name from the listing.
std::string FolderEntryText(const std::string& name) { return "[" + name + "]"; }

void FillList(HWND list, const std::vector<std::string>& items, bool folders) {
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    std::string text = folders ? FolderEntryText(item) : item;
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

// The folder as it fits the width: leading parts give way to "…".
std::string FittedFolder(const std::string& folder, int width) {
  std::string shown = folder;
  std::size_t cut = 0;
  while (SystemTextWidth(shown) > width) {
    // Searches the full folder, not the shortened text, so cut always counts from the original
    // start. "/home/work/pictures" becomes "…/work/pictures" at 5 and then "…/pictures" at 10.
    cut = folder.find('/', cut + 1);
    // The last part is never cut; it stays even when it is still too wide.
    if (cut == std::string::npos) break;
    shown = "…" + folder.substr(cut);
  }
  return shown;
}

void ShowFolder(HWND dialog, FileDialogState& s) {
  // Each change of folder or pattern has to come through here, otherwise the rows and the listing
  // no longer match.
  s.listing = ListFolder(s.folder, s.pattern);
  FillList(GetDlgItem(dialog, IDC_FOLDER_LIST), s.listing.folders, true);
  FillList(GetDlgItem(dialog, IDC_FILE_LIST), s.listing.files, false);
  HWND text = GetDlgItem(dialog, IDC_FOLDER_TEXT);
  RECT box;
  GetClientRect(text, &box);
  SetWindowText(text, FittedFolder(s.folder, box.right).c_str());
}

void OpenFolder(HWND dialog, FileDialogState& s, const std::string& folder) {
  s.folder = folder;
  ShowFolder(dialog, s);
}

void Refuse(HWND dialog, const char* text) {
  MessageBox(dialog, text, GetWindowText(dialog).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// Fills the caller's record with the chosen path; false when it does not fit.
bool Deliver(FileDialogState& s, const std::string& path) {
  OPENFILENAME& ofn = *s.ofn;
  // nMaxFile counts the terminating zero: a path of 259 bytes just fits 260. The test comes before
  // any write, so a path that is too long leaves the record untouched.
  if (path.size() + 1 > ofn.nMaxFile) return false;
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  std::string title = NameOf(path);
  if (ofn.lpstrFileTitle != nullptr && ofn.nMaxFileTitle > 0) {
    // The title, unlike the path, is cut to fit. The loop below backs up to the start of a UTF-8
    // character: for "あい.bmp" and a buffer of 6, count starts at 5, inside the second character,
    // and falls to 3, which keeps "あ" whole.
    std::size_t count = std::min<std::size_t>(title.size(), ofn.nMaxFileTitle - 1);
    while (count > 0 && count < title.size() && (static_cast<unsigned char>(title[count]) & 0xC0) == 0x80) --count;
    std::memcpy(ofn.lpstrFileTitle, title.data(), count);
    ofn.lpstrFileTitle[count] = '\0';
  }
  // The record counts filters from 1, the state from 0.
  ofn.nFilterIndex = static_cast<DWORD>(s.filter + 1);
  // A later dialog that is given neither an initial folder nor a path starts in this folder.
  SetCurrentDir(FolderOf(path));
  return true;
}

// OK with the name field's text: a folder opens; a name with '*' or '?'
// is the answer when it names an existing file, else it filters the list;
// any other name is the answer, with the default extension when it has
// none.
void Accept(HWND dialog, FileDialogState& s) {
  HWND field = GetDlgItem(dialog, IDC_FILE_NAME);
  std::string typed = GetWindowText(field);
  if (typed.empty()) return;
  std::string path = ResolvePath(s.folder, typed);
  if (IsFolder(path)) {
    SetWindowText(field, "");
    OpenFolder(dialog, s, path);
    return;
  }
  if (IsFilePattern(typed)) {
    if (!IsRegularFile(path)) {
      s.pattern = typed;
      ShowFolder(dialog, s);
      return;
    }
  } else {
    path = WithDefaultExtension(path, s.ofn->lpstrDefExt != nullptr ? s.ofn->lpstrDefExt : "");
  }
  if (!IsFolder(FolderOf(path))) return Refuse(dialog, Tr("指定されたフォルダーがありません。"));
  if (!Deliver(s, path)) return Refuse(dialog, Tr("ファイル名が長すぎます。"));
  EndModalLoop(dialog, 1);
}

int SelectedIndex(HWND dialog, int id) {
  return static_cast<int>(SendMessage(GetDlgItem(dialog, id), LB_GETCURSEL, 0, 0));
}

void OnFileList(HWND dialog, FileDialogState& s, WORD notification) {
  int index = SelectedIndex(dialog, IDC_FILE_LIST);
  if (index < 0 || index >= static_cast<int>(s.listing.files.size())) return;
  // Must come before Accept, which reads the name back from this field.
  SetWindowText(GetDlgItem(dialog, IDC_FILE_NAME), s.listing.files[static_cast<std::size_t>(index)].c_str());
  if (notification == LBN_DBLCLK) Accept(dialog, s);
}

void OnFolderList(HWND dialog, FileDialogState& s, WORD notification) {
  int index = SelectedIndex(dialog, IDC_FOLDER_LIST);
  // A single click only selects; the folder opens on a double click.
  if (notification != LBN_DBLCLK || index < 0 || index >= static_cast<int>(s.listing.folders.size())) return;
  OpenFolder(dialog, s, ResolvePath(s.folder, s.listing.folders[static_cast<std::size_t>(index)]));
}

void OnFilterList(HWND dialog, FileDialogState& s) {
  int index = SelectedIndex(dialog, IDC_FILTER_LIST);
  // Choosing the filter already in use does not read the folder again.
  if (index < 0 || index >= static_cast<int>(s.filters.size()) || index == s.filter) return;
  s.filter = index;
  s.pattern = s.filters[static_cast<std::size_t>(index)].pattern;
  ShowFolder(dialog, s);
}

void OnCommand(HWND dialog, FileDialogState& s, WPARAM wParam, LPARAM lParam) {
  // The control id is the whole of wParam, and the notification sits in the high word of lParam.
  WORD notification = HIWORD(static_cast<DWORD>(lParam));
  switch (static_cast<int>(wParam)) {
    case IDC_DIALOG_OK: Accept(dialog, s); break;
    case IDC_DIALOG_CANCEL: EndModalLoop(dialog, 0); break;
    case IDC_FILE_LIST: OnFileList(dialog, s, notification); break;
    case IDC_FOLDER_LIST: OnFolderList(dialog, s, notification); break;
    case IDC_FILTER_LIST:
      if (notification == LBN_SELCHANGE) OnFilterList(dialog, s);
      break;
    default: break;
  }
}

void CreateControls(HWND dialog, FileDialogState& s) {
  const DWORD list = WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  CreateDialogChild(dialog, "static", Tr("ファイル名:"), 0, 8, 6, 200, 18, kIdLabel);
  HWND field =
      CreateDialogChild(dialog, "edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 8, 26, 250, 24, IDC_FILE_NAME);
  CreateDialogChild(dialog, "listbox", "", list, 8, 56, 250, 180, IDC_FILE_LIST);
  CreateDialogChild(dialog, "static", Tr("フォルダー:"), 0, 270, 6, 160, 18, kIdLabel);
  CreateDialogChild(dialog, "static", "", 0, 270, 26, 160, 24, IDC_FOLDER_TEXT);
  CreateDialogChild(dialog, "listbox", "", list, 270, 56, 160, 180, IDC_FOLDER_LIST);
  CreateDialogChild(dialog, "static", Tr("ファイルの種類:"), 0, 8, 244, 250, 18, kIdLabel);
  HWND filters = CreateDialogChild(dialog, "listbox", "", list, 8, 264, 250, 58, IDC_FILTER_LIST);
  for (const Filter& filter : s.filters)
    SendMessage(filters, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.text.c_str()));
  SendMessage(filters, LB_SETCURSEL, static_cast<WPARAM>(s.filter), 0);
  CreateDialogChild(dialog, "button", "OK", BS_DEFPUSHBUTTON, 446, 26, 86, 26, IDC_DIALOG_OK);
  CreateDialogChild(dialog, "button", Tr("キャンセル"), BS_PUSHBUTTON, 446, 58, 86, 26, IDC_DIALOG_CANCEL);
  SetWindowText(field, s.ofn->lpstrFile != nullptr ? NameOf(s.ofn->lpstrFile).c_str() : "");
  ShowFolder(dialog, s);
  RouteDialogKeys(dialog);
  SetFocus(field);
}

LRESULT FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = static_cast<FileDialogState*>(DialogParam(dialog, message, lParam));
  // Messages that arrive before WM_NCCREATE have no state yet.
  if (s == nullptr) return DefWindowProc(dialog, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: CreateControls(dialog, *s); return 0;
    case WM_COMMAND: OnCommand(dialog, *s, wParam, lParam); return 0;
    // Ends only the loop; RunDialog then destroys the window. The default handling would destroy
    // it straight away.
    case WM_CLOSE: EndModalLoop(dialog, 0); return 0;
  }
  return DefWindowProc(dialog, message, wParam, lParam);
}

// The folder shown first: the initial folder, else the folder of an
// initial full path, else the current directory.
std::string FirstFolder(const OPENFILENAME& ofn) {
  std::string current = GetCurrentDir();
  // The initial folder is used without a check that it exists, unlike the folder taken from
  // lpstrFile below.
  if (ofn.lpstrInitialDir != nullptr && *ofn.lpstrInitialDir != '\0') return ResolvePath(current, ofn.lpstrInitialDir);
  std::string initial = ofn.lpstrFile != nullptr ? ofn.lpstrFile : "";
  // A bare file name says nothing about a folder; any name with a slash counts, relative ones
  // included.
  if (initial.find('/') != std::string::npos) {
    std::string folder = FolderOf(ResolvePath(current, initial));
    if (IsFolder(folder)) return folder;
  }
  return ResolvePath(current, ".");
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) return FALSE;
  FileDialogState state;
  state.ofn = ofn;
  state.filters = ParseFilters(ofn->lpstrFilter);
  state.filter = std::clamp(static_cast<int>(ofn->nFilterIndex) - 1, 0, static_cast<int>(state.filters.size()) - 1);
  state.pattern = state.filters[static_cast<std::size_t>(state.filter)].pattern;
  state.folder = FirstFolder(*ofn);
  const char* title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle : Tr("ファイルを開く");
  HWND dialog = CreateDialogWindow(kFileDialogClass, FileDialogProc, ofn->hwndOwner, title, kWidth, kHeight, &state);
  if (dialog == 0) return FALSE;
  return RunDialog(dialog, ofn->hwndOwner) == 1 ? TRUE : FALSE;
}

}  // namespace win
