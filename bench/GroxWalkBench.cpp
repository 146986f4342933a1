// One walking guard's update (its brain, its walking motion with the wall rays, the move along the
// floor line, the footfall sounds, the record lookup at its new place) and its animation step, over
// a path of 256 collision lines; next to one bare ray on the same lines.

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace GroxWalkBench {

namespace {

// The first half, pieces 0 to 127, is the floor that is handed to FloorWalks; the other half is
// high walls, which give the rays more lines to sort through.
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
// The guard goes back to the left once it nears the camera's right edge.
constexpr s16 kWalkFromX = 412;
// The middle cell runs from 375 to 749, so turning back past 700 keeps the guard on the floor and
// inside that camera.
constexpr s32 kWalkToX = 700;

class GroxRig
{
public:
    // An early return leaves ok false, and the benchmarks then skip with an error instead of
    // timing a half-built world. The order matters: lists first, then the path, the animations and
    // last the guard, who is built from a record in that path.
    GroxRig()
    {
        BenchSupport::QuietLog quiet;
        if (!BenchSupport::EnsureVideoMemory())
        {
            return;
        }
        BenchSupport::BorrowedRenderer renderer;
        BenchSupport::ResetEngineState();

        mObjects = Fixtures::NewList<BaseGameObject>(16);
        mLiving = Fixtures::NewList<BaseGameObject>(16);
        mPlatforms = Fixtures::NewList<BaseGameObject>(4);
        mAnimations = Fixtures::NewList<AnimationBase>(16);
        mDrawables = Fixtures::NewList<BaseGameObject>(16);
        // With ok still false this call sets just the five lists; the map, path and collisions are
        // not there to be put back yet.
        Install();

        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        // One set of records per cell; index 1 is the middle cell, where x 412 lies.
        desc.records.resize(3);
        Fixtures::GroxFields fields;
        fields.startDirection = 1;
        desc.records[1] = {Fixtures::GroxPathRecord(kWalkFromX, kFloorY, fields)};
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }
        // Taken after the world is installed, so the copy holds the map that Install later
        // restores.
        mMap = gMap_5C3030;

        for (s32 id : {412, 414})
        {
            const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::GroxAnimation(id)).bytes;
            u8** anim = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, static_cast<u32>(id),
                                                                   static_cast<u32>(bytes.size()));
            if (!anim)
            {
                return;
            }
            std::memcpy(*anim, bytes.data(), bytes.size());
        }

        Path_TLV* record = mWorld.path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        if (!record)
        {
            return;
        }
        guard = mivo_new<Grox>();
        guard->ctor_4B1370(record, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(record)));
        // A guard without a floor line could not be walked or put back, so the rig counts as
        // failed.
        if (guard->mFlags.Get(BaseGameObject::kDead) || !guard->mCollisionLine)
        {
            return;
        }
        // Saved before the first step moves him on to other pieces; PutBack needs it.
        mStart = guard->mCollisionLine;
        // Set once: PutBack restores place, line and motion but leaves the brain alone.
        guard->SetBrain(&Grox::Brain_Walking_21_4BE0C0);
        PutBack();
        ok = true;
    }

    // Other rigs of the run replace the engine's lists, path and map: each benchmark puts this
    // rig's back first.
    void Install()
    {
        gBaseGameObject_list_BB47C4 = mObjects;
        gBaseZaduzGameObjects_5C1B7C = mLiving;
        ObjList_5C1B78 = mPlatforms;
        gObjList_animations_5C1A24 = mAnimations;
        gObjList_drawables_5C1124 = mDrawables;
        // ok doubles as the sign that mMap and mWorld are filled, so a failed or half-built rig
        // never overwrites the engine's map with an empty one.
        if (ok)
        {
            gMap_5C3030 = mMap;
            sPath_dword_BB47C0 = &mWorld.path;
            sCollisions_DArray_5C1128 = &mWorld.collisions;
            // Another rig may have left its hero here, and this one has none.
            sControlledCharacter_5C1B8C = nullptr;
        }
    }

    // Position and line are restored together, because the walk goes on from the line he is said
    // to stand on. Motion 2 is the one Step accepts as walking; with another value he would be
    // sent back after each frame and never get anywhere. The animation is refreshed last, once the
    // motion is in place.
    void PutBack()
    {
        ++walksBegun;
        guard->mPosX = FP(kWalkFromX);
        guard->mPosY = FP(kFloorY);
        guard->mCollisionLine = mStart;
        guard->mNextMotion = -1;
        guard->mCurrentMotion = 2;
        guard->vUpdateAnim_4B1320();
    }

    // The guard's frame: its update, then the animations' step.
    void Step()
    {
        guard->vUpdate();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        // Whole units are compared, so he walks on at 700.9 and goes back at 701. A change to
        // another motion also starts a new walk, which keeps the measured work that of walking.
        if (FP_GetExponent(guard->mPosX) > kWalkToX || guard->mCurrentMotion != 2)
        {
            PutBack();
        }
    }

    bool ok = false;
    Grox* guard = nullptr;
    // Walks across the camera started: one in about every 100 frames while the guard walks.
    s64 walksBegun = 0;

private:
    // Install points the engine's globals into this member, so it has to live as long as the rig.
    BenchSupport::InstalledPath mWorld;
    PathLine* mStart = nullptr;
    Map mMap;
    DynamicArrayT<BaseGameObject>* mObjects = nullptr;
    DynamicArrayT<BaseGameObject>* mLiving = nullptr;
    DynamicArrayT<BaseGameObject>* mPlatforms = nullptr;
    DynamicArrayT<AnimationBase>* mAnimations = nullptr;
    DynamicArrayT<BaseGameObject>* mDrawables = nullptr;
};

// Built on the first call and shared by both benchmarks. A failed setup is not tried again: ok
// stays false for the rest of the run.
GroxRig& Rig()
{
    static GroxRig rig;
    return rig;
}

void BM_OneWalkingGuardUpdate(benchmark::State& state)
{
    BenchSupport::BorrowedRenderer renderer;
    GroxRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("the rig could not be set up");
        return;
    }
    rig.Install();
    BenchSupport::QuietLog quiet;
    if (!BenchSupport::FloorWalks(state, 0, kLines / 2 - 1))
    {
        return;
    }
    // The rig outlives a single call of this function, so the count is taken as a difference.
    const s64 walksBefore = rig.walksBegun;
    for (auto _ : state)
    {
        rig.Step();
        benchmark::ClobberMemory();
    }
    // About 0.01 is a steady walk; a value near 1 means he is put back on nearly each frame and
    // the timing is not that of a walk.
    state.counters["walks_per_frame"] =
        static_cast<double>(rig.walksBegun - walksBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OneWalkingGuardUpdate);

void BM_GuardBareRay(benchmark::State& state)
{
    GroxRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("the rig could not be set up");
        return;
    }
    rig.Install();
    // Nothing moves him in this loop, so the same ray is cast over and over from where the last
    // step left him.
    const Grox* guard = rig.guard;
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    for (auto _ : state)
    {
        // From 20 above his feet to 20 below: at y 200 the ray runs from 180 to 220 and crosses
        // the floor.
        benchmark::DoNotOptimize(sCollisions_DArray_5C1128->Raycast_417A60(
            guard->mPosX, FP_Subtract(guard->mPosY, FP(20)), guard->mPosX, FP_Add(guard->mPosY, FP(20)), &line, &hitX,
            &hitY, 0x1));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GuardBareRay);

} // namespace

} // namespace GroxWalkBench
