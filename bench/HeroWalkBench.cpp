// One engine frame (update, animations, render into the ordering table, removal of the dead) of the
// walking hero alone and with 32 living objects that walk on the lines as he does (a move along the
// line, two wall rays, a floor ray and a record lookup each), over a path of 256 collision lines;
// next to a copy of the 1 MiB of emulated video memory. Also one walker's step next to one bare ray
// on the same lines.

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Psx/Psx.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace HeroWalkBench {

namespace {

constexpr s32 kWalkers = 32;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
// The walkers and the hero go back to the left once they near the camera's right edge.
constexpr s32 kWalkFromX = 400;
// The floor ends with the middle cell at 750, so a step of under 3 units past 700 still lands on
// it.
constexpr s32 kWalkToX = 700;
constexpr std::size_t kVideoMemoryBytes = 1024 * 1024;
constexpr u32 kWalkerResourceId = 4343;
// Written into the resource as its table's offset and passed to Animation_Init_424E10; the two
// have to agree.
constexpr u32 kWalkerTable = 16;

// A living object walking as the hero does.
class Walker : public BaseZaduzGameObject
{
public:
    // Sets place, speed and figure but no line: the caller must fill mCollisionLine and mStart
    // before the first Step.
    void Make(u8** resource, s32 x)
    {
        ctor_408240(0);
        SetType(MivoTypes::eTallek_110);
        Animation_Init_424E10(static_cast<s32>(kWalkerTable), 16, 32, resource, 1, 1);
        mPosX = FP(x);
        mPosY = FP(kFloorY);
        // About 2.78 units a frame, the hero's own speed. A floor piece is 375 / 128, about 2.93
        // wide, so nearly each step crosses to another piece, and a walk from 400 to past 700
        // takes some 109 frames.
        mVelocityX = FP_Divide(FP(25), FP(9));
    }

    // The engine's frame and the single-step benchmark run the same work this way.
    void vUpdate() override { Step(); }

    void Step()
    {
        if (mCollisionLine)
        {
            // The move writes the new place through the pointers and returns the line he is on
            // afterwards, which can be null; that is tested again below.
            mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
        }
        // The results of these rays and the lookup steer nothing. They are asked for their cost,
        // and DoNotOptimize keeps the compiler from dropping them.
        benchmark::DoNotOptimize(WallHit_408750(FP(50), FP(37)));
        benchmark::DoNotOptimize(WallHit_408750(FP(20), FP(37)));
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        benchmark::DoNotOptimize(sCollisions_DArray_5C1128->Raycast_417A60(
            mPosX, FP_Subtract(mPosY, FP(20)), mPosX, FP_Add(mPosY, FP(20)), &line, &hitX, &hitY, 0x1));
        benchmark::DoNotOptimize(sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, mPosX, mPosY, mPosX, mPosY));
        // Past the right limit or off the floor, the walk begins again. Place and line change
        // together, so the next move starts from the piece under his feet; the speed needs no
        // reset, as nothing here alters it.
        if (FP_GetExponent(mPosX) > kWalkToX || !mCollisionLine)
        {
            mPosX = FP(kWalkFromX);
            mPosY = FP(kFloorY);
            mCollisionLine = mStart;
        }
    }

    // The piece of floor under kWalkFromX, where a walk begins again.
    PathLine* mStart = nullptr;
};

class HeroRig
{
public:
    // ok turns true on the last line, so a return on the way leaves it false and the benchmarks
    // skip. The path and collisions come before the hero and walkers, who are given lines out of
    // mCollisions.
    HeroRig()
    {
        BenchSupport::QuietLog quiet;
        if (!BenchSupport::EnsureVideoMemory())
        {
            return;
        }
        BenchSupport::BorrowedRenderer renderer;
        BenchSupport::ResetEngineState();

        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(80);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(80);
        ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(8);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(80);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(80);

        // The floor across the camera in 128 pieces, and 128 walls far above it.
        const std::vector<Fixtures::PathLineDesc> lines =
            BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        const s32 floorPieces = kLines / 2;
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = lines;
        desc.records.resize(3);
        // One record over the whole middle cell, x 375 to 749 and y 0 to 259, so the walkers'
        // lookups at y 200 fall inside it wherever they are on their walk.
        Fixtures::PathRecordDesc record;
        record.kind = 75;
        record.left = kCellWidth;
        record.top = 0;
        record.right = 2 * kCellWidth - 1;
        record.bottom = kCellHeight - 1;
        record.payload.assign(4, 0);
        desc.records[1] = {record};
        mLayout = Fixtures::WritePathResource(desc);

        mData = PathData{};
        mData.objectOffset = mLayout.objectOffset;
        mData.indexTableOffset = mLayout.indexTableOffset;
        BenchSupport::PutMapInMiddleCamera(mData, kCellWidth, kCellHeight);

        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, 1,
                                                                 static_cast<u32>(mLayout.bytes.size()));
        if (!handle)
        {
            return;
        }
        // The bytes must be in the block before Init_4DB200 receives the handle.
        std::memcpy(*handle, mLayout.bytes.data(), mLayout.bytes.size());
        mPath.ctor_4DB170();
        mPath.Init_4DB200(&mData, LevelIds::eMenu_0, 1, 1, handle);
        sPath_dword_BB47C0 = &mPath;
        mInfo = CollisionInfo{};
        mInfo.collisionOffset = mLayout.collisionOffset;
        mInfo.lineCount = static_cast<u32>(lines.size());
        // The lines are read from mLayout's own bytes, not from the copy in the resource heap.
        mCollisions.ctor_418930(&mInfo, mLayout.bytes.data(), static_cast<u32>(mLayout.bytes.size()));
        sCollisions_DArray_5C1128 = &mCollisions;

        // Loaded before the hero is constructed and held by the rig, so the files stay for as long
        // as he is used.
        mHeroFiles = std::make_unique<Fixtures::JexResourcesInHeap>();
        Fixtures::AnimResourceDesc figure = Fixtures::JexAnimResource(55);
        // Cut to a single table, placed where the walkers' Animation_Init_424E10 call looks for
        // it.
        figure.tables.resize(1);
        figure.tables[0].offset = kWalkerTable;
        const std::vector<u8> bytes = Fixtures::WriteAnimResource(figure).bytes;
        u8** walkerAnim = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, kWalkerResourceId,
                                                                     static_cast<u32>(bytes.size()));
        if (!walkerAnim)
        {
            return;
        }
        std::memcpy(*walkerAnim, bytes.data(), bytes.size());

        hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = hero;
        hero->mJexFlags = 0;
        // The piece of floor under x.
        const auto pieceAt = [&](s32 x) { return &mCollisions.mPathLines[(x - kCellWidth) * floorPieces / kCellWidth]; };
        // For x 400 this is 25 * 128 / 375 = 8 after rounding down, and piece 8 spans about 398.4
        // to 401.4.
        heroStart = pieceAt(kWalkFromX);
        for (s32 i = 0; i < kWalkers; ++i)
        {
            Walker* walker = mivo_new<Walker>();
            // Spread 9 units apart, the last of the 32 starts at 400 + 31 * 9 = 679, still short
            // of the limit of 700. They are therefore on different pieces at first and turn back
            // on different frames.
            walker->Make(walkerAnim, kWalkFromX + i * 9);
            walker->mCollisionLine = pieceAt(kWalkFromX + i * 9);
            // Every walk begins again where the hero's does.
            walker->mStart = heroStart;
            walkers.push_back(walker);
        }
        PutHeroBack();
        // Held from here on, so the hero keeps walking right without input being set again for
        // each frame.
        Input().mPads[0].mHeld = InputCommands::eRight;
        ok = true;
    }

    // Needs heroStart. Frame takes motion 1 as walking, so it is set here along with the speed,
    // which a change of motion may have altered. The changed flag is added with an or, leaving his
    // other flags as they are.
    void PutHeroBack()
    {
        hero->mPosX = FP(kWalkFromX);
        hero->mPosY = FP(kFloorY);
        hero->mCollisionLine = heroStart;
        hero->mCurrentMotion = 1;
        hero->mVelocityX = FP_Divide(FP(25), FP(9));
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    }

    // One engine frame; the walkers take part only when asked.
    void Frame(bool withWalkers)
    {
        // Both frame benchmarks share one rig and can run in either order, so the flags are set
        // anew on each frame instead of being trusted from the last. The loop is timed in both
        // cases, which keeps the two comparable.
        for (Walker* walker : walkers)
        {
            if (withWalkers)
            {
                walker->mFlags.Set(BaseGameObject::kUpdatable);
                walker->mFlags.Set(BaseGameObject::kDrawable);
            }
            else
            {
                walker->mFlags.Clear(BaseGameObject::kUpdatable);
                walker->mFlags.Clear(BaseGameObject::kDrawable);
            }
        }
        BenchSupport::ObjectFrame();
        // Leaving motion 1 for whatever reason restarts him as well, so the frames go on measuring
        // a walk.
        if (FP_GetExponent(hero->mPosX) > kWalkToX || hero->mCurrentMotion != 1)
        {
            PutHeroBack();
        }
    }

    bool ok = false;
    Jex* hero = nullptr;
    PathLine* heroStart = nullptr;
    // In order of their starting place; the front one serves the single-step and bare-ray
    // benchmarks.
    std::vector<Walker*> walkers;

private:
    // The path and the collisions are handed pointers to these, so they are members and not locals
    // of the constructor.
    Fixtures::PathResourceLayout mLayout;
    PathData mData{};
    CollisionInfo mInfo{};
    Path mPath{};
    Collisions mCollisions{};
    std::unique_ptr<Fixtures::JexResourcesInHeap> mHeroFiles;
};

// Built on the first call and kept, so hero and walkers carry on from where the previous benchmark
// left them. A failed setup is not repeated.
HeroRig& Rig()
{
    static HeroRig rig;
    return rig;
}

void BM_HeroAnd32WalkersFrame(benchmark::State& state)
{
    // The rig lives for the whole run; the renderer only while a benchmark uses it.
    BenchSupport::BorrowedRenderer renderer;
    HeroRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("the rig could not be set up");
        return;
    }
    BenchSupport::QuietLog quiet;
    // Pieces 0 to 127 are the floor; the walls come after them.
    if (!BenchSupport::FloorWalks(state, 0, kLines / 2 - 1))
    {
        return;
    }
    for (auto _ : state)
    {
        // The gap between this and the hero's frame alone is what 32 walkers cost in update,
        // animation and drawing.
        rig.Frame(true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HeroAnd32WalkersFrame);

void BM_HeroFrameAlone(benchmark::State& state)
{
    BenchSupport::BorrowedRenderer renderer;
    HeroRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("the rig could not be set up");
        return;
    }
    BenchSupport::QuietLog quiet;
    if (!BenchSupport::FloorWalks(state, 0, kLines / 2 - 1))
    {
        return;
    }
    for (auto _ : state)
    {
        rig.Frame(false);
        benchmark::ClobberMemory();
    }
    // Whatever the hero leaves behind (dust, sounds) is removed by the frame, so nothing piles up.
    state.counters["objects"] = static_cast<double>(gBaseGameObject_list_BB47C4->Size());
}
BENCHMARK(BM_HeroFrameAlone);

// A yardstick for the machine's speed that needs no rig, so it gives a figure even where the rig
// cannot be set up.
void BM_VideoMemoryCopy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kVideoMemoryBytes);
}
BENCHMARK(BM_VideoMemoryCopy);

void BM_OneWalkerStep(benchmark::State& state)
{
    BenchSupport::BorrowedRenderer renderer;
    HeroRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("the rig could not be set up");
        return;
    }
    if (!BenchSupport::FloorWalks(state, 0, kLines / 2 - 1))
    {
        return;
    }
    Walker* walker = rig.walkers.front();
    for (auto _ : state)
    {
        // Called directly and not through a frame, so no animation step or drawing is in the
        // figure.
        walker->Step();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OneWalkerStep);

void BM_BareRay(benchmark::State& state)
{
    HeroRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("the rig could not be set up");
        return;
    }
    // The walker stands still in this loop: the same ray is repeated from wherever he was left.
    Walker* walker = rig.walkers.front();
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    for (auto _ : state)
    {
        // The same ray as the floor ray in Walker's Step, from 20 above the feet to 20 below, so
        // the two figures show how much of a step goes beyond one ray.
        benchmark::DoNotOptimize(sCollisions_DArray_5C1128->Raycast_417A60(
            walker->mPosX, FP_Subtract(walker->mPosY, FP(20)), walker->mPosX, FP_Add(walker->mPosY, FP(20)), &line,
            &hitX, &hitY, 0x1));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareRay);

} // namespace

} // namespace HeroWalkBench
