#include "app/editor_entry.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/display_window.h"
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "editor/popup_window.h"
#include "platform/user/session.h"
#include "platform/user/window.h"
#include "platform/user/window_styles.h"

namespace kavora {

namespace {

// The name taken in the current folder, as the file chooser's names are,
// so that a later change of folder (the file dialog makes one) does not
// change which file a reload reads. Kept as given when there is no current
// folder to take it in.
std::string AbsoluteName(const std::string& name) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(name, error);
  return error ? name : absolute.string();
}

}  // namespace

bool Editor::Start(const std::string& fileName) {
  win::Session& session = win::CurrentSession();
  if (StartEditor(state_, session.Instance(), 0, win::SW_SHOWNORMAL) == 0) return false;
  if (!fileName.empty()) OpenStartFile(AbsoluteName(fileName));
  return true;
}

Editor::~Editor() {
  std::vector<win::HWND> left;
  win::ForEachTopLevelWindow([&left](win::HWND hwnd) {
    const std::string name = win::GetClassName(hwnd);
    if (name == kMainWindowClass || name == kDisplayWindowClass || name == kPopupWindowClass) left.push_back(hwnd);
    return true;
  });
  for (const win::HWND hwnd : left) {
    if (win::IsWindow(hwnd)) win::DestroyWindow(hwnd);
  }
}

int Editor::Run() const { return RunMessageLoop(state_); }

}  // namespace kavora
