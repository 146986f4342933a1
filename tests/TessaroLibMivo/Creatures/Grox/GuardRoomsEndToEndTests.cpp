// The sample's guard rooms, recorded live and played back in a real window: from his start the hero
// goes through the bomb rooms (pressing the unexploded bomb in a green flash so that he can walk
// over it) and the set room into the slam door room, pulls its lever so that the slam door opens,
// walks past it into the snooze room, and through its door right of the door back into the patrol
// room. The patrol guard stands there on the floor between its bounds, facing him, drawn through
// its tinted palette with its shadow drawn under it. Through the door two steps on he comes into
// the possession room, where the other guard stands facing away from him. He never chants. Each room's
// picture is a golden one, and the same frames of the recording played in a real window, in step
// to its quit, show them.
#include "Creatures/Grox/Grox.hpp"
#include "Creatures/ShadowZoneTintedPalette.hpp"
#include "Effects/Shadow.hpp"
#include "Hazards/SlamDoor.hpp"
#include "Hazards/UXB.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace GuardRoomsEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "guards.rec";
constexpr const char* kPatrolPicture = "patrol.vram";
constexpr const char* kPossessPicture = "possess.vram";

// Each room kPictureDelay frames after the hero stands in it: the FNV-1a hash of video memory's
// display area (Fixtures::Fnv1a64 of its words, row by row). To renew one when the picture changes
// on purpose (the room's colour, the guard's or the hero's figures, the tint, the shadow, the
// renderer, the layout): dump the picture and look at it first (the hero at the door back on the
// left; in the patrol room the guard a little right of the middle, in the possession room nearer
// the door, each a block of its green, averaged with the room's colour, standing on the floor), make
// sure the other checks here pass, then take the value the failure prints. The gas countdown's
// alarm lays its red over them.
constexpr std::size_t kPictureDelay = 5;
constexpr u64 kExpectedPatrolPictureHash = 0x0008C293010654F0ull;
constexpr u64 kExpectedPossessPictureHash = 0xE3489E0E0FBC69F4ull;

constexpr u16 kPullingLever = 99;
constexpr u16 kChanting = 112;
constexpr s32 kUnit = 0x10000;
// The guard's standing animation shows entry (480 & 63) of its palette.
constexpr std::size_t kStandingColourEntry = 480 & 63;
constexpr s32 kGuardFrameWidth = 20;
constexpr s32 kGuardFrameHeight = 40;
// A shadow on the floor is 6 lines high, half of it above the floor line.
constexpr s32 kShadowHalfHeight = 3;

const Fixtures::SampleCamera& Cell(int number)
{
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == number)
        {
            return camera;
        }
    }
    throw std::logic_error("the sample has no such camera");
}

// The live guard of the camera in the held frame; none without one.
const Grox* GuardIn(int camera)
{
    const Fixtures::SampleCamera& cell = Cell(camera);
    for (const Grox* guard : Fixtures::ObjectsOfType<Grox>(MivoTypes::eGrox_125))
    {
        if (!guard->mFlags.Get(BaseGameObject::kDead) && FP_GetExponent(guard->mPosX) / kCellWidth == cell.cellX &&
            FP_GetExponent(guard->mPosY) / 260 == cell.cellY)
        {
            return guard;
        }
    }
    return nullptr;
}

// The guard of the camera as the held frame has it: x, y, motion, facing left, standing on a
// line, the shadow-zone colour its palette was last tinted by, its animation's colour, its shadow
// positioned for drawing and the floor y it found.
std::vector<long long> GuardState(int camera)
{
    const Grox* guard = GuardIn(camera);
    if (!guard)
    {
        return {};
    }
    const Shadow* shadow = guard->mShadow;
    const bool shadowDrawn = shadow && (shadow->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
    return {guard->mPosX.fpValue,
            guard->mPosY.fpValue,
            guard->mCurrentMotion,
            (guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0,
            guard->mCollisionLine ? 1 : 0,
            guard->mLastTintR,
            guard->mLastTintG,
            guard->mLastTintB,
            guard->mAnimation.mRed,
            shadowDrawn ? 1 : 0,
            shadow ? shadow->mY.fpValue : -1};
}

// In the room he has come into, the picture of it kept kPictureDelay frames on, and its guard.
void KeepRoom(int camera, const char* picture)
{
    Lockstep::WaitFrames(kPictureDelay);
    KeepDisplayPicture(picture);
    MarkHero(picture);
    Mark(std::string(picture) + ".guard", GuardState(camera));
}

void GuardRoomsScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    if (!WalkTo(Fixtures::SampleBombEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleBombCamera))
    {
        return GiveUp("intoTheBombRoom");
    }
    if (!StepTo(Fixtures::SampleBombPressX()) || !DefuseTheBomb())
    {
        return GiveUp("defuse");
    }
    if ((!WalkTo(Fixtures::SampleToRockDoorX()) && !StepTo(Fixtures::SampleToRockDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleRockCamera))
    {
        return GiveUp("intoTheRockRoom");
    }
    if (!StepTo(Fixtures::SampleToSetDoorX()) || !GoThroughTheDoor(Fixtures::kSampleSetCamera))
    {
        return GiveUp("intoTheSetRoom");
    }
    if (!WalkTo(Fixtures::SampleSlamEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleSlamCamera))
    {
        return GiveUp("intoTheSlamDoorRoom");
    }

    // The lever pulled, the slam door opens and is gone from view; past it to the snooze room's door.
    if (!WalkTo(Fixtures::SampleSlamPullX()) || !HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30) ||
        !Lockstep::WaitUntil(
            [] {
                const SlamDoor* door = LiveObject<SlamDoor>(MivoTypes::eSlamDoor_122);
                return door && !door->DoorFlag(SlamDoor::kClosed) && !door->mWallA;
            },
            120) ||
        !WaitForStanding())
    {
        return GiveUp("slamDoorOpen");
    }
    if (!WalkTo(Fixtures::SampleSnoozeEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleSnoozeCamera))
    {
        return GiveUp("intoTheSnoozeRoom");
    }
    MarkHero("snoozeRoom");
    if (!WalkTo(Fixtures::SampleGuardEntryDoorX()))
    {
        return GiveUp("toThePatrolRoomsDoor");
    }
    MarkHero("atGuardEntryDoor");
    if (!GoThroughTheDoor(Fixtures::kSamplePatrolCamera))
    {
        return GiveUp("intoThePatrolRoom");
    }
    MarkHero("patrolRoom");
    KeepRoom(Fixtures::kSamplePatrolCamera, kPatrolPicture);

    if (!WalkTo(Fixtures::SampleToPossessDoorX()))
    {
        return GiveUp("toThePossessionRoomsDoor");
    }
    MarkHero("atToPossessDoor");
    if (!GoThroughTheDoor(Fixtures::kSamplePossessCamera))
    {
        return GiveUp("intoThePossessionRoom");
    }
    MarkHero("possessRoom");
    KeepRoom(Fixtures::kSamplePossessCamera, kPossessPicture);
    // The patrol guard, patrolling, ends itself once neither it nor a point that keeps it is on screen.
    Mark("patrolGuardKept", {GuardIn(Fixtures::kSamplePatrolCamera) ? 1 : 0});
    Lockstep::WaitFrames(3);
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

// The guard's standing colour as its tinted palette has it, or (tinted false) as the animation's
// own palette has it.
Rgb5 StandingColour(bool tinted)
{
    const u16 colour = Fixtures::GroxPalette()[kStandingColourEntry];
    return PartsOf(tinted ? TintPaletteColour(colour, 102, 127, 118) : colour);
}

// A pixel of the guard's frame over the room: the colour drawn in the neutral colour, and (the
// colour is semi-transparent) averaged with the room's.
Rgb5 OverRoom(Rgb5 colour, Rgb5 room)
{
    const Rgb5 drawn = Tinted(colour, 127, 127, 127);
    return {(room.r + drawn.r) / 2, (room.g + drawn.g) / 2, (room.b + drawn.b) / 2};
}

// What the picture shows near the guard (the hero stands far off): the pixels that are not the
// room's, how many of them show the colour (or the colour under the shadow, at the feet), and the
// box they fill, relative to the guard's column and feet; apart from them, the room's pixels the
// shadow darkens and their box.
struct NearTheGuard
{
    std::size_t drawn = 0;
    std::size_t inColour = 0;
    s32 left = 1000;
    s32 right = -1000;
    s32 top = 1000;
    s32 bottom = -1000;
    std::size_t shadow = 0;
    s32 shadowLeft = 1000;
    s32 shadowRight = -1000;
    s32 shadowTop = 1000;
    s32 shadowBottom = -1000;
};

bool ShadowOver(Rgb5 shown, Rgb5 under)
{
    return DarkenedEvenly({shown.r, shown.g, shown.b}, {under.r, under.g, under.b});
}

NearTheGuard LookNearTheGuard(const std::vector<u16>& picture, int camera, const std::vector<long long>& guard,
                              Rgb5 room, Rgb5 colour)
{
    const Fixtures::SampleCamera& cell = Cell(camera);
    const s32 column = DisplayColumn(static_cast<s32>(guard.at(0) / kUnit), cell.cellX * kCellWidth);
    const s32 feet = static_cast<s32>(guard.at(1) / kUnit) - cell.cellY * 260;
    NearTheGuard seen;
    for (s32 y = feet - 2 * kGuardFrameHeight; y < std::min(feet + 10, kVramDisplayHeight); ++y)
    {
        for (s32 x = column - 40; x < column + 40; ++x)
        {
            const Rgb5 c = PartsOf(picture.at(static_cast<std::size_t>(y * kVramDisplayWidth + x)));
            if (c == room)
            {
                continue;
            }
            if (ShadowOver(c, room))
            {
                ++seen.shadow;
                seen.shadowLeft = std::min(seen.shadowLeft, x - column);
                seen.shadowRight = std::max(seen.shadowRight, x - column);
                seen.shadowTop = std::min(seen.shadowTop, y - feet);
                seen.shadowBottom = std::max(seen.shadowBottom, y - feet);
                continue;
            }
            ++seen.drawn;
            seen.inColour += c == colour || (y - feet >= -kShadowHalfHeight && ShadowOver(c, colour)) ? 1 : 0;
            seen.left = std::min(seen.left, x - column);
            seen.right = std::max(seen.right, x - column);
            seen.top = std::min(seen.top, y - feet);
            seen.bottom = std::max(seen.bottom, y - feet);
        }
    }
    return seen;
}

TEST(GuardRoomsEndToEndTest, EachGuardStandsOnItsFloorTintedWithItsShadow)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &GuardRoomsScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    // Through the snooze room's door right of its door back into the patrol room by its door back,
    // and on through the door a step right into the possession room.
    EXPECT_EQ(at("snoozeRoom")[kCamera], Fixtures::kSampleSnoozeCamera);
    EXPECT_EQ(at("atGuardEntryDoor")[kX], Fixtures::SampleGuardEntryDoorX() * kUnit);
    EXPECT_EQ(at("patrolRoom")[kCamera], Fixtures::kSamplePatrolCamera);
    EXPECT_EQ(at("patrolRoom")[kX], Fixtures::SamplePatrolDoorX() * kUnit);
    EXPECT_EQ(at("atToPossessDoor")[kX], Fixtures::SampleToPossessDoorX() * kUnit);
    EXPECT_EQ(at("possessRoom")[kCamera], Fixtures::kSamplePossessCamera);
    EXPECT_EQ(at("possessRoom")[kX], Fixtures::SamplePossessDoorX() * kUnit);
    EXPECT_EQ(at("patrolGuardKept"), std::vector<long long>{0})
        << "off screen, with no point that keeps it in the possession room's camera, the patrol guard is gone";

    // Each guard stands in motion 0 on its room's floor, the patrol guard facing left towards the
    // way in, the other facing away from it; tinted by the guard's colour, drawn in neutral, with
    // its shadow drawn.
    const struct
    {
        const char* picture;
        s16 floorY;
        long long facesLeft;
    } rooms[] = {{kPatrolPicture, Fixtures::SamplePatrolFloorY(), 1}, {kPossessPicture, Fixtures::SamplePossessFloorY(), 0}};
    for (const auto& room : rooms)
    {
        const std::vector<long long> guard = at(std::string(room.picture) + ".guard");
        ASSERT_EQ(guard.size(), 11u) << room.picture << Describe(marks);
        EXPECT_NEAR(guard[1], room.floorY * kUnit, kUnit) << room.picture;
        EXPECT_EQ(guard[2], 0) << room.picture;
        EXPECT_EQ(guard[3], room.facesLeft) << room.picture;
        EXPECT_EQ(guard[4], 1) << room.picture;
        EXPECT_EQ((std::vector<long long>{guard[5], guard[6], guard[7], guard[8]}),
                  (std::vector<long long>{102, 127, 118, 127}))
            << room.picture;
        EXPECT_EQ(guard[9], 1) << room.picture << ": its shadow";
        EXPECT_NEAR(guard[10], room.floorY * kUnit, kUnit) << room.picture << ": its shadow on the floor";
    }

    // He never chanted.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(std::none_of(states.begin(), states.end(), [](const HeroState& s) { return s.motion == kChanting; }));

    // The golden pictures: each guard's frame in its tinted standing colour over the room, which
    // the animation's own colour would not give, and its shadow on the floor under its feet.
    const struct
    {
        const char* picture;
        int camera;
        u64 hash;
        const char* what;
    } pictures[] = {{kPatrolPicture, Fixtures::kSamplePatrolCamera, kExpectedPatrolPictureHash, "the patrol room"},
                    {kPossessPicture, Fixtures::kSamplePossessCamera, kExpectedPossessPictureHash, "the possession room"}};
    std::vector<u16> shown[2];
    std::vector<KeptDisplay> displays;
    // Over one of the rooms' colours at least, the tint gives another colour than the palette's own.
    bool tintShows = false;
    for (std::size_t i = 0; i < 2; ++i)
    {
        const auto& p = pictures[i];
        const long long frame = at(p.picture)[kFrame];
        ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / p.picture, p.hash, p.what, frame, shown[i]));
        const Rgb5 room = ShownCameraColour(p.camera, dir.path() / p.picture);
        const Rgb5 tinted = OverRoom(StandingColour(true), room);
        tintShows = tintShows || !(tinted == OverRoom(StandingColour(false), room));
        // The guard's 20 x 40 frame standing on its feet, all of it in the tinted colour.
        const NearTheGuard seen = LookNearTheGuard(shown[i], p.camera, at(std::string(p.picture) + ".guard"), room, tinted);
        EXPECT_GT(seen.drawn, 0u) << p.what;
        EXPECT_EQ(seen.inColour, seen.drawn) << p.what << ": the guard, tinted " << tinted;
        EXPECT_EQ(seen.bottom, -1) << p.what << ": on the floor";
        EXPECT_NEAR(seen.top, -kGuardFrameHeight, 1) << p.what;
        EXPECT_NEAR(seen.right - seen.left + 1, kGuardFrameWidth, 1) << p.what;
        EXPECT_GT(seen.shadow, 0u) << p.what << ": its shadow";
        EXPECT_GE(seen.shadowTop, -kShadowHalfHeight) << p.what;
        EXPECT_LE(seen.shadowBottom, kShadowHalfHeight) << p.what;
        // Under the frame, to within the camera's coarser columns the shadow is placed in.
        EXPECT_GE(seen.shadowLeft, seen.left - 2) << p.what;
        EXPECT_LE(seen.shadowRight, seen.right + 2) << p.what;
        displays.push_back({p.what, frame, &shown[i]});
    }
    EXPECT_TRUE(tintShows);

    // Played in a real window, in step to its quit: its pictures of those frames are the ones kept
    // live, and the guard was built whole.
    const std::vector<std::string> log = ExpectWindowShows(dir.path(), kRecording, 0, displays);
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") != std::string::npos)
        {
            EXPECT_EQ(line.find("ctor_4B1370"), std::string::npos) << line;
        }
    }
}

} // namespace

} // namespace GuardRoomsEndToEndTests
