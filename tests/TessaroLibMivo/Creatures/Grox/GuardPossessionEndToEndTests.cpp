// The sample's possession room, recorded live and played back: by the road of the guard rooms'
// run the hero comes into the possession room behind its guard, chants until the guard is his,
// releases the chant, walks the guard right and then back left with the pad, and makes it say
// hello; then he holds the chant again until the guard bursts, and once the burst guard is gone
// he is himself again. The checks read the guard's states as the recording has them and the sounds
// the run asked for, and the playback keeps in step.
#include "Core/Voxcall.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Effects/Gibs.hpp"
#include "Hazards/SlamDoor.hpp"
#include "Hazards/UXB.hpp"
#include "Hero/Jex.hpp"
#include "Sound/MusicController.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace GuardPossessionEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "possess.rec";
constexpr u16 kGuardType = 125;
constexpr u16 kPullingLever = 99;
constexpr u16 kChanting = 112;
constexpr s16 kWalking = 2;
constexpr s16 kSayHi = 21;
constexpr long long kHiEvent = 27;
constexpr long long kPossessedMusic = 9;
constexpr s16 kDepossessing = 36;
constexpr s32 kBurstSound = 64;
constexpr s32 kBurstSplatSound = 47;

// What the run asked of the sound layer, from the chant that bursts the guard on.
Fixtures::SoundCalls& Sounds()
{
    static Fixtures::SoundCalls sounds;
    return sounds;
}

// The times the sound-effect table's entry was played, with its volumes in order.
std::vector<long long> Played(s32 entry)
{
    std::vector<long long> volumes;
    for (const Fixtures::SoundCalls::Definition& d : Sounds().Definitions())
    {
        if (d.def == &sSfxEntries_55C2A0[entry])
        {
            volumes.push_back(d.left);
        }
    }
    return volumes;
}

// The live guard of the possession room's camera; none without one.
Grox* Guard()
{
    const Fixtures::SampleCamera* cell = nullptr;
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        cell = camera.number == Fixtures::kSamplePossessCamera ? &camera : cell;
    }
    for (Grox* guard : Fixtures::ObjectsOfType<Grox>(MivoTypes::eGrox_125))
    {
        if (cell && !guard->mFlags.Get(BaseGameObject::kDead) && FP_GetExponent(guard->mPosX) / kCellWidth == cell->cellX &&
            FP_GetExponent(guard->mPosY) / 260 == cell->cellY)
        {
            return guard;
        }
    }
    return nullptr;
}

bool Steered()
{
    return Guard() && sControlledCharacter_5C1B8C == Guard();
}

// The guard as the held frame has it: x, motion, facing left, steered, the music kind asked for
// and the newest word of the voice buffer.
std::vector<long long> GuardState()
{
    const Grox* guard = Guard();
    if (!guard)
    {
        return {};
    }
    return {guard->mPosX.fpValue,
            guard->mCurrentMotion,
            (guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0,
            Steered() ? 1 : 0,
            pMusicController_5C3020 ? static_cast<long long>(pMusicController_5C3020->mKind) : -1,
            pEventSystem_5BC11C ? pEventSystem_5BC11C->mLastWord : -1};
}

bool IntoThePossessionRoom()
{
    if (!WaitForStanding() || !WalkTo(Fixtures::SampleBombEntryDoorX()) ||
        !GoThroughTheDoor(Fixtures::kSampleBombCamera) || !StepTo(Fixtures::SampleBombPressX()) || !DefuseTheBomb())
    {
        return false;
    }
    if ((!WalkTo(Fixtures::SampleToRockDoorX()) && !StepTo(Fixtures::SampleToRockDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleRockCamera) || !StepTo(Fixtures::SampleToSetDoorX()) ||
        !GoThroughTheDoor(Fixtures::kSampleSetCamera) || !WalkTo(Fixtures::SampleSlamEntryDoorX()) ||
        !GoThroughTheDoor(Fixtures::kSampleSlamCamera))
    {
        return false;
    }
    if (!WalkTo(Fixtures::SampleSlamPullX()) || !HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30) ||
        !Lockstep::WaitUntil(
            [] {
                const SlamDoor* door = LiveObject<SlamDoor>(MivoTypes::eSlamDoor_122);
                return door && !door->DoorFlag(SlamDoor::kClosed) && !door->mWallA;
            },
            120) ||
        !WaitForStanding())
    {
        return false;
    }
    return WalkTo(Fixtures::SampleSnoozeEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleSnoozeCamera) &&
           WalkTo(Fixtures::SampleGuardEntryDoorX()) && GoThroughTheDoor(Fixtures::kSamplePatrolCamera) &&
           WalkTo(Fixtures::SampleToPossessDoorX()) && GoThroughTheDoor(Fixtures::kSamplePossessCamera);
}

// The key held until the steered guard has walked the distance (negative: left), then let go
// until it stands.
bool WalkTheGuard(s32 scancode, s32 distance)
{
    const s32 from = FP_GetExponent(Guard()->mPosX);
    PushKey(Sdl::kEventKeyDown, scancode);
    const bool walked = Lockstep::WaitUntil(
        [from, distance] {
            const s32 x = FP_GetExponent(Guard()->mPosX);
            return distance > 0 ? x >= from + distance : x <= from + distance;
        },
        300);
    PushKey(Sdl::kEventKeyUp, scancode);
    return walked && Lockstep::WaitUntil([] { return Guard()->mCurrentMotion == 0; }, 120);
}

void PossessionScript()
{
    if (!IntoThePossessionRoom())
    {
        return GiveUp("intoThePossessionRoom");
    }
    MarkHero("possessRoom");
    Mark("before", GuardState());

    // He chants behind the guard until it is his, and lets the chant go.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    if (!WaitForHero([](const HeroState& h) { return h.motion == kChanting; }, 30))
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
        return GiveUp("chant");
    }
    if (!Lockstep::WaitUntil(&Steered, 600))
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
        Mark("unsteered", GuardState());
        return GiveUp("possess");
    }
    Mark("possessed", GuardState());
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!Lockstep::WaitUntil([] { return Guard()->mCurrentMotion == 0; }, 300))
    {
        return GiveUp("standsSteered");
    }
    Lockstep::WaitFrames(10);
    Mark("released", GuardState());

    if (!WalkTheGuard(SDL_SCANCODE_RIGHT, 40))
    {
        return GiveUp("walkRight");
    }
    Mark("walkedRight", GuardState());
    if (!WalkTheGuard(SDL_SCANCODE_LEFT, -40))
    {
        return GiveUp("walkLeft");
    }
    Mark("walkedLeft", GuardState());

    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_1);
    const bool said = Lockstep::WaitUntil([] { return Guard()->mCurrentMotion == kSayHi; }, 60);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_1);
    if (!said)
    {
        return GiveUp("sayHi");
    }
    Mark("saidHi", GuardState());
    if (!Lockstep::WaitUntil([] { return Guard()->mCurrentMotion == 0; }, 120))
    {
        return GiveUp("standsAfterHi");
    }

    // The chant held: 30 frames of it burst the guard.
    Sounds().Clear();
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    if (!Lockstep::WaitUntil([] { return Guard()->mCurrentMotion == kDepossessing; }, 30))
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
        return GiveUp("longChant");
    }
    static long long sChantFrom = 0;
    sChantFrom = Frame();
    const bool burst = Lockstep::WaitUntil(
        [] { return !(Guard()->mAnimation.mAnimFlags & AnimationBase::eBit3_Render); }, 60);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!burst)
    {
        return GiveUp("burst");
    }
    static long long sBurstAt = 0;
    sBurstAt = Frame();
    Mark("burst", {sBurstAt - sChantFrom, LiveObjectOfClass<Gibs>() ? 1 : 0, Steered() ? 1 : 0,
                   Guard()->mHealth.fpValue});
    Mark("burstSounds", Played(kBurstSound));
    Mark("burstSplats", Played(kBurstSplatSound));

    // The guard waits out its delay unseen, is gone, and the hero is steered again.
    if (!Lockstep::WaitUntil([] { return sControlledCharacter_5C1B8C == sActiveHero_5C1B68; }, 120))
    {
        return GiveUp("handedBack");
    }
    Mark("handedBack", {Frame() - sBurstAt, Guard() ? 1 : 0, gMap_5C3030.currentCamera});
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(GuardPossessionEndToEndTest, TheChantedGuardWalksBothWaysSaysHelloAndBurstsAtALongChant)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &PossessionScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    EXPECT_EQ(at("possessRoom")[kCamera], Fixtures::kSamplePossessCamera);
    const std::vector<long long> before = at("before");
    ASSERT_EQ(before.size(), 6u) << Describe(marks);
    EXPECT_EQ(before[2], 0) << "the guard faces away from him";
    EXPECT_EQ(before[3], 0);

    // Taken by the chant: the possession's music is asked for; released, it stands steered.
    EXPECT_EQ(at("possessed")[4], kPossessedMusic);
    EXPECT_EQ(at("released")[1], 0);
    EXPECT_EQ(at("released")[3], 1);
    // Right, then turned and back left; it ends each walk standing, the hero still in his chant.
    EXPECT_GE(at("walkedRight")[0], at("released")[0] + 40LL * 0x10000);
    EXPECT_EQ(at("walkedRight")[2], 0);
    EXPECT_LE(at("walkedLeft")[0], at("walkedRight")[0] - 40LL * 0x10000);
    EXPECT_EQ(at("walkedLeft")[2], 1);
    // Its hello, with the voice event the creatures that listen hear.
    EXPECT_EQ(at("saidHi")[1], kSayHi);
    EXPECT_EQ(at("saidHi")[5], kHiEvent);
    EXPECT_EQ(at("saidHi")[3], 1);

    // The long chant: the burst 30 frames into it, in pieces, with its two sounds at full size's
    // volumes; the guard, still steered, has no health left.
    const std::vector<long long> burst = at("burst");
    ASSERT_EQ(burst.size(), 4u) << Describe(marks);
    EXPECT_EQ(burst[0], 31);
    EXPECT_EQ(burst[1], 1) << "the gibs";
    EXPECT_EQ(burst[2], 1);
    EXPECT_EQ(burst[3], 0);
    EXPECT_EQ(at("burstSounds"), std::vector<long long>{127});
    EXPECT_EQ(at("burstSplats"), std::vector<long long>{90});
    // Removed once its 40 frames' delay is over: the hero steers himself again, in the same camera.
    const std::vector<long long> handedBack = at("handedBack");
    ASSERT_EQ(handedBack.size(), 3u);
    EXPECT_EQ(handedBack[0], 42);
    EXPECT_EQ(handedBack[1], 0) << "the guard is gone";
    EXPECT_EQ(handedBack[2], Fixtures::kSamplePossessCamera);
    EXPECT_EQ(at("end")[kCamera], Fixtures::kSamplePossessCamera);

    // The recording has the guard's states: it walked (motion 2) right and then left, and said
    // its word; the hero chanted.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const s32 possessCellX = FP_GetExponent(FP_FromRaw(static_cast<s32>(before[0]))) / kCellWidth;
    std::vector<long long> walkXs;
    bool spoke = false;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kGuardType))
    {
        for (const HeroState& guard : frame)
        {
            if (guard.x / 0x10000 / kCellWidth != possessCellX)
            {
                continue;
            }
            if (guard.motion == kWalking)
            {
                walkXs.push_back(guard.x);
            }
            spoke = spoke || guard.motion == kSayHi;
        }
    }
    ASSERT_GE(walkXs.size(), 4u);
    const auto peak = std::max_element(walkXs.begin(), walkXs.end());
    EXPECT_GT(*peak, walkXs.front());
    EXPECT_LT(walkXs.back(), *peak);
    EXPECT_TRUE(spoke);
    const std::vector<HeroState> hero = HeroStates(bytes);
    EXPECT_TRUE(std::any_of(hero.begin(), hero.end(), [](const HeroState& s) { return s.motion == kChanting; }));

    ExpectPlaysBack(dir.path(), kRecording);
}

} // namespace

} // namespace GuardPossessionEndToEndTests
