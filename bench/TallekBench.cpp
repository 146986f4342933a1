// The workers' benchmarks, each in a block of its own.

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace TallekBench {

namespace {

// ---- one following worker ----
// One update of a worker that follows the hero at walking pace (its listening brain in its
// following sub-state, its walk along the floor with the wall test, the move along the line and
// the record lookup after it, and its animation's step) over a path of 256 collision lines, next
// to one bare ray over the same lines: the update is meant to stay within 6 times the ray.

constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
constexpr s16 kLowerFloorY = 240;
// The worker goes back to the left once it nears the camera's right edge; the hero stands beyond.
constexpr s16 kWalkFromX = 400;
constexpr s16 kWalkToX = 680;
constexpr s16 kHeroX = 720;
constexpr u16 kListeningBrain = 4;
constexpr u16 kFollowingSubState = 4;
constexpr s16 kWalkLoopMotion = 1;

class FollowingWorkerRig
{
public:
    FollowingWorkerRig() : mLists(kCellWidth, kCellHeight, 16, 16), mSavedCollisions(sCollisions_DArray_5C1128)
    {
        // The usual 256 lines, but the worker walks one floor across the camera: the pieces of
        // floor lie further down, where the rays still meet them.
        std::vector<Fixtures::PathLineDesc> lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        for (s32 i = 1; i < kLines / 2; ++i)
        {
            lines[static_cast<std::size_t>(i)].y1 = kLowerFloorY;
            lines[static_cast<std::size_t>(i)].y2 = kLowerFloorY;
        }
        lines[0].x1 = kCellWidth;
        lines[0].x2 = static_cast<s16>(2 * kCellWidth - 1);
        lines[0].length = static_cast<s16>(lines[0].x2 - lines[0].x1);
        // The worker's floor lies alone at its height: the lower pieces are linked among themselves.
        lines[0].next = PathLine::kFindByPosition;
        lines[1].previous = PathLine::kFindByPosition;
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = lines;
        desc.records.resize(3);
        desc.records[1].push_back(Fixtures::TallekRecord(kWalkFromX, kFloorY - 100, kWalkFromX, kFloorY + 10, {}));
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }

        // The hero's files and the workers'.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{511, 510, 514, 517, 512, 11});
        hero = mivo_new<Jex>();
        if (!hero)
        {
            return;
        }
        hero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;
        hero->mPosX = FP(kHeroX);
        hero->mPosY = FP(kFloorY);

        Path_TLV* tlv = mWorld.path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0);
        while (tlv && tlv->mTlvType != TlvTypes::Tallek_49)
        {
            tlv = Path::Next_TLV_4DB6A0(tlv);
        }
        worker = tlv ? mivo_new<Tallek>() : nullptr;
        if (!worker)
        {
            return;
        }
        worker->ctor_474F30(tlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(tlv)));
        mStartLine = worker->mCollisionLine;
        mStartY = worker->mPosY;
        PutBack();
        ok = mStartLine != nullptr;
    }

    ~FollowingWorkerRig()
    {
        // The rig's path is in no level table: its record is not reset.
        if (worker)
        {
            worker->mTallekTlvInfo = -1;
        }
        BenchSupport::OneCameraLists::DeleteObjects();
        sActiveHero_5C1B68 = nullptr;
        sControlledCharacter_5C1B8C = nullptr;
        mFiles.reset();
        sCollisions_DArray_5C1128 = mSavedCollisions;
    }

    FollowingWorkerRig(const FollowingWorkerRig&) = delete;
    FollowingWorkerRig& operator=(const FollowingWorkerRig&) = delete;

    // Walking right from the start again, following.
    void PutBack()
    {
        worker->mPosX = FP(kWalkFromX);
        worker->mPosY = mStartY;
        worker->mCollisionLine = mStartLine;
        worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        worker->mBrainIndex = kListeningBrain;
        worker->mBrainSubState = kFollowingSubState;
        worker->mBrainFlags |= Tallek::kFollowing;
        worker->mCurrentMotion = kWalkLoopMotion;
        worker->mNextMotion = -1;
        worker->mVelocityX = worker->WalkSpeed();
        worker->vUpdateAnimRes();
    }

    void Update()
    {
        worker->vUpdate();
        if (worker->mAnimation.mFrameChangeCounter != 0 && --worker->mAnimation.mFrameChangeCounter == 0)
        {
            worker->mAnimation.vDecode();
        }
        if (FP_GetExponent(worker->mPosX) > kWalkToX || worker->mCurrentMotion == 0 || !worker->mCollisionLine)
        {
            PutBack();
            ++putBacks;
        }
    }

    const char* Fault() const
    {
        if (worker->mFlags.Get(BaseGameObject::kDead))
        {
            return "the worker died";
        }
        if (!worker->mCollisionLine)
        {
            return "the worker left the floor";
        }
        return nullptr;
    }

    bool ok = false;
    Jex* hero = nullptr;
    Tallek* worker = nullptr;
    // A walk across the camera is about a hundred updates; many more put-backs would mean the
    // worker stops or loses its floor and the run measures the put-back instead.
    s64 putBacks = 0;

private:
    BenchSupport::OneCameraLists mLists;
    Collisions* mSavedCollisions;
    BenchSupport::InstalledPath mWorld;
    std::unique_ptr<Fixtures::JexResourcesInHeap> mFiles;
    PathLine* mStartLine = nullptr;
    FixedPoint mStartY{};
};

void BM_OneFollowingWorkerUpdate(benchmark::State& state)
{
    BenchSupport::RunInWorld<FollowingWorkerRig>(
        state, true, 1,
        [](benchmark::State& s, FollowingWorkerRig& rig) {
            if (!BenchSupport::FloorWalks(s, 1, kLines / 2 - 1))
            {
                return;
            }
            for (auto _ : s)
            {
                rig.Update();
                benchmark::ClobberMemory();
            }
            s.counters["updates_per_put_back"] =
                static_cast<double>(s.iterations()) / static_cast<double>(rig.putBacks ? rig.putBacks : 1);
        },
        [](const FollowingWorkerRig& rig) { return rig.Fault(); });
}
BENCHMARK(BM_OneFollowingWorkerUpdate);

void BM_FollowingWorkerBareRay(benchmark::State& state)
{
    BenchSupport::RunInWorld<FollowingWorkerRig>(
        state, true, 1,
        [](benchmark::State& s, FollowingWorkerRig& rig) {
            const Tallek* worker = rig.worker;
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            for (auto _ : s)
            {
                benchmark::DoNotOptimize(sCollisions_DArray_5C1128->Raycast_417A60(
                    worker->mPosX, FP_Subtract(worker->mPosY, FP(20)), worker->mPosX, FP_Add(worker->mPosY, FP(20)),
                    &line, &hitX, &hitY, 0x1));
                benchmark::ClobberMemory();
            }
        },
        [](const FollowingWorkerRig&) -> const char* { return nullptr; });
}
BENCHMARK(BM_FollowingWorkerBareRay);

// ---- end of one following worker ----

} // namespace

} // namespace TallekBench

// ---- listening ----
// One engine frame (update, animations, render into the ordering table, removal of the dead) of 32
// listening workers built from their records on the floor of one camera over a path of 256
// collision lines, half following the hero (who stands beyond two blocks of most of them, so that
// they test for walls and wheels and set off after him) and half waiting; next to a copy of the
// 1 MiB of emulated video memory, the frame meant to stay below it. The hero stands still and does
// not update; every worker is put back in its place and sub-state before each frame, so that the
// frame measured stays the same however far the motions would take them.

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace TallekListeningBench {

namespace {

constexpr s32 kWorkers = 32;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
constexpr s16 kHeroX = 385;
// The grid columns of the camera's cell (375 to 750), a block apart.
constexpr s16 kFirstColumnX = 387;
constexpr s16 kColumnWidth = 25;
constexpr s32 kColumns = 15;
constexpr s16 kRecordAboveFloor = 60;
constexpr s16 kRecordBelowFloor = 10;
constexpr u16 kListening = 4;
constexpr u16 kFollowingSubState = 4;
constexpr u16 kWaitingSubState = 7;
constexpr std::size_t kVideoMemoryBytes = 1024 * 1024;
constexpr u32 kBasicResource = 55;
constexpr u32 kSetAsideResource = 9055;

class ListeningRig
{
public:
    ListeningRig()
        : mObjects(gBaseGameObject_list_BB47C4),
          mLiving(gBaseZaduzGameObjects_5C1B7C),
          mPlatforms(ObjList_5C1B78),
          mAnimations(gObjList_animations_5C1A24),
          mDrawables(gObjList_drawables_5C1124),
          mScreen(pScreenManager_5BB5F4),
          mSavedPath(sPath_dword_BB47C0),
          mSavedCollisions(sCollisions_DArray_5C1128),
          mSavedHero(sActiveHero_5C1B68),
          mSavedControlled(sControlledCharacter_5C1B8C),
          mMap(gMap_5C3030),
          mSavedAlerted(sAlertedQelCount_5C3010)
    {
        BenchSupport::ResetEngineState();
        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(4 * kWorkers + 16);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(kWorkers + 8);
        ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(8);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(4 * kWorkers + 16);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(4 * kWorkers + 16);
        sAlertedQelCount_5C3010 = 0;

        const std::vector<Fixtures::PathLineDesc> lines =
            BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = lines;
        desc.records.resize(3);
        // Two or three workers on each grid column of the camera, the first of each facing right and
        // the others left, towards the hero: each one's neighbour on its spot faces it, so that
        // none keeps turning to another.
        s32 placed = 0;
        for (s32 column = 0; placed < kWorkers; ++column)
        {
            const s32 onColumn = column < kWorkers - 2 * kColumns ? 3 : 2;
            const s16 x = static_cast<s16>(kFirstColumnX + column * kColumnWidth);
            for (s32 k = 0; k < onColumn && placed < kWorkers; ++k, ++placed)
            {
                Fixtures::TallekFields fields;
                fields.direction = k == 0 ? 1 : 0;
                desc.records[1].push_back(Fixtures::TallekRecord(x, static_cast<s16>(kFloorY - kRecordAboveFloor), x,
                                                                 static_cast<s16>(kFloorY + kRecordBelowFloor),
                                                                 fields));
            }
        }
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }
        // A worker's destruction resets its record through the level table's path: this one.
        mLevelEntry = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
        mSavedEntry = *mLevelEntry;
        *mLevelEntry = mWorld.data;

        // The hero's files and the workers' own. The workers stand in the hero's basic file, whose
        // frames the fixture writes at 16 bits: made 8-bit over a palette, as the game's are, so
        // that 32 of the figures fit in video memory.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{511, 510, 514, 517, 512, 11});
        Fixtures::AnimResourceDesc basic = Fixtures::JexAnimResource(kBasicResource);
        basic.palette.assign(256, 0x8000);
        for (Fixtures::AnimFrame& frame : basic.frames)
        {
            frame.depth = 8;
            frame.compression = 0;
            frame.pixelData.reset();
            frame.colours.clear();
            frame.texels.assign(static_cast<std::size_t>(frame.width) * frame.height, 1);
        }
        if (u8** own = mFiles->Handle(kBasicResource))
        {
            ResourceManager::Get_Header_49C410(own)->mResourceId = kSetAsideResource;
        }
        mBasic = BenchSupport::PutAnimInHeap(kBasicResource, basic);
        if (!mBasic)
        {
            return;
        }

        pScreenManager_5BB5F4 = mivo_new<ScreenManager>();
        pScreenManager_5BB5F4->BaseGameObject_ctor_4DBFA0(0, 0);
        pScreenManager_5BB5F4->mCameraOffset = gMap_5C3030.CameraWorldPosition();

        hero = mivo_new<Jex>();
        if (!hero)
        {
            return;
        }
        hero->ctor_44AD10(0, 85, 57);
        hero->mPosX = FP_FromInteger(kHeroX);
        hero->mPosY = FP_FromInteger(kFloorY);
        hero->mFlags.Clear(BaseGameObject::kUpdatable);
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;
        // No death reset left over from whatever ran before.
        Events_Reset_422D70();

        for (Path_TLV* tlv = mWorld.path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0); tlv; tlv = Path::Next_TLV_4DB6A0(tlv))
        {
            if (tlv->mTlvType != TlvTypes::Tallek_49)
            {
                continue;
            }
            Tallek* worker = mivo_new<Tallek>();
            if (!worker)
            {
                return;
            }
            worker->ctor_474F30(tlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(tlv)));
            worker->AddAlerted();
            workers.push_back(worker);
            mHomes.push_back(worker->mPosX);
            mFacesLeft.push_back((worker->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0);
        }
        PutBack();
        BenchSupport::ObjectFrame();
        ok = workers.size() == static_cast<std::size_t>(kWorkers) && !Fault();
    }

    ~ListeningRig()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        delete pScreenManager_5BB5F4;
        if (mBasic)
        {
            ResourceManager::FreeResource_49C330(mBasic);
        }
        mFiles.reset();
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        Fixtures::DeleteList(gObjList_animations_5C1A24);
        Fixtures::DeleteList(ObjList_5C1B78);
        Fixtures::DeleteList(gBaseZaduzGameObjects_5C1B7C);
        Fixtures::DeleteList(gBaseGameObject_list_BB47C4);
        gBaseGameObject_list_BB47C4 = mObjects;
        gBaseZaduzGameObjects_5C1B7C = mLiving;
        ObjList_5C1B78 = mPlatforms;
        gObjList_animations_5C1A24 = mAnimations;
        gObjList_drawables_5C1124 = mDrawables;
        pScreenManager_5BB5F4 = mScreen;
        sPath_dword_BB47C0 = mSavedPath;
        sCollisions_DArray_5C1128 = mSavedCollisions;
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
        gMap_5C3030 = mMap;
        sAlertedQelCount_5C3010 = mSavedAlerted;
        if (mLevelEntry)
        {
            *mLevelEntry = mSavedEntry;
        }
    }

    ListeningRig(const ListeningRig&) = delete;
    ListeningRig& operator=(const ListeningRig&) = delete;

    // Every worker in its place, standing and facing as built, the even ones following and the odd
    // ones waiting.
    void PutBack()
    {
        for (std::size_t i = 0; i < workers.size(); ++i)
        {
            Tallek* worker = workers[i];
            const bool following = i % 2 == 0;
            worker->mBrainIndex = kListening;
            worker->mBrainSubState = following ? kFollowingSubState : kWaitingSubState;
            worker->mBrainFlags = static_cast<u16>(following ? worker->mBrainFlags | Tallek::kFollowing
                                                             : worker->mBrainFlags & ~Tallek::kFollowing);
            worker->mPosX = mHomes[i];
            worker->mVelocityX = FixedPoint{};
            worker->mCurrentMotion = 0;
            worker->mNextMotion = -1;
            worker->mIdleCounter = 0;
            if (mFacesLeft[i])
            {
                worker->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            }
            else
            {
                worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            }
        }
    }

    const char* Fault() const
    {
        for (const Tallek* worker : workers)
        {
            if (worker->mFlags.Get(BaseGameObject::kDead))
            {
                return "a worker died";
            }
            if (worker->mBrainIndex != kListening)
            {
                return "a worker stopped listening";
            }
            if (!worker->mCollisionLine)
            {
                return "a worker is off the floor";
            }
        }
        return nullptr;
    }

    bool ok = false;
    Jex* hero = nullptr;
    std::vector<Tallek*> workers;

private:
    DynamicArrayT<BaseGameObject>* mObjects;
    DynamicArrayT<BaseGameObject>* mLiving;
    DynamicArrayT<BaseGameObject>* mPlatforms;
    DynamicArrayT<AnimationBase>* mAnimations;
    DynamicArrayT<BaseGameObject>* mDrawables;
    ScreenManager* mScreen;
    Path* mSavedPath;
    Collisions* mSavedCollisions;
    Jex* mSavedHero;
    BaseGameObject* mSavedControlled;
    Map mMap;
    s16 mSavedAlerted;
    BenchSupport::InstalledPath mWorld;
    std::unique_ptr<Fixtures::JexResourcesInHeap> mFiles;
    std::vector<FixedPoint> mHomes;
    std::vector<bool> mFacesLeft;
    u8** mBasic = nullptr;
    PathData* mLevelEntry = nullptr;
    PathData mSavedEntry{};
};

void BM_32ListeningWorkersFrame(benchmark::State& state)
{
    BenchSupport::RunInWorld<ListeningRig>(
        state, true, kWorkers,
        [](benchmark::State& s, ListeningRig& rig) {
            if (!BenchSupport::FloorWalks(s, 0, kLines / 2 - 1))
            {
                return;
            }
            for (auto _ : s)
            {
                rig.PutBack();
                BenchSupport::ObjectFrame();
                benchmark::ClobberMemory();
            }
        },
        [](const ListeningRig& rig) { return rig.Fault(); });
}
BENCHMARK(BM_32ListeningWorkersFrame);

void BM_ListeningWorkersVideoMemoryCopy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kVideoMemoryBytes);
}
BENCHMARK(BM_ListeningWorkersVideoMemoryCopy);

} // namespace

} // namespace TallekListeningBench
// ---- end of listening ----

// ---- chiselling workers ----
// One engine frame (update, animations, render into the ordering table, removal of the dead) of 32
// chiselling workers built from their records on the floor of one camera over a path of 256
// collision lines, chiselling and pausing at their own pace with the sparks and strikes of their
// chisels; and the frame in which the hero, at the camera's right edge facing them, says hello to
// them: every worker hears it and, until the nearest stands up, tests who answers by walking the
// living list. Each next to a copy of the 1 MiB of emulated video memory, the frames meant to stay
// below it. The hero stands still and does not update.

#include "Animation/AnimResources.hpp"
#include "Core/Voxcall.hpp"
#include "Effects/Spark.hpp"

#include <set>

namespace TallekWorkBench {

namespace {

constexpr s32 kWorkers = 32;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
// Right of the last grid column, facing left: the last worker built is the nearest.
constexpr s16 kHeroX = 745;
constexpr s16 kFirstColumnX = 387;
constexpr s16 kColumnWidth = 25;
constexpr s32 kColumns = 15;
constexpr s16 kRecordAboveFloor = 60;
constexpr s16 kRecordBelowFloor = 10;
constexpr u16 kChiselBrain = 1;
constexpr u16 kChiselling = 1;
constexpr s16 kChiselMotion = 11;
constexpr s32 kLongAway = 100000;
constexpr s16 kHello = 9;
constexpr std::size_t kVideoMemoryBytes = 1024 * 1024;
// The motions a chiseller goes through at its work: their files are made 8-bit.
constexpr s16 kWorkMotions[] = {0, 11, 12, 13, 15, 17};
constexpr u32 kSetAsideOffset = 9000;

class ChiselRig
{
public:
    ChiselRig()
        : mObjects(gBaseGameObject_list_BB47C4),
          mLiving(gBaseZaduzGameObjects_5C1B7C),
          mPlatforms(ObjList_5C1B78),
          mAnimations(gObjList_animations_5C1A24),
          mDrawables(gObjList_drawables_5C1124),
          mScreen(pScreenManager_5BB5F4),
          mSavedPath(sPath_dword_BB47C0),
          mSavedCollisions(sCollisions_DArray_5C1128),
          mSavedHero(sActiveHero_5C1B68),
          mSavedControlled(sControlledCharacter_5C1B8C),
          mSavedVoxcall(pEventSystem_5BC11C),
          mMap(gMap_5C3030),
          mSavedAlerted(sAlertedQelCount_5C3010),
          mSavedStanding(sIsQelStandingUp_5C3018)
    {
        BenchSupport::ResetEngineState();
        // Room for the sparks the chisels strike, which live a few frames.
        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(8 * kWorkers + 16);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(kWorkers + 8);
        ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(8);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(4 * kWorkers + 16);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(8 * kWorkers + 16);
        sAlertedQelCount_5C3010 = 0;
        sIsQelStandingUp_5C3018 = 0;

        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        desc.records.resize(3);
        // Two or three chisellers on each grid column of the camera, the first of each facing right
        // and the others left.
        s32 placed = 0;
        for (s32 column = 0; placed < kWorkers; ++column)
        {
            const s32 onColumn = column < kWorkers - 2 * kColumns ? 3 : 2;
            const s16 x = static_cast<s16>(kFirstColumnX + column * kColumnWidth);
            for (s32 k = 0; k < onColumn && placed < kWorkers; ++k, ++placed)
            {
                Fixtures::TallekFields fields;
                fields.direction = k == 0 ? 1 : 0;
                desc.records[1].push_back(Fixtures::TallekRecord(x, static_cast<s16>(kFloorY - kRecordAboveFloor), x,
                                                                 static_cast<s16>(kFloorY + kRecordBelowFloor),
                                                                 fields));
            }
        }
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }
        mLevelEntry = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
        mSavedEntry = *mLevelEntry;
        *mLevelEntry = mWorld.data;

        // The hero's files and the workers'; the files the chisellers are drawn from, which the
        // fixture writes at 16 bits, made 8-bit over a palette, as the game's are, so that 32 of
        // the figures fit in video memory.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{511, 510, 514, 517, 512, 11});
        std::set<u32> ids;
        for (s16 motion : kWorkMotions)
        {
            ids.insert(static_cast<u32>(AnimRec_Mivo(sTallek_motion_anim_ids[motion]).mResourceId));
        }
        for (u32 id : ids)
        {
            Fixtures::AnimResourceDesc file = Fixtures::JexAnimResource(static_cast<s32>(id));
            file.palette.assign(256, 0x8000);
            for (Fixtures::AnimFrame& frame : file.frames)
            {
                frame.depth = 8;
                frame.compression = 0;
                frame.pixelData.reset();
                frame.colours.clear();
                frame.texels.assign(static_cast<std::size_t>(frame.width) * frame.height, 1);
            }
            if (u8** own = mFiles->Handle(static_cast<s32>(id)))
            {
                ResourceManager::Get_Header_49C410(own)->mResourceId = kSetAsideOffset + id;
            }
            u8** made = BenchSupport::PutAnimInHeap(id, file);
            if (!made)
            {
                return;
            }
            mMade.push_back(made);
        }

        pScreenManager_5BB5F4 = mivo_new<ScreenManager>();
        pScreenManager_5BB5F4->BaseGameObject_ctor_4DBFA0(0, 0);
        pScreenManager_5BB5F4->mCameraOffset = gMap_5C3030.CameraWorldPosition();

        voxcall = mivo_new<Voxcall>();
        if (!voxcall)
        {
            return;
        }
        voxcall->ctor_421820();
        pEventSystem_5BC11C = voxcall;

        hero = mivo_new<Jex>();
        if (!hero)
        {
            return;
        }
        hero->ctor_44AD10(0, 85, 57);
        hero->mPosX = FP_FromInteger(kHeroX);
        hero->mPosY = FP_FromInteger(kFloorY);
        hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        hero->mFlags.Clear(BaseGameObject::kUpdatable);
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;
        Events_Reset_422D70();

        for (Path_TLV* tlv = mWorld.path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0); tlv; tlv = Path::Next_TLV_4DB6A0(tlv))
        {
            if (tlv->mTlvType != TlvTypes::Tallek_49)
            {
                continue;
            }
            Tallek* worker = mivo_new<Tallek>();
            if (!worker)
            {
                return;
            }
            worker->ctor_474F30(tlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(tlv)));
            workers.push_back(worker);
        }
        // A few seconds of work, so that the workers chisel and pause out of step as in play.
        for (s32 i = 0; i < 300; ++i)
        {
            BenchSupport::ObjectFrame();
        }
        ok = workers.size() == static_cast<std::size_t>(kWorkers) && !Fault();
    }

    ~ChiselRig()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        delete pScreenManager_5BB5F4;
        for (u8** made : mMade)
        {
            ResourceManager::FreeResource_49C330(made);
        }
        mFiles.reset();
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        Fixtures::DeleteList(gObjList_animations_5C1A24);
        Fixtures::DeleteList(ObjList_5C1B78);
        Fixtures::DeleteList(gBaseZaduzGameObjects_5C1B7C);
        Fixtures::DeleteList(gBaseGameObject_list_BB47C4);
        gBaseGameObject_list_BB47C4 = mObjects;
        gBaseZaduzGameObjects_5C1B7C = mLiving;
        ObjList_5C1B78 = mPlatforms;
        gObjList_animations_5C1A24 = mAnimations;
        gObjList_drawables_5C1124 = mDrawables;
        pScreenManager_5BB5F4 = mScreen;
        sPath_dword_BB47C0 = mSavedPath;
        sCollisions_DArray_5C1128 = mSavedCollisions;
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
        pEventSystem_5BC11C = mSavedVoxcall;
        gMap_5C3030 = mMap;
        sAlertedQelCount_5C3010 = mSavedAlerted;
        sIsQelStandingUp_5C3018 = mSavedStanding;
        if (mLevelEntry)
        {
            *mLevelEntry = mSavedEntry;
        }
    }

    ChiselRig(const ChiselRig&) = delete;
    ChiselRig& operator=(const ChiselRig&) = delete;

    // Every worker chiselling, far from its pause, nobody standing up or alerted.
    void PutBackToChisel()
    {
        for (Tallek* worker : workers)
        {
            worker->RemoveAlerted();
            worker->mBrainIndex = kChiselBrain;
            worker->mBrainSubState = kChiselling;
            worker->mBrainFlags2 &= static_cast<u16>(~Tallek::kStandingUp);
            worker->mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) + kLongAway;
            worker->mCurrentMotion = kChiselMotion;
            worker->mNextMotion = -1;
        }
        sIsQelStandingUp_5C3018 = 0;
        sDelayIdx_5C3014 = 0;
    }

    s32 StandingUp() const
    {
        s32 count = 0;
        for (const Tallek* worker : workers)
        {
            count += (worker->mBrainFlags2 & Tallek::kStandingUp) ? 1 : 0;
        }
        return count;
    }

    const char* Fault() const
    {
        for (const Tallek* worker : workers)
        {
            if (worker->mFlags.Get(BaseGameObject::kDead))
            {
                return "a worker died";
            }
            if (worker->mBrainIndex != kChiselBrain)
            {
                return "a worker left its chisel";
            }
            if (!worker->mCollisionLine)
            {
                return "a worker is off the floor";
            }
        }
        return wrongGreetings ? "a hello stood up other than one worker" : nullptr;
    }

    bool ok = false;
    Jex* hero = nullptr;
    Voxcall* voxcall = nullptr;
    std::vector<Tallek*> workers;
    s64 wrongGreetings = 0;

private:
    DynamicArrayT<BaseGameObject>* mObjects;
    DynamicArrayT<BaseGameObject>* mLiving;
    DynamicArrayT<BaseGameObject>* mPlatforms;
    DynamicArrayT<AnimationBase>* mAnimations;
    DynamicArrayT<BaseGameObject>* mDrawables;
    ScreenManager* mScreen;
    Path* mSavedPath;
    Collisions* mSavedCollisions;
    Jex* mSavedHero;
    BaseGameObject* mSavedControlled;
    Voxcall* mSavedVoxcall;
    Map mMap;
    s16 mSavedAlerted;
    s16 mSavedStanding;
    BenchSupport::InstalledPath mWorld;
    std::unique_ptr<Fixtures::JexResourcesInHeap> mFiles;
    std::vector<u8**> mMade;
    PathData* mLevelEntry = nullptr;
    PathData mSavedEntry{};
};

void BM_32ChisellingWorkersFrame(benchmark::State& state)
{
    BenchSupport::RunInWorld<ChiselRig>(
        state, true, kWorkers,
        [](benchmark::State& s, ChiselRig&) {
            if (!BenchSupport::FloorWalks(s, 0, kLines / 2 - 1))
            {
                return;
            }
            for (auto _ : s)
            {
                BenchSupport::ObjectFrame();
                benchmark::ClobberMemory();
            }
            // What the frames held, looked at once they are measured.
            s64 sparks = 0;
            constexpr s32 kLooks = 64;
            for (s32 frame = 0; frame < kLooks; ++frame)
            {
                BenchSupport::ObjectFrame();
                for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
                {
                    sparks += dynamic_cast<Spark*>(gBaseGameObject_list_BB47C4->ItemAt(i)) ? 1 : 0;
                }
            }
            s.counters["sparks_listed_per_frame"] = static_cast<double>(sparks) / kLooks;
        },
        [](const ChiselRig& rig) { return rig.Fault(); });
}
BENCHMARK(BM_32ChisellingWorkersFrame);

void BM_32ChisellingWorkersHelloFrame(benchmark::State& state)
{
    BenchSupport::RunInWorld<ChiselRig>(
        state, true, kWorkers,
        [](benchmark::State& s, ChiselRig& rig) {
            if (!BenchSupport::FloorWalks(s, 0, kLines / 2 - 1))
            {
                return;
            }
            // Putting the 32 back is a few stores each, measured with the frame.
            for (auto _ : s)
            {
                rig.PutBackToChisel();
                rig.voxcall->PushEvent_4218D0(static_cast<VoxcallEvents>(kHello));
                BenchSupport::ObjectFrame();
                benchmark::ClobberMemory();
                rig.wrongGreetings += rig.StandingUp() == 1 ? 0 : 1;
            }
            // Stood-up workers leave for the listening brain in later frames: put them back.
            rig.PutBackToChisel();
        },
        [](const ChiselRig& rig) { return rig.Fault(); });
}
BENCHMARK(BM_32ChisellingWorkersHelloFrame);

void BM_ChisellingWorkersVideoMemoryCopy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kVideoMemoryBytes);
}
BENCHMARK(BM_ChisellingWorkersVideoMemoryCopy);

} // namespace

} // namespace TallekWorkBench
// ---- end of chiselling workers ----
