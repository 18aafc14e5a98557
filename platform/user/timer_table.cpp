/*
 * Holds due times as wrapping tick values and orders them by the sign of their difference, which
 * works while the times lie less than 2^31 ms apart.
 */
#include "platform/user/timer_table.h"

#include <algorithm>

namespace win {

void TimerTable::Set(HWND hwnd, UINT id, DWORD periodMs, DWORD now) {
  // A zero period becomes 1, so a rescheduled timer is due after now and not at once again.
  const DWORD period = std::max<DWORD>(periodMs, 1);
  for (Timer& timer : timers_) {
    if (timer.hwnd == hwnd && timer.id == id) {
      timer.period = period;
      timer.due = now + period;
      return;
    }
  }
  timers_.push_back({hwnd, id, period, now + period, nextOrder_++});
}

bool TimerTable::Kill(HWND hwnd, UINT id) {
  const auto removed = std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return removed > 0;
}

void TimerTable::KillAllOf(HWND hwnd) {
  std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
}

std::optional<TimerTable::Due> TimerTable::TakeDue(DWORD now, HWND filter, bool remove) {
  Timer* best = nullptr;
  for (Timer& timer : timers_) {
    if (filter != 0 && timer.hwnd != filter) continue;
    // Across the wrap, due 0xFFFFFFF0 and now 0x10 differ by 32, so the timer counts as due.
    if (static_cast<LONG>(now - timer.due) < 0) continue;
    if (best == nullptr || static_cast<LONG>(timer.due - best->due) < 0 ||
        (timer.due == best->due && timer.order < best->order)) {
      best = &timer;
    }
  }
  if (best == nullptr) return std::nullopt;
  // Missed periods collapse: period 10, due 100, taken at 135 gives 145.
  if (remove) best->due = now + best->period;
  return Due{best->hwnd, best->id};
}

std::optional<DWORD> TimerTable::NextDueTime() const {
  std::optional<DWORD> next;
  for (const Timer& timer : timers_) {
    if (!next || static_cast<LONG>(timer.due - *next) < 0) next = timer.due;
  }
  return next;
}

}  // namespace win
