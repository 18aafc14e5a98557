/*
 * Turns a chooser kind into the file dialog's filters and default extension, runs the dialog on a
 * local buffer and hands the chosen path back through name.
 */
#include "editor/file_chooser.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/translation.h"

namespace kavora {
namespace {

struct FilterPair {
  const char* text;  // marked for the catalog, shown in the chosen language
  const char* pattern;
};
constexpr FilterPair kBmpFilters[] = {{win::N_("ﾋﾞｯﾄﾏｯﾌﾟ ﾌｧｲﾙ (*.BMP)"), "*.BMP"},
                                      {win::N_("すべてのﾌｧｲﾙ (*.*)"), "*.*"}};
constexpr FilterPair kJpegFilters[] = {{win::N_("JPEG ﾌｧｲﾙ (*.JPG)"), "*.JPG"},
                                       {win::N_("すべてのﾌｧｲﾙ (*.*)"), "*.*"}};

// The dialog's filter list: pairs "text\0pattern\0", ended by an empty text.
std::string FilterList(std::span<const FilterPair> pairs) {
  // The BMP list comes out as text, "*.BMP", text, "*.*", each with its own zero, then one more
  // zero that ends the list.
  std::string list;
  for (const FilterPair& pair : pairs) {
    list.append(win::Tr(pair.text)).push_back('\0');
    list.append(pair.pattern).push_back('\0');
  }
  list.push_back('\0');
  return list;
}

// Room for any path the file system takes.
constexpr std::size_t kNameBufferBytes = 4096;

}  // namespace

// Any kind other than kChooseJpeg gets the BMP filters. On cancel name keeps its initial value, as
// the dialog works on the buffer alone.
int ChooseFile(int kind, win::HWND owner, const char* title, std::string& name) {
  std::vector<char> buffer(kNameBufferBytes, '\0');
  // At most 4095 bytes are copied, so the zero fill still ends the text; string::copy adds no
  // terminator itself.
  name.copy(buffer.data(), std::min(name.size(), buffer.size() - 1));
  const bool jpeg = kind == kChooseJpeg;
  win::OPENFILENAME ofn;
  ofn.hwndOwner = owner;
  // Held in a named string because ofn keeps only a pointer, which must stay valid until the
  // dialog returns.
  const std::string filters = jpeg ? FilterList(kJpegFilters) : FilterList(kBmpFilters);
  ofn.lpstrFilter = filters.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<win::DWORD>(buffer.size());
  ofn.lpstrTitle = win::Tr(title);
  ofn.lpstrDefExt = jpeg ? "JPG" : "BMP";
  if (!win::GetOpenFileName(&ofn)) return 0;
  name = buffer.data();
  return 1;
}

}  // namespace kavora
