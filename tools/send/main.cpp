// kavora-send: joins a running editor session and sends it one thing (see
// send_arguments.h and --help).
#include <cstdio>
#include <string>
#include <vector>

#include "app/editor.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/printed_output.h"
#include "platform/kernel/translation.h"
#include "platform/session/session.h"
#include "platform/session/process_peer.h"
#include "project_version.h"
#include "tools/send/send_arguments.h"
#include "tools/send/send_commands.h"

namespace {

int Run(const std::vector<std::string>& args) {
  kavora_send::SendArguments parsed;
  std::string error;
  if (!kavora_send::ParseSendArguments(args, parsed, error)) {
    std::fprintf(stderr, "kavora-send: %s\n%s", error.c_str(), kavora_send::SendUsage().c_str());
    return kavora_send::kUsage;
  }
  win::ChooseLanguage(parsed.lang, "kavora-send");
  if (parsed.help) {
    std::fputs(kavora_send::SendUsage().c_str(), stdout);
    return kavora_send::kSent;
  }
  if (parsed.version) {
    std::printf("kavora-send %s\n", kavora::kProjectVersion);
    return kavora_send::kSent;
  }
  if (parsed.subcommand == "commands") return kavora_send::ListCommands();
  // A screenshot cut short by a signal leaves no temporary file behind.
  win::RemoveTemporaryFileOnSignals();
  if (parsed.subcommand == "sessions") return kavora_send::ListSessions();
  int code = kavora_send::kSent;
  const std::string name = kavora_send::ChooseSession(parsed, code);
  if (name.empty()) return code;
  // The capture service's file name and rectangle cross as copies.
  KAVORA_REGISTER_CAPTURE_SERVICE();
  const auto peer = win::bridge::ProcessPeer::Join(name, error);
  if (peer == nullptr) {
    std::fprintf(stderr, "kavora-send: %s\n", error.c_str());
    return kavora_send::kNotFound;
  }
  return kavora_send::RunSubcommand(parsed, peer->Client());
}

}  // namespace

int main(int argc, char** argv) {
  return win::ExitAfterOutput("kavora-send", Run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)),
                              kavora_send::kNotFound);
}
