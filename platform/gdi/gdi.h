// The drawing layer in one include.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/font_enum.h"
#include "platform/gdi/gdi_object_table.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/mix_mode.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
