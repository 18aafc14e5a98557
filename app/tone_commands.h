// The colour-tone commands that the tone panels confirm: RGB tone, YSH
// tone and a tone table (tone curve or gamma), and the entries of the main
// window that open the tone panels.
#pragma once

#include <cstdint>

#include "huetab/gamma_table_record.h"
#include "platform/types.h"

namespace kavora {

// Mode 1 add, 2 multiply 1, 3 multiply 2 with one value per channel; any
// other mode changes no pixel but runs the sequence. 0 without an image.
int RgbToneCommand(std::int16_t mode, std::int16_t red, std::int16_t green, std::int16_t blue);
// Brightness and saturation in percent, hue in degrees. 0 without an image.
int YshToneCommand(std::int16_t brightness, std::int16_t saturation, std::int16_t hue);
// The record's three tables applied to every channel. 0 without an image.
int ApplyToneTableCommand(const GammaTableRecord& record);

// Command 150 + kind: 1-3 the RGB tone panel in that mode, 5 the tone
// correction panel, 6 the gamma panel; others open nothing.
int TonePanelEntry(win::HWND display, int kind);
// Command 160: the YSH tone panel.
int OpenYshTonePanelEntry(win::HWND display);

}  // namespace kavora
