// The colour-tone commands that the tone panels confirm: RGB tone, YSH
// tone and a tone table (tone curve or gamma).
#pragma once

#include <cstdint>

#include "huetab/gamma_table_record.h"

namespace kavora {

// Mode 1 add, 2 multiply 1, 3 multiply 2 with one value per channel; any
// other mode changes no pixel but runs the sequence. 0 without an image.
int RgbToneCommand(std::int16_t mode, std::int16_t red, std::int16_t green, std::int16_t blue);
// Brightness and saturation in percent, hue in degrees. 0 without an image.
int YshToneCommand(std::int16_t brightness, std::int16_t saturation, std::int16_t hue);
// The record's three tables applied to every channel. 0 without an image.
int ApplyToneTableCommand(const GammaTableRecord& record);

}  // namespace kavora
