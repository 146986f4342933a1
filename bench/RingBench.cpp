// One engine frame (update, animations, render into the ordering table, removal of the dead) of a
// camera with the hero's damaging ring drawn in 64 segments and 100 living objects in the list,
// spread through the ring's band so that segments strike some of them: the ring's collision walks
// every object against every drawn segment, then it is drawn. A keeper object, updated first in the
// frame, holds the ring's radius at 200, so it neither grows off the screen nor dies. Measured
// against the 33.3 ms frame budget in the same run: "of_budget" is the share of one frame,
// "strikes" the blows per frame.
//
// Nothing here allocates per frame: the ring's quads were allocated with it, and the objects it
// strikes only count the blow.

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/AbilityRing.hpp"
#include "Map/Map.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

namespace RingBench {

namespace {

constexpr s32 kLiving = 100;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s32 kRadius = 200;

// A living object of a small box, not drawn; a blow is only counted.
class Bystander : public BaseZaduzGameObject
{
public:
    void Make(s32 n)
    {
        ctor_408240(0);
        // Along the ring's band on either side and across its top and bottom.
        const s32 x = kCellWidth + (n * 368) / kLiving;
        const s32 y = (n % 2) ? 10 + (n * 7) % 40 : 190 + (n * 7) % 40;
        mBox = PSX_RECT{static_cast<s16>(x - 5), static_cast<s16>(y - 20), static_cast<s16>(x + 5),
                        static_cast<s16>(y)};
    }
    PSX_RECT* vGetBoundingRect(PSX_RECT* pRect, s32 /*pointIdx*/) override
    {
        *pRect = mBox;
        return pRect;
    }
    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override
    {
        ++sStrikes;
        return 0;
    }

    static inline s64 sStrikes = 0;

private:
    PSX_RECT mBox{};
};

// Puts the ring back to its radius before it updates.
class Keeper : public BaseGameObject
{
public:
    void Make()
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
    }
    void vUpdate() override
    {
        if (ring)
        {
            ring->mOuterRadius = FP_FromInteger(kRadius);
            ring->mInnerRadius = FP_FromInteger(kRadius - 8);
        }
    }

    AbilityRing* ring = nullptr;
};

class RingWorld
{
public:
    RingWorld()
    {
        mSavedScreen = pScreenManager_5BB5F4;
        mSavedWidth = gPsxDisplay_5C1130.mWidth;
        mSavedHeight = gPsxDisplay_5C1130.mHeight;
        gPsxDisplay_5C1130.mWidth = 640;
        gPsxDisplay_5C1130.mHeight = 240;
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(0, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        pScreenManager_5BB5F4 = mScreen;

        auto* keeper = mivo_new<Keeper>();
        keeper->Make();
        for (s32 n = 0; n < kLiving; ++n)
        {
            mivo_new<Bystander>()->Make(n);
        }
        keeper->ring = AbilityRing::Factory_482F80(FP_FromInteger(kCellWidth + 184), FP_FromInteger(120),
                                                   RingTypes::eGrantedPower_1, FP_FromInteger(1));
        ring = keeper->ring;
        ok = ring && !ring->mFlags.Get(BaseGameObject::kDead) && gBaseZaduzGameObjects_5C1B7C->Size() == kLiving;
    }

    ~RingWorld()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        delete mScreen;
        pScreenManager_5BB5F4 = mSavedScreen;
        gPsxDisplay_5C1130.mWidth = mSavedWidth;
        gPsxDisplay_5C1130.mHeight = mSavedHeight;
    }

    RingWorld(const RingWorld&) = delete;
    RingWorld& operator=(const RingWorld&) = delete;

    bool ok = false;
    AbilityRing* ring = nullptr;

private:
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kLiving + 16, 16};
    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
    u16 mSavedWidth = 0;
    u16 mSavedHeight = 0;
};

void BM_DamageRingOf64SegmentsAmong100Living(benchmark::State& state)
{
    BenchSupport::RunObjectFrames<RingWorld>(state, [&state](RingWorld& world) {
        // One frame first, so that the measured ones collide with a drawn ring.
        BenchSupport::ObjectFrame();
        Bystander::sStrikes = 0;
        return [&state, &world](double frames) {
            if (world.ring->mSegmentCount != 64 || world.ring->mFlags.Get(BaseGameObject::kDead))
            {
                state.SkipWithError("the ring is not drawn in 64 segments");
                return;
            }
            state.counters["strikes"] = static_cast<double>(Bystander::sStrikes) / frames;
        };
    });
}
BENCHMARK(BM_DamageRingOf64SegmentsAmong100Living);

} // namespace

} // namespace RingBench
