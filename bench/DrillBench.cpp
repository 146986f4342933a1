// A drill's search for something to hurt, in a camera with 500 living objects standing in its
// column just above its cutting edge: each of them passes every test but the last, so the search
// works out every one's bounding box and walks the whole list without finding a target, its most
// costly frame. Measured against a bare pass over the same list that reads each object's flags and
// bounding box, in the same run; "per_object_ns" is either one's time per living object.
//
// Nothing here allocates: no target is found, so no blood is made and no sound is played.

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/Drill.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/DrillFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace DrillBench {

namespace {

constexpr s32 kLiving = 500;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
// A downward drill resting at (512, 60): its cutting box runs from x 496 to 528 and y 46 to 60.
constexpr s16 kDrillLeft = 500;
constexpr s16 kDrillTop = 60;
constexpr s16 kDrillRight = 600;
constexpr s16 kDrillBottom = 160;
// The living objects' feet: their boxes end just above the cutting box.
constexpr s16 kStandY = 40;
constexpr s32 kColumnLeft = 497;
constexpr s32 kColumnWidth = 30;

// A living object that the drill would hurt if it reached it; its own update does nothing.
class Bystander : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, s32 n)
    {
        ctor_408240(0);
        BenchSupport::GiveSmallFigure(*this, resource);
        mLivingFlags |= kCanSetOffExplosives;
        mPosX = FP_FromInteger(kColumnLeft + n % kColumnWidth);
        mPosY = FP_FromInteger(kStandY);
    }
};

// The camera with the drill and the living objects, for as long as it lives; the globals it
// replaces come back afterwards.
class DrillWorld
{
public:
    DrillWorld()
    {
        u8** figureRes = nullptr;
        if (!BenchSupport::PutAnimInHeap(Fixtures::kDrillResourceId, Fixtures::DrillAnimation()) ||
            !(figureRes = BenchSupport::PutSmallFigureInHeap()))
        {
            return;
        }

        Fixtures::DrillFields fields;
        fields.onSpeed = 5;
        mRecord = BenchSupport::LoneRecord(TlvTypes::Drill_90, Fixtures::DrillRecord(kDrillLeft, kDrillTop, kDrillRight,
                                                                                      kDrillBottom, fields));
        drill = mivo_new<Drill>();
        drill->ctor_4200D0(reinterpret_cast<Path_TLV*>(mRecord.data()), -1);
        for (s32 n = 0; n < kLiving; ++n)
        {
            mivo_new<Bystander>()->Make(figureRes, n);
        }
        ok = !drill->mFlags.Get(BaseGameObject::kDead) && gBaseZaduzGameObjects_5C1B7C->Size() == kLiving &&
             drill->DamageTouchingObjects_421060() == 0;
    }

    bool ok = false;
    Drill* drill = nullptr;

private:
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kLiving + 16, kLiving + 16};
    std::vector<u8> mRecord;
};

template <class Run>
void RunInDrillWorld(benchmark::State& state, Run&& run)
{
    BenchSupport::RunInWorld<DrillWorld>(state, false, kLiving, run, [](const DrillWorld& world) {
        return world.drill->DamageTouchingObjects_421060() != 0 ? "the drill found something to hurt" : nullptr;
    });
}

// The drill's search over the whole list.
void BM_DrillDamageSearchAmong500Living(benchmark::State& state)
{
    RunInDrillWorld(state, [](benchmark::State& state, DrillWorld& world) {
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(world.drill->DamageTouchingObjects_421060());
            benchmark::ClobberMemory();
        }
    });
}
BENCHMARK(BM_DrillDamageSearchAmong500Living);

// The baseline: one pass over the same list that reads each object's flags and bounding box.
void BM_BarePassOverLivingListReadingBoxes(benchmark::State& state)
{
    RunInDrillWorld(state, [](benchmark::State& state, DrillWorld&) {
        BenchSupport::BarePassOverList(state, gBaseZaduzGameObjects_5C1B7C, [](BaseGameObject* obj) {
            auto* living = static_cast<BaseZaduzGameObject*>(obj);
            if (!living->mFlags.Get(BaseGameObject::kDrawable))
            {
                return 0;
            }
            PSX_RECT rect{};
            living->vGetBoundingRect(&rect, 1);
            return rect.x + rect.h;
        });
    });
}
BENCHMARK(BM_BarePassOverLivingListReadingBoxes);

} // namespace

} // namespace DrillBench
