/*
 * Carries out the subcommands of kavora-send and turns their results into exit codes.
 * ChooseSession picks the session to join; once the caller has joined it, RunSubcommand hands the
 * client to one function per subcommand. Most of these check their operands, find a window with
 * ResolveWindow, send one message and let Outcome translate the answer, while screenshot and play
 * exchange a request and a reply of their own. Results go to stdout and reasons to stderr.
 * ListSessions and ListCommands work without a client.
 */
#include "tools/send/send_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/editor.h"
#include "platform/kernel/atomic_file.h"
#include "platform/session/joined_client.h"
#include "platform/session/message_data.h"
#include "platform/session/messages.h"
#include "platform/session/session_directory.h"
#include "platform/session/session_variable.h"
#include "tools/send/command_names.h"

namespace kavora_send {
namespace {

using win::bridge::JoinedClient;
using win::bridge::MessageOutcome;
using win::bridge::ReplyStatus;

// The window that receives commands and capture requests, found by its class.
constexpr const char* kMainClass = KAVORA_MAIN_WINDOW_CLASS;
constexpr win::UINT kCaptureService = KAVORA_CAPTURE_SERVICE;

// Returns the code it was given, so that a caller can report and return in one statement.
int Fail(int code, const std::string& line) {
  std::fprintf(stderr, "kavora-send: %s\n", line.c_str());
  return code;
}

// At least four hex digits, so 42 becomes 0x002a. ParseNumber reads this form back, which lets a
// handle printed by list be used as WINDOW.
std::string HandleText(win::HWND hwnd) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04x", hwnd);
  return text;
}

// WINDOW: a handle that names a window of the session, or a class name.
win::HWND ResolveWindow(const std::string& text, JoinedClient& client, int& code) {
  // A number from 1 to 65535 is taken as a handle and is not tried as a class name afterwards. Any
  // other text, even '0' or '70000', is looked up as a class.
  if (const auto number = ParseNumber(text, 1, 0xFFFF)) {
    const auto hwnd = static_cast<win::HWND>(*number);
    if (client.WindowInfo(hwnd)) return hwnd;
    code = Fail(kNotFound, "no window " + HandleText(hwnd) + " in session " + client.Name());
    return 0;
  }
  // code is written on failure only; a caller tests the handle for 0 and then returns code.
  const win::HWND hwnd = client.FindWindow(text.c_str(), nullptr);
  if (hwnd == 0) code = Fail(kNotFound, "window class " + text + " not found in session " + client.Name());
  return hwnd;
}

// answerer: the program a send to another process's window waited for.
int Outcome(const std::optional<MessageOutcome>& outcome, const std::string& session, bool print,
            const std::string& answerer = "the window's program") {
  // No outcome at all means the session gave no answer, while NotAnswered means the session
  // replied but the window's program did not. The two are kept apart so that the message names the
  // right one.
  if (!outcome) return Fail(kNotFound, "session " + session + " did not answer");
  if (outcome->status == ReplyStatus::NotAnswered) return Fail(kNotFound, answerer + " did not answer");
  if (outcome->status == ReplyStatus::NoSuchWindow)
    return Fail(kNotFound, "the window is gone from session " + session);
  if (outcome->status != ReplyStatus::Done) return Fail(kNotFound, "session " + session + " refused the message");
  // Only send asks for the result; the other subcommands stay silent on success.
  if (print) std::printf("%lld\n", static_cast<long long>(outcome->result));
  return kSent;
}

// One window a line with tabs between the columns.
int List(JoinedClient& client) {
  for (const win::SessionWindowInfo& w : client.TopLevelWindows()) {
    std::printf("%s\t%s\t%s\t%d\n", HandleText(w.hwnd).c_str(), w.className.c_str(), w.title.c_str(), w.ownerProcess);
  }
  return kSent;
}

int Command(const SendArguments& args, JoinedClient& client) {
  // A number wins over a name, and it need not be in the table of names: any value up to 65535 is
  // sent.
  std::optional<std::int64_t> command = ParseNumber(args.operands[0], 0, 0xFFFF);
  if (!command) command = CommandNumber(args.operands[0]);
  if (!command) {
    return Fail(kUsage, "command wants a number from 0 to 65535 or a name of kavora-send commands, not '" +
                            args.operands[0] + "'");
  }
  int code = kSent;
  const win::HWND main = ResolveWindow(kMainClass, client, code);
  if (main == 0) return code;
  // The command number travels in wParam with lParam 0, as a menu item's would. With --post the
  // call does not wait for the command to run.
  const auto outcome = client.Message(main, win::WM_COMMAND, static_cast<win::WPARAM>(*command), 0, args.post);
  // The editor answers a command once it has run: one that opens a dialog,
  // when the dialog is closed, which may be long after the wait has ended.
  if (!outcome) {
    return Fail(kNotFound, "session " + client.Name() +
                               " did not answer; a command that opens a dialog answers when the dialog is closed "
                               "(--post does not wait)");
  }
  return Outcome(outcome, client.Name(), false);
}

int CaptureFile(const SendArguments& args, JoinedClient& client) {
  int code = kSent;
  const win::HWND main = ResolveWindow(kMainClass, client, code);
  if (main == 0) return code;
  // The editor runs elsewhere: a relative name means one in this folder.
  std::error_code error;
  // Made absolute in this process, whose current folder is the one the user means. The file need
  // not exist yet.
  const std::string name = std::filesystem::absolute(args.operands[0], error).string();
  if (error || name.size() >= 4096) return Fail(kUsage, "capture-file: bad file name");
  // wParam 0 marks the request as the file name. lParam points into name, which must stay alive
  // until Message returns.
  return Outcome(client.Message(main, kCaptureService, 0, reinterpret_cast<win::LPARAM>(name.c_str()), false),
                 client.Name(), false);
}

std::optional<KavoraCaptureRect> ParseRectangle(const std::string& text) {
  std::vector<std::int16_t> values;
  std::stringstream in(text);
  std::string part;
  // An empty part between two commas fails in ParseNumber, and so does a part with a space: '1,
  // 2,3,4' is refused.
  while (std::getline(in, part, ',')) {
    const auto v = ParseNumber(part, -32768, 32767);
    if (!v) return std::nullopt;
    values.push_back(static_cast<std::int16_t>(*v));
  }
  // getline yields no part after a final comma, so '1,2,3,4,' would count as four values without
  // the second test.
  if (values.size() != 4 || text.ends_with(",")) return std::nullopt;
  return KavoraCaptureRect{values[0], values[1], values[2], values[3]};
}

int Capture(const SendArguments& args, JoinedClient& client) {
  // Parsed before any window is looked up, so a bad rectangle is a usage error whatever the
  // session holds.
  const auto rect = ParseRectangle(args.operands[1]);
  if (!rect) return Fail(kUsage, "capture wants a rectangle LEFT,TOP,RIGHT,BOTTOM");
  int code = kSent;
  const win::HWND window = ResolveWindow(args.operands[0], client, code);
  if (window == 0) return code;
  const win::HWND main = ResolveWindow(kMainClass, client, code);
  if (main == 0) return code;
  // The message goes to the main window, while wParam names the window to capture. It can't be 0
  // here, which keeps it distinct from the file name request of CaptureFile.
  return Outcome(client.Message(main, kCaptureService, window, reinterpret_cast<win::LPARAM>(&*rect), false),
                 client.Name(), false);
}

// The program of another process that owns window, as the line names it.
std::string Answerer(JoinedClient& client, win::HWND window) {
  // The window may have gone since the message was sent; the line then leaves out the process.
  const auto info = client.WindowInfo(window);
  return "the program of window " + HandleText(window) +
         (info ? " (process " + std::to_string(info->ownerProcess) + ")" : std::string());
}

// Why send refuses a message whose lParam carries data.
std::string CarriesData(const std::string& message, win::UINT number) {
  // The caller's own spelling of the number is shown, while the comparison uses the parsed value,
  // so 0x464 and 1124 are treated alike.
  if (number == kCaptureService) return "message " + message + " carries data; use capture-file or capture";
  return "message " + message +
         " carries data, which send cannot give (it passes lParam as a number); of the messages send knows, 12 (a "
         "text) and 1124 (use capture-file or capture) carry data";
}

int Send(const SendArguments& args, JoinedClient& client) {
  const auto message = ParseNumber(args.operands[1], 0, 0xFFFF);
  // An omitted operand becomes an optional that holds 0. The test below is for a missing value, so
  // 0 passes and only unreadable text is refused.
  const auto wParam = args.operands.size() > 2 ? ParseNumber(args.operands[2], INT64_MIN, INT64_MAX) : 0;
  const auto lParam = args.operands.size() > 3 ? ParseNumber(args.operands[3], INT64_MIN, INT64_MAX) : 0;
  if (!message || !wParam || !lParam) return Fail(kUsage, "send wants numbers (decimal or 0x hex)");
  // Whether lParam is a plain number depends on the message and, for some, on wParam, so both are
  // asked about.
  const auto data = win::bridge::CarriedData(static_cast<win::UINT>(*message), static_cast<win::WPARAM>(*wParam));
  if (!data) return Fail(kNotFound, "message " + args.operands[1] + " may not cross between programs");
  // Only plain values go on. For the other kinds lParam is an address, and a number typed by the
  // user would be read as one.
  if (*data != win::bridge::MessageData::Value)
    return Fail(kUsage, CarriesData(args.operands[1], static_cast<win::UINT>(*message)));
  int code = kSent;
  const win::HWND window = ResolveWindow(args.operands[0], client, code);
  if (window == 0) return code;
  const auto outcome = client.Message(window, static_cast<win::UINT>(*message), static_cast<win::WPARAM>(*wParam),
                                      static_cast<win::LPARAM>(*lParam), false);
  // Answerer asks the session again, so it is called only when its text will be shown; Outcome
  // reads the empty string in no other case.
  const bool unanswered = outcome && outcome->status == ReplyStatus::NotAnswered;
  return Outcome(outcome, client.Name(), true, unanswered ? Answerer(client, window) : std::string());
}

int Screenshot(const SendArguments& args, JoinedClient& client) {
  auto reply = client.Request(win::bridge::FrameType::Screenshot, {});
  if (!reply) return Fail(kNotFound, "session " + client.Name() + " did not answer");
  // The reply is a status byte followed by the picture. Both are read before the test, so a reply
  // with bytes left over counts as refused as well.
  win::bridge::PayloadReader in(reply->payload);
  const auto status = static_cast<ReplyStatus>(in.U8());
  const std::vector<std::uint8_t> png = in.Bytes(reply->payload.size());
  if (status != ReplyStatus::Done || !in.Finished()) return Fail(kNotFound, "session " + client.Name() + " refused");
  const char* file = args.operands[0].c_str();
  if (win::ReplaceFileContents(file, png.data(), png.size()) != 1) {
    // A refused link is a matter of the name given and returns the usage code; other write
    // failures return kNotFound with the system's reason.
    if (win::IsRefusedLink(file))
      return Fail(kUsage, "cannot write " + args.operands[0] + ": " + win::kRefusedLinkReason);
    return Fail(kNotFound, "cannot write " + args.operands[0] + ": " + std::strerror(errno));
  }
  return kSent;
}

int Play(const SendArguments& args, JoinedClient& client) {
  const std::string& file = args.operands[0];
  std::string text;
  // The script is read here and its text is sent, so the editor needs no access to the file, and a
  // pipe works too.
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    // Opening a stream need not set errno. Clearing it keeps an older error from being shown as
    // the reason.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(kUsage, "cannot read " + file + ": " + (errno != 0 ? std::strerror(errno) : "unreadable"));
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Sent along with the text, so that the session has a name for the script even when it came from
  // stdin.
  const std::string shownName = file == "-" ? "(stdin)" : file;
  auto reply = client.Request(win::bridge::FrameType::Play,
                              win::bridge::PayloadWriter().String(text).String(shownName).Take(), true);
  if (!reply) return Fail(kNotFound, "session " + client.Name() + " went away while playing");
  win::bridge::PayloadReader in(reply->payload);
  // The fields must be read in the order in which the reply holds them: status, exit code,
  // message.
  const auto status = static_cast<ReplyStatus>(in.U8());
  const std::uint32_t code = in.U32();
  const std::string message = in.String(65536);
  if (status != ReplyStatus::Done || !in.Finished()) return Fail(kNotFound, "session " + client.Name() + " refused");
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  // The session's code becomes the exit code as it is, which is how a failed expectation reaches
  // the caller as 3.
  return static_cast<int>(code);
}

}  // namespace

// The option goes before the variable, and the variable before the search for a single running
// session. When no choice can be made, the name is empty and code holds the exit code.
std::string ChooseSession(const SendArguments& args, int& code) {
  if (!args.session.empty()) return args.session;
  if (const char* named = win::SessionVariable(); named != nullptr) return named;
  const std::vector<std::string> running = win::bridge::RunningSessions();
  if (running.size() == 1) return running.front();
  if (running.empty()) {
    code = Fail(kNotFound, "no running editor session");
    return {};
  }
  std::string names;
  // Each name brings its own leading space, so two sessions a and b end the line with '--session:
  // a b'.
  for (const std::string& name : running) names += " " + name;
  code = Fail(kNotFound, "several editor sessions are running; choose one with --session:" + names);
  return {};
}

// Having nothing to list counts as a failure, so a script can test for a running editor by the
// exit code.
int ListSessions() {
  const std::vector<std::string> running = win::bridge::RunningSessions();
  if (running.empty()) return Fail(kNotFound, "no running editor session");
  for (const std::string& name : running) std::printf("%s\n", name.c_str());
  return kSent;
}

int ListCommands() {
  for (const CommandName& command : CommandNames()) {
    // The dash keeps the third column filled for commands without a menu item.
    std::printf("%d\t%s\t%s\n", command.number, command.name.c_str(),
                command.menuText.empty() ? "-" : command.menuText.c_str());
  }
  return kSent;
}

// Expects a subcommand that ParseSendArguments has accepted, with sessions and commands already
// handled by the caller. What is left after the tests is play.
int RunSubcommand(const SendArguments& args, JoinedClient& client) {
  const std::string& sub = args.subcommand;
  if (sub == "list") return List(client);
  if (sub == "command") return Command(args, client);
  if (sub == "capture-file") return CaptureFile(args, client);
  if (sub == "capture") return Capture(args, client);
  if (sub == "send") return Send(args, client);
  if (sub == "screenshot") return Screenshot(args, client);
  return Play(args, client);
}

}  // namespace kavora_send
