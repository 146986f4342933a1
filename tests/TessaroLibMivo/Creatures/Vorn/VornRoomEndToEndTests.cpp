// The territorial beast room, recorded live from a new game and played back in step: the hero goes
// through the zone room's open door onto the room's ledge, out of the patrolling beast's sight.
//
// The possession run: he chants at the beast from there. It takes 35 frames over; steered, it walks,
// howls at the first speak word and stamps at Down, and the chant held 30 frames gives control and
// the camera back to the hero, and the beast patrols again.
//
// The fight run: he pulls the lever on the ledge. The spawner's beast comes with its call and the
// two fight; the one that finds the other first in its charge vanishes into the battle, reappears
// dying at the winner's x and is gone 90 frames later, and the winner stamps five times, howls and
// patrols. The called beast gone, the lever's switch is off again. The battle's picture, showing one
// beast, is a golden one, and the same frame of the playback in a real window shows it.
#include "Core/Voxcall.hpp"
#include "Creatures/Vorn/Vorn.hpp"
#include "Creatures/VornSpawner.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace VornRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kPossessionRecording = "steer.rec";

constexpr s32 kUnit = 0x10000;
constexpr u16 kVornType = static_cast<u16>(MivoTypes::eVorn_112);
constexpr u16 kChanting = 112;
// The frames of the take-over, and of the chant that gives the beast back.
constexpr long long kTakeOverFrames = 35;
constexpr long long kChantOutFrames = 30;
// Frames the steered beast is walked for.
constexpr long long kWalkFrames = 30;
// The voice word a steered beast's howl gives.
constexpr long long kHowlWord = 53;

Vorn* TheVorn()
{
    return LiveObject<Vorn>(MivoTypes::eVorn_112);
}

bool VornIsControlled()
{
    const Vorn* vorn = TheVorn();
    return vorn && sControlledCharacter_5C1B8C == vorn;
}

// The beast in the held frame: x, y, motion, brain, sub-state, controlled, camera, frame.
std::vector<long long> VornState(const Vorn* vorn)
{
    if (!vorn)
    {
        return {};
    }
    return {vorn->mPosX.fpValue,
            vorn->mPosY.fpValue,
            vorn->mCurrentMotion,
            vorn->BrainIndex(),
            vorn->mBrainSubState,
            sControlledCharacter_5C1B8C == vorn ? 1 : 0,
            gMap_5C3030.currentCamera,
            Frame()};
}

namespace VornMark {
enum Field
{
    kX,
    kY,
    kMotion,
    kBrain,
    kSubState,
    kControlled,
    kCamera,
    kFrame
};
} // namespace VornMark

void MarkVorn(const std::string& name)
{
    Mark(name, VornState(TheVorn()));
}

// Into the beast room: up into the zone room, on to its door a step short of the guard dog room's
// and up through it onto the ledge, by the door back.
bool IntoTheBeastRoom()
{
    return WaitForStanding() && GoThroughTheDoor(Fixtures::kSampleZoneCamera) &&
           WalkTo(Fixtures::SampleVornEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleVornCamera);
}

// What the steered beast did, frame by frame, from the chant on.
struct SteerSeen
{
    long long lastWatched = -1;
    long long possessed = -1;
    long long takeOverFrames = 0;
    long long controlled = -1;
    long long walkFrames = 0;
    long long howl = -1;
    long long stamp = -1;
    long long chantOut = -1;
    long long handedBack = -1;
    long long brainAfter = -1;
    long long cameraAfter = -1;
    long long heroMotionWhileSteered = -1;
    // The first frame of his chant that found the beast out of its patrol, -1 none.
    long long unsettled = -1;
};

SteerSeen& Steer()
{
    static SteerSeen seen;
    return seen;
}

void WatchTheSteeredVorn()
{
    SteerSeen& seen = Steer();
    const Vorn* vorn = TheVorn();
    if (!vorn)
    {
        return;
    }
    const long long now = Frame();
    if (now == seen.lastWatched)
    {
        return;
    }
    seen.lastWatched = now;
    if (seen.possessed < 0 && VornIsControlled())
    {
        seen.possessed = now;
    }
    if (seen.possessed < 0)
    {
        if (seen.unsettled < 0 && vorn->BrainIndex() != Vorn::eBrainPatrol_0)
        {
            seen.unsettled = now;
        }
        return;
    }
    if (seen.controlled < 0 && vorn->mCurrentMotion == Vorn::eGetPossessed_22)
    {
        ++seen.takeOverFrames;
    }
    if (seen.controlled < 0 && vorn->BrainIs(&Vorn::Brain_5_Possessed_4A6180) && vorn->mBrainSubState == 1)
    {
        seen.controlled = now;
        const std::optional<HeroState> hero = LiveHero();
        seen.heroMotionWhileSteered = hero ? hero->motion : -1;
    }
    if (vorn->mCurrentMotion == Vorn::eWalk_1 && VornIsControlled())
    {
        ++seen.walkFrames;
    }
    if (seen.howl < 0 && vorn->mCurrentMotion == Vorn::eHowlBegin_26 && VornIsControlled())
    {
        seen.howl = now;
    }
    if (seen.stamp < 0 && vorn->mCurrentMotion == Vorn::eStamp_21 && VornIsControlled())
    {
        seen.stamp = now;
    }
    if (seen.chantOut < 0 && vorn->mCurrentMotion == Vorn::eGetDepossessedBegin_28)
    {
        seen.chantOut = now;
    }
    if (seen.chantOut >= 0 && seen.handedBack < 0 && sControlledCharacter_5C1B8C == sActiveHero_5C1B68)
    {
        seen.handedBack = now;
        seen.brainAfter = vorn->BrainIndex();
        seen.cameraAfter = gMap_5C3030.currentCamera;
    }
}

template <typename Test>
bool Watching(Test test, std::size_t maxFrames)
{
    return WaitWatching(&WatchTheSteeredVorn, test, maxFrames);
}

bool SteeredStands()
{
    const Vorn* vorn = TheVorn();
    return vorn && VornIsControlled() && vorn->mCurrentMotion == Vorn::eStand_0;
}

void PossessionScript()
{
    if (!IntoTheBeastRoom())
    {
        return GiveUp("intoTheBeastRoom");
    }
    MarkHero("beastRoom");
    if (!StepTo(Fixtures::SampleVornChantX()))
    {
        return GiveUp("toTheChantingPlace");
    }
    MarkHero("chantingPlace");
    MarkVorn("patrolling");

    // He chants at it until it is his, and lets the chant go; it takes 35 frames over.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    const bool possessed = Watching([] { return VornIsControlled(); }, 600);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!possessed)
    {
        MarkVorn("unpossessed");
        return GiveUp("possess");
    }
    MarkVorn("possessed");
    if (!Watching([] { return Steer().controlled >= 0 && SteeredStands(); }, 120))
    {
        return GiveUp("takenOver");
    }
    MarkVorn("ready");

    // Walked towards the middle of its floor, it stands again where it was let go.
    static s32 sKey = 0;
    sKey = TheVorn()->mPosX.fpValue > (Fixtures::SampleVornLeftBoundX() + Fixtures::SampleVornRightBoundX()) / 2 * kUnit
               ? SDL_SCANCODE_LEFT
               : SDL_SCANCODE_RIGHT;
    Mark("walkedLeft", {sKey == SDL_SCANCODE_LEFT ? 1 : 0});
    PushKey(Sdl::kEventKeyDown, sKey);
    const bool walked = Watching([] { return Steer().walkFrames >= kWalkFrames; }, 120);
    PushKey(Sdl::kEventKeyUp, sKey);
    if (!walked || !Watching(&SteeredStands, 120))
    {
        return GiveUp("walk");
    }
    MarkVorn("walked");

    // The first speak word: it howls, and stands again.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_1);
    const bool howled = Watching([] { return Steer().howl >= 0; }, 30);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_1);
    if (!howled || !Watching(&SteeredStands, 120))
    {
        return GiveUp("howl");
    }
    MarkVorn("howled");
    Mark("word", {pEventSystem_5BC11C ? pEventSystem_5BC11C->mLastWord : -1});

    // Down: it stamps, and stands again.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_DOWN);
    const bool stamped = Watching([] { return Steer().stamp >= 0; }, 30);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_DOWN);
    if (!stamped || !Watching(&SteeredStands, 120))
    {
        return GiveUp("stamp");
    }
    MarkVorn("stamped");

    // The chant held: 30 frames on, control and the camera are the hero's again.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    const bool handedBack = Watching([] { return Steer().handedBack >= 0; }, 120);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!handedBack)
    {
        MarkVorn("stillSteered");
        return GiveUp("handedBack");
    }
    MarkVorn("givenBack");
    const SteerSeen& seen = Steer();
    Mark("steer", {seen.possessed, seen.takeOverFrames, seen.controlled, seen.walkFrames, seen.howl, seen.stamp,
                   seen.chantOut, seen.handedBack, seen.brainAfter, seen.cameraAfter, seen.heroMotionWhileSteered,
                   seen.unsettled});
    if (!WaitForStanding())
    {
        return GiveUp("heroStands");
    }
    MarkVorn("patrolsAgain");
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(VornRoomEndToEndTest, TheHeroChantsAtTheBeastFromTheLedgeSteersItAndHoldsTheChantToGiveItBack)
{
    Fixtures::TempDir dir;
    Marks marks;
    Steer() = {};
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kPossessionRecording, &PossessionScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    // Through the zone room's door onto the ledge by the door back, and a step on to chant.
    EXPECT_EQ(at("beastRoom")[kCamera], Fixtures::kSampleVornCamera);
    EXPECT_EQ(at("beastRoom")[kX], Fixtures::SampleVornDoorX() * kUnit);
    EXPECT_EQ(at("chantingPlace")[kX], Fixtures::SampleVornChantX() * kUnit);
    EXPECT_NEAR(at("chantingPlace")[kY], Fixtures::SampleVornLedgeY() * kUnit, kUnit) << "on the ledge";
    // Below him the beast patrols its floor, not his.
    const std::vector<long long> patrolling = at("patrolling");
    ASSERT_EQ(patrolling.size(), 8u) << Describe(marks);
    EXPECT_EQ(patrolling[VornMark::kBrain], Vorn::eBrainPatrol_0);
    EXPECT_NEAR(patrolling[VornMark::kY], Fixtures::SampleVornFloorY() * kUnit, kUnit / 2);
    EXPECT_EQ(patrolling[VornMark::kControlled], 0);
    EXPECT_GT(patrolling[VornMark::kY] - at("chantingPlace")[kY], 45 * kUnit) << "higher than it sees";

    // Possessed, it spends the frame it is taken in and 35 more in its get-possessed motion, then
    // stands steered, the hero chanting on the ledge.
    enum
    {
        kPossessed,
        kTakeOver,
        kControlled,
        kWalk,
        kHowl,
        kStamp,
        kChantOut,
        kHandedBack,
        kBrainAfter,
        kCameraAfter,
        kHeroWhileSteered,
        kUnsettled
    };
    const std::vector<long long> steer = at("steer");
    ASSERT_EQ(steer.size(), 12u) << Describe(marks);
    EXPECT_EQ(steer[kUnsettled], -1) << "it patrols on, unaware of him, while he chants";
    EXPECT_EQ(at("possessed")[VornMark::kMotion], Vorn::eGetPossessed_22);
    EXPECT_EQ(at("possessed")[VornMark::kBrain], Vorn::eBrainPossessed_5);
    EXPECT_EQ(steer[kTakeOver], kTakeOverFrames + 1);
    EXPECT_EQ(steer[kControlled] - steer[kPossessed], kTakeOverFrames + 1);
    EXPECT_EQ(steer[kHeroWhileSteered], kChanting);
    for (const char* name : {"ready", "walked", "howled", "stamped"})
    {
        const std::vector<long long> vorn = at(name);
        ASSERT_EQ(vorn.size(), 8u) << name << Describe(marks);
        EXPECT_EQ(vorn[VornMark::kBrain], Vorn::eBrainPossessed_5) << name;
        EXPECT_EQ(vorn[VornMark::kSubState], 1) << name;
        EXPECT_EQ(vorn[VornMark::kControlled], 1) << name;
        EXPECT_NEAR(vorn[VornMark::kY], Fixtures::SampleVornFloorY() * kUnit, kUnit / 2) << name << ": on its floor";
    }
    // Walked, it howls at the first speak word and stamps at Down, in that order.
    const long long walked = at("walked")[VornMark::kX] - at("ready")[VornMark::kX];
    EXPECT_GE(steer[kWalk], kWalkFrames);
    EXPECT_GT(at("walkedLeft")[0] == 1 ? -walked : walked, 20 * kUnit) << Describe(marks);
    EXPECT_EQ(at("word"), std::vector<long long>{kHowlWord}) << "its howl is a word the others hear";
    EXPECT_LT(steer[kControlled], steer[kHowl]);
    EXPECT_LT(steer[kHowl], steer[kStamp]);
    EXPECT_LT(steer[kStamp], steer[kChantOut]);

    // The chant held from a stand: control is the hero's again 30 frames after the frame it starts
    // in, the camera the one of the possession, and the beast patrols.
    EXPECT_EQ(steer[kHandedBack] - steer[kChantOut], kChantOutFrames + 1);
    EXPECT_EQ(steer[kBrainAfter], Vorn::eBrainPatrol_0);
    EXPECT_EQ(steer[kCameraAfter], Fixtures::kSampleVornCamera);
    EXPECT_EQ(at("givenBack")[VornMark::kControlled], 0);
    EXPECT_EQ(at("givenBack")[VornMark::kMotion], Vorn::eGetDepossessedEnd_29);
    EXPECT_EQ(at("patrolsAgain")[VornMark::kBrain], Vorn::eBrainPatrol_0);
    EXPECT_EQ(at("end")[kCamera], Fixtures::kSampleVornCamera);
    EXPECT_EQ(at("end")[kX], Fixtures::SampleVornChantX() * kUnit) << "he never left his place";

    // The recording's own states of the beast, which the playback checks frame by frame: taken
    // over, walked, howling, stamping, chanting and done with it, in that order.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kPossessionRecording);
    EXPECT_EQ(MostObjectsOfType(bytes, kVornType), 1u);
    std::vector<HeroState> vornStates;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kVornType))
    {
        vornStates.insert(vornStates.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(std::count_if(vornStates.begin(), vornStates.end(),
                            [](const HeroState& v) { return v.motion == Vorn::eGetPossessed_22; }),
              kTakeOverFrames + 1);
    const std::vector<std::uint16_t> runs = MotionRuns(vornStates);
    auto next = runs.begin();
    for (const s16 motion : {Vorn::eGetPossessed_22, Vorn::eWalk_1, Vorn::eHowlBegin_26, Vorn::eStamp_21,
                             Vorn::eGetDepossessedBegin_28, Vorn::eGetDepossessedEnd_29})
    {
        next = std::find(next, runs.end(), static_cast<std::uint16_t>(motion));
        EXPECT_NE(next, runs.end()) << "motion " << motion << " in order";
    }
    // The hero chanted once: to take it, held through the steering.
    const std::vector<std::uint16_t> heroRuns = MotionRuns(HeroStates(bytes));
    EXPECT_EQ(std::count(heroRuns.begin(), heroRuns.end(), kChanting), 1);

    ExpectPlaysBack(dir.path(), kPossessionRecording);
}

// ---- The fight run ----

constexpr const char* kFightRecording = "fight.rec";
constexpr const char* kBattlePicture = "battle.vram";
constexpr u16 kPullingLever = 99;
// The fighting brain's charge, when both have shrieked.
constexpr s16 kFightCharging = 9;
constexpr const char* kSquaredUpPicture = "squared.vram";
// The FNV-1a hash of video memory's display area kBattlePictureFrame frames into the winner's
// battle. To renew it when the picture changes on purpose (the room's colour, the figures, the
// shadows, the renderer, the layout): dump the picture and look at it first (the hero standing on
// the ledge with the lever's small block right of him; on the floor below, right of the middle, one
// large black block, the winner's battle, on its shadow, and no other beast), make sure the other
// checks here pass, then take the value the failure prints.
constexpr u64 kExpectedBattlePictureHash = 0x5D63BADE66ABD398ull;
constexpr long long kBattlePictureFrame = 20;
constexpr long long kBattleLength = 40;
constexpr long long kDeathLength = 90;
constexpr s32 kCellHeight = 260;
// The display line the figures are counted on: this far above the beasts' floor, below the ledge.
constexpr s32 kFigureLineAbove = 20;

Fixtures::SampleCamera BeastRoomCell()
{
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == Fixtures::kSampleVornCamera)
        {
            return camera;
        }
    }
    return {};
}

// The figures a kept picture shows across the display line: runs of columns that are not the
// camera's colour.
std::size_t FiguresOnLine(const std::vector<u16>& picture, const fs::path& file, s32 line)
{
    const Rgb5 camera = ShownCameraColour(Fixtures::kSampleVornCamera, file);
    std::size_t runs = 0;
    bool inFigure = false;
    for (s32 x = 0; x < kVramDisplayWidth; ++x)
    {
        const bool figure = PartsOf(picture.at(static_cast<std::size_t>(line * kVramDisplayWidth + x))) != camera;
        runs += figure && !inFigure ? 1 : 0;
        inFigure = figure;
    }
    return runs;
}

// What the run asked of the sound layer, from the lever's pull on.
Fixtures::SoundCalls& Sounds()
{
    static Fixtures::SoundCalls sounds;
    return sounds;
}

long long TimesPlayed(s32 entry)
{
    return std::count_if(Sounds().Definitions().begin(), Sounds().Definitions().end(),
                         [entry](const Fixtures::SoundCalls::Definition& d) { return d.def == &sSfxEntries_55C2A0[entry]; });
}

// The beasts of the fight by their object ids: the patrolling one and the lever's.
struct FightSeen
{
    long long lastWatched = -1;
    s32 ids[2] = {-1, -1};
    long long called = -1;
    long long callSounds = -1;
    long long fighting[2] = {-1, -1};
    long long battle[2] = {-1, -1};
    long long battleFrames[2] = {0, 0};
    long long hidden[2] = {-1, -1};
    long long loser = -1;
    long long dying = -1;
    long long loserXAtDeath = 0;
    long long winnerXAtDeath = 0;
    long long dead = -1;
    long long gone = -1;
    long long stampStarts = 0;
    long long lastStampFrame = -1;
    long long victoryHowl = -1;
    long long patrolAgain = -1;
    long long shownInBattle = -1;
    long long switchAtGone = -1;
    long long switchAfter = -1;
    bool pictureKept = false;
    bool squaredUpKept = false;
};

FightSeen& Fight()
{
    static FightSeen seen;
    return seen;
}

Vorn* FightVorn(int which)
{
    const s32 id = Fight().ids[which];
    for (Vorn* vorn : Fixtures::ObjectsOfType<Vorn>(MivoTypes::eVorn_112))
    {
        if (vorn->mObjectId == id)
        {
            return vorn;
        }
    }
    return nullptr;
}

bool Shown(const Vorn* vorn)
{
    return vorn && (vorn->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
}

void WatchTheFight()
{
    FightSeen& seen = Fight();
    const long long now = Frame();
    if (now == seen.lastWatched)
    {
        return;
    }
    seen.lastWatched = now;
    if (seen.ids[1] < 0)
    {
        const VornSpawner* spawner = LiveObject<VornSpawner>(MivoTypes::eVornSpawner_113);
        if (spawner && spawner->mSpawnedVornId != -1)
        {
            seen.ids[1] = spawner->mSpawnedVornId;
            seen.called = now;
            seen.callSounds = TimesPlayed(VornSpawner::kSpawnSound);
        }
    }
    for (int i = 0; i < 2; ++i)
    {
        const Vorn* vorn = FightVorn(i);
        if (!vorn)
        {
            continue;
        }
        if (seen.fighting[i] < 0 && vorn->BrainIs(&Vorn::Brain_2_Fighting_4A5840))
        {
            seen.fighting[i] = now;
        }
        if (vorn->mCurrentMotion == Vorn::eVornBattleAnim_31)
        {
            if (seen.battle[i] < 0)
            {
                seen.battle[i] = now;
            }
            ++seen.battleFrames[i];
        }
        if (seen.hidden[i] < 0 && !Shown(vorn) && !vorn->mFlags.Get(BaseGameObject::kDead))
        {
            seen.hidden[i] = now;
            seen.loser = i;
        }
    }
    if (!seen.squaredUpKept)
    {
        const Vorn* first = FightVorn(0);
        const Vorn* second = FightVorn(1);
        const auto charging = [](const Vorn* vorn) {
            return vorn && vorn->BrainIs(&Vorn::Brain_2_Fighting_4A5840) && vorn->mBrainSubState == kFightCharging;
        };
        if (charging(first) || charging(second))
        {
            KeepDisplayPicture(kSquaredUpPicture);
            Mark(kSquaredUpPicture, {now, first ? first->mPosX.fpValue : 0, second ? second->mPosX.fpValue : 0});
            seen.squaredUpKept = true;
        }
    }
    if (seen.loser < 0)
    {
        return;
    }
    const int loser = static_cast<int>(seen.loser);
    const Vorn* dying = FightVorn(loser);
    const Vorn* winner = FightVorn(1 - loser);
    if (!seen.pictureKept && seen.battle[1 - loser] >= 0 && now - seen.battle[1 - loser] == kBattlePictureFrame)
    {
        KeepDisplayPicture(kBattlePicture);
        seen.shownInBattle = (Shown(dying) ? 1 : 0) + (Shown(winner) ? 1 : 0);
        Mark(kBattlePicture, {now, winner ? winner->mPosX.fpValue : 0, winner ? winner->mPosY.fpValue : 0,
                              seen.shownInBattle});
        seen.pictureKept = true;
    }
    if (dying && seen.dying < 0 && dying->mCurrentMotion == Vorn::eDeathBegin_39)
    {
        seen.dying = now;
        seen.loserXAtDeath = dying->mPosX.fpValue;
        seen.winnerXAtDeath = winner ? winner->mPosX.fpValue : 0;
    }
    if (seen.dying >= 0 && seen.dead < 0 && (!dying || dying->mFlags.Get(BaseGameObject::kDead)))
    {
        seen.dead = now;
    }
    if (seen.dead >= 0 && seen.gone < 0 && !dying)
    {
        seen.gone = now;
        seen.switchAtGone = Switch(Fixtures::kSampleVornSwitch);
    }
    if (winner && winner->mCurrentMotion == Vorn::eStamp_21 && winner->BrainIs(&Vorn::Brain_2_Fighting_4A5840))
    {
        if (seen.lastStampFrame < 0 || winner->mAnimation.mCurrentFrame < seen.lastStampFrame)
        {
            ++seen.stampStarts;
        }
        seen.lastStampFrame = winner->mAnimation.mCurrentFrame;
    }
    else
    {
        seen.lastStampFrame = -1;
    }
    if (winner && seen.victoryHowl < 0 && seen.stampStarts > 0 && winner->mCurrentMotion == Vorn::eHowlBegin_26)
    {
        seen.victoryHowl = now;
    }
    if (winner && seen.victoryHowl >= 0 && seen.patrolAgain < 0 && winner->BrainIs(&Vorn::Brain_0_Patrol_4AA630))
    {
        seen.patrolAgain = now;
    }
}

void FightScript()
{
    if (!IntoTheBeastRoom())
    {
        return GiveUp("intoTheBeastRoom");
    }
    MarkHero("beastRoom");
    if (!StepTo(Fixtures::SampleVornChantX()) || !StepTo(Fixtures::SampleVornPullX()))
    {
        return GiveUp("toTheLever");
    }
    MarkHero("atLever");
    Fight().ids[0] = TheVorn()->mObjectId;
    MarkVorn("patrolling");
    Mark("switchBefore", {Switch(Fixtures::kSampleVornSwitch)});

    // He pulls the lever: the spawner's beast comes, with its call.
    Sounds().Clear();
    if (!HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30))
    {
        return GiveUp("pull");
    }
    if (!WaitWatching(&WatchTheFight, [] { return Fight().called >= 0; }, 120))
    {
        return GiveUp("called");
    }
    Mark("called", {Fight().called, Fight().callSounds, Switch(Fixtures::kSampleVornSwitch)});
    Mark("calledVorn", VornState(FightVorn(1)));

    // The two fight; one is hidden in the other's battle, reappears dying at its x and is gone; the
    // winner tramples, howls and patrols again.
    if (!WaitWatching(&WatchTheFight,
                      [] { return Fight().gone >= 0 && Fight().patrolAgain >= 0 && Fight().pictureKept; }, 1200))
    {
        const FightSeen& seen = Fight();
        Mark("seen", {seen.fighting[0], seen.fighting[1], seen.battle[0], seen.battle[1], seen.loser, seen.dying,
                      seen.dead, seen.gone, seen.stampStarts, seen.victoryHowl, seen.patrolAgain});
        MarkVorn("first");
        Mark("second", VornState(FightVorn(1)));
        return GiveUp("fight");
    }
    Lockstep::WaitFrames(2);
    const FightSeen& seen = Fight();
    Mark("fight", {seen.fighting[0], seen.fighting[1], seen.battle[0], seen.battle[1], seen.battleFrames[0],
                   seen.battleFrames[1], seen.hidden[0], seen.hidden[1], seen.loser, seen.dying, seen.loserXAtDeath,
                   seen.winnerXAtDeath, seen.dead, seen.gone, seen.stampStarts, seen.victoryHowl, seen.patrolAgain,
                   seen.switchAtGone});
    Mark("switchAfter", {Switch(Fixtures::kSampleVornSwitch)});
    Mark("callSoundsAfter", {TimesPlayed(VornSpawner::kSpawnSound)});
    Mark("winner", VornState(FightVorn(static_cast<int>(1 - seen.loser))));
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(VornRoomEndToEndTest, TheLeversBeastFightsThePatrollingOneAndTheLoserDiesAtTheWinnersPlace)
{
    Fixtures::TempDir dir;
    Marks marks;
    Fight() = {};
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kFightRecording, &FightScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    // Two steps on along the ledge to the lever, whose switch is off until he pulls it.
    EXPECT_EQ(at("atLever")[kCamera], Fixtures::kSampleVornCamera);
    EXPECT_EQ(at("atLever")[kX], Fixtures::SampleVornPullX() * kUnit);
    EXPECT_EQ(at("switchBefore"), std::vector<long long>{0});
    EXPECT_EQ(at("patrolling")[VornMark::kBrain], Vorn::eBrainPatrol_0);

    // The pull calls the spawner's beast onto the floor, with its call heard once.
    const std::vector<long long> called = at("called");
    ASSERT_EQ(called.size(), 3u) << Describe(marks);
    EXPECT_EQ(called[1], 1) << "sound " << VornSpawner::kSpawnSound;
    EXPECT_EQ(called[2], 1) << "the switch on";
    EXPECT_NEAR(at("calledVorn")[VornMark::kY], Fixtures::SampleVornFloorY() * kUnit, kUnit / 2);
    EXPECT_EQ(at("callSoundsAfter"), std::vector<long long>{1}) << "no second call";

    enum
    {
        kFighting,
        kCalledFighting,
        kBattle,
        kCalledBattle,
        kBattleFrames,
        kCalledBattleFrames,
        kHidden,
        kCalledHidden,
        kLoser,
        kDying,
        kLoserX,
        kWinnerX,
        kDead,
        kGone,
        kStamps,
        kVictoryHowl,
        kPatrolAgain,
        kSwitchAtGone
    };
    const std::vector<long long> fight = at("fight");
    ASSERT_EQ(fight.size(), 18u) << Describe(marks);
    // Both take to fighting as soon as the called one is there.
    EXPECT_LE(fight[kFighting] - called[0], 1);
    EXPECT_LE(fight[kCalledFighting] - called[0], 1);
    // The called one finds the other first in its charge, and so hides in the battle and loses;
    // the winner's battle shows them both.
    ASSERT_EQ(fight[kLoser], 1) << Describe(marks);
    EXPECT_EQ(fight[kCalledHidden], fight[kCalledBattle]);
    EXPECT_EQ(fight[kHidden], -1) << "the winner is never hidden";
    EXPECT_LE(fight[kBattle] - fight[kCalledBattle], 1);
    EXPECT_GT(fight[kCalledBattle], fight[kCalledFighting]) << "after the squaring up";
    // 40 frames after the frame its battle begins in, the loser reappears in its death at the
    // winner's x, and dies 90 frames after that one.
    EXPECT_EQ(fight[kDying] - fight[kCalledBattle], kBattleLength + 1);
    EXPECT_EQ(fight[kCalledBattleFrames], kBattleLength + 1);
    EXPECT_EQ(fight[kLoserX], fight[kWinnerX]);
    EXPECT_EQ(fight[kDead] - fight[kDying], kDeathLength + 1);
    EXPECT_EQ(fight[kGone] - fight[kDead], 1) << "removed at the end of the frame it dies in";
    // The winner stamps five times, howls and patrols again.
    EXPECT_EQ(fight[kStamps], 5);
    EXPECT_GT(fight[kVictoryHowl], fight[kDying]);
    EXPECT_GT(fight[kPatrolAgain], fight[kVictoryHowl]);
    EXPECT_EQ(at("winner")[VornMark::kBrain], Vorn::eBrainPatrol_0);
    // The called beast gone, its spawner has turned the lever's switch off again.
    EXPECT_EQ(fight[kSwitchAtGone], 0);
    EXPECT_EQ(at("switchAfter"), std::vector<long long>{0});

    // The two pictures: squared up, both beasts on the floor; in the battle, one.
    const Fixtures::SampleCamera cell = BeastRoomCell();
    const s32 line = Fixtures::SampleVornFloorY() - cell.cellY * kCellHeight - kFigureLineAbove;
    const std::vector<u16> squaredUp = ReadWholeDisplay(dir.path() / kSquaredUpPicture);
    EXPECT_EQ(FiguresOnLine(squaredUp, dir.path() / kSquaredUpPicture, line), 2u);
    const std::vector<long long> battle = at(kBattlePicture);
    ASSERT_EQ(battle.size(), 4u) << Describe(marks);
    EXPECT_EQ(battle[0] - fight[kBattle], kBattlePictureFrame);
    EXPECT_EQ(battle[3], 1) << "one beast drawn";

    // The recording's own states, which the playback checks frame by frame: two beasts at most,
    // one at the end; the called one's battle and death, the winner's battle, stamps and howl.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kFightRecording);
    EXPECT_EQ(MostObjectsOfType(bytes, kVornType), 2u);
    const std::vector<std::uint16_t> lastTypes = LastFrameTypes(bytes);
    EXPECT_EQ(std::count(lastTypes.begin(), lastTypes.end(), kVornType), 1);
    std::vector<HeroState> winnerStates;
    std::vector<HeroState> loserStates;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kVornType))
    {
        if (!frame.empty())
        {
            winnerStates.push_back(frame.front());
        }
        if (frame.size() == 2)
        {
            loserStates.push_back(frame.back());
        }
    }
    const auto inOrder = [](const std::vector<std::uint16_t>& runs, std::initializer_list<s16> motions) {
        auto next = runs.begin();
        for (const s16 motion : motions)
        {
            next = std::find(next, runs.end(), static_cast<std::uint16_t>(motion));
            if (next == runs.end())
            {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(inOrder(MotionRuns(loserStates), {Vorn::eHowlBegin_26, Vorn::eShriek_30, Vorn::eRun_2,
                                                  Vorn::eVornBattleAnim_31, Vorn::eDeathBegin_39}));
    EXPECT_EQ(MotionRuns(loserStates).back(), Vorn::eDeathEnd_24) << "it dies lying at the end of its death";
    EXPECT_TRUE(inOrder(MotionRuns(winnerStates), {Vorn::eHowlBegin_26, Vorn::eShriek_30, Vorn::eRun_2,
                                                   Vorn::eVornBattleAnim_31, Vorn::eStamp_21, Vorn::eHowlBegin_26}));

    // The battle's picture, and the same frame in a real window; nothing of the beasts is
    // unfinished on the way (the bound records' factory entries say once that they build nothing,
    // as they are meant to).
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kBattlePicture, kExpectedBattlePictureHash, "the battle", battle[0], picture));
    EXPECT_EQ(FiguresOnLine(picture, dir.path() / kBattlePicture, line), 1u);
    const std::vector<std::string> log =
        ExpectWindowShows(dir.path(), kFightRecording, 0, {{"the battle", battle[0], &picture}});
    for (const std::string& logLine : log)
    {
        const bool unfinished =
            logLine.find("Not implemented") != std::string::npos && logLine.find("Vorn") != std::string::npos &&
            logLine.find("Factory_") == std::string::npos;
        EXPECT_FALSE(unfinished) << logLine;
    }
}

} // namespace

} // namespace VornRoomEndToEndTests
