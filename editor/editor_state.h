// EditorState: the single document and shell state of the editor. One
// object holds the current image, the undo image, the selection, the file
// names, the display window with its scroll and mouse state, the floating
// region and the panel slots. Window procedures reach it through the
// current editor, which an EditorScope installs (a test makes a fresh
// state and scope of its own).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/image_block.h"
#include "image/image_digest.h"
#include "platform/gdi/font.h"
#include "platform/kernel/types.h"

namespace kavora {

// Mouse modes of the display window.
inline constexpr int kMouseIdle = 0;
inline constexpr int kMouseSelecting = 9801;
inline constexpr int kMouseMovingRegion = 9821;
inline constexpr int kMouseCopyingRegion = 9822;

// FileKind: what the reload command reads.
inline constexpr int kNoDocument = 0;
inline constexpr int kBmpDocument = 1;
inline constexpr int kJpegDocument = 2;

// SystemKind values.
inline constexpr int kWindows31 = 31;
inline constexpr int kWindows95 = 95;

// What a JPEG converter converts.
enum class ConversionDirection {
  kJpegToBmp,
  kBmpToJpeg,
};

// One run of a JPEG converter, and what the editor does when it ends.
struct Conversion {
  ConversionDirection direction = ConversionDirection::kJpegToBmp;
  win::UINT program = 0;  // the start's result; below 32 it did not start
  std::string temp;       // its own temporary BMP file
  std::string output;     // the file the converter writes
  // A save: the document saved, and what it showed before the save, put
  // back when the save fails.
  win::HWND display = 0;
  std::string captionBefore;
  std::string fileNameBefore;
  std::string jpegFileNameBefore;
  int fileKindBefore = 0;
  ImageDigest savedDigestBefore;
};

// Where the watch on a JPEG converter stands.
enum class WatchState {
  kIdle,
  kWatching,
  kFinished,  // acted on at the next tick
};

// The watch on a running JPEG converter, stepped by timer 8888 of the main
// window.
struct ConversionWatch {
  WatchState state = WatchState::kIdle;
  win::HWND seen = 0;  // a converter console found still running by the last scan
  Conversion current;  // the conversion followed
  // Conversions a later one replaced while they ran: no longer followed,
  // they keep their temporary files until their programs end.
  std::vector<Conversion> earlier;
  unsigned serial = 0;  // numbers the temporary files
};

// The selection in image pixels; it may reach beyond the image's right and
// bottom edges. It counts only while active is set.
struct SelectionRect {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
  bool active = false;
};

// The selection's rectangle as it was at the last undo snapshot.
struct SavedSelection {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
};

// The panel kinds, in the order POPUPWNDPROC tests their slots.
enum class PanelKind {
  StringInput,
  RgbTone,
  YshTone,
  CustomFilter,
  RgbDistribution,
  YshDistribution,
  Extraction,
  ToneCurve,
  Gamma,
};
inline constexpr int kPanelKindCount = 9;

// The parameter panels' own state (their controls while open, and what
// lasts for the run such as the custom filter matrix); defined by the panels.
struct PanelStates;

using PanelProcedure = win::LRESULT (*)(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// One window-handle slot per panel kind, 0 while that panel is closed, and
// the window procedure of each kind (null for a kind not built in).
struct PanelRegistry {
  std::array<win::HWND, kPanelKindCount> slots{};
  std::array<PanelProcedure, kPanelKindCount> procedures{};
  win::HWND& operator[](PanelKind kind) { return slots[static_cast<std::size_t>(kind)]; }
  win::HWND operator[](PanelKind kind) const { return slots[static_cast<std::size_t>(kind)]; }
};

// The system cursors SetCursorShape chooses from.
struct CursorSet {
  win::HCURSOR wait = 0;     // code 1
  win::HCURSOR arrow = 0;    // code 2, and the normal cursor
  win::HCURSOR cross = 0;    // code 3
  win::HCURSOR sizeAll = 0;  // code 4, while a region is dragged
};

struct EditorState {
  // Set once at start-up.
  win::HINSTANCE instance = 0;
  win::HWND mainWindow = 0;        // the caption-and-menu bar
  std::int16_t mainBarWidth = 0;   // the screen width
  std::int16_t mainBarHeight = 0;  // caption + menu + 2 borders
  std::int16_t lineHeight = 0;     // text height + 2 of the main window's font
  std::int16_t charWidth = 0;      // its average character width
  win::HACCEL accelerators = 0;    // REDARAZCTL
  CursorSet cursors;
  win::HMENU popupMenu = 0;  // the display window's 領域移動 / 領域複写 menu
  int systemKind = kWindows31;
  std::string startDirectory;

  // The document.
  ImageBlock currentImage = 0;
  ImageBlock undoImage = 0;
  SavedSelection savedSelection;
  std::string currentFileName;  // also the display window's title
  std::string jpegFileName;
  std::string captureFileName;
  int fileKind = kNoDocument;
  // Changes that are in no file (document_changes.h), and a digest of the
  // picture as last read or saved.
  bool documentChanged = false;
  ImageDigest savedDigest;

  // The display window and its selection.
  win::HWND displayWindow = 0;
  win::HWND horizontalBar = 0;  // child 8811
  win::HWND verticalBar = 0;    // child 8822
  std::int16_t scrollX = 0;     // image pixel at the client's left edge
  std::int16_t scrollY = 0;     // image pixel at the client's top edge
  std::int16_t viewWidth = 0;   // client minus the scroll bars
  std::int16_t viewHeight = 0;
  int mouseMode = kMouseIdle;
  SelectionRect selection;
  win::POINT bandStart;  // client point of the last selecting press
  win::SIZE bandSize;    // rubber band and outline size
  bool outlineOn = false;
  std::uint16_t blinkCounter = 0;

  // The region being dragged and its display copy.
  ImageBlock floatingRegion = 0;
  ImageBlock floatingPreview = 0;

  // The text commands' font, cleared and chosen anew by each command, and
  // the last font the enumeration callback was offered.
  win::LOGFONT textFont{};
  win::LOGFONT enumeratedFont{};

  PanelRegistry panels;
  std::shared_ptr<PanelStates> panelStates;  // made by the first panel opened
  ConversionWatch conversionWatch;
};

// Whether a lifted region waits to be dragged and dropped (there is no
// other way to place it, so nothing may end this mode but the drop).
inline bool RegionWaits(const EditorState& state) {
  return state.mouseMode == kMouseMovingRegion || state.mouseMode == kMouseCopyingRegion;
}

// The editor the window procedures work on; null when no scope is open.
EditorState* CurrentEditorOrNull();
// The current editor; a program without one aborts with a message.
EditorState& CurrentEditor();

// Makes a state the current editor for its lifetime.
class EditorScope {
 public:
  explicit EditorScope(EditorState& state);
  ~EditorScope();
  EditorScope(const EditorScope&) = delete;
  EditorScope& operator=(const EditorScope&) = delete;

 private:
  EditorState* previous_;
};

}  // namespace kavora
