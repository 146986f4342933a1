#include "Map/HeskPathBlock.hpp"

#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Hesk {

namespace {

struct BlockContext
{
    LevelIds level;
    s16 path;

    std::string Name() const
    {
        const s16 id = static_cast<s16>(level);
        const char* file = id >= 0 && id < kLevelRecordCount ? Path_Get_BndName(level) : nullptr;
        return std::string("\"Path\" ") + std::to_string(path) + " of " +
               (file ? std::string(file) : "level " + std::to_string(id));
    }

    [[noreturn]] void Fault(const std::string& fault) const
    {
        const std::string text = Name() + ": " + fault;
        LOG_ERROR(text);
        Sys_FatalError(text.c_str());
    }
};

// The record area: [begin, begin + size) of the block.
struct RecordArea
{
    u8* begin;
    u64 size;

    Path_TLV* At(u64 offset) const { return reinterpret_cast<Path_TLV*>(begin + offset); }

    // Whether a walk may read the record at the offset in place: its head inside the area, at an
    // offset a reference can hold, aligned for its fields, and, when its length passes the length
    // rule, all of it inside the area.
    bool Holds(u64 offset) const
    {
        if (offset > kMaxRecordOffset || offset + sizeof(Path_TLV) > size ||
            reinterpret_cast<std::uintptr_t>(begin + offset) % alignof(Path_TLV) != 0)
        {
            return false;
        }
        const s32 length = static_cast<s16>(At(offset)->mLength);
        const bool lengthTrusted = length >= Path_TLV::kMinLength && length <= Path_TLV::kMaxLength;
        return !lengthTrusted || offset + static_cast<u64>(length) <= size;
    }
};

// A record a chain reached: where it lies in the record area, the bytes of it the game reads and
// writes (its head alone when its length is refused) and the first cell whose chain reached it.
struct ReachedRecord
{
    u64 offset;
    u64 extent;
    u32 cell;
};

void WalkChain(const RecordArea& area, u64 offset, u32 cell, const BlockContext& context,
               std::vector<ReachedRecord>& reached)
{
    for (;;)
    {
        Path_TLV* tlv = area.At(offset);
        Path_TLV::CheckLength(tlv);
        // After the length rule, a length is trusted unless it made the record the last.
        const s32 length = static_cast<s16>(tlv->mLength);
        const bool trusted = length >= Path_TLV::kMinLength && length <= Path_TLV::kMaxLength;
        reached.push_back({offset, trusted ? static_cast<u64>(length) : sizeof(Path_TLV), cell});
        if (BitField8_TlvFlags::Get(tlv->mFlags, Path_TLV::kFlagLastInCell))
        {
            return;
        }
        const u64 next = offset + tlv->mLength;
        if (!area.Holds(next))
        {
            LOG_WARNING(context.Name() << ": cell " << cell << ": the record after the one at " << offset
                                       << " would leave the record area of " << area.size
                                       << " bytes; the chain ends there");
            BitField8_TlvFlags::Set(tlv->mFlags, Path_TLV::kFlagLastInCell);
            return;
        }
        offset = next;
    }
}

// Chains may share records (one cell's chain may run into another's), but never part of one: the
// game writes flags and state bytes into records in place, and a write into another record's length
// would send a checked walk where no check went.
void CheckNoRecordOverlaps(std::vector<ReachedRecord>& reached, const BlockContext& context)
{
    std::sort(reached.begin(), reached.end(),
              [](const ReachedRecord& a, const ReachedRecord& b) { return a.offset < b.offset; });
    for (std::size_t i = 1; i < reached.size(); ++i)
    {
        const ReachedRecord& before = reached[i - 1];
        const ReachedRecord& record = reached[i];
        if (record.offset != before.offset && record.offset < before.offset + before.extent)
        {
            context.Fault("cell " + std::to_string(record.cell) + ": the record at " + std::to_string(record.offset) +
                          " overlaps the record at " + std::to_string(before.offset));
        }
    }
}

bool Overlap(u64 begin1, u64 end1, u64 begin2, u64 end2)
{
    return begin1 < end2 && begin2 < end1;
}

} // namespace

std::string CameraGridEntryFileName(const u8* entry)
{
    return std::string(reinterpret_cast<const char*>(entry), kCameraGridEntrySize) + ".CAM";
}

void CheckPathBlock(u8* block, u32 blockSize, const PathData& data, const CollisionInfo& collision, LevelIds level,
                    s16 path)
{
    const BlockContext context{level, path};
    const u64 size = block ? blockSize : 0;
    const auto sizeText = [size] { return " of the block's " + std::to_string(size) + " bytes"; };

    if (data.mCameraWidth <= 0 || data.mCameraHeight <= 0 || data.mRight < data.mLeft || data.mBottom < data.mTop)
    {
        context.Fault("bounds (" + std::to_string(data.mLeft) + ", " + std::to_string(data.mTop) + ") to (" +
                      std::to_string(data.mRight) + ", " + std::to_string(data.mBottom) + ") with cameras of " +
                      std::to_string(data.mCameraWidth) + " x " + std::to_string(data.mCameraHeight) +
                      " make no camera grid");
    }
    const u64 cells = static_cast<u64>(CamerasAcross(data)) * static_cast<u64>(CamerasDown(data));
    if (cells * kCameraGridEntrySize > size)
    {
        context.Fault("the camera grid of " + std::to_string(cells) + " cells runs past the end" + sizeText());
    }
    const u64 linesEnd = static_cast<u64>(collision.mCollisionOffset) +
                         static_cast<u64>(collision.mNumCollisionItems) * kCollisionLineSize;
    if (linesEnd > size)
    {
        context.Fault(std::to_string(collision.mNumCollisionItems) + " collision lines at " +
                      std::to_string(collision.mCollisionOffset) + " run past the end" + sizeText());
    }
    if (data.mObjectOffset < 0 || data.mIndexTableOffset < data.mObjectOffset)
    {
        context.Fault("the records at " + std::to_string(data.mObjectOffset) + " do not lie before the index table at " +
                      std::to_string(data.mIndexTableOffset));
    }
    const u64 indexStart = static_cast<u64>(data.mIndexTableOffset);
    if (indexStart + cells * kIndexEntrySize > size)
    {
        context.Fault("the index table at " + std::to_string(indexStart) + " for " + std::to_string(cells) +
                      " cells runs past the end" + sizeText());
    }

    const RecordArea area{block + data.mObjectOffset, indexStart - static_cast<u64>(data.mObjectOffset)};
    // The game writes into records in place: the grid and the lines must stay clear of them.
    const u64 areaStart = static_cast<u64>(data.mObjectOffset);
    if (Overlap(areaStart, indexStart, 0, cells * kCameraGridEntrySize) ||
        Overlap(areaStart, indexStart, collision.mCollisionOffset, linesEnd))
    {
        context.Fault("the record area from " + std::to_string(areaStart) + " to " + std::to_string(indexStart) +
                      " shares bytes with the camera grid or the collision lines");
    }
    std::vector<ReachedRecord> reached;
    ByteReader index(block + indexStart, static_cast<std::size_t>(cells * kIndexEntrySize));
    for (u32 cell = 0; cell < cells; ++cell)
    {
        const s32 entry = index.S32();
        if (!IndexEntryHasRecords(entry))
        {
            continue;
        }
        if (entry < 0 || !area.Holds(static_cast<u64>(entry)))
        {
            context.Fault("cell " + std::to_string(cell) + ": index entry " + std::to_string(entry) +
                          " names no record inside the record area of " + std::to_string(area.size) + " bytes");
        }
        WalkChain(area, static_cast<u64>(entry), cell, context, reached);
    }
    CheckNoRecordOverlaps(reached, context);
}

} // namespace Hesk
