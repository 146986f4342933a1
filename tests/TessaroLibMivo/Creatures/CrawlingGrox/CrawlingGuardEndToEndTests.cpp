// The sample's crawling guard room, recorded live and played back in a real window: by the road of
// the flying guard room's run the hero comes into the flying guard room, walks to the door half way
// along its floor and through it into the crawling guard room, where he stands at the door back.
// He chants until the sleeping crawler is his, crawls it right under the button and presses up: the
// button sets its switch and the closed door opens. He crawls it on to the trousers locker and
// presses up: the locker opens and 21 frames after the claim a guard on foot stands there, under
// his control, and the crawler is gone. The pictures of the open door and of the new guard are
// golden ones, and the same frames of the recording played in a real window, in step to its quit,
// show them.
#include "Core/SwitchStates.hpp"
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Hero/Jex.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace CrawlingGuardEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "crawling.rec";
constexpr const char* kDoorPicture = "door.vram";
constexpr const char* kGuardPicture = "guard.vram";

// The FNV-1a hashes of video memory's display area in the open door's picture (the first frame the
// button's door stands open) and in the new guard's (the first frame the guard on foot is under the
// player's control). To renew one when the picture changes on purpose: dump the picture and look at
// it first (the door: the hero at the door back on the left, the crawler under the button, the door
// two steps on in its last frame of opening, the locker on the right; the guard: the guard on foot
// standing at the locker's left, the change's puff under it, the door gone from sight), make
// sure the other checks here pass, then take the value the failure prints.
constexpr u64 kExpectedDoorPictureHash = 0x113EB054FDB26413ull;
constexpr u64 kExpectedGuardPictureHash = 0x90BDA0D1220842F9ull;

constexpr s32 kUnit = 0x10000;
constexpr s16 kChanting = 112;
// How near the button or the locker the crawl is let go: the crawl finishes the block it is in and
// its end carries it one more.
constexpr s32 kLetGoShort = 25 + 4;

constexpr s32 kClaimDelay = 20;

// Brains of the crawling guard by their index in its brain table.
constexpr long long kPossessedBrain = 3;
constexpr s16 kPossessedControlled = 1;

CrawlingGrox* Crawler()
{
    return LiveObject<CrawlingGrox>(MivoTypes::eCrawlingGrox_26);
}

Door* ButtonDoor()
{
    for (Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        if (!door->mFlags.Get(BaseGameObject::kDead) && door->mSwitchId == Fixtures::kSampleCrawlingGuardButtonSwitch)
        {
            return door;
        }
    }
    return nullptr;
}

struct RunLog
{
    long long claimFrame = -1;
    bool doorPictureKept = false;
    bool guardPictureKept = false;
};

RunLog& Log()
{
    static RunLog log;
    return log;
}

void Watch()
{
    RunLog& log = Log();
    const CrawlingGrox* crawler = Crawler();
    // The claim set the crawler's timer 20 frames on; the watch may first see it a frame or two later.
    if (crawler && log.claimFrame < 0 && crawler->mLockerTlv && (crawler->mLockerTlv->mTlvState & 0x1))
    {
        log.claimFrame = Frame() - (static_cast<s32>(sGnFrame_5C1B84) - (crawler->mBrainTimer - kClaimDelay));
    }
    const Door* door = ButtonDoor();
    if (!log.doorPictureKept && door && door->mState == Door::eOpen_0)
    {
        KeepDisplayPicture(kDoorPicture);
        MarkHero(kDoorPicture);
        Mark("doorAt", {crawler ? crawler->mPosX.fpValue : -1,
                        SwitchStates_Get_466020(Fixtures::kSampleCrawlingGuardButtonSwitch)});
        log.doorPictureKept = true;
    }
    const Grox* guard = LiveObject<Grox>(MivoTypes::eGrox_125);
    if (!log.guardPictureKept && guard && sControlledCharacter_5C1B8C == guard)
    {
        KeepDisplayPicture(kGuardPicture);
        MarkHero(kGuardPicture);
        Mark("guardAt", {Frame(), guard->mPosX.fpValue, guard->mPosY.fpValue, crawler ? 1 : 0, log.claimFrame});
        log.guardPictureKept = true;
    }
}

bool IntoTheLaughRoom()
{
    if (!WaitForStanding())
    {
        return false;
    }
    if (!WalkTo(Fixtures::SampleBombEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleBombCamera))
    {
        return false;
    }
    if (!StepTo(Fixtures::SampleBombPressX()) || !DefuseTheBomb())
    {
        return false;
    }
    if ((!WalkTo(Fixtures::SampleToRockDoorX()) && !StepTo(Fixtures::SampleToRockDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleRockCamera))
    {
        return false;
    }
    if ((!WalkTo(Fixtures::SampleGasEntryDoorX()) && !StepTo(Fixtures::SampleGasEntryDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleGasCamera))
    {
        return false;
    }
    return StepTo(Fixtures::SampleChiselEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleChiselCamera) &&
           StepTo(Fixtures::SampleLaughEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleLaughCamera);
}

bool Steered()
{
    const CrawlingGrox* crawler = Crawler();
    return crawler && sControlledCharacter_5C1B8C == crawler &&
           crawler->BrainSaveIndex() == kPossessedBrain && crawler->mBrainSubState == kPossessedControlled;
}

bool CrawlerIdle()
{
    const CrawlingGrox* crawler = Crawler();
    return crawler && crawler->mCurrentMotion == 0;
}

// Right held until the crawler is kLetGoShort short of x, then let go and the crawl's end waited for.
bool CrawlTo(s32 x)
{
    static s32 sTarget = 0;
    sTarget = (x - kLetGoShort) * kUnit;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool reached = WaitWatching(&Watch, [] { return Crawler() && Crawler()->mPosX.fpValue >= sTarget; }, 300);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    return reached && WaitWatching(&Watch, &CrawlerIdle, 60);
}

void CrawlingGuardScript()
{
    if (!IntoTheLaughRoom())
    {
        return GiveUp("intoTheLaughRoom");
    }
    if (!WalkTo(Fixtures::SampleFlyingGuardEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleFlyingGuardCamera))
    {
        return GiveUp("intoTheFlyingGuardRoom");
    }
    if (!WalkTo(Fixtures::SampleCrawlingGuardEntryDoorX()))
    {
        return GiveUp("toTheCrawlingGuardRoomsDoor");
    }
    MarkHero("atCrawlingDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleCrawlingGuardCamera, &Watch))
    {
        return GiveUp("intoTheCrawlingGuardRoom");
    }
    MarkHero("crawlingRoom");

    // He chants until the crawler is his and lets the chant go.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    if (!WaitForHero([](const HeroState& h) { return h.motion == kChanting; }, 30))
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
        return GiveUp("chant");
    }
    if (!WaitWatching(&Watch, [] { return Crawler() && sControlledCharacter_5C1B8C == Crawler(); }, 600))
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
        return GiveUp("possess");
    }
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!WaitWatching(&Watch, &Steered, 120))
    {
        return GiveUp("steered");
    }
    Mark("steered", {Frame(), Crawler()->mPosX.fpValue});

    // Under the button, up: the door opens.
    if (!CrawlTo(Fixtures::SampleCrawlingGuardButtonX()))
    {
        return GiveUp("toTheButton");
    }
    Mark("underButton", {Frame(), Crawler()->mPosX.fpValue});
    PressKey(SDL_SCANCODE_UP);
    if (!WaitWatching(&Watch, [] { return Log().doorPictureKept; }, 200))
    {
        return GiveUp("doorOpens");
    }
    if (!WaitWatching(&Watch, &CrawlerIdle, 60))
    {
        return GiveUp("afterTheButton");
    }

    // On to the locker, up: the change.
    if (!CrawlTo(Fixtures::SampleCrawlingGuardLockerX()))
    {
        return GiveUp("toTheLocker");
    }
    Mark("atLocker", {Frame(), Crawler()->mPosX.fpValue});
    PressKey(SDL_SCANCODE_UP);
    if (!WaitWatching(&Watch, [] { return Log().guardPictureKept; }, 120))
    {
        return GiveUp("newGuard");
    }
    Lockstep::WaitFrames(3);
    Mark("crawlerGone", {Crawler() ? 0 : 1});
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(CrawlingGuardEndToEndTest, ThePossessedCrawlerOpensTheDoorByItsButtonAndTurnsIntoAGuardAtTheLocker)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &CrawlingGuardScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    EXPECT_EQ(at("atCrawlingDoor")[kX], Fixtures::SampleCrawlingGuardEntryDoorX() * kUnit);
    EXPECT_EQ(at("crawlingRoom")[kCamera], Fixtures::kSampleCrawlingGuardCamera);
    EXPECT_EQ(at("crawlingRoom")[kX], Fixtures::SampleCrawlingGuardDoorX() * kUnit);
    EXPECT_EQ(at("steered")[1], Fixtures::SampleCrawlingGuardX() * kUnit) << "taken over where it slept";

    // The button's switch set by the press, the door open with the crawler under the button.
    const std::vector<long long> door = at("doorAt");
    EXPECT_EQ(door[1], 1);
    EXPECT_NEAR(door[0], Fixtures::SampleCrawlingGuardButtonX() * kUnit, 12 * kUnit);
    EXPECT_EQ(at(kDoorPicture)[kCamera], Fixtures::kSampleCrawlingGuardCamera);

    // The guard on foot under the player's control 21 frames after the claim, at the crawler's
    // place on the floor; the crawler gone.
    const std::vector<long long> guard = at("guardAt");
    ASSERT_GE(guard[4], 0) << "the claim was seen";
    EXPECT_EQ(guard[0] - guard[4], 21);
    // Built at the locker record's left edge, on the grid, standing on the floor.
    EXPECT_NEAR(guard[1], (Fixtures::SampleCrawlingGuardLockerX() - 20) * kUnit, 13 * kUnit);
    EXPECT_NEAR(guard[2], Fixtures::SampleCrawlingGuardFloorY() * kUnit, kUnit / 2);
    EXPECT_EQ(at("crawlerGone")[0], 1);
    EXPECT_EQ(at("end")[kCamera], Fixtures::kSampleCrawlingGuardCamera);

    // The golden pictures, and the same frames in a real window, played in step to its quit.
    std::vector<u16> doorShown;
    std::vector<u16> guardShown;
    const long long doorFrame = at(kDoorPicture)[kFrame];
    const long long guardFrame = at(kGuardPicture)[kFrame];
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kDoorPicture, kExpectedDoorPictureHash, "the open door", doorFrame, doorShown));
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kGuardPicture, kExpectedGuardPictureHash, "the new guard",
                                                guardFrame, guardShown));
    ExpectWindowShows(dir.path(), kRecording, 0,
                      {{"the open door", doorFrame, &doorShown}, {"the new guard", guardFrame, &guardShown}});
}

} // namespace

} // namespace CrawlingGuardEndToEndTests
