// One engine frame (update, animations, render into the ordering table, removal of the dead) of the
// small creatures of a busy camera: a flock of 64 doves in flight and 20 small critters crawling to
// and fro on the floor of a path of 256 lines under a full set of footstep points, together, and
// each group alone. Measured
// against the 33.3 ms frame budget in the same run: "of_budget" is the share of one frame (target
// for the two together: under 0.05 %).

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Dove.hpp"
#include "Creatures/Quibb.hpp"
#include "Animation/FrameCallbacks.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/QuibbFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace DoveQuibbBench {

namespace {

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
constexpr s16 kLowerFloorY = 240;
constexpr s32 kLines = 256;

constexpr s32 kDoveResourceId = 60;
constexpr s32 kFlockSize = 64;
constexpr s32 kCritters = 20;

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

// Updated before everything else: the main loop's switch of the footstep sets at the frame's start,
// then the frame's five footsteps of walkers high above the critters (none bursts one, so each
// critter tests all five, its dearest case).
class Stepper : public BaseGameObject
{
public:
    void Make()
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
    }

    void vUpdate() override
    {
        Quibb::Clear_Quibb_Step_Watch_Points_449A90();
        for (u16 p = 0; p < kStepWatchPointsPerSet; ++p)
        {
            Quibb_Step_Watch_Point_Add(static_cast<u16>(kCellWidth + 45 + 60 * p), 20);
        }
    }
};

// The camera with the given numbers of doves and critters, on the benchmarks' usual 256 lines.
class SmallCreaturesWorld
{
public:
    SmallCreaturesWorld(s32 doves, s32 critters)
        : mSavedCollisions(sCollisions_DArray_5C1128)
    {
        mSavedScreen = pScreenManager_5BB5F4;
        mSavedWidth = gPsxDisplay_5C1130.mWidth;
        mSavedHeight = gPsxDisplay_5C1130.mHeight;

        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        // The usual 256 lines, but the critters crawl on one floor across the camera, as a room's
        // floor is laid: the other pieces of floor lie further down, where the shadows' rays still
        // meet them.
        std::vector<Fixtures::PathLineDesc> lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        for (s32 i = 1; i < kLines / 2; ++i)
        {
            lines[static_cast<std::size_t>(i)].y1 = kLowerFloorY;
            lines[static_cast<std::size_t>(i)].y2 = kLowerFloorY;
        }
        lines[0].x1 = kCellWidth;
        lines[0].x2 = static_cast<s16>(2 * kCellWidth - 1);
        lines[0].length = static_cast<s16>(lines[0].x2 - lines[0].x1);
        lines[0].next = PathLine::kFindByPosition;
        lines[1].previous = PathLine::kFindByPosition;
        desc.lines = lines;
        desc.records.resize(3);
        for (s32 n = 0; n < critters; ++n)
        {
            Fixtures::QuibbFields fields;
            fields.moveTimeBase = 30;
            fields.startDirection = static_cast<s16>(n & 1);
            const s16 x = static_cast<s16>(kCellWidth + 25 + 15 * n);
            desc.records[1].push_back(Fixtures::QuibbRecord(static_cast<s16>(x - 5), kFloorY - 20,
                                                            static_cast<s16>(x + 5), kFloorY, fields));
        }
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }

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

        mDoveFile = BenchSupport::PutAnimInHeap(kDoveResourceId, Fixtures::JexAnimResource(kDoveResourceId));
        mQuibbFile = BenchSupport::PutAnimInHeap(Fixtures::kQuibbResourceId, Fixtures::QuibbAnimation());
        if (!mDoveFile || !mQuibbFile)
        {
            return;
        }
        auto* stepper = mivo_new<Stepper>();
        stepper->Make();
        auto* keeper = mivo_new<FlockKeeper>();
        keeper->Make();
        mKeeper = keeper;
        const FlatAnimRecord rec = AnimRec_Mivo(Dove::kPeckingAnimId);
        for (s32 n = 0; n < doves; ++n)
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

        // The rig's path is in no level table: the critters' records are not reset.
        for (Path_TLV* tlv = mWorld.path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Quibbs_84, 0); tlv;
             tlv = Path::TLV_Next_Of_Type_4DB720(tlv, TlvTypes::Quibbs_84))
        {
            auto* quibb = mivo_new<Quibb>();
            quibb->ctor_4C84E0(tlv, -1);
            mCritters.push_back(quibb);
        }
        mDoves = doves;
        ok = gDovesArray_5BC100.Size() == doves && static_cast<s32>(mCritters.size()) == critters;
        for (const Quibb* quibb : mCritters)
        {
            ok = ok && quibb->mQuibbLine;
        }
    }

    ~SmallCreaturesWorld()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        delete mScreen;
        for (u8** file : {mDoveFile, mQuibbFile})
        {
            if (file)
            {
                ResourceManager::FreeResource_49C330(file);
            }
        }
        pScreenManager_5BB5F4 = mSavedScreen;
        gPsxDisplay_5C1130.mWidth = mSavedWidth;
        gPsxDisplay_5C1130.mHeight = mSavedHeight;
        sCollisions_DArray_5C1128 = mSavedCollisions;
    }

    SmallCreaturesWorld(const SmallCreaturesWorld&) = delete;
    SmallCreaturesWorld& operator=(const SmallCreaturesWorld&) = delete;

    // What went wrong in the frames: a dove out of the flight or a critter burst, off its floor or
    // gone; null when nothing did.
    const char* Fault() const
    {
        if (gDovesArray_5BC100.Size() != mDoves)
        {
            return "a dove left the flock";
        }
        for (const Dove* dove : mKeeper->doves)
        {
            if (dove->mFlags.Get(BaseGameObject::kDead) || dove->mState != Dove::eFlyingAway_1 ||
                dove->mAnimation.mFrameTableOffset !=
                    static_cast<u32>(AnimRec_Mivo(Dove::kFlyingAnimId).mFrameTableOffset))
            {
                return "a dove left the flight";
            }
        }
        for (const Quibb* quibb : mCritters)
        {
            if (quibb->mFlags.Get(BaseGameObject::kDead) || quibb->mQuibbState == QuibbState::eBursting_2)
            {
                return "a critter burst";
            }
            const s32 x = FP_GetExponent(quibb->mPosX);
            if (x < kCellWidth || x >= 2 * kCellWidth)
            {
                return "a critter crawled off its floor";
            }
        }
        const s16 readSet = static_cast<s16>(1 - sQuibb_Step_Watch_Points_Idx_5C1C08);
        if (!mCritters.empty() && sQuibb_Step_Watch_Points_Count_5BD4DC[readSet] != kStepWatchPointsPerSet)
        {
            return "the critters read no full set of footsteps";
        }
        return nullptr;
    }

    bool ok = false;

private:
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kFlockSize + kCritters + 16,
                                        kFlockSize + kCritters + 16};
    Collisions* mSavedCollisions;
    BenchSupport::InstalledPath mWorld;
    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
    FlockKeeper* mKeeper = nullptr;
    std::vector<Quibb*> mCritters;
    s32 mDoves = 0;
    u8** mDoveFile = nullptr;
    u8** mQuibbFile = nullptr;
    u16 mSavedWidth = 0;
    u16 mSavedHeight = 0;
};

void RunSmallCreatures(benchmark::State& state, s32 doves, s32 critters)
{
    BenchSupport::RunObjectFrames<SmallCreaturesWorld>(
        state,
        [&state, doves, critters](SmallCreaturesWorld& world) {
            // Two frames first: the take-off, then the first frame of flight, the footstep sets
            // filled.
            BenchSupport::ObjectFrame();
            BenchSupport::ObjectFrame();
            if (const char* fault = world.Fault())
            {
                state.SkipWithError(fault);
            }
            return [&state, &world, doves, critters](double /*frames*/) {
                if (const char* fault = world.Fault())
                {
                    state.SkipWithError(fault);
                    return;
                }
                BenchSupport::ReportPerObject(state, doves + critters);
            };
        },
        doves, critters);
}

void BM_FlockOf64DovesInFlightAnd20CrittersOverAFullStepWatchSet(benchmark::State& state)
{
    RunSmallCreatures(state, kFlockSize, kCritters);
}
BENCHMARK(BM_FlockOf64DovesInFlightAnd20CrittersOverAFullStepWatchSet);

void BM_FlockOf64DovesInFlight(benchmark::State& state)
{
    RunSmallCreatures(state, kFlockSize, 0);
}
BENCHMARK(BM_FlockOf64DovesInFlight);

void BM_TwentyCrittersOverAFullStepWatchSet(benchmark::State& state)
{
    RunSmallCreatures(state, 0, kCritters);
}
BENCHMARK(BM_TwentyCrittersOverAFullStepWatchSet);

} // namespace

} // namespace DoveQuibbBench
