#include "Map/Path.hpp"

#include "Core/BitField8.hpp"
#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"
#include "Map/PathRecordIndex.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

Path* sPath_dword_BB47C0 = nullptr;

namespace {

constexpr u32 kCameraNameEntrySize = 8;
constexpr u32 kIndexEntrySize = 4;
constexpr s32 kNoRecords = -1;
// References keep a record's offset from the object block in 16 bits.
constexpr u64 kMaxRecordOffset = 0xFFFF;

struct Grid
{
    u16 across = 0;
    u16 down = 0;

    u32 Cells() const { return static_cast<u32>(across) * down; }
};

Grid GridOf(const PathData& data)
{
    return Grid{static_cast<u16>((data.right - data.left) / data.gridWidth),
                static_cast<u16>((data.bottom - data.top) / data.gridHeight)};
}

// Bytes of a resource's data, its heap header excluded.
u32 ResourceDataSize(u8** handle)
{
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(handle);
    return header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
}

[[noreturn]] void PathFault(s16 level, s16 path, const std::string& fault)
{
    std::ostringstream text;
    text << "Path resource of level " << level << " path " << path;
    if (level >= 0 && level < kLevelCount)
    {
        text << " (" << Path_Get_PathBnd_Name(static_cast<LevelIds>(level)) << ")";
    }
    text << ": " << fault;
    Sys_FatalError(text.str().c_str());
}

// The path data comes from the tables, which level archives may override: a grid that cannot be
// divided into cells is refused before any cell is computed.
void ValidatePathData(const PathData& data, s16 level, s16 path)
{
    if (data.gridWidth <= 0 || data.gridHeight <= 0)
    {
        PathFault(level, path, "grid size " + std::to_string(data.gridWidth) + " x " +
                                   std::to_string(data.gridHeight) + " is not positive");
    }
    if (data.right < data.left || data.bottom < data.top)
    {
        PathFault(level, path, "bounds (" + std::to_string(data.left) + ", " + std::to_string(data.top) + ") to (" +
                                   std::to_string(data.right) + ", " + std::to_string(data.bottom) + ") are inverted");
    }
}

// One record reached from some cell's chain: its offset in the object block, its length and the
// first cell whose chain reached it.
struct ChainRecord
{
    u64 offset;
    u64 length;
    u32 cell;
};

// Checks the tables, every cell's chain and every record head against the resource's size, so that
// the walks of this file never leave the block. The walks also write flags and state bytes into the
// records in place: a record that shares bytes with the index table or with another record could
// turn a checked offset or length into an unchecked one, so records must stay clear of both.
// Gives the offsets of the records reached from the cells' chains, in order.
std::vector<u32> ValidatePathResource(u8** handle, const PathData& data, s16 level, s16 path)
{
    ValidatePathData(data, level, path);

    const u8* bytes = *handle;
    const u64 size = ResourceDataSize(handle);
    const Grid grid = GridOf(data);
    const u64 cells = grid.Cells();
    const auto sizeText = [size] { return " (resource size " + std::to_string(size) + ")"; };

    if (cells * kCameraNameEntrySize > size)
    {
        PathFault(level, path, "the camera-name table of " + std::to_string(cells) + " cells does not fit" + sizeText());
    }
    const u64 indexStart = data.indexTableOffset;
    const u64 indexEnd = indexStart + cells * kIndexEntrySize;
    if (indexEnd > size)
    {
        PathFault(level, path, "the index table at " + std::to_string(data.indexTableOffset) + " for " +
                                   std::to_string(cells) + " cells does not fit" + sizeText());
    }
    if (data.objectOffset > size)
    {
        PathFault(level, path, "the object block at " + std::to_string(data.objectOffset) + " starts outside" + sizeText());
    }

    std::vector<ChainRecord> records;
    // A chain that reaches a record another chain reached has the rest of its records checked.
    std::vector<bool> reached(kMaxRecordOffset + 1, false);
    ByteReader reader(bytes, static_cast<std::size_t>(size));
    for (u32 cell = 0; cell < cells; ++cell)
    {
        reader.Seek(data.indexTableOffset + cell * kIndexEntrySize);
        const s32 entry = reader.S32();
        if (entry == kNoRecords)
        {
            continue;
        }
        const auto cellText = [cell] { return "cell " + std::to_string(cell) + ": "; };
        if (entry < 0)
        {
            PathFault(level, path, cellText() + "index entry " + std::to_string(entry) + " is negative");
        }

        u64 offset = entry;
        for (;;)
        {
            const u64 start = data.objectOffset + offset;
            const auto recordText = [&] {
                return cellText() + "record at " + std::to_string(offset) + " of the object block ";
            };
            if (offset > kMaxRecordOffset)
            {
                PathFault(level, path, recordText() + "is beyond a 16-bit offset");
            }
            if (reached[offset])
            {
                break;
            }
            reached[offset] = true;
            if (start + sizeof(Path_TLV) > size)
            {
                PathFault(level, path, recordText() + "does not fit" + sizeText());
            }
            // Records are read in place: their heads must be aligned for their 16-bit fields.
            if (start % alignof(Path_TLV) != 0)
            {
                PathFault(level, path, recordText() + "is not aligned to " + std::to_string(alignof(Path_TLV)) + " bytes");
            }
            reader.Seek(static_cast<std::size_t>(start));
            const u8 flags = reader.U8();
            reader.Skip(1);
            const s16 length = reader.S16();
            if (length < static_cast<s16>(sizeof(Path_TLV)))
            {
                PathFault(level, path, recordText() + "has length " + std::to_string(length) + ", below its head");
            }
            if (start + length > size)
            {
                PathFault(level, path, recordText() + "with length " + std::to_string(length) + " runs past the end" +
                                           sizeText());
            }
            if (start < indexEnd && indexStart < start + length)
            {
                PathFault(level, path, recordText() + "overlaps the index table");
            }
            records.push_back(ChainRecord{offset, static_cast<u64>(length), cell});
            if (BitField8::Get(flags, Path_TLV::kFlagLastInCell))
            {
                break;
            }
            offset += length;
        }
    }

    // Chains may share records (a cell's chain may end in another's), but never part of one.
    std::sort(records.begin(), records.end(),
              [](const ChainRecord& a, const ChainRecord& b) { return a.offset < b.offset; });
    for (std::size_t i = 1; i < records.size(); ++i)
    {
        const ChainRecord& before = records[i - 1];
        const ChainRecord& record = records[i];
        if (record.offset < before.offset + before.length)
        {
            PathFault(level, path, "cell " + std::to_string(record.cell) + ": record at " +
                                       std::to_string(record.offset) + " of the object block overlaps the record at " +
                                       std::to_string(before.offset));
        }
    }

    std::vector<u32> starts;
    starts.reserve(records.size());
    for (const ChainRecord& record : records)
    {
        starts.push_back(static_cast<u32>(record.offset));
    }
    return starts;
}

// The path data values a check of a "Path" block depends on.
struct Geometry
{
    s16 left;
    s16 right;
    s16 top;
    s16 bottom;
    s16 gridWidth;
    s16 gridHeight;
    u32 objectOffset;
    u32 indexTableOffset;

    bool operator==(const Geometry&) const = default;
};

Geometry GeometryOf(const PathData& data)
{
    return Geometry{data.left,     data.right,      data.top,          data.bottom,
                    data.gridWidth, data.gridHeight, data.objectOffset, data.indexTableOffset};
}

// What one check of a "Path" block found. Objects mark their records whenever they die, so the
// result is kept with the block: for as long as the heap keeps the block under its handle (compaction
// moves it but keeps it), with the same size and path data, the check stands. The walks only write
// flags 0x01 and 0x02 and state bytes, which the check does not depend on.
struct CheckedBlock
{
    u8** handle = nullptr;
    u32 serial = 0;
    u32 size = 0;
    Geometry geometry{};
    std::vector<u32> recordStarts; // in order
    // Only for a block kept under a heap handle.
    PathRecordIndex index;
};

// At most one entry per heap handle. Entries are reused, never removed, and stay where they are:
// path objects keep a pointer to an entry's index.
std::deque<CheckedBlock> sCheckedBlocks;
// A handle from outside the heap has no serial: it is checked on every use.
CheckedBlock sUnkeptCheck;

const CheckedBlock& CheckedPathResource(u8** handle, const PathData& data, s16 level, s16 path)
{
    const u32 serial = ResourceHeapBlockSerial(handle);
    const u32 size = ResourceDataSize(handle);
    const Geometry geometry = GeometryOf(data);
    CheckedBlock* entry = &sUnkeptCheck;
    if (serial != 0)
    {
        const auto named = [](u8** wanted) {
            return std::find_if(sCheckedBlocks.begin(), sCheckedBlocks.end(),
                                [wanted](const CheckedBlock& block) { return block.handle == wanted; });
        };
        auto found = named(handle);
        if (found != sCheckedBlocks.end() && found->serial == serial && found->size == size &&
            found->geometry == geometry)
        {
            return *found;
        }
        // The handle's old entry, or one a failed check left unnamed.
        if (found == sCheckedBlocks.end())
        {
            found = named(nullptr);
        }
        entry = found != sCheckedBlocks.end() ? &*found : &sCheckedBlocks.emplace_back();
        // Until the check passes the entry names no block.
        entry->handle = nullptr;
        entry->serial = 0;
        entry->index.Clear();
    }
    entry->recordStarts = ValidatePathResource(handle, data, level, path);
    entry->size = size;
    entry->geometry = geometry;
    if (serial != 0)
    {
        entry->handle = handle;
        entry->serial = serial;
        entry->index.Build(handle, data.objectOffset, *handle + data.objectOffset, entry->recordStarts);
    }
    return *entry;
}

// The index of a check of the block under the handle made with this object offset, or null.
const PathRecordIndex* KeptRecordIndex(u8** handle, u32 objectOffset)
{
    if (ResourceHeapBlockSerial(handle) == 0)
    {
        return nullptr;
    }
    for (const CheckedBlock& block : sCheckedBlocks)
    {
        if (block.index.Describes(handle, objectOffset))
        {
            return &block.index;
        }
    }
    return nullptr;
}

s32 IndexEntry(const u8* bytes, const PathData& data, u32 cell)
{
    s32 entry = 0;
    std::memcpy(&entry, bytes + data.indexTableOffset + cell * kIndexEntrySize, sizeof(entry));
    return entry;
}

Path_TLV* RecordAt(u8* bytes, const PathData& data, u32 offset)
{
    return reinterpret_cast<Path_TLV*>(bytes + data.objectOffset + offset);
}

// Whether offset names the start of a record of some cell's chain.
bool IsRecordStart(const CheckedBlock& checked, u32 offset)
{
    return std::binary_search(checked.recordStarts.begin(), checked.recordStarts.end(), offset);
}

bool Overlaps(const Path_TLV* tlv, s32 x1, s32 y1, s32 x2, s32 y2)
{
    return RecordRectangleMeets(*tlv, x1, y1, x2, y2);
}

bool LevelInTables(s16 level)
{
    return level >= 0 && level < kLevelCount;
}

// The "Path" resource of a path of the map's current level, checked, with a reference added; null
// when the path has no data or no loaded resource.
u8** FetchCurrentLevelPath(u16 pathId, const PathData** outData, const CheckedBlock** outChecked)
{
    const s16 level = gMap_5C3030.currentLevel;
    if (!LevelInTables(level) || pathId >= kPathsPerLevel)
    {
        return nullptr;
    }
    const PathData* data = Path_Get_Bly_Record_460F30(static_cast<LevelIds>(level), pathId)->pathData;
    if (!data)
    {
        return nullptr;
    }
    u8** handle = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Path, pathId, 1, 0);
    if (!handle)
    {
        return nullptr;
    }
    if (!*handle)
    {
        ResourceManager::FreeResource_49C330(handle);
        return nullptr;
    }
    *outChecked = &CheckedPathResource(handle, *data, level, static_cast<s16>(pathId));
    *outData = data;
    return handle;
}

} // namespace

void Path::ctor_4DB170()
{
    mRecordIndex = nullptr;
    currentPathData = nullptr;
    pathResource = nullptr;
    pathLevel = 0;
    pathNumber = 0;
    pathCamera = 0;
    cellsAcross = 0;
    cellsDown = 0;
}

void Path::dtor_4DB1A0()
{
    ResourceManager::FreeResource_49C330(pathResource);
}

void Path::Free_4DB1C0()
{
    ResourceManager::FreeResource_49C330(pathResource);
    ctor_4DB170();
}

void Path::Init_4DB200(const PathData* pPathData, LevelIds level, s16 path, s16 camera, u8** ppPathRes)
{
    // The new reference is taken before the old one goes, so re-entering the same path never lets
    // the count reach zero in between.
    if (ppPathRes)
    {
        ResourceManager::Inc_Ref_Count_49C310(ppPathRes);
    }
    ResourceManager::FreeResource_49C330(pathResource);
    pathResource = ppPathRes;

    pathLevel = static_cast<s16>(level);
    pathNumber = path;
    pathCamera = camera;
    currentPathData = pPathData;
    cellsAcross = 0;
    cellsDown = 0;

    if (pPathData)
    {
        if (ppPathRes && *ppPathRes)
        {
            CheckedPathResource(ppPathRes, *pPathData, pathLevel, pathNumber);
        }
        else
        {
            ValidatePathData(*pPathData, pathLevel, pathNumber);
        }
        const Grid grid = GridOf(*pPathData);
        cellsAcross = grid.across;
        cellsDown = grid.down;
    }
}

void Path::Loader_4DB800(s16 xpos, s16 ypos, LoadMode loadMode, TlvTypes typeToLoad)
{
    if (!currentPathData || !pathResource || !*pathResource)
    {
        return;
    }
    if (xpos < 0 || ypos < 0 || xpos >= cellsAcross || ypos >= cellsDown)
    {
        return;
    }
    const PathData& data = *currentPathData;
    const s32 entry = IndexEntry(*pathResource, data, static_cast<u32>(ypos * cellsAcross + xpos));
    if (entry == kNoRecords)
    {
        return;
    }

    u32 offset = static_cast<u32>(entry);
    for (;;)
    {
        Path_TLV* tlv = RecordAt(*pathResource, data, offset);
        if (typeToLoad == TlvTypes::None_m1 || typeToLoad == tlv->mTlvType)
        {
            bool pass = true;
            if (loadMode == LoadMode::ConstructObject_0)
            {
                if (BitField8::Get(tlv->mFlags, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp))
                {
                    pass = false;
                }
                else
                {
                    BitField8::Set(tlv->mFlags, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp);
                }
            }
            if (pass)
            {
                const u16 kind = static_cast<u16>(tlv->mTlvType);
                // An empty slot (or a kind beyond the table) builds nothing.
                const TPathFunctionFn factory = kind < kFactoryTableSize ? data.factoryTable[kind] : nullptr;
                if (factory)
                {
                    const TlvItemInfoUnion info = TlvItemInfoUnion::Make(
                        static_cast<u16>(offset), static_cast<u8>(pathLevel), static_cast<u8>(pathNumber));
                    factory(tlv, this, info, loadMode);
                    if (!pathResource || !*pathResource)
                    {
                        return;
                    }
                    // A factory may let the heap move the resource.
                    tlv = RecordAt(*pathResource, data, offset);
                }
            }
        }
        if (BitField8::Get(tlv->mFlags, Path_TLV::kFlagLastInCell))
        {
            return;
        }
        offset += tlv->mLength;
    }
}

Path_TLV* Path::Get_First_TLV_For_Offsetted_Camera_4DB610(s16 dx, s16 dy)
{
    if (!currentPathData || !pathResource || !*pathResource)
    {
        return nullptr;
    }
    const s32 x = gMap_5C3030.camCellX + dx;
    const s32 y = gMap_5C3030.camCellY + dy;
    if (x < 0 || y < 0 || x >= cellsAcross || y >= cellsDown)
    {
        return nullptr;
    }
    const s32 entry = IndexEntry(*pathResource, *currentPathData, static_cast<u32>(y * cellsAcross + x));
    if (entry == kNoRecords)
    {
        return nullptr;
    }
    return RecordAt(*pathResource, *currentPathData, static_cast<u32>(entry));
}

Path_TLV* Path::Next_TLV_4DB6A0(Path_TLV* pTlv)
{
    if (BitField8::Get(pTlv->mFlags, Path_TLV::kFlagLastInCell))
    {
        return nullptr;
    }
    return reinterpret_cast<Path_TLV*>(reinterpret_cast<u8*>(pTlv) + pTlv->mLength);
}

Path_TLV* Path::TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes type, s16 dx)
{
    for (Path_TLV* tlv = Get_First_TLV_For_Offsetted_Camera_4DB610(dx, 0); tlv; tlv = Next_TLV_4DB6A0(tlv))
    {
        if (tlv->mTlvType == type)
        {
            return tlv;
        }
    }
    return nullptr;
}

Path_TLV* Path::TLV_Next_Of_Type_4DB720(Path_TLV* pTlv, TlvTypes type)
{
    for (Path_TLV* tlv = Next_TLV_4DB6A0(pTlv); tlv; tlv = Next_TLV_4DB6A0(tlv))
    {
        if (tlv->mTlvType == type)
        {
            return tlv;
        }
    }
    return nullptr;
}

inline s32 Path::CellEntryAtCentre(s32 sumX, s32 sumY) const
{
    // The sums are twice the centre; a centre left of or above the grid lies in no cell.
    if (sumX < 0 || sumY < 0)
    {
        return kNoRecords;
    }
    const s32 cellX = sumX / (2 * currentPathData->gridWidth);
    const s32 cellY = sumY / (2 * currentPathData->gridHeight);
    if (cellX >= cellsAcross || cellY >= cellsDown)
    {
        return kNoRecords;
    }
    return IndexEntry(*pathResource, *currentPathData, static_cast<u32>(cellY * cellsAcross + cellX));
}

Path_TLV* Path::FirstRecordAtCentre(s32 sumX, s32 sumY) const
{
    const s32 entry = CellEntryAtCentre(sumX, sumY);
    return entry == kNoRecords ? nullptr : RecordAt(*pathResource, *currentPathData, static_cast<u32>(entry));
}

inline const PathRecordIndex* Path::RecordIndex()
{
    if (mRecordIndex && mRecordIndex->Describes(pathResource, currentPathData->objectOffset))
    {
        return mRecordIndex;
    }
    return FindRecordIndex();
}

const PathRecordIndex* Path::FindRecordIndex()
{
    mRecordIndex = KeptRecordIndex(pathResource, currentPathData->objectOffset);
    return mRecordIndex;
}

Path_TLV* Path::TLV_Get_At_4DB4B0(s16 x1, s16 y1, s16 x2, s16 y2, TlvTypes type)
{
    if (!currentPathData || !pathResource || !*pathResource)
    {
        return nullptr;
    }
    const s32 left = x1 < x2 ? x1 : x2;
    const s32 right = x1 < x2 ? x2 : x1;
    const s32 top = y1 < y2 ? y1 : y2;
    const s32 bottom = y1 < y2 ? y2 : y1;

    // Only the cell of the centre is searched; a centre left of or above the grid has none.
    const s32 entry = CellEntryAtCentre(left + right, top + bottom);
    if (entry == kNoRecords)
    {
        return nullptr;
    }
    // The first record is looked at in place, which is all a cell of one record needs; the rest of
    // the chain is left to the index, which goes only through the records of the kind.
    Path_TLV* tlv = RecordAt(*pathResource, *currentPathData, static_cast<u32>(entry));
    if (tlv->mTlvType == type && Overlaps(tlv, left, top, right, bottom))
    {
        return tlv;
    }
    return BitField8::Get(tlv->mFlags, Path_TLV::kFlagLastInCell) ? nullptr
                                                                     : OfKindAfter(tlv, type, left, top, right, bottom);
}

Path_TLV* Path::OfKindAfter(Path_TLV* pTlv, TlvTypes type, s32 left, s32 top, s32 right, s32 bottom)
{
    if (const PathRecordIndex* index = RecordIndex())
    {
        const u8* objects = *pathResource + currentPathData->objectOffset;
        const u16 at = index->PositionOf(static_cast<u32>(reinterpret_cast<const u8*>(pTlv) - objects));
        if (at != PathRecordIndex::kNone)
        {
            const u16 found = index->FirstOfKindMeeting(static_cast<u16>(at + 1), type, left, top, right, bottom);
            return found == PathRecordIndex::kNone ? nullptr
                                                   : RecordAt(*pathResource, *currentPathData, index->OffsetOf(found));
        }
    }
    for (Path_TLV* tlv = Next_TLV_4DB6A0(pTlv); tlv; tlv = Next_TLV_4DB6A0(tlv))
    {
        if (tlv->mTlvType == type && Overlaps(tlv, left, top, right, bottom))
        {
            return tlv;
        }
    }
    return nullptr;
}

Path_TLV* Path::TLV_Get_At_4DB290(Path_TLV* pAfter, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2)
{
    const s32 ix1 = FP_GetExponent(x1);
    const s32 iy1 = FP_GetExponent(y1);
    s32 ix2 = FP_GetExponent(x2);
    s32 iy2 = FP_GetExponent(y2);
    const bool testRect = ix1 >= 0 && iy1 >= 0;
    if (ix2 < 0 || iy2 < 0)
    {
        ix2 = ix1;
        iy2 = iy1;
    }
    auto counts = [&](const Path_TLV* tlv) { return !testRect || Overlaps(tlv, ix1, iy1, ix2, iy2); };

    Path_TLV* tlv = pAfter;
    if (!tlv)
    {
        if (!currentPathData || !pathResource || !*pathResource)
        {
            return nullptr;
        }
        tlv = FirstRecordAtCentre(ix1 + ix2, iy1 + iy2);
        if (!tlv)
        {
            return nullptr;
        }
        if (counts(tlv))
        {
            return tlv;
        }
    }

    while ((tlv = Next_TLV_4DB6A0(tlv)) != nullptr)
    {
        if (counts(tlv))
        {
            return tlv;
        }
    }
    return nullptr;
}

Path_TLV* Path::TLV_From_Offset_Lvl_Cam_4DB770(u32 tlvInfo)
{
    const TlvItemInfoUnion info{tlvInfo};
    if (info.LevelId() != static_cast<u8>(pathLevel) || info.PathId() != static_cast<u8>(pathNumber))
    {
        return nullptr;
    }
    if (!currentPathData || !pathResource || !*pathResource)
    {
        return nullptr;
    }
    // References come back from save files: only a real record start is honoured.
    const CheckedBlock& checked = CheckedPathResource(pathResource, *currentPathData, pathLevel, pathNumber);
    if (!IsRecordStart(checked, info.TlvOffset()))
    {
        return nullptr;
    }
    return RecordAt(*pathResource, *currentPathData, info.TlvOffset());
}

u32 Path::TLVInfo_From_TLVPtr_4DB7C0(Path_TLV* pTlv)
{
    u16 offset = 0;
    if (currentPathData && pathResource && *pathResource)
    {
        const u8* objects = *pathResource + currentPathData->objectOffset;
        offset = static_cast<u16>(reinterpret_cast<const u8*>(pTlv) - objects);
    }
    return TlvItemInfoUnion::Make(offset, static_cast<u8>(pathLevel), static_cast<u8>(pathNumber)).all;
}

void Path::TLV_Reset_4DB8E0(u32 tlvInfo, s16 state, s8 bSetExists, s8 bSetUsedUp)
{
    const TlvItemInfoUnion info{tlvInfo};
    if (info.LevelId() != static_cast<u8>(gMap_5C3030.currentLevel))
    {
        return;
    }
    const PathData* data = nullptr;
    const CheckedBlock* checked = nullptr;
    u8** handle = FetchCurrentLevelPath(info.PathId(), &data, &checked);
    if (!handle)
    {
        return;
    }
    if (IsRecordStart(*checked, info.TlvOffset()))
    {
        Path_TLV* tlv = RecordAt(*handle, *data, info.TlvOffset());
        if (bSetUsedUp & 1)
        {
            BitField8::Set(tlv->mFlags, Path_TLV::kFlagUsedUp);
        }
        else
        {
            BitField8::Clear(tlv->mFlags, Path_TLV::kFlagUsedUp);
        }
        if (bSetExists & 1)
        {
            BitField8::Set(tlv->mFlags, Path_TLV::kFlagExists);
        }
        else
        {
            BitField8::Clear(tlv->mFlags, Path_TLV::kFlagExists);
        }
        if (state != -1)
        {
            tlv->mTlvState = static_cast<u8>(state);
        }
    }
    ResourceManager::FreeResource_49C330(handle);
}

void Path::Reset_TLVs_4DBCF0(u16 pathId)
{
    const PathData* data = nullptr;
    const CheckedBlock* checked = nullptr;
    u8** handle = FetchCurrentLevelPath(pathId, &data, &checked);
    if (!handle)
    {
        return;
    }
    // The records reached from the cells' chains are those the check found.
    for (const u32 offset : checked->recordStarts)
    {
        BitField8::Clear(RecordAt(*handle, *data, offset)->mFlags, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp);
    }
    ResourceManager::FreeResource_49C330(handle);
}

void Path::Start_Sounds_For_Objects_In_Camera_4CBAF0(CameraPos pos, s16 dx, s16 dy)
{
    if (!sPath_dword_BB47C0)
    {
        return;
    }
    for (Path_TLV* tlv = sPath_dword_BB47C0->Get_First_TLV_For_Offsetted_Camera_4DB610(dx, dy); tlv;
         tlv = Next_TLV_4DB6A0(tlv))
    {
        if (!BitField8::Get(tlv->mFlags, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp))
        {
            Start_Sounds_for_TLV_4CB530(pos, tlv);
        }
    }
}
