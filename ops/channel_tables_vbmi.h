// Channel tables applied with AVX-512 byte permutes, for processors that
// have them (VBMI): each 256-entry table sits in four registers and 64
// bytes are looked up in a few instructions, so that no pair tables need
// filling and a row is walked at the speed of memory.
#pragma once

#include <cstdint>

#include "ops/channel_tables.h"
#include "ops/cpu_features.h"

#if KAVORA_X86_VECTORS
namespace kavora {

// Replaces every byte of the count pixels at pixels by its channel's table
// entry (blue, green, red in storage order). Only when HasAvx512Vbmi().
void ApplyChannelTablesVbmi(std::uint8_t* pixels, int count, const ChannelTable& blue, const ChannelTable& green,
                            const ChannelTable& red);

}  // namespace kavora
#endif
