// A foot switch that any living object presses, in a camera with 500 living objects spread across
// its width. None of them stands on the plate (they walk a ledge above it), so every frame the
// plate's update walks the whole object list looking for feet on it: its most costly frame, and
// the one it spends waiting. Measured against a bare pass over the same list that reads each
// object's flags and the living ones' x, in the same run; "per_object_ns" is either one's time per
// living object. Next to them, the plate in the engine's own frame (every object's update, the
// animations, the render into the ordering table and the removal of the dead).
//
// Nothing here allocates per frame. The plate gives off its sparks and debris once per loop of its
// idle animation (every fourth frame with the fixture's animation), which the game does too; those
// effects are removed at the end of their frame.

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/FootSwitch.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/FootSwitchFiles.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/PathRecords.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr s32 kLiving = 500;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
// The plate's record, in the middle camera: the plate stands at (560, 200).
constexpr s16 kPlateLeft = 540;
constexpr s16 kPlateRight = 580;
constexpr s16 kFloorY = 200;
// The ledge the living objects walk, clear of the plate's box.
constexpr s16 kLedgeY = 140;

// A living object with the plate's idle animation for a body; its own update does nothing.
class Bystander : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, s32 n)
    {
        ctor_408240(0);
        const FlatAnimRecord rec = AnimRec_Mivo(770);
        Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, resource, 1, 1);
        mPosX = FP_FromInteger(kCellWidth + (n * kCellWidth) / kLiving);
        mPosY = FP_FromInteger(kLedgeY);
    }
};

// The camera with the plate and the living objects, for as long as it lives; the globals it
// replaces come back afterwards.
class PlateWorld
{
public:
    PlateWorld()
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
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(kLiving + 16);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(kLiving + 16);

        const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::FootSwitchAnimation()).bytes;
        u8** resource = ResourceManager::Alloc_New_Resource_49BED0(
            ResourceManager::Resource_Anim, Fixtures::kFootSwitchResourceId, static_cast<u32>(bytes.size()));
        if (!resource)
        {
            return;
        }
        std::memcpy(*resource, bytes.data(), bytes.size());

        // The record the plate is built from, as the path would hold it.
        const Fixtures::PathRecordDesc desc =
            Fixtures::FootSwitchRecord(kPlateLeft, kFloorY - 20, kPlateRight, kFloorY, 30, 2, FootSwitch::eAnyone_1);
        mRecord.assign(sizeof(Path_TLV) + desc.payload.size(), 0);
        Path_TLV head{};
        head.mLength = static_cast<s16>(mRecord.size());
        head.mTlvType = TlvTypes::FootSwitch_34;
        head.mTopLeft = PSX_Point{desc.left, desc.top};
        head.mBottomRight = PSX_Point{desc.right, desc.bottom};
        std::memcpy(mRecord.data(), &head, sizeof(head));
        std::memcpy(mRecord.data() + sizeof(head), desc.payload.data(), desc.payload.size());

        plate = mivo_new<FootSwitch>();
        plate->ctor_4DE090(reinterpret_cast<Path_TLV*>(mRecord.data()), -1);
        for (s32 n = 0; n < kLiving; ++n)
        {
            mivo_new<Bystander>()->Make(resource, n);
        }
        ok = !plate->mFlags.Get(BaseGameObject::kDead) && gBaseZaduzGameObjects_5C1B7C->Size() == kLiving;
    }

    ~PlateWorld()
    {
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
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
        BenchSupport::ResetEngineState();
    }

    PlateWorld(const PlateWorld&) = delete;
    PlateWorld& operator=(const PlateWorld&) = delete;

    bool ok = false;
    FootSwitch* plate = nullptr;

private:
    DynamicArrayT<BaseGameObject>* mObjects;
    DynamicArrayT<BaseGameObject>* mLiving;
    DynamicArrayT<BaseGameObject>* mPlatforms;
    DynamicArrayT<AnimationBase>* mAnimations;
    DynamicArrayT<BaseGameObject>* mDrawables;
    Path* mPath;
    Map mMap;
    PathData mData{};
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
void RunInPlateWorld(benchmark::State& state, bool withRenderer, Run&& run)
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
    PlateWorld world;
    if (!world.ok)
    {
        state.SkipWithError("the world could not be set up");
        return;
    }
    run(state, world);
    if (world.plate->mState != FootSwitch::eWaitForStepOnMe_0)
    {
        state.SkipWithError("something pressed the plate");
        return;
    }
    ReportPerObject(state);
}

// The plate's own update: the walk over the whole list. Its idle animation stays on one frame, as
// nothing animates it here.
void BM_FootSwitchUpdateAmong500Living(benchmark::State& state)
{
    RunInPlateWorld(state, false, [](benchmark::State& state, PlateWorld& world) {
        for (auto _ : state)
        {
            world.plate->vUpdate();
            benchmark::ClobberMemory();
        }
    });
}
BENCHMARK(BM_FootSwitchUpdateAmong500Living);

// The baseline: one pass over the same list that reads each object's flags and the living ones' x.
void BM_BarePassOverObjectListReadingX(benchmark::State& state)
{
    RunInPlateWorld(state, false, [](benchmark::State& state, PlateWorld&) {
        for (auto _ : state)
        {
            s32 sum = 0;
            for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
            {
                BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
                if (!obj)
                {
                    break;
                }
                if (obj->mFlags.Get(BaseGameObject::kIsZaduzObject))
                {
                    sum += FP_GetExponent(static_cast<BaseZaduzGameObject*>(obj)->mPosX);
                }
            }
            benchmark::DoNotOptimize(sum);
            benchmark::ClobberMemory();
        }
    });
}
BENCHMARK(BM_BarePassOverObjectListReadingX);

// The plate in the engine's own frame among the same objects.
void BM_FootSwitchEngineFrameAmong500Living(benchmark::State& state)
{
    RunInPlateWorld(state, true, [](benchmark::State& state, PlateWorld&) {
        for (auto _ : state)
        {
            BenchSupport::ObjectFrame();
            benchmark::ClobberMemory();
        }
    });
}
BENCHMARK(BM_FootSwitchEngineFrameAmong500Living);

} // namespace
