#include "app/command_dispatch.h"

#include <array>

#include "app/command_ids.h"
#include "app/cursor_shape.h"
#include "app/display_window.h"
#include "app/dither_commands.h"
#include "app/editor_state.h"
#include "app/file_commands.h"
#include "app/filter_commands.h"
#include "app/pending_commands.h"
#include "app/point_commands.h"
#include "app/resize_commands.h"
#include "app/tone_commands.h"
#include "app/undo_paste.h"
#include "effects/composite_commands.h"
#include "effects/gradient_command.h"
#include "effects/region_commands.h"
#include "effects/text_effect_command.h"
#include "panels/distribution_windows.h"

namespace kavora {
namespace {

// A handler gets the state and the command number it was chosen for.
using Handler = void (*)(EditorState&, int);

struct CommandRow {
  int first;        // first command number of the row
  int last;         // last one (same as first for a single command)
  int step;         // distance between the numbers of the row
  Handler handler;
  bool arrowAfter;  // SetCursorShape(0) after the handler
  // Refused (no handler, no arrow) unless the mouse mode is idle: these
  // commands would replace a region waiting to be placed or end its mode.
  bool onlyWhenMouseIdle = false;
};

void Reload(EditorState& s, int) {
  if (s.fileKind == kBmpDocument) ReloadBmpCommand();
  else if (s.fileKind == kJpegDocument) JpegReloadCommand();
}

// 22 and 23 end the selecting mode too, so they may run in it, but not
// while a region waits: that would leave its pixels with no way down.
void SelectionModeCommand(EditorState& s, int) {
  if (!RegionWaits(s)) s.mouseMode = kMouseSelecting;
}

void ClearSelectionCommand(EditorState& s, int) {
  if (RegionWaits(s)) return;
  s.bandSize = {0, 0};
  s.selection.active = false;
  s.mouseMode = kMouseIdle;
  s.outlineOn = false;
  PaintImageView(s.displayWindow);
}

void PointCommand(EditorState& s, int command) {
  switch (command) {
    case kCmdInvert: InvertCommand(s.displayWindow); break;
    case kCmdMirrorX: MirrorXCommand(s.displayWindow); break;
    case kCmdMirrorY: MirrorYCommand(s.displayWindow); break;
    default: GrayCommand(s.displayWindow); break;
  }
}

int ReduceKind(int command) { return command == kCmdReduce ? 1 : command - 29; }

void WithImage(EditorState& s, int command) {
  if (s.currentImage == 0) return;
  if (command >= 171) FilterEntry(s.displayWindow, command - 170);
  else if (command == 160) OpenYshTonePanelEntry(s.displayWindow);
  else TonePanelEntry(s.displayWindow, command - 150);
}

void Distribution(EditorState& s, int command) {
  if (s.currentImage != 0) DistributionEntry(s.displayWindow, command - 190);
}

void Region(EditorState& s, int command) { RegionCommand(s.displayWindow, (command - 210) / 10 + 1); }

void TextEffect(EditorState& s, int command) { TextEffectCommand(s.displayWindow, (command - 410) / 10 + 1); }

constexpr std::array kRows = {
    CommandRow{11, 11, 1, [](EditorState&, int) { LoadBmpCommand(); }, true},
    CommandRow{12, 12, 1, [](EditorState&, int) { SaveBmpCommand(); }, true},
    CommandRow{13, 13, 1, Reload, true},
    CommandRow{14, 14, 1, [](EditorState&, int) { DiscardCommand(); }, true},
    CommandRow{15, 15, 1, [](EditorState&, int) { ScreenCaptureCommand(); }, true},
    CommandRow{16, 16, 1, [](EditorState&, int) { JpegLoadCommand(); }, true},
    CommandRow{17, 17, 1, [](EditorState&, int) { JpegSaveCommand(); }, true},
    CommandRow{21, 21, 1, [](EditorState&, int) { UndoCommand(); }, true},
    CommandRow{22, 22, 1, SelectionModeCommand, false},
    CommandRow{23, 23, 1, ClearSelectionCommand, false},
    CommandRow{24, 24, 1, [](EditorState& s, int) { FitDisplayWindow(s.displayWindow, s.currentImage); }, false},
    CommandRow{25, 25, 1, [](EditorState&, int) { CropCommand(); }, true, true},
    CommandRow{26, 26, 1, [](EditorState&, int c) { ReduceCommand(ReduceKind(c)); }, true, true},
    CommandRow{27, 27, 1, [](EditorState&, int) { EnlargeCommand(); }, true, true},
    CommandRow{28, 29, 1, [](EditorState&, int c) { PasteCommand(c - 28); }, true, true},
    CommandRow{31, 32, 1, [](EditorState&, int c) { ReduceCommand(ReduceKind(c)); }, true, true},
    CommandRow{99, 99, 1, [](EditorState&, int) { ExitCommand(); }, false},
    CommandRow{110, 140, 10, PointCommand, true},
    CommandRow{151, 153, 1, WithImage, true},
    CommandRow{155, 156, 1, WithImage, true},
    CommandRow{160, 160, 1, WithImage, true},
    CommandRow{171, 178, 1, WithImage, true},
    CommandRow{181, 188, 1, [](EditorState&, int c) { DitherCommand(c - 180); }, true},
    CommandRow{191, 192, 1, Distribution, true},
    CommandRow{210, 240, 10, Region, true, true},
    CommandRow{310, 330, 10, [](EditorState& s, int c) { GradientCommand(s.displayWindow, (c - 310) / 10 + 1); }, false},
    CommandRow{340, 340, 1, [](EditorState& s, int) { MaskCompositeCommand(s.displayWindow, 1); }, false},
    CommandRow{350, 350, 1, [](EditorState& s, int) { CompositeCommand1(s.displayWindow); }, false},
    CommandRow{360, 360, 1, [](EditorState& s, int) { CompositeCommand2(s.displayWindow); }, false},
    CommandRow{370, 370, 1, [](EditorState& s, int) { MaskCompositeCommand(s.displayWindow, 2); }, false},
    CommandRow{410, 480, 10, TextEffect, false, true},
};

const CommandRow* FindRow(int command) {
  for (const CommandRow& row : kRows) {
    if (command >= row.first && command <= row.last && (command - row.first) % row.step == 0) return &row;
  }
  return nullptr;
}

}  // namespace

bool DispatchCommand(int command) {
  const CommandRow* row = FindRow(command);
  if (row == nullptr) return false;
  EditorState& state = CurrentEditor();
  if (row->onlyWhenMouseIdle && state.mouseMode != kMouseIdle) return true;
  row->handler(state, command);
  if (row->arrowAfter) SetCursorShape(kCursorNormal);
  return true;
}

}  // namespace kavora
