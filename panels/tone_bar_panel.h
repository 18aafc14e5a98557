// The common part of the RGB and YSH tone panels: three horizontal bars,
// each with a value box below it, and the buttons "変 更" and "中 止".
#pragma once

#include <cstddef>

#include "panels/panel_states.h"
#include "platform/kernel/types.h"

namespace kavora {

// Child ids of one panel's controls.
struct ToneBarIds {
  int firstBar = 0;  // bars firstBar .. firstBar + 2
  int firstBox = 0;  // value boxes firstBox .. firstBox + 2
  int change = 0;    // "変 更"
  int cancel = 0;    // "中 止"
};

// The panel window 30 cw x 9 ch at (x, y) with caption and system menu; 0
// on failure.
win::HWND CreateToneBarPanel(win::HWND owner, int x, int y, const char* title);
// Bar 1, box 1, bar 2, box 2, bar 3, box 3 and the two buttons, in that
// order; false at the first control that cannot be made.
bool CreateToneBarControls(win::HWND panel, const ToneBarIds& ids, ToneBarPanelState& state);
// Every bar at the middle of its range (redrawn) and its value in its box.
void StartToneBars(ToneBarPanelState& state);
// WM_HSCROLL: steps the bar that sent it and shows its new value; false
// when no bar of the panel sent it.
bool StepToneBar(ToneBarPanelState& state, win::WPARAM wParam, win::LPARAM lParam);
// The value of bar i: its position + its offset.
std::int16_t ToneBarValue(const ToneBarPanelState& state, std::size_t i);
// y of row i (0..2) of the bars and their texts.
int ToneBarRowTop(int i);

// What tells the two tone panels apart for their common procedure.
struct ToneBarPanelKind {
  PanelKind kind;
  ToneBarIds ids;
  ToneBarPanelState& (*state)();
  void (*paint)(win::HWND hwnd);                  // the panel's texts
  void (*apply)(const ToneBarPanelState& state);  // "変 更" after the panel closed
};

// The tone panels' procedure: WM_DESTROY, WM_PAINT, the two buttons and
// WM_HSCROLL from the bars; everything else to the default procedure.
win::LRESULT HandleToneBarPanel(const ToneBarPanelKind& panel, win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                win::LPARAM lParam);

}  // namespace kavora
