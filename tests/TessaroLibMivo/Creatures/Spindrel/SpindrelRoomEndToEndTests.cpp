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
#include "Game/GameLoop.hpp"
#include "Sound/Sound.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/LevelSound.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/SampleGame.hpp"
#include "fixtures/SoundCalls.hpp"
#include "fixtures/TempDir.hpp"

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
// the room's colour, near its left side, the web line's thin pale column from the top of the
// picture down to the floor, the web spinner's block standing on the floor right of it, and
// further right, higher up, the hero on the ledge), make sure the other checks here pass, then take
// the value the failure prints.
constexpr u64 kExpectedWebPictureHash = 0x10B90D90AF5E7456ull;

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
    // Frames frozen and shown while away.
    long long frozenFrames = 0;
    long long shownWhileAway = 0;
    // Back: shown again, with the distances; in the camera again, the music again.
    long long shownAgain = -1;
    long long distanceBeforeShown = -1;
    long long distanceShown = -1;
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
                  seen.soundsOutOfRound});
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
        kSoundsOutOfRound
    };
    const std::vector<long long> seen = at("seen");
    ASSERT_EQ(seen.size(), 17u) << Describe(marks);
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
    // On the way back it shows and moves again as soon as he is within 750 units, where it stood;
    // back in its camera its music starts again in its first frame in view.
    EXPECT_LE(seen[kDistanceShown], kFreezeDistance * kUnit);
    EXPECT_GT(seen[kDistanceBeforeShown], kFreezeDistance * kUnit);
    EXPECT_GT(seen[kBackInCamera], seen[kShownAgain]);
    EXPECT_GE(seen[kInViewAgain], seen[kBackInCamera]);
    EXPECT_EQ(seen[kMusicAgain], seen[kInViewAgain]);
    EXPECT_EQ(at("afterReturn")[SpindrelMark::kShown], 1);
    EXPECT_EQ(at("afterReturn")[SpindrelMark::kX], entry[SpindrelMark::kX]);
    EXPECT_EQ(at("afterReturn")[SpindrelMark::kY], entry[SpindrelMark::kY]);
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

    // The recording's own states, which the playback checks frame by frame: one web spinner from
    // the room on, never moved by the walk.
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

} // namespace

} // namespace SpindrelRoomEndToEndTests
