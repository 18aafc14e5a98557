// The timers of a session: per (window, id) a period and the next due time.
#pragma once

#include <optional>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

class TimerTable {
 public:
  // Starts or restarts the timer; the first tick is due at now + period.
  void Set(HWND hwnd, UINT id, DWORD periodMs, DWORD now);
  bool Kill(HWND hwnd, UINT id);
  void KillAllOf(HWND hwnd);

  struct Due {
    HWND hwnd = 0;
    UINT id = 0;
  };
  // The timer due earliest at or before now (ties: the one set first),
  // with remove rescheduled to now + period; nothing when none is due.
  std::optional<Due> TakeDue(DWORD now, HWND filter, bool remove = true);
  // The earliest due time of any timer.
  std::optional<DWORD> NextDueTime() const;
  std::size_t Count() const { return timers_.size(); }

 private:
  struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    DWORD period = 0;
    DWORD due = 0;
    unsigned long long order = 0;
  };
  std::vector<Timer> timers_;
  unsigned long long nextOrder_ = 0;
};

}  // namespace win
