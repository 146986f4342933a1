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
#include "fixtures/Mivo/LiftFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace LiftBench {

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
    {
        mFiles = std::make_unique<Fixtures::LiftResourcesInHeap>();
        mRecord = BenchSupport::LoneRecord(TlvTypes::LiftPoint_7, Fixtures::LiftPointRecord(494, 100, 630, 130, 1, 1, 4));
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

    // The objects go before the files they hold.
    ~LiftWorld()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        mFiles.reset();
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
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kLiving + 16, 16};
    std::unique_ptr<Fixtures::LiftResourcesInHeap> mFiles;
    std::vector<u8> mRecord;
};

// The benchmark's loop, run(state, world), in a world of its own.
template <class Run>
void RunInLiftWorld(benchmark::State& state, bool withRenderer, Run&& run)
{
    BenchSupport::RunInWorld<LiftWorld>(state, withRenderer, kLiving, run,
                                        [](const LiftWorld&) -> const char* { return nullptr; });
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

} // namespace LiftBench
