#include "platform/desktop/start_options.h"

#include <charconv>
#include <optional>

#include "platform/session/runtime_folder.h"

namespace win {
namespace {

// The error and usage texts spell these limits out as plain text, so a changed limit has to be
// changed there as well.
constexpr int kMinScreenWidth = 320;
constexpr int kMinScreenHeight = 200;
constexpr int kMaxScreenSide = 8192;
constexpr int kMaxScale = 8;

// Accepts a number only when it fills the whole text: "12" gives 12, while "12a", " 12", "+12", an
// empty text and a number too big for int all give nothing. A minus sign does parse, so callers
// check the range themselves.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool ParseScreen(const std::string& text, SessionOptions& o, std::string& error) {
  // "1024x768" has its x at 4, which leaves "1024" before it and "768" after it. Only the first x
  // splits, so "800x600x2" fails because "600x2" is not a number.
  const std::size_t x = text.find_first_of("xX");
  const std::optional<int> w = x == std::string::npos ? std::nullopt : ParseInt(std::string_view(text).substr(0, x));
  const std::optional<int> h = x == std::string::npos ? std::nullopt : ParseInt(std::string_view(text).substr(x + 1));
  if (!w || !h || *w < kMinScreenWidth || *h < kMinScreenHeight || *w > kMaxScreenSide || *h > kMaxScreenSide) {
    error = "--screen wants WIDTHxHEIGHT between 320x200 and 8192x8192, not '" + text + "'";
    return false;
  }
  // Both sides have passed by now, so a refused size leaves the earlier width and height as they
  // were.
  o.screenWidth = *w;
  o.screenHeight = *h;
  return true;
}

bool ParseValueOption(const std::string& name, const std::string& value, StartOptions& out, std::string& error) {
  SessionOptions& o = out.session;
  if (name == "--screen") return ParseScreen(value, o, error);
  if (name == "--scale") {
    if (value == "auto") {
      o.scale = kScaleFromDisplay;
      return true;
    }
    const std::optional<int> n = ParseInt(value);
    if (!n || *n < 1 || *n > kMaxScale) {
      error = "--scale wants auto or a whole number from 1 to 8, not '" + value + "'";
      return false;
    }
    o.scale = *n;
    return true;
  }
  if (name == "--system") {
    if (value != "95" && value != "31") {
      error = "--system wants 95 or 31, not '" + value + "'";
      return false;
    }
    o.system = value == "95" ? 95 : 31;
    return true;
  }
  if (name == "--screenshot") {
    if (value.empty()) {
      error = "--screenshot wants a file name";
      return false;
    }
    o.screenshotPath = value;
    return true;
  }
  if (name == "--lang") {
    out.lang = value;
    return true;
  }
  if (name == "--session") {
    if (!bridge::IsValidSessionName(value)) {
      error = "--session wants a name of letters, digits, '.', '_' and '-'";
      return false;
    }
    o.sessionName = value;
    return true;
  }
  out.inputScript = value;  // --input
  if (value.empty()) {
    error = "--input wants a file name";
    return false;
  }
  return true;
}

bool TakesValue(const std::string& name) {
  return name == "--screen" || name == "--scale" || name == "--system" || name == "--screenshot" ||
         name == "--input" || name == "--session" || name == "--lang";
}

}  // namespace

bool ParseStartOptions(const std::vector<std::string>& args, StartOptions& out, std::string& error) {
  out = StartOptions{};
  out.session.headless = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (name == "--headless" || name == "--move-memory" || name == "--serve" || name == "--verbose" ||
        name == "--help" || name == "-h" || name == "--version") {
      if (value) {
        error = name + " takes no value";
        return false;
      }
      if (name == "--headless") out.session.headless = true;
      if (name == "--move-memory") out.session.moveMemory = true;
      if (name == "--serve") out.serve = true;
      if (name == "--verbose") out.session.verbose = true;
      if (name == "--help" || name == "-h") out.help = true;
      if (name == "--version") out.version = true;
    } else if (TakesValue(name)) {
      if (!value) {
        if (i + 1 >= args.size()) {
          error = name + " wants a value";
          return false;
        }
        value = args[++i];
      }
      if (!ParseValueOption(name, *value, out, error)) return false;
    } else if (name == "--") {
      out.files.insert(out.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      return true;
    } else if (name.starts_with("-") && name.size() > 1) {
      error = "unknown option '" + args[i] + "'";
      return false;
    } else {
      out.files.push_back(args[i]);
    }
  }
  // A window is always reachable by peers; headless only when serving, when
  // the clock follows real time too.
  if (!out.session.headless || out.serve) out.session.role = SessionRole::Host;
  if (out.session.headless && out.serve) out.session.realTimeClock = true;
  return true;
}

std::string StartOptionsUsage(const std::string& program) {
  return "usage: " + program +
         " [options] [file.bmp]\n"
         "  --screen WxH        virtual screen size (default 1024x768)\n"
         "  --scale N|auto      zoom of the window, 1 to 8; auto (default): 2 on a HiDPI display\n"
         "  --headless          no window: framebuffer only, injected input, virtual clock\n"
         "  --system 95|31      desktop style: 95 with the taskbar (default), 31 without\n"
         "  --screenshot F.png  write the screen when start-up is done, then exit with 0\n"
         "  --move-memory       move unlocked memory blocks at every message (finds stale pointers)\n"
         "  --input FILE        play an input script\n"
         "  --serve             with --headless: keep running for other programs (kavora-send)\n"
         "                      until command 99, the quit message, SIGTERM or SIGINT\n"
         "  --session NAME      the session's name for other programs (default kavora-PID)\n"
         "  --verbose           say on standard error which zoom the window got and why\n"
         "  --lang ja|en        the interface's language (default ja, whatever the locale; also\n"
         "                      KAVORA_LANG)\n"
         "  --help              this text\n"
         "  --version           the program's name and version\n";
}

}  // namespace win
