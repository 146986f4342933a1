// The sample's pacing room, recorded live from a new game and played back in a real window: the hero
// goes through the zone room and the orb room (past the resting orb) into the pacing room. The boss
// there faces him, says "hey" and cries for help, which sets its help switch. His chant possesses
// it; steered, it walks, says "all o'ya" at a press of 6, and 0 held makes it chant: 30 frames on it
// bursts in pieces and blood, and the hero has control again. The possessed boss and the burst are
// golden pictures, and the same frames of the recording played in a real window show them.
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Effects/Gibs.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace PacingRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "pacing.rec";
constexpr const char* kPossessedPicture = "possessed.vram";
constexpr const char* kBurstPicture = "burst.vram";

// The FNV-1a hashes of video memory's display area (Fixtures::Fnv1a64 of its words, row by row): the
// possessed boss standing after its walk, kPictureDelay frames on; the room kPictureDelay frames
// after the burst. To renew one when the picture changes on purpose (the room's colour, the boss's,
// the hero's or the pieces' figures, the renderer, the layout): dump the picture and look at it
// first (the hero at the door back on the left, chanting as he holds the boss; the boss's block
// standing on the floor, right of him, the two guards' blocks between them and the lever right of the
// boss; after the burst no boss, two puffs of smoke, its pieces and
// blood in the air where it stood), make sure the other checks here pass, then take the value the
// failure prints.
constexpr std::size_t kPictureDelay = 5;
constexpr u64 kExpectedPossessedPictureHash = 0xF6CB770AD5D72623ull;
constexpr u64 kExpectedBurstPictureHash = 0x0DDCB155B06B3C74ull;

constexpr u16 kBossType = static_cast<u16>(MivoTypes::eBostrel_67);
constexpr u16 kChanting = 112;
constexpr s32 kUnit = 0x10000;
// The boss's motions the run shows.
constexpr u16 kBossWalk = 1;
constexpr u16 kBossChantShake = 10;
constexpr u16 kBossSpeak2 = 12;
// Frames the boss is walked for.
constexpr std::size_t kWalkFrames = 40;
// The possessed boss's chant that bursts it.
constexpr long long kChantOutFrames = 30;

Bostrel* Boss()
{
    return LiveObject<Bostrel>(MivoTypes::eBostrel_67);
}

bool BossIsControlled()
{
    const Bostrel* boss = Boss();
    return boss && sControlledCharacter_5C1B8C == boss;
}

// What the boss did, frame by frame, from the hero's first frame in the room.
struct BossSeen
{
    // Each word it took to say, with the frame, in order.
    std::vector<long long> words;
    std::vector<long long> wordFrames;
    long long helpSwitchOn = -1;
    long long panicked = -1;
    long long possessed = -1;
    long long chantStarted = -1;
    long long burst = -1;
    long long gone = -1;
    long long lastWord = -1;
};

BossSeen& Seen()
{
    static BossSeen seen;
    return seen;
}

void WatchBoss()
{
    BossSeen& seen = Seen();
    const Bostrel* boss = Boss();
    if (!boss)
    {
        if (seen.gone < 0 && seen.burst >= 0)
        {
            seen.gone = Frame();
        }
        return;
    }
    const long long word = static_cast<long long>(boss->mSpeechWord);
    if (word != seen.lastWord && word != static_cast<long long>(BostrelSpeak::eNone_255))
    {
        seen.words.push_back(word);
        seen.wordFrames.push_back(Frame());
    }
    seen.lastWord = word;
    if (seen.helpSwitchOn < 0 && Switch(Fixtures::kSampleBostrelHelpSwitch))
    {
        seen.helpSwitchOn = Frame();
    }
    if (seen.panicked < 0 && boss->BrainIs(&Bostrel::Brain_1_Panic_4412F0))
    {
        seen.panicked = Frame();
    }
    if (seen.possessed < 0 && BossIsControlled())
    {
        seen.possessed = Frame();
    }
    if (seen.possessed >= 0 && seen.chantStarted < 0 && boss->BrainIs(&Bostrel::Brain_3_PlayerControlled_441A30) &&
        boss->mBrainSubState == 2)
    {
        seen.chantStarted = Frame();
    }
    if (seen.burst < 0 && boss->BrainIs(&Bostrel::Brain_4_Death_442010) && boss->mBrainSubState == 3)
    {
        seen.burst = Frame();
    }
}

// Frames pass, the boss watched, until the test passes; false where it never did.
template <typename Test>
bool Watching(Test test, std::size_t maxFrames)
{
    return WaitWatching(&WatchBoss, test, maxFrames);
}

// The boss in the held frame: x, y, motion, facing left, standing on a line.
void MarkBoss(const std::string& name)
{
    const Bostrel* boss = Boss();
    if (!boss)
    {
        return Mark(name, {});
    }
    Mark(name, {boss->mPosX.fpValue, boss->mPosY.fpValue, boss->mCurrentMotion,
                (boss->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0, boss->mCollisionLine ? 1 : 0,
                Frame()});
}

void PacingRoomScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    // Up into the zone room, a tap of Right and Up into the orb room, Right held past the orb to
    // the open door and Up into the pacing room.
    if (!GoThroughTheDoor(Fixtures::kSampleZoneCamera))
    {
        return GiveUp("intoTheZoneRoom");
    }
    if (!StepTo(Fixtures::SampleOrbEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleOrbCamera))
    {
        return GiveUp("intoTheOrbRoom");
    }
    if (!WalkTo(Fixtures::SampleBostrelEntryDoorX()))
    {
        return GiveUp("toThePacingRoomsDoor");
    }
    MarkHero("atPacingDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleBostrelCamera, &WatchBoss))
    {
        return GiveUp("intoThePacingRoom");
    }
    MarkHero("pacingRoom");
    MarkBoss("bossAtEntry");

    // The boss sees him, says "hey" and, its delay on, cries for help.
    if (!Watching([] { return Seen().helpSwitchOn >= 0; }, 200))
    {
        return GiveUp("help");
    }
    MarkBoss("bossCrying");

    // His chant possesses it; the chant let go, the boss stands ready for the pad.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    const bool possessed = Watching([] { return BossIsControlled(); }, 300);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!possessed)
    {
        return GiveUp("possess");
    }
    MarkHero("possessing");
    Mark("switchAfterPossession", {Switch(Fixtures::kSampleBostrelHelpSwitch)});
    if (!Watching(
            [] {
                const Bostrel* boss = Boss();
                return boss && boss->mBrainSubState == 1 && boss->mCurrentMotion == 0;
            },
            120))
    {
        return GiveUp("possessedStands");
    }
    MarkBoss("bossReady");

    // Walked towards the room's middle, it stands again where it was let go.
    static s32 sFrom = 0;
    sFrom = Boss()->mPosX.fpValue;
    const s32 key = sFrom > Fixtures::SampleBostrelX() * kUnit ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT;
    Mark("walkedLeft", {key == SDL_SCANCODE_LEFT ? 1 : 0});
    PushKey(Sdl::kEventKeyDown, key);
    static std::size_t sWalked = 0;
    sWalked = 0;
    const bool walked = Watching(
        [] {
            const Bostrel* boss = Boss();
            sWalked += boss && boss->mCurrentMotion == kBossWalk ? 1 : 0;
            return sWalked >= kWalkFrames;
        },
        120);
    PushKey(Sdl::kEventKeyUp, key);
    if (!walked || !Watching([] { return Boss() && Boss()->mCurrentMotion == 0; }, 120))
    {
        return GiveUp("walk");
    }
    MarkBoss("bossWalked");
    Lockstep::WaitFrames(kPictureDelay);
    KeepDisplayPicture(kPossessedPicture);
    Mark(kPossessedPicture, {Frame()});
    MarkBoss("bossInPicture");

    // 6 says "all o'ya".
    PressKey(SDL_SCANCODE_6);
    if (!Watching([] { return Boss() && Boss()->mCurrentMotion == 0 && Boss()->mSpeechWord == BostrelSpeak::eNone_255; },
                  120))
    {
        return GiveUp("allOYa");
    }
    MarkBoss("bossSpoke");

    // 0 held: it chants until it bursts; the hero has control again once it is gone.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    const bool burst = Watching([] { return Seen().burst >= 0; }, 120);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!burst)
    {
        return GiveUp("burst");
    }
    Lockstep::WaitFrames(kPictureDelay);
    KeepDisplayPicture(kBurstPicture);
    Mark(kBurstPicture, {Frame(), static_cast<long long>(Fixtures::ObjectsOfClass<Gibs>().size())});
    if (!Watching(
            [] {
                const std::optional<HeroState> hero = LiveHero();
                return Seen().gone >= 0 && sControlledCharacter_5C1B8C == sActiveHero_5C1B68 && hero &&
                       hero->motion == 0;
            },
            300))
    {
        return GiveUp("heroAgain");
    }
    const BossSeen& seen = Seen();
    Mark("words", seen.words);
    Mark("wordFrames", seen.wordFrames);
    Mark("boss", {seen.panicked, seen.helpSwitchOn, seen.possessed, seen.chantStarted, seen.burst, seen.gone});
    MarkHero("end");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

// The motions of the boss's recorded states from the frame on, each run of one motion once.
std::vector<std::uint16_t> BossMotionRuns(const std::vector<std::vector<HeroState>>& frames, std::size_t from)
{
    std::vector<HeroState> states;
    for (std::size_t i = from; i < frames.size(); ++i)
    {
        states.insert(states.end(), frames[i].begin(), frames[i].end());
    }
    return MotionRuns(states);
}

TEST(PacingRoomEndToEndTest, TheBossCriesForHelpThenPossessedWalksSpeaksAndBurstsAtItsChant)
{
    Fixtures::TempDir dir;
    Marks marks;
    Seen() = {};
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &PacingRoomScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    // Through the orb room's open door into the pacing room by its door back, where the boss stands
    // on its floor.
    EXPECT_EQ(at("atPacingDoor")[kCamera], Fixtures::kSampleOrbCamera);
    EXPECT_EQ(at("atPacingDoor")[kX], Fixtures::SampleBostrelEntryDoorX() * kUnit);
    EXPECT_EQ(at("pacingRoom")[kCamera], Fixtures::kSampleBostrelCamera);
    EXPECT_EQ(at("pacingRoom")[kX], Fixtures::SampleBostrelDoorX() * kUnit);
    const s32 floor = Fixtures::SampleBostrelFloorY() * kUnit;
    for (const char* name : {"bossAtEntry", "bossReady", "bossWalked", "bossSpoke"})
    {
        const std::vector<long long> boss = at(name);
        ASSERT_EQ(boss.size(), 6u) << name << Describe(marks);
        EXPECT_GT(boss[1], floor - kUnit) << name;
        EXPECT_LE(boss[1], floor) << name;
        EXPECT_EQ(boss[4], 1) << name << ": on its floor";
    }

    // Frightened at the sight of him, it says "hey" and, its 30 frames on, cries for help, which
    // sets its help switch; possessed, the switch goes off. Steered, it says "all o'ya".
    const std::vector<long long> boss = at("boss");
    ASSERT_EQ(boss.size(), 6u) << Describe(marks);
    const std::vector<long long> words = at("words");
    const std::vector<long long> wordFrames = at("wordFrames");
    ASSERT_GE(words.size(), 3u) << Describe(marks);
    EXPECT_EQ(words[0], static_cast<long long>(BostrelSpeak::eHey_0));
    EXPECT_EQ(wordFrames[0], boss[0]) << "the word it says as it takes fright";
    EXPECT_EQ(words[1], static_cast<long long>(BostrelSpeak::eHelp_6));
    EXPECT_GE(wordFrames[1] - wordFrames[0], 30) << "after its scream-help delay";
    EXPECT_GT(boss[1], wordFrames[1]) << "the switch goes on as the cry is heard";
    EXPECT_EQ(words.back(), static_cast<long long>(BostrelSpeak::eAllOYa_4)) << Describe(marks);
    EXPECT_GT(wordFrames.back(), boss[2]);
    EXPECT_EQ(at("switchAfterPossession"), std::vector<long long>{0});

    // The steered walk: from where it stood ready towards the middle, and it stands again.
    const long long walked = at("bossWalked")[0] - at("bossReady")[0];
    EXPECT_GT(at("walkedLeft")[0] == 1 ? -walked : walked, 20 * kUnit) << Describe(marks);

    // Its chant bursts it 30 frames on (and a frame to show its last state); the pieces fly and the
    // boss is gone.
    EXPECT_GE(boss[4] - boss[3], kChantOutFrames);
    EXPECT_LE(boss[4] - boss[3], kChantOutFrames + 2);
    EXPECT_GT(boss[5], boss[4]);
    EXPECT_GT(at(kBurstPicture).at(1), 0) << "its pieces";

    // The recording's own states of the boss, which the playback checks frame by frame: it walks,
    // says "all o'ya" in its second speaking motion, shakes as it chants, and is gone at the end.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<std::vector<HeroState>> bossFrames = LivingStatesByFrame(bytes, kBossType);
    ASSERT_FALSE(bossFrames.empty());
    EXPECT_EQ(MostObjectsOfType(bytes, kBossType), 1u);
    const std::vector<std::uint16_t> lastTypes = LastFrameTypes(bytes);
    EXPECT_EQ(std::count(lastTypes.begin(), lastTypes.end(), kBossType), 0) << "gone by the end";
    const auto bossFirst =
        static_cast<std::size_t>(std::find_if(bossFrames.begin(), bossFrames.end(),
                                              [](const std::vector<HeroState>& f) { return !f.empty(); }) -
                                 bossFrames.begin());
    const std::vector<std::uint16_t> runs = BossMotionRuns(bossFrames, bossFirst);
    EXPECT_NE(std::find(runs.begin(), runs.end(), kBossWalk), runs.end());
    EXPECT_NE(std::find(runs.begin(), runs.end(), kBossSpeak2), runs.end());
    EXPECT_NE(std::find(runs.begin(), runs.end(), kBossChantShake), runs.end());
    // The hero chanted once, to take it, and held it through the possession.
    const std::vector<std::uint16_t> heroRuns = MotionRuns(HeroStates(bytes));
    EXPECT_EQ(std::count(heroRuns.begin(), heroRuns.end(), kChanting), 1);

    // The golden pictures, and the same frames played in a real window, in step to its quit.
    std::vector<u16> possessedShown;
    std::vector<u16> burstShown;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kPossessedPicture, kExpectedPossessedPictureHash,
                                                "the possessed boss", at(kPossessedPicture)[0], possessedShown));
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kBurstPicture, kExpectedBurstPictureHash,
                                                "the burst", at(kBurstPicture)[0], burstShown));
    const std::vector<std::string> log = ExpectWindowShows(
        dir.path(), kRecording, 0,
        {{"the possessed boss", at(kPossessedPicture)[0], &possessedShown},
         {"the burst", at(kBurstPicture)[0], &burstShown}});

    // The log: nothing of the boss is unfinished on this run's way; it names no movie.
    for (const std::string& line : log)
    {
        EXPECT_EQ(line.find("Boss names movie"), std::string::npos) << line;
        const bool unfinishedBoss =
            line.find("Not implemented") != std::string::npos && line.find("Bostrel") != std::string::npos;
        EXPECT_FALSE(unfinishedBoss) << line;
    }
}

} // namespace

} // namespace PacingRoomEndToEndTests
