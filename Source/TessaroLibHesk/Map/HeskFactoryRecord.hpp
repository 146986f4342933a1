#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

// The bytes of a record that its block's check vouches for: its length when the length rule
// accepts it, else only the 24-byte head.
s32 RecordBytesHeld(const Path_TLV* tlv);

// A factory's bounded view of its record. Records are outside input: a factory names at entry how
// many bytes of the record its fields reach, and a record shorter than that ends in the fatal-error
// box naming the type and the record id, before the factory changes anything. Reading past that
// bound is a fault of the factory and fatal too.
class FactoryRecord
{
public:
    FactoryRecord(Path_TLV* tlv, TlvItemInfoUnion tlvInfo, s32 bytesRead);

    Path_TLV* Tlv() const { return mTlv; }
    TlvItemInfoUnion Info() const { return mInfo; }

    s16 S16(s32 offset) const;
    u16 U16(s32 offset) const;
    s32 S32(s32 offset) const;

private:
    Path_TLV* mTlv;
    TlvItemInfoUnion mInfo;
    s32 mBytesRead;
};

} // namespace Hesk
