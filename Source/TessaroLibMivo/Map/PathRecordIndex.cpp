/*
 * Turns a block's record heads into per-chain linked lists of positions, one list per listed kind,
 * so a kind search can skip other records. Build first copies and checks the heads, then cuts them
 * into runs at the chain-ending records and links each run's kinds. A failed check leaves the
 * index cleared, and Describes then answers false.
 */
#include "Map/PathRecordIndex.hpp"

#include "Map/Path.hpp"
#include "Resources/ResourceHeapView.hpp"

#include <cstring>

void PathRecordIndex::Clear()
{
    mSerialSlot = nullptr;
    mSerial = 0;
    mHandle = nullptr;
    mObjectOffset = 0;
    mRecords.clear();
    mPositionOfHalfOffset.clear();
    mFirstOfKind.clear();
}

void PathRecordIndex::Build(u8** handle, u32 objectOffset, const u8* objects, const std::vector<u32>& recordStarts)
{
    Clear();
    const u32* serialSlot = ResourceHeapBlockSerialSlot(handle);
    const std::size_t count = recordStarts.size();
    // Positions are u16 with 0xFFFF reserved for kNone, so 65535 records or more get no index.
    if (!serialSlot || count >= kNone)
    {
        return;
    }
    mRecords.resize(count);
    // One slot per even offset: starts 0, 24 and 60 need 31 slots, with 0, 12 and 30 filled.
    mPositionOfHalfOffset.assign(count ? recordStarts.back() / 2 + 1 : 0, kNone);
    std::vector<bool> endsChain(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const u32 offset = recordStarts[i];
        Path_TLV head;
        std::memcpy(&head, objects + offset, sizeof(head));
        // The check makes each record's successor the record that starts where it ends; an index
        // built on anything else would not walk the same chains, so there is none.
        endsChain[i] = (head.mFlags & Path_TLV::kFlagLastInCell) != 0;
        // The last record has no follower, so it must end its chain; the run scan below relies on
        // that to stop inside endsChain.
        const bool followed = i + 1 < count && offset + static_cast<u32>(head.mLength) == recordStarts[i + 1];
        if (offset % 2 != 0 || (!endsChain[i] && !followed))
        {
            Clear();
            return;
        }
        Record& record = mRecords[i];
        record.mTopLeft = head.mTopLeft;
        record.mBottomRight = head.mBottomRight;
        record.kind = static_cast<s16>(head.mTlvType);
        record.nextOfKind = kNone;
        record.offset = offset;
        mPositionOfHalfOffset[offset / 2] = static_cast<u16>(i);
    }

    for (std::size_t first = 0; first < count;)
    {
        std::size_t last = first;
        while (!endsChain[last])
        {
            ++last;
        }
        const u16 run = static_cast<u16>(mFirstOfKind.size() / kListedKinds);
        mFirstOfKind.resize(mFirstOfKind.size() + kListedKinds, kNone);
        u16* const firstOfKind = mFirstOfKind.data() + static_cast<std::size_t>(run) * kListedKinds;
        u16 lastOfKind[kListedKinds];
        for (std::size_t p = first; p <= last; ++p)
        {
            Record& record = mRecords[p];
            record.chainEnd = static_cast<u16>(last);
            record.run = run;
            const s32 kind = record.kind;
            if (kind < 0 || kind >= kListedKinds)
            {
                continue;
            }
            if (firstOfKind[kind] == kNone)
            {
                firstOfKind[kind] = static_cast<u16>(p);
            }
            else
            {
                // lastOfKind is set whenever firstOfKind is, so it is never read unset. Kind 5 at
                // positions 3, 7 and 9 links 3 to 7 to 9, ascending as FirstOfKindMeeting needs.
                mRecords[lastOfKind[kind]].nextOfKind = static_cast<u16>(p);
            }
            lastOfKind[kind] = static_cast<u16>(p);
        }
        first = last + 1;
    }

    // The identity is stored only once the lists are complete.
    mHandle = handle;
    mSerial = *serialSlot;
    mObjectOffset = objectOffset;
    mSerialSlot = serialSlot;
}
