// The crawler room, recorded live from a new game with its sound captured, and played back in step:
// the hero goes through the zone room's open door into the room and speaks. The sleeping crawler
// wakes with its cry, sees him on its floor, stays alert for 10 frames and chases him; 3 grid blocks
// short of him it throws its tongue and strikes him again and again until he dies, reels him in and
// eats him, and three doves fly off. A picture while it reels him in shows the tongue from its mouth
// to him, and the same frame of the playback in a real window shows it; the capture holds the
// tongue's hit.
#include "Creatures/Dove.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/LevelSound.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/WurmelFiles.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace WurmelRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
using Fixtures::PushKey;

constexpr const char* kRecording = "eaten.rec";
constexpr const char* kCapture = "eaten.pcm";
constexpr const char* kReelPicture = "reel.vram";

constexpr s32 kUnit = 0x10000;
constexpr u16 kWurmelType = static_cast<u16>(MivoTypes::eWurmel_50);
// The hero's motion while the crawler's tongue holds him dead.
constexpr u16 kHeroHeldByTongue = 58;
constexpr s32 kBlock = 25;
constexpr s32 kCellHeight = 260;
// The frames of alert before the chase.
constexpr long long kAlertFrames = 10;
constexpr long long kDoves = 3;
// The picture is kept on this frame of the reel-in.
constexpr long long kReelPictureFrame = 3;
// The FNV-1a hash of video memory's display area kReelPictureFrame frames into the reel-in. To
// renew it when the picture changes on purpose (the room's colour, the figures, the tongue's
// drawing, the renderer, the layout): dump the picture and look at it first (on the floor the
// crawler facing left, a reddish tongue from its mouth to the hero lying a little left of it, the
// hanging crawler and its tongue up right over the ledge), make sure the other checks here pass,
// then take the value the failure prints.
constexpr u64 kExpectedReelPictureHash = 0x7C4BC72A0569C671ull;

// The tongue's hit: the level bank's program 4 (the territorial beast's one-shot square wave of
// kSampleVornTonePeriod frames, centred at its note) at note 65. Blocks of 16384 frames tell it
// from the chase's music, a few hertz above it.
const double kTongueHitHz = 44100.0 / static_cast<double>(Fixtures::kSampleVornTonePeriod) *
                            std::pow(2.0, (65.0 - Fixtures::kSampleVornToneCentre) / 12.0);
constexpr std::size_t kToneBlock = 16384;
constexpr double kHeardAmplitude = 150;

// The crawler on the floor (the hanging one stays asleep over the ledge).
Wurmel* TheSleeper()
{
    for (Wurmel* wurmel : Fixtures::ObjectsOfType<Wurmel>(MivoTypes::eWurmel_50))
    {
        if (wurmel->mCurrentMotion != Wurmel::eSleepingWithTongue_17 &&
            FP_GetExponent(wurmel->mPosY) > Fixtures::SampleWurmelLedgeY())
        {
            return wurmel;
        }
    }
    return nullptr;
}

// The crawler in the held frame: x, y, motion, brain, sub-state, anger, tongue state, frame.
std::vector<long long> WurmelState(const Wurmel* wurmel)
{
    if (!wurmel)
    {
        return {};
    }
    return {wurmel->mPosX.fpValue, wurmel->mPosY.fpValue, wurmel->mCurrentMotion, wurmel->mBrainIndex,
            wurmel->mBrainSubState, wurmel->mAnger, wurmel->mTongueState, Frame()};
}

namespace WurmelMark {
enum Field
{
    kX,
    kY,
    kMotion,
    kBrain,
    kSubState,
    kAnger,
    kTongue,
    kFrame
};
} // namespace WurmelMark

void MarkWurmel(const std::string& name)
{
    Mark(name, WurmelState(TheSleeper()));
}

// What the crawler and the hero did, frame by frame, from his words on.
struct HuntSeen
{
    long long lastWatched = -1;
    long long woke = -1;
    long long cried = -1;
    long long alert = -1;
    long long chase = -1;
    long long decided = -1;
    long long decideDistance = -1;
    long long thrown = -1;
    long long throwDistance = -1;
    long long withdrawn = -1;
    long long lastHealth = kUnit;
    std::vector<long long> hits;
    std::vector<long long> healths;
    long long heroDead = -1;
    long long reeling = -1;
    long long reelFrames = 0;
    long long eating = -1;
    long long doves = -1;
    long long idleAfter = -1;
    long long brainWhileThrowing = -1;
    bool pictureKept = false;
    long long quietFrom = -1;
    long long hitFrom = -1;
};

HuntSeen& Hunt()
{
    static HuntSeen seen;
    return seen;
}

// Holds the engine while the sound device takes a second of what plays (and a second before that
// when asked, for what sounded before to fade); the capture's length where the second begins.
long long HoldASecond(const char* step, bool settleFirst)
{
    const fs::path capture = kCapture;
    const std::size_t settled = Capture::Bytes(capture) + (settleFirst ? Capture::kSecond : 0);
    if (!Capture::WaitFor(capture, settled + Capture::kSecond))
    {
        GiveUp(step);
    }
    return static_cast<long long>(settled);
}

void WatchTheHunt()
{
    HuntSeen& seen = Hunt();
    const long long now = Frame();
    if (now == seen.lastWatched)
    {
        return;
    }
    seen.lastWatched = now;
    const Wurmel* wurmel = TheSleeper();
    const std::optional<HeroState> hero = LiveHero();
    if (!wurmel)
    {
        return;
    }
    if (seen.woke < 0 && wurmel->mCurrentMotion == Wurmel::eWakingUp_1)
    {
        seen.woke = now;
    }
    if (seen.cried < 0 && wurmel->mCurrentMotion == Wurmel::ePatrolCry_5)
    {
        seen.cried = now;
    }
    if (seen.alert < 0 && wurmel->mBrainIndex == Wurmel::eBrainPatrol_0 &&
        wurmel->mBrainSubState == Wurmel::ePatrolAlert_8)
    {
        seen.alert = now;
    }
    if (seen.chase < 0 && wurmel->mBrainIndex == Wurmel::eBrainChasing_1)
    {
        seen.chase = now;
    }
    if (seen.decided < 0 && wurmel->mBrainIndex == Wurmel::eBrainChasing_1 &&
        wurmel->mBrainSubState == Wurmel::eChaseThrown_10)
    {
        seen.decided = now;
        seen.decideDistance = hero ? std::abs(hero->x - wurmel->mPosX.fpValue) : -1;
    }
    if (seen.thrown < 0 && wurmel->mCurrentMotion == Wurmel::eExtendTongue_14)
    {
        seen.thrown = now;
        seen.brainWhileThrowing = wurmel->mBrainIndex;
        seen.throwDistance = hero ? std::abs(hero->x - wurmel->mPosX.fpValue) : -1;
        // A second of what still plays once the crawler's cry and crawl have faded, before the hit.
        seen.quietFrom = HoldASecond("quiet", true);
    }
    if (seen.withdrawn < 0 && wurmel->mCurrentMotion == Wurmel::eRetractTongue_15)
    {
        seen.withdrawn = now;
    }
    if (hero && hero->health < seen.lastHealth)
    {
        seen.hits.push_back(now);
        seen.healths.push_back(hero->health);
        seen.lastHealth = hero->health;
        if (seen.hitFrom < 0)
        {
            seen.hitFrom = HoldASecond("hit", false);
        }
    }
    if (seen.heroDead < 0 && hero && hero->motion == kHeroHeldByTongue)
    {
        seen.heroDead = now;
    }
    if (wurmel->mTongueState == Wurmel::eTongueReelingIn_7)
    {
        if (seen.reeling < 0)
        {
            seen.reeling = now;
        }
        ++seen.reelFrames;
        if (!seen.pictureKept && now - seen.reeling == kReelPictureFrame)
        {
            KeepDisplayPicture(kReelPicture);
            Mark(kReelPicture, {now, wurmel->mPosX.fpValue, wurmel->mPosY.fpValue, wurmel->mTongueOriginX,
                                wurmel->mTongueOriginY, wurmel->mTongueTipX, wurmel->mTongueTipY,
                                (wurmel->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0,
                                hero ? hero->x : 0, hero ? hero->y : 0});
            seen.pictureKept = true;
        }
    }
    if (seen.eating < 0 && wurmel->mCurrentMotion == Wurmel::eConsume_18)
    {
        seen.eating = now;
    }
    if (seen.doves < 0 && seen.eating >= 0)
    {
        const long long doves =
            static_cast<long long>(Fixtures::ObjectsOfType<Dove>(MivoTypes::eDove_35).size());
        if (doves > 0)
        {
            seen.doves = doves;
        }
    }
    if (seen.idleAfter < 0 && seen.eating >= 0 && wurmel->mCurrentMotion == Wurmel::eIdle_3)
    {
        seen.idleAfter = now;
    }
}

template <typename Test>
bool Watching(Test test, std::size_t maxFrames)
{
    return WaitWatching(&WatchTheHunt, test, maxFrames);
}

// Into the crawler room: up into the zone room, on to its door a step right of the orb room's and
// up through it, by the door back.
bool IntoTheCrawlerRoom()
{
    return WaitForStanding() && GoThroughTheDoor(Fixtures::kSampleZoneCamera) &&
           WalkTo(Fixtures::SampleWurmelEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleWurmelCamera);
}

void HuntScript()
{
    if (!IntoTheCrawlerRoom())
    {
        return GiveUp("intoTheCrawlerRoom");
    }
    MarkHero("crawlerRoom");
    if (!StepTo(Fixtures::SampleWurmelSpeakX()))
    {
        return GiveUp("toTheSpeakingPlace");
    }
    MarkHero("speakingPlace");
    MarkWurmel("asleep");

    // His hello wakes it.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_1);
    Watching([] { return false; }, 2);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_1);
    if (!Watching([] { return Hunt().chase >= 0; }, 300))
    {
        MarkWurmel("unwoken");
        return GiveUp("chase");
    }
    MarkWurmel("chasing");
    if (!Watching([] { return Hunt().heroDead >= 0; }, 900))
    {
        MarkWurmel("noKill");
        Mark("hits", Hunt().hits);
        return GiveUp("kill");
    }
    MarkWurmel("killed");
    if (!Watching([] { return Hunt().idleAfter >= 0 && Hunt().doves >= 0 && Hunt().pictureKept; }, 600))
    {
        MarkWurmel("noMeal");
        return GiveUp("eat");
    }
    Watching([] { return false; }, 2);
    MarkWurmel("fed");
    const HuntSeen& seen = Hunt();
    Mark("hunt", {seen.woke, seen.cried, seen.alert, seen.chase, seen.decided, seen.decideDistance, seen.thrown,
                  seen.throwDistance, seen.withdrawn, seen.heroDead, seen.reeling, seen.reelFrames, seen.eating,
                  seen.doves, seen.idleAfter, seen.brainWhileThrowing, seen.quietFrom, seen.hitFrom});
    Mark("hits", seen.hits);
    Mark("healths", seen.healths);
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

// Columns between the tongue's ends (display columns) at which the picture shows something other
// than the room's colour within a few lines of the straight line between them.
std::size_t TongueColumns(const std::vector<u16>& picture, const fs::path& file, s32 cellLeft, s32 cellTop, s32 x1,
                          s32 y1, s32 x2, s32 y2, std::size_t& columns)
{
    const Rgb5 room = ShownCameraColour(Fixtures::kSampleWurmelCamera, file);
    const s32 from = DisplayColumn(std::min(x1, x2), cellLeft) + 2;
    const s32 to = DisplayColumn(std::max(x1, x2), cellLeft) - 2;
    std::size_t shown = 0;
    columns = 0;
    for (s32 column = from; column <= to; ++column)
    {
        const double t = to == from ? 0.0 : static_cast<double>(column - from) / (to - from);
        const s32 line = static_cast<s32>(std::lround((x1 < x2 ? y1 + (y2 - y1) * t : y2 + (y1 - y2) * t))) - cellTop;
        bool found = false;
        for (s32 y = std::max(0, line - 3); y <= std::min(kVramDisplayHeight - 1, line + 3); ++y)
        {
            found = found || PartsOf(picture.at(static_cast<std::size_t>(y * kVramDisplayWidth + column))) != room;
        }
        shown += found ? 1 : 0;
        ++columns;
    }
    return shown;
}

TEST(WurmelRoomEndToEndTest, TheHerosWordsWakeTheCrawlerWhichChasesStrikesReelsInAndEatsHim)
{
    Fixtures::TempDir dir;
    Marks marks;
    Hunt() = {};
    ASSERT_NO_FATAL_FAILURE(
        Capture::RecordScriptedRunCapturing(dir.path(), kRecording, &HuntScript, "end", kCapture, marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    // Through the zone room's door into the room by the door back, and a step on to speak, well out
    // of the sleeping crawler's reach.
    EXPECT_EQ(at("crawlerRoom")[kCamera], Fixtures::kSampleWurmelCamera);
    EXPECT_EQ(at("crawlerRoom")[kX], Fixtures::SampleWurmelDoorX() * kUnit);
    EXPECT_EQ(at("speakingPlace")[kX], Fixtures::SampleWurmelSpeakX() * kUnit);
    const std::vector<long long> asleep = at("asleep");
    ASSERT_EQ(asleep.size(), 8u) << Describe(marks);
    EXPECT_EQ(asleep[WurmelMark::kMotion], Wurmel::eSleeping_0);
    EXPECT_EQ(asleep[WurmelMark::kSubState], Wurmel::ePatrolAsleep_1);
    EXPECT_GT(asleep[WurmelMark::kX] - at("speakingPlace")[kX], 3 * kBlock * kUnit);

    enum
    {
        kWoke,
        kCried,
        kAlert,
        kChase,
        kDecided,
        kDecideDistance,
        kThrown,
        kThrowDistance,
        kWithdrawn,
        kHeroDead,
        kReeling,
        kReelFrames,
        kEating,
        kDoveCount,
        kIdleAfter,
        kBrainWhileThrowing,
        kQuietFrom,
        kHitFrom
    };
    const std::vector<long long> hunt = at("hunt");
    ASSERT_EQ(hunt.size(), 18u) << Describe(marks);
    // It wakes, sees him on its floor and is alert for 10 frames, crying as it rises; the chase
    // starts on the 11th.
    EXPECT_GE(hunt[kWoke], 0);
    EXPECT_GT(hunt[kAlert], hunt[kWoke]);
    EXPECT_GT(hunt[kCried], hunt[kWoke]);
    EXPECT_LT(hunt[kCried], hunt[kChase]);
    EXPECT_EQ(hunt[kChase] - hunt[kAlert], kAlertFrames + 1);
    // At 3 grid blocks it makes for its throw, and throws once its crawl step is done (a crawl
    // stops only at the end of its step), while chasing; then it draws the tongue back (motions
    // 14, 15).
    EXPECT_GT(hunt[kDecided], hunt[kChase]);
    EXPECT_LE(hunt[kDecideDistance], 3 * kBlock * kUnit);
    EXPECT_GT(hunt[kDecideDistance], 2 * kBlock * kUnit);
    EXPECT_GE(hunt[kThrown], hunt[kDecided]);
    EXPECT_EQ(hunt[kBrainWhileThrowing], Wurmel::eBrainChasing_1);
    EXPECT_LE(hunt[kThrowDistance], hunt[kDecideDistance]);
    EXPECT_GT(hunt[kWithdrawn], hunt[kThrown]);

    // Struck again and again, 0.15075 of his health each time, until he dies: the seventh strike.
    const std::vector<long long> healths = at("healths");
    ASSERT_EQ(healths.size(), 7u) << Describe(marks);
    const long long bite = FP_FromDouble(0.15075).fpValue;
    for (std::size_t i = 0; i + 1 < healths.size(); ++i)
    {
        EXPECT_EQ(healths[i], kUnit - static_cast<long long>(i + 1) * bite) << i;
    }
    EXPECT_EQ(healths.back(), 0);
    EXPECT_GE(hunt[kHeroDead], at("hits").back());

    // It reels him in, eats him and three doves fly off; then it stands idle.
    EXPECT_GE(hunt[kReeling], at("hits").back());
    EXPECT_GT(hunt[kReelFrames], kReelPictureFrame);
    EXPECT_GT(hunt[kEating], hunt[kReeling]);
    EXPECT_EQ(hunt[kDoveCount], kDoves);
    EXPECT_GT(hunt[kIdleAfter], hunt[kEating]);
    // Its prey gone, it gives up the chase for its patrol.
    const std::vector<long long> fed = at("fed");
    ASSERT_EQ(fed.size(), 8u) << Describe(marks);
    EXPECT_EQ(at("killed")[WurmelMark::kBrain], Wurmel::eBrainChasing_1);
    EXPECT_EQ(fed[WurmelMark::kBrain], Wurmel::eBrainPatrol_0);
    EXPECT_EQ(fed[WurmelMark::kMotion], Wurmel::eIdle_3);

    // The recording's own states of the crawler, which the playback checks frame by frame: asleep,
    // waking, crying, crawling, throwing and drawing back its tongue, eating, in that order.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    EXPECT_EQ(MostObjectsOfType(bytes, kWurmelType), 2u) << "the hanging one stays";
    std::vector<HeroState> sleeperStates;
    std::size_t hangingFrames = 0;
    std::size_t framesWithCrawlers = 0;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kWurmelType))
    {
        framesWithCrawlers += frame.empty() ? 0 : 1;
        for (const HeroState& state : frame)
        {
            if (state.motion != Wurmel::eSleepingWithTongue_17)
            {
                sleeperStates.push_back(state);
            }
            else
            {
                ++hangingFrames;
            }
        }
    }
    EXPECT_EQ(hangingFrames, framesWithCrawlers) << "the hanging one sleeps on through it all";
    const std::vector<std::uint16_t> runs = MotionRuns(sleeperStates);
    auto next = runs.begin();
    for (const s16 motion : {Wurmel::eSleeping_0, Wurmel::eWakingUp_1, Wurmel::ePatrolCry_5, Wurmel::eCrawl_4,
                             Wurmel::eExtendTongue_14, Wurmel::eRetractTongue_15, Wurmel::eConsume_18})
    {
        next = std::find(next, runs.end(), static_cast<std::uint16_t>(motion));
        EXPECT_NE(next, runs.end()) << "motion " << motion << " in order";
    }

    // The picture while it reels him in: the tongue from its mouth to him.
    const std::vector<long long> reel = at(kReelPicture);
    ASSERT_EQ(reel.size(), 10u) << Describe(marks);
    const s32 wurmelX = static_cast<s32>(reel[1] / kUnit);
    const s32 wurmelY = static_cast<s32>(reel[2] / kUnit);
    const bool facesLeft = reel[7] == 1;
    EXPECT_TRUE(facesLeft) << "it faces him";
    EXPECT_NEAR(reel[3], wurmelX + (facesLeft ? -Fixtures::kWurmelMouthX : Fixtures::kWurmelMouthX), 2)
        << "from its mouth";
    EXPECT_NEAR(reel[4], wurmelY + Fixtures::kWurmelMouthY, 2);
    EXPECT_NEAR(reel[5], reel[8] / kUnit, kBlock) << "to him";
    EXPECT_LT(reel[5], reel[3]) << "he lies left of it";
    Fixtures::SampleCamera cell{};
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == Fixtures::kSampleWurmelCamera)
        {
            cell = camera;
        }
    }
    const s32 cellLeft = cell.cellX * 375;
    const s32 cellTop = cell.cellY * kCellHeight;
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kReelPicture, kExpectedReelPictureHash, "the reel-in",
                                                reel[0], picture));
    std::size_t columns = 0;
    const std::size_t shown =
        TongueColumns(picture, dir.path() / kReelPicture, cellLeft, cellTop, static_cast<s32>(reel[3]),
                      static_cast<s32>(reel[4]), static_cast<s32>(reel[5]), static_cast<s32>(reel[6]), columns);
    EXPECT_GT(columns, 10u);
    EXPECT_EQ(shown, columns) << "the tongue drawn all the way";

    // Heard: the tongue's hit, stronger in the second held at the first strike than in the one held
    // as the tongue was thrown.
    const std::vector<std::uint8_t> capture = Fixtures::ReadFileBytes(dir.path() / kCapture);
    const auto second = [&capture](long long from) {
        return Capture::StrongestTone(capture, static_cast<std::size_t>(from),
                                      static_cast<std::size_t>(from) + Capture::kSecond, kTongueHitHz, kToneBlock);
    };
    EXPECT_GT(second(hunt[kHitFrom]), kHeardAmplitude) << "before " << second(hunt[kQuietFrom]);
    EXPECT_GT(second(hunt[kHitFrom]), 5 * second(hunt[kQuietFrom]));

    // Played back in step, and in a real window, which shows the same reel-in; nothing of the
    // crawler is unfinished on the way.
    const std::vector<std::string> log =
        ExpectWindowShows(dir.path(), kRecording, 0, {{"the reel-in", reel[0], &picture}});
    for (const std::string& logLine : log)
    {
        const bool unfinished =
            logLine.find("Not implemented") != std::string::npos && logLine.find("Wurmel") != std::string::npos;
        EXPECT_FALSE(unfinished) << logLine;
    }
}

} // namespace

} // namespace WurmelRoomEndToEndTests
