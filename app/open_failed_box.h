// The one message box for a picture that cannot be opened, shown alike by
// the BMP loads (load, reload, a dropped file) and the JPEG loads: caption
// "画像読込", the file's name and the reason in a few words.
#pragma once

#include <string>

#include "editor/editor_state.h"
#include "image/bmp_refusal.h"
#include "platform/kernel/translation.h"

namespace kavora {

inline constexpr const char* kOpenFailedCaption = win::N_("画像読込");

enum class OpenFailure {
  kNotFound,
  kNoPermission,
  kCannotOpen,   // any other reason the system gives, or no regular file
  kNotReadable,  // not a picture this editor reads
  kTooLarge,     // beyond 8192 x 2560
  kDamaged,
  kNoConverter,       // the JPEG converter cannot be started
  kConversionFailed,  // the JPEG converter ended without a picture
};

// The failure an open's system error (errno) stands for.
OpenFailure SystemOpenFailure(int error);
// The reason as the box words it.
const char* OpenFailureText(OpenFailure failure);
// Shows the box for the file.
void ShowOpenFailedBox(const EditorState& state, const std::string& fileName, OpenFailure failure);
// Shows the box for a refusal of the BMP reader; nothing when memory ran
// out (the memory guard has said so).
void ShowBmpRefusal(const EditorState& state, const std::string& fileName, const BmpRefusal& refusal);

}  // namespace kavora
