// The web room, recorded live from a new game and played back in step: the hero goes through the
// zone room's open door onto the room's ledge, right of a web line that hangs from the camera's top
// to the floor and a web spinner beside it.
//
// While he stands there the shine runs down the line again and again, and the captured audio holds
// its tone each time it reaches the bottom. Then he walks along the ledge through the next two
// cameras until he is more than 750 units from the web spinner, and back: as its camera is left the
// hunting music stops, as he passes 750 units the web spinner hides and stops, and on the way back
// it shows again, and the music starts again in its camera. The room's picture, the web line from
// the camera's top to the floor and the web spinner beside it, is a golden one, and the same frame
// of the playback in a real window shows it.
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Creatures/SpindrelWebLine.hpp"
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/LevelSound.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace SpindrelRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "web.rec";
constexpr const char* kCapture = "web.pcm";
constexpr const char* kWebPicture = "web.vram";

constexpr s32 kUnit = 0x10000;
constexpr s32 kFreezeDistance = 750;
constexpr u16 kSpindrelType = static_cast<u16>(MivoTypes::eSpindrel_96);
constexpr u16 kHuntingMusic = 25;
constexpr s32 kCellWidth = 375;
constexpr s32 kCellHeight = 260;
constexpr u16 kShownAndAnimating = AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
// The walks along the ledge are long: a frame limit well over their length.
constexpr std::size_t kWalkFrames = 2000;
// Frames after a shine's sound that the quiet second is held at: about half a round of the shine.
constexpr std::size_t kQuietAfterShine = 50;
// Frames the hero stands back at the door before the room's picture is kept.
constexpr std::size_t kPictureAfterReturn = 30;

// The FNV-1a hash of video memory's display area kPictureAfterReturn frames after the hero stands
// at the door back again. To renew it when the picture changes on purpose (the room's colour, the
// figures, the web's segment, the renderer, the layout): dump the picture and look at it first (on
// the room's colour, near its left side, the web line's thin dark column from the top of the
// picture down to the floor, the web spinner's block standing on the floor right of it, the ring's
// small block on its rope over the floor right of that, and further right, higher up, the hero on
// the ledge), make sure the other checks here pass, then take the value the failure prints.
constexpr u64 kExpectedWebPictureHash = 0xB068653E52A6C75Aull;

// The shine's tone as heard: its sine raised to note 72 or 73 and by up to 500/128 semitones either
// way, a little wider for the blocks' spread. Its strongest in the band, a second after each
// shine, is this much at least, and this many times that of the quiet second.
constexpr double kShineLowestHz = 3400;
constexpr double kShineHighestHz = 6100;
constexpr double kShineStepHz = 20;
constexpr double kHeardAmplitude = 500;
constexpr double kOverQuiet = 5;
constexpr std::size_t kToneBlock = 1024;
// The sound layer's ticks come at most once in 30 ms on the live clock: held this long between
// frames, each of these frames has one.
constexpr std::chrono::milliseconds kTickGap{40};
constexpr int kTickedFrames = 3;

Fixtures::SoundCalls& Sounds()
{
    static Fixtures::SoundCalls sounds;
    return sounds;
}

long long ShineSounds()
{
    return std::count_if(Sounds().Definitions().begin(), Sounds().Definitions().end(),
                         [](const Fixtures::SoundCalls::Definition& d) {
                             return d.def == &sSfxEntries_55C2A0[103] || d.def == &sSfxEntries_55C2A0[104];
                         });
}

Spindrel* TheSpindrel()
{
    return LiveObject<Spindrel>(MivoTypes::eSpindrel_96);
}

SpindrelWebLine* TheWebLine()
{
    return LiveObject<SpindrelWebLine>(MivoTypes::eSpindrelWebLine_146);
}

bool HuntingMusicPlays()
{
    return SND_SsIsEos_DeInlined_4CACD0(kHuntingMusic) == 1;
}

// How far the hero is from the web spinner in x, raw; -1 without either.
long long HeroDistance()
{
    const Spindrel* spindrel = TheSpindrel();
    const std::optional<HeroState> hero = LiveHero();
    return spindrel && hero ? std::abs(static_cast<long long>(hero->x) - spindrel->mPosX.fpValue) : -1;
}

bool ShownAndAnimating(const Spindrel* spindrel)
{
    return spindrel && (spindrel->mAnimation.mAnimFlags & kShownAndAnimating) == kShownAndAnimating;
}

// Whether the map's current camera shows the web spinner's place, as its frame asks.
bool InView(const Spindrel* spindrel)
{
    return spindrel && gMap_5C3030.Is_Point_In_Current_Camera_4810D0(spindrel->mLevelId, spindrel->mPathId,
                                                                     spindrel->mPosX, spindrel->mPosY, 0) != 0;
}

bool Frozen(const Spindrel* spindrel)
{
    return spindrel && (spindrel->mAnimation.mAnimFlags & kShownAndAnimating) == 0;
}

// The web spinner in the held frame: x, y, motion, shown and animating, frame.
void MarkSpindrel(const std::string& name)
{
    const Spindrel* spindrel = TheSpindrel();
    if (!spindrel)
    {
        Mark(name, {});
        return;
    }
    Mark(name, {spindrel->mPosX.fpValue, spindrel->mPosY.fpValue, spindrel->mCurrentMotion,
                ShownAndAnimating(spindrel) ? 1 : 0, Frame()});
}

namespace SpindrelMark {
enum Field
{
    kX,
    kY,
    kMotion,
    kShown,
    kFrame
};
} // namespace SpindrelMark

// What the run saw, frame by frame, from the room on.
struct WebSeen
{
    long long lastWatched = -1;
    long long lastDistance = -1;
    // Leaving the room's camera, the music stopping, the web spinner frozen, the hero's distance in
    // the frame before and in that frame.
    long long leftCamera = -1;
    long long outOfView = -1;
    long long musicStopped = -1;
    long long frozen = -1;
    long long distanceBeforeFrozen = -1;
    long long distanceFrozen = -1;
    long long xFrozen = -1;
    // Frames frozen and shown while away.
    long long frozenFrames = 0;
    long long shownWhileAway = 0;
    // Back: shown again, with the distances; in the camera again, the music again.
    long long shownAgain = -1;
    long long distanceBeforeShown = -1;
    long long distanceShown = -1;
    long long xShown = -1;
    long long backInCamera = -1;
    long long inViewAgain = -1;
    long long musicAgain = -1;
    // The shine's rounds in the room's camera: each time it came back to the top, and how many of
    // those frames sounded one of its two sounds.
    s32 webId = -1;
    long long lastShineY = -1;
    long long lastShineSounds = 0;
    long long rounds = 0;
    long long roundsHeard = 0;
    long long soundsOutOfRound = 0;
};

WebSeen& Web()
{
    static WebSeen seen;
    return seen;
}

void WatchTheRoom()
{
    WebSeen& seen = Web();
    const long long now = Frame();
    if (now == seen.lastWatched)
    {
        return;
    }
    seen.lastWatched = now;
    const Spindrel* spindrel = TheSpindrel();
    const long long distance = HeroDistance();
    const bool inCamera = gMap_5C3030.currentCamera == Fixtures::kSampleSpindrelCamera;
    const long long sounds = ShineSounds();

    if (const SpindrelWebLine* web = TheWebLine(); web && inCamera)
    {
        if (web->mObjectId != seen.webId)
        {
            seen.webId = web->mObjectId;
            seen.lastShineY = web->mShineY;
        }
        else if (web->mShineY < seen.lastShineY && web->mWobbleTimer == 0)
        {
            ++seen.rounds;
            seen.roundsHeard += sounds == seen.lastShineSounds + 1 ? 1 : 0;
            seen.soundsOutOfRound += sounds > seen.lastShineSounds + 1 ? 1 : 0;
        }
        else
        {
            seen.soundsOutOfRound += sounds - seen.lastShineSounds;
        }
        seen.lastShineY = web->mShineY;
    }
    seen.lastShineSounds = sounds;

    if (seen.leftCamera < 0 && !inCamera)
    {
        seen.leftCamera = now;
    }
    // The objects wait while a camera's change runs: the web spinner's first frame out of view is
    // the first after it.
    const bool updated = sNum_CamSwappers_5C1B66 == 0;
    if (seen.leftCamera >= 0 && seen.outOfView < 0 && updated && !InView(spindrel))
    {
        seen.outOfView = now;
    }
    if (seen.leftCamera >= 0 && seen.musicStopped < 0 && !HuntingMusicPlays())
    {
        seen.musicStopped = now;
    }
    if (seen.leftCamera >= 0 && seen.frozen < 0 && Frozen(spindrel))
    {
        seen.frozen = now;
        seen.distanceBeforeFrozen = seen.lastDistance;
        seen.distanceFrozen = distance;
        seen.xFrozen = spindrel->mPosX.fpValue;
    }
    if (seen.frozen >= 0 && seen.shownAgain < 0)
    {
        seen.frozenFrames += Frozen(spindrel) ? 1 : 0;
        seen.shownWhileAway += spindrel && (spindrel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0;
        if (ShownAndAnimating(spindrel))
        {
            seen.shownAgain = now;
            seen.distanceBeforeShown = seen.lastDistance;
            seen.distanceShown = distance;
            seen.xShown = spindrel->mPosX.fpValue;
            --seen.shownWhileAway;
        }
    }
    if (seen.shownAgain >= 0 && seen.backInCamera < 0 && inCamera)
    {
        seen.backInCamera = now;
    }
    if (seen.backInCamera >= 0 && seen.inViewAgain < 0 && updated && InView(spindrel))
    {
        seen.inViewAgain = now;
    }
    if (seen.backInCamera >= 0 && seen.musicAgain < 0 && HuntingMusicPlays())
    {
        seen.musicAgain = now;
    }
    seen.lastDistance = distance;
}

template <typename Test>
bool Watching(Test test, std::size_t maxFrames = Lockstep::kWaitFrames)
{
    return WaitWatching(&WatchTheRoom, test, maxFrames);
}

// Walks towards x with the room watched, and lets go short of it as WalkTo does; true once he
// stands there.
bool WalkWatchingTo(s32 x)
{
    static s32 sTarget = 0;
    sTarget = x * kUnit;
    const bool left = LiveHero() && LiveHero()->x > sTarget;
    const s32 key = left ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT;
    PushKey(Sdl::kEventKeyDown, key);
    const bool reached = Watching(
        [left] {
            const std::optional<HeroState> hero = LiveHero();
            return hero && (left ? hero->x <= sTarget + kLetGoBefore * kUnit : hero->x >= sTarget - kLetGoBefore * kUnit);
        },
        kWalkFrames);
    PushKey(Sdl::kEventKeyUp, key);
    return reached && Watching([] {
               const std::optional<HeroState> hero = LiveHero();
               return hero && hero->motion == 0;
           });
}

// A quiet second: the engine held while the sound device takes a second, for what sounded in the
// frames just made to fade, and another; the capture's length where the second one begins. Nothing
// new sounds while the engine is held.
long long HoldAQuietSecond(const char* step)
{
    const fs::path capture = kCapture;
    const std::size_t from = Capture::Bytes(capture) + Capture::kSecond;
    if (!Capture::WaitFor(capture, from + Capture::kSecond))
    {
        GiveUp(step);
    }
    return static_cast<long long>(from);
}

// The next shine's sound, and the second of the capture from its frame on: the frame and the
// capture's length then. A voice starts sounding at the sound layer's next tick, which comes at most
// once in kTickGap on the live clock and far faster frames run: a few frames are let pass, each
// after the engine has been held that long, before it is held for the rest of the second.
bool HearTheNextShine(const char* name)
{
    const long long before = ShineSounds();
    if (!Watching([before] { return ShineSounds() > before; }, 300))
    {
        GiveUp(name);
        return false;
    }
    const long long frame = Frame();
    const std::size_t from = Capture::Bytes(kCapture);
    for (int i = 0; i < kTickedFrames; ++i)
    {
        std::this_thread::sleep_for(kTickGap);
        const long long held = Frame();
        Watching([held] { return Frame() > held; }, 2);
    }
    if (ShineSounds() != before + 1 || !Capture::WaitFor(kCapture, from + Capture::kSecond))
    {
        GiveUp(name);
        return false;
    }
    Mark(name, {frame, static_cast<long long>(from)});
    return true;
}

bool IntoTheWebRoom()
{
    return WaitForStanding() && GoThroughTheDoor(Fixtures::kSampleZoneCamera) &&
           WalkTo(Fixtures::SampleSpindrelEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleSpindrelCamera, &WatchTheRoom);
}

void WebScript()
{
    if (!IntoTheWebRoom())
    {
        return GiveUp("intoTheWebRoom");
    }
    MarkHero("webRoom");
    MarkSpindrel("atEntry");
    Mark("musicAtEntry", {HuntingMusicPlays() ? 1 : 0});

    // A quiet second halfway between two shines, then the second after each of the next two.
    const long long before = ShineSounds();
    if (!Watching([before] { return ShineSounds() > before; }, 300))
    {
        return GiveUp("firstShine");
    }
    const long long shineFrame = Frame();
    if (!Watching([shineFrame] { return Frame() >= shineFrame + static_cast<long long>(kQuietAfterShine); }))
    {
        return GiveUp("quietFrame");
    }
    Mark("quiet", {Frame(), HoldAQuietSecond("quiet")});
    if (!HearTheNextShine("shine1") || !HearTheNextShine("shine2"))
    {
        return;
    }

    // Along the ledge into the far camera, and back to the door.
    if (!WalkWatchingTo(Fixtures::SampleSpindrelFarX()))
    {
        return GiveUp("toTheFarCamera");
    }
    MarkHero("far");
    MarkSpindrel("whileFar");
    Mark("musicWhileFar", {HuntingMusicPlays() ? 1 : 0});
    if (!WalkWatchingTo(Fixtures::SampleSpindrelDoorX()))
    {
        return GiveUp("backToTheDoor");
    }
    MarkHero("back");
    MarkSpindrel("afterReturn");
    const long long backFrame = Frame();
    if (!Watching([backFrame] { return Frame() >= backFrame + static_cast<long long>(kPictureAfterReturn); }))
    {
        return GiveUp("picture");
    }
    KeepDisplayPicture(kWebPicture);
    Mark(kWebPicture, {Frame()});
    MarkSpindrel("pictured");
    Mark("musicBack", {HuntingMusicPlays() ? 1 : 0});
    if (!HearTheNextShine("shine3"))
    {
        return;
    }
    const WebSeen& seen = Web();
    Mark("seen", {seen.leftCamera, seen.outOfView, seen.inViewAgain, seen.musicStopped, seen.frozen, seen.distanceBeforeFrozen, seen.distanceFrozen,
                  seen.frozenFrames, seen.shownWhileAway, seen.shownAgain, seen.distanceBeforeShown,
                  seen.distanceShown, seen.backInCamera, seen.musicAgain, seen.rounds, seen.roundsHeard,
                  seen.soundsOutOfRound, seen.xFrozen, seen.xShown});
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

Fixtures::SampleCamera WebCell()
{
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == Fixtures::kSampleSpindrelCamera)
        {
            return camera;
        }
    }
    return {};
}

// The strongest the shine's band is in the second of the capture from the offset.
double ShineBandIn(const std::vector<std::uint8_t>& capture, long long from)
{
    double strongest = 0;
    for (double hz = kShineLowestHz; hz <= kShineHighestHz; hz += kShineStepHz)
    {
        strongest = std::max(strongest, Capture::StrongestTone(capture, static_cast<std::size_t>(from),
                                                               static_cast<std::size_t>(from) + Capture::kSecond, hz,
                                                               kToneBlock));
    }
    return strongest;
}

TEST(SpindrelRoomEndToEndTest, TheWebSpinnerHidesAndStopsFarFromTheHeroAndShowsAgainAndTheShineIsHeardEachRound)
{
    Fixtures::TempDir dir;
    Marks marks;
    Web() = {};
    ASSERT_NO_FATAL_FAILURE(
        Capture::RecordScriptedRunCapturing(dir.path(), kRecording, &WebScript, "end", kCapture, marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    // Through the zone room's door onto the ledge by the door back; the web spinner stands shown and
    // moving on the floor below, its music playing.
    EXPECT_EQ(at("webRoom")[kCamera], Fixtures::kSampleSpindrelCamera);
    EXPECT_EQ(at("webRoom")[kX], Fixtures::SampleSpindrelDoorX() * kUnit);
    EXPECT_NEAR(at("webRoom")[kY], Fixtures::SampleSpindrelLedgeY() * kUnit, kUnit) << "on the ledge";
    const std::vector<long long> entry = at("atEntry");
    ASSERT_EQ(entry.size(), 5u) << Describe(marks);
    EXPECT_EQ(entry[SpindrelMark::kShown], 1);
    EXPECT_NEAR(entry[SpindrelMark::kY], Fixtures::SampleSpindrelFloorY() * kUnit, kUnit / 2);
    EXPECT_EQ(at("musicAtEntry"), std::vector<long long>{1});

    enum
    {
        kLeftCamera,
        kOutOfView,
        kInViewAgain,
        kMusicStopped,
        kFrozen,
        kDistanceBeforeFrozen,
        kDistanceFrozen,
        kFrozenFrames,
        kShownWhileAway,
        kShownAgain,
        kDistanceBeforeShown,
        kDistanceShown,
        kBackInCamera,
        kMusicAgain,
        kRounds,
        kRoundsHeard,
        kSoundsOutOfRound,
        kXFrozen,
        kXShown
    };
    const std::vector<long long> seen = at("seen");
    ASSERT_EQ(seen.size(), 19u) << Describe(marks);
    // Its camera left, its music stops in its first frame out of view, once the camera's change is
    // done; it goes on moving until he is more than 750 units away, then hides and stops, and
    // stays so while he is that far.
    EXPECT_GE(seen[kOutOfView], seen[kLeftCamera]);
    EXPECT_EQ(seen[kMusicStopped], seen[kOutOfView]) << Describe(marks);
    ASSERT_GT(seen[kFrozen], seen[kLeftCamera]) << Describe(marks);
    EXPECT_GT(seen[kDistanceFrozen], kFreezeDistance * kUnit);
    EXPECT_LE(seen[kDistanceBeforeFrozen], kFreezeDistance * kUnit);
    EXPECT_EQ(seen[kShownWhileAway], 0);
    EXPECT_EQ(seen[kFrozenFrames], seen[kShownAgain] - seen[kFrozen]) << "frozen every frame while far";
    EXPECT_GT(at("far")[kX] - at("webRoom")[kX], 0);
    EXPECT_EQ(at("far")[kCamera], Fixtures::kSampleSpindrelFarCamera);
    EXPECT_EQ(at("whileFar")[SpindrelMark::kShown], 0);
    EXPECT_EQ(at("musicWhileFar"), std::vector<long long>{0});
    // On the way back it shows and moves again as soon as he is within 750 units, where it stopped;
    // back in its camera its music starts again in its first frame in view.
    EXPECT_LE(seen[kDistanceShown], kFreezeDistance * kUnit);
    EXPECT_GT(seen[kDistanceBeforeShown], kFreezeDistance * kUnit);
    EXPECT_GT(seen[kBackInCamera], seen[kShownAgain]);
    EXPECT_GE(seen[kInViewAgain], seen[kBackInCamera]);
    EXPECT_EQ(seen[kMusicAgain], seen[kInViewAgain]);
    EXPECT_EQ(seen[kXShown], seen[kXFrozen]);
    EXPECT_EQ(at("afterReturn")[SpindrelMark::kShown], 1);
    EXPECT_NEAR(at("afterReturn")[SpindrelMark::kY], Fixtures::SampleSpindrelFloorY() * kUnit, kUnit / 2);
    EXPECT_EQ(at("back")[kX], Fixtures::SampleSpindrelDoorX() * kUnit);
    EXPECT_EQ(at("musicBack"), std::vector<long long>{1});

    // Each time the shine came back to the top in the room's camera, one of its sounds played in
    // that frame, and at no other.
    EXPECT_GE(seen[kRounds], 4);
    EXPECT_EQ(seen[kRoundsHeard], seen[kRounds]);
    EXPECT_EQ(seen[kSoundsOutOfRound], 0);

    // Heard: the shine's tone in the second after each of three of its sounds, none in the quiet
    // second halfway between two.
    const std::vector<std::uint8_t> capture = Fixtures::ReadFileBytes(dir.path() / kCapture);
    const double quiet = ShineBandIn(capture, at("quiet").at(1));
    for (const char* name : {"shine1", "shine2", "shine3"})
    {
        SCOPED_TRACE(name);
        const double heard = ShineBandIn(capture, at(name).at(1));
        EXPECT_GT(heard, kHeardAmplitude) << "quiet " << quiet;
        EXPECT_GT(heard, kOverQuiet * quiet);
    }

    // The recording's own states, which the playback checks frame by frame: one web spinner.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    EXPECT_EQ(MostObjectsOfType(bytes, kSpindrelType), 1u);

    // The room's picture: the web line from the camera's top down to the floor, none below it, and
    // the web spinner on the floor right of it.
    const Fixtures::SampleCamera cell = WebCell();
    const s32 cellLeft = cell.cellX * kCellWidth;
    const s32 floorLine = Fixtures::SampleSpindrelFloorY() - cell.cellY * kCellHeight;
    std::vector<u16> picture;
    const long long pictured = at(kWebPicture).at(0);
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kWebPicture, kExpectedWebPictureHash, "the web room", pictured, picture));
    const Rgb5 camera = ShownCameraColour(Fixtures::kSampleSpindrelCamera, dir.path() / kWebPicture);
    const s32 webColumn = DisplayColumn(Fixtures::SampleSpindrelWebX(), cellLeft);
    const auto webOnLine = [&](s32 line) {
        return PixelsIn(picture, webColumn - 3, line, webColumn + 4, line + 1,
                        [&camera](const Rgb5& c) { return c != camera; }) > 0;
    };
    s32 webLines = 0;
    for (s32 line = 0; line <= floorLine; ++line)
    {
        webLines += webOnLine(line) ? 1 : 0;
    }
    EXPECT_GE(webLines, floorLine * 9 / 10) << "from the top to the floor";
    EXPECT_TRUE(webOnLine(0)) << "from the camera's top";
    EXPECT_TRUE(webOnLine(floorLine - 1)) << "down to the floor";
    for (s32 line = floorLine + 2; line < kVramDisplayHeight; ++line)
    {
        EXPECT_FALSE(webOnLine(line)) << "nothing of it below the floor, line " << line;
    }
    const s32 spindrelColumn = DisplayColumn(static_cast<s32>(at("pictured")[SpindrelMark::kX] / kUnit), cellLeft);
    EXPECT_GT(PixelsIn(picture, spindrelColumn - 10, floorLine - 20, spindrelColumn + 10, floorLine - 10,
                       [&camera](const Rgb5& c) { return c != camera; }),
              100u)
        << "the web spinner beside it";
    EXPECT_GT(spindrelColumn, webColumn + 20);

    // The same frame in a real window, played back in step.
    const std::vector<std::string> log =
        ExpectWindowShows(dir.path(), kRecording, 0, {{"the web room", pictured, &picture}});
    EXPECT_FALSE(log.empty());
    ExpectPlaysBack(dir.path(), kRecording);
}


// ---- The steering run ----

constexpr const char* kSteerRecording = "steer.rec";
constexpr const char* kOnTheWebPicture = "onweb.vram";
constexpr u16 kChanting = 112;
// The word the third speak word's hiss gives.
constexpr long long kHissWord = 49;
// The frames of motion 29 after which control goes back.
constexpr long long kReleaseFrames = 30;
// Frames the steered web spinner is run, walked and made to climb for.
constexpr long long kRunFrames = 10;
constexpr long long kWalkFrames2 = 15;
constexpr long long kClimbFrames = 15;
// From where it hops left at the web line: the hop's 14 frames carry it 100 units, and the line is
// crossed, and grabbed, on the way.
constexpr s32 kHopFromAtLeast = 30;
constexpr s32 kHopFromAtMost = 90;
// Frames on the web line, hanging after the climb, before its picture is kept.
constexpr long long kPictureOnTheWeb = 4;

// The FNV-1a hash of video memory's display area kPictureOnTheWeb frames after the steered web
// spinner stops climbing the web line. To renew it when the picture changes on purpose (the
// room's colour, the figures, the web's segment, the renderer, the layout): dump the picture and
// look at it first (over the room's colour, reddened by the start's gas alarm, the web spinner's
// block hanging on the web line's dark column well above its shadow on the floor, the ring on its
// rope right of it and the hero chanting on the ledge), make sure the other checks here pass, then
// take the value the failure prints.
constexpr u64 kExpectedOnTheWebPictureHash = 0xB7550F5B1F2A2D6Bull;

bool Controlled(const Spindrel* spindrel)
{
    return spindrel && sControlledCharacter_5C1B8C == spindrel;
}

// What the steered web spinner did, frame by frame, from the chant on.
struct SteerSeen
{
    long long lastWatched = -1;
    long long possessed = -1;
    long long runFrames = 0;
    long long walkFrames = 0;
    long long hissed = -1;
    long long loudNoise = -1;
    long long word = -1;
    long long hop = -1;
    long long grabbed = -1;
    long long climbFrames = 0;
    long long climbedFrom = 0;
    long long climbedTo = 0;
    long long stepOff = -1;
    long long chantOut = -1;
    long long handedBack = -1;
    long long brainAfter = -1;
    long long motionAfter = -1;
    long long cameraAfter = -1;
    long long heroMotionWhileSteered = -1;
};

SteerSeen& Steer()
{
    static SteerSeen seen;
    return seen;
}

void WatchTheSteering()
{
    SteerSeen& seen = Steer();
    const Spindrel* spindrel = TheSpindrel();
    const long long now = Frame();
    if (!spindrel || now == seen.lastWatched)
    {
        return;
    }
    seen.lastWatched = now;
    const bool steered = Controlled(spindrel);
    if (seen.possessed < 0 && steered)
    {
        seen.possessed = now;
        const std::optional<HeroState> hero = LiveHero();
        seen.heroMotionWhileSteered = hero ? hero->motion : -1;
    }
    if (!steered)
    {
        if (seen.chantOut >= 0 && seen.handedBack < 0)
        {
            seen.handedBack = now;
            seen.brainAfter = spindrel->BrainIndex();
            seen.motionAfter = spindrel->mCurrentMotion;
            seen.cameraAfter = gMap_5C3030.currentCamera;
        }
        return;
    }
    switch (spindrel->mCurrentMotion)
    {
        case Spindrel::eRunning_3:
            ++seen.runFrames;
            break;
        case Spindrel::eWalking_2:
            ++seen.walkFrames;
            break;
        case Spindrel::eHiss1_22:
            seen.hissed = seen.hissed < 0 ? now : seen.hissed;
            break;
        case Spindrel::eHop_5:
            seen.hop = seen.hop < 0 ? now : seen.hop;
            break;
        case Spindrel::eWebGrab_38:
            seen.grabbed = seen.grabbed < 0 ? now : seen.grabbed;
            break;
        case Spindrel::eWebGoingUp_36:
            if (seen.climbFrames++ == 0)
            {
                seen.climbedFrom = spindrel->mPosY.fpValue;
            }
            seen.climbedTo = spindrel->mPosY.fpValue;
            break;
        case Spindrel::eWebLeaveDown_34:
            seen.stepOff = seen.stepOff < 0 ? now : seen.stepOff;
            break;
        case Spindrel::eGetDepossessedBegin_29:
            seen.chantOut = seen.chantOut < 0 ? now : seen.chantOut;
            break;
        default:
            break;
    }
    if (seen.loudNoise < 0 && Event_Get_422C00(kEventLoudNoise) == spindrel)
    {
        seen.loudNoise = now;
    }
    if (seen.hissed >= 0 && seen.word < 0 && pEventSystem_5BC11C)
    {
        seen.word = pEventSystem_5BC11C->mLastWord;
    }
}

template <typename Test>
bool Steering(Test test, std::size_t maxFrames = Lockstep::kWaitFrames)
{
    return WaitWatching(&WatchTheSteering, test, maxFrames);
}

bool SteeredStands()
{
    const Spindrel* spindrel = TheSpindrel();
    return Controlled(spindrel) && spindrel->mCurrentMotion == Spindrel::eIdle_0;
}

// The keys held until the test passes, then let go, and the steered one stands again.
template <typename Test>
bool HoldUntil(std::initializer_list<s32> keys, Test test, std::size_t maxFrames)
{
    for (const s32 key : keys)
    {
        PushKey(Sdl::kEventKeyDown, key);
    }
    const bool passed = Steering(test, maxFrames);
    for (const s32 key : keys)
    {
        PushKey(Sdl::kEventKeyUp, key);
    }
    return passed;
}

s32 FromTheWeb()
{
    return FP_GetExponent(TheSpindrel()->mPosX) - Fixtures::SampleSpindrelWebX();
}

void MarkSteered(const std::string& name)
{
    const Spindrel* spindrel = TheSpindrel();
    Mark(name, {spindrel->mPosX.fpValue, spindrel->mPosY.fpValue, spindrel->mCurrentMotion,
                Controlled(spindrel) ? 1 : 0, Frame()});
}

void SteerScript()
{
    if (!IntoTheWebRoom())
    {
        return GiveUp("intoTheWebRoom");
    }
    MarkHero("webRoom");

    // He chants at it from the ledge until it is his, and lets the chant go.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    const bool possessed = Steering([] { return Controlled(TheSpindrel()); }, 600);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!possessed || !Steering(&SteeredStands, 120))
    {
        return GiveUp("possess");
    }
    MarkSteered("possessed");

    // Run right, then walk back left, to a stand.
    if (!HoldUntil({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RIGHT}, [] { return Steer().runFrames >= kRunFrames; }, 120) ||
        !Steering(&SteeredStands, 120))
    {
        return GiveUp("run");
    }
    MarkSteered("ran");
    if (!HoldUntil({SDL_SCANCODE_LEFT}, [] { return Steer().walkFrames >= kWalkFrames2; }, 120) ||
        !Steering(&SteeredStands, 120))
    {
        return GiveUp("walk");
    }
    MarkSteered("walked");

    // The third speak word: it hisses, and stands again.
    if (!HoldUntil({SDL_SCANCODE_3}, [] { return Steer().hissed >= 0; }, 30) || !Steering(&SteeredStands, 120))
    {
        return GiveUp("hiss");
    }
    MarkSteered("hissed");

    // In hopping reach of the web line, facing it, it hops at it and takes hold.
    while (FromTheWeb() > kHopFromAtMost)
    {
        const s32 from = FromTheWeb();
        if (!HoldUntil({SDL_SCANCODE_LEFT}, [from] { return FromTheWeb() < from - 10; }, 60) ||
            !Steering(&SteeredStands, 120))
        {
            return GiveUp("toTheWeb");
        }
    }
    Mark("hopFrom", {FromTheWeb()});
    if (FromTheWeb() < kHopFromAtLeast || !(TheSpindrel()->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX))
    {
        return GiveUp("hopPlace");
    }
    if (!HoldUntil({SDL_SCANCODE_SPACE}, [] { return Steer().hop >= 0; }, 30) ||
        !Steering([] { return TheSpindrel()->mCurrentMotion == Spindrel::eWebIdle_35; }, 60))
    {
        MarkSteered("noGrab");
        return GiveUp("grab");
    }
    MarkSteered("onTheWeb");

    // Up held climbs it; let go, it hangs there.
    if (!HoldUntil({SDL_SCANCODE_UP}, [] { return Steer().climbFrames >= kClimbFrames; }, 60) ||
        !Steering([] { return TheSpindrel()->mCurrentMotion == Spindrel::eWebIdle_35; }, 10))
    {
        MarkSteered("notClimbed");
        Mark("climbFrames", {Steer().climbFrames});
        return GiveUp("climb");
    }
    const long long hanging = Frame();
    if (!Steering([hanging] { return Frame() >= hanging + kPictureOnTheWeb; }, 10))
    {
        return GiveUp("hang");
    }
    KeepDisplayPicture(kOnTheWebPicture);
    Mark(kOnTheWebPicture, {Frame()});
    MarkSteered("climbed");

    // Down held takes it down to the floor, where it steps off and stands.
    if (!HoldUntil({SDL_SCANCODE_DOWN}, [] { return Steer().stepOff >= 0; }, 120) || !Steering(&SteeredStands, 120))
    {
        MarkSteered("stillOnTheWeb");
        return GiveUp("stepOff");
    }
    MarkSteered("steppedOff");

    // The chant from a stand: 30 frames on, control and the view are the hero's again.
    if (!HoldUntil({SDL_SCANCODE_0}, [] { return Steer().handedBack >= 0; }, 120))
    {
        return GiveUp("handedBack");
    }
    const SteerSeen& seen = Steer();
    Mark("steer", {seen.possessed, seen.runFrames, seen.walkFrames, seen.hissed, seen.loudNoise, seen.word, seen.hop,
                   seen.grabbed, seen.climbFrames, seen.climbedFrom, seen.climbedTo, seen.stepOff, seen.chantOut,
                   seen.handedBack, seen.brainAfter, seen.motionAfter, seen.cameraAfter,
                   seen.heroMotionWhileSteered});
    if (!WaitForStanding())
    {
        return GiveUp("heroStands");
    }
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(SpindrelRoomEndToEndTest, TheHeroChantsAtTheWebSpinnerSteersItHissesOntoTheWebUpAndDownAndChantsItBack)
{
    Fixtures::TempDir dir;
    Marks marks;
    Steer() = {};
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kSteerRecording, &SteerScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    enum
    {
        kPossessed,
        kRunFrames,
        kWalkFrames,
        kHissed,
        kLoudNoise,
        kWord,
        kHop,
        kGrabbed,
        kClimbFrames,
        kClimbedFrom,
        kClimbedTo,
        kStepOff,
        kChantOut,
        kHandedBack,
        kBrainAfter,
        kMotionAfter,
        kCameraAfter,
        kHeroWhileSteered
    };
    const std::vector<long long> steer = at("steer");
    ASSERT_EQ(steer.size(), 18u) << Describe(marks);

    // Taken from the ledge while the hero chants on.
    EXPECT_EQ(at("webRoom")[kCamera], Fixtures::kSampleSpindrelCamera);
    EXPECT_EQ(steer[kHeroWhileSteered], kChanting);
    EXPECT_NEAR(at("possessed")[SpindrelMark::kY], Fixtures::SampleSpindrelFloorY() * kUnit, kUnit / 2);
    // Run right and walked back left along its floor.
    EXPECT_GE(steer[kRunFrames], kRunFrames);
    EXPECT_GE(steer[kWalkFrames], kWalkFrames2);
    EXPECT_GT(at("ran")[SpindrelMark::kX], at("possessed")[SpindrelMark::kX]);
    EXPECT_LT(at("walked")[SpindrelMark::kX], at("ran")[SpindrelMark::kX]);
    // The third speak word: its hiss, a loud noise and its word for the others.
    EXPECT_GE(steer[kLoudNoise], steer[kHissed] - 2);
    EXPECT_EQ(steer[kWord], kHissWord);
    // The hop grabs the web line on the way; it climbs it and comes down to step off at the floor.
    EXPECT_GT(steer[kGrabbed], steer[kHop]);
    EXPECT_NEAR(at("onTheWeb")[SpindrelMark::kX], Fixtures::SampleSpindrelWebX() * kUnit, kUnit / 8) << "on the line";
    EXPECT_GE(steer[kClimbFrames], kClimbFrames);
    EXPECT_LT(steer[kClimbedTo], steer[kClimbedFrom]) << "up";
    EXPECT_LT(at("climbed")[SpindrelMark::kY], (Fixtures::SampleSpindrelFloorY() - 40) * kUnit);
    EXPECT_GT(steer[kStepOff], steer[kGrabbed]);
    EXPECT_NEAR(at("steppedOff")[SpindrelMark::kY], Fixtures::SampleSpindrelFloorY() * kUnit, kUnit / 2);
    // The chant from its stand: control and the view are the hero's 30 frames after the frame it
    // starts in; it finishes its chant and patrols again.
    EXPECT_EQ(steer[kHandedBack] - steer[kChantOut], kReleaseFrames + 1);
    EXPECT_EQ(steer[kBrainAfter], 0);
    EXPECT_EQ(steer[kMotionAfter], Spindrel::eGetDepossessedEnd_30);
    EXPECT_EQ(steer[kCameraAfter], Fixtures::kSampleSpindrelCamera);
    EXPECT_EQ(at("end")[kCamera], Fixtures::kSampleSpindrelCamera);
    EXPECT_EQ(at("end")[kX], Fixtures::SampleSpindrelDoorX() * kUnit) << "he never left his place";

    // The recording's own states of the web spinner, which the playback checks frame by frame:
    // running, walking, the hiss's motions, the hop, the web's grab, hang, climb, descent and step
    // off, the release chant and its end, in that order.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kSteerRecording);
    std::vector<HeroState> states;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kSpindrelType))
    {
        states.insert(states.end(), frame.begin(), frame.end());
    }
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    auto next = runs.begin();
    for (const s16 motion :
         {Spindrel::eRunning_3, Spindrel::eWalking_2, Spindrel::eVoxcallBegin_20, Spindrel::ePreHiss_21,
          Spindrel::eHiss1_22, Spindrel::ePostHiss_27, Spindrel::eHop_5, Spindrel::eWebGrab_38, Spindrel::eWebIdle_35,
          Spindrel::eWebGoingUp_36, Spindrel::eWebIdle_35, Spindrel::eWebGoingDown_37, Spindrel::eWebLeaveDown_34,
          Spindrel::eIdle_0, Spindrel::eGetDepossessedBegin_29, Spindrel::eGetDepossessedEnd_30})
    {
        next = std::find(next, runs.end(), static_cast<std::uint16_t>(motion));
        EXPECT_NE(next, runs.end()) << "motion " << motion << " in order";
    }

    // The picture of it on the web, and the same frame in a real window, played back in step.
    std::vector<u16> picture;
    const long long pictured = at(kOnTheWebPicture).at(0);
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kOnTheWebPicture, kExpectedOnTheWebPictureHash,
                                                "the web spinner on the web", pictured, picture));
    const Fixtures::SampleCamera cell = WebCell();
    const s32 cellLeft = cell.cellX * kCellWidth;
    const s32 hangingLine = static_cast<s32>(at("climbed")[SpindrelMark::kY] / kUnit) - cell.cellY * kCellHeight;
    const Rgb5 camera = ShownCameraColour(Fixtures::kSampleSpindrelCamera, dir.path() / kOnTheWebPicture);
    const s32 webColumn = DisplayColumn(Fixtures::SampleSpindrelWebX(), cellLeft);
    EXPECT_GT(PixelsIn(picture, webColumn - 10, hangingLine - 20, webColumn + 10, hangingLine - 5,
                       [&camera](const Rgb5& c) { return c != camera; }),
              200u)
        << "the web spinner on the web line";
    ExpectWindowShows(dir.path(), kSteerRecording, 0, {{"the web spinner on the web", pictured, &picture}});
    ExpectPlaysBack(dir.path(), kSteerRecording);
}

} // namespace

} // namespace SpindrelRoomEndToEndTests
