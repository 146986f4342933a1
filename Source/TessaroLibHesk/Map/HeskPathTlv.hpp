#pragma once

#include "Core/BitField8.hpp"
#include "Core/Types.hpp"
#include "Map/TlvItemInfoUnion.hpp"
#include "Psx/Primitives.hpp"

namespace Hesk {

// The first game's reference to a path record has the second game's layout.
using TlvItemInfoUnion = ::TlvItemInfoUnion;

using BitField8_TlvFlags = BitField8;

enum class TlvTypes : s16;

// The 24-byte head of every path record of the first game, followed by the fields of its type.
// Records are walked in place in their path's "Path" block, which is checked once when it is looked
// up (CheckPathBlock), so that every walk afterwards stays inside the block.
struct Path_TLV
{
    static constexpr u8 kFlagCreated = 0x01;    // an object made from the record exists
    static constexpr u8 kFlagUsedUp = 0x02;     // not made into an object again while set
    static constexpr u8 kFlagLastInCell = 0x04; // the last record of its cell's chain

    // A length outside these ends the chain at the record.
    static constexpr s32 kMinLength = 24;
    static constexpr s32 kMaxLength = 480;

    u8 mFlags;
    u8 mTlvState; // owned by the record's object type, kept with the path state
    u16 mLength;  // head included
    s16 mTlvType; // index into the path's factory table
    u16 mUnused6;
    // Offset 8, an s32 only the map's record loader tests; kept as halves so that records need only
    // 16-bit alignment.
    u16 mField8Low;
    u16 mField8High;
    u16 mUnused12[2];
    PSX_Point mTopLeft;
    PSX_Point mBottomRight;

    s32 Field8() const { return static_cast<s32>(static_cast<u32>(mField8Low) | (static_cast<u32>(mField8High) << 16)); }

    // Sets the last-of-chain flag on a record whose length, taken as signed, is below 24 or above
    // 480, so that a walk ends there instead of stepping by a length it cannot trust.
    static void CheckLength(Path_TLV* tlv)
    {
        const s32 length = static_cast<s16>(tlv->mLength);
        if (length < kMinLength || length > kMaxLength)
        {
            BitField8_TlvFlags::Set(tlv->mFlags, kFlagLastInCell);
        }
    }

    // The record after this one in its chain, or null when this one is the last.
    static Path_TLV* Next(Path_TLV* tlv)
    {
        return BitField8_TlvFlags::Get(tlv->mFlags, kFlagLastInCell) ? nullptr : NextUnchecked(tlv);
    }

    // The record at this one's address plus its length, whether or not this one is the last.
    static Path_TLV* NextUnchecked(Path_TLV* tlv)
    {
        return reinterpret_cast<Path_TLV*>(reinterpret_cast<u8*>(tlv) + tlv->mLength);
    }

    static Path_TLV* Next_446460(Path_TLV* tlv) { return Next(tlv); }

    // The next record of the type after this one in its chain, or null; the length rule is applied
    // to this record and to every record reached.
    static Path_TLV* TLV_Next_Of_Type_446500(Path_TLV* tlv, TlvTypes type);
};
static_assert(sizeof(Path_TLV) == 24);
static_assert(alignof(Path_TLV) == 2);

inline bool Path_TLV_TypeIs(s16 typeField, s16 type)
{
    return typeField == type;
}

} // namespace Hesk
