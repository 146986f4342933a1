/*
 * Walks the frame table at a given offset of a resource and returns the first fault as text, empty
 * when it is sound. Each check vouches for the bytes the next one reads, so their order matters.
 * The cached variant keeps the sound offsets in a file-wide list keyed by handle, and a changed
 * serial or size empties that handle's entry.
 */
#include "Animation/AnimFormat.hpp"

#include <algorithm>
#include <vector>

namespace {

// Comparing with the space left avoids adding offset and bytes, which could wrap. The first test
// keeps the subtraction from going below zero: with size 100 and offset 96, 8 bytes fail because
// only 4 remain.
bool Fits(u64 offset, u64 bytes, u64 size)
{
    return offset <= size && bytes <= size - offset;
}

// Per heap handle, the frame tables found sound in the block it names, for that block's life (its
// serial): a frame table is walked once per loaded block, not at every set-up of an animation of it.
struct CheckedFrameTables
{
    u8** handle = nullptr;
    u32 serial = 0;
    u32 size = 0;
    std::vector<u32> offsets;
};

std::vector<CheckedFrameTables> sCheckedFrameTables;

// The returned reference points into the vector, so a later call that inserts another handle may
// invalidate it.
CheckedFrameTables& CheckedTablesOf(u8** handle, u32 serial, u32 size)
{
    auto found = std::find_if(sCheckedFrameTables.begin(), sCheckedFrameTables.end(),
                              [handle](const CheckedFrameTables& entry) { return entry.handle == handle; });
    if (found == sCheckedFrameTables.end())
    {
        found = sCheckedFrameTables.insert(sCheckedFrameTables.end(), CheckedFrameTables{handle, serial, size, {}});
    }
    // The handle now names different data, so offsets proved for the old block say nothing about
    // this one.
    if (found->serial != serial || found->size != size)
    {
        found->serial = serial;
        found->size = size;
        found->offsets.clear();
    }
    return *found;
}

} // namespace

std::string FrameTableFault(const u8* data, u32 size, u32 frameTableOffset, FrameTableLoopsFn loops)
{
    // The texts are built only for a fault: a sound table is walked without allocating.
    const auto tableText = [frameTableOffset] { return "frame table at " + std::to_string(frameTableOffset); };

    if (frameTableOffset % kAnimWordAlignment != 0)
    {
        return tableText() + " is not word aligned";
    }
    // Covers just the 8 bytes before the offset list, enough to read the frame count.
    if (!Fits(frameTableOffset, offsetof(FrameTableHeader, mFrameInfoOffsets), size))
    {
        return tableText() + " lies outside the resource";
    }
    const auto* table = reinterpret_cast<const FrameTableHeader*>(data + frameTableOffset);
    const u32 count = table->mNumFrames;
    if (count == 0)
    {
        return tableText() + " has no frames";
    }
    // With 3 frames at offset 16, the list starts at 24 and takes 12 bytes, so size must be at
    // least 36.
    if (!Fits(u64{frameTableOffset} + offsetof(FrameTableHeader, mFrameInfoOffsets), u64{count} * sizeof(u32), size))
    {
        return tableText() + " with " + std::to_string(count) + " frames runs past the end";
    }
    // Read as signed, 0xFFFF becomes -1 and is refused for a looping table.
    const s16 loopStart = static_cast<s16>(table->mLoopStartFrame);
    if (loops(table->mFlags) && (loopStart < 0 || static_cast<u32>(loopStart) >= count))
    {
        return tableText() + " loops to frame " + std::to_string(loopStart) + " of " + std::to_string(count);
    }

    for (u32 i = 0; i < count; ++i)
    {
        const auto frameText = [&tableText, i] { return tableText() + ", frame " + std::to_string(i); };
        const u32 infoOffset = table->mFrameInfoOffsets[i];
        if (infoOffset % kAnimWordAlignment != 0 || !Fits(infoOffset, sizeof(FrameInfoHeader), size))
        {
            return frameText() + ": record at " + std::to_string(infoOffset) + " is unaligned or outside";
        }
        // Read only after the record itself is known to fit.
        const u32 headerOffset = reinterpret_cast<const FrameInfoHeader*>(data + infoOffset)->mFrameHeaderOffset;
        if (headerOffset % kAnimWordAlignment != 0 || !Fits(headerOffset, sizeof(FrameHeader), size))
        {
            return frameText() + ": frame header at " + std::to_string(headerOffset) + " is unaligned or outside";
        }
    }
    return {};
}

std::string FrameTableFaultOnce(u8** handle, u32 serial, u32 size, u32 frameTableOffset, FrameTableLoopsFn loops)
{
    if (serial == 0)
    {
        return FrameTableFault(*handle, size, frameTableOffset, loops);
    }
    CheckedFrameTables& checked = CheckedTablesOf(handle, serial, size);
    if (std::find(checked.offsets.begin(), checked.offsets.end(), frameTableOffset) != checked.offsets.end())
    {
        return {};
    }
    // A fault is not remembered, so the next call walks the table again and reports it anew.
    std::string fault = FrameTableFault(*handle, size, frameTableOffset, loops);
    if (fault.empty())
    {
        checked.offsets.push_back(frameTableOffset);
    }
    return fault;
}
