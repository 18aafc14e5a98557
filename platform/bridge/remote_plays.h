// Input scripts that peers asked the host to play: one at a time, in the
// order asked, each step at the loop's idle moments like a script given at
// start-up; a failed check ends the script, not the editor. A peer that
// goes away leaves its script unplayed.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/bridge/host_peer.h"
#include "platform/script/input_script_player.h"

namespace win {

class Session;

namespace bridge {

class RemotePlays {
 public:
  // Answers a peer's play: its exit code (0, or the failed check's) and
  // the failure's message.
  using Answer = std::function<void(HostPeer& peer, std::uint32_t sequence, int code, const std::string& failure)>;

  explicit RemotePlays(Session& session) : session_(session) {}

  void Start(std::shared_ptr<HostPeer> peer, std::uint32_t sequence, InputScript script);
  // Plays the next steps; a finished script is answered. Whether a step
  // produced something for the loop.
  bool OnIdle(const Answer& answer);
  // When the playing script wants the loop again.
  std::optional<DWORD> WakeTime() const;

 private:
  struct Play {
    std::shared_ptr<HostPeer> peer;
    std::uint32_t sequence = 0;
    std::unique_ptr<InputScriptPlayer> player;
  };

  Session& session_;
  std::deque<Play> plays_;
};

}  // namespace bridge
}  // namespace win
