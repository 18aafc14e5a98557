/*
 * Brings the editor up, then pumps its messages. StartEditor fills the state it is given in a
 * fixed order: classes are registered before the main window is created, and that window exists
 * before the steps that use its handle. MAINWNDPROC reaches its state through CurrentEditor(), so
 * the state passed in must already be the current one. RunMessageLoop then hands each message to
 * HandleLoopMessage until the quit message.
 */
#include "app/startup.h"

#include "app/command_ids.h"
#include "app/display_window.h"
#include "app/editor.h"
#include "app/main_window.h"
#include "app/screen_capture.h"
#include "app/shared_memory_server.h"
#include "debuglog/debug_log.h"
#include "debuglog/debug_window.h"
#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "editor/popup_window.h"
#include "platform/controls/control_classes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/files.h"
#include "platform/kernel/translation.h"
#include "platform/session/session.h"
#include "platform/user/accelerator.h"
#include "platform/user/file_drop.h"
#include "platform/user/icon.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/session.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "resources/icon_art.h"
#include "resources/kavora_resources.h"

namespace kavora {
namespace {

// The native window shows the editor's icon.
void ShowProgramIcon(win::HINSTANCE instance) {
  // A null result leaves the native window's icon as it was.
  if (const std::vector<std::uint32_t>* pixels = win::IconPixels(win::LoadIcon(instance, kEditorIconName))) {
    win::CurrentSession().GetBackend().SetIcon(*pixels, win::kIconPixels);
  }
}

bool RegisterEditorClass(win::HINSTANCE instance, const char* name, win::WNDPROC procedure, int extra,
                         const char* menu) {
  win::WNDCLASS wc;
  // A change of width or height repaints the whole client area, not just the newly exposed strip.
  wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
  wc.lpfnWndProc = procedure;
  wc.cbWndExtra = extra;
  wc.hInstance = instance;
  wc.hIcon = win::LoadIcon(instance, kEditorIconName);
  wc.hbrBackground = win::CreateSolidBrush(win::RGB(192, 192, 192));
  wc.lpszMenuName = menu;
  wc.lpszClassName = name;
  return win::RegisterClass(&wc) != 0;
}

win::HMENU CreateRegionMenu() {
  // A 0 from here makes StartEditor fail.
  const win::HMENU menu = win::CreatePopupMenu();
  if (menu == 0) return 0;
  win::AppendMenu(menu, win::MF_STRING, kCmdRegionMove, win::Tr(kRegionMoveText));
  win::AppendMenu(menu, win::MF_STRING, kCmdRegionCopy, win::Tr(kRegionCopyText));
  return menu;
}

// Step 8: the bar spans the screen's width, one caption and menu line high.
void PlaceMainBar(EditorState& state, int screenWidth) {
  // Caption, one menu line and the top and bottom borders: with 20, 20 and a border of 1 the bar
  // is 42 high.
  const int height = win::GetSystemMetrics(win::SM_CYCAPTION) + win::GetSystemMetrics(win::SM_CYMENU) +
                     2 * win::GetSystemMetrics(win::SM_CYBORDER);
  win::MoveWindow(state.mainWindow, 0, 0, screenWidth, height, win::TRUE);
  state.mainBarWidth = static_cast<std::int16_t>(screenWidth);
  state.mainBarHeight = static_cast<std::int16_t>(height);
}

// Step 12 and 13: the Windows kind by the taskbar, and the start directory.
void RecordSystem(EditorState& state) {
  state.conversionWatch = {};
  // Shell_TrayWnd is the class of the Windows taskbar, which Windows 3.1 does not have.
  const bool taskbar = win::FindWindow("Shell_TrayWnd", nullptr) != 0;
  state.systemKind = taskbar ? kWindows95 : kWindows31;
  LogText("System", taskbar ? "Windows 95" : "Windows 3.1", 0);
  state.startDirectory = win::GetCurrentDir();
  LogText("Curent Dir", state.startDirectory, 0);
}

}  // namespace

bool RegisterEditorClasses(win::HINSTANCE instance) {
  // The chain stops at the first failure, leaving the classes after it unregistered.
  return RegisterEditorClass(instance, kMainWindowClass, MAINWNDPROC, 0, kMainMenuName) &&
         RegisterEditorClass(instance, kDisplayWindowClass, DISPWNDPROC, 0, nullptr) &&
         RegisterEditorClass(instance, kPopupWindowClass, POPUPWNDPROC, kPopupWindowExtra, nullptr);
}

int StartEditor(EditorState& state, win::HINSTANCE instance, win::HINSTANCE previous, int show) {
  // Comes first because the icon, menu and accelerator table are later looked up by name.
  RegisterKavoraResources();
  win::RegisterControlClasses();
  // With a previous instance the registration is skipped, on the convention that the first
  // instance's classes are shared.
  if (previous == 0 && !RegisterEditorClasses(instance)) return 0;
  // The capture service's file name and rectangle reach the main window
  // from other programs.
  KAVORA_REGISTER_CAPTURE_SERVICE();
  ShowProgramIcon(instance);
  state.instance = instance;
  // WM_CREATE arrives during this call, before state.mainWindow is assigned, which is why
  // MeasureText takes the handle as a parameter. The default position and size are temporary:
  // PlaceMainBar sets the real ones.
  state.mainWindow =
      win::CreateWindowEx(0, kMainWindowClass, win::Tr(kMainWindowTitle),
                          win::WS_OVERLAPPED | win::WS_SYSMENU | win::WS_VISIBLE, win::CW_USEDEFAULT,
                          win::CW_USEDEFAULT, win::CW_USEDEFAULT, win::CW_USEDEFAULT, 0, 0, instance, nullptr);
  if (state.mainWindow == 0) return 0;
  // Files dropped onto the program open as though chosen with command 11.
  win::DragAcceptFiles(state.mainWindow, win::TRUE);
  win::ShowWindow(state.mainWindow, show);
  win::UpdateWindow(state.mainWindow);
  state.popupMenu = CreateRegionMenu();
  if (state.popupMenu == 0) return 0;
  LoadCursorSet(state);
  {
    // The braces limit the wait cursor to the steps inside them.
    const WaitCursor wait;
    const int screenWidth = win::GetSystemMetrics(win::SM_CXSCREEN);
    const int screenHeight = win::GetSystemMetrics(win::SM_CYSCREEN);
    // The integer division comes first and drops the remainder: a width of 1024 gives 12 * 46 =
    // 552, not 588, and a height of 768 gives 30 * 20 = 600.
    OpenDebugWindow(state.mainWindow, screenWidth / 80 * 46, screenHeight / 25 * 20);
    PlaceMainBar(state, screenWidth);
    state.accelerators = win::LoadAccelerators(instance, kAcceleratorName);
    EnsureSharedMemoryServer();
  }
  RecordSystem(state);
  return 1;
}

void HandleLoopMessage(const EditorState& state, const win::MSG& msg) {
  // Read again for each message, since the panel can open or close between two of them.
  const win::HWND filterPanel = state.panels[PanelKind::CustomFilter];
  // A key that matched has already been sent to the panel as a command; dispatching it too would
  // handle it twice.
  if (filterPanel != 0 && win::TranslateAccelerator(filterPanel, state.accelerators, &msg)) return;
  win::TranslateMessage(&msg);
  win::DispatchMessage(&msg);
}

int RunMessageLoop(const EditorState& state) {
  win::MSG msg;
  while (win::GetMessage(&msg, 0, 0, 0)) HandleLoopMessage(state, msg);
  // The quit message carries in wParam the value given to PostQuitMessage.
  return static_cast<int>(msg.wParam);
}

}  // namespace kavora
