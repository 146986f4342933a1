// The first game's "Path" block as it lies in its resource block, for one of a few path shapes chosen
// by the first byte: the check the map runs once when it looks a block up, then every cell's chain
// walked the way the game walks it afterwards, with the record-length rule before each record. The
// walk must stay inside the record area, and a second check must find nothing left to mend.

#include "FuzzSupport.hpp"

#include "Map/HeskPathBlock.hpp"
#include "Map/HeskPathTables.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace hesk_path_block_fuzzer {

namespace {

enum ShapeKind : u8
{
    kMenuPath = 0,  // the built-in menu path: 4 x 10 cameras, no lines
    kSmallPath = 1, // 3 x 2 cameras, two lines, records from 88, the index table at 1200
    kFromInput = 2, // the grid and offsets from the 14 bytes after the first
    kShapeCount = 3,
};

constexpr std::size_t kFromInputHeaderSize = 14;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "hesk_path_block: %s\n", what);
    std::abort();
}

u16 Le16(const u8* p)
{
    return static_cast<u16>(p[0] | (p[1] << 8));
}

struct Shape
{
    Hesk::PathData data{};
    Hesk::CollisionInfo collision{};
};

Shape ShapeOf(u8 kind, const u8* header)
{
    Shape shape;
    if (kind == kMenuPath)
    {
        const Hesk::PathBlyRec* menu = Hesk::Path_Get_Bly_Record_434650(Hesk::LevelIds::eMenu_0, 1);
        shape.data = *menu->mPathData;
        shape.collision = *menu->mCollisionInfo;
        return shape;
    }
    // Bytes: cameras across and down; then u16s: camera width and height, collision offset, line
    // count and the object and index-table offsets.
    const bool fromInput = kind == kFromInput;
    const s32 across = fromInput ? header[0] : 3;
    const s32 down = fromInput ? header[1] : 2;
    shape.data.mCameraWidth = static_cast<s16>(fromInput ? Le16(header + 2) : Hesk::kCameraWidth);
    shape.data.mCameraHeight = static_cast<s16>(fromInput ? Le16(header + 4) : Hesk::kCameraHeight);
    shape.data.mRight = static_cast<s16>(across * shape.data.mCameraWidth);
    shape.data.mBottom = static_cast<s16>(down * shape.data.mCameraHeight);
    shape.collision.mCollisionOffset = fromInput ? Le16(header + 6) : 48;
    shape.collision.mNumCollisionItems = fromInput ? Le16(header + 8) : 2;
    shape.data.mObjectOffset = fromInput ? Le16(header + 10) : 88;
    shape.data.mIndexTableOffset = fromInput ? Le16(header + 12) : 1200;
    return shape;
}

// Every chain as the game's walks take it: the length rule, then the next record.
void WalkChains(u8* block, const Hesk::PathData& data)
{
    const u64 cells = static_cast<u64>(Hesk::CamerasAcross(data)) * static_cast<u64>(Hesk::CamerasDown(data));
    u8* area = block + data.mObjectOffset;
    const u64 areaSize = static_cast<u64>(data.mIndexTableOffset) - static_cast<u64>(data.mObjectOffset);
    for (u64 cell = 0; cell < cells; ++cell)
    {
        s32 entry = 0;
        std::memcpy(&entry, block + data.mIndexTableOffset + cell * 4, 4);
        if (!Hesk::IndexEntryHasRecords(entry))
        {
            continue;
        }
        for (Hesk::Path_TLV* tlv = reinterpret_cast<Hesk::Path_TLV*>(area + entry); tlv;)
        {
            const u8* at = reinterpret_cast<const u8*>(tlv);
            const u64 offset = static_cast<u64>(at - area);
            if (offset + sizeof(Hesk::Path_TLV) > areaSize || offset > Hesk::kMaxRecordOffset)
            {
                Broken("a walk left the record area");
            }
            Hesk::Path_TLV::CheckLength(tlv);
            const bool last = BitField8::Get(tlv->mFlags, Hesk::Path_TLV::kFlagLastInCell);
            if (!last && offset + tlv->mLength > areaSize)
            {
                Broken("a walk reached a record that runs past the record area");
            }
            // What the walks read of a head.
            volatile u32 read = static_cast<u32>(tlv->mTlvType) + static_cast<u32>(tlv->Field8()) +
                                static_cast<u32>(tlv->mTopLeft.x) + static_cast<u32>(tlv->mBottomRight.y);
            (void)read;
            tlv = Hesk::Path_TLV::Next(tlv);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const u8 kind = size > 0 ? static_cast<u8>(data[0] % kShapeCount) : kMenuPath;
    const std::size_t headerSize = 1 + (kind == kFromInput ? kFromInputHeaderSize : 0);
    if (size < headerSize)
    {
        return 0;
    }
    const Shape shape = ShapeOf(kind, data + 1);
    // A block of exactly the input's size, so that the sanitizers see a read past it.
    std::vector<u8> block(data + headerSize, data + size);
    u8* bytes = block.empty() ? nullptr : block.data();
    return Fuzz::RunOneInput([&] {
        Hesk::CheckPathBlock(bytes, static_cast<u32>(block.size()), shape.data, shape.collision, Hesk::LevelIds::eMenu_0, 1);
        WalkChains(bytes, shape.data);
        const std::vector<u8> checked = block;
        Hesk::CheckPathBlock(bytes, static_cast<u32>(block.size()), shape.data, shape.collision, Hesk::LevelIds::eMenu_0, 1);
        if (block != checked)
        {
            Broken("a checked block changed when checked again");
        }
    });
}

} // namespace hesk_path_block_fuzzer
