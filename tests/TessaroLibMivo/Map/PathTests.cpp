/*
 * Tests how a path's resource block is checked, walked and marked. A block holds camera names,
 * collision lines, chains of records and an index table with one entry for each camera cell; the
 * helpers build such a block, put it in the resource heap and pass its handle to Path. The fixture
 * enters a small menu path with a factory that records its calls, so a test can compare the
 * records reached, their flag bits and the block's reference count. The static marking functions
 * find a block through the current level in gMap_5C3030 and the path number, so both have to match
 * what is in the heap. Malformed blocks abort the process and are tried in child processes.
 */
#include "Map/Path.hpp"

#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Resources/ResourceManager.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace PathTests {

namespace {

// The arguments of one factory call, with the reference stored as its raw 32 bits so that it can
// be compared with Info().
struct FactoryCall
{
    Path_TLV* tlv;
    Path* path;
    u32 tlvInfo;
    LoadMode mode;
};

// Global because a factory is a plain function pointer and can't carry state of its own. SetUp
// empties it, and tests empty it again before a second round they want to count.
std::vector<FactoryCall> sFactoryCalls;

void CountingFactory(Path_TLV* tlv, Path* path, TlvItemInfoUnion tlvInfo, LoadMode mode)
{
    sFactoryCalls.push_back(FactoryCall{tlv, path, tlvInfo.all, mode});
}

// Describes a record with a 16-byte head followed by the payload, so a payload of 12 gives a
// length of 28 and the default of 0 gives a bare head.
Fixtures::PathRecordDesc Record(TlvTypes kind, s16 left, s16 top, s16 right, s16 bottom, std::size_t payload = 0)
{
    Fixtures::PathRecordDesc record;
    record.kind = static_cast<u16>(kind);
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    record.payload.assign(payload, 0xAB);
    return record;
}

// Cells of the menu path used below (5 across, 6 down, 375 x 260).
constexpr std::size_t kCell00 = 0;
constexpr std::size_t kCell10 = 1;
// A cell's index is y * 5 + x, so cell (1, 1) is 1 * 5 + 1 = 6.
constexpr std::size_t kCell11 = 6;
constexpr u16 kKindWithoutTable = 0x1234;

// The compiled menu path with records in three cells:
//   (0, 0): A door, B hoist, C door;  (1, 0): D path transition;  (1, 1): E mine, F a kind beyond the table.
Fixtures::PathResourceDesc MenuPathDesc()
{
    // Starting from the compiled path keeps the block consistent with the PathData that the tests
    // hand to Init, including its object and index table offsets.
    const PathBlyRec* menu = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    Fixtures::PathResourceDesc desc = Fixtures::PathResourceDescFor(*menu->pathData, *menu->collisionInfo);
    desc.cameraNames = {"VAP01C01", "VAP01C02", "", "", "", "", "VAP01C07"};
    // Seven of the 30 cells are described, and four of these have no records. A cell without
    // records gets the index entry -1.
    desc.records.resize(kCell11 + 1);
    desc.records[kCell00] = {Record(TlvTypes::Door_5, 10, 20, 50, 60, 12), Record(TlvTypes::Hoist_2, 100, 100, 150, 200),
                             Record(TlvTypes::Door_5, 200, 0, 300, 250, 4)};
    desc.records[kCell10] = {Record(TlvTypes::PathTransition_1, 400, 0, 500, 100, 12)};
    // Record() takes a TlvTypes value, so the record is made with a known kind first and its raw
    // number is replaced afterwards.
    Fixtures::PathRecordDesc beyond = Record(TlvTypes::Mine_24, 700, 260, 740, 300);
    beyond.kind = kKindWithoutTable;
    desc.records[kCell11] = {Record(TlvTypes::Mine_24, 400, 300, 450, 350), beyond};
    return desc;
}

Fixtures::PathResourceLayout MenuPathLayout()
{
    return Fixtures::WritePathResource(MenuPathDesc());
}

// The same records with A and B swapped in cell (0, 0): a block of the same size whose second
// record starts elsewhere.
Fixtures::PathResourceLayout SwappedMenuPathLayout()
{
    // The 16-byte hoist now comes first, so the door starts at 16, where the hoist used to start
    // at 28. The third record stays at 44.
    Fixtures::PathResourceDesc desc = MenuPathDesc();
    std::swap(desc.records[kCell00][0], desc.records[kCell00][1]);
    return Fixtures::WritePathResource(desc);
}

// Copies a block into the heap as a path resource and returns its handle with one reference, owned
// by the caller. The id has to be the path number, because marking a record looks the block up by
// it. The heap must have been initialised.
u8** PutInHeap(u32 id, const std::vector<u8>& bytes)
{
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, id,
                                                             static_cast<u32>(bytes.size()));
    if (!handle)
    {
        // Thrown because the function returns a value, and the fatal gtest assertions work only in
        // functions that return void.
        throw std::runtime_error("no room in the resource heap");
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

s16 RefCount(u8** handle)
{
    return ResourceManager::Get_Header_49C410(handle)->mRefCount;
}

// Enters menu path 1 with the camera in cell (0, 0). The block then has two references: one from
// the allocation and one held by mPath.
class PathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the heap has to exist before PutInHeap, and the tables have to be
        // built before the path data is copied from them.
        ResourceManager::Init_49BCE0();
        Path_Init_Tables();
        sFactoryCalls.clear();
        gMap_5C3030.Reset_4805D0();
        // Marking a record compares the reference's level with this field, so level 0 has to be
        // current for the menu's records.
        gMap_5C3030.currentLevel = 0;
        gMap_5C3030.currentPath = 1;
        gMap_5C3030.camCellX = 0;
        gMap_5C3030.camCellY = 0;

        // A copy, so that replacing factories leaves the level tables alone. mPath keeps a pointer
        // to it, which is why it is a member.
        mData = *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
        // Only the counting factory: the loader's walk is under test, not the objects.
        std::fill(std::begin(mData.factoryTable), std::end(mData.factoryTable), nullptr);
        // Mine_24 is left without a factory on purpose; a later test needs a kind that has a slot
        // in the table but nothing in it.
        for (const TlvTypes kind : {TlvTypes::Door_5, TlvTypes::Hoist_2, TlvTypes::PathTransition_1})
        {
            mData.factoryTable[static_cast<u16>(kind)] = &CountingFactory;
        }
        mLayout = MenuPathLayout();
        mHandle = PutInHeap(1, mLayout.bytes);

        mPath.ctor_4DB170();
        mPath.Init_4DB200(&mData, LevelIds::eMenu_0, 1, 1, mHandle);
    }

    void TearDown() override
    {
        // Some tests have already freed the path, so this can be a second call and has to cope
        // with an empty pathResource.
        mPath.Free_4DB1C0();
        gMap_5C3030.Reset_4805D0();
        Path_Init_Tables();
    }

    Path_TLV* Tlv(std::size_t cell, std::size_t index)
    {
        // The address is worked out from the handle on each call, so it stays right if the block
        // moves. RecordStart counts from the start of the resource, not from the object block.
        return reinterpret_cast<Path_TLV*>(*mHandle + mLayout.RecordStart(cell, index));
    }

    // Builds the expected reference: the record's offset in the object block in the low 16 bits,
    // then the level, then the path in the top byte. Other levels or paths can be passed to make
    // references that must be refused.
    u32 Info(std::size_t cell, std::size_t index, u8 level = 0, u8 path = 1)
    {
        return TlvItemInfoUnion::Make(static_cast<u16>(mLayout.recordOffsets[cell][index]), level, path).all;
    }

    // A second path of the menu level, two cells across, with one record.
    u8** AddSecondPath()
    {
        // Uses the table's own slot for path 2 because the marking functions look the path up
        // there; a local PathData would not be found. The rebuild in TearDown empties the slot
        // again.
        PathData& data = Path_Get_PathData_Array(LevelIds::eMenu_0)[2];
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 2;
        desc.cellsDown = 1;
        desc.records = {{Record(TlvTypes::Door_5, 0, 0, 10, 10)}};
        mSecondLayout = Fixtures::WritePathResource(desc);
        data = PathData{};
        data.right = 750;
        data.bottom = 260;
        data.gridWidth = 375;
        data.gridHeight = 260;
        data.width = 375;
        data.height = 260;
        data.objectOffset = mSecondLayout.objectOffset;
        data.indexTableOffset = mSecondLayout.indexTableOffset;
        // Without this pointer the level would still count path 2 as having no data, and
        // references to it would be ignored.
        Path_Get_Level_Record(LevelIds::eMenu_0)->blyRecords[2].pathData = &data;
        return PutInHeap(2, mSecondLayout.bytes);
    }

    PathData mData{};
    Fixtures::PathResourceLayout mLayout;
    Fixtures::PathResourceLayout mSecondLayout;
    u8** mHandle = nullptr;
    Path mPath;
};

TEST_F(PathTest, InitKeepsOneReferenceAndComputesTheGrid)
{
    EXPECT_EQ(mPath.cellsAcross, 5);
    EXPECT_EQ(mPath.cellsDown, 6);
    EXPECT_EQ(mPath.pathLevel, 0);
    EXPECT_EQ(mPath.pathNumber, 1);
    EXPECT_EQ(mPath.pathCamera, 1);
    EXPECT_EQ(mPath.currentPathData, &mData);
    // One reference from the allocation and one from Init.
    EXPECT_EQ(RefCount(mHandle), 2);

    // Entering the same path again keeps one reference, not two.
    mPath.Init_4DB200(&mData, LevelIds::eMenu_0, 1, 2, mHandle);
    EXPECT_EQ(RefCount(mHandle), 2);
    EXPECT_EQ(mPath.pathCamera, 2);

    mPath.Free_4DB1C0();
    // Free gives back the path's own reference but leaves the block to its allocator, so the count
    // is 1 and not 0.
    EXPECT_EQ(RefCount(mHandle), 1);
    EXPECT_EQ(mPath.pathResource, nullptr);
    EXPECT_EQ(mPath.currentPathData, nullptr);
    EXPECT_EQ(mPath.cellsAcross, 0);
    EXPECT_EQ(mPath.cellsDown, 0);
    // With the grid cleared to 0 x 0 even cell (0, 0) is outside, so a freed path gives no records
    // instead of reading a released block.
    EXPECT_EQ(mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0), nullptr);
}

TEST_F(PathTest, ChainsAreWalkedFromTheCurrentCameraCell)
{
    Path_TLV* a = mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0);
    ASSERT_EQ(a, Tlv(kCell00, 0));
    EXPECT_EQ(a->mTlvType, TlvTypes::Door_5);
    // 16 bytes of head plus 12 of payload. The walk adds this length to reach the next record and
    // stops at the one carrying the last flag, 0x04.
    EXPECT_EQ(a->mLength, 28);
    EXPECT_EQ(Path::Next_TLV_4DB6A0(a), Tlv(kCell00, 1));
    EXPECT_EQ(Path::Next_TLV_4DB6A0(Tlv(kCell00, 1)), Tlv(kCell00, 2));
    EXPECT_EQ(Path::Next_TLV_4DB6A0(Tlv(kCell00, 2)), nullptr);

    EXPECT_EQ(mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(1, 0), Tlv(kCell10, 0));
    EXPECT_EQ(mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(1, 1), Tlv(kCell11, 0));
    EXPECT_EQ(mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(2, 0), nullptr);  // index -1
    EXPECT_EQ(mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(-1, 0), nullptr); // left of the grid
    EXPECT_EQ(mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(0, -1), nullptr);

    gMap_5C3030.camCellX = 4;
    gMap_5C3030.camCellY = 5;
    // The offsets are added to the camera cell: 4 + 1 = 5 and 5 + 1 = 6 are one past the 5 x 6
    // grid, while offsets -3 and -5 lead back to cell (1, 0).
    EXPECT_EQ(mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(1, 0), nullptr);
    EXPECT_EQ(mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 1), nullptr);
    EXPECT_EQ(mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(-3, -5), Tlv(kCell10, 0));

    gMap_5C3030.camCellX = 0;
    gMap_5C3030.camCellY = 0;
    EXPECT_EQ(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Door_5, 0), Tlv(kCell00, 0));
    EXPECT_EQ(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Hoist_2, 0), Tlv(kCell00, 1));
    // The second argument moves the search sideways by that many cells; the row stays that of the
    // camera.
    EXPECT_EQ(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::PathTransition_1, 1), Tlv(kCell10, 0));
    EXPECT_EQ(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::PathTransition_1, 0), nullptr);
    EXPECT_EQ(Path::TLV_Next_Of_Type_4DB720(Tlv(kCell00, 0), TlvTypes::Door_5), Tlv(kCell00, 2));
    EXPECT_EQ(Path::TLV_Next_Of_Type_4DB720(Tlv(kCell00, 2), TlvTypes::Door_5), nullptr);
    // The search begins after the given record, so a hoist with no other behind it finds nothing,
    // although it is of the wanted kind itself.
    EXPECT_EQ(Path::TLV_Next_Of_Type_4DB720(Tlv(kCell00, 1), TlvTypes::Hoist_2), nullptr);
}

TEST_F(PathTest, LoaderInModeZeroCreatesEachRecordOnceUntilItIsReset)
{
    mPath.Loader_4DB800(0, 0, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    ASSERT_EQ(sFactoryCalls.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(sFactoryCalls[i].tlv, Tlv(kCell00, i));
        EXPECT_EQ(sFactoryCalls[i].path, &mPath);
        EXPECT_EQ(sFactoryCalls[i].tlvInfo, Info(kCell00, i));
        EXPECT_EQ(sFactoryCalls[i].mode, LoadMode::ConstructObject_0);
        // Creating a record sets both low bits, which is how the loader knows on a later pass that
        // the object has been made.
        EXPECT_EQ(Tlv(kCell00, i)->mFlags & 0x03, 0x03);
    }
    // 0x04 marks the last record of the chain and has to survive the marking: 0x04 | 0x03 = 0x07.
    EXPECT_EQ(Tlv(kCell00, 2)->mFlags, 0x07);

    mPath.Loader_4DB800(0, 0, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    EXPECT_EQ(sFactoryCalls.size(), 3u);

    // The last two arguments set bits 0x01 and 0x02. The second record gets neither and becomes
    // free; the third keeps 0x02, which is enough for the loader to skip it. The first was not
    // reset, so one call remains.
    Path::TLV_Reset_4DB8E0(Info(kCell00, 1), -1, 0, 0);
    Path::TLV_Reset_4DB8E0(Info(kCell00, 2), -1, 0, 1);
    sFactoryCalls.clear();
    mPath.Loader_4DB800(0, 0, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    ASSERT_EQ(sFactoryCalls.size(), 1u);
    EXPECT_EQ(sFactoryCalls[0].tlv, Tlv(kCell00, 1));
}

TEST_F(PathTest, LoaderFiltersByKindAndPassesMarkedRecordsWhenOnlyLoading)
{
    mPath.Loader_4DB800(0, 0, LoadMode::ConstructObject_0, TlvTypes::Door_5);
    ASSERT_EQ(sFactoryCalls.size(), 2u);
    EXPECT_EQ(sFactoryCalls[0].tlv, Tlv(kCell00, 0));
    EXPECT_EQ(sFactoryCalls[1].tlv, Tlv(kCell00, 2));
    // A record passed over by the kind filter must stay unmarked, or a later pass for all kinds
    // would miss its object.
    EXPECT_EQ(Tlv(kCell00, 1)->mFlags, 0);

    // In the two loading modes the marks are ignored: the doors marked above are passed to the
    // factory again, so that their resources get loaded, and the flags stay as they were.
    for (const LoadMode mode : {LoadMode::LoadResourceFromList_1, LoadMode::LoadResource_2})
    {
        sFactoryCalls.clear();
        mPath.Loader_4DB800(0, 0, mode, TlvTypes::None_m1);
        ASSERT_EQ(sFactoryCalls.size(), 3u);
        for (const FactoryCall& call : sFactoryCalls)
        {
            EXPECT_EQ(call.mode, mode);
        }
        // Loading resources marks nothing.
        EXPECT_EQ(Tlv(kCell00, 1)->mFlags, 0);
        EXPECT_EQ(Tlv(kCell00, 0)->mFlags, 0x03);
    }
}

TEST_F(PathTest, LoaderBuildsNothingForEmptySlotsEmptyCellsAndCellsOutsideTheGrid)
{
    // Two different reasons for no call: the first record's kind has an empty slot in the factory
    // table, and the second's kind, 0x1234, lies past its end and must not be used as an index.
    mPath.Loader_4DB800(1, 1, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    EXPECT_TRUE(sFactoryCalls.empty());
    // The records are still marked as taken by the loader.
    EXPECT_EQ(Tlv(kCell11, 0)->mFlags, 0x03);
    EXPECT_EQ(Tlv(kCell11, 1)->mFlags, 0x07);

    // Cell (2, 0) is inside the grid but has no records; the others miss it by one on each of its
    // four sides.
    for (const auto& cell : {std::pair<s16, s16>{2, 0}, {5, 0}, {0, 6}, {-1, 0}, {0, -1}})
    {
        mPath.Loader_4DB800(cell.first, cell.second, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    }
    EXPECT_TRUE(sFactoryCalls.empty());
}

TEST_F(PathTest, AReferenceNamesItsRecordOnlyOnItsOwnPath)
{
    // Takes records from three chains through both directions: pointer to reference, then
    // reference back to the same pointer.
    for (std::size_t cell : {kCell00, kCell10, kCell11})
    {
        for (std::size_t i = 0; i < mLayout.recordOffsets[cell].size(); ++i)
        {
            const u32 info = mPath.TLVInfo_From_TLVPtr_4DB7C0(Tlv(cell, i));
            EXPECT_EQ(info, Info(cell, i));
            EXPECT_EQ(mPath.TLV_From_Offset_Lvl_Cam_4DB770(info), Tlv(cell, i));
        }
    }
    const u32 a = Info(kCell00, 0);
    EXPECT_EQ(a & 0xFFFF, mLayout.recordOffsets[kCell00][0]);
    EXPECT_EQ((a >> 16) & 0xFF, 0u);
    EXPECT_EQ(a >> 24, 1u);

    // The offset is valid in both cases; the level or path alone makes the reference foreign, and
    // then no record is returned.
    EXPECT_EQ(mPath.TLV_From_Offset_Lvl_Cam_4DB770(Info(kCell00, 0, 1, 1)), nullptr);
    EXPECT_EQ(mPath.TLV_From_Offset_Lvl_Cam_4DB770(Info(kCell00, 0, 0, 2)), nullptr);
    // An offset inside a record, or past every record, names none.
    EXPECT_EQ(mPath.TLV_From_Offset_Lvl_Cam_4DB770(a + 4), nullptr);
    // 0xFFF0 is 65520, far past a block of 2508 bytes, so the offset has to be checked before
    // anything is read there.
    EXPECT_EQ(mPath.TLV_From_Offset_Lvl_Cam_4DB770(TlvItemInfoUnion::Make(0xFFF0, 0, 1).all), nullptr);

    u8** second = AddSecondPath();
    mPath.Init_4DB200(Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 2)->pathData, LevelIds::eMenu_0, 2, 1, second);
    // The same bits named a record before the path changed. Objects that outlive a path therefore
    // get null for their old reference.
    EXPECT_EQ(mPath.TLV_From_Offset_Lvl_Cam_4DB770(a), nullptr);
    EXPECT_EQ(RefCount(mHandle), 1);
}

TEST_F(PathTest, ResetMarksARecordOfAnyPathOfTheCurrentLevel)
{
    // The state 7 is stored and the flags become the two bits passed in, here 1 and 0, giving
    // 0x01.
    Path::TLV_Reset_4DB8E0(Info(kCell00, 0), 7, 1, 0);
    EXPECT_EQ(Tlv(kCell00, 0)->mFlags, 0x01);
    EXPECT_EQ(Tlv(kCell00, 0)->mTlvState, 7);
    // A state of -1 leaves the stored 7 alone. The low bit of each flag argument counts: 2 gives 0
    // and 3 gives 1, so the flags become 0x02.
    Path::TLV_Reset_4DB8E0(Info(kCell00, 0), -1, 2, 3);
    EXPECT_EQ(Tlv(kCell00, 0)->mFlags, 0x02);
    EXPECT_EQ(Tlv(kCell00, 0)->mTlvState, 7);
    // The state is one byte, so 0x1FF is cut to 0xFF. The last flag 0x04 is kept next to the two
    // new bits.
    Path::TLV_Reset_4DB8E0(Info(kCell00, 2), 0x1FF, 1, 1);
    EXPECT_EQ(Tlv(kCell00, 2)->mFlags, 0x07);
    EXPECT_EQ(Tlv(kCell00, 2)->mTlvState, 0xFF);
    // The fetched reference is given back.
    EXPECT_EQ(RefCount(mHandle), 2);

    // With another path current, the first path's resource is still marked.
    u8** second = AddSecondPath();
    mPath.Init_4DB200(Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 2)->pathData, LevelIds::eMenu_0, 2, 1, second);
    Path::TLV_Reset_4DB8E0(Info(kCell10, 0), 3, 1, 1);
    EXPECT_EQ(Tlv(kCell10, 0)->mFlags, 0x07);
    EXPECT_EQ(Tlv(kCell10, 0)->mTlvState, 3);
    Path::TLV_Reset_4DB8E0(TlvItemInfoUnion::Make(0, 0, 2).all, 9, 1, 1);
    // Byte 1 of a record is its state and byte 0 its flags. The path has one record, at the start
    // of its object block.
    EXPECT_EQ((*second)[mSecondLayout.objectOffset + 1], 9);

    // The snapshot is taken after the writes above, so a byte that differs at the end can come
    // only from the references refused below.
    const std::vector<u8> before(*mHandle, *mHandle + mLayout.bytes.size());
    const u32 others[] = {
        Info(kCell00, 0, 1, 1),                     // another level
        Info(kCell00, 0) + 2,                       // not a record start
        TlvItemInfoUnion::Make(0, 0, 3).all,        // a path without data
        TlvItemInfoUnion::Make(0, 0, 200).all,      // a path outside the tables
    };
    for (const u32 info : others)
    {
        Path::TLV_Reset_4DB8E0(info, 5, 1, 1);
    }
    // The block is still in the heap, but the reference names level 0 while level 1 is current, so
    // it must be ignored.
    gMap_5C3030.currentLevel = 1;
    Path::TLV_Reset_4DB8E0(Info(kCell00, 0), 5, 1, 1);
    EXPECT_EQ(std::memcmp(before.data(), *mHandle, before.size()), 0);
}

// Objects mark their records as they die, long after the path was entered, so what the check of a
// block found is kept; a block that takes the place and handle of a freed one is checked anew.
TEST_F(PathTest, AResetAfterThePathBlockIsReplacedSeesTheNewBlock)
{
    const u32 oldHoist = Info(kCell00, 1);
    // This first marking makes the check of the block happen, so the replacement below meets a
    // result that has already been kept.
    Path::TLV_Reset_4DB8E0(oldHoist, 5, 1, 1);
    ASSERT_EQ(Tlv(kCell00, 1)->mTlvState, 5);

    // The level goes and the next one's block is allocated in the same place under the same handle.
    u8* const oldData = *mHandle;
    // The path's reference has to go first. With it still held the block would keep a reference
    // after FreeResource and its place could not be taken over.
    mPath.Free_4DB1C0();
    ASSERT_EQ(ResourceManager::FreeResource_49C330(mHandle), 1);
    const Fixtures::PathResourceLayout swapped = SwappedMenuPathLayout();
    // These conditions make the case meaningful: the same size lets the new block fill the old
    // place, and different offsets make the kept result wrong for it. The assertions on handle and
    // address below confirm that the place really was reused.
    ASSERT_EQ(swapped.bytes.size(), mLayout.bytes.size());
    ASSERT_NE(swapped.recordOffsets[kCell00][1], mLayout.recordOffsets[kCell00][1]);
    u8** replaced = PutInHeap(1, swapped.bytes);
    ASSERT_EQ(replaced, mHandle);
    ASSERT_EQ(*replaced, oldData);

    // The old hoist's offset lies inside the new block's first record: nothing is written.
    Path::TLV_Reset_4DB8E0(oldHoist, 6, 1, 1);
    // Offset 28 is no record start in the new block, where the door covers bytes 16 to 43. With
    // the old block's result the flags and state would be written into the middle of that door.
    EXPECT_EQ(std::memcmp(*replaced, swapped.bytes.data(), swapped.bytes.size()), 0);

    const u16 newDoor = static_cast<u16>(swapped.recordOffsets[kCell00][1]);
    Path::TLV_Reset_4DB8E0(TlvItemInfoUnion::Make(newDoor, 0, 1).all, 7, 1, 1);
    const auto* door = reinterpret_cast<const Path_TLV*>(*replaced + swapped.RecordStart(kCell00, 1));
    EXPECT_EQ(door->mTlvType, TlvTypes::Door_5);
    // The door is the middle record of its chain, so the flags are 0x03 without the last bit 0x04.
    EXPECT_EQ(door->mFlags, 0x03);
    EXPECT_EQ(door->mTlvState, 7);
}

TEST_F(PathTest, AResetFindsTheRecordWhereCompactionMovedTheBlock)
{
    // A block below the second path's, freed once that path's check is made, lets compaction move it.
    u8** below = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, 1, 4096);
    ASSERT_NE(below, nullptr);
    u8** second = AddSecondPath();
    const u32 door = TlvItemInfoUnion::Make(0, 0, 2).all;
    // Marked once while the block is still in its first place, so that a check result exists
    // before the move.
    Path::TLV_Reset_4DB8E0(door, 1, 1, 1);
    ASSERT_EQ((*second)[mSecondLayout.objectOffset + 1], 1);

    u8* const before = *second;
    ResourceManager::FreeResource_49C330(below);
    ResourceManager::Reclaim_Memory_49C470(0);
    // The handle stays the same while the address it holds gets lower. Without a real move the
    // rest of the test would prove nothing.
    ASSERT_LT(*second, before);

    // Other values than in the first marking, so that a write to the old address can't pass: state
    // 9 instead of 1, and both low bits cleared, which leaves 0x04 of the only record.
    Path::TLV_Reset_4DB8E0(door, 9, 0, 0);
    EXPECT_EQ((*second)[mSecondLayout.objectOffset], 0x04);
    EXPECT_EQ((*second)[mSecondLayout.objectOffset + 1], 9);
}

// Covers the two ways a checked block can disappear, a free and a reset of the whole heap. In both
// the next block gets the same handle, so the handle alone can't tell whether the kept check still
// applies.
TEST(PathCheckTest, AMalformedBlockInTheCheckedBlocksPlaceIsFatalWhenARecordIsMarked)
{
    struct Case
    {
        const char* what;
        std::function<void(u8**)> replace;
    };
    const Case cases[] = {
        {"freed and allocated again", [](u8** handle) { ResourceManager::FreeResource_49C330(handle); }},
        {"heap reset", [](u8**) { ResourceManager::Init_49BCE0(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::TempDir dir;
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&c] {
            ResourceManager::Init_49BCE0();
            gMap_5C3030.currentLevel = 0;
            const u32 first = TlvItemInfoUnion::Make(0, 0, 1).all;
            u8** handle = PutInHeap(1, MenuPathLayout().bytes);
            // Marks a record of the well-formed block, which has to pass the check without ending
            // the child.
            Path::TLV_Reset_4DB8E0(first, -1, 0, 0);

            c.replace(handle);
            Fixtures::PathResourceLayout broken = MenuPathLayout();
            // The length is at byte 2 of the head. A value of 4 is less than the 16-byte head, so
            // a walk using it would land inside the same record.
            Fixtures::PutS16(broken.bytes, broken.RecordStart(0, 0) + 2, 4);
            if (PutInHeap(1, broken.bytes) != handle)
            {
                // Ends the child without a signal, so the parent's assertion on signalled fails
                // instead of taking a case that was never set up for a success.
                std::_Exit(3); // the case needs the same handle
            }
            Path::TLV_Reset_4DB8E0(first, -1, 0, 0);
        });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        EXPECT_GE(Fixtures::FindLine(child.Lines(), "Path resource of level 0 path 1 (VAPATH.BND): cell 0: record at "
                                                    "0 of the object block has length 4, below its head"),
                  0)
            << child.output;
    }
}

TEST_F(PathTest, ResetTlvsFreesEveryRecordOfAPath)
{
    // Marks all six records first; otherwise the reset would have nothing to clear.
    for (const auto& cell : {std::pair<s16, s16>{0, 0}, {1, 0}, {1, 1}})
    {
        mPath.Loader_4DB800(cell.first, cell.second, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    }
    Path::TLV_Reset_4DB8E0(Info(kCell10, 0), 4, 1, 1);

    // The function takes a path number and gets the level from the map, so path 1 with level 2
    // current is a different path and the menu's marks stay.
    gMap_5C3030.currentLevel = 2;
    Path::Reset_TLVs_4DBCF0(1);
    EXPECT_EQ(Tlv(kCell00, 0)->mFlags, 0x03);
    gMap_5C3030.currentLevel = 0;
    Path::Reset_TLVs_4DBCF0(5);
    // Path 5 has a slot but no data, and 500 is past the 99 slots; both are passed over without
    // the fatal lookup of the path record.
    Path::Reset_TLVs_4DBCF0(500);
    EXPECT_EQ(Tlv(kCell00, 0)->mFlags, 0x03);

    Path::Reset_TLVs_4DBCF0(1);
    for (std::size_t cell : {kCell00, kCell10, kCell11})
    {
        for (std::size_t i = 0; i < mLayout.recordOffsets[cell].size(); ++i)
        {
            // The last record of a chain has to keep 0x04 when its marks are cleared, as the walk
            // would otherwise run on behind it.
            const bool last = i + 1 == mLayout.recordOffsets[cell].size();
            EXPECT_EQ(Tlv(cell, i)->mFlags, last ? 0x04 : 0x00) << cell << " " << i;
        }
    }
    // The reset clears the two creation bits but keeps the state, so an object created again can
    // still find what was stored.
    EXPECT_EQ(Tlv(kCell10, 0)->mTlvState, 4);
    EXPECT_EQ(RefCount(mHandle), 2);
}

TEST_F(PathTest, CellsMayShareTheTailOfAChain)
{
    // Cell (2, 0) starts at the second record of cell (0, 0).
    std::vector<u8> bytes = mLayout.bytes;
    // An index entry is 4 bytes wide, so cell 2's is 8 bytes into the table. It now holds 28, the
    // offset of the hoist.
    Fixtures::PutS32(bytes, mLayout.indexTableOffset + 2 * 4, static_cast<s32>(mLayout.recordOffsets[kCell00][1]));
    std::memcpy(*mHandle, bytes.data(), bytes.size());
    // Init runs again so that the check sees the changed table. Two chains may meet at the same
    // record start; what is refused is a record that begins inside another.
    mPath.Init_4DB200(&mData, LevelIds::eMenu_0, 1, 1, mHandle);

    mPath.Loader_4DB800(2, 0, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    ASSERT_EQ(sFactoryCalls.size(), 2u);
    EXPECT_EQ(sFactoryCalls[0].tlv, Tlv(kCell00, 1));
    EXPECT_EQ(sFactoryCalls[1].tlv, Tlv(kCell00, 2));
    // Created through either cell, a record is created once.
    mPath.Loader_4DB800(0, 0, LoadMode::ConstructObject_0, TlvTypes::None_m1);
    ASSERT_EQ(sFactoryCalls.size(), 3u);
    EXPECT_EQ(sFactoryCalls[2].tlv, Tlv(kCell00, 0));
}

// The cell comes from the rectangle's centre, so a record of another cell is missed even when it
// overlaps. The rectangle from 290 to 480 has its centre at 385, in cell 1, and doesn't find the
// door of cell 0 that reaches to 300.
TEST_F(PathTest, RecordsAtARectangleAreFoundInTheCellOfItsCentre)
{
    struct Case
    {
        const char* what;
        s16 x1, y1, x2, y2;
        TlvTypes kind;
        Path_TLV* expected;
    };
    // Edges count as touching: 50 finds the first door, whose right edge is 50, and 51 does not.
    // For the centre left of the grid, (-30 + 10) / 2 = -10, and -10 / 375 would be 0 in integer
    // division, so the sign has to be tested before the column is computed.
    const Case cases[] = {
        {"inside", 20, 30, 40, 50, TlvTypes::Door_5, Tlv(kCell00, 0)},
        {"corners reversed", 40, 50, 20, 30, TlvTypes::Door_5, Tlv(kCell00, 0)},
        {"touching the right and bottom edge", 50, 60, 70, 80, TlvTypes::Door_5, Tlv(kCell00, 0)},
        {"touching the left and top edge", 0, 0, 10, 20, TlvTypes::Door_5, Tlv(kCell00, 0)},
        {"just past the edge", 51, 61, 70, 80, TlvTypes::Door_5, nullptr},
        {"second record of the kind", 210, 10, 220, 20, TlvTypes::Door_5, Tlv(kCell00, 2)},
        {"another kind", 120, 150, 120, 150, TlvTypes::Hoist_2, Tlv(kCell00, 1)},
        {"kind not in the cell", 20, 30, 40, 50, TlvTypes::Mine_24, nullptr},
        {"record of the neighbouring cell", 290, 0, 480, 10, TlvTypes::Door_5, nullptr},
        {"centre left of the grid", -30, 20, 10, 60, TlvTypes::Door_5, nullptr},
        {"centre above the grid", 10, -30, 50, 20, TlvTypes::Door_5, nullptr},
        {"centre right of the grid", 1880, 10, 1890, 10, TlvTypes::Door_5, nullptr},
        {"centre below the grid", 10, 1570, 10, 1580, TlvTypes::Door_5, nullptr},
        {"cell without records", 800, 10, 800, 10, TlvTypes::Door_5, nullptr},
        {"next cell", 450, 50, 450, 50, TlvTypes::PathTransition_1, Tlv(kCell10, 0)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mPath.TLV_Get_At_4DB4B0(c.x1, c.y1, c.x2, c.y2, c.kind), c.expected) << c.what;
    }
}

// This search continues after the record given, or starts at the head of the cell's chain for
// null, so passing each result back in walks through the matches until null. Coordinates are fixed
// point and are cut to whole numbers: 50 and 65535/65536 still touches an edge at 50.
TEST_F(PathTest, RecordsAfterARecordEnumerateTheCellsOverlappingRecords)
{
    const auto fp = [](s32 v) { return FP_FromInteger(v); };

    // Every record of cell (0, 0) overlaps this rectangle.
    Path_TLV* found = mPath.TLV_Get_At_4DB290(nullptr, fp(0), fp(0), fp(370), fp(255));
    EXPECT_EQ(found, Tlv(kCell00, 0));
    found = mPath.TLV_Get_At_4DB290(found, fp(0), fp(0), fp(370), fp(255));
    EXPECT_EQ(found, Tlv(kCell00, 1));
    found = mPath.TLV_Get_At_4DB290(found, fp(0), fp(0), fp(370), fp(255));
    EXPECT_EQ(found, Tlv(kCell00, 2));
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(found, fp(0), fp(0), fp(370), fp(255)), nullptr);

    // A negative second corner makes it a point; the first record is skipped when it misses.
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(nullptr, fp(120), fp(150), fp(-1), fp(0)), Tlv(kCell00, 1));
    // The search goes on behind the hoist, and the remaining door doesn't contain the point, so
    // the hoist itself is not returned again.
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(Tlv(kCell00, 1), fp(120), fp(150), fp(-1), fp(0)), nullptr);
    // The point (300, 250) is the corner of the second door. Taken as a rectangle back to (0, -5),
    // the arguments would have matched the first door instead.
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(nullptr, fp(300), fp(250), fp(0), fp(-5)), Tlv(kCell00, 2));

    // A negative first corner turns the rectangle test off.
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(Tlv(kCell00, 0), fp(-1), fp(5000), fp(-1), fp(5000)), Tlv(kCell00, 1));
    // With the rectangle test off the call gives the next record whatever its place, but it still
    // ends at the last one.
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(Tlv(kCell00, 2), fp(-1), fp(0), fp(0), fp(0)), nullptr);
    // With no record to continue from and a position outside the grid there is no chain to start
    // on.
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(nullptr, fp(-10), fp(10), fp(-1), fp(10)), nullptr);

    // Integer parts are used.
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(nullptr, FP_FromRaw(50 * 65536 + 65535), fp(60), fp(70), fp(70)),
              Tlv(kCell00, 0));
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(nullptr, fp(800), fp(10), fp(800), fp(10)), nullptr);
    EXPECT_EQ(mPath.TLV_Get_At_4DB290(nullptr, fp(1900), fp(10), fp(1900), fp(10)), nullptr);
}

// Tests the helper itself, so that a wrong layout in another test is known to come from that test
// and not from the writer.
TEST(PathResourceWriterTest, ForcedOffsetsMustLeaveRoomForEverySection)
{
    Fixtures::PathResourceDesc desc;
    desc.cellsAcross = 2;
    desc.cellsDown = 1;
    desc.lines.resize(2);
    desc.records = {{Record(TlvTypes::Door_5, 0, 0, 1, 1, 20)}};

    const Fixtures::PathResourceLayout computed = Fixtures::WritePathResource(desc);
    EXPECT_EQ(computed.collisionOffset, 16u);
    EXPECT_EQ(computed.objectOffset, 56u);
    EXPECT_EQ(computed.indexTableOffset, 56u + 36);
    EXPECT_EQ(computed.bytes.size(), 56u + 36 + 8);

    // 80 is inside the record, which ends at 92. Likewise 40 cuts into the lines, which end at 56,
    // and 8 into the names, which end at 16.
    desc.indexTableOffset = 80;
    EXPECT_THROW(Fixtures::WritePathResource(desc), std::invalid_argument);
    // Each forced offset is removed before the next is tried, so that one wrong value at a time
    // causes the exception.
    desc.indexTableOffset.reset();
    desc.objectOffset = 40;
    EXPECT_THROW(Fixtures::WritePathResource(desc), std::invalid_argument);
    desc.objectOffset.reset();
    desc.collisionOffset = 8;
    EXPECT_THROW(Fixtures::WritePathResource(desc), std::invalid_argument);
}

// ---- Malformed resources -----------------------------------------------------------------------

struct FaultCase
{
    const char* what;
    // Damages the path data or the built block in one place; fault is the text the message has to
    // show after the path's name.
    std::function<void(PathData&, Fixtures::PathResourceLayout&)> spoil;
    std::string fault;
};

// Runs Init on the spoiled menu path in a child and expects the fatal box naming the fault.
void ExpectInitFatal(const FaultCase& c)
{
    SCOPED_TRACE(c.what);
    Fixtures::TempDir dir;
    // The process is expected to abort inside Init, and the heap it sets up must not disturb the
    // parent, so everything happens in the child.
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&c] {
        ResourceManager::Init_49BCE0();
        PathData data = *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
        Fixtures::PathResourceLayout layout = MenuPathLayout();
        // The damage has to be done before the block is copied into the heap; later changes to the
        // layout would not reach it.
        c.spoil(data, layout);
        u8** handle = PutInHeap(1, layout.bytes);
        Path path;
        path.ctor_4DB170();
        path.Init_4DB200(&data, LevelIds::eMenu_0, 1, 1, handle);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_GE(Fixtures::FindLine(child.Lines(), "Message box \"TESSARO Hook fatal error.\": Path resource of level 0 "
                                                "path 1 (VAPATH.BND): " +
                                                    c.fault),
              0)
        << child.output;
}

TEST(PathValidationTest, MalformedPathDataOrTablesAreFatal)
{
    using Layout = Fixtures::PathResourceLayout;
    // The offsets refer to a resource of 2508 bytes with 5 x 6 cells. A right bound of 32625 makes
    // 87 x 6 = 522 cells, whose names need 4176 bytes; an index table at 2400 needs 120 bytes and
    // would end at 2520.
    const FaultCase cases[] = {
        {"no grid width", [](PathData& d, Layout&) { d.gridWidth = 0; }, "grid size 0 x 260 is not positive"},
        {"negative grid height", [](PathData& d, Layout&) { d.gridHeight = -260; }, "grid size 375 x -260 is not positive"},
        {"inverted bounds", [](PathData& d, Layout&) { d.right = -375; }, "bounds (0, 0) to (-375, 1560) are inverted"},
        {"names table too large", [](PathData& d, Layout&) { d.right = 32625; },
         "the camera-name table of 522 cells does not fit (resource size 2508)"},
        {"index table past the end", [](PathData& d, Layout&) { d.indexTableOffset = 2400; },
         "the index table at 2400 for 30 cells does not fit (resource size 2508)"},
        {"object block past the end", [](PathData& d, Layout&) { d.objectOffset = 100000; },
         "the object block at 100000 starts outside (resource size 2508)"},
    };
    for (const FaultCase& c : cases)
    {
        ExpectInitFatal(c);
    }
}

TEST(PathValidationTest, MalformedChainsAreFatal)
{
    using Layout = Fixtures::PathResourceLayout;
    // Gives the byte position of a cell's entry in the index table, for use with PutS32.
    const auto entryOf = [](const Layout& l, std::size_t cell) { return l.indexTableOffset + cell * 4; };
    // The records lie at 0, 28, 44, 64, 92 and 108 of the object block, which starts at 340. An
    // entry of 2160 leads to byte 2500, where 8 bytes are left for a head of 16. Clearing the
    // flags of the last record removes its 0x04, so the walk goes on to 124 and meets a length of
    // 0 in the unused space.
    const FaultCase cases[] = {
        {"negative index entry", [=](PathData&, Layout& l) { Fixtures::PutS32(l.bytes, entryOf(l, 0), -5); },
         "cell 0: index entry -5 is negative"},
        {"entry past the end", [=](PathData&, Layout& l) { Fixtures::PutS32(l.bytes, entryOf(l, 1), 5000); },
         "cell 1: record at 5000 of the object block does not fit (resource size 2508)"},
        {"entry in the last bytes", [=](PathData&, Layout& l) { Fixtures::PutS32(l.bytes, entryOf(l, 1), 2160); },
         "cell 1: record at 2160 of the object block does not fit"},
        {"unaligned entry", [=](PathData&, Layout& l) { Fixtures::PutS32(l.bytes, entryOf(l, 0), 1); },
         "cell 0: record at 1 of the object block is not aligned to 2 bytes"},
        {"length below the head", [](PathData&, Layout& l) { Fixtures::PutS16(l.bytes, l.RecordStart(0, 1) + 2, 8); },
         "cell 0: record at 28 of the object block has length 8, below its head"},
        {"negative length", [](PathData&, Layout& l) { Fixtures::PutS16(l.bytes, l.RecordStart(0, 0) + 2, -16); },
         "cell 0: record at 0 of the object block has length -16, below its head"},
        {"length past the end", [](PathData&, Layout& l) { Fixtures::PutS16(l.bytes, l.RecordStart(1, 0) + 2, 30000); },
         "cell 1: record at 64 of the object block with length 30000 runs past the end (resource size 2508)"},
        {"chain without an end", [](PathData&, Layout& l) { l.bytes[l.RecordStart(6, 1)] = 0; },
         "cell 6: record at 124 of the object block has length 0, below its head"},
    };
    for (const FaultCase& c : cases)
    {
        ExpectInitFatal(c);
    }
}

// Flags and state bytes are written into records in place, so a record that shares bytes with the
// index table or with another record could turn a checked entry or length into an unchecked one.
TEST(PathValidationTest, RecordsSharingBytesWithTheIndexTableOrAnotherRecordAreFatal)
{
    using Layout = Fixtures::PathResourceLayout;
    const auto entryOf = [](const Layout& l, std::size_t cell) { return l.indexTableOffset + cell * 4; };
    const FaultCase cases[] = {
        // Cell 0's chain inside the table: a head two bytes in (flags from entry 0, length 64 from
        // entry 1), then one at entry 16 (-1: last) and 17 (28). Marking the first used would have
        // set bits in entry 0 and sent the next walk of cell 0 far past the resource.
        {"record in the index table",
         [=](PathData&, Layout& l) {
             // Entries count from the object block, so the table's position has to be converted:
             // the table starts 2048 bytes into the block, and 2 more gives the 2050 in the
             // message.
             Fixtures::PutS32(l.bytes, entryOf(l, 0), static_cast<s32>(l.indexTableOffset + 2 - l.objectOffset));
             Fixtures::PutS32(l.bytes, entryOf(l, 17), static_cast<s32>(l.recordOffsets[0][1]));
         },
         "cell 0: record at 2050 of the object block overlaps the index table"},
        {"record running into the index table",
         [](PathData&, Layout& l) {
             // The length is chosen so that the record at 108 ends 4 bytes into the table,
             // covering just the first entry.
             Fixtures::PutS16(l.bytes, l.RecordStart(6, 1) + 2,
                              static_cast<s16>(l.indexTableOffset + 4 - l.RecordStart(6, 1)));
         },
         "cell 6: record at 108 of the object block overlaps the index table"},
        // A head two bytes into the first record: its flags and state are that record's length.
        {"record inside another",
         [=](PathData&, Layout& l) {
             Fixtures::PutS16(l.bytes, l.RecordStart(0, 0) + 4, 40); // the inner record's length
             // The inner head begins at the outer record's length, 28 or 0x1C. Its bit 0x04 reads
             // as the last flag, so the chain of cell 2 ends there and the overlap is what remains
             // to be reported.
             Fixtures::PutS32(l.bytes, entryOf(l, 2), static_cast<s32>(l.recordOffsets[0][0] + 2));
         },
         "cell 2: record at 2 of the object block overlaps the record at 0"},
    };
    for (const FaultCase& c : cases)
    {
        ExpectInitFatal(c);
    }
}

// A reference has 16 bits for the offset, so a record starting past 65535 could not be named. The
// three large records take 32016 bytes each: the third starts at 64032 and is accepted, the fourth
// at 3 * 32016 = 96048.
TEST(PathValidationTest, RecordsBeyondASixteenBitOffsetAreFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        ResourceManager::Init_49BCE0();
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 1;
        desc.cellsDown = 1;
        desc.records = {{Record(TlvTypes::Door_5, 0, 0, 1, 1, 32000), Record(TlvTypes::Door_5, 0, 0, 1, 1, 32000),
                         Record(TlvTypes::Door_5, 0, 0, 1, 1, 32000), Record(TlvTypes::Door_5, 0, 0, 1, 1)}};
        const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(desc);
        // Only the bounds, the grid and the two offsets are filled in, enough for one cell of 375
        // x 260.
        PathData data{};
        data.right = 375;
        data.bottom = 260;
        data.gridWidth = 375;
        data.gridHeight = 260;
        data.objectOffset = layout.objectOffset;
        data.indexTableOffset = layout.indexTableOffset;
        u8** handle = PutInHeap(4, layout.bytes);
        Path path;
        path.ctor_4DB170();
        path.Init_4DB200(&data, LevelIds::eLevel2_2, 4, 1, handle);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_GE(Fixtures::FindLine(child.Lines(), "Path resource of level 2 path 4 (VCPATH.BND): cell 0: record at 96048 "
                                                "of the object block is beyond a 16-bit offset"),
              0)
        << child.output;
}

// No path is entered here, so Init never sees the block. Marking a record fetches it straight from
// the heap and has to make the same check before it walks the records.
TEST(PathValidationTest, AMalformedResourceFetchedToMarkARecordIsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        ResourceManager::Init_49BCE0();
        gMap_5C3030.currentLevel = 0;
        Fixtures::PathResourceLayout layout = MenuPathLayout();
        // Damages the first record's length; the mark below asks for that same record at offset 0.
        Fixtures::PutS16(layout.bytes, layout.RecordStart(0, 0) + 2, 4);
        PutInHeap(1, layout.bytes);
        Path::TLV_Reset_4DB8E0(TlvItemInfoUnion::Make(0, 0, 1).all, -1, 0, 0);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_GE(Fixtures::FindLine(child.Lines(), "Path resource of level 0 path 1 (VAPATH.BND): cell 0: record at 0 of "
                                                "the object block has length 4, below its head"),
              0)
        << child.output;
}

} // namespace

} // namespace PathTests
