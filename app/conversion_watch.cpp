#include "app/conversion_watch.h"

#include <sys/wait.h>

#include <filesystem>
#include <string_view>

#include "app/command_ids.h"
#include "app/file_commands.h"
#include "app/new_document.h"
#include "app/open_failed_box.h"
#include "debuglog/debug_log.h"
#include "editor/cursor_shape.h"
#include "editor/document_changes.h"
#include "image/bmp_file.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/translation.h"
#include "platform/process/command_line.h"
#include "platform/process/console_window.h"
#include "platform/process/started_programs.h"
#include "platform/process/win_exec.h"
#include "platform/session/messages.h"
#include "platform/user/session.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace kavora {
namespace {

constexpr const char* kFolderFailedCaption = win::N_("JPEG変換");
constexpr std::string_view kFinishedMark = "完了";
constexpr win::UINT kFirstStarted = 32;

struct Converter {
  const char* program;   // the batch file the command line names
  const char* name;      // its console window's title
  const char* logLabel;  // the debug log label of its command line
};

constexpr Converter kConverters[] = {
    {"JPG2BMP.BAT", "JPG2BMP", "KavorConvJB"},
    {"BMP2JPG.BAT", "BMP2JPG", "KavorConvBJ"},
};

const Converter& ConverterOf(ConversionDirection direction) {
  return kConverters[direction == ConversionDirection::kJpegToBmp ? 0 : 1];
}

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
  ScanContext scan{&watch, ConverterOf(watch.current.direction).name};
  win::EnumWindows(ScanWindow, reinterpret_cast<win::LPARAM>(&scan));
}

// The finished consoles of a converter no longer followed are closed
// without a word in the log.
win::BOOL CloseIfFinished(win::HWND hwnd, win::LPARAM lParam) {
  const char* name = reinterpret_cast<const char*>(lParam);
  const std::string title = win::GetWindowText(hwnd);
  if (win::GetClassName(hwnd) == win::kConsoleClass && title.starts_with(kFinishedMark) &&
      title.find(name) != std::string::npos) {
    win::SendMessage(hwnd, win::WM_DESTROY, 0, 0);
  }
  return win::TRUE;
}

// Whether the converter ended with exit status 0.
bool Succeeded(const Conversion& conversion) {
  const std::optional<int> end = win::StartedProgramEnd(conversion.program);
  return end && WIFEXITED(*end) && WEXITSTATUS(*end) == 0;
}

void RemoveTemp(const Conversion& conversion) {
  std::error_code ignored;
  std::filesystem::remove(conversion.temp, ignored);
}

// A finished JPEG load: the temporary file becomes the new document,
// unless the user has opened another one meanwhile; a conversion that
// gave no picture is said in the box for a picture that cannot be opened.
// The wait cursor lasts until the new document or a box shows: each puts
// the normal cursor back first.
void LoadConvertedImage(EditorState& state, const Conversion& conversion) {
  if (state.displayWindow != 0) return;
  SetCursorShape(kCursorWait);
  if (!Succeeded(conversion) || !std::filesystem::exists(conversion.temp)) {
    state.fileKind = kNoDocument;
    const bool started = conversion.program >= kFirstStarted;
    ShowOpenFailedBox(state, state.jpegFileName, started ? OpenFailure::kConversionFailed : OpenFailure::kNoConverter);
    return;
  }
  std::uint16_t kind = 0;
  BmpRefusal refusal;
  const ImageBlock image = ReadBmpFile(conversion.temp.c_str(), kind, refusal);
  if (ShowNewDocument(state, image, state.jpegFileName, kJpegDocument) == 0) {
    state.fileKind = kNoDocument;
    SetCursorShape(kCursorNormal);
    ShowBmpRefusal(state, state.jpegFileName, refusal);
  }
}

// Whether the document still shows what the save made of it.
bool ShowsTheSave(const EditorState& state, const Conversion& save) {
  return state.displayWindow == save.display && save.display != 0 && state.fileKind == kJpegDocument &&
         state.jpegFileName == save.output && state.currentFileName == kConversionTempName;
}

// A failed save is said; when followed, the document shows again what it
// showed before the save.
void CheckSave(EditorState& state, const Conversion& save, bool followed) {
  if (Succeeded(save) && std::filesystem::exists(save.output)) return;
  if (followed && ShowsTheSave(state, save)) {
    state.currentFileName = save.fileNameBefore;
    state.jpegFileName = save.jpegFileNameBefore;
    state.fileKind = save.fileKindBefore;
    state.savedDigest = save.savedDigestBefore;
    win::SetWindowText(save.display, save.captionBefore.c_str());
    RecheckDocumentChanged(state);
  }
  SetCursorShape(kCursorNormal);
  win::MessageBox(state.mainWindow, win::Tr(kSaveFailedText), win::Tr(kSaveFailedCaption), win::MB_OK);
}

// What a conversion's end brings: the picture of a followed load, the
// word on a failed save; its temporary file goes either way.
void EndConversion(EditorState& state, const Conversion& conversion, bool followed) {
  if (conversion.direction == ConversionDirection::kJpegToBmp) {
    if (followed) LoadConvertedImage(state, conversion);
  } else {
    CheckSave(state, conversion, followed);
  }
  RemoveTemp(conversion);
}

// Ends the conversions no longer followed whose programs have ended.
void EndEarlierConversions(EditorState& state) {
  std::vector<Conversion> running;
  std::vector<Conversion> ended;
  for (Conversion& c : state.conversionWatch.earlier)
    (win::StartedProgramEnd(c.program) ? ended : running).push_back(std::move(c));
  state.conversionWatch.earlier = std::move(running);
  for (const Conversion& c : ended) {
    win::EnumWindows(CloseIfFinished, reinterpret_cast<win::LPARAM>(ConverterOf(c.direction).name));
    EndConversion(state, c, false);
  }
}

void Rearm(const EditorState& state, unsigned periodMs) {
  win::SetTimer(state.mainWindow, kConversionWatchTimerId, periodMs, nullptr);
}

// The followed conversion has finished: it is acted on once its program
// has ended, and the watch is idle again.
void FinishWatch(EditorState& state) {
  ConversionWatch& watch = state.conversionWatch;
  if (!win::StartedProgramEnd(watch.current.program)) {
    Rearm(state, kWatchPeriodMs);
    return;
  }
  LogText("DosExecChk", "exit", 0);
  // The box of a failed conversion waits for the person: a conversion
  // started meanwhile must find the watch idle and its own.
  const Conversion done = std::move(watch.current);
  watch.current = {};
  watch.state = WatchState::kIdle;
  EndConversion(state, done, true);
}

}  // namespace

std::string ConversionFolder(const EditorState& state) {
  std::string error;
  const std::optional<std::string> folder = win::CurrentSession().FilesFolder(error);
  if (!folder) {
    win::MessageBox(state.mainWindow, error.c_str(), win::Tr(kFolderFailedCaption), win::MB_OK);
    return {};
  }
  return *folder;
}

std::string NewConversionTemp(EditorState& state) {
  const std::string folder = ConversionFolder(state);
  if (folder.empty()) return {};
  const std::string temp = folder + "/tmp-" + std::to_string(++state.conversionWatch.serial) + ".bmp";
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return temp;
}

void StartConversion(EditorState& state, Conversion conversion, const std::string& input) {
  // The converters are found by the program search, not in the current
  // folder; the start directory is made current as the editor always has.
  win::SetCurrentDir(state.startDirectory);
  const Converter& converter = ConverterOf(conversion.direction);
  const std::string commandLine =
      std::string(converter.program) + " " + win::QuoteArgument(conversion.output) + " " + win::QuoteArgument(input);
  LogText(converter.logLabel, commandLine, 0);
  conversion.program = win::WinExec(commandLine.c_str(), win::SW_SHOWMINIMIZED);
  ConversionWatch& watch = state.conversionWatch;
  if (watch.state != WatchState::kIdle) watch.earlier.push_back(std::move(watch.current));
  // seen starts non-zero: the first 95-style tick scans before deciding.
  watch.current = std::move(conversion);
  watch.state = WatchState::kWatching;
  watch.seen = 1;
  Rearm(state, kWatchPeriodMs);
}

int ConversionWatchStep() {
  EditorState& state = CurrentEditor();
  ConversionWatch& watch = state.conversionWatch;
  EndEarlierConversions(state);
  if (watch.state == WatchState::kIdle) {
    if (!watch.earlier.empty()) Rearm(state, kWatchPeriodMs);
    return 1;
  }
  if (watch.state == WatchState::kFinished) {
    FinishWatch(state);
    if (watch.state == WatchState::kIdle && !watch.earlier.empty()) Rearm(state, kWatchPeriodMs);
    return 1;
  }
  if (state.systemKind == kWindows31) {
    if (win::FindWindow(win::kConsoleClass, ConverterOf(watch.current.direction).name) == 0) {
      watch.state = WatchState::kFinished;
    }
    Rearm(state, kWatchPeriodMs);
    return 1;
  }
  if (watch.seen == 0) {
    watch.state = WatchState::kFinished;
  } else {
    ScanConsoles(watch);
  }
  Rearm(state, kWatchPeriod95Ms);
  return 1;
}

}  // namespace kavora
