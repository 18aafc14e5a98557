/*
 * Answers a supported action by writing through pvParam, cast to the type that action implies, so
 * the caller must supply storage of that type. The wheel setting needs no session, and the unnamed
 * parameters are ignored.
 */
#include "platform/user/system_parameters.h"

#include "platform/user/session.h"

namespace win {
namespace {

// Three lines a wheel notch, the usual desktop setting.
constexpr UINT kWheelScrollLines = 3;

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT, void* pvParam, UINT) {
  if (pvParam == nullptr) return FALSE;
  switch (action) {
    case SPI_GETWORKAREA: {
      Session* session = CurrentSessionOrNull();
      if (session == nullptr) return FALSE;
      *static_cast<RECT*>(pvParam) = session->GetDesktop().WorkArea();
      return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(pvParam) = kWheelScrollLines; return TRUE;
    default: return FALSE;
  }
}

}  // namespace win
