#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

// Ends in the fatal-error box naming the layout, the record's type and place and its length when
// the bytes the record's chain vouches for (RecordBytesHeld) are fewer than the layout needs.
void CheckRecordHolds(const Path_TLV* tlv, s32 bytesNeeded, const char* layoutName);

// A record of the path seen through its type's full layout. Records are outside input: the record
// is checked to hold the whole layout before any field is read or written.
template <class TRecord>
TRecord* CheckedRecord(Path_TLV* tlv, const char* layoutName)
{
    CheckRecordHolds(tlv, static_cast<s32>(sizeof(TRecord)), layoutName);
    return static_cast<TRecord*>(tlv);
}

} // namespace Hesk
