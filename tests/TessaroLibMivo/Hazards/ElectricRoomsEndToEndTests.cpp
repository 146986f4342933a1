// The sample's electric rooms, recorded live and played back in a real window: from his start the
// hero goes through the open door to the blast rooms and, a step on in the zone room, through the
// open door to the orb room. Under the security orb he chants; the orb wakes, and on its 21st frame
// it strikes him with a bolt among sparks and red flashes, and knocks him back. Through the door on
// to the wall room, where the moving bomb has rolled off along its track: it waits at its stopper,
// rolls on into the electric wall, is struck there with a white flash, glows and vanishes without
// going off. Each of these is a picture kept live, and the same frames of the recording played in
// a real window show them.
#include "Effects/Electrocute.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Flash.hpp"
#include "Effects/Sparks.hpp"
#include "Effects/ZapLine.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ElectricWall.hpp"
#include "Hazards/MovingBomb.hpp"
#include "Hazards/SecurityOrb.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ElectricRoomsEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "electric.rec";
// The kept pictures: the hero chanting under the resting orb; the bolt drawn; a red flash of its
// discharge; the bomb waiting at its stopper; the wall's white flash as it strikes the bomb; the
// bomb glowing; the wall room once the bomb is gone.
constexpr const char* kChantPicture = "chant.vram";
constexpr const char* kBoltPicture = "bolt.vram";
constexpr const char* kRedPicture = "red.vram";
constexpr const char* kStoppedPicture = "stopped.vram";
constexpr const char* kStruckPicture = "struck.vram";
constexpr const char* kGlowPicture = "glow.vram";
constexpr const char* kGonePicture = "gone.vram";

// The wall room once the bomb is gone: the FNV-1a hash of video memory's display area
// (Fixtures::Fnv1a64 of its words, row by row). To renew it when the picture changes on purpose (the
// room's colour, the wall's or the hero's figures, the renderer, the layout): look at the picture
// first (the hero standing at the door back on the left, the small wall right of the middle, no
// bomb), make sure the other checks here pass, then take the value the failure prints.
constexpr u64 kExpectedGonePictureHash = 0xBCEA71846BBC70E0ull;
// The orb room as the bolt is first drawn, hashed the same way. To renew it: look at the picture
// first (the bolt's chain of sprites from under the orb down to the hero's middle, sparks about
// its ends), make sure the other checks here pass, then take the value the failure prints.
constexpr u64 kExpectedBoltPictureHash = 0x62822625240C91C9ull;

constexpr u16 kChanting = 112;
constexpr u16 kKnockback = 71;
constexpr u16 kDoorEnter = 114;
constexpr s32 kUnit = 0x10000;
// The cells' corners: the orb room (1, 0), the wall room (0, 1).
constexpr s32 kOrbRoomLeft = kCellWidth;
constexpr s32 kOrbRoomTop = 0;
constexpr s32 kWallRoomLeft = 0;
constexpr s32 kWallRoomTop = 260;

SecurityOrb* Orb()
{
    return LiveObject<SecurityOrb>(MivoTypes::eSecurityOrb_83);
}

MovingBomb* Bomb()
{
    return LiveObjectOfClass<MovingBomb>();
}

// The display picture, marked with the frame and where the window shows it.
void KeepPicture(const char* file)
{
    KeepDisplayPicture(file);
    const WindowShift shift = WindowShiftOfTheFrame();
    Mark(file, {Frame(), gMap_5C3030.currentCamera, shift.x, shift.y});
}

// The flashes each frame made: their frame and colour, once each.
struct FlashSeen
{
    std::vector<long long> frames;
    std::vector<long long> colours;
    std::vector<const Flash*> known;
};

void WatchFlashes(FlashSeen& seen)
{
    for (const Flash* flash : Fixtures::ObjectsOfClass<Flash>())
    {
        if (std::find(seen.known.begin(), seen.known.end(), flash) == seen.known.end())
        {
            seen.known.push_back(flash);
            seen.frames.push_back(Frame());
            seen.colours.push_back(flash->mRed << 16 | flash->mGreen << 8 | flash->mBlue);
        }
    }
    // Those gone may be made again at the same address.
    seen.known.erase(std::remove_if(seen.known.begin(), seen.known.end(),
                                    [](const Flash* f) {
                                        const std::vector<Flash*> live = Fixtures::ObjectsOfClass<Flash>();
                                        return std::find(live.begin(), live.end(), f) == live.end();
                                    }),
                     seen.known.end());
}

// The orb's work, frame by frame.
struct OrbSeen
{
    long long woke = -1;
    long long bolt = -1;
    long long drawn = -1;
    long long sparks = 0;
    long long knocked = -1;
    FlashSeen flashes;
};

OrbSeen& OrbRun()
{
    static OrbSeen seen;
    return seen;
}

void WatchOrb()
{
    OrbSeen& seen = OrbRun();
    const SecurityOrb* orb = Orb();
    if (seen.woke < 0 && orb && orb->mState == SecurityOrb::eCharging_1)
    {
        seen.woke = Frame();
    }
    const ZapLine* bolt = LiveObjectOfClass<ZapLine>();
    if (seen.bolt < 0 && bolt)
    {
        seen.bolt = Frame();
    }
    if (seen.drawn < 0 && bolt && bolt->mState >= 3)
    {
        seen.drawn = Frame();
        KeepPicture(kBoltPicture);
    }
    seen.sparks = std::max<long long>(seen.sparks, static_cast<long long>(Fixtures::ObjectsOfClass<Sparks>().size()));
    const std::size_t before = seen.flashes.frames.size();
    WatchFlashes(seen.flashes);
    if (before == 0 && !seen.flashes.frames.empty())
    {
        KeepPicture(kRedPicture);
    }
    const std::optional<HeroState> hero = LiveHero();
    if (seen.knocked < 0 && hero && hero->motion == kKnockback)
    {
        seen.knocked = Frame();
    }
}

// The bomb's roll, frame by frame, from the first frame in its room.
struct BombSeen
{
    std::vector<long long> states;
    long long stoppedX = -1;
    long long stoppedFrames = 0;
    long long struckX = -1;
    long long struck = -1;
    long long brightFrames = 0;
    long long exploded = 0;
    long long gone = -1;
    bool stoppedKept = false;
    bool glowKept = false;
    FlashSeen flashes;
};

BombSeen& BombRun()
{
    static BombSeen seen;
    return seen;
}

void WatchBomb()
{
    BombSeen& seen = BombRun();
    seen.exploded += static_cast<long long>(Fixtures::ObjectsOfClass<Explosion>().size());
    const std::size_t flashesBefore = seen.flashes.frames.size();
    WatchFlashes(seen.flashes);
    if (flashesBefore == 0 && !seen.flashes.frames.empty())
    {
        KeepPicture(kStruckPicture);
    }
    const MovingBomb* bomb = Bomb();
    if (!bomb)
    {
        if (seen.gone < 0 && !seen.states.empty())
        {
            seen.gone = Frame();
        }
        return;
    }
    if (seen.states.empty() || seen.states.back() != bomb->mState)
    {
        seen.states.push_back(bomb->mState);
        if (bomb->mState == MovingBomb::eStopped_4)
        {
            seen.stoppedX = FP_GetExponent(bomb->mPosX);
        }
    }
    if (bomb->mState == MovingBomb::eStopped_4)
    {
        ++seen.stoppedFrames;
        if (!seen.stoppedKept && seen.stoppedFrames == Fixtures::kSampleStopperWait / 2)
        {
            KeepPicture(kStoppedPicture);
            seen.stoppedKept = true;
        }
    }
    if (seen.struck < 0 && (bomb->mLivingFlags & BaseZaduzGameObject::kElectrocuted))
    {
        seen.struck = Frame();
        seen.struckX = FP_GetExponent(bomb->mPosX);
    }
    if (bomb->mRed == 255)
    {
        ++seen.brightFrames;
        if (!seen.glowKept && seen.brightFrames == 3)
        {
            KeepPicture(kGlowPicture);
            Mark("glowAt", {FP_GetExponent(bomb->mPosX)});
            seen.glowKept = true;
        }
    }
}

void ElectricRoomsScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    MarkHero("start");

    // Through the open door at his start into the zone room, a step on, and through the open door
    // there into the orb room.
    if (!GoThroughTheDoor(Fixtures::kSampleZoneCamera))
    {
        return GiveUp("intoTheZoneRoom");
    }
    if (!StepTo(Fixtures::SampleOrbEntryDoorX()))
    {
        return GiveUp("toTheOrbDoor");
    }
    MarkHero("atOrbDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleOrbCamera))
    {
        return GiveUp("intoTheOrbRoom");
    }
    MarkHero("orbRoom");

    // Two steps on, under the orb, he chants, and holds the chant until the bolt has struck him.
    if (!WalkTo(Fixtures::SampleChantX()))
    {
        return GiveUp("toTheOrb");
    }
    MarkHero("atOrb");
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    if (!WaitForHero([](const HeroState& h) { return h.motion == kChanting; }, 30))
    {
        return GiveUp("chant");
    }
    MarkHero("chanting");
    Mark("orbBefore", {Orb() ? Orb()->mState : -1});
    KeepPicture(kChantPicture);
    if (!Lockstep::WaitUntil([] {
            WatchOrb();
            return OrbRun().drawn >= 0;
        }, 60))
    {
        return GiveUp("bolt");
    }
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!Lockstep::WaitUntil([] {
            WatchOrb();
            const std::optional<HeroState> hero = LiveHero();
            return OrbRun().flashes.frames.size() >= 3 && OrbRun().knocked >= 0 && Orb() &&
                   Orb()->mState == SecurityOrb::eIdle_0 && !LiveObjectOfClass<ZapLine>() && hero && hero->motion == 0;
        }, 200))
    {
        return GiveUp("knockedBack");
    }
    MarkHero("afterZap");
    const OrbSeen& orb = OrbRun();
    Mark("orb", {orb.woke, orb.bolt, orb.drawn, orb.sparks, orb.knocked});
    Mark("orbFlashes", orb.flashes.frames);
    Mark("orbFlashColours", orb.flashes.colours);

    // On to the door to the wall room and through it; the bomb is watched from the room's first
    // frame.
    if (!WalkTo(Fixtures::SampleToWallRoomDoorX()))
    {
        return GiveUp("toTheWallRoomDoor");
    }
    MarkHero("atWallRoomDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleWallRoomCamera, &WatchBomb))
    {
        return GiveUp("intoTheWallRoom");
    }
    MarkHero("wallRoom");
    if (!Lockstep::WaitUntil([] {
            WatchBomb();
            return BombRun().gone >= 0 && Fixtures::ObjectsOfClass<Electrocute>().empty() &&
                   Fixtures::ObjectsOfClass<Flash>().empty();
        }, 400))
    {
        return GiveUp("bombGone");
    }
    Lockstep::WaitFrames(2);
    KeepPicture(kGonePicture);
    const BombSeen& bomb = BombRun();
    Mark("bombStates", bomb.states);
    Mark("bomb", {bomb.stoppedX, bomb.stoppedFrames, bomb.struck, bomb.struckX, bomb.brightFrames, bomb.exploded,
                  bomb.gone, LiveObject<ElectricWall>(MivoTypes::eElectricWall_39) ? 1 : 0});
    Mark("bombFlashes", bomb.flashes.frames);
    Mark("bombFlashColours", bomb.flashes.colours);
    MarkHero("end");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(ElectricRoomsEndToEndTest, TheOrbStrikesTheChantingHeroAndTheWallStrikesTheRollingBombWhichVanishesUnexploded)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &ElectricRoomsScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    const auto picture = [&dir](const char* file) { return ReadWholeDisplay(dir.path() / file); };
    const auto shownColour = [&dir](int camera, const char* file) {
        return ShownCameraColour(camera, dir.path() / file);
    };
    const auto notRoom = [](Rgb5 room) { return [room](Rgb5 c) { return !(c == room); }; };
    const auto brighter = [](Rgb5 room) {
        return [room](Rgb5 c) { return c.r > room.r + 2 && c.g > room.g + 2 && c.b > room.b + 2; };
    };

    // From his start into the zone room, a step on through the open door, and two steps on in the
    // orb room to the place under the orb.
    EXPECT_EQ(at("atOrbDoor")[kCamera], Fixtures::kSampleZoneCamera);
    EXPECT_EQ(at("atOrbDoor")[kX], Fixtures::SampleOrbEntryDoorX() * kUnit);
    EXPECT_EQ(at("orbRoom")[kCamera], Fixtures::kSampleOrbCamera);
    EXPECT_EQ(at("orbRoom")[kX], Fixtures::SampleOrbRoomDoorX() * kUnit);
    EXPECT_EQ(at("atOrb")[kX], Fixtures::SampleChantX() * kUnit);

    // The chant wakes the resting orb; its bolt comes on the 21st frame after and is drawn once it
    // has laid its sprites; 2 sparks at the orb and 9 at him; three red flashes of its discharge,
    // 3, 4 and 7 frames after the bolt; he is knocked back under the orb.
    EXPECT_EQ(at("orbBefore")[0], SecurityOrb::eIdle_0);
    const std::vector<long long> orb = at("orb");
    ASSERT_EQ(orb.size(), 5u) << Describe(marks);
    EXPECT_EQ(orb[1] - orb[0], 21) << Describe(marks);
    EXPECT_EQ(orb[2] - orb[1], 2) << "drawn after two updates";
    EXPECT_GE(orb[3], 11);
    const std::vector<long long> orbFlashes = at("orbFlashes");
    ASSERT_EQ(orbFlashes.size(), 3u) << Describe(marks);
    EXPECT_EQ(orbFlashes, (std::vector<long long>{orb[1] + 3, orb[1] + 4, orb[1] + 7})) << Describe(marks);
    EXPECT_EQ(at("orbFlashColours"), (std::vector<long long>(3, 0xFF0000)));
    // Struck from standing, he falls back where he chanted and gets up there.
    EXPECT_EQ(orb[4], orb[1]) << "knocked back by the bolt";
    EXPECT_EQ(at("afterZap")[kX], Fixtures::SampleChantX() * kUnit);
    EXPECT_EQ(at("afterZap")[kCamera], Fixtures::kSampleOrbCamera);

    // On screen: nothing but the orb over him as he chants; the bolt between the orb and him; the
    // red flash over the whole room.
    const std::vector<u16> chant = picture(kChantPicture);
    std::vector<u16> bolt;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kBoltPicture, kExpectedBoltPictureHash,
                                                "the orb room as the bolt strikes", at(kBoltPicture)[0], bolt));
    const std::vector<u16> red = picture(kRedPicture);
    const s32 orbColumn = DisplayColumn(Fixtures::SampleOrbX(), kOrbRoomLeft);
    const s32 orbLine = Fixtures::SampleOrbY() - kOrbRoomTop;
    const s32 heroHeadLine = Fixtures::SampleRoomFloorY(Fixtures::kSampleOrbCamera) - kOrbRoomTop - 40;
    const auto between = [&](const std::vector<u16>& p, const char* file) {
        return PixelsIn(p, orbColumn - 30, orbLine + 2, orbColumn + 30, heroHeadLine,
                        notRoom(shownColour(Fixtures::kSampleOrbCamera, file)));
    };
    EXPECT_EQ(between(chant, kChantPicture), 0u) << "nothing between the orb and him before the bolt";
    EXPECT_GT(between(bolt, kBoltPicture), 20u) << "the bolt";
    const Rgb5 redRoom = shownColour(Fixtures::kSampleOrbCamera, kRedPicture);
    EXPECT_GT(PixelsIn(red, 0, 0, kVramDisplayWidth, kVramDisplayHeight,
                       [redRoom](Rgb5 c) { return c.r > redRoom.r + 2 && c.g <= redRoom.g + 1 && c.b <= redRoom.b + 1; }),
              100000u)
        << "the red flash";

    // The wall room: the bomb rolls, brakes at its stopper, waits its time there, rolls on, is struck
    // by the wall once with a white flash as its box meets the wall's strip, glows and is gone,
    // never going off; the wall stays.
    EXPECT_EQ(at("wallRoom")[kCamera], Fixtures::kSampleWallRoomCamera);
    EXPECT_EQ(at("wallRoom")[kX], Fixtures::SampleWallRoomDoorX() * kUnit);
    std::vector<long long> states = at("bombStates");
    if (!states.empty() && states.front() == MovingBomb::eWaitingForSwitch_1)
    {
        states.erase(states.begin());
    }
    EXPECT_EQ(states, (std::vector<long long>{MovingBomb::eRolling_2, MovingBomb::eBraking_3, MovingBomb::eStopped_4,
                                              MovingBomb::eLeavingStopper_5, MovingBomb::eRolling_2,
                                              MovingBomb::eGone_7}))
        << Describe(marks);
    const std::vector<long long> bombSeen = at("bomb");
    ASSERT_EQ(bombSeen.size(), 8u) << Describe(marks);
    EXPECT_GE(bombSeen[0], Fixtures::SampleStopperLeftX());
    EXPECT_LE(bombSeen[0], Fixtures::SampleStopperRightX());
    EXPECT_EQ(bombSeen[1], Fixtures::kSampleStopperWait);
    // Its box (24 wide) meets the wall's strip (8 wide) 16 short of the wall's x; the frame's roll of
    // 2 may come before or after the wall looks.
    EXPECT_GE(bombSeen[3], Fixtures::SampleElectricWallX() - 16);
    EXPECT_LT(bombSeen[3], Fixtures::SampleElectricWallX() - 16 + 4);
    EXPECT_GT(bombSeen[4], 0) << "it glows";
    EXPECT_EQ(bombSeen[5], 0) << "no explosion";
    EXPECT_GT(bombSeen[6], bombSeen[2]);
    EXPECT_EQ(bombSeen[7], 1) << "the wall stays";
    EXPECT_EQ(at("bombFlashes"), (std::vector<long long>{bombSeen[2]})) << Describe(marks);
    EXPECT_EQ(at("bombFlashColours"), (std::vector<long long>{0xFFFFFF}));

    // On screen: the bomb over its stopper; the white flash over the whole room; the bomb glowing
    // brighter than it rested; and the room without it.
    const std::vector<u16> stopped = picture(kStoppedPicture);
    const std::vector<u16> struck = picture(kStruckPicture);
    const std::vector<u16> glow = picture(kGlowPicture);
    const s32 trackLine = Fixtures::SampleBombTrackY() - kWallRoomTop;
    const s32 stopperLeft = DisplayColumn(Fixtures::SampleStopperLeftX(), kWallRoomLeft) - 20;
    const s32 stopperRight = DisplayColumn(Fixtures::SampleStopperRightX(), kWallRoomLeft) + 20;
    EXPECT_GT(PixelsIn(stopped, stopperLeft, trackLine - 25, stopperRight, trackLine,
                       notRoom(shownColour(Fixtures::kSampleWallRoomCamera, kStoppedPicture))),
              200u)
        << "the bomb at its stopper";
    const Rgb5 struckRoom = shownColour(Fixtures::kSampleWallRoomCamera, kStruckPicture);
    EXPECT_GT(PixelsIn(struck, 0, 0, kVramDisplayWidth, kVramDisplayHeight, brighter(struckRoom)), 100000u)
        << "the white flash";
    // The bomb's own pixels (neither the room's nor the wall's black) round its x, their mean light.
    const auto bombLight = [&](const std::vector<u16>& p, const char* file, long long x) {
        const Rgb5 room = shownColour(Fixtures::kSampleWallRoomCamera, file);
        const s32 column = DisplayColumn(static_cast<s32>(x), kWallRoomLeft);
        long long light = 0;
        long long pixels = 0;
        PixelsIn(p, column - 20, trackLine - 22, column + 20, trackLine, [&](Rgb5 c) {
            const int sum = c.r + c.g + c.b;
            if (!(c == room) && sum > 2)
            {
                light += sum;
                ++pixels;
            }
            return false;
        });
        return pixels > 100 ? light / pixels : -1;
    };
    const long long resting = bombLight(stopped, kStoppedPicture, bombSeen[0]);
    const long long glowing = bombLight(glow, kGlowPicture, at("glowAt").at(0));
    EXPECT_GT(resting, 0) << "the bomb is seen at its stopper";
    EXPECT_GT(glowing, resting) << "brighter than it rested";

    // The recorded run: three doors, one chant, one knockback, unhurt.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<HeroState> heroStates = HeroStates(bytes);
    ASSERT_FALSE(heroStates.empty());
    const std::vector<std::uint16_t> runs = MotionRuns(heroStates);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kDoorEnter), 3);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kChanting), 1);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kKnockback), 1);
    EXPECT_TRUE(std::all_of(heroStates.begin(), heroStates.end(),
                            [&](const HeroState& h) { return h.health == heroStates.front().health; }));

    // The golden picture: the wall room once the bomb is gone.
    std::vector<u16> gone;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kGonePicture, kExpectedGonePictureHash,
                                                "the wall room after the bomb", at(kGonePicture)[0], gone));

    // Played in a real window, in step to its quit: its pictures of those frames are the ones kept
    // live, and every class of these rooms is built.
    const auto kept = [&at](const char* name, const std::vector<u16>& shown) {
        const std::vector<long long> mark = at(name);
        return KeptDisplay{name, mark[0], &shown,
                           WindowShift{static_cast<s32>(mark.at(2)), static_cast<s32>(mark.at(3))}};
    };
    const std::vector<std::string> log = ExpectWindowShows(
        dir.path(), kRecording, 0,
        {kept(kChantPicture, chant), kept(kBoltPicture, bolt), kept(kRedPicture, red), kept(kStoppedPicture, stopped),
         kept(kStruckPicture, struck), kept(kGlowPicture, glow), kept(kGonePicture, gone)});
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") == std::string::npos)
        {
            continue;
        }
        for (const char* name : {"SecurityOrb", "ElectricWall", "MovingBomb", "ZapLine", "Sparks", "Electrocute",
                                 "PalleteOverwriter", "Factory_Null_4D8A30"})
        {
            EXPECT_EQ(line.find(name), std::string::npos) << line;
        }
    }
}

} // namespace

} // namespace ElectricRoomsEndToEndTests
