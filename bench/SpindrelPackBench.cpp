// The web spinners' pack: one engine frame (update, animations, render into the ordering table,
// removal of the dead) of a camera with 16 Spindrels chasing a quarry and 16 listening to a steered
// Spindrel, among 64 living objects in all, over a path of 256 collision lines, on the frame the
// steered one's greeting is heard. Measured against the 33.3 ms frame budget in the same run
// ("of_budget" is the share of one frame; target: within 1 %).
//
// Two kinds of listener, each its own figure:
// - followers (their follower brain listening): each hears the greeting and answers it through the
//   shared delays;
// - idle patrollers: each hears the greeting and runs the acceptance test, which walks the living
//   list to learn whether another Spindrel is nearer the steered one; the first takes it.
// Before each measured frame the steered one pushes the greeting again and the listeners are put
// back to listening (a few fields each), so that every frame is the frame a greeting is heard.
//
// The chasers run at the quarry from the camera's left, leap and strike it; it takes no harm, so
// they go on striking. Once the camera is loaded nothing here allocates per frame, and the frame
// fails when the lists grow.

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/Voxcall.hpp"
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"
#include "fixtures/Mivo/SpindrelFiles.hpp"
#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace SpindrelPackBench {

namespace {

constexpr s32 kChasers = 16;
constexpr s32 kListeners = 16;
constexpr s32 kLiving = 64;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
// The chasers' records along the camera's left, the quarry at its right; the steered one and its
// listeners in between, the listeners within three blocks of it.
constexpr s16 kChasersFromX = 390;
constexpr s16 kChaserGap = 6;
constexpr s16 kLeaderX = 560;
constexpr s16 kListenersFromX = kLeaderX - 60;
constexpr s16 kListenerGap = 4;
constexpr s16 kQuarryX = 730;
// The bystanders stand on a ledge above the floor; the hero above them, of the other size.
constexpr s16 kBystanderY = 120;
constexpr s16 kHeroY = 40;
constexpr s32 kWarmUpFrames = 60;
constexpr u32 kShadowResourceId = 2035;
constexpr u16 kFollowerListening = 1;
constexpr u16 kFollowerAnswerDelay = 10;
constexpr u16 kPatrolIdle = 12;
// A record id of no level.
constexpr u32 kNoRecord = 0xFFFFFFFF;
constexpr auto kGreeting = static_cast<VoxcallEvents>(SpindrelWords::eGreeting_48);

enum class Listeners
{
    eFollowers,
    eIdlePatrollers,
};

// The hero without his files, of the other size, out of the way: his update is not measured.
class AsideHero : public Jex
{
};

// What the chasers run at: living, and no bite harms it.
class Quarry : public BaseZaduzGameObject
{
public:
    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override
    {
        ++bites;
        return 0;
    }
    s32 bites = 0;
};

// The Spindrel's eight blocks made 8-bit (33 bodies of 80 x 40 fit in video memory), its web's block
// and the shadow's, in the heap while it lives.
class SpindrelFiles
{
public:
    SpindrelFiles()
    {
        for (std::size_t i = 0; i < kSpindrelAnimIds.size(); ++i)
        {
            Keep(BenchSupport::PutAnimInHeap(static_cast<u32>(kSpindrelAnimIds[i]),
                                             BenchSupport::EightBit(Fixtures::SpindrelSlotAnimation(kSpindrelAnimSlots[i]))));
        }
        Keep(BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kWebResourceId),
                                         BenchSupport::EightBit(Fixtures::WebResource())));
        Keep(BenchSupport::PutAnimInHeap(kShadowResourceId, Fixtures::JexAnimResource(kShadowResourceId)));
    }
    ~SpindrelFiles()
    {
        for (u8** file : mFiles)
        {
            ResourceManager::FreeResource_49C330(file);
        }
    }
    SpindrelFiles(const SpindrelFiles&) = delete;
    SpindrelFiles& operator=(const SpindrelFiles&) = delete;

    bool ok = true;

private:
    void Keep(u8** file)
    {
        ok = ok && file;
        if (file)
        {
            mFiles.push_back(file);
        }
    }
    std::vector<u8**> mFiles;
};

class PackRig
{
public:
    explicit PackRig(Listeners kind)
        : mKind(kind), mLists(kCellWidth, kCellHeight, kLiving + 40, kLiving + 40), mSavedVoxcall(pEventSystem_5BC11C),
          mSavedDelayIndex(sSpindrelDelayIdx_5C92EC)
    {
        if (!mFiles.ok)
        {
            return;
        }
        u8** figure = BenchSupport::PutSmallFigureInHeap();
        if (!figure)
        {
            return;
        }
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;

        std::vector<Fixtures::PathRecordDesc> camera;
        const auto record = [&camera](s16 x) {
            camera.push_back(Fixtures::SpindrelRecord(x, static_cast<s16>(kFloorY - 10), static_cast<s16>(x + 25), kFloorY,
                                                      Fixtures::SpindrelFields{}));
        };
        record(kLeaderX);
        for (s32 i = 0; i < kChasers; ++i)
        {
            record(static_cast<s16>(kChasersFromX + i * kChaserGap));
        }
        for (s32 i = 0; i < kListeners; ++i)
        {
            record(static_cast<s16>(kListenersFromX + i * kListenerGap));
        }
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        desc.records = {{}, camera, {}};
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }

        hero = BenchSupport::HeroAside<AsideHero>(figure, kLeaderX, kHeroY);

        quarry = mivo_new<Quarry>();
        quarry->ctor_408240(0);
        quarry->SetType(MivoTypes::eTallek_110);
        BenchSupport::GiveSmallFigure(*quarry, figure);
        quarry->mPosX = FP_FromInteger(kQuarryX);
        quarry->mPosY = FP_FromInteger(kFloorY);
        quarry->mHealth = FP_FromInteger(1);
        quarry->mScale = 1;

        std::vector<Spindrel*> built;
        for (std::size_t i = 0; i < camera.size(); ++i)
        {
            auto* pTlv = reinterpret_cast<Path_TLV*>(*mWorld.path.pathResource + mWorld.layout.RecordStart(1, i));
            auto* spindrel = mivo_new<Spindrel>();
            spindrel->ctor_4879B0(pTlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
            if (spindrel->mFlags.Get(BaseGameObject::kDead) || !spindrel->mCollisionLine)
            {
                return;
            }
            built.push_back(spindrel);
        }
        leader = built[0];
        leader->vPossessed();
        leader->mHealth = FP_FromInteger(1);
        sControlledCharacter_5C1B8C = leader;
        for (s32 i = 0; i < kChasers; ++i)
        {
            Spindrel* chaser = built[static_cast<std::size_t>(1 + i)];
            chaser->SetBrain(&Spindrel::Brain_2_ChasingJex_4859D0);
            chaser->mBrainSubState = 0;
            chaser->mTargetId = quarry->mObjectId;
            chaser->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            chasers.push_back(chaser);
        }
        for (s32 i = 0; i < kListeners; ++i)
        {
            Spindrel* listener = built[static_cast<std::size_t>(1 + kChasers + i)];
            // Facing the steered one.
            if (listener->mPosX > leader->mPosX)
            {
                listener->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            }
            else
            {
                listener->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            }
            listeners.push_back(listener);
        }
        ListenAgain();

        for (s32 i = static_cast<s32>(gBaseZaduzGameObjects_5C1B7C->Size()); i < kLiving; ++i)
        {
            BenchSupport::SmallBystanderAt(figure, kCellWidth + 5 + i * 5, kBystanderY);
        }
        ok = gBaseZaduzGameObjects_5C1B7C->Size() == kLiving;
    }

    ~PackRig()
    {
        // The rig's path is in no level table: the records are not reset.
        for (Spindrel* spindrel : Spindrels())
        {
            spindrel->mSpindrelTlvInfo = kNoRecord;
        }
        BenchSupport::OneCameraLists::DeleteObjects();
        sActiveHero_5C1B68 = nullptr;
        sControlledCharacter_5C1B8C = nullptr;
        pEventSystem_5BC11C = mSavedVoxcall;
        sSpindrelDelayIdx_5C92EC = mSavedDelayIndex;
    }

    PackRig(const PackRig&) = delete;
    PackRig& operator=(const PackRig&) = delete;

    // The listeners back to listening, having heard every word so far.
    void ListenAgain()
    {
        for (Spindrel* listener : listeners)
        {
            if (mKind == Listeners::eFollowers)
            {
                listener->SetBrain(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0);
                listener->mBrainSubState = kFollowerListening;
                listener->mVoxcallAnswerMotion = -1;
            }
            else
            {
                listener->SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
                listener->mBrainSubState = kPatrolIdle;
                listener->mPatrolTimer = static_cast<s32>(sGnFrame_5C1B84) + 1000;
                listener->mSpindrelFlags &= static_cast<u16>(~Spindrel::kAcceptedGreeting);
            }
            listener->mNextMotion = -1;
            listener->mLastVoxcallCounter = mVoxcall->mWritePos;
        }
    }

    // The frame a greeting is heard: the steered one greets, the listeners listen.
    void GreetingFrame()
    {
        ListenAgain();
        mVoxcall->PushEvent_4218D0(kGreeting);
        BenchSupport::ObjectFrame();
    }

    // The listeners that took the greeting in the frame just run.
    s32 Heard() const
    {
        s32 heard = 0;
        for (const Spindrel* listener : listeners)
        {
            const bool answered = mKind == Listeners::eFollowers
                                      ? listener->mBrainSubState == kFollowerAnswerDelay
                                      : listener->BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0);
            heard += answered ? 1 : 0;
        }
        return heard;
    }

    // What went wrong during the frames, or null.
    const char* Fault() const
    {
        if (gBaseGameObject_list_BB47C4->Size() > kLiving + 40)
        {
            return "objects piled up";
        }
        for (const Spindrel* spindrel : Spindrels())
        {
            if (spindrel->mFlags.Get(BaseGameObject::kDead))
            {
                return "a Spindrel left";
            }
        }
        for (const Spindrel* chaser : chasers)
        {
            if (!chaser->BrainIs(&Spindrel::Brain_2_ChasingJex_4859D0))
            {
                return "a chaser gave up";
            }
        }
        return nullptr;
    }

    bool ok = false;
    AsideHero* hero = nullptr;
    Quarry* quarry = nullptr;
    Spindrel* leader = nullptr;
    std::vector<Spindrel*> chasers;
    std::vector<Spindrel*> listeners;

private:
    std::vector<Spindrel*> Spindrels() const
    {
        std::vector<Spindrel*> all;
        if (leader)
        {
            all.push_back(leader);
        }
        all.insert(all.end(), chasers.begin(), chasers.end());
        all.insert(all.end(), listeners.begin(), listeners.end());
        return all;
    }

    Listeners mKind;
    BenchSupport::OneCameraLists mLists;
    SpindrelFiles mFiles;
    BenchSupport::InstalledPath mWorld;
    Voxcall* mVoxcall = nullptr;
    Voxcall* mSavedVoxcall;
    u16 mSavedDelayIndex;
};

void GreetingFrames(benchmark::State& state, Listeners kind)
{
    BenchSupport::QuietLog quiet;
    if (!BenchSupport::EnsureVideoMemory())
    {
        state.SkipWithError("no video memory");
        return;
    }
    BenchSupport::BorrowedRenderer renderer;
    PackRig rig(kind);
    if (!rig.ok)
    {
        state.SkipWithError("the rig could not be set up");
        return;
    }
    // The chasers reach the quarry and strike it before the frames are measured.
    for (s32 i = 0; i < kWarmUpFrames; ++i)
    {
        rig.GreetingFrame();
    }
    const s32 bitesBefore = rig.quarry->bites;
    s64 heard = 0;
    const double elapsed = BenchSupport::TimedIterations(state, [&rig, &heard] {
        rig.GreetingFrame();
        heard += rig.Heard();
    });
    if (const char* fault = rig.Fault())
    {
        state.SkipWithError(fault);
        return;
    }
    BenchSupport::ReportShareOfFrameBudget(state, elapsed);
    const double frames = static_cast<double>(state.iterations());
    // Listeners that took the greeting each frame (followers: all 16; idle patrollers: the one the
    // acceptance test lets), and the chasers' bites a frame: 0 would mean the frame no longer
    // measures what it says.
    state.counters["heard_per_frame"] = static_cast<double>(heard) / frames;
    state.counters["bites_per_frame"] = static_cast<double>(rig.quarry->bites - bitesBefore) / frames;
    BenchSupport::ReportPerObject(state, kChasers + kListeners);
}

void BM_SpindrelChasersAndFollowersGreetingFrame(benchmark::State& state)
{
    GreetingFrames(state, Listeners::eFollowers);
}
BENCHMARK(BM_SpindrelChasersAndFollowersGreetingFrame);

void BM_SpindrelChasersAndIdleListenersGreetingFrame(benchmark::State& state)
{
    GreetingFrames(state, Listeners::eIdlePatrollers);
}
BENCHMARK(BM_SpindrelChasersAndIdleListenersGreetingFrame);

} // namespace

} // namespace SpindrelPackBench
