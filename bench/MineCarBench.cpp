// A full-size mine car in a camera with 500 living objects spread across its width on a ledge above
// it, so that none lies under the car: its run-over search walks the whole object list, asks every
// living object of its plane for its bounding rectangle and finds nothing to hit, as it does every
// update it moves or falls. Measured against a bare pass over the same list that reads each
// object's flags and the living ones' bounding rectangles, in the same run; "per_object_ns" is
// either one's time per living object.
//
// Nothing here allocates per pass.

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/MineCar.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/MineCarFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace MineCarBench {

namespace {

constexpr s32 kLiving = 500;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
// The car's record, in the middle camera: the car stands at (562, 200).
constexpr s16 kCarX = 562;
constexpr s16 kFloorY = 200;
// The ledge the living objects stand on, clear of the car's box.
constexpr s16 kLedgeY = 140;
constexpr s32 kBodyAnim = 249;

// A living object with the car's ridden body for a body, on the ledge; it counts the damage it is
// dealt.
class Bystander : public BenchSupport::SpreadBystander
{
public:
    s16 vTakeDamage(BaseGameObject*) override
    {
        ++mHits;
        return 1;
    }
    s32 mHits = 0;
};

class CarWorld
{
public:
    CarWorld()
        : mCollisions(sCollisions_DArray_5C1128)
    {
        // No lines: the car stands where its record puts it.
        sCollisions_DArray_5C1128 = nullptr;
        u8** resource = BenchSupport::PutAnimInHeap(Fixtures::kMineCarResourceId, Fixtures::MineCarAnimation());
        if (!resource)
        {
            return;
        }

        mRecord = BenchSupport::LoneRecord(TlvTypes::MineCar_93,
                                           Fixtures::MineCarRecord(kCarX, kFloorY, kCarX + 20, kFloorY + 20, 0));
        car = mivo_new<MineCar>();
        car->ctor_46BC80(reinterpret_cast<Path_TLV*>(mRecord.data()), -1, 0, 0, 0);
        car->mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kBodyAnim).mFrameTableOffset, nullptr);
        for (s32 n = 0; n < kLiving; ++n)
        {
            auto* b = mivo_new<Bystander>();
            b->Make(resource, kBodyAnim, n, kLiving, kCellWidth, kLedgeY);
            bystanders.push_back(b);
        }
        ok = !car->mFlags.Get(BaseGameObject::kDead) && gBaseZaduzGameObjects_5C1B7C->Size() == kLiving + 1;
    }

    ~CarWorld() { sCollisions_DArray_5C1128 = mCollisions; }

    bool ok = false;
    MineCar* car = nullptr;
    std::vector<Bystander*> bystanders;

private:
    Collisions* mCollisions;
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kLiving + 16, kLiving + 16};
    std::vector<u8> mRecord;
};

template <class Run>
void RunInCarWorld(benchmark::State& state, Run&& run)
{
    BenchSupport::RunInWorld<CarWorld>(state, false, kLiving, run, [](const CarWorld& world) {
        for (const Bystander* b : world.bystanders)
        {
            if (b->mHits)
            {
                return "the car ran something over";
            }
        }
        return static_cast<const char*>(nullptr);
    });
}

// The car's search for what lies under it.
void BM_MineCarRunThingsOverAmong500Living(benchmark::State& state)
{
    RunInCarWorld(state, [](benchmark::State& state, CarWorld& world) {
        for (auto _ : state)
        {
            world.car->RunThingsOver_46F380();
            benchmark::ClobberMemory();
        }
    });
}
BENCHMARK(BM_MineCarRunThingsOverAmong500Living);

// The baseline: one pass over the same list that reads each object's flags and the living ones'
// bounding rectangles.
void BM_BarePassOverObjectListReadingRectangles(benchmark::State& state)
{
    RunInCarWorld(state, [](benchmark::State& state, CarWorld&) {
        BenchSupport::BarePassOverList(state, gBaseGameObject_list_BB47C4, [](BaseGameObject* obj) {
            if (!obj->mFlags.Get(BaseGameObject::kIsZaduzObject))
            {
                return 0;
            }
            PSX_RECT rect{};
            static_cast<BaseZaduzGameObject*>(obj)->vGetBoundingRect(&rect, 1);
            return rect.x + rect.y + rect.w + rect.h;
        });
    });
}
BENCHMARK(BM_BarePassOverObjectListReadingRectangles);

} // namespace

} // namespace MineCarBench
