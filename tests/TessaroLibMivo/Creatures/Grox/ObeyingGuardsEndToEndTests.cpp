// The sample's pacing room, recorded live from a new game and played back in a real window: the hero
// possesses the boss there, and the boss, facing the two guards between them, says "hey!": the nearer
// guard greets it, the other stays as it was. "commere" brings the guard up to the boss, and
// "kill'em!" makes it shoot once. A quick save, a few steps and a quick load later the guard still
// obeys: "commere" again, and it follows the boss without a new "hey!". The guard beside the boss is a golden picture, and the same frame
// of the recording played in a real window shows it.
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace ObeyingGuardsEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "obeying.rec";
constexpr const char* kBesidePicture = "beside.vram";
// The FNV-1a hash of video memory's display area kPictureDelay frames after the guard that walked up
// stands beside the boss. To renew it when the picture changes on purpose: dump the picture and
// look at it first (the hero at the door back on the left, the other guard where it stood, the
// guard that came standing on the boss's place, drawn over its block, the lever on the right), make sure the other
// checks here pass, then take the value the failure prints.
constexpr std::size_t kPictureDelay = 5;
constexpr u64 kExpectedBesidePictureHash = 0xFE1D27B3A99274ADull;

constexpr s32 kUnit = 0x10000;
constexpr s16 kGuardShoot = 6;
constexpr s16 kGuardHi = 21;
constexpr s16 kGuardWalk = 2;
constexpr s16 kBossStand = 0;

Bostrel* Boss()
{
    return LiveObject<Bostrel>(MivoTypes::eBostrel_67);
}

// The guards by their ids as the hero came in: the one nearer the boss first.
std::vector<s32>& GuardIds()
{
    static std::vector<s32> ids;
    return ids;
}

Grox* Guard(std::size_t which)
{
    for (Grox* guard : Fixtures::ObjectsOfClass<Grox>())
    {
        if (which < GuardIds().size() && guard->mObjectId == GuardIds()[which])
        {
            return guard;
        }
    }
    return nullptr;
}

bool Listening(std::size_t which)
{
    const Grox* guard = Guard(which);
    return guard && guard->BrainIs(&Grox::Brain_ListeningToBostrel_4_4B9D20);
}

struct GuardSeen
{
    long long greeted = -1;
    long long walked = -1;
    long long shot = -1;
    long long farListened = -1;
};

GuardSeen& Seen()
{
    static GuardSeen seen;
    return seen;
}

void WatchGuards()
{
    GuardSeen& seen = Seen();
    const Grox* nearer = Guard(0);
    if (nearer && seen.greeted < 0 && nearer->mCurrentMotion == kGuardHi)
    {
        seen.greeted = Frame();
    }
    if (nearer && seen.walked < 0 && nearer->mCurrentMotion == kGuardWalk && Listening(0))
    {
        seen.walked = Frame();
    }
    if (nearer && seen.shot < 0 && nearer->mCurrentMotion == kGuardShoot)
    {
        seen.shot = Frame();
    }
    if (seen.farListened < 0 && Listening(1))
    {
        seen.farListened = Frame();
    }
}

template <typename Test>
bool Watching(Test test, std::size_t maxFrames)
{
    return WaitWatching(&WatchGuards, test, maxFrames);
}

bool BossStandsFacingLeft()
{
    const Bostrel* boss = Boss();
    return boss && boss->mBrainSubState == 1 && boss->mCurrentMotion == kBossStand &&
           (boss->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
}

bool BossIsReady()
{
    const Bostrel* boss = Boss();
    return boss && sControlledCharacter_5C1B8C == boss && boss->mBrainSubState == 1 && boss->mCurrentMotion == kBossStand;
}

std::vector<Grox*> ListeningGuards()
{
    std::vector<Grox*> found;
    for (Grox* guard : Fixtures::ObjectsOfClass<Grox>())
    {
        if (guard->BrainIs(&Grox::Brain_ListeningToBostrel_4_4B9D20))
        {
            found.push_back(guard);
        }
    }
    return found;
}

// The boss walked right by the blocks and standing again.
bool WalkBossRight(s32 blocks)
{
    static s32 sTo = 0;
    sTo = Boss()->mPosX.fpValue + blocks * 25 * kUnit;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool walked = Watching([] { return Boss() && Boss()->mPosX.fpValue >= sTo; }, 200);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    Lockstep::WaitFrames(kPictureDelay);
    return walked && Watching([] { return BossIsReady(); }, 120);
}

// The nearer guard: x, motion, brain sub-state, listen flags, listening.
void MarkGuard(const std::string& name)
{
    const Grox* guard = Guard(0);
    if (!guard)
    {
        return Mark(name, {});
    }
    Mark(name, {guard->mPosX.fpValue, guard->mCurrentMotion, guard->mBrainSubState, guard->mListenFlags,
                Listening(0) ? 1 : 0, Frame()});
}

void ObeyingScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    if (!GoThroughTheDoor(Fixtures::kSampleZoneCamera))
    {
        return GiveUp("intoTheZoneRoom");
    }
    if (!StepTo(Fixtures::SampleOrbEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleOrbCamera))
    {
        return GiveUp("intoTheOrbRoom");
    }
    if (!WalkTo(Fixtures::SampleBostrelEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleBostrelCamera))
    {
        return GiveUp("intoThePacingRoom");
    }
    MarkHero("pacingRoom");
    GuardIds().clear();
    std::vector<Grox*> guards = Fixtures::ObjectsOfClass<Grox>();
    if (guards.size() != 2)
    {
        return GiveUp("twoGuards");
    }
    if (guards[0]->mPosX < guards[1]->mPosX)
    {
        std::swap(guards[0], guards[1]);
    }
    GuardIds() = {guards[0]->mObjectId, guards[1]->mObjectId};

    // The boss cries for help; his chant possesses it.
    if (!Watching([] { return Switch(Fixtures::kSampleBostrelHelpSwitch) != 0; }, 200))
    {
        return GiveUp("help");
    }
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    const bool possessed = Watching([] { return Boss() && sControlledCharacter_5C1B8C == Boss(); }, 300);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!possessed ||
        !Watching([] { return Boss() && Boss()->mBrainSubState == 1 && Boss()->mCurrentMotion == kBossStand; }, 120))
    {
        return GiveUp("possess");
    }

    // Walked right of both guards, then turned to face them.
    if (Boss()->mPosX.fpValue < Fixtures::SampleBostrelX() * kUnit)
    {
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        const bool walked =
            Watching([] { return Boss() && Boss()->mPosX.fpValue >= Fixtures::SampleBostrelX() * kUnit; }, 200);
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        if (!walked || !Watching([] { return Boss() && Boss()->mCurrentMotion == kBossStand; }, 120))
        {
            return GiveUp("walkRight");
        }
    }
    if (!BossStandsFacingLeft())
    {
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
        const bool turned = Watching(
            [] { return Boss() && (Boss()->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0; }, 60);
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
        // The turn may end in a step or two before the release is seen.
        Lockstep::WaitFrames(kPictureDelay);
        if (!turned || !Watching([] { return BossStandsFacingLeft(); }, 120))
        {
            return GiveUp("faceTheGuards");
        }
    }
    Mark("bossBefore", {Boss()->mPosX.fpValue, Boss()->mBrainSubState, Boss()->mCurrentMotion});

    // 1: "hey!" to the nearer guard, which greets.
    Lockstep::WaitFrames(kPictureDelay);
    PressKey(SDL_SCANCODE_1);
    if (!Watching([] { return Seen().greeted >= 0 && Guard(0)->mBrainSubState == 1; }, 150))
    {
        return GiveUp("hey");
    }
    MarkGuard("greeted");

    // 2: "commere": it walks up and stands beside the boss.
    PressKey(SDL_SCANCODE_2);
    if (!Watching(
            [] {
                const Grox* guard = Guard(0);
                return Seen().walked >= 0 && guard && guard->mCurrentMotion == 0 && guard->mBrainSubState == 1;
            },
            300))
    {
        return GiveUp("commere");
    }
    MarkGuard("walkedUp");
    Mark("bossAfter", {Boss()->mPosX.fpValue});
    Lockstep::WaitFrames(kPictureDelay);
    KeepDisplayPicture(kBesidePicture);
    Mark(kBesidePicture, {Frame()});

    // 5: "kill'em!": it shoots once.
    PressKey(SDL_SCANCODE_5);
    if (!Watching([] { return Seen().shot >= 0; }, 120))
    {
        return GiveUp("killEm");
    }
    MarkGuard("shot");
    Mark("seen", {Seen().greeted, Seen().walked, Seen().shot, Seen().farListened});

    // Its laugh over, a quick save; the boss walks a few steps; the quick load puts them back.
    if (!Watching([] { return Guard(0) && Guard(0)->mBrainSubState == 1 && Guard(0)->mCurrentMotion == 0; }, 150))
    {
        return GiveUp("laughed");
    }
    PressKey(SDL_SCANCODE_F5);
    Lockstep::WaitFrames(5);
    if (!WalkBossRight(2))
    {
        return GiveUp("stepsAfterSave");
    }
    PressKey(SDL_SCANCODE_F6);
    Lockstep::WaitFrames(10);
    if (!Watching([] { return BossIsReady() && ListeningGuards().size() == 1; }, 120))
    {
        Mark("afterLoad", {Boss() ? 1 : 0, BossIsReady() ? 1 : 0, static_cast<long long>(ListeningGuards().size()),
                           static_cast<long long>(Fixtures::ObjectsOfClass<Grox>().size())});
        return GiveUp("quickLoad");
    }
    GuardIds() = {ListeningGuards()[0]->mObjectId};
    MarkGuard("loaded");
    Mark("bossLoaded", {Boss()->mPosX.fpValue});

    // "commere" again, with no new "hey!": it agrees and follows the boss walking away from it.
    PressKey(SDL_SCANCODE_2);
    if (!Watching([] { return Guard(0) && Guard(0)->mCommandSequence == 2 && Guard(0)->mBrainSubState == 1; }, 120))
    {
        return GiveUp("commereAfterLoad");
    }
    Seen().walked = -1;
    if (!WalkBossRight(3) || !Watching([] { return Seen().walked >= 0; }, 150))
    {
        return GiveUp("followsAfterLoad");
    }
    MarkGuard("followsAfterLoad");
    MarkHero("end");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(ObeyingGuardsEndToEndTest, TheNearerGuardGreetsThePossessedBossWalksUpToItAndShootsOnItsWord)
{
    Fixtures::TempDir dir;
    Marks marks;
    Seen() = {};
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &ObeyingScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };

    // Only the nearer guard took "hey!"; it greeted, walked towards the boss and stood beside it.
    const std::vector<long long> seen = at("seen");
    ASSERT_EQ(seen.size(), 4u) << Describe(marks);
    EXPECT_LT(seen[0], seen[1]);
    EXPECT_LT(seen[1], seen[2]);
    EXPECT_EQ(seen[3], -1) << "the farther guard never obeyed";
    for (const char* name : {"greeted", "walkedUp", "shot"})
    {
        ASSERT_EQ(at(name).size(), 6u) << name << Describe(marks);
        EXPECT_EQ(at(name)[4], 1) << name << ": still obeying";
    }
    EXPECT_EQ(at("walkedUp")[3] & Grox::kListenFollow, Grox::kListenFollow);
    const long long gap = at("bossAfter")[0] - at("walkedUp")[0];
    EXPECT_GE(gap, 0) << "not past the boss" << Describe(marks);
    EXPECT_LE(gap, 25 * kUnit) << "within a block of it";
    EXPECT_GT(at("walkedUp")[0], at("greeted")[0]) << "it walked right, towards the boss";

    // The quick load put the boss back where it was saved, and the guard obeying it still: it follows
    // on "commere" with no new "hey!".
    EXPECT_EQ(at("bossLoaded")[0], at("bossAfter")[0]) << Describe(marks);
    for (const char* name : {"loaded", "followsAfterLoad"})
    {
        ASSERT_EQ(at(name).size(), 6u) << name << Describe(marks);
        EXPECT_EQ(at(name)[4], 1) << name << ": obeying";
    }
    EXPECT_EQ(at("loaded")[3] & Grox::kListenFollow, Grox::kListenFollow);
    EXPECT_GT(at("followsAfterLoad")[0], at("loaded")[0]) << "it walked after the boss";

    // The golden picture, and the same frame played in a real window, in step to its quit.
    std::vector<u16> besideShown;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kBesidePicture, kExpectedBesidePictureHash,
                                                "the guard beside the boss", at(kBesidePicture)[0], besideShown));
    ExpectWindowShows(dir.path(), kRecording, 0, {{"the guard beside the boss", at(kBesidePicture)[0], &besideShown}});
}

} // namespace

} // namespace ObeyingGuardsEndToEndTests
