/*
 * Gathering and choosing are kept apart: ReadDensitySources fills a DensitySources from the
 * environment and the X server, and ChooseDisplayDensity turns one into an answer without touching
 * either. Text values stay unparsed until the choice, where one that is not a positive number
 * counts as absent and the next place is tried.
 */
#include "platform/backend/display_density.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <charconv>
#include <cstdlib>
#include <memory>

namespace win {
namespace {

constexpr float kOrdinaryDpi = 96.0f;
constexpr float kMillimetresPerInch = 25.4f;

// A positive number, the whole text (spaces around it allowed); else 0.
float PositiveNumber(const std::optional<std::string>& text) {
  if (!text) return 0;
  const std::size_t first = text->find_first_not_of(" \t");
  const std::size_t last = text->find_last_not_of(" \t");
  // Empty or blank text has no first character to start from; past this check, last is valid too.
  if (first == std::string::npos) return 0;
  float value = 0;
  const char* begin = text->data() + first;
  const char* end = text->data() + last + 1;
  const auto [stop, ec] = std::from_chars(begin, end, value);
  // Trailing characters reject the whole text, so "96dpi" gives 0 and not 96.
  return ec == std::errc() && stop == end && value > 0 ? value : 0;
}

// A variable set to nothing counts as unset.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct DatabaseCloser {
  void operator()(_XrmHashBucketRec* database) const { XrmDestroyDatabase(database); }
};

std::optional<std::string> XftDpiOf(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return std::nullopt;
  XrmInitialize();
  // The resource string belongs to the display, but the database parsed from it is ours to
  // destroy.
  const std::unique_ptr<_XrmHashBucketRec, DatabaseCloser> database(XrmGetStringDatabase(resources));
  if (database == nullptr) return std::nullopt;
  char* type = nullptr;
  XrmValue value{};
  if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || value.addr == nullptr) {
    return std::nullopt;
  }
  // Copied, because value.addr points into the database, which is destroyed on return.
  return std::string(value.addr);
}

float ScreenDpiOf(Display* display) {
  const int screen = DefaultScreen(display);
  const int millimetres = DisplayWidthMM(display, screen);
  // A screen that reports no physical width would divide by zero below.
  if (millimetres <= 0) return 0;
  // For example, 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96.
  return static_cast<float>(DisplayWidth(display, screen)) * kMillimetresPerInch / static_cast<float>(millimetres);
}

}  // namespace

DisplayDensity ChooseDisplayDensity(const DensitySources& sources) {
  if (const float dpi = PositiveNumber(sources.xftDpi); dpi > 0) return {dpi, "Xft.dpi of the X resources"};
  // A factor of 2 becomes 192 dpi.
  if (const float factor = PositiveNumber(sources.gdkScale); factor > 0) return {factor * kOrdinaryDpi, "GDK_SCALE"};
  if (const float factor = PositiveNumber(sources.qtScale); factor > 0)
    return {factor * kOrdinaryDpi, "QT_SCALE_FACTOR"};
  if (sources.physicalDpi > 0) return {sources.physicalDpi, "the display's physical size"};
  return {};
}

DensitySources ReadDensitySources(float physicalDpi) {
  DensitySources sources;
  sources.gdkScale = Environment("GDK_SCALE");
  sources.qtScale = Environment("QT_SCALE_FACTOR");
  sources.physicalDpi = physicalDpi;
  if (!Environment("DISPLAY")) return sources;
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (display == nullptr) return sources;
  sources.xftDpi = XftDpiOf(display.get());
  // The caller's reading wins; the X screen's is asked for when that one is not above 0.
  if (!(sources.physicalDpi > 0)) sources.physicalDpi = ScreenDpiOf(display.get());
  return sources;
}

}  // namespace win
