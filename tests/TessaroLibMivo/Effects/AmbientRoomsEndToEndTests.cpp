// The sample's snooze room and water room, recorded live in one run and played back in a real
// window: from his start the hero goes through the bomb rooms (pressing the unexploded bomb in a
// green flash so that he can walk over it) to the set room and into the slam door room, pulls its
// lever so that the slam door opens, and walks through where it stood to the door to the snooze
// room. There, at its door back, letters rise from the spawner's point, fade in and burst, and
// pebbles fall from the hoist high over the floor. Back in the slam door room, a step right, the
// door to the water room: a stream falls onto the floor and splashes there, leaving splash sprites,
// and a flame burns with its glow behind it and its sparks. A picture of each room is a golden
// one, and the same frames of the recording played in a real window, in step, show them.
#include "Animation/AnimResources.hpp"
#include "Effects/DoorFlame.hpp"
#include "Effects/FireBackgroundGlow.hpp"
#include "Effects/FlameSparks.hpp"
#include "Effects/HoistRocksEffect.hpp"
#include "Effects/Particle.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Effects/Water.hpp"
#include "Hazards/SlamDoor.hpp"
#include "Hazards/UXB.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace AmbientRoomsEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "ambient.rec";
constexpr const char* kSnoozePicture = "snooze.vram";
constexpr const char* kWaterPicture = "water.vram";

// The FNV-1a hashes of video memory's display area (Fixtures::Fnv1a64 of its words, row by row). To
// renew one when its picture changes on purpose (a room's colour, the letters', pebbles', drops',
// splashes', flame's, glow's or sparks' figures, the hero's, the renderer, the layout): look at the
// picture first, make sure the other checks here pass, then take the value the failure prints.
// The snooze room: the hero at the door back on the left; two steps on, a letter burst into six
// faint rays and, under it, the next letter rising; to the right, high over the floor, a pink
// pebble falling.
constexpr u64 kExpectedSnoozePictureHash = 0xB907BE432F157C00ull;
// The water room: the hero at the door back on the left; two steps on, a column of pale drops from
// near the top down to the floor, with white splashes there; further right the orange flame on the
// floor inside its glow's dark red box, and a spark, two red pixels, beside the flame.
constexpr u64 kExpectedWaterPictureHash = 0xDCA1807460760317ull;

constexpr u16 kPullingLever = 99;
constexpr u16 kDoorEnter = 114;
constexpr s32 kUnit = 0x10000;
constexpr s32 kSplashAnimId = 704;
// How far beside the flame's middle, or over its foot, a spark has flown to be clear of it (the
// flame is 24 columns wide and 32 lines tall).
constexpr s32 kSparkClearBeside = 10;
constexpr s32 kSparkClearAbove = 34;
// A letter's red from its second rising frame on.
constexpr s16 kSeenLetterRed = 28;

// The rooms' cells: (5, 4) and (6, 5).
constexpr s32 kSnoozeRoomLeft = 5 * kCellWidth;
constexpr s32 kSnoozeRoomTop = 4 * 260;
constexpr s32 kWaterRoomLeft = 6 * kCellWidth;
constexpr s32 kWaterRoomTop = 5 * 260;

// The letters of the held frame: rising with some colour, and bursting.
std::vector<long long> Letters()
{
    long long rising = 0;
    long long bursting = 0;
    for (const SnoozeParticle* letter : Fixtures::ObjectsOfType<SnoozeParticle>(MivoTypes::eSnoozeParticle_124))
    {
        rising += letter->mState == SnoozeParticle::kRising && letter->mRed > 0 ? 1 : 0;
        bursting += letter->mState == SnoozeParticle::kBursting ? 1 : 0;
    }
    return {rising, bursting};
}

// The x and y of the pebble that falls highest over the floor in the held frame; none without one.
std::vector<long long> HighestFallingPebble()
{
    std::vector<long long> highest;
    for (const HoistRocksEffect* hoist : Fixtures::ObjectsOfClass<HoistRocksEffect>())
    {
        for (const HoistRock& rock : hoist->mRocks)
        {
            const long long y = FP_GetExponent(rock.mY);
            if (rock.mState == HoistRock::kFalling && y < Fixtures::SampleSnoozeFloorY() - 20 &&
                (highest.empty() || y < highest[1]))
            {
                highest = {FP_GetExponent(rock.mX), y};
            }
        }
    }
    return highest;
}

// A spark flying beside the flame or above it, where nothing of the flame covers it.
bool ClearOfTheFlame(const FlameSparks& sparks, const FlameSpark& spark)
{
    return spark.active && (std::abs(FP_GetExponent(spark.x - sparks.mOriginX)) >= kSparkClearBeside ||
                            FP_GetExponent(sparks.mOriginY - spark.y) >= kSparkClearAbove);
}

// The water room in the held frame: falling drops, splashing drops, splash sprites, the glow, the
// sparks flown clear of the flame's top, and whether the flame burns and is shown.
std::vector<long long> WaterRoom()
{
    long long falling = 0;
    long long splashing = 0;
    if (const Water* stream = LiveObjectOfClass<Water>(); stream && stream->Drops())
    {
        for (s32 i = 0; i < stream->mDropCount; ++i)
        {
            const WaterDrop& drop = stream->Drops()[i];
            falling += drop.enabled && drop.kind == WaterDrop::kFalling ? 1 : 0;
            splashing += drop.enabled && drop.kind != WaterDrop::kFalling ? 1 : 0;
        }
    }
    long long sprites = 0;
    const u32 splashTable = static_cast<u32>(AnimRec_Mivo(kSplashAnimId).mFrameTableOffset);
    for (const Particle* particle : Fixtures::ObjectsOfClass<Particle>())
    {
        sprites += particle->mAnimation.mFrameTableOffset == splashTable ? 1 : 0;
    }
    long long sparks = 0;
    if (const FlameSparks* flying = LiveObjectOfClass<FlameSparks>())
    {
        for (const FlameSpark& spark : flying->mSparks)
        {
            sparks += ClearOfTheFlame(*flying, spark) ? 1 : 0;
        }
    }
    const DoorFlame* flame = LiveObjectOfClass<DoorFlame>();
    const bool burning = flame && flame->mState == 1 && (flame->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    return {falling, splashing, sprites, LiveObjectOfClass<FireBackgroundGlow>() ? 1 : 0, sparks, burning ? 1 : 0};
}

void AmbientRoomsScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }

    // Through the bomb rooms and the rock room to the set room, and on into the slam door room.
    if (!WalkTo(Fixtures::SampleBombEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleBombCamera))
    {
        return GiveUp("intoTheBombRoom");
    }
    if (!StepTo(Fixtures::SampleBombPressX()) || !DefuseTheBomb())
    {
        return GiveUp("defuse");
    }
    if (!(WalkTo(Fixtures::SampleToRockDoorX()) || StepTo(Fixtures::SampleToRockDoorX())) ||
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

    // The lever's pull opens the slam door; through where it stood to the snooze room's door.
    if (!WalkTo(Fixtures::SampleSlamPullX()) || !HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30) ||
        !Lockstep::WaitUntil(
            [] {
                const SlamDoor* door = LiveObject<SlamDoor>(MivoTypes::eSlamDoor_122);
                return door && !door->DoorFlag(SlamDoor::kClosed) && !door->mWallA;
            },
            120) ||
        !WaitForStanding())
    {
        return GiveUp("openTheSlamDoor");
    }
    if (!WalkTo(Fixtures::SampleSnoozeEntryDoorX()))
    {
        return GiveUp("toTheSnoozeRoomsDoor");
    }
    MarkHero("atSnoozeDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleSnoozeCamera))
    {
        return GiveUp("intoTheSnoozeRoom");
    }
    MarkHero("snoozeRoom");

    // He watches until a letter bursts while another rises and a pebble falls high over the floor.
    if (!Lockstep::WaitUntil(
            [] {
                const std::vector<long long> letters = Letters();
                return letters[0] > 0 && letters[1] > 0 && !HighestFallingPebble().empty();
            },
            400))
    {
        return GiveUp("lettersAndPebbles");
    }
    KeepDisplayPicture(kSnoozePicture);
    Mark(kSnoozePicture, {Frame()});
    Mark("letters", Letters());
    Mark("pebble", HighestFallingPebble());
    std::vector<long long> letterPlaces;
    for (const SnoozeParticle* letter : Fixtures::ObjectsOfType<SnoozeParticle>(MivoTypes::eSnoozeParticle_124))
    {
        // A letter only just made has no colour yet, and draws nothing to be seen.
        if (letter->mState == SnoozeParticle::kRising && letter->mRed < kSeenLetterRed)
        {
            continue;
        }
        letterPlaces.insert(letterPlaces.end(), {letter->mState, FP_GetExponent(letter->mX), FP_GetExponent(letter->mY)});
    }
    Mark("letterPlaces", letterPlaces);

    // Back to the slam door room, a step right and through the door to the water room.
    if (!GoThroughTheDoor(Fixtures::kSampleSlamCamera))
    {
        return GiveUp("backToTheSlamDoorRoom");
    }
    MarkHero("backInSlamRoom");
    if (!StepTo(Fixtures::SampleWaterEntryDoorX()))
    {
        return GiveUp("toTheWaterRoomsDoor");
    }
    MarkHero("atWaterDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleWaterCamera))
    {
        return GiveUp("intoTheWaterRoom");
    }
    MarkHero("waterRoom");
    Mark("waterAtFirst", WaterRoom());

    // He watches until the stream is in full flow with splash sprites on the floor, and a spark flies.
    if (!Lockstep::WaitUntil(
            [] {
                const std::vector<long long> room = WaterRoom();
                return room[0] >= 30 && room[1] > 0 && room[2] > 0 && room[3] == 1 && room[4] > 0 && room[5] == 1;
            },
            300))
    {
        return GiveUp("streamAndFlame");
    }
    KeepDisplayPicture(kWaterPicture);
    Mark(kWaterPicture, {Frame()});
    Mark("water", WaterRoom());
    std::vector<long long> sparkPlaces;
    if (const FlameSparks* flying = LiveObjectOfClass<FlameSparks>())
    {
        for (const FlameSpark& spark : flying->mSparks)
        {
            if (ClearOfTheFlame(*flying, spark))
            {
                sparkPlaces.insert(sparkPlaces.end(), {FP_GetExponent(spark.x), FP_GetExponent(spark.y)});
            }
        }
    }
    Mark("sparkPlaces", sparkPlaces);
    MarkHero("end");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(AmbientRoomsEndToEndTest, LettersBurstAndPebblesFallInTheSnoozeRoomAndTheStreamSplashesByTheBurningFlame)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &AmbientRoomsScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    // Through the slam door room's door right of where the slam door stood into the snooze room by
    // its door back; out of its door back into the slam door room, a step right, and into the water
    // room by its door back.
    EXPECT_EQ(at("atSnoozeDoor")[kX], Fixtures::SampleSnoozeEntryDoorX() * kUnit);
    EXPECT_EQ(at("snoozeRoom")[kCamera], Fixtures::kSampleSnoozeCamera);
    EXPECT_EQ(at("snoozeRoom")[kX], Fixtures::SampleSnoozeDoorX() * kUnit);
    EXPECT_EQ(at("backInSlamRoom")[kCamera], Fixtures::kSampleSlamCamera);
    EXPECT_EQ(at("backInSlamRoom")[kX], Fixtures::SampleSnoozeEntryDoorX() * kUnit);
    EXPECT_EQ(at("atWaterDoor")[kX], Fixtures::SampleWaterEntryDoorX() * kUnit);
    EXPECT_EQ(at("waterRoom")[kCamera], Fixtures::kSampleWaterCamera);
    EXPECT_EQ(at("waterRoom")[kX], Fixtures::SampleWaterDoorX() * kUnit);
    EXPECT_NEAR(at("waterRoom")[kY], Fixtures::SampleWaterFloorY() * kUnit, kUnit);

    // The flame burns and its glow is there from the first frame he stands in the room.
    const std::vector<long long> first = at("waterAtFirst");
    ASSERT_EQ(first.size(), 6u) << Describe(marks);
    EXPECT_EQ(first[3], 1) << "the glow";
    EXPECT_EQ(first[5], 1) << "the flame, burning and shown";

    // The recorded run: seven doors, one press, one pull, unhurt.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    ASSERT_FALSE(states.empty());
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kDoorEnter), 7);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kPullingLever), 1);
    EXPECT_TRUE(std::all_of(states.begin(), states.end(),
                            [&](const HeroState& h) { return h.health == states.front().health; }));

    const auto notRoom = [](Rgb5 room) { return [room](Rgb5 c) { return !(c == room); }; };

    // The snooze room: the letters drawn about the spawner's column above it, the falling pebble
    // drawn where it was.
    std::vector<u16> snooze;
    const long long snoozeFrame = at(kSnoozePicture)[0];
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kSnoozePicture, kExpectedSnoozePictureHash,
                                                "the snooze room", snoozeFrame, snooze));
    const Rgb5 snoozeRoom = ShownCameraColour(Fixtures::kSampleSnoozeCamera, dir.path() / kSnoozePicture);
    const std::vector<long long> places = at("letterPlaces");
    ASSERT_GE(places.size(), 6u) << Describe(marks);
    for (std::size_t i = 0; i + 2 < places.size(); i += 3)
    {
        const s32 column = DisplayColumn(static_cast<s32>(places[i + 1]), kSnoozeRoomLeft);
        const s32 line = static_cast<s32>(places[i + 2]) - kSnoozeRoomTop;
        EXPECT_GT(PixelsIn(snooze, column - 16, line - 10, column + 16, line + 10, notRoom(snoozeRoom)), 4u)
            << (places[i] == SnoozeParticle::kBursting ? "a burst" : "a rising letter") << " at " << column << ", "
            << line;
    }
    const std::vector<long long> pebble = at("pebble");
    ASSERT_EQ(pebble.size(), 2u) << Describe(marks);
    const s32 pebbleColumn = DisplayColumn(static_cast<s32>(pebble[0]), kSnoozeRoomLeft);
    const s32 pebbleLine = static_cast<s32>(pebble[1]) - kSnoozeRoomTop;
    EXPECT_GT(PixelsIn(snooze, pebbleColumn - 12, pebbleLine - 8, pebbleColumn + 12, pebbleLine + 2,
                       notRoom(snoozeRoom)),
              4u)
        << "the falling pebble";

    // The water room: drops over the stream's area from near its top, white splash sprites by the
    // floor under it, the flame's orange on the floor right of it and, from its glow, no pixel
    // there of the room's own colour.
    std::vector<u16> water;
    const long long waterFrame = at(kWaterPicture)[0];
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kWaterPicture, kExpectedWaterPictureHash,
                                                "the water room", waterFrame, water));
    const Rgb5 waterRoom = ShownCameraColour(Fixtures::kSampleWaterCamera, dir.path() / kWaterPicture);
    const Fixtures::SampleRectangle area = Fixtures::SampleWaterArea();
    const s32 streamLeft = DisplayColumn(area.left, kWaterRoomLeft);
    const s32 streamRight = DisplayColumn(area.right, kWaterRoomLeft);
    const s32 floorLine = Fixtures::SampleWaterFloorY() - kWaterRoomTop;
    const s32 topLine = area.top - kWaterRoomTop;
    EXPECT_GT(PixelsIn(water, streamLeft, topLine, streamRight, (topLine + floorLine) / 2, notRoom(waterRoom)), 20u)
        << "drops in the stream's upper half";
    EXPECT_GT(PixelsIn(water, streamLeft, (topLine + floorLine) / 2, streamRight, floorLine, notRoom(waterRoom)), 20u)
        << "drops in its lower half";
    // A drop is drawn lowered or raised by half its depth, at most half the stream's half width.
    const s32 depthReach = (area.right - area.left) / 4 + 1;
    EXPECT_EQ(PixelsIn(water, streamLeft - 20, 0, streamRight + 20, topLine - depthReach, notRoom(waterRoom)), 0u)
        << "nothing above its top";
    const auto whiter = [waterRoom](Rgb5 c) { return c.r > waterRoom.r && c.g > waterRoom.g && c.b > waterRoom.b; };
    EXPECT_GT(PixelsIn(water, streamLeft - 30, floorLine - 16, streamRight + 30, floorLine + 4, whiter), 10u)
        << "splashes on the floor";
    // The flame (orange), the glow round it (dark red, drawn whole: its art has no translucent
    // pixels), and the spark beside it (a brighter red than the glow's).
    const s32 flameColumn = DisplayColumn(Fixtures::SampleFlameRecordX() + 12, kWaterRoomLeft);
    const auto flameColour = [](Rgb5 c) { return c.r >= 28 && c.g >= 12 && c.b <= 4; };
    EXPECT_GT(PixelsIn(water, flameColumn - 15, floorLine - 32, flameColumn + 15, floorLine, flameColour), 300u)
        << "the flame";
    const auto glowColour = [](Rgb5 c) { return c.r > 15 && c.r < 24 && c.g < 10 && c.b < 5; };
    EXPECT_GT(PixelsIn(water, flameColumn - 30, floorLine - 45, flameColumn + 30, floorLine + 6, glowColour), 300u)
        << "the glow";
    const std::vector<long long> sparkPlaces = at("sparkPlaces");
    ASSERT_GE(sparkPlaces.size(), 2u) << Describe(marks);
    const s32 sparkColumn = DisplayColumn(static_cast<s32>(sparkPlaces[0]), kWaterRoomLeft);
    const s32 sparkLine = static_cast<s32>(sparkPlaces[1]) - kWaterRoomTop;
    const auto sparkColour = [](Rgb5 c) { return c.r > 23 && c.g < 5 && c.b < 5; };
    EXPECT_GT(PixelsIn(water, sparkColumn - 6, sparkLine - 6, sparkColumn + 6, sparkLine + 6, sparkColour), 0u)
        << "the spark";

    // Played in a real window, in step to its quit, without an object left unbuilt: its pictures of
    // those frames are the ones kept live.
    const std::vector<std::string> log = ExpectWindowShows(
        dir.path(), kRecording, 0, {{kSnoozePicture, snoozeFrame, &snooze}, {kWaterPicture, waterFrame, &water}});
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") == std::string::npos)
        {
            continue;
        }
        for (const char* name : {"Water", "DoorFlame", "ZzzSpawner", "Hoist", "SnoozeParticle"})
        {
            EXPECT_EQ(line.find(name), std::string::npos) << line;
        }
    }
}

} // namespace

} // namespace AmbientRoomsEndToEndTests
