// Applying a gamma table record (tone curve or gamma table) to the pixels
// of a region.
#pragma once

#include "huetab/gamma_table_record.h"
#include "image/image_block.h"

namespace kavora {

// Replaces each channel of every region pixel inside the image by the low
// byte of its table entry. 0 without touching the image when the record's
// type word is 0, there is no image or it cannot be locked; else 1.
int ApplyToneTable(const ImageRegion& region, const GammaTableRecord& record);

}  // namespace kavora
