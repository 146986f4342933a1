#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

#include <vector>

enum class TlvTypes : s16;

// Whether a record's rectangle (anything with its corners as a record head has them) meets a
// query's: the path's one overlap rule. A record touching the query only at an edge counts.
template <class Corners>
constexpr bool RecordRectangleMeets(const Corners& record, s32 x1, s32 y1, s32 x2, s32 y2)
{
    return record.mBottomRight.x >= x1 && x2 >= record.mTopLeft.x && y2 >= record.mTopLeft.y &&
           record.mBottomRight.y >= y1;
}

// What the kind searches of one checked "Path" block need to pass over records of other kinds. Built
// once from the block's record heads when the block is checked, and kept with the check. It relies
// only on what the game never writes after loading: every record's rectangle, kind and length, and
// which records end their chain (a save's restore keeps that bit). Flags and state bytes that objects
// write back are not kept here.
//
// Positions number the records in block order. A chain runs through consecutive positions: a
// record's successor starts where it ends, and records never overlap, so every chain from a record
// is the rest of its run, up to the first record that ends a chain.
class PathRecordIndex
{
public:
    static constexpr u16 kNone = 0xFFFF;

    // recordStarts: the checked block's record offsets from its object block, in order. A handle
    // from outside the heap gets no index.
    void Build(u8** handle, u32 objectOffset, const u8* objects, const std::vector<u32>& recordStarts);
    // Until built again it describes no block.
    void Clear();

    // Whether it was built for the block under this handle (the heap has not given the handle to
    // another block since) with this object offset.
    bool Describes(u8** handle, u32 objectOffset) const
    {
        return mSerialSlot && handle == mHandle && objectOffset == mObjectOffset && *mSerialSlot == mSerial;
    }

    // The position of the record starting at this offset of the object block, or kNone.
    u16 PositionOf(u32 offset) const
    {
        const u32 half = offset / 2;
        return (offset % 2 == 0 && half < mPositionOfHalfOffset.size()) ? mPositionOfHalfOffset[half] : kNone;
    }
    u32 OffsetOf(u16 position) const { return mRecords[position].offset; }
    // The first record of the kind from position `from` to the end of its chain whose rectangle
    // meets (x1, y1) to (x2, y2), or kNone.
    u16 FirstOfKindMeeting(u16 from, TlvTypes kind, s32 x1, s32 y1, s32 x2, s32 y2) const;

private:
    // Kinds below this are listed per run; a search for another kind walks the run.
    static constexpr s32 kListedKinds = 128;

    struct Record
    {
        PSX_Point mTopLeft;
        PSX_Point mBottomRight;
        s16 kind;
        u16 chainEnd;   // position of the last record of its chain
        u16 nextOfKind; // the next position of its run with the same kind, or kNone
        u16 run;        // the runs are numbered in block order
        u32 offset;
    };

    // For a kind that is not listed.
    u16 Walk(u16 from, s16 kind, s32 x1, s32 y1, s32 x2, s32 y2) const
    {
        const u16 end = mRecords[from].chainEnd;
        for (u32 p = from; p <= end; ++p)
        {
            const Record& record = mRecords[p];
            if (record.kind == kind && RecordRectangleMeets(record, x1, y1, x2, y2))
            {
                return static_cast<u16>(p);
            }
        }
        return kNone;
    }

    // Null while it describes no block.
    const u32* mSerialSlot = nullptr;
    u32 mSerial = 0;
    u8** mHandle = nullptr;
    u32 mObjectOffset = 0;

    std::vector<Record> mRecords;
    std::vector<u16> mPositionOfHalfOffset;
    // Per run, per listed kind: the run's first position of that kind, or kNone.
    std::vector<u16> mFirstOfKind;
};

inline u16 PathRecordIndex::FirstOfKindMeeting(u16 from, TlvTypes kind, s32 x1, s32 y1, s32 x2, s32 y2) const
{
    const s32 wanted = static_cast<s16>(kind);
    if (wanted < 0 || wanted >= kListedKinds)
    {
        return Walk(from, static_cast<s16>(wanted), x1, y1, x2, y2);
    }
    u16 p = mFirstOfKind[static_cast<u32>(mRecords[from].run) * kListedKinds + static_cast<u32>(wanted)];
    // kNone is above every position, so this stops at the end of the kind's list too.
    while (p < from)
    {
        p = mRecords[p].nextOfKind;
    }
    for (; p != kNone; p = mRecords[p].nextOfKind)
    {
        if (RecordRectangleMeets(mRecords[p], x1, y1, x2, y2))
        {
            return p;
        }
    }
    return kNone;
}
