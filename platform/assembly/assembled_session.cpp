/*
 * Builds the parts above the window layer, lends them to the base session and takes them down
 * again. The order of steps matters in both directions, since later parts are made on earlier
 * ones.
 */
#include "platform/assembly/assembled_session.h"

#include <string>
#include <utility>

#include "platform/backend/backend_factory.h"
#include "platform/bridge/session_host.h"
#include "platform/controls/control_classes.h"
#include "platform/desktop/desktop.h"
#include "platform/kernel/message_box.h"
#include "platform/process/started_programs.h"
#include "platform/session/joined_client.h"
#include "platform/user/layer_window_system.h"
#include "platform/user/message_box_window.h"
#include "platform/user/system_classes.h"

namespace win {

AssembledSession::AssembledSession(const SessionOptions& options, std::unique_ptr<Backend> backend)
    : Session(options), ownPrograms_(std::make_unique<StartedPrograms>()) {
  // A given backend is taken over; otherwise MakeBackend picks one and writes any window error to
  // the session's slot.
  ownBackend_ = backend != nullptr ? std::move(backend) : MakeBackend(*this, WindowErrorSlot());
  ownDesktop_ = std::make_unique<Desktop>(*this);
  AttachParts(*ownBackend_, *ownDesktop_);
  RegisterSystemClasses(*this);
  RegisterControlClasses();
  SetMessageBoxHandler(ModalMessageBox);
  OpenLink([this](std::string& error) -> std::unique_ptr<SessionLink> {
    if (Options().role == SessionRole::Host) {
      bridge::HostSettings settings;
      settings.name = Name();
      return bridge::SessionHost::Start(*this, std::move(settings), error);
    }
    return bridge::JoinedClient::Join(Name(), LocalWindowSystem(), error);
  });
  // Shell windows come last, once the link has been tried.
  if (Options().role != SessionRole::Join) ownDesktop_->CreateShellWindows();
}

AssembledSession::~AssembledSession() {
  // The resets are explicit because members would otherwise go in reverse order of declaration,
  // which ends the started programs last, after the link is dropped.
  DestroyWindowsAndFiles();
  // The programs started for the session end while it still takes peers:
  // one still starting never finds it gone.
  ownPrograms_.reset();
  DropLink();
  ownDesktop_.reset();
  ownBackend_.reset();
}

}  // namespace win
