// The sample's blast rooms as the game loop builds them: the zone room's blue zone, full over the
// steps round its middle and fading out towards the doors; the blast room's brew machine and the
// greeter, which rolls between its bounds within the reach of a blast at the fart's place, so that
// such a blast blows it into metal pieces wherever it is.
#include "Animation/AnimResources.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Gibs.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/ShadowZone.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Greeter.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/BrewMachine.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace BlastRoomsSceneTests {

namespace {

using BlastRoomsTest = RoomSceneTesting::CameraTableTest;

TEST_P(BlastRoomsTest, EachRoomBuildsWhatTheCameraTableSaysItHoldsWithItsDoorsOpen)
{
    using namespace RoomSceneTesting;
    ASSERT_NO_FATAL_FAILURE(ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
         {"zones", CountOfClass<ShadowZone>},
         {"machines", CountOfType<BrewMachine, MivoTypes::eBrewMachine_13>},
         {"greeters", CountOfType<Greeter, MivoTypes::eGreeter_64>}},
        {
            // The doors: the door back, the orb room's, the blast room's, the guard dog room's, the
            // territorial beast room's, the web room's and the crawler room's.
            {Fixtures::kSampleZoneCamera, {7, 1, 0, 0}},
            {Fixtures::kSampleBlastCamera, {1, 0, 1, 1}},
        }));
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleBlastRooms, BlastRoomsTest,
                         ::testing::Values(Fixtures::kSampleZoneCamera, Fixtures::kSampleBlastCamera));

using ZoneRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleZoneCamera>;

// A tint of 102 in each component, and what the zone makes of it where the hero
// stands: the places he stops at, a step apart, from the door back to the door on.
TEST_F(ZoneRoomTest, TheZoneTurnsTheHeroBlueOverTheStepsRoundItsMiddleAndFadesOutTowardsTheDoors)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<ShadowZone*> zones = Fixtures::ObjectsOfClass<ShadowZone>();
    ASSERT_EQ(zones.size(), 1u);
    const ShadowZone* zone = zones.front();
    ASSERT_GE(sShadowZone_dArray_5C1B80->Size(), 1);
    EXPECT_EQ(sShadowZone_dArray_5C1B80->ItemAt(0), zone);
    EXPECT_EQ(zone->mCentreX, Fixtures::SampleZoneX());
    EXPECT_EQ(zone->mHalfWidth, 100);
    EXPECT_EQ(zone->mCoreHalfWidth, 25);
    EXPECT_EQ(zone->mBlue, FP_FromInteger(Fixtures::kSampleZoneBlue));
    EXPECT_EQ(zone->mScaleKind, ShadowZone::kAllScales);

    constexpr s16 kTint = 102;
    // The hero's middle, half his height above the floor.
    const s32 y = Fixtures::SampleRoomFloorY(Fixtures::kSampleZoneCamera) - 16;
    struct Place
    {
        s16 x;
        s16 blue;
    };
    const Place places[] = {
        {Fixtures::SampleZoneDoorX(), kTint},
        {static_cast<s16>(Fixtures::SampleZoneX() - 100), kTint},
        // Two thirds of the way in: 150 times a strength of 0xAAAA, cut to 99.
        {static_cast<s16>(Fixtures::SampleZoneX() - 50), kTint + 99},
        {Fixtures::SampleZoneX(), kTint + 150},
        {static_cast<s16>(Fixtures::SampleZoneX() + 50), kTint + 99},
        {Fixtures::SampleToBlastDoorX(), kTint},
    };
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.x);
        for (const s16 plane : {s16{1}, s16{0}})
        {
            s16 r = kTint;
            s16 g = kTint;
            s16 b = kTint;
            ShadowZone::ShadowZones_Calculate_Colour_463CE0(place.x, y, plane, &r, &g, &b);
            EXPECT_EQ(r, kTint);
            EXPECT_EQ(g, kTint);
            EXPECT_EQ(b, place.blue);
        }
    }
}

// Frames the blast room runs before the blast, over the greeter's roll to both bounds and back.
class BlastRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleBlastCamera>,
                      public ::testing::WithParamInterface<s32>
{
protected:
    static Greeter* TheGreeter()
    {
        const std::vector<Greeter*> found = Fixtures::ObjectsOfType<Greeter>(MivoTypes::eGreeter_64);
        return found.empty() || found.front()->mFlags.Get(BaseGameObject::kDead) ? nullptr : found.front();
    }
};

TEST_P(BlastRoomTest, ABlastWhereTheFartGoesOffBlowsTheGreeterIntoMetalPiecesWhereverItRolls)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<BrewMachine*> machines = Fixtures::ObjectsOfType<BrewMachine>(MivoTypes::eBrewMachine_13);
    ASSERT_EQ(machines.size(), 1u);
    EXPECT_EQ(machines.front()->mBrewCount, Fixtures::kSampleBlastBrewDrinks);
    EXPECT_EQ(FP_GetExponent(machines.front()->mPosX), Fixtures::SampleBlastBrewMachineX());
    ASSERT_NE(TheGreeter(), nullptr);
    EXPECT_EQ(FP_GetExponent(TheGreeter()->mPosX), Fixtures::SampleBlastGreeterX());
    EXPECT_EQ(FP_GetExponent(TheGreeter()->mPosY), Fixtures::SampleBlastLedgeY() - 1) << "a unit above its ledge's line";
    EXPECT_TRUE(TheGreeter()->FacingRight());

    // The greeter rolls between its bounds, from 2 left of the fart to 55 right of it.
    const s32 fartX = Fixtures::SampleFartX() - 12;
    s32 least = FP_GetExponent(TheGreeter()->mPosX);
    s32 most = least;
    for (s32 i = 0; i < GetParam(); ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_NE(TheGreeter(), nullptr);
        least = std::min(least, FP_GetExponent(TheGreeter()->mPosX));
        most = std::max(most, FP_GetExponent(TheGreeter()->mPosX));
    }
    EXPECT_GE(least, fartX - 2);
    EXPECT_LE(most, fartX + 55);
    const s32 greeterX = FP_GetExponent(TheGreeter()->mPosX);

    // The fart's blast: large, 50 above the cloud, which hangs 22 below the hero's feet (he stands a
    // unit above the floor's line).
    const FixedPoint blastY = FP_FromInteger(Fixtures::SampleRoomFloorY(Fixtures::kSampleBlastCamera) - 1 + 22 - 50);
    auto* blast = mivo_new<Explosion>();
    blast->ctor_4A1200(FP_FromInteger(fartX), blastY, FP_FromInteger(1), 0);
    ASSERT_TRUE(RunUntil([] { return TheGreeter() == nullptr; }, 12)) << "the greeter at " << greeterX;
    std::vector<const Gibs*> metal;
    for (const Gibs* gibs : Fixtures::ObjectsOfClass<Gibs>())
    {
        if (gibs->mAnimation.mFrameTableOffset == static_cast<u32>(AnimRec_Mivo(25).mFrameTableOffset))
        {
            metal.push_back(gibs);
        }
    }
    ASSERT_EQ(metal.size(), 1u) << "the greeter's metal pieces";
    EXPECT_EQ(metal.front()->mPartCount, 4);
}

// The greeter turns at a bound about every 20 frames.
INSTANTIATE_TEST_SUITE_P(GreeterOnItsRoll, BlastRoomTest, ::testing::Values(0, 8, 16, 24, 32, 40, 48));

} // namespace

} // namespace BlastRoomsSceneTests
