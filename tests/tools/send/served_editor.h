// A real kavora serving headless on a 640 x 480 screen for the tests, and
// kavora-send run against it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/session/session_directory.h"
#include "tests/common/bridge_fixture.h"
#include "tests/common/process_runner.h"

namespace bridge_test {

class ServedEditorFixture : public BridgeFixture {
 protected:
  // Starts the editor on the file (none: no document) and waits until its
  // session answers.
  bool StartEditor(const std::string& file = {}, const std::string& name = {}) {
    std::vector<std::string> argv = {
        KAVORA_PATH, "--headless", "--serve", "--screen", "640x480", "--session", name.empty() ? name_ : name};
    if (!file.empty()) argv.push_back(file);
    editors_.push_back(std::make_unique<Process>(argv, work_));
    const std::string socket = (SessionFolder() / ((name.empty() ? name_ : name) + ".sock")).string();
    return Until([&] { return win::bridge::SocketAnswers(socket) || editors_.back()->Ended(); }) &&
           !editors_.back()->Ended();
  }
  Process& Editor() { return *editors_.front(); }

  // kavora-send with the arguments (after --session NAME when named).
  Finished Send(std::vector<std::string> args, bool named = true, const std::string& input = {}) {
    if (named) args.insert(args.begin(), {"--session", name_});
    args.insert(args.begin(), KAVORA_SEND_PATH);
    Process send(args, work_, input);
    return send.Wait();
  }

  // Plays script text into the editor.
  Finished Play(const std::string& script) {
    const std::filesystem::path file = work_ / ("script-" + std::to_string(scripts_++) + ".txt");
    std::ofstream(file) << script;
    return Send({"play", file.string()});
  }

  // Saves the current image through the save dialog, typed into by a script.
  bool SaveAs(const std::filesystem::path& path) {
    if (Send({"command", "12", "--post"}).code != 0) return false;
    const Finished f = Play("expect-window KavFileDialog 保存画像ファイル名\nkey End\nkey Home shift\ntype " +
                            path.string() + "\nkey Enter\nexpect-no-window KavFileDialog\n");
    return f.code == 0 && std::filesystem::exists(path);
  }

  std::vector<std::unique_ptr<Process>> editors_;
  int scripts_ = 0;
};

}  // namespace bridge_test
