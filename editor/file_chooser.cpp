/*
 * Runs the file-open dialog for BMP or JPEG files, with the caller's name as the starting entry
 * and the chosen path as the result.
 */
#include "editor/file_chooser.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/dialogs/file_dialog.h"

namespace kavora {
namespace {

using namespace std::string_view_literals;

// Filter pairs "text\0pattern\0", ended by an empty text.
constexpr std::string_view kBmpFilter = "ﾋﾞｯﾄﾏｯﾌﾟ ﾌｧｲﾙ (*.BMP)\0*.BMP\0すべてのﾌｧｲﾙ (*.*)\0*.*\0\0"sv;
// The sv suffix keeps the embedded zeros in the literal, which the dialog reads up to the empty
// text.
constexpr std::string_view kJpegFilter = "JPEG ﾌｧｲﾙ (*.JPG)\0*.JPG\0すべてのﾌｧｲﾙ (*.*)\0*.*\0\0"sv;

// Room for any path the file system takes.
constexpr std::size_t kNameBufferBytes = 4096;

}  // namespace

int ChooseFile(int kind, win::HWND owner, const char* title, std::string& name) {
  // The zero fill ends the string, as copy() adds no terminator; a longer name is cut to 4095
  // bytes.
  std::vector<char> buffer(kNameBufferBytes, '\0');
  name.copy(buffer.data(), std::min(name.size(), buffer.size() - 1));
  const bool jpeg = kind == kChooseJpeg;
  win::OPENFILENAME ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = jpeg ? kJpegFilter.data() : kBmpFilter.data();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<win::DWORD>(buffer.size());
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = jpeg ? "JPG" : "BMP";
  // On failure or cancel the caller's name stays unchanged.
  if (!win::GetOpenFileName(&ofn)) return 0;
  name = buffer.data();
  return 1;
}

}  // namespace kavora
