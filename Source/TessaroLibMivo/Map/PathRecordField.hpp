#pragma once

#include "Core/Types.hpp"
#include "Map/Path.hpp"

#include <cstring>
#include <type_traits>

// Fatal: the record is too short for a field of its kind. Names the record and where it lies.
[[noreturn]] void PathRecordFieldFault(const Path_TLV* tlv, s32 offset, s32 width);

// A payload field of a path record, read in place. The loader checks each record's length against
// its resource but not against the payload its kind needs, and records are outside input: a field
// that does not lie wholly inside the record's length is fatal.
template <class T>
T ReadRecordField(const Path_TLV* tlv, s32 offset)
{
    static_assert(std::is_integral_v<T>, "record fields are integers");
    if (offset < 0 || tlv->mLength < offset + static_cast<s32>(sizeof(T)))
    {
        PathRecordFieldFault(tlv, offset, static_cast<s32>(sizeof(T)));
    }
    T value{};
    std::memcpy(&value, reinterpret_cast<const u8*>(tlv) + offset, sizeof(T));
    return value;
}
