// One quick save into an image (Quicksave_SaveToMemory_4C91A0) of a busy level: the hero and 299
// other objects, 40 of them writing a 60-byte record, and 98 paths of 2 x 2 cells with 20 records a
// cell, two of which keep their bytes in the image. Measured against the 33.3 ms frame budget that
// BM_FrameBudget prints in the same run: "of_budget" is the save's share of one frame (the target
// is at most 1/50, 0.02).

#include "Core/BaseGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Menus/Quicksave.hpp"
#include "Psx/VramAllocator.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace QuicksaveBench {

namespace {

// The hero counts as one of these: the rig's loop runs from 1 to 299, so with 40 record writers it
// makes 259 silent objects.
constexpr s32 kObjects = 300;
constexpr s32 kRecordWriters = 40;
constexpr s32 kRecordBytes = 60;
// Paths are numbered from 1 and index mData and mCollisions directly, so this must stay below
// kPathsPerLevel.
constexpr u16 kPaths = 98;
constexpr s32 kCellsAcross = 2;
constexpr s32 kCellsDown = 2;
constexpr s32 kRecordsPerCell = 20;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;

// An object with a record of its own, as the creatures and mechanisms write them.
class RecordWriter : public BaseGameObject
{
public:
    RecordWriter() { BaseGameObject_ctor_4DBFA0(1, 0); }
    // Returns the number of bytes written, so the buffer needs room for kRecordBytes; the 40
    // writers together add 40 x 60 = 2400 bytes.
    s32 vGetSaveState(u8* buffer) override
    {
        std::memset(buffer, 0, kRecordBytes);
        buffer[0] = 45;
        return kRecordBytes;
    }
};

// An object that writes nothing: particles, effects, the screen's helpers.
class Silent : public BaseGameObject
{
public:
    Silent() { BaseGameObject_ctor_4DBFA0(1, 0); }
};

// Builds the level in the engine's global lists, map and path tables, and takes it down again in
// the destructor. The constructor can return early with ok still false, and the destructor runs
// then too, so it has to cope with lists that were never made. Only one rig may exist at a time,
// since the globals are shared.
class SaveRig
{
public:
    SaveRig()
    {
        BenchSupport::QuietLog quiet;
        if (!BenchSupport::EnsureVideoMemory())
        {
            return;
        }
        BenchSupport::BorrowedRenderer renderer;
        BenchSupport::ResetEngineState();
        Path_Init_Tables();
        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(kObjects + 20);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(20);
        ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(8);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(20);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(20);

        // Held in a member so the files stay loaded through the timed saves; the destructor drops
        // them only after the objects are deleted.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>();
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        hero->mPosX = FP_FromInteger(450);
        hero->mPosY = FP_FromInteger(200);
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;
        // The new objects' pointers are not kept: the destructor deletes whatever it finds in
        // gBaseGameObject_list_BB47C4.
        for (s32 i = 1; i < kObjects; ++i)
        {
            if (i <= kRecordWriters)
            {
                new RecordWriter();
            }
            else
            {
                new Silent();
            }
        }

        gMap_5C3030.Reset_4805D0();
        gMap_5C3030.currentLevel = static_cast<s16>(LevelIds::eMenu_0);
        gMap_5C3030.currentPath = 1;
        gMap_5C3030.currentCamera = 1;
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = kCellsAcross;
        desc.cellsDown = kCellsDown;
        for (s32 cell = 0; cell < kCellsAcross * kCellsDown; ++cell)
        {
            // A cell gets one record of kind 5, one of kind 15 and 18 of kind 2. Four cells make
            // 80 records a path, and 98 paths make 7840.
            std::vector<Fixtures::PathRecordDesc> records(kRecordsPerCell);
            for (s32 r = 0; r < kRecordsPerCell; ++r)
            {
                // A door comes back from its record, a guard keeps its bytes, hoists are not saved.
                records[r].kind = r == 0 ? 5 : (r == 1 ? 15 : 2);
                records[r].flags = 0x01;
                records[r].right = 20;
                records[r].bottom = 20;
            }
            desc.records.push_back(records);
        }
        // Laid out once: every path gets its own copy of the same bytes, and so the same two
        // offsets.
        const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(desc);
        PathBlyRec* level = Path_Get_Level_Record(LevelIds::eMenu_0)->blyRecords;
        for (u16 path = 1; path <= kPaths; ++path)
        {
            PathData& data = mData[path];
            // The bounds follow from the grid: 2 x 375 = 750 across and 2 x 260 = 520 down.
            data.right = kCellsAcross * kCellWidth;
            data.bottom = kCellsDown * kCellHeight;
            data.gridWidth = kCellWidth;
            data.gridHeight = kCellHeight;
            data.objectOffset = layout.objectOffset;
            data.indexTableOffset = layout.indexTableOffset;
            // The level record holds the addresses of this rig's members, not copies of them.
            level[path] = PathBlyRec{"BENCH", &data, &mCollisions[path], 0};
            u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, path,
                                                                     static_cast<u32>(layout.bytes.size()));
            if (!handle)
            {
                return;
            }
            std::memcpy(*handle, layout.bytes.data(), layout.bytes.size());
        }
        // Reached only when every path has its resource, so a failed allocation leaves ok false.
        ok = true;
    }

    ~SaveRig()
    {
        BenchSupport::QuietLog quiet;
        // Each entry leaves the list before its object is deleted, so the list never holds a
        // dangling pointer and every pass shortens it.
        while (gBaseGameObject_list_BB47C4 && !gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
        // Both globals pointed at the hero deleted above.
        sActiveHero_5C1B68 = spJex_554D5C;
        sControlledCharacter_5C1B8C = nullptr;
        mFiles.reset();
        for (auto* list : {&gBaseGameObject_list_BB47C4, &gBaseZaduzGameObjects_5C1B7C, &ObjList_5C1B78,
                           &gObjList_drawables_5C1124})
        {
            if (*list)
            {
                Fixtures::DeleteList(*list);
            }
        }
        // Apart from the loop above because its element type is AnimationBase, not BaseGameObject.
        if (gObjList_animations_5C1A24)
        {
            Fixtures::DeleteList(gObjList_animations_5C1A24);
        }
        gMap_5C3030.Reset_4805D0();
        // The level records still point into mData and mCollisions, which end with this rig, so
        // the tables are set up afresh.
        Path_Init_Tables();
        ResourceManager::Init_49BCE0();
    }

    bool ok = false;

private:
    std::unique_ptr<Fixtures::JexResourcesInHeap> mFiles;
    PathData mData[kPathsPerLevel] = {};
    CollisionInfo mCollisions[kPathsPerLevel] = {};
};

void BM_QuicksaveBusyLevel(benchmark::State& state)
{
    SaveRig rig;
    if (!rig.ok)
    {
        state.SkipWithError("the level could not be laid out");
        return;
    }
    static u8 image[kQuicksaveImageBytes];
    // The image is static and outlives a call, so it is cleared to keep an earlier run's bytes
    // from passing the check below.
    std::memset(image, 0, sizeof(image));
    // An untimed trial save; the byte tested next was zero before it, so 69 there can only come
    // from this save.
    Quicksave_SaveToMemory_4C91A0(image);
    if (image[kQuicksaveObjectStatesOffset] != 69)
    {
        state.SkipWithError("the save did not fit");
        return;
    }
    // Sums the seconds of all iterations, with the clock read right around the save. At the target
    // of 1/50, one save may take 33.3 / 50 = 0.67 ms.
    std::chrono::duration<double> elapsed{0};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        Quicksave_SaveToMemory_4C91A0(image);
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::ClobberMemory();
    }
    BenchSupport::ReportShareOfFrameBudget(state, elapsed.count());
}
BENCHMARK(BM_QuicksaveBusyLevel)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace QuicksaveBench
