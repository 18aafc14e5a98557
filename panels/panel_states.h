// The state the parameter panels keep beside the editor: the controls and
// values of a panel while it is open, and the custom filter matrix, which
// lasts for the run. One PanelStates per editor, made on first use.
#pragma once

#include <array>
#include <cstdint>

#include "editor/editor_state.h"
#include "huetab/gamma_table_record.h"
#include "ops/filter_matrix.h"
#include "ops/panel_math/filter_cells.h"
#include "ops/panel_math/rgb_distribution.h"
#include "ops/panel_math/tone_curve.h"
#include "ops/panel_math/ysh_distribution.h"
#include "platform/kernel/types.h"

namespace kavora {

// A panel of three horizontal bars, each with its value box.
struct ToneBarPanelState {
  std::array<win::HWND, 3> bars{};
  std::array<win::HWND, 3> boxes{};
  std::array<std::int16_t, 3> positions{};  // what each bar shows
  std::int16_t mode = 0;                    // RGB tone panel: 1, 2 or 3
  std::array<std::int16_t, 3> rangeMax{};   // bar i's range is 0..rangeMax[i]
  std::array<std::int16_t, 3> offsets{};    // a bar's value is position + offset
};

struct CustomFilterPanelState {
  FilterMatrix matrix;                               // CustomFilterMatrix, kept for the run
  std::array<win::HWND, kFilterCellCount> fields{};  // in field order
};

struct ToneCurvePanelState {
  ToneCurveState curve;                // parameters, SqrtCurve and graph origin
  std::int16_t kind = kCurveStraight;  // CurveKind
  GammaTableRecord table{};            // ToneTable; type 0 until first built
};

struct GammaPanelState {
  win::HWND bar = 0;
  win::HWND box = 0;
  std::int16_t position = 100;  // gamma x 100
  GammaTableRecord table{};     // GammaPanelTable, as the library filled it
};

// A colour distribution window: its record, kept from one opening to the
// next, and the zoom factor while it is open.
template <typename Record>
struct DistributionWindowState {
  Record record{};
  int zoom = 1;
};

struct PanelStates {
  ToneBarPanelState rgbTone;
  ToneBarPanelState yshTone;
  CustomFilterPanelState customFilter;
  ToneCurvePanelState toneCurve;
  GammaPanelState gamma;
  DistributionWindowState<RgbDistribution> rgbDistribution;
  DistributionWindowState<YshDistribution> yshDistribution;
};

// The current editor's panel states.
PanelStates& CurrentPanelStates();

}  // namespace kavora
