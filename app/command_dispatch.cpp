/*
 * Turns a command number into a call on the editor. DispatchCommand looks the number up in the
 * constant table kRows through FindRow, checks the row's mouse condition, then runs the row's
 * handler with the shared editor state and the number itself. Handlers serving a family of
 * commands work out the member from that number, by a base, a tens distance or a switch. After a
 * handler has run, the document's changed state is rechecked, and only then may the normal cursor
 * come back.
 */
#include "app/command_dispatch.h"

#include <array>

#include "app/command_ids.h"
#include "app/display_geometry.h"
#include "app/dither_commands.h"
#include "app/file_commands.h"
#include "app/panel_entries.h"
#include "app/jpeg_commands.h"
#include "app/point_commands.h"
#include "app/resize_commands.h"
#include "app/screen_capture.h"
#include "app/undo_paste.h"
#include "editor/cursor_shape.h"
#include "editor/document_changes.h"
#include "editor/editor_state.h"
#include "editor/image_view.h"
#include "effects/composite_commands.h"
#include "effects/gradient_command.h"
#include "effects/region_commands.h"
#include "effects/text_effect_command.h"
#include "panels/distribution_windows.h"

namespace kavora {
namespace {

// A handler gets the state and the command number it was chosen for.
using Handler = void (*)(EditorState&, int);

// A row matches first, first + step and so on up to last: with step 10, first + 20 belongs to it
// and first + 5 does not.
struct CommandRow {
  int first;  // first command number of the row
  int last;   // last one (same as first for a single command)
  // Must be at least 1, since FindRow divides by it; for a single command its value is otherwise
  // without effect.
  int step;   // distance between the numbers of the row
  Handler handler;
  bool arrowAfter;  // SetCursorShape(0) after the handler
  // Refused (no handler, no arrow) unless the mouse mode is idle: these
  // commands would replace a region waiting to be placed or end its mode.
  bool onlyWhenMouseIdle = false;
};

// With no document of either kind nothing is loaded, yet the command still counts as handled.
void Reload(EditorState& s, int) {
  if (s.fileKind == kBmpDocument) ReloadBmpCommand();
  else if (s.fileKind == kJpegDocument) JpegReloadCommand();
}

// 22 and 23 end the selecting mode too, so they may run in it, but not
// while a region waits: that would leave its pixels with no way down.
void SelectionModeCommand(EditorState& s, int) {
  // Only the mode changes here. The next press in the view then starts a new band even inside the
  // present selection, where an idle press would open the pop-up menu.
  if (!RegionWaits(s)) s.mouseMode = kMouseSelecting;
}

// Does nothing while a region waits, because going idle would end the placing mode before the
// region is dropped.
void ClearSelectionCommand(EditorState& s, int) {
  if (RegionWaits(s)) return;
  s.bandSize = {0, 0};
  s.selection.active = false;
  s.mouseMode = kMouseIdle;
  // The display window's timer blinks the outline only while this flag is set, so clearing it ends
  // the blinking. It is cleared ahead of the repaint.
  s.outlineOn = false;
  PaintImageView(s.displayWindow);
}

void PointCommand(EditorState& s, int command) {
  switch (command) {
    case kCmdInvert: InvertCommand(s.displayWindow); break;
    case kCmdMirrorX: MirrorXCommand(s.displayWindow); break;
    case kCmdMirrorY: MirrorYCommand(s.displayWindow); break;
    // The row lets through only steps of ten up to kCmdGray. A number added to that range without
    // a case of its own would turn the image gray.
    default: GrayCommand(s.displayWindow); break;
  }
}

// Reduce (26) resamples, reduce B (31) ANDs and reduce C (32) fades.
ReduceKind ReduceKindOf(int command) {
  if (command == kCmdReduce) return ReduceKind::kResample;
  // Everything but 26 and 31 ends up as the fade, so the rows that call this must pass only the
  // three reduce commands.
  return command == kCmdReduceB ? ReduceKind::kAnd : ReduceKind::kFadeOr;
}

void WithImage(EditorState& s, int command) {
  if (s.currentImage == 0) return;
  // The order of the tests matters: any number from the first filter up goes to the filters, so a
  // tone command has to lie below kCmdFirstFilter to reach its panel.
  if (command >= kCmdFirstFilter) FilterEntry(s.displayWindow, command);
  else if (command == kCmdYshTone) OpenYshTonePanelEntry(s.displayWindow);
  else TonePanelEntry(s.displayWindow, command);
}

void Distribution(EditorState& s, int command) {
  // The entry takes the kind counted from base 190: 191 gives 1 for RGB, 192 gives 2 for YSH.
  if (s.currentImage != 0) DistributionEntry(s.displayWindow, command - kCmdDistributionBase);
}

void Region(EditorState& s, int command) { RegionCommand(s.displayWindow, TenthsFrom(kCmdRegionMove, command)); }

void TextEffect(EditorState& s, int command) {
  // Modes count from 1: the first command gives 0 / 10 + 1 = 1, and the one 70 above it gives 8.
  TextEffectCommand(s.displayWindow, TenthsFrom(kCmdTextEffectFirst, command));
}

// The rows are searched from the top and the first match wins, so ranges should not overlap. Rows
// that leave out the last field may run in any mouse mode.
constexpr std::array kRows = {
    CommandRow{kCmdLoadBmp, kCmdLoadBmp, 1, [](EditorState&, int) { LoadBmpCommand(); }, true},
    CommandRow{kCmdSaveBmp, kCmdSaveBmp, 1, [](EditorState&, int) { SaveBmpCommand(); }, true},
    CommandRow{kCmdReload, kCmdReload, 1, Reload, true},
    CommandRow{kCmdDiscard, kCmdDiscard, 1, [](EditorState&, int) { DiscardCommand(); }, true},
    CommandRow{kCmdScreenCapture, kCmdScreenCapture, 1, [](EditorState&, int) { ScreenCaptureCommand(); }, true},
    CommandRow{kCmdJpegLoad, kCmdJpegLoad, 1, [](EditorState&, int) { JpegLoadCommand(); }, true},
    CommandRow{kCmdJpegSave, kCmdJpegSave, 1, [](EditorState&, int) { JpegSaveCommand(); }, true},
    CommandRow{kCmdUndo, kCmdUndo, 1, [](EditorState&, int) { UndoCommand(); }, true},
    CommandRow{kCmdSetSelection, kCmdSetSelection, 1, SelectionModeCommand, false},
    CommandRow{kCmdClearSelection, kCmdClearSelection, 1, ClearSelectionCommand, false},
    CommandRow{kCmdFitWindow, kCmdFitWindow, 1,
               [](EditorState& s, int) { FitDisplayWindow(s.displayWindow, s.currentImage); }, false},
    CommandRow{kCmdCrop, kCmdCrop, 1, [](EditorState&, int) { CropCommand(); }, true, true},
    CommandRow{kCmdReduce, kCmdReduce, 1, [](EditorState&, int c) { ReduceCommand(ReduceKindOf(c)); }, true, true},
    CommandRow{kCmdEnlarge, kCmdEnlarge, 1, [](EditorState&, int) { EnlargeCommand(); }, true, true},
    CommandRow{kCmdPaste, kCmdPasteTile, 1, [](EditorState&, int c) { PasteCommand(c - kCmdPaste); }, true, true},
    CommandRow{kCmdReduceB, kCmdReduceC, 1, [](EditorState&, int c) { ReduceCommand(ReduceKindOf(c)); }, true, true},
    CommandRow{kCmdExit, kCmdExit, 1, [](EditorState&, int) { ExitCommand(); }, false},
    CommandRow{kCmdInvert, kCmdGray, 10, PointCommand, true},
    CommandRow{kCmdRgbToneFirst, kCmdRgbToneLast, 1, WithImage, true},
    CommandRow{kCmdToneCurve, kCmdGamma, 1, WithImage, true},
    CommandRow{kCmdYshTone, kCmdYshTone, 1, WithImage, true},
    CommandRow{kCmdFirstFilter, kCmdCustomFilter, 1, WithImage, true},
    CommandRow{kCmdDitherFirst, kCmdDitherLast, 1, [](EditorState&, int c) { DitherCommand(c - kCmdDitherBase); },
               true},
    CommandRow{kCmdRgbDistribution, kCmdYshDistribution, 1, Distribution, true},
    CommandRow{kCmdRegionMove, kCmdRegionReinsert, 10, Region, true, true},
    CommandRow{kCmdGradientFirst, kCmdGradientLast, 10,
               [](EditorState&, int c) { GradientCommand(TenthsFrom(kCmdGradientFirst, c)); }, false},
    CommandRow{kCmdSharpReliefMask, kCmdSharpReliefMask, 1,
               [](EditorState& s, int) { MaskCompositeCommand(s.displayWindow, MaskRelief::kSharp); }, false},
    CommandRow{kCmdBlend, kCmdBlend, 1,
               [](EditorState& s, int) { CompositeCommand(s.displayWindow, CompositeKind::kBlend); }, false},
    CommandRow{kCmdAverage, kCmdAverage, 1,
               [](EditorState& s, int) { CompositeCommand(s.displayWindow, CompositeKind::kAverage); }, false},
    CommandRow{kCmdSoftReliefMask, kCmdSoftReliefMask, 1,
               [](EditorState& s, int) { MaskCompositeCommand(s.displayWindow, MaskRelief::kSoft); }, false},
    CommandRow{kCmdTextEffectFirst, kCmdTextEffectLast, 10, TextEffect, false, true},
};

// The returned pointer refers to the constant table, so it stays valid and nobody has to free it;
// null means that no row has the number.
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
  // Selecting mode is refused here too, not just a waiting region. The answer is still true, as
  // the command is known and must not go on to the default window procedure.
  if (row->onlyWhenMouseIdle && state.mouseMode != kMouseIdle) return true;
  row->handler(state, command);
  // Runs after every handler that was called, including one that returned early without doing
  // anything.
  RecheckDocumentChanged(state);
  if (row->arrowAfter) SetCursorShape(kCursorNormal);
  return true;
}

}  // namespace kavora
