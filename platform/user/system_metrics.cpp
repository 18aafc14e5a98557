/*
 * Answers metric queries by index from the fixed size table and the screen size. SystemMetricFor
 * is a pure lookup on its arguments, while GetSystemMetrics supplies those of the current session.
 */
#include "platform/user/system_metrics.h"

#include "platform/user/session.h"

namespace win {

int SystemMetricFor(const SystemMetricsTable& t, int screenWidth, int screenHeight, int index) {
  switch (index) {
    case SM_CXSCREEN: return screenWidth;
    case SM_CYSCREEN: return screenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return t.scrollBar;
    case SM_CYCAPTION: return t.caption;
    case SM_CXBORDER:
    case SM_CYBORDER: return t.border;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return t.dialogFrame;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return t.thumb;
    case SM_CXICON:
    case SM_CYICON: return t.icon;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return t.cursor;
    case SM_CYMENU: return t.menu;
    case SM_CXFULLSCREEN: return screenWidth;
    // The height left below a caption bar: 768 - 20 = 748 with the default sizes.
    case SM_CYFULLSCREEN: return screenHeight - t.caption;
    case SM_CXMIN: return t.minWidth;
    case SM_CYMIN: return t.minHeight;
    case SM_CXSIZE:
    case SM_CYSIZE: return t.captionButton;
    case SM_CXFRAME:
    case SM_CYFRAME: return t.frame;
    // Unlisted indexes, SM_COUNT among them, give 0 and no error.
    default: return 0;
  }
}

int GetSystemMetrics(int index) {
  Session* session = CurrentSessionOrNull();
  // Works without a session: fixed sizes come from the table's defaults, while SM_CXSCREEN and
  // SM_CYSCREEN give 0.
  if (session == nullptr) return SystemMetricFor(SystemMetricsTable{}, 0, 0, index);
  return SystemMetricFor(session->Metrics(), session->Options().screenWidth, session->Options().screenHeight, index);
}

}  // namespace win
