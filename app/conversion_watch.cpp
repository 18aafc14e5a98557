#include "app/conversion_watch.h"

#include <string_view>

#include "app/command_ids.h"
#include "app/new_document.h"
#include "debuglog/debug_log.h"
#include "editor/cursor_shape.h"
#include "image/bmp_file.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/translation.h"
#include "platform/process/command_line.h"
#include "platform/process/console_window.h"
#include "platform/process/win_exec.h"
#include "platform/user/messages.h"
#include "platform/user/session.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace kavora {
namespace {

constexpr const char* kTempFileName = "tmp.bmp";
constexpr const char* kFolderFailedCaption = win::N_("JPEG変換");
constexpr std::string_view kFinishedMark = "完了";

struct Converter {
  const char* program;   // the batch file the command line names
  const char* name;      // its console window's title
  const char* logLabel;  // the debug log label of its command line
};

constexpr Converter kConverters[] = {
    {"JPG2BMP.BAT", "JPG2BMP", "KavorConvJB"},
    {"BMP2JPG.BAT", "BMP2JPG", "KavorConvBJ"},
};

const Converter& ConverterOf(int direction) { return kConverters[direction == kJpegToBmp ? 0 : 1]; }

// The scan of the 95 style: every console window whose title names the
// converter is logged; a finished one is logged again and closed, a
// running one is remembered in seen.
struct ScanContext {
  ConversionWatch* watch;
  const char* name;
};

win::BOOL ScanWindow(win::HWND hwnd, win::LPARAM lParam) {
  auto& scan = *reinterpret_cast<ScanContext*>(lParam);
  if (win::GetClassName(hwnd) != win::kConsoleClass) return win::TRUE;
  const std::string title = win::GetWindowText(hwnd);
  if (title.find(scan.name) == std::string::npos) return win::TRUE;
  LogText(scan.name, title, 0);
  if (!title.starts_with(kFinishedMark)) {
    scan.watch->seen = hwnd;
  } else {
    LogText("完了", title, 0);
    win::SendMessage(hwnd, win::WM_DESTROY, 0, 0);
  }
  return win::TRUE;
}

void ScanConsoles(ConversionWatch& watch) {
  watch.seen = 0;
  ScanContext scan{&watch, ConverterOf(watch.direction).name};
  win::EnumWindows(ScanWindow, reinterpret_cast<win::LPARAM>(&scan));
}

// A finished JPEG load: the temporary file becomes the new document,
// unless the user has opened another one meanwhile.
void LoadConvertedImage(EditorState& state) {
  if (state.displayWindow != 0) return;
  const std::string temp = ConversionTempFile(state);
  if (temp.empty()) return;
  SetCursorShape(kCursorWait);
  std::uint16_t kind = 0;
  if (ShowNewDocument(state, ReadBmpFile(temp.c_str(), kind), state.jpegFileName, kJpegDocument) == 0) {
    SetCursorShape(kCursorNormal);
  }
}

void Rearm(const EditorState& state, unsigned periodMs) {
  win::SetTimer(state.mainWindow, kConversionWatchTimerId, periodMs, nullptr);
}

}  // namespace

std::string ConversionTempFile(const EditorState& state) {
  std::string error;
  const std::optional<std::string> folder = win::CurrentSession().FilesFolder(error);
  if (!folder) {
    win::MessageBox(state.mainWindow, error.c_str(), win::Tr(kFolderFailedCaption), win::MB_OK);
    return {};
  }
  return *folder + "/" + kTempFileName;
}

void StartConversion(EditorState& state, int direction, const std::string& output, const std::string& input) {
  // The converters are found by the program search, not in the current
  // folder; the start directory is made current as the editor always has.
  win::SetCurrentDir(state.startDirectory);
  const Converter& converter = ConverterOf(direction);
  const std::string commandLine =
      std::string(converter.program) + " " + win::QuoteArgument(output) + " " + win::QuoteArgument(input);
  LogText(converter.logLabel, commandLine, 0);
  win::WinExec(commandLine.c_str(), win::SW_SHOWMINIMIZED);
  // seen starts non-zero: the first 95-style tick scans before deciding.
  state.conversionWatch = {direction, kWatchWatching, 1};
  Rearm(state, kWatchPeriodMs);
}

int ConversionWatchStep() {
  EditorState& state = CurrentEditor();
  ConversionWatch& watch = state.conversionWatch;
  if (watch.state == kWatchIdle) return 1;
  if (watch.state == kWatchFinished) {
    LogText("DosExecChk", "exit", 0);
    if (watch.direction == kJpegToBmp) LoadConvertedImage(state);
    watch.state = kWatchIdle;
    return 1;
  }
  if (state.systemKind == kWindows31) {
    if (win::FindWindow(win::kConsoleClass, ConverterOf(watch.direction).name) == 0) watch.state = kWatchFinished;
    Rearm(state, kWatchPeriodMs);
    return 1;
  }
  if (watch.seen == 0) {
    watch.state = kWatchFinished;
  } else {
    ScanConsoles(watch);
  }
  Rearm(state, kWatchPeriod95Ms);
  return 1;
}

}  // namespace kavora
