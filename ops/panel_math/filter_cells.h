// The 27 fields of the custom filter panel as texts: the 25 coefficients
// row by row, then the divisor and the offset; and the moves of the focus
// between them.
#pragma once

#include <array>
#include <string>

#include "ops/filter_matrix.h"

namespace kavora {

inline constexpr int kFilterCellCount = 27;
inline constexpr int kDivisorCell = 25;
inline constexpr int kOffsetCell = 26;

using FilterCellTexts = std::array<std::string, kFilterCellCount>;

// Results of ReadFilterCells.
inline constexpr int kFilterCellsReady = 0;
inline constexpr int kFilterCellsNoDivisor = 1;
inline constexpr int kFilterCellsNoData = 2;

// Stores the 16-bit coefficient sum and returns the fields' texts: empty
// for 0, else the decimal value.
FilterCellTexts ShowFilterCells(FilterMatrix& record);

// Reads the fields into the record (each text cut to 7 characters, parsed
// as a signed decimal and kept to its low 16 bits; empty is 0) with the
// 16-bit sum. kFilterCellsNoDivisor when the divisor is 0, else
// kFilterCellsNoData when every coefficient is 0, else kFilterCellsReady.
int ReadFilterCells(FilterMatrix& record, const FilterCellTexts& texts);

// Coefficients, size, divisor, offset and sum become 0 (reserved stays).
void ClearFilterMatrix(FilterMatrix& record);

// The field the focus moves to from field k for the navigation commands
// 901..909 (Tab/Enter, Shift+Tab, Down, Up, Shift+Left, Shift+Right); -1
// when k is not a field or the command is not one of them.
int NextFilterCell(int command, int k);

}  // namespace kavora
