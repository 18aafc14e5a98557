/*
 * Turns the words after the program name into a SendArguments and checks them as far as is
 * possible without a session. ParseSendArguments sorts the words into options, subcommand and
 * operands, then holds the operand count against a table. What the operands mean is left to the
 * subcommands, which use ParseNumber for their numbers. A refusal comes back as one line in error,
 * and the caller prints it with SendUsage.
 */
#include "tools/send/send_arguments.h"

#include <charconv>
#include <map>

namespace kavora_send {
namespace {

// Both bounds are included; options such as --post are not counted.
struct OperandCount {
  std::size_t min;
  std::size_t max;
};

// Built on the first call and kept. A subcommand added here also needs its branch in Run or
// RunSubcommand, because RunSubcommand treats a name it does not test for as play.
const std::map<std::string, OperandCount>& Subcommands() {
  static const std::map<std::string, OperandCount> table = {
      {"sessions", {0, 0}}, {"commands", {0, 0}},     {"list", {0, 0}},
      {"command", {1, 1}},  {"capture-file", {1, 1}}, {"capture", {2, 2}},
      {"send", {2, 4}},     {"screenshot", {1, 1}},   {"play", {1, 1}},
  };
  return table;
}

// Whether args[i] is the option name, as "NAME VALUE" (i moves to the
// value) or "NAME=VALUE"; a missing value says what it wants in error.
bool TakeValueOption(const std::vector<std::string>& args, std::size_t& i, const std::string& name, const char* wants,
                     std::string& value, std::string& error) {
  // True means that the word was this option, even when its value is missing; the caller has to
  // look at error to tell the two apart.
  const std::string& arg = args[i];
  if (arg.starts_with(name + "=")) {
    // Only the name and the first = are cut off, so '--session=a=b' gives 'a=b'.
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (arg != name) return false;
  if (i + 1 >= args.size()) {
    error = name + " wants " + wants;
  } else {
    // Moving i keeps the caller's loop from reading the value again as a subcommand or operand.
    value = args[++i];
  }
  return true;
}

}  // namespace

// Takes the sign first, then the prefix, then the digits, so '-0x10' is -16. The whole text must
// be used up: '12a', '0x' and an empty text give nothing.
std::optional<std::int64_t> ParseNumber(const std::string& text, std::int64_t min, std::int64_t max) {
  std::string_view digits = text;
  bool negative = false;
  if (digits.starts_with("-")) {
    negative = true;
    digits.remove_prefix(1);
  }
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  }
  std::uint64_t value = 0;
  // Parsed without a sign, so a second minus, as in '--5', is refused here.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // Limits the magnitude before the cast, so that neither the cast nor the negation can overflow.
  if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  if (signedValue < min || signedValue > max) return std::nullopt;
  return signedValue;
}

bool ParseSendArguments(const std::vector<std::string>& args, SendArguments& out, std::string& error) {
  out = SendArguments{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (TakeValueOption(args, i, "--session", "a name", out.session, error) ||
               TakeValueOption(args, i, "--lang", "a language", out.lang, error)) {
      // Relies on error being empty on entry; a text left there would make a good option fail.
      if (!error.empty()) return false;
    } else if (arg == "--post") {
      out.post = true;
    } else if (out.subcommand.empty()) {
      // The first word that is no option is the subcommand, wherever the options stand. An unknown
      // option ends up here or among the operands, which lets '-1' through as a WPARAM and '-' as
      // the file of play.
      out.subcommand = arg;
    } else {
      out.operands.push_back(arg);
    }
  }
  // Comes before the checks below, so --help needs no subcommand.
  if (out.help || out.version) return true;
  if (out.subcommand.empty()) {
    error = "no subcommand given";
    return false;
  }
  const auto found = Subcommands().find(out.subcommand);
  if (found == Subcommands().end()) {
    error = "unknown subcommand '" + out.subcommand + "'";
    return false;
  }
  if (out.operands.size() < found->second.min || out.operands.size() > found->second.max) {
    error = out.subcommand + ": wrong number of arguments";
    return false;
  }
  if (out.post && out.subcommand != "command") {
    error = "--post goes with command only";
    return false;
  }
  return true;
}

// Run prints this to stdout for --help and to stderr after the reason for a bad command line.
std::string SendUsage() {
  return "usage: kavora-send [--session NAME] [--lang ja|en] SUBCOMMAND ...\n"
         "       kavora-send --help | --version\n"
         "  sessions                       the running editor sessions, one a line\n"
         "  commands                       the editor's commands: number, name, menu text\n"
         "                                 (needs no session)\n"
         "  list                           the session's top-level windows: handle, class, title, process\n"
         "  command N|NAME [--post]        WM_COMMAND N (or the command NAME, see commands) to the\n"
         "                                 main window; waits until it ran (--post: returns at once)\n"
         "  capture-file NAME              the capture service's file name (WM_USER+100, wParam 0)\n"
         "  capture WINDOW L,T,R,B         capture that client rectangle of WINDOW into the file\n"
         "  send WINDOW MESSAGE [WPARAM [LPARAM]]\n"
         "                                 any message without data; prints the result\n"
         "  screenshot FILE.png            the session's virtual screen\n"
         "  play FILE|-                    play input-script steps into the session\n"
         "WINDOW is a handle (decimal or 0x hex) or a window class name. Without --session the\n"
         "only running session is used. Exit codes: 0 sent, 1 no such session or window, or\n"
         "refused, 2 usage, 3 a failed expectation of play. --lang (or KAVORA_LANG) chooses the\n"
         "language of the menu texts commands shows (default ja); the names stay as they are.\n";
}

}  // namespace kavora_send
