// One engine frame (update, animations, render into the ordering table, removal of the dead) of the
// small creatures of a camera: a flock of doves in flight. Measured against the 33.3 ms frame budget
// in the same run: "of_budget" is the share of one frame.

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Dove.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/JexFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace DoveQuibbBench {

namespace {

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;

// ---- Doves ----------------------------------------------------------------------------------------

constexpr s32 kDoveResourceId = 60;
constexpr s32 kFlockSize = 64;

// Updated first: puts every dove of the flock back where and how fast it took off, so that each
// measured frame is a frame of flight (the counting, the 3 % speed-up, the turns) in the camera
// rather than of doves leaving it.
class FlockKeeper : public BaseGameObject
{
public:
    void Make()
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
    }

    void vUpdate() override
    {
        for (std::size_t i = 0; i < doves.size(); ++i)
        {
            doves[i]->mPosX = starts[i].x;
            doves[i]->mPosY = starts[i].y;
            doves[i]->mVelocityX = starts[i].vx;
            doves[i]->mVelocityY = starts[i].vy;
        }
    }

    struct Start
    {
        FixedPoint x;
        FixedPoint y;
        FixedPoint vx;
        FixedPoint vy;
    };
    std::vector<Dove*> doves;
    std::vector<Start> starts;
};

class FlockWorld
{
public:
    FlockWorld()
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
        if (!gDovesArray_5BC100.mItems)
        {
            Dove_static_ctor_41F3C0();
        }

        mFile = BenchSupport::PutAnimInHeap(kDoveResourceId, Fixtures::JexAnimResource(kDoveResourceId));
        if (!mFile)
        {
            return;
        }
        auto* keeper = mivo_new<FlockKeeper>();
        keeper->Make();
        const FlatAnimRecord rec = AnimRec_Mivo(Dove::kPeckingAnimId);
        for (s32 n = 0; n < kFlockSize; ++n)
        {
            auto* dove = mivo_new<Dove>();
            dove->ctor_41F430(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, rec.mResourceId, 0, FP_FromInteger(1));
            dove->mPosX = FP_FromInteger(kCellWidth + 60 + (n * 37) % (kCellWidth - 120));
            dove->mPosY = FP_FromInteger(80 + (n * 53) % 120);
            keeper->doves.push_back(dove);
            keeper->starts.push_back({dove->mPosX, dove->mPosY, dove->mVelocityX, dove->mVelocityY});
        }
        // The flock scattered quickly: every dove is in flight from the second frame on.
        Dove::All_FlyAway(1);
        mKeeper = keeper;
        ok = gDovesArray_5BC100.Size() == kFlockSize;
    }

    ~FlockWorld()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        delete mScreen;
        if (mFile)
        {
            ResourceManager::FreeResource_49C330(mFile);
        }
        pScreenManager_5BB5F4 = mSavedScreen;
        gPsxDisplay_5C1130.mWidth = mSavedWidth;
        gPsxDisplay_5C1130.mHeight = mSavedHeight;
    }

    FlockWorld(const FlockWorld&) = delete;
    FlockWorld& operator=(const FlockWorld&) = delete;

    // In flight, in the camera, listed in the flock.
    bool AllFlying() const
    {
        if (gDovesArray_5BC100.Size() != kFlockSize)
        {
            return false;
        }
        for (const Dove* dove : mKeeper->doves)
        {
            if (dove->mFlags.Get(BaseGameObject::kDead) || dove->mState != Dove::eFlyingAway_1 ||
                dove->mAnimation.mFrameTableOffset !=
                    static_cast<u32>(AnimRec_Mivo(Dove::kFlyingAnimId).mFrameTableOffset))
            {
                return false;
            }
        }
        return true;
    }

    bool ok = false;

private:
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kFlockSize + 16, kFlockSize + 16};
    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
    FlockKeeper* mKeeper = nullptr;
    u8** mFile = nullptr;
    u16 mSavedWidth = 0;
    u16 mSavedHeight = 0;
};

void BM_FlockOf64DovesInFlight(benchmark::State& state)
{
    BenchSupport::RunObjectFrames<FlockWorld>(state, [&state](FlockWorld& world) {
        // Two frames first: the take-off, then the first frame of flight.
        BenchSupport::ObjectFrame();
        BenchSupport::ObjectFrame();
        if (!world.AllFlying())
        {
            state.SkipWithError("the flock is not in flight");
        }
        return [&state, &world](double /*frames*/) {
            if (!world.AllFlying())
            {
                state.SkipWithError("a dove left the flight");
            }
        };
    });
}
BENCHMARK(BM_FlockOf64DovesInFlight);

// ---- End of doves ---------------------------------------------------------------------------------

} // namespace

} // namespace DoveQuibbBench
