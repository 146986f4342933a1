// The sample's throwing room, in two runs recorded live and played back headless and in a real
// window. Both climb onto the start camera's ledge (Up under it), step right to the open door there
// and go through it into the room. In the first, the hero walks under the rock sack and hops (Up):
// the sack swings and throws out a rock that flies, lands, rolls to a place of the grid and glints
// there, and the grenade machine goes out as the inventory counts the rock's three; a step right and
// a crouch (Down) pick the rock up, and his count of three rises over his head and fades; back at the
// machine, now unlit, his press (Up) is buzzed away 11 frames later, heard in the captured audio.
// In the second, he presses the lit machine first: its nozzle opens and drops a grenade that comes
// to rest a step right of it, the machine goes out, and a crouch there picks the grenade up, his
// count of two rising. No object of the room says it is not built.
#include "Animation/AnimResources.hpp"
#include "Effects/Particle.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/BoomMachine.hpp"
#include "Hazards/Grenade.hpp"
#include "Hazards/GrenadeMachineNozzle.hpp"
#include "Hazards/Rock.hpp"
#include "Hazards/RockSack.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hazards/ThrowableTotalIndicator.hpp"
#include "Hero/Jex.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/GrenadeMachineFiles.hpp"
#include "fixtures/Mivo/LevelSound.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ThrowingRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;

constexpr const char* kRockRecording = "rock.rec";
constexpr const char* kGrenadeRecording = "grenade.rec";
constexpr const char* kCapture = "capture.raw";
constexpr s32 kUnit = 0x10000;

// Kept pictures are taken at frames that are multiples of this, so that one playback in a window
// keeps each of them.
constexpr long long kShotEvery = 8;

constexpr u16 kHopInTheAir = 14;
constexpr u16 kCrouching = 17;
constexpr u16 kCrouchToStand = 18;
constexpr u16 kMachinePress = 88;

constexpr s32 kRefusalSound = 4;
constexpr s32 kBeepSound = 3;
constexpr s32 kDropSound = 28;

// The room's cell (2, 0): its left.
constexpr s32 kRoomLeft = 2 * kCellWidth;

// The buzz: effect 4 plays the level bank's program 1 (a square wave of 100 frames at 44100 a
// second, centred at note 60) at note 57 lowered by its pitch of 1800/128 semitones, about 164.6 Hz.
// A steady tone of the room's other sounds lies about 10 Hz above it, so the capture is read in
// blocks of 8192 frames, fine enough to tell the two apart.
const double kBuzzHz = 44100.0 / 100.0 * std::pow(2.0, (57.0 - 1800.0 / 128.0 - 60.0) / 12.0);
constexpr std::size_t kBuzzBlock = 8192;
constexpr double kHeardAmplitude = 300;

// The room as his count of three shows at full colour over his head: the FNV-1a hash of video
// memory's display area (Fixtures::Fnv1a64 of its words, row by row). To renew it when the picture
// changes on purpose (the room's colour, the machine's, the sack's or the hero's figures, the
// renderer, the layout): look at the picture first (the room's colour, the unlit machine with its
// nozzle at the left, the sack hanging, the hero crouching a step right of it under a three of
// lines), make sure the other checks here pass, then take the value the failure prints.
constexpr u64 kExpectedCountPictureHash = 0x3d3a846a17fcb7f0;

Jex* Hero()
{
    return sActiveHero_5C1B68 == spJex_554D5C ? nullptr : sActiveHero_5C1B68;
}

// What the script saw frame by frame while it watched the room.
struct Seen
{
    // Frame and value each time it changed.
    std::vector<long long> rockStates;
    std::vector<long long> nozzleStates;
    std::vector<long long> grenadeStates;
    std::vector<long long> machineReady;
    // Each frame's rock position while it moved: frame, x, y.
    std::vector<long long> rockPath;
    // Frames with a glint over the resting rock.
    std::vector<long long> glints;
    // The indicator's updates: frame, state, glyph, r, g, b, y.
    std::vector<long long> indicator;
    // Sound effects asked for: frame, id, volume, pitch.
    std::vector<long long> effects;
};

Seen& Watched()
{
    static Seen seen;
    return seen;
}

void OnEffect(s32 id, s16 volume, s32 pitch, FixedPoint)
{
    Watched().effects.insert(Watched().effects.end(),
                             {FrameInTheMaking(), static_cast<long long>(id), volume, static_cast<long long>(pitch)});
}

void Changed(std::vector<long long>& changes, long long value)
{
    if (changes.empty() || changes.back() != value)
    {
        changes.push_back(Frame());
        changes.push_back(value);
    }
}

Rock* LiveRock()
{
    return LiveObject<Rock>(MivoTypes::eRock_105);
}

Grenade* LiveGrenade()
{
    return LiveObject<Grenade>(MivoTypes::eGrenade_65);
}

BoomMachine* Machine()
{
    return LiveObject<BoomMachine>(MivoTypes::eBoomMachine_66);
}

GrenadeMachineNozzle* Nozzle()
{
    return LiveObjectOfClass<GrenadeMachineNozzle>();
}

ThrowableTotalIndicator* Indicator()
{
    return LiveObjectOfClass<ThrowableTotalIndicator>();
}

long long InventoryCount()
{
    return gpThrowableArray_5D1E2C ? gpThrowableArray_5D1E2C->mCount : -1;
}

// The room's objects in the held frame.
void WatchRoom()
{
    // Watched once a frame, however many waits look at it.
    static long long sWatchedFrame = -1;
    if (gMap_5C3030.currentCamera != Fixtures::kSampleThrowCamera || Frame() == sWatchedFrame)
    {
        return;
    }
    sWatchedFrame = Frame();
    if (const BoomMachine* machine = Machine())
    {
        Changed(Watched().machineReady, machine->mReady);
    }
    if (const GrenadeMachineNozzle* nozzle = Nozzle())
    {
        Changed(Watched().nozzleStates, static_cast<long long>(nozzle->mState));
    }
    if (const Grenade* grenade = LiveGrenade())
    {
        Changed(Watched().grenadeStates, static_cast<long long>(grenade->mState));
    }
    if (const Rock* rock = LiveRock())
    {
        Changed(Watched().rockStates, static_cast<long long>(rock->mState));
        if (rock->mState != RockStates::eOnGround_3)
        {
            Watched().rockPath.insert(Watched().rockPath.end(), {Frame(), rock->mPosX.fpValue, rock->mPosY.fpValue});
        }
        else
        {
            for (const Particle* particle : Fixtures::ObjectsOfClass<Particle>())
            {
                if (FP_Abs(particle->mPosX - rock->mPosX) <= FP(2) && particle->mPosY < rock->mPosY)
                {
                    Watched().glints.push_back(Frame());
                    break;
                }
            }
        }
    }
    if (const ThrowableTotalIndicator* indicator = Indicator())
    {
        Watched().indicator.insert(Watched().indicator.end(),
                                   {Frame(), indicator->mState, indicator->mGlyph, indicator->mRed, indicator->mGreen,
                                    indicator->mBlue, indicator->mYPos.fpValue});
    }
}

// Frames pass, each watched, until the test holds; false where it never did.
template <typename Test>
bool Watch(Test test, std::size_t maxFrames)
{
    return WaitWatching(&WatchRoom, test, maxFrames);
}

// The key held until the hero is in the motion, then let go, each frame watched.
bool HoldWatching(s32 scancode, std::uint16_t motion, std::size_t maxFrames)
{
    static std::uint16_t sMotion = 0;
    sMotion = motion;
    Fixtures::PushKey(Sdl::kEventKeyDown, scancode);
    const bool reached = Watch([] { return LiveHero() && LiveHero()->motion == sMotion; }, maxFrames);
    Fixtures::PushKey(Sdl::kEventKeyUp, scancode);
    return reached;
}

bool StandWatching()
{
    return Watch([] { return LiveHero() && LiveHero()->motion == 0; }, 120);
}

// Lets frames pass, watched, up to the next multiple of kShotEvery, and keeps the display picture.
void KeepPicture(const char* file)
{
    Watch([] { return Frame() % kShotEvery == 0; }, kShotEvery);
    KeepDisplayPicture(file);
    Mark(file, {Frame()});
}

// From his start onto the ledge and through its door into the throwing room, where the room's
// first picture is kept.
bool IntoTheThrowingRoom()
{
    if (!ThroughTheLedgeDoor())
    {
        return false;
    }
    WatchRoom();
    KeepPicture("room.vram");
    return true;
}

void RockScript()
{
    Sound_SetEffectObserverForTests(&OnEffect);
    if (!IntoTheThrowingRoom())
    {
        return;
    }

    // Right under the sack, and a hop: the sack swings and throws out the rock.
    if (!WalkTo(Fixtures::SampleRockSackX()))
    {
        return GiveUp("underTheSack");
    }
    MarkHero("underSack");
    WatchRoom();
    Fixtures::PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_UP);
    const bool thrown = Watch([] { return LiveRock() != nullptr; }, 60);
    Fixtures::PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_UP);
    if (!thrown)
    {
        return GiveUp("thrown");
    }
    const RockSack* sack = LiveObject<RockSack>(MivoTypes::eRockSack_106);
    Mark("thrown", {Frame(), LiveHero()->motion, sack ? static_cast<long long>(sack->mAnimation.mFrameTableOffset) : -1,
                    InventoryCount(), FP_GetExponent(LiveRock()->mPosX), FP_GetExponent(LiveRock()->mPosY),
                    LiveRock()->mCount});
    KeepPicture("flight.vram");
    Mark("flightRock", {LiveRock()->mPosY.fpValue, static_cast<long long>(LiveRock()->mState)});

    // It rests and glints.
    if (!Watch([] { return LiveRock() && LiveRock()->mState == RockStates::eOnGround_3; }, 120))
    {
        return GiveUp("rests");
    }
    Mark("rested", {Frame(), LiveRock()->mPosX.fpValue, LiveRock()->mPosY.fpValue});
    if (!Watch([] { return !Watched().glints.empty() && Watched().glints.back() == Frame() && Frame() % kShotEvery == 0; },
               400))
    {
        return GiveUp("glints");
    }
    KeepDisplayPicture("glint.vram");
    Mark("glint.vram", {Frame()});
    if (!StandWatching())
    {
        return GiveUp("landed");
    }

    // A step right onto it and a crouch: he picks it up, and his count rises.
    if (!StepTo(Fixtures::SampleRockSackX() + kStepLength))
    {
        return GiveUp("toTheRock");
    }
    MarkHero("atRock");
    if (!HoldWatching(SDL_SCANCODE_DOWN, kCrouching, 30))
    {
        return GiveUp("crouched");
    }
    Mark("pickedUp", {Frame(), LiveRock() ? 1 : 0, Hero() ? Hero()->mThrowableCount : -1, InventoryCount(),
                      bThrowableIndicatorExists_5C112C});
    if (!Watch([] { return Indicator() && Indicator()->mRed == 70; }, 30))
    {
        return GiveUp("countShows");
    }
    KeepPicture("count.vram");
    if (!Watch([] { return Indicator() == nullptr; }, 120))
    {
        return GiveUp("countGoes");
    }
    Mark("countGone", {Frame(), bThrowableIndicatorExists_5C112C});
    if (!HoldWatching(SDL_SCANCODE_UP, kCrouchToStand, 30) || !StandWatching())
    {
        return GiveUp("standsUp");
    }

    // Back to the unlit machine, and a press: refused, buzzed 11 frames later.
    if (!WalkTo(Fixtures::SampleGrenadeMachineX()))
    {
        return GiveUp("toTheMachine");
    }
    MarkHero("atMachine");
    Mark("machineUnlit", {Frame(), Machine()->mReady, static_cast<long long>(Machine()->mAnimation.mFrameTableOffset)});
    const fs::path capture = kCapture;
    if (!Capture::WaitFor(capture, Capture::Bytes(capture) + Capture::kSecond))
    {
        return GiveUp("audioBefore");
    }
    const long long beforePress = static_cast<long long>(Capture::Bytes(capture));
    if (!HoldWatching(SDL_SCANCODE_UP, kMachinePress, 30))
    {
        return GiveUp("pressed");
    }
    if (!Watch([] { return Nozzle() && Nozzle()->mState == NozzleStates::eIdle_0; }, 30))
    {
        return GiveUp("buzzed");
    }
    const long long buzzedAt = static_cast<long long>(Capture::Bytes(capture));
    Mark("buzz", {Frame(), beforePress, buzzedAt});
    if (!Capture::WaitFor(capture, static_cast<std::size_t>(buzzedAt) + Capture::kSecond))
    {
        return GiveUp("audioAfter");
    }
    if (!StandWatching())
    {
        return GiveUp("afterThePress");
    }
    KeepPicture("unlit.vram");
    MarkHero("end");
    Mark("rockStates", Watched().rockStates);
    Mark("rockPath", Watched().rockPath);
    Mark("glints", Watched().glints);
    Mark("indicator", Watched().indicator);
    Mark("nozzleStates", Watched().nozzleStates);
    Mark("machineReady", Watched().machineReady);
    Mark("effects", Watched().effects);
    Sound_SetEffectObserverForTests(nullptr);
    WriteMarks();
    Fixtures::PushQuit();
}

void GrenadeScript()
{
    Sound_SetEffectObserverForTests(&OnEffect);
    if (!IntoTheThrowingRoom())
    {
        return;
    }
    // A step to the lit machine and a press: the nozzle opens and drops a grenade, which rests.
    if (!StepTo(Fixtures::SampleGrenadeMachineX()))
    {
        return GiveUp("toTheMachine");
    }
    MarkHero("atMachine");
    Mark("machineLit", {Frame(), Machine()->mReady, static_cast<long long>(Machine()->mAnimation.mFrameTableOffset)});
    if (!HoldWatching(SDL_SCANCODE_UP, kMachinePress, 30))
    {
        return GiveUp("pressed");
    }
    Mark("pressed", {Frame()});
    if (!Watch([] { return LiveGrenade() && LiveGrenade()->mState == GrenadeStates::eDoesNothing_2; }, 120))
    {
        return GiveUp("grenadeRests");
    }
    Mark("grenadeRests", {Frame(), LiveGrenade()->mPosX.fpValue, LiveGrenade()->mPosY.fpValue, LiveGrenade()->mCount,
                          InventoryCount()});
    if (!StandWatching())
    {
        return GiveUp("afterThePress");
    }
    KeepPicture("dropped.vram");
    Mark("machineAfter", {Machine()->mReady, static_cast<long long>(Machine()->mAnimation.mFrameTableOffset)});

    // A step right onto it and a crouch: he picks it up.
    if (!StepTo(Fixtures::SampleGrenadeMachineX() + kStepLength))
    {
        return GiveUp("toTheGrenade");
    }
    MarkHero("atGrenade");
    if (!HoldWatching(SDL_SCANCODE_DOWN, kCrouching, 30))
    {
        return GiveUp("crouched");
    }
    Mark("pickedUp", {Frame(), LiveGrenade() ? 1 : 0, Hero() ? Hero()->mThrowableCount : -1, InventoryCount()});
    if (!Watch([] { return Indicator() && Indicator()->mRed == 70; }, 30))
    {
        return GiveUp("countShows");
    }
    KeepPicture("grenadeCount.vram");
    if (!HoldWatching(SDL_SCANCODE_UP, kCrouchToStand, 30) || !StandWatching())
    {
        return GiveUp("standsUp");
    }
    MarkHero("end");
    Mark("grenadeStates", Watched().grenadeStates);
    Mark("nozzleStates", Watched().nozzleStates);
    Mark("machineReady", Watched().machineReady);
    Mark("indicator", Watched().indicator);
    Mark("effects", Watched().effects);
    Sound_SetEffectObserverForTests(nullptr);
    WriteMarks();
    Fixtures::PushQuit();
}

// Frame and value pairs as the watch kept them: the values alone.
std::vector<long long> Values(const std::vector<long long>& changes)
{
    std::vector<long long> values;
    for (std::size_t i = 1; i < changes.size(); i += 2)
    {
        values.push_back(changes[i]);
    }
    return values;
}

// The frame at which the watched value became the one given for the nth time (from 1), -1 where
// it never did.
long long FrameBecame(const std::vector<long long>& changes, long long value, int nth = 1)
{
    for (std::size_t i = 0; i + 1 < changes.size(); i += 2)
    {
        if (changes[i + 1] == value && --nth == 0)
        {
            return changes[i];
        }
    }
    return -1;
}

// The effects of the id asked for, each as frame, volume and pitch.
std::vector<long long> EffectsOf(const std::vector<long long>& effects, s32 id)
{
    std::vector<long long> of;
    for (std::size_t i = 0; i + 3 < effects.size(); i += 4)
    {
        if (effects[i + 1] == id)
        {
            of.insert(of.end(), {effects[i], effects[i + 2], effects[i + 3]});
        }
    }
    return of;
}

// No object of the room says in the playback's log that it is not built.
void ExpectNoneUnbuilt(const std::vector<std::string>& log)
{
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") == std::string::npos)
        {
            continue;
        }
        for (const char* name : {"Rock", "Sack", "BoomMachine", "GrenadeMachineNozzle", "Grenade",
                                 "ThrowableTotalIndicator", "ThrowableArray"})
        {
            EXPECT_EQ(line.find(name), std::string::npos) << line;
        }
    }
}

// The green part of the kept picture at the point of the room (world units).
int GreenAt(const std::vector<u16>& picture, s32 x, s32 y)
{
    const s32 column = ScaleX_PsxToPc(x - kRoomLeft, 0);
    return PartsOf(picture.at(static_cast<std::size_t>(y * kVramDisplayWidth + column))).g;
}

// Into the room by the ledge's door, out of its door back, the machine lit as he comes in.
void ExpectTheWayIn(const Marks& marks)
{
    const auto at = [&marks](const char* name) { return marks.at(name); };
    using enum HeroMark::Field;
    const s32 climbX = Fixtures::SampleThrowEntryDoorX() - kStepLength;
    EXPECT_EQ(at("underLedge")[kX], climbX * kUnit);
    EXPECT_EQ(at("onLedge")[kX], climbX * kUnit) << "the climb sets him down where he took hold";
    EXPECT_EQ(at("onLedge")[kY], Fixtures::SampleLedgeY() * kUnit);
    EXPECT_EQ(at("atLedgeDoor")[kX], Fixtures::SampleThrowEntryDoorX() * kUnit);
    EXPECT_EQ(at("atLedgeDoor")[kCamera], Fixtures::kSampleStartCamera);
    EXPECT_EQ(at("room")[kCamera], Fixtures::kSampleThrowCamera);
    EXPECT_EQ(at("room")[kX], Fixtures::SampleThrowDoorX() * kUnit);
    EXPECT_NEAR(at("room")[kY], Fixtures::SampleRoomFloorY(Fixtures::kSampleThrowCamera) * kUnit, kUnit);
    const std::vector<long long> ready = at("machineReady");
    ASSERT_GE(ready.size(), 2u);
    EXPECT_EQ(ready[1], 1) << "lit as he comes in";
}

TEST(ThrowingRoomEndToEndTest, TheSacksRockRestsAndGlintsHisCountRisesAndTheUnlitMachineBuzzesItsRefusal)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(
        Capture::RecordScriptedRunCapturing(dir.path(), kRockRecording, &RockScript, "end", kCapture, marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    using enum HeroMark::Field;
    ASSERT_NO_FATAL_FAILURE(ExpectTheWayIn(marks));
    const s32 floorRaw = Fixtures::SampleRoomFloorY(Fixtures::kSampleThrowCamera) * kUnit;

    // His hop under the sack touches it: it swings (its hit, not the running jump's) and throws
    // out a rock standing for its three, which the inventory counts; the machine goes out in the
    // next frame.
    EXPECT_EQ(at("underSack")[kX], Fixtures::SampleRockSackX() * kUnit);
    const std::vector<long long> thrown = at("thrown");
    ASSERT_EQ(thrown.size(), 7u) << Describe(marks);
    const long long thrownAt = thrown[0];
    EXPECT_EQ(thrown[1], kHopInTheAir);
    EXPECT_EQ(thrown[2], AnimRec_Mivo(807).mFrameTableOffset);
    EXPECT_EQ(thrown[3], Fixtures::kSampleSackRocks);
    EXPECT_EQ(thrown[6], Fixtures::kSampleSackRocks);
    EXPECT_EQ(at("machineReady"), (std::vector<long long>{at("room")[kFrame], 1, thrownAt + 1, 0}));

    // The rock flies up and over to the right, lands, rolls along the floor to the place of the
    // grid a step right of the sack, and rests there; it glints in the next frame.
    EXPECT_EQ(Values(at("rockStates")), (std::vector<long long>{1, 2, 3}));
    const long long rolledAt = FrameBecame(at("rockStates"), 2);
    const std::vector<long long> path = at("rockPath");
    ASSERT_GE(path.size(), 9u);
    EXPECT_LT(path[5], path[2]) << "up first";
    long long highest = path[2];
    for (std::size_t i = 0; i + 2 < path.size(); i += 3)
    {
        highest = std::min(highest, path[i + 2]);
        if (i >= 3)
        {
            EXPECT_GE(path[i + 1], path[i - 2]) << "never back to the left, at frame " << path[i];
        }
        EXPECT_LE(path[i + 2], floorRaw) << "never below the floor, at frame " << path[i];
        if (path[i] > rolledAt)
        {
            EXPECT_NEAR(path[i + 2], floorRaw, kUnit) << "rolling on the floor at frame " << path[i];
        }
    }
    EXPECT_LT(highest, (Fixtures::SampleRockSackY() - 30) * kUnit) << "thrown upwards from 30 above the sack";
    const std::vector<long long> rested = at("rested");
    EXPECT_NEAR(rested[1], (Fixtures::SampleRockSackX() + kStepLength) * kUnit, kUnit);
    EXPECT_NEAR(rested[2], floorRaw, kUnit);
    EXPECT_EQ(at("glints").front(), rested[0] + 1);

    // A step right and a crouch: the rock is gone into his hands, his count is three and so is the
    // inventory's, and a rising three over his head fades in to full colour on its fifth update,
    // rises 0.7 an update until it is 20 above where it began, fades out and is gone on the
    // eleventh update of its fading.
    EXPECT_EQ(at("atRock")[kX], (Fixtures::SampleRockSackX() + kStepLength) * kUnit);
    EXPECT_EQ(at("pickedUp"), (std::vector<long long>{at("pickedUp")[0], 0, Fixtures::kSampleSackRocks,
                                                       Fixtures::kSampleSackRocks, 1}));
    const std::vector<long long> indicator = at("indicator");
    ASSERT_GE(indicator.size(), 7u);
    struct Update
    {
        long long frame;
        long long state;
        long long glyph;
        long long r;
        long long g;
        long long b;
        long long y;
    };
    constexpr long long kRisePerUpdate = -45875;
    std::vector<Update> updates;
    for (std::size_t i = 0; i + 6 < indicator.size(); i += 7)
    {
        updates.push_back({indicator[i], indicator[i + 1], indicator[i + 2], indicator[i + 3], indicator[i + 4],
                           indicator[i + 5], indicator[i + 6]});
    }
    ASSERT_GE(updates.size(), 12u);
    EXPECT_EQ(updates.front().frame, at("pickedUp")[0]) << "made as he picks the rock up";
    for (const Update& u : updates)
    {
        EXPECT_EQ(u.glyph, Fixtures::kSampleSackRocks) << "frame " << u.frame;
    }
    EXPECT_EQ((std::vector<long long>{updates[4].r, updates[4].g, updates[4].b}), (std::vector<long long>{70, 90, 20}));
    EXPECT_EQ((std::vector<long long>{updates[3].r, updates[3].g, updates[3].b}), (std::vector<long long>{56, 72, 16}));
    EXPECT_EQ(updates[1].y - updates[0].y, kRisePerUpdate);
    const auto fading = std::find_if(updates.begin(), updates.end(), [](const Update& u) { return u.state == 2; });
    ASSERT_NE(fading, updates.end());
    const long long originY = updates.front().y - kRisePerUpdate;
    EXPECT_LT(fading[-1].y, originY - 20 * kUnit) << "the update before the turn rose past 20";
    EXPECT_GE(fading[-2].y, originY - 20 * kUnit) << "the one before that, still within 20";
    EXPECT_EQ(fading->y, fading[-1].y) << "the turning update does not rise";
    EXPECT_EQ(updates.end() - fading, 11) << "the update that turned it, then ten fading ones; the eleventh ends it";
    EXPECT_EQ(at("countGone")[0], updates.back().frame + 1);

    // At the unlit machine his press is refused: the nozzle waits and buzzes (effect 4 at 60,
    // pitch -1800) 11 frames after the press, drops nothing, and the machine stays out.
    EXPECT_EQ(at("atMachine")[kX], Fixtures::SampleGrenadeMachineX() * kUnit);
    EXPECT_EQ(at("machineUnlit")[1], 0);
    EXPECT_EQ(at("machineUnlit")[2], AnimRec_Mivo(776).mFrameTableOffset);
    const std::vector<long long> nozzle = at("nozzleStates");
    ASSERT_EQ(Values(nozzle), (std::vector<long long>{0, 1, 0}));
    const long long pressedAt = FrameBecame(nozzle, 1);
    EXPECT_EQ(FrameBecame(nozzle, 0, 2) - pressedAt, 11);
    const std::vector<long long> effects = at("effects");
    EXPECT_EQ(EffectsOf(effects, kRefusalSound), (std::vector<long long>{pressedAt + 11, 60, -1800}));
    EXPECT_TRUE(EffectsOf(effects, kDropSound).empty());
    // While lit it beeped (effect 3 at 25, pitch -1200) on the updates showing its frame 3, and
    // never once it was out.
    const std::vector<long long> beeps = EffectsOf(effects, kBeepSound);
    ASSERT_FALSE(beeps.empty());
    for (std::size_t i = 0; i + 2 < beeps.size(); i += 3)
    {
        if (beeps[i] >= at("room")[kFrame])
        {
            EXPECT_LE(beeps[i], thrownAt) << "only while lit";
            EXPECT_EQ(beeps[i + 1], 25);
            EXPECT_EQ(beeps[i + 2], -1200);
        }
    }
    // The buzz in the captured audio: the machine's tone of program 1 (note 57 lowered 1800/128
    // semitones), stronger in the second after the buzz than in the second before the press.
    const std::vector<std::uint8_t> capture = Fixtures::ReadFileBytes(dir.path() / kCapture);
    const std::vector<long long> buzz = at("buzz");
    const double before = Capture::StrongestTone(capture, static_cast<std::size_t>(buzz[1]) - Capture::kSecond,
                                                 static_cast<std::size_t>(buzz[1]), kBuzzHz, kBuzzBlock);
    const double after = Capture::StrongestTone(capture, static_cast<std::size_t>(buzz[2]),
                                                static_cast<std::size_t>(buzz[2]) + Capture::kSecond, kBuzzHz,
                                                kBuzzBlock);
    EXPECT_GT(after, kHeardAmplitude) << "before the press " << before;
    EXPECT_GT(after, 5 * before) << "before the press " << before;

    // The pictures: the machine lit as he came in, out from the throw on, the rock still in the
    // air in the one kept after the throw.
    EXPECT_EQ(at("flightRock")[1], static_cast<long long>(RockStates::eFallingOutOfRockSack_1));
    const std::vector<u16> room = ReadDisplay(dir.path() / "room.vram");
    const std::vector<u16> flight = ReadDisplay(dir.path() / "flight.vram");
    const std::vector<u16> glint = ReadDisplay(dir.path() / "glint.vram");
    const std::vector<u16> unlit = ReadDisplay(dir.path() / "unlit.vram");
    const s32 machineX = Fixtures::SampleGrenadeMachineX();
    const s32 machineY = Fixtures::SampleGrenadeMachineBox().top + Fixtures::kGrenadeMachineFrameHeight / 2;
    EXPECT_NE(GreenAt(room, machineX, machineY), GreenAt(flight, machineX, machineY));
    EXPECT_EQ(GreenAt(flight, machineX, machineY), GreenAt(unlit, machineX, machineY));
    std::vector<u16> count;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / "count.vram", kExpectedCountPictureHash,
                                                "his count over his head", at("count.vram")[0], count));

    // The recording plays back in a real window, in step and with no object of the room unbuilt,
    // and shows the kept pictures.
    ExpectNoneUnbuilt(ExpectWindowShows(dir.path(), kRockRecording, 0,
                                        {{"room.vram", at("room.vram")[0], &room},
                                         {"flight.vram", at("flight.vram")[0], &flight},
                                         {"glint.vram", at("glint.vram")[0], &glint},
                                         {"count.vram", at("count.vram")[0], &count},
                                         {"unlit.vram", at("unlit.vram")[0], &unlit}}));
}

TEST(ThrowingRoomEndToEndTest, TheLitMachinesNozzleDropsAGrenadeThatRestsAndIsPickedUp)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kGrenadeRecording, &GrenadeScript, "end", marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    using enum HeroMark::Field;
    ASSERT_NO_FATAL_FAILURE(ExpectTheWayIn(marks));
    const s32 floorRaw = Fixtures::SampleRoomFloorY(Fixtures::kSampleThrowCamera) * kUnit;

    // A step to the lit machine and a press: the nozzle is about to open at once, opens 11 frames
    // later, and drops the grenade with its sound (effect 28 at 127, pitch -900) as its opening
    // ends; the machine goes out in the next frame, the inventory counting the grenade's two.
    EXPECT_EQ(at("atMachine")[kX], Fixtures::SampleGrenadeMachineX() * kUnit);
    EXPECT_EQ(at("machineLit")[1], 1);
    EXPECT_EQ(at("machineLit")[2], AnimRec_Mivo(777).mFrameTableOffset);
    const std::vector<long long> nozzle = at("nozzleStates");
    ASSERT_EQ(Values(nozzle), (std::vector<long long>{0, 2, 3, 0}));
    const long long pressedAt = FrameBecame(nozzle, 2);
    EXPECT_EQ(pressedAt, at("pressed")[0]);
    EXPECT_EQ(FrameBecame(nozzle, 3) - pressedAt, 11);
    const long long droppedAt = FrameBecame(nozzle, 0, 2);
    EXPECT_EQ(droppedAt - FrameBecame(nozzle, 3), Fixtures::kNozzleDropFrames + 1) << "its opening played through";
    const std::vector<long long> effects = at("effects");
    EXPECT_EQ(EffectsOf(effects, kDropSound), (std::vector<long long>{droppedAt, 127, -900}));
    EXPECT_TRUE(EffectsOf(effects, kRefusalSound).empty());
    EXPECT_EQ(at("machineReady"), (std::vector<long long>{at("room")[kFrame], 1, droppedAt + 1, 0}));
    EXPECT_EQ(at("machineAfter")[1], AnimRec_Mivo(776).mFrameTableOffset);

    // The grenade falls, lands and rests on the floor a step right of the machine, a pick-up of
    // two.
    EXPECT_EQ(Values(at("grenadeStates")), (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(FrameBecame(at("grenadeStates"), 0), droppedAt);
    const std::vector<long long> rests = at("grenadeRests");
    EXPECT_NEAR(rests[1], (Fixtures::SampleGrenadeMachineX() + kStepLength) * kUnit, 12 * kUnit);
    EXPECT_NEAR(rests[2], floorRaw, kUnit);
    EXPECT_EQ(rests[3], Fixtures::kSampleMachineGrenades);
    EXPECT_EQ(rests[4], Fixtures::kSampleMachineGrenades);

    // A step right and a crouch: the grenade is his, and a rising two shows over his head.
    EXPECT_EQ(at("atGrenade")[kX], (Fixtures::SampleGrenadeMachineX() + kStepLength) * kUnit);
    EXPECT_EQ(at("pickedUp"), (std::vector<long long>{at("pickedUp")[0], 0, Fixtures::kSampleMachineGrenades,
                                                       Fixtures::kSampleMachineGrenades}));
    const std::vector<long long> indicator = at("indicator");
    ASSERT_GE(indicator.size(), 7u);
    EXPECT_EQ(indicator[0], at("pickedUp")[0]);
    EXPECT_EQ(indicator[1], ThrowableTotalIndicator::eRisingFadingIn_1);
    EXPECT_EQ(indicator[2], Fixtures::kSampleMachineGrenades);

    const std::vector<u16> dropped = ReadDisplay(dir.path() / "dropped.vram");
    const std::vector<u16> shown = ReadDisplay(dir.path() / "grenadeCount.vram");
    ASSERT_EQ(dropped.size(), static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight));
    ASSERT_EQ(shown.size(), dropped.size());
    ExpectNoneUnbuilt(ExpectWindowShows(dir.path(), kGrenadeRecording, 0,
                                        {{"dropped.vram", at("dropped.vram")[0], &dropped},
                                         {"grenadeCount.vram", at("grenadeCount.vram")[0], &shown}}));
}

} // namespace

} // namespace ThrowingRoomEndToEndTests
