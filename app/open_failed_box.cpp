/*
 * Turns a failed load into one message box. BMP refusals and errno values are both reduced to an
 * OpenFailure, whose text ShowOpenFailedBox translates and puts under the file's name.
 */
#include "app/open_failed_box.h"

#include <cerrno>

#include "editor/cursor_shape.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/translation.h"

namespace kavora {
namespace {

// The refusal's value is read as an errno only for kCannotOpen, where ENOENT ends as kNotFound;
// for the other problems it is ignored.
OpenFailure FailureOf(const BmpRefusal& refusal) {
  switch (refusal.problem) {
    case BmpProblem::kCannotOpen: return SystemOpenFailure(static_cast<int>(refusal.value));
    case BmpProblem::kNotAFile: return OpenFailure::kCannotOpen;
    case BmpProblem::kTooLarge: return OpenFailure::kTooLarge;
    case BmpProblem::kDamagedHeader:
    case BmpProblem::kCutShort:
    case BmpProblem::kDamagedRle: return OpenFailure::kDamaged;
    default: return OpenFailure::kNotReadable;
  }
}

}  // namespace

OpenFailure SystemOpenFailure(int error) {
  // ENOTDIR means that a part of the path is not a directory, so the file cannot exist there
  // either.
  if (error == ENOENT || error == ENOTDIR) return OpenFailure::kNotFound;
  if (error == EACCES || error == EPERM) return OpenFailure::kNoPermission;
  return OpenFailure::kCannotOpen;
}

const char* OpenFailureText(OpenFailure failure) {
  switch (failure) {
    case OpenFailure::kNotFound: return win::N_("ファイルが見つかりません");
    case OpenFailure::kNoPermission: return win::N_("ファイルを読む権限がありません");
    case OpenFailure::kCannotOpen: return win::N_("ファイルを開けません");
    case OpenFailure::kNotReadable: return win::N_("この形式の画像は読めません");
    case OpenFailure::kTooLarge: return win::N_("画像が大きすぎます（8192×2560まで）");
    case OpenFailure::kDamaged: return win::N_("画像ファイルが壊れています");
    case OpenFailure::kNoConverter: return win::N_("JPEG変換プログラムが見つかりません");
    case OpenFailure::kConversionFailed: return win::N_("JPEGを変換できませんでした");
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return "";
}

void ShowOpenFailedBox(const EditorState& state, const std::string& fileName, OpenFailure failure) {
  // The cursor is reset before the box opens, because MessageBox does not return until the user
  // closes it.
  SetCursorShape(kCursorNormal);
  const std::string text = fileName + "\n" + win::Tr(OpenFailureText(failure));
  win::MessageBox(state.mainWindow, text.c_str(), win::Tr(kOpenFailedCaption), win::MB_OK);
}

void ShowBmpRefusal(const EditorState& state, const std::string& fileName, const BmpRefusal& refusal) {
  // kNone is no refusal at all; returning here also keeps both values from reaching the default
  // case of FailureOf, which would call the picture unreadable.
  if (refusal.problem == BmpProblem::kNoMemory || refusal.problem == BmpProblem::kNone) return;
  ShowOpenFailedBox(state, fileName, FailureOf(refusal));
}

}  // namespace kavora
