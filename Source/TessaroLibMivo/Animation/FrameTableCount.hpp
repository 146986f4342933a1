#pragma once

#include "Core/Types.hpp"

#include <optional>

// The frame count of the frame table at the offset of a loaded animation block (its handle), read
// through the bounds-checked reader: none when the block is not there or the table's count lies
// outside it. Save-record readers use it to refuse a saved frame the animation does not have.
std::optional<u16> FrameTableFrameCount(u8** block, s32 frameTableOffset);
