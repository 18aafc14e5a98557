// System metrics: one table of sizes from which all non-client geometry is
// derived, so that window sizes computed from these metrics give exact
// client areas.
#pragma once

#include "platform/kernel/types.h"

namespace win {

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_COUNT = 34;

int GetSystemMetrics(int index);

// The fixed part of the table (independent of the screen size).
struct SystemMetricsTable {
  int caption = 20;     // SM_CYCAPTION: caption bar including its bottom line
  int border = 1;       // SM_CXBORDER, SM_CYBORDER
  int dialogFrame = 4;  // SM_CXDLGFRAME, SM_CYDLGFRAME
  int frame = 4;        // SM_CXFRAME, SM_CYFRAME: sizing border
  int menu = 18;        // SM_CYMENU: one menu bar line including its bottom line
  int scrollBar = 17;   // SM_CXVSCROLL, SM_CYHSCROLL and the arrows' sizes
  int thumb = 17;       // SM_CYVTHUMB, SM_CXHTHUMB
  int icon = 32;
  int cursor = 32;
  int minWidth = 100;      // SM_CXMIN
  int minHeight = 27;      // SM_CYMIN
  int captionButton = 18;  // SM_CXSIZE, SM_CYSIZE: system-menu and maximize boxes
};

// The metric of index for a screen of the given size.
int SystemMetricFor(const SystemMetricsTable& table, int screenWidth, int screenHeight, int index);

}  // namespace win
