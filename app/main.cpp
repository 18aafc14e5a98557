// The kavora program: reads the start-up options, opens the session (a
// native window, or headless), starts the editor on the file named, if
// any, and runs its message loop.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/editor_entry.h"
#include "platform/desktop/start_options.h"
#include "platform/kernel/printed_output.h"
#include "platform/kernel/translation.h"
#include "platform/script/input_script.h"
#include "platform/script/input_script_player.h"
#include "platform/assembly/assembled_session.h"
#include "project_version.h"

namespace {

// A window nobody can see would leave the program running unseen: says so
// where the window the options ask for could not be opened.
bool RefusesWindow(const win::Session& session) {
  if (session.WindowError().empty()) return false;
  std::fprintf(stderr, "kavora: no display to open a window on (%s); use --headless to run without one\n",
               session.WindowError().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 0 ? argv[0] : "kavora";
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  win::StartOptions options;
  std::string error;
  bool parsed = win::ParseStartOptions(args, options, error);
  // The editor holds one document: a second picture would go unopened unsaid.
  if (parsed && options.files.size() > 1) {
    error = "one picture at a time, not also '" + options.files[1] + "'";
    parsed = false;
  }
  if (!parsed) {
    std::fprintf(stderr, "kavora: %s\n%s", error.c_str(), win::StartOptionsUsage(program).c_str());
    return 2;
  }
  win::ChooseLanguage(options.lang, "kavora");
  if (options.help) {
    std::fputs(win::StartOptionsUsage(program).c_str(), stdout);
    return win::ExitAfterOutput("kavora", 0, 1);
  }
  if (options.version) {
    std::printf("kavora %s\n", kavora::kProjectVersion);
    return win::ExitAfterOutput("kavora", 0, 1);
  }
  std::optional<win::ScriptParseResult> script;
  if (!options.inputScript.empty()) {
    script = win::LoadInputScript(options.inputScript, {options.session.screenWidth, options.session.screenHeight});
    if (!script->ok()) {
      std::fprintf(stderr, "%s\n", script->error.c_str());
      return 2;
    }
  }
  win::AssembledSession session(options.session);
  if (RefusesWindow(session)) return 1;
  if (options.session.role == win::SessionRole::Host && session.Link() == nullptr) {
    std::fprintf(stderr, "kavora: no session for other programs: %s\n", session.LinkError().c_str());
    if (options.serve) return 1;
  }
  const std::string fileName = options.files.empty() ? std::string() : options.files.front();
  kavora::Editor editor;
  // A start that fails ends with exit code 0, as the editor's entry does.
  if (!editor.Start(fileName)) return 0;
  std::optional<win::InputScriptPlayer> player;
  if (script) {
    player.emplace(session, std::move(script->script));
    player->SetMainWindow(editor.MainWindow());
    session.SetIdleHook([&player] { return player->OnIdle(); });
  }
  const int code = editor.Run();
  // The native window may open while the editor starts: one that could not
  // ends the loop.
  if (RefusesWindow(session)) return 1;
  if (player && !player->Failure().empty()) return win::InputScriptPlayer::kFailedCheckExitCode;
  return code;
}
