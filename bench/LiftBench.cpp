// A moving lift among 500 living objects, five of them riding it: the lift's update walks the
// whole living list to carry its riders. Measured against a bare pass over the same list that reads
// each object's platform id, in the same run; "per_object_ns" is either one's time per listed
// object. The lift is pushed by a rider each frame, up and down in turns of 64 frames, so it keeps
// moving between floors without leaving its shaft. The shaft has no floor records in the path
// (there is no path), so the floor search finds none and the lift moves freely.

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "fixtures/LiftFiles.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/PathRecords.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr s32 kLiving = 500;
constexpr s32 kRiders = 5;
constexpr s32 kTurnFrames = 64;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;

class Bystander : public BaseZaduzGameObject
{
public:
    void Make(s32 n)
    {
        ctor_408240(0);
        mPosX = FP(kCellWidth + n % kCellWidth);
        mPosY = FP(100);
    }
};

// The camera with the lift and the living objects, for as long as it lives; the globals it replaces
// come back afterwards.
class LiftWorld
{
public:
    LiftWorld()
        : mObjects(gBaseGameObject_list_BB47C4),
          mLiving(gBaseZaduzGameObjects_5C1B7C),
          mPlatforms(ObjList_5C1B78),
          mAnimations(gObjList_animations_5C1A24),
          mDrawables(gObjList_drawables_5C1124),
          mPath(sPath_dword_BB47C0),
          mMap(gMap_5C3030)
    {
        BenchSupport::ResetEngineState();
        BenchSupport::PutMapInMiddleCamera(mData, kCellWidth, kCellHeight);
        sPath_dword_BB47C0 = nullptr;
        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(kLiving + 16);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(kLiving + 16);
        ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(20);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(16);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(16);
        mFiles = std::make_unique<Fixtures::LiftResourcesInHeap>();

        // The record the lift is built from, as the path would hold it.
        const Fixtures::PathRecordDesc desc = Fixtures::LiftPointRecord(494, 100, 630, 130, 1, 1, 4);
        mRecord.assign(sizeof(Path_TLV) + desc.payload.size(), 0);
        Path_TLV head{};
        head.mLength = static_cast<s16>(mRecord.size());
        head.mTlvType = TlvTypes::LiftPoint_7;
        head.mTopLeft = PSX_Point{desc.left, desc.top};
        head.mBottomRight = PSX_Point{desc.right, desc.bottom};
        std::memcpy(mRecord.data(), &head, sizeof(head));
        std::memcpy(mRecord.data() + sizeof(head), desc.payload.data(), desc.payload.size());

        lift = mivo_new<LiftPoint>();
        lift->ctor_461030(reinterpret_cast<Path_TLV*>(mRecord.data()), -1);
        for (s32 n = 0; n < kLiving - 1; ++n)
        {
            auto* obj = mivo_new<Bystander>();
            obj->Make(n);
            if (n % ((kLiving - 1) / kRiders) == 0)
            {
                obj->mPlatformId = lift->mObjectId;
            }
        }
        ok = !lift->mFlags.Get(BaseGameObject::kDead) && gBaseZaduzGameObjects_5C1B7C->Size() == kLiving;
    }

    ~LiftWorld()
    {
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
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
        sPath_dword_BB47C0 = mPath;
        gMap_5C3030 = mMap;
    }

    LiftWorld(const LiftWorld&) = delete;
    LiftWorld& operator=(const LiftWorld&) = delete;

    // A rider's push for the frame.
    void Push(s64 frame) const
    {
        const s32 direction = (frame / kTurnFrames) % 2 == 0 ? 1 : -1;
        lift->vMove_4626A0(FixedPoint{}, FP(direction), 0);
    }

    bool ok = false;
    LiftPoint* lift = nullptr;

private:
    DynamicArrayT<BaseGameObject>* mObjects;
    DynamicArrayT<BaseGameObject>* mLiving;
    DynamicArrayT<BaseGameObject>* mPlatforms;
    DynamicArrayT<AnimationBase>* mAnimations;
    DynamicArrayT<BaseGameObject>* mDrawables;
    Path* mPath;
    Map mMap;
    PathData mData{};
    std::unique_ptr<Fixtures::LiftResourcesInHeap> mFiles;
    std::vector<u8> mRecord;
};

void ReportPerObject(benchmark::State& state)
{
    state.counters["per_object_ns"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLiving,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The benchmark's loop, run(state, world), in a world of its own with the log quiet; withRenderer
// borrows the software renderer for it, which the engine's frame needs.
template <class Run>
void RunInLiftWorld(benchmark::State& state, bool withRenderer, Run&& run)
{
    BenchSupport::QuietLog quiet;
    if (!BenchSupport::EnsureVideoMemory())
    {
        state.SkipWithError("no video memory");
        return;
    }
    std::optional<BenchSupport::BorrowedRenderer> renderer;
    if (withRenderer)
    {
        renderer.emplace();
    }
    LiftWorld world;
    if (!world.ok)
    {
        state.SkipWithError("the world could not be set up");
        return;
    }
    run(state, world);
    ReportPerObject(state);
}

// The lift's own update: its move, the walk over the living list, its ropes and wheel.
void BM_LiftUpdateAmong500Living(benchmark::State& state)
{
    RunInLiftWorld(state, false, [](benchmark::State& state, LiftWorld& world) {
        s64 frame = 0;
        for (auto _ : state)
        {
            world.Push(frame++);
            world.lift->vUpdate();
            benchmark::ClobberMemory();
        }
    });
}
BENCHMARK(BM_LiftUpdateAmong500Living);

// The baseline: one pass over the same list that reads each object's platform id.
void BM_BarePassOverLivingList(benchmark::State& state)
{
    RunInLiftWorld(state, false, [](benchmark::State& state, LiftWorld& world) {
        const s32 liftId = world.lift->mObjectId;
        for (auto _ : state)
        {
            s32 riders = 0;
            for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
            {
                auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
                if (!obj)
                {
                    break;
                }
                riders += obj->mPlatformId == liftId ? 1 : 0;
            }
            benchmark::DoNotOptimize(riders);
            benchmark::ClobberMemory();
        }
    });
}
BENCHMARK(BM_BarePassOverLivingList);

// The lift in the engine's own frame: every object's update (the bystanders do nothing), the
// animations, the render into the ordering table and the removal of the dead.
void BM_LiftEngineFrameAmong500Living(benchmark::State& state)
{
    RunInLiftWorld(state, true, [](benchmark::State& state, LiftWorld& world) {
        s64 frame = 0;
        for (auto _ : state)
        {
            world.Push(frame++);
            BenchSupport::ObjectFrame();
            benchmark::ClobberMemory();
        }
    });
}
BENCHMARK(BM_LiftEngineFrameAmong500Living);

} // namespace
