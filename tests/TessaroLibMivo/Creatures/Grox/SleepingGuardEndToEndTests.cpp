// The left camera's sleeping guard, recorded live and played back: from a new game the hero waits
// in the start camera until the gas countdown's alarm is over (an alarm wakes a sleeper at once),
// walks left into the guard's camera, stops in its view behind it, and says hello. The guard gets
// up, and the snore letters over it pop. The checks read the guard's states as the recording has
// them, and the playback keeps in step.
#include "Creatures/Grox/Grox.hpp"
#include "Effects/Alarm.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace SleepingGuardEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "sleeper.rec";
constexpr u16 kGuardType = 125;
constexpr s16 kSleeping = 32;
constexpr s16 kGettingUp = 33;
constexpr u16 kSayingHello = 9;
// Where the hero stops: in the guard's camera, a little inside its right edge.
constexpr s32 kStopFromCellRight = 60;

const Fixtures::SampleCamera& LeftCell()
{
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == Fixtures::kSampleLeftCamera)
        {
            return camera;
        }
    }
    throw std::logic_error("the sample has no left camera");
}

// The live guard of the left camera; none without one.
Grox* Sleeper()
{
    for (Grox* guard : Fixtures::ObjectsOfType<Grox>(MivoTypes::eGrox_125))
    {
        if (!guard->mFlags.Get(BaseGameObject::kDead) && FP_GetExponent(guard->mPosX) / kCellWidth == LeftCell().cellX &&
            FP_GetExponent(guard->mPosY) / 260 == LeftCell().cellY)
        {
            return guard;
        }
    }
    return nullptr;
}

// The snore letters listed now, and how many of them pop.
std::vector<long long> SnoreLetters()
{
    long long all = 0;
    long long popping = 0;
    for (SnoozeParticle* letter : Fixtures::ObjectsOfClass<SnoozeParticle>())
    {
        if (!letter->mFlags.Get(BaseGameObject::kDead))
        {
            ++all;
            popping += letter->mState == SnoozeParticle::kBursting ? 1 : 0;
        }
    }
    return {all, popping};
}

std::vector<long long> SleeperState()
{
    const Grox* guard = Sleeper();
    if (!guard)
    {
        return {};
    }
    return {guard->mPosX.fpValue, guard->mCurrentMotion, guard->BrainSaveIndex()};
}

void SleeperScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    if (!Lockstep::WaitUntil([] { return !LiveObjectOfClass<Alarm>(); }, 1200))
    {
        return GiveUp("alarmOver");
    }
    MarkHero("alarmOver");
    const s32 stopX = (LeftCell().cellX + 1) * kCellWidth - kStopFromCellRight;
    if (!WalkTo(stopX))
    {
        return GiveUp("intoTheLeftCamera");
    }
    MarkHero("inLeftCamera");
    // A few snores, so that letters rise over it.
    if (!Lockstep::WaitUntil([] { return SnoreLetters()[0] > 0; }, 90))
    {
        return GiveUp("snoring");
    }
    Mark("asleep", SleeperState());
    Mark("lettersBefore", SnoreLetters());

    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_1);
    const bool said = WaitForHero([](const HeroState& h) { return h.motion == kSayingHello; }, 30);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_1);
    if (!said)
    {
        return GiveUp("hello");
    }
    static long long sSaidAt = 0;
    sSaidAt = Frame();
    if (!Lockstep::WaitUntil([] { return Sleeper() && Sleeper()->mCurrentMotion == kGettingUp; }, 30))
    {
        Mark("notUp", SleeperState());
        return GiveUp("gettingUp");
    }
    Mark("gettingUp", {Frame() - sSaidAt});
    Mark("up", SleeperState());
    // Its first frame of getting up pops every letter.
    Lockstep::WaitFrames(1);
    Mark("lettersPopping", SnoreLetters());
    Lockstep::WaitFrames(30);
    Mark("lettersAfter", SnoreLetters());
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(SleepingGuardEndToEndTest, TheLeftCamerasGuardSleepsUntilTheHeroSaysHelloInItsViewAndGetsUp)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &SleeperScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    EXPECT_EQ(at("inLeftCamera")[kCamera], Fixtures::kSampleLeftCamera);
    const std::vector<long long> asleep = at("asleep");
    ASSERT_EQ(asleep.size(), 3u) << Describe(marks);
    EXPECT_EQ(asleep[1], kSleeping);
    EXPECT_EQ(asleep[2], 34) << "the sleeping brain";
    EXPECT_GT(at("lettersBefore")[0], 0);
    EXPECT_EQ(at("lettersBefore")[1], 0);

    // His hello wakes it: it gets up, its brain the waking one, and every letter pops and goes.
    EXPECT_LE(at("gettingUp")[0], 3);
    const std::vector<long long> up = at("up");
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(up[0], asleep[0]) << "it gets up where it lay";
    EXPECT_EQ(up[2], 31);
    EXPECT_EQ(at("lettersPopping")[0], at("lettersPopping")[1]);
    EXPECT_EQ(at("lettersAfter")[0], 0);

    // The recording has it asleep until he spoke, then getting up.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    std::vector<long long> motions;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kGuardType))
    {
        for (const HeroState& guard : frame)
        {
            if (guard.x / 0x10000 / kCellWidth == LeftCell().cellX &&
                (motions.empty() || motions.back() != guard.motion))
            {
                motions.push_back(guard.motion);
            }
        }
    }
    ASSERT_GE(motions.size(), 2u);
    EXPECT_EQ(motions[0], kSleeping);
    EXPECT_EQ(motions[1], kGettingUp);

    ExpectPlaysBack(dir.path(), kRecording);
}

} // namespace

} // namespace SleepingGuardEndToEndTests
