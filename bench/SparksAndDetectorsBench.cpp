// One engine frame (update, animations, render into the ordering table, removal of the dead) of a
// busy camera with 24 spark bursts of 9 streaks each, every one with its flash, and 4 motion
// detectors sweeping their beams, among 200 living objects in all. Bursts live three frames; a
// fountain object, updated first in the frame as a shot or a blow that makes sparks is, makes
// bursts while fewer than 24 are live, so their ages stay spread and the camera stays that busy.
// Every update each detector's scan walks the living list and works out every living object's
// bounding box against its beam's: the bystanders stand still across the camera's floor, in and out
// of the beams, so none raises the alarm and each scan runs to the list's end, its costliest.
// A stand-in for the hero (not updated, not drawn) is there for the bursts to be drawn in his
// camera. Measured against the 33.3 ms frame budget in the same run ("of_budget" is the share of
// one frame), next to the same camera with the bystanders alone; "per_object_ns" is the frame's
// time per living object.
//
// Once the camera is loaded nothing here allocates per frame but what the bursts make, which the
// game makes too: each new burst takes its object, a locked block for its streaks and its flash.

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/Alarm.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Spark.hpp"
#include "Hazards/MotionDetector.hpp"
#include "Hero/Jex.hpp"
#include "Map/Path.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/MotionDetectorFiles.hpp"
#include "fixtures/Mivo/SparkFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace SparksAndDetectorsBench {

namespace {

constexpr s32 kLiving = 200;
constexpr s32 kBystanders = kLiving - 1;
constexpr s32 kBursts = 24;
constexpr u8 kStreaks = 9;
constexpr s32 kDetectors = 4;
constexpr s32 kRoom = 2 * kLiving;

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
// The middle camera shows x 375 to 750; the bystanders stand on its floor, where the beams stand.
constexpr s16 kFloorY = 200;
// The detectors sweep 90 wide each from x 385, at 2 a frame, their flares 80 over the floor.
constexpr s16 kFirstSweepLeft = 385;
constexpr s16 kSweepWidth = 90;
constexpr s16 kBeamHeight = 60;
constexpr u16 kBeamSpeed = 0x200;
// The bursts' centres and their streaks' spread, as a shot at the floor throws them.
constexpr s16 kBurstsTop = 40;
constexpr s16 kMinAngle = -31;
constexpr s16 kMaxAngle = 159;
constexpr s16 kHeroX = 740;
// Long enough for the beams to have turned at both ends and the bursts' ages to spread.
constexpr s32 kWarmUpFrames = 120;

// A living object standing still on the floor, the n-th spread across the camera's width.
class Bystander : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, s32 n)
    {
        ctor_408240(0);
        BenchSupport::GiveSmallFigure(*this, resource);
        mPosX = FP_FromInteger(kCellWidth + 5 + (n * (kCellWidth - 10)) / kBystanders);
        mPosY = FP_FromInteger(kFloorY);
    }
};

// Tops the camera up to kBursts live bursts, spread across its upper part, and counts the live
// ones it sees.
class Fountain : public BaseGameObject
{
public:
    void Make() { BaseGameObject_ctor_4DBFA0(1, 0); }

    void vUpdate() override
    {
        // The bursts this frame draws: those whose last frame has not passed.
        const s32 now = static_cast<s32>(sGnFrame_5C1B84);
        s32 live = 0;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            const auto* spark = dynamic_cast<const Spark*>(gBaseGameObject_list_BB47C4->ItemAt(i));
            live += spark && !spark->mFlags.Get(kDead) && spark->mEndFrame > now ? 1 : 0;
        }
        liveSeen += live;
        for (; live < kBursts; ++live)
        {
            const s32 n = mNext++;
            if (auto* spark = mivo_new<Spark>())
            {
                spark->ctor_4CBBB0(FP_FromInteger(kCellWidth + 20 + (n * 37) % (kCellWidth - 40)),
                                   FP_FromInteger(kBurstsTop + (n * 53) % 120), FP_FromInteger(1), kStreaks, kMinAngle,
                                   kMaxAngle, SparkType::eFlash_0);
                ++made;
            }
        }
    }

    s64 made = 0;
    s64 liveSeen = 0;

private:
    s32 mNext = 0;
};

// The camera, its files and its objects, for as long as it lives; the globals it replaces come
// back afterwards.
class SecurityWorld
{
public:
    explicit SecurityWorld(bool withSecurity)
        : mScreenBefore(pScreenManager_5BB5F4),
          mHeroBefore(sActiveHero_5C1B68),
          mAlarmsBefore(alarmInstanceCount_5C1BB4)
    {
        alarmInstanceCount_5C1BB4 = 0;
        if (!PutFiles())
        {
            return;
        }
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(0, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        pScreenManager_5BB5F4 = mScreen;

        if (withSecurity)
        {
            fountain = mivo_new<Fountain>();
            fountain->Make();
        }
        mHero = mivo_new<Jex>();
        mHero->ctor_408240(0);
        mHero->SetType(MivoTypes::eJex_69);
        mHero->mFlags.Clear(BaseGameObject::kUpdatable);
        mHero->mFlags.Clear(BaseGameObject::kDrawable);
        mHero->mPosX = FP_FromInteger(kHeroX);
        mHero->mPosY = FP_FromInteger(kFloorY);
        sActiveHero_5C1B68 = mHero;
        for (s32 n = 0; n < kBystanders; ++n)
        {
            mivo_new<Bystander>()->Make(mFigure, n);
        }
        if (withSecurity)
        {
            MakeDetectors();
        }
        for (s32 frame = 0; frame < kWarmUpFrames; ++frame)
        {
            BenchSupport::ObjectFrame();
        }
        ok = gBaseZaduzGameObjects_5C1B7C->Size() == kLiving &&
             static_cast<s32>(detectors.size()) == (withSecurity ? kDetectors : 0) && !Fault();
    }

    ~SecurityWorld()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        delete mScreen;
        pScreenManager_5BB5F4 = mScreenBefore;
        sActiveHero_5C1B68 = mHeroBefore;
        alarmInstanceCount_5C1BB4 = mAlarmsBefore;
    }

    SecurityWorld(const SecurityWorld&) = delete;
    SecurityWorld& operator=(const SecurityWorld&) = delete;

    // What went wrong in the frames run, or null.
    const char* Fault() const
    {
        if (alarmInstanceCount_5C1BB4 != 0)
        {
            return "an alarm was raised";
        }
        for (const MotionDetector* detector : detectors)
        {
            if (detector->mFlags.Get(BaseGameObject::kDead) || detector->mObjectInBeam)
            {
                return "a detector went or caught something";
            }
        }
        return nullptr;
    }

    bool ok = false;
    Fountain* fountain = nullptr;
    std::vector<MotionDetector*> detectors;

private:
    bool PutFiles()
    {
        mFigure = BenchSupport::PutSmallFigureInHeap();
        return mFigure &&
               BenchSupport::PutAnimInHeap(Fixtures::kMotionFlareResourceId, Fixtures::MotionFlareAnimation()) &&
               BenchSupport::PutAnimInHeap(Fixtures::kMotionBeamResourceId, Fixtures::MotionBeamAnimation()) &&
               BenchSupport::PutAnimInHeap(static_cast<u32>(AnimRec_Mivo(Spark::kFlashAnimId).mResourceId),
                                           Fixtures::SparkFlashAnimResource());
    }

    void MakeDetectors()
    {
        for (s32 i = 0; i < kDetectors; ++i)
        {
            const auto left = static_cast<s16>(kFirstSweepLeft + i * kSweepWidth);
            Fixtures::MotionDetectorFields fields;
            fields.speed = kBeamSpeed;
            fields.startDirection = static_cast<s16>(i % 2);
            std::vector<u8>& record = mRecords.emplace_back(BenchSupport::LoneRecord(
                TlvTypes::MotionDetector_36,
                Fixtures::MotionDetectorRecord(left, static_cast<s16>(kFloorY - kBeamHeight),
                                               static_cast<s16>(left + kSweepWidth), kFloorY, fields)));
            auto* detector = mivo_new<MotionDetector>();
            detector->ctor_4683B0(reinterpret_cast<Path_TLV*>(record.data()), -1, nullptr);
            detectors.push_back(detector);
        }
    }

    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kRoom, kRoom};
    ScreenManager* mScreenBefore;
    Jex* mHeroBefore;
    s16 mAlarmsBefore;
    u8** mFigure = nullptr;
    ScreenManager* mScreen = nullptr;
    Jex* mHero = nullptr;
    std::vector<std::vector<u8>> mRecords;
};

void RunFrames(benchmark::State& state, bool withSecurity)
{
    BenchSupport::RunObjectFrames<SecurityWorld>(
        state,
        [&state](SecurityWorld& world) {
            const s64 madeBefore = world.fountain ? world.fountain->made : 0;
            const s64 seenBefore = world.fountain ? world.fountain->liveSeen : 0;
            return [&state, &world, madeBefore, seenBefore](double frames) {
                if (const char* what = world.Fault())
                {
                    state.SkipWithError(what);
                    return;
                }
                if (world.fountain)
                {
                    // Bursts made a frame, and drawn in one before the fountain tops them up, on
                    // average.
                    state.counters["made"] = static_cast<double>(world.fountain->made - madeBefore) / frames;
                    state.counters["live"] = static_cast<double>(world.fountain->liveSeen - seenBefore) / frames;
                }
                BenchSupport::ReportPerObject(state, kLiving);
            };
        },
        withSecurity);
}

void BM_24SparkBurstsAnd4DetectorsAmong200LivingFrame(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_24SparkBurstsAnd4DetectorsAmong200LivingFrame);

void BM_200LivingWithoutSparksOrDetectorsFrame(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_200LivingWithoutSparksOrDetectorsFrame);

} // namespace

} // namespace SparksAndDetectorsBench
