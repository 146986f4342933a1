// A "Path" resource as it lies in its resource block, for one of a few path data shapes chosen by
// the first byte. The path is entered as the map enters it (checked once, collision lines built),
// then walked the way the game walks it afterwards: every record of every camera cell, lookups by
// kind and position, references to and from records, the loader, record marks and the path reset,
// the collision lines' neighbours, moves and ray casts, and the payload fields the map reads.
//
// The resource heap is one static arena, so a read past a block is not seen by the sanitizers: each
// record a walk hands back is checked here to lie inside the resource.

#include "FuzzSupport.hpp"

#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Map/PathTables.hpp"
#include "Resources/ResourceManager.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace path_resource_fuzzer {

namespace {

// One path data shape: the grid and where the tables lie in the resource.
struct Shape
{
    LevelIds level;
    s16 path;
    s16 cellsAcross;
    s16 cellsDown;
    s16 gridWidth;
    s16 gridHeight;
    u32 collisionOffset;
    u32 lineCount;
    u32 objectOffset;
    u32 indexTableOffset;
};

enum ShapeKind : u8
{
    kCompiledMenuPath = 0, // the compiled menu path the tests use
    kSmallPath = 1,        // 3 x 2 cells, three lines, records, index table last
    kIndexFirst = 2,       // 2 x 1 cells, no lines, the index table before the records
    kFromInput = 3,        // the grid and offsets from the 16 bytes after the first
    kShapeCount = 4,
};

constexpr u32 kFromInputHeaderSize = 16;

constexpr Shape kSmall{LevelIds::eLevel2_2, 3, 3, 2, 375, 260, 48, 3, 108, 620};
constexpr Shape kIndexFirstShape{LevelIds::eLevel3_3, 4, 2, 1, 375, 260, 24, 0, 24, 16};

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "path_resource: %s\n", what);
    std::abort();
}

u16 Le16(const u8* p)
{
    return static_cast<u16>(p[0] | (p[1] << 8));
}

// The input's state for one run.
struct Run
{
    Path path;
    PathData data{};
    u8** handle = nullptr;
    u32 size = 0;
    LevelIds level = LevelIds::eMenu_0;
    s16 pathId = 1;
    const u8* tail = nullptr; // the input's last bytes, which steer the extra lookups
    std::size_t tailSize = 0;

    // What the table entry of the path held before the run, put back afterwards.
    PathBlyRec savedBly{};
    PathData savedData{};
    CollisionInfo savedCollision{};
    bool tablesChanged = false;
};

Run* sRun = nullptr;
std::vector<u32> sCreated;

void CheckRecord(const Path_TLV* tlv)
{
    const u8* begin = *sRun->handle;
    const u8* at = reinterpret_cast<const u8*>(tlv);
    if (at < begin || at + sizeof(Path_TLV) > begin + sRun->size)
    {
        Broken("a walk left the resource");
    }
    if (tlv->mLength < static_cast<s16>(sizeof(Path_TLV)) || at + tlv->mLength > begin + sRun->size)
    {
        Broken("a walk reached a record that does not fit the resource");
    }
    if ((at - begin) % alignof(Path_TLV) != 0)
    {
        Broken("a walk reached an unaligned record");
    }
}

// Stands for every kind's factory: the loader's reference must name the record it passes.
void WalkFactory(Path_TLV* tlv, Path* path, TlvItemInfoUnion info, LoadMode)
{
    CheckRecord(tlv);
    if (path->TLV_From_Offset_Lvl_Cam_4DB770(info.all) != tlv)
    {
        Broken("the loader's reference does not name its record");
    }
    sCreated.push_back(info.all);
}

void CheckOrNull(const Path_TLV* tlv)
{
    if (tlv)
    {
        CheckRecord(tlv);
    }
}

// Every lookup the game makes from the record of a camera cell.
void LookUpRecord(Path& path, Path_TLV* tlv)
{
    const u32 info = path.TLVInfo_From_TLVPtr_4DB7C0(tlv);
    if (path.TLV_From_Offset_Lvl_Cam_4DB770(info) != tlv)
    {
        Broken("a record's reference does not name it");
    }
    Path_TLV* first = path.TLV_First_Of_Type_In_Camera_4DB6D0(tlv->mTlvType, 0);
    if (!first)
    {
        Broken("the first record of a kind in its own cell is missing");
    }
    CheckRecord(first);
    CheckOrNull(Path::TLV_Next_Of_Type_4DB720(tlv, tlv->mTlvType));

    const PSX_Point tl = tlv->mTopLeft;
    const PSX_Point br = tlv->mBottomRight;
    CheckOrNull(path.TLV_Get_At_4DB4B0(tl.x, tl.y, br.x, br.y, tlv->mTlvType));
    CheckOrNull(path.TLV_Get_At_4DB4B0(br.x, br.y, tl.x, tl.y, TlvTypes::None_m1));

    const FixedPoint x1 = FP_FromInteger(tl.x);
    const FixedPoint y1 = FP_FromInteger(tl.y);
    const FixedPoint x2 = FP_FromInteger(br.x);
    const FixedPoint y2 = FP_FromInteger(br.y);
    for (Path_TLV* at = path.TLV_Get_At_4DB290(nullptr, x1, y1, x2, y2); at; at = path.TLV_Get_At_4DB290(at, x1, y1, x2, y2))
    {
        CheckRecord(at);
    }
    // A negative corner turns the rectangle test off: the rest of the chain.
    for (Path_TLV* at = path.TLV_Get_At_4DB290(tlv, FP_FromInteger(-1), y1, x2, y2); at;
         at = path.TLV_Get_At_4DB290(at, FP_FromInteger(-1), y1, x2, y2))
    {
        CheckRecord(at);
    }
}

// Walks the chain of every camera cell, with the camera there, and of the cells beside it.
void WalkCells(Path& path)
{
    for (s16 y = 0; y < path.cellsDown; ++y)
    {
        for (s16 x = 0; x < path.cellsAcross; ++x)
        {
            gMap_5C3030.camCellX = x;
            gMap_5C3030.camCellY = y;
            for (Path_TLV* tlv = path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0); tlv;
                 tlv = Path::Next_TLV_4DB6A0(tlv))
            {
                CheckRecord(tlv);
                LookUpRecord(path, tlv);
            }
            CheckOrNull(path.Get_First_TLV_For_Offsetted_Camera_4DB610(-1, 0));
            CheckOrNull(path.Get_First_TLV_For_Offsetted_Camera_4DB610(1, 0));
            CheckOrNull(path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, -1));
            CheckOrNull(path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 1));
            Path::Start_Sounds_For_Objects_In_Camera_4CBAF0(CameraPos::eCamCurrent_0, 0, 0);
            Path::Start_Sounds_For_Objects_In_Camera_4CBAF0(CameraPos::eCamRight_4, 1, 0);
        }
    }
    gMap_5C3030.camCellX = 0;
    gMap_5C3030.camCellY = 0;
}

void LoadCells(Path& path, LoadMode mode, TlvTypes filter)
{
    for (s16 y = -1; y <= static_cast<s16>(path.cellsDown); ++y)
    {
        for (s16 x = -1; x <= static_cast<s16>(path.cellsAcross); ++x)
        {
            path.Loader_4DB800(x, y, mode, filter);
        }
    }
}

// Objects give their records back as they die or leave; saves bring back references of any value.
void MarkRecords(Path& path)
{
    for (std::size_t i = 0; i < sCreated.size(); ++i)
    {
        const u32 info = sCreated[i];
        switch (i % 3)
        {
            case 0:
                Path::TLV_Reset_4DB8E0(info, -1, 0, 0);
                break;
            case 1:
                Path::TLV_Reset_4DB8E0(info, -1, 0, 1);
                break;
            default:
                Path::TLV_Reset_4DB8E0(info, static_cast<s16>(info & 0x1FF), 1, 1);
                break;
        }
    }
    for (std::size_t i = 0; i + 2 <= sRun->tailSize; i += 2)
    {
        const u16 offset = Le16(sRun->tail + i);
        const u32 info = TlvItemInfoUnion::Make(offset, static_cast<u8>(sRun->level), static_cast<u8>(sRun->pathId)).all;
        CheckOrNull(path.TLV_From_Offset_Lvl_Cam_4DB770(info));
        Path::TLV_Reset_4DB8E0(info, static_cast<s16>(offset >> 4), static_cast<s8>(offset), static_cast<s8>(offset >> 1));
    }
}

// The neighbours, moves and ray casts the objects ask of the lines.
void WalkLines(Collisions& lines)
{
    for (s32 i = 0; i < lines.mSlotCount; ++i)
    {
        PathLine& line = lines.mPathLines[i];
        lines.Get_Line_At_Idx_418070(line.mPrevious);
        lines.Get_Line_At_Idx_418070(line.mNext);
        lines.PreviousLine_4180A0(&line);
        lines.NextLine_418180(&line);

        for (const s32 step : {5, -5, 300, -300})
        {
            FixedPoint x = FP_FromInteger(line.mRect.x);
            FixedPoint y = FP_FromInteger(line.mRect.y);
            line.MoveOnLine_418260(&x, &y, FP_FromInteger(step));
        }

        const s32 midX = (line.mRect.x + line.mRect.w) / 2;
        const s32 midY = (line.mRect.y + line.mRect.h) / 2;
        PathLine* hit = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        lines.Raycast_417A60(FP_FromInteger(midX), FP_FromInteger(midY - 50), FP_FromInteger(midX),
                             FP_FromInteger(midY + 50), &hit, &hitX, &hitY, 0xFFFFFFFFu);
        lines.Raycast_417A60(FP_FromInteger(midX - 50), FP_FromInteger(midY), FP_FromInteger(midX + 50),
                             FP_FromInteger(midY), &hit, &hitX, &hitY, 1u << (line.mLineType & 31));
    }
    // A platform's line, then every dynamic slot taken and one more.
    for (s32 i = 0; i <= Collisions::kDynamicSlots; ++i)
    {
        PathLine* added = lines.Add_Dynamic_Collision_Line_417FA0(static_cast<s16>(i), 10, static_cast<s16>(i + 40), 10, 0);
        if (!added)
        {
            Broken("no slot for a dynamic line");
        }
        FixedPoint x = FP_FromInteger(i + 20);
        FixedPoint y = FP_FromInteger(10);
        added->MoveOnLine_418260(&x, &y, FP_FromInteger(30));
    }
    // A platform that leaves frees its line.
    Rect_Clear_418040(&lines.mPathLines[lines.mFirstDynamicSlot].mRect);
}

// The payload fields the map reads from the records it follows.
void ReadMapFields(Path& path)
{
    for (s16 y = 0; y < path.cellsDown; ++y)
    {
        for (s16 x = 0; x < path.cellsAcross; ++x)
        {
            gMap_5C3030.camCellX = x;
            gMap_5C3030.camCellY = y;
            for (Path_TLV* tlv = path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0); tlv;
                 tlv = Path::Next_TLV_4DB6A0(tlv))
            {
                switch (tlv->mTlvType)
                {
                    case TlvTypes::PathTransition_1:
                        for (s32 offset = 16; offset <= 26; offset += 2)
                        {
                            ReadRecordField<s16>(tlv, offset);
                        }
                        break;
                    case TlvTypes::Door_5:
                        ReadRecordField<s16>(tlv, 24);
                        break;
                    case TlvTypes::Teleporter_88:
                        ReadRecordField<s16>(tlv, 16);
                        break;
                    default:
                        break;
                }
            }
        }
    }
}

Shape ShapeOf(u8 kind, const u8* header)
{
    switch (kind)
    {
        case kCompiledMenuPath: {
            const PathBlyRec* menu = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
            const PathData& d = *menu->pathData;
            const CollisionInfo& c = *menu->collisionInfo;
            return Shape{LevelIds::eMenu_0,
                         1,
                         static_cast<s16>((d.right - d.left) / d.gridWidth),
                         static_cast<s16>((d.bottom - d.top) / d.gridHeight),
                         d.gridWidth,
                         d.gridHeight,
                         c.collisionOffset,
                         c.lineCount,
                         d.objectOffset,
                         d.indexTableOffset};
        }
        case kSmallPath:
            return kSmall;
        case kIndexFirst:
            return kIndexFirstShape;
        default:
            // Bytes: the path (2 + byte % 90), cells across, cells down, one spare; then u16s: grid
            // width and height, collision offset, line count, object offset, index-table offset.
            return Shape{LevelIds::eLevel4_4,
                         static_cast<s16>(2 + header[0] % 90),
                         static_cast<s16>(header[1]),
                         static_cast<s16>(header[2]),
                         static_cast<s16>(Le16(header + 4)),
                         static_cast<s16>(Le16(header + 6)),
                         Le16(header + 8),
                         Le16(header + 10),
                         Le16(header + 12),
                         Le16(header + 14)};
    }
}

void EnterAndWalk(Run& run, const CollisionInfo& collision)
{
    gMap_5C3030.currentLevel = static_cast<s16>(run.level);
    gMap_5C3030.currentPath = run.pathId;
    gMap_5C3030.camCellX = 0;
    gMap_5C3030.camCellY = 0;

    // Entering the path, as the map does: the path object checks the resource, then the lines.
    run.path.Init_4DB200(&run.data, run.level, run.pathId, 1, run.handle);
    sCollisions_DArray_5C1128 = mivo_new<Collisions>();
    sCollisions_DArray_5C1128->ctor_418930(&collision, *run.handle, run.size);

    WalkCells(run.path);
    LoadCells(run.path, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    LoadCells(run.path, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    LoadCells(run.path, LoadMode::LoadResourceFromList_1, TlvTypes::Door_5);
    MarkRecords(run.path);
    // The marks are written into the records in place: every walk must still stay inside.
    WalkCells(run.path);
    LoadCells(run.path, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    Path::Reset_TLVs_4DBCF0(static_cast<u16>(run.pathId));
    Path::Reset_TLVs_4DBCF0(static_cast<u16>(run.pathId + 1));
    WalkCells(run.path);
    LoadCells(run.path, LoadMode::LoadResource_2, TlvTypes::None_m1);

    WalkLines(*sCollisions_DArray_5C1128);
    ReadMapFields(run.path);
}

void EndRun(Run& run)
{
    if (sCollisions_DArray_5C1128)
    {
        sCollisions_DArray_5C1128->dtor_4189F0();
        mivo_delete_free_495540(sCollisions_DArray_5C1128);
        sCollisions_DArray_5C1128 = nullptr;
    }
    run.path.Free_4DB1C0();
    sPath_dword_BB47C0 = nullptr;
    if (run.tablesChanged)
    {
        LevelRecord* record = Path_Get_Level_Record(run.level);
        record->blyRecords[run.pathId] = run.savedBly;
        Path_Get_PathData_Array(run.level)[run.pathId] = run.savedData;
        Path_Get_CollisionInfo_Array(run.level)[run.pathId] = run.savedCollision;
    }
    gMap_5C3030.currentLevel = -1;
    gMap_5C3030.currentPath = -1;
    gMap_5C3030.camCellX = 0;
    gMap_5C3030.camCellY = 0;
    sCreated.clear();
    sRun = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    const u8 kind = data[0] % kShapeCount;
    std::size_t skip = 1;
    if (kind == kFromInput)
    {
        if (size < 1 + kFromInputHeaderSize)
        {
            return 0;
        }
        skip += kFromInputHeaderSize;
    }
    const Shape shape = ShapeOf(kind, data + 1);
    const u8* bytes = data + skip;
    const std::size_t byteCount = size - skip;

    Run run;
    sRun = &run;
    run.level = shape.level;
    run.pathId = shape.path;
    run.tail = bytes + byteCount - std::min<std::size_t>(byteCount, 16);
    run.tailSize = std::min<std::size_t>(byteCount, 16);

    ResourceManager::Init_49BCE0();
    run.path.ctor_4DB170();
    sPath_dword_BB47C0 = &run.path;

    // The path data as the tables give it; the loader is handed a copy whose factories walk.
    PathData tableData{};
    tableData.right = static_cast<s16>(shape.cellsAcross * shape.gridWidth);
    tableData.bottom = static_cast<s16>(shape.cellsDown * shape.gridHeight);
    tableData.gridWidth = shape.gridWidth;
    tableData.gridHeight = shape.gridHeight;
    tableData.width = shape.gridWidth;
    tableData.height = shape.gridHeight;
    tableData.objectOffset = shape.objectOffset;
    tableData.indexTableOffset = shape.indexTableOffset;
    CollisionInfo collision{};
    collision.collisionFactory = &Collisions::Factory_4188A0;
    collision.right = tableData.right;
    collision.bottom = tableData.bottom;
    collision.collisionOffset = shape.collisionOffset;
    collision.lineCount = shape.lineCount;
    collision.gridWidth = static_cast<u32>(shape.gridWidth);
    collision.gridHeight = static_cast<u32>(shape.gridHeight);

    if (kind != kCompiledMenuPath)
    {
        // A path of the level's writable arrays, as the archives' overrides add them.
        LevelRecord* record = Path_Get_Level_Record(run.level);
        PathData& entry = Path_Get_PathData_Array(run.level)[run.pathId];
        CollisionInfo& entryCollision = Path_Get_CollisionInfo_Array(run.level)[run.pathId];
        run.savedBly = record->blyRecords[run.pathId];
        run.savedData = entry;
        run.savedCollision = entryCollision;
        run.tablesChanged = true;
        entry = tableData;
        entryCollision = collision;
        record->blyRecords[run.pathId] = PathBlyRec{"FUZZ.BLY", &entry, &entryCollision, 1};
    }
    run.data = tableData;
    std::fill(std::begin(run.data.factoryTable), std::begin(run.data.factoryTable) + 112, &WalkFactory);

    run.handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path,
                                                            static_cast<u32>(run.pathId), static_cast<u32>(byteCount));
    if (!run.handle)
    {
        EndRun(run);
        return 0;
    }
    run.size = ResourceManager::Get_Header_49C410(run.handle)->mSize - sizeof(ResourceManager::Header);
    std::memset(*run.handle, 0, run.size);
    if (byteCount)
    {
        std::memcpy(*run.handle, bytes, byteCount);
    }

    Fuzz::RunOneInput([&] { EnterAndWalk(run, collision); });
    EndRun(run);
    return 0;
}

} // namespace path_resource_fuzzer
