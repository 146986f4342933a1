#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

// The s16 field at a byte offset of a record of the current path. A record is checked to lie inside
// its block by its length, or by its head alone when the length rule refuses the length: a field
// outside those bytes is a malformed path block and ends in the fatal-error box naming the record.
s16 PathRecordField(const Path_TLV* tlv, s32 offset);

} // namespace Hesk
