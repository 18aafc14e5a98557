#include "platform/bridge/remote_plays.h"

#include "platform/user/session.h"

namespace win::bridge {

void RemotePlays::Start(std::shared_ptr<HostPeer> peer, std::uint32_t sequence, InputScript script) {
  Play play;
  play.peer = std::move(peer);
  play.sequence = sequence;
  // The failure goes back to the peer, not to the editor's error stream.
  play.player = std::make_unique<InputScriptPlayer>(session_, std::move(script), nullptr);
  play.player->SetQuitOnFailure(false);
  plays_.push_back(std::move(play));
}

bool RemotePlays::OnIdle(const Answer& answer) {
  while (!plays_.empty()) {
    Play& play = plays_.front();
    if (play.peer->connection.Open()) {
      const bool produced = play.player->OnIdle();
      const std::string& failure = play.player->Failure();
      if (!play.player->Finished() && failure.empty()) return produced;
      answer(*play.peer, play.sequence, failure.empty() ? 0 : InputScriptPlayer::kFailedCheckExitCode, failure);
    }
    plays_.pop_front();
  }
  return false;
}

std::optional<DWORD> RemotePlays::WakeTime() const {
  if (plays_.empty()) return std::nullopt;
  // A script that is not waiting wants the next idle moment, which may
  // come only after the loop looked at the time.
  return plays_.front().player->WakeTime().value_or(session_.GetBackend().Now());
}

}  // namespace win::bridge
