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
#include "fixtures/Mivo/FootSwitchFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace FootSwitchBench {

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

// The living objects have the plate's idle animation for a body.
constexpr s32 kBodyAnim = 770;

// The camera with the plate and the living objects, for as long as it lives; the globals it
// replaces come back afterwards.
class PlateWorld
{
public:
    PlateWorld()
    {
        u8** resource = BenchSupport::PutAnimInHeap(Fixtures::kFootSwitchResourceId, Fixtures::FootSwitchAnimation());
        if (!resource)
        {
            return;
        }

        mRecord = BenchSupport::LoneRecord(
            TlvTypes::FootSwitch_34,
            Fixtures::FootSwitchRecord(kPlateLeft, kFloorY - 20, kPlateRight, kFloorY, 30, 2, FootSwitch::eAnyone_1));
        plate = mivo_new<FootSwitch>();
        plate->ctor_4DE090(reinterpret_cast<Path_TLV*>(mRecord.data()), -1);
        for (s32 n = 0; n < kLiving; ++n)
        {
            mivo_new<BenchSupport::SpreadBystander>()->Make(resource, kBodyAnim, n, kLiving, kCellWidth, kLedgeY);
        }
        ok = !plate->mFlags.Get(BaseGameObject::kDead) && gBaseZaduzGameObjects_5C1B7C->Size() == kLiving;
    }

    bool ok = false;
    FootSwitch* plate = nullptr;

private:
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kLiving + 16, kLiving + 16};
    std::vector<u8> mRecord;
};

// The benchmark's loop, run(state, world), in a world of its own; the plate must still wait for
// feet afterwards.
template <class Run>
void RunInPlateWorld(benchmark::State& state, bool withRenderer, Run&& run)
{
    BenchSupport::RunInWorld<PlateWorld>(state, withRenderer, kLiving, run, [](const PlateWorld& world) {
        return world.plate->mState != FootSwitch::eWaitForStepOnMe_0 ? "something pressed the plate" : nullptr;
    });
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
        BenchSupport::BarePassOverList(state, gBaseGameObject_list_BB47C4, [](BaseGameObject* obj) {
            return obj->mFlags.Get(BaseGameObject::kIsZaduzObject)
                       ? FP_GetExponent(static_cast<BaseZaduzGameObject*>(obj)->mPosX)
                       : 0;
        });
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

} // namespace FootSwitchBench
