// The rock: its making with palette and shadow, the flight of a thrown rock and of one out of a
// sack, bounces off floors, ceilings, walls and objects with their sounds, rolling to a grid column
// and glinting, the drop out of the world, and its save record.
#include "Hazards/Rock.hpp"

#include "Core/ByteReader.hpp"
#include "Core/Grid.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Shadow.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/PathTables.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Psx/Psx.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Hazards/ThrowableTestSupport.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/RockFiles.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace RockTests {

namespace {

// Sound ids, used with VolumesOf to pick one kind of sound out of the recorded calls. kObjectHit
// goes with striking a target, kBounce with floors, ceilings and walls.
constexpr s32 kObjectHit = 24;
constexpr s32 kBounce = 26;

// The camera is cell (1, 0): x 375 to 742, y 0 to 239.
constexpr s32 kInViewX = 500;
// Left of the camera's 375, with room for the one or two steps a test takes: a rock here stays out
// of view even after moving right by 1.
constexpr s32 kOutOfViewX = 100;
constexpr s16 kFloorY = 200;

using States = RockStates;
using Seen = ThrowableTesting::StruckTarget;
using ThrowableTesting::MadeNoise;
using ThrowableTesting::Saved;
using ThrowableTesting::VolumesOf;

// Supplies each rock test with a living world, the rock's art already in memory, and helpers that
// make, throw and inspect rocks. Tests often write a rock's state and speeds straight into its
// fields, then run single frames, so that one update can be checked against exact numbers.
class RockTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        // The base class comes first: the art below is put in the heap of the world that it sets
        // up.
        LivingWorldTest::SetUp();
        gpThrowableArray_5D1E2C = nullptr;
        mRockAnim = PutInHeap(Fixtures::WriteAnimResource(Fixtures::RockAnimation()).bytes, Fixtures::kRockResourceId);
    }

    // The array pointer is global and outlives the fixture, so it is cleared again once the base
    // class has finished; otherwise a test that leaves one behind would hand it on to the next.
    void TearDown() override
    {
        LivingWorldTest::TearDown();
        gpThrowableArray_5D1E2C = nullptr;
    }

    // Making a rock takes two steps, allocation and then the explicit constructor call, and it
    // must not be used between them. The position is in whole pixels, so tests that need a
    // fraction overwrite mPosX or mPosY afterwards. The result is still hidden and in state 0.
    static Rock* NewRock(s32 x, s32 y, s16 count = 0)
    {
        auto* rock = mivo_new<Rock>();
        rock->ctor_49E150(FP(x), FP(y), count);
        return rock;
    }

    // The count decides what the throw does: the default 0 gives a rock in eBouncing_4, any count
    // used here above 0 gives one in eFallingOutOfRockSack_1. Flight tests leave it out, sack
    // tests pass it.
    static Rock* Thrown(s32 x, s32 y, FixedPoint vx, FixedPoint vy, s16 count = 0)
    {
        Rock* rock = NewRock(x, y, count);
        rock->vThrow(vx, vy);
        return rock;
    }

    // A floor across the whole path at the height.
    void UseFloor(s16 y = kFloorY) { UseWorld({LivingWorld::Floor(0, 1100, y)}, {}); }

    // The rays place a rock within a fraction of the line they met.
    static void ExpectOnLineAt(FixedPoint y, s32 lineY) { EXPECT_NEAR(FP_GetDouble(y), lineY, 0.1); }

    // Reads the colours back from where the animation's palette was uploaded, not from the
    // resource. The comparison therefore covers the upload as well as the choice of palette.
    static std::vector<u16> PaletteOf(const Rock* rock)
    {
        std::vector<u16> colours(Fixtures::kRockPaletteColours);
        Pal_Copy_483560(PSX_Point{rock->mAnimation.mPalX, rock->mAnimation.mPalY},
                        static_cast<s16>(Fixtures::kRockPaletteColours), colours.data(), nullptr);
        return colours;
    }

    // The handle to the art loaded in SetUp, kept so that a test can free it and make the rock
    // load its own.
    u8** mRockAnim = nullptr;
};

// ---- Making ----

TEST_F(RockTest, OnARockPathTheFactoryMakesAHiddenRockWithItsShadowAndItsOwnPalette)
{
    // The factory picks the kind of throwable by the path's overlay, so this must be set before
    // the call; the cast further down proves that the choice was a rock.
    gMap_5C3030.overlayId = 4;
    BaseThrowable* made = Make_Throwable_49AF30(FP(kInViewX), FP(150), 3);
    ASSERT_NE(made, nullptr);
    auto* rock = dynamic_cast<Rock*>(made);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->Type(), MivoTypes::eRock_105);
    EXPECT_FALSE(rock->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(rock->mFlags.Get(BaseGameObject::kInteractive));
    EXPECT_FALSE(rock->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << "hidden until thrown";
    EXPECT_FALSE(rock->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
    EXPECT_EQ(rock->mAnimation.mFrameTableOffset, 488u);
    EXPECT_EQ(rock->mCount, 3);
    EXPECT_EQ(rock->mState, States::eNone_0);
    EXPECT_EQ(rock->mPrevX, FP(kInViewX));
    EXPECT_EQ(rock->mPrevY, FP(150));
    EXPECT_NE(rock->mShadow, nullptr);

    // Without the "Palt" resource the frame's own colours are loaded; with it, the resource's.
    const std::vector<u16> own = PaletteOf(rock);
    // ASSERT rather than EXPECT ends the test at the first wrong colour, so a wrong palette gives
    // one message with its index instead of one for each colour.
    for (u32 i = 0; i < Fixtures::kRockPaletteColours; ++i)
    {
        ASSERT_EQ(own[i], Fixtures::RockFrameColour(i)) << i;
    }
    const std::vector<u8> palt = Fixtures::RockPalette();
    // Allocated only now, after the first rock was made without it. From here on a newly made rock
    // finds the palette in memory and takes its colours from there.
    u8** pal = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Palt, Fixtures::kRockResourceId,
                                                          static_cast<u32>(palt.size()));
    ASSERT_NE(pal, nullptr);
    std::memcpy(*pal, palt.data(), palt.size());
    const std::vector<u16> loaded = PaletteOf(NewRock(kInViewX, 150));
    for (u32 i = 0; i < Fixtures::kRockPaletteColours; ++i)
    {
        ASSERT_EQ(loaded[i], Fixtures::RockPaltColour(i)) << i;
    }
}

TEST_F(RockTest, ARockWhoseArtIsNotInMemoryLoadsTheRockPathsFilesAndTheirPalette)
{
    // Undoes the load from SetUp. The check that follows matters: if the art were still in memory,
    // the rock would have no need of the files and the test would pass without trying them.
    ResourceManager::FreeResource_49C330(mRockAnim);
    ASSERT_EQ(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, Fixtures::kRockResourceId, 0, 0),
              nullptr);
    // The world's path is a rock path.
    ThrowableTesting::ThrowablePathFiles files(Fixtures::RockFiles(), 4);
    ASSERT_TRUE(files.ok());

    // The files object has to be in scope still when this runs, since making the rock is what sets
    // off the loading.
    Rock* rock = NewRock(kInViewX, 150, 1);
    EXPECT_FALSE(rock->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(rock->mAnimation.mFrameTableOffset, 488u);
    const std::vector<u16> colours = PaletteOf(rock);
    for (u32 i = 0; i < Fixtures::kRockPaletteColours; ++i)
    {
        ASSERT_EQ(colours[i], Fixtures::RockPaltColour(i)) << i;
    }
    Destroy(rock);
}

TEST_F(RockTest, AThrownPickUpFliesOutOfItsSackAndAThrownRockOfNoCountIsTheHeros)
{
    // The counts 1 and 5 show that the size of the count makes no difference to the state, only
    // whether there is one.
    const struct
    {
        s16 count;
        States state;
    } cases[] = {{1, States::eFallingOutOfRockSack_1}, {5, States::eFallingOutOfRockSack_1}, {0, States::eBouncing_4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        Rock* rock = Thrown(kInViewX, 100, FP(3), FP(-4), c.count);
        EXPECT_EQ(rock->mState, c.state);
        EXPECT_EQ(rock->mVelocityX, FP(3));
        EXPECT_EQ(rock->mVelocityY, FP(-4));
        EXPECT_TRUE(rock->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        Destroy(rock);
    }

    // The hero may throw a rock only while it is his in flight; it falls only while it drops out.
    for (s16 state = 0; state <= 5; ++state)
    {
        Rock* rock = NewRock(kInViewX, 100);
        rock->mState = static_cast<States>(state);
        EXPECT_EQ(rock->vCanThrow(), state == 4) << state;
        EXPECT_EQ(rock->vIsFalling(), state == 5) << state;
        Destroy(rock);
    }
}

// ---- Flight ----

TEST_F(RockTest, AFloorBounceHalvesBothSpeedsAndGrowsQuieterWithEachBounce)
{
    // The volume follows the bounces made before this landing: 80 less 20 for each, never under
    // 40. Three earlier bounces would give 80 - 60 = 20, but the result is held at 40.
    const struct
    {
        s16 bounces;
        s16 volume;
    } cases[] = {{0, 80}, {1, 60}, {2, 40}, {3, 40}, {6, 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bounces);
        UseFloor();
        // Lands this update at vy 10.01.
        Rock* rock = Thrown(kInViewX, 195, FP(4), FP(9));
        // Set after the throw and before the frame, because the landing reads the old count for
        // its volume and then adds one.
        rock->mBounceCount = c.bounces;
        Fixtures::SoundCalls sounds;
        Frame(rock);
        EXPECT_TRUE(MadeNoise(rock));
        EXPECT_EQ(rock->mState, States::eBouncing_4);
        ExpectOnLineAt(rock->mPosY, kFloorY);
        EXPECT_EQ(rock->mPosX, FP(kInViewX + 4)) << "x stays where the step took it";
        EXPECT_EQ(rock->mVelocityX, FP(2));
        // The raw value 0x1028F is one update's gravity, 66191 / 65536 or about 1.01. Gravity is
        // added before the bounce, so 9 becomes 10.01 and half of it comes back as about -5.005.
        // Using the same fixed-point operations as the expected result allows an exact comparison.
        EXPECT_EQ(rock->mVelocityY, -FP_Divide(FP(9) + FP_FromRaw(0x1028F), FP(2)));
        EXPECT_EQ(rock->mBounceCount, c.bounces + 1);
        EXPECT_EQ(VolumesOf(sounds, kBounce), (std::vector<s16>{c.volume}));
        Destroy(rock);
    }
}

// From -200 to the floor at 200 takes 28 updates, so the first landing is at about 28 * 1.01 =
// 28.28, just under the limit of 30 at which a thrown rock would leave the world. Each bounce
// halves the speed, so the next landings come at roughly 14 and 7, and the fourth falls below 5.
TEST_F(RockTest, AThrownRockBouncesUntilItLandsSlowerThanFiveThenDropsThroughTheFloorAndIsGone)
{
    UseFloor();
    // Dropped from above the camera, so that it lands fast enough for three bounces.
    Rock* rock = Thrown(kInViewX, -200, FP(0), FP(0));
    Fixtures::SoundCalls sounds;
    std::vector<FixedPoint> landings;
    s32 frames = 0;
    // The frame limit only keeps a rock that never settles from hanging the test; the ASSERT on
    // the state after the loop reports it.
    while (rock->mState == States::eBouncing_4 && frames++ < 200)
    {
        const FixedPoint before = rock->mVelocityY;
        Frame(rock);
        // A bounce is recognised by its sign change: falling before the frame, rising after it.
        // The landing speed itself is never visible between frames, so it is rebuilt as the old
        // speed plus one gravity.
        if (before >= FP(0) && rock->mVelocityY < FP(0))
        {
            landings.push_back(before + FP_FromRaw(0x1028F));
        }
    }
    ASSERT_EQ(rock->mState, States::eFallingOutOfWorld_5);
    ASSERT_EQ(landings.size(), 3u);
    for (const FixedPoint v : landings)
    {
        EXPECT_GE(v, FP(5));
    }
    EXPECT_EQ(VolumesOf(sounds, kBounce), (std::vector<s16>{80, 60, 40}));
    EXPECT_LT(rock->mVelocityY, FP(5)) << "the settling landing";
    // The settling landing neither sounds nor counts as a bounce, so count, landings and sounds
    // agree on three.
    EXPECT_EQ(rock->mBounceCount, 3);

    // It falls on through the floor and is gone once it has left the camera.
    sounds.Clear();
    // The drop is only some 40 pixels from the floor to the camera's lower edge, and the rock
    // gains speed all the way, so 50 frames are ample.
    s32 drop = 0;
    while (!rock->mFlags.Get(BaseGameObject::kDead) && drop++ < 50)
    {
        Frame(rock);
        if (!rock->mFlags.Get(BaseGameObject::kDead))
        {
            ASSERT_LT(FP_GetExponent(rock->mPosY), 240) << "alive only while in view";
        }
    }
    EXPECT_TRUE(rock->mFlags.Get(BaseGameObject::kDead));
    EXPECT_GE(FP_GetExponent(rock->mPosY), 240);
    EXPECT_TRUE(sounds.Definitions().empty());
}

// The upward speed of 1 nearly cancels gravity, leaving about 0.01 a frame, so each case is tested
// almost where it starts. From -100, the point 240 below is near 140 and in view; from -242 it is
// at -1.99 and out of view.
TEST_F(RockTest, ADroppingRockLivesWhileItOrThePoint240BelowItIsInView)
{
    const struct
    {
        const char* what;
        s32 x;
        s32 y;
        bool alive;
    } cases[] = {
        {"in view", kInViewX, 100, true},
        {"above the camera, 240 below it in view", kInViewX, -100, true},
        {"far above the camera", kInViewX, -300, false},
        // The update moves it 0.01 down: 240 below -240.99 lies a fraction above the camera's
        // top, and the whole part of that still counts as in view.
        {"240 below it at the camera's top", kInViewX, -241, true},
        {"240 below it a row above the camera's top", kInViewX, -242, false},
        {"below the camera", kInViewX, 300, false},
        {"beside the camera", kOutOfViewX, 100, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rock* rock = NewRock(c.x, c.y);
        rock->mState = States::eFallingOutOfWorld_5;
        // The x speed of 1 shows that sideways movement goes on during the drop; it is too small
        // to carry a case across the camera's edge.
        rock->mVelocityX = FP(1);
        rock->mVelocityY = FP(-1);
        Frame(rock);
        EXPECT_EQ(rock->mVelocityY, FP(-1) + FP_FromRaw(0x1028F));
        EXPECT_EQ(rock->mPosX, FP(c.x + 1));
        EXPECT_EQ(rock->mPosY, FP(c.y) + rock->mVelocityY);
        EXPECT_EQ(!rock->mFlags.Get(BaseGameObject::kDead), c.alive);
        Destroy(rock);
    }
}

// The two kinds test the limit at different moments. From 29.5 gravity gives 30.51: the thrown
// rock changes state in that same update, while the sack's rock looks at its speed before gravity
// is added and so dies one update later.
TEST_F(RockTest, FallingFasterThanThirtyASacksRockDiesAndAThrownOneDropsOutOfTheWorld)
{
    const struct
    {
        const char* what;
        States state;
        FixedPoint vy;
        bool deadAfterFirst;
        States afterFirst;
        bool deadAfterSecond;
    } cases[] = {
        // 29.5 is not yet too fast, but the update's gravity makes it so.
        {"out of a sack", States::eFallingOutOfRockSack_1, FP_FromDouble(29.5), false, States::eFallingOutOfRockSack_1,
         true},
        {"out of a sack, already too fast", States::eFallingOutOfRockSack_1, FP(31), true,
         States::eFallingOutOfRockSack_1, true},
        {"thrown", States::eBouncing_4, FP_FromDouble(29.5), false, States::eFallingOutOfWorld_5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The start at -200 keeps the thrown rock alive through both frames. After the second it
        // is near -138, so the point 240 below it, near 102, is in view and the dropping state
        // does not end it.
        Rock* rock = NewRock(kInViewX, -200);
        rock->mState = c.state;
        rock->mVelocityY = c.vy;
        Frame(rock);
        EXPECT_EQ(rock->mFlags.Get(BaseGameObject::kDead), c.deadAfterFirst);
        EXPECT_EQ(rock->mState, c.afterFirst);
        EXPECT_EQ(rock->mPosY, FP(-200) + c.vy + FP_FromRaw(0x1028F)) << "the step moves it all the same";
        Frame(rock);
        EXPECT_EQ(rock->mFlags.Get(BaseGameObject::kDead), c.deadAfterSecond);
        Destroy(rock);
    }
}

// The first step goes from 195 to 205.01 and crosses the floor at 200 unmet. The second adds about
// 11.02 and reaches 216.03; starting below the line, it can no longer cross it from above.
TEST_F(RockTest, AFloorMetOutOfViewIsNotMetThatFrameAndTheRockFallsThrough)
{
    for (const States state : {States::eBouncing_4, States::eFallingOutOfRockSack_1})
    {
        SCOPED_TRACE(static_cast<s32>(state));
        UseFloor();
        Rock* rock = NewRock(kOutOfViewX, 195);
        rock->mState = state;
        rock->mVelocityY = FP(9);
        Fixtures::SoundCalls sounds;
        Frame(rock);
        EXPECT_EQ(rock->mState, state);
        EXPECT_EQ(rock->mVelocityY, FP(9) + FP_FromRaw(0x1028F));
        EXPECT_GT(rock->mPosY, FP(kFloorY));
        EXPECT_EQ(rock->mBounceCount, 0);
        Frame(rock);
        EXPECT_GT(rock->mPosY, FP(kFloorY + 10)) << "below the floor now, it keeps falling";
        EXPECT_TRUE(VolumesOf(sounds, kBounce).empty());
        Destroy(rock);
    }
}

TEST_F(RockTest, ACeilingSendsARisingRockBackDownAndIsPassedByAFallingOne)
{
    for (const bool rising : {true, false})
    {
        SCOPED_TRACE(rising ? "rising" : "falling");
        UseWorld({LivingWorld::Line(0, 100, 1100, 100, 3)}, {});
        // Both steps cross the line at 100, so only the direction differs. Rising, 110 goes at
        // -10.99 to 99.01; falling, 96 goes at 6.01 to 102.01.
        Rock* rock = Thrown(kInViewX, rising ? 110 : 96, FP(0), rising ? FP(-12) : FP(5));
        // A count of 1 gives the ceiling's sound a volume of 60, which shows that it reads the
        // count of floor bounces although it leaves it unchanged.
        rock->mBounceCount = 1;
        Fixtures::SoundCalls sounds;
        Frame(rock);
        if (rising)
        {
            ExpectOnLineAt(rock->mPosY, 100);
            EXPECT_EQ(rock->mVelocityY, -FP_Divide(FP(-12) + FP_FromRaw(0x1028F), FP(2)));
            EXPECT_EQ(VolumesOf(sounds, kBounce), (std::vector<s16>{60}));
            EXPECT_TRUE(MadeNoise(rock));
        }
        else
        {
            EXPECT_GT(rock->mPosY, FP(100));
            EXPECT_TRUE(VolumesOf(sounds, kBounce).empty());
        }
        EXPECT_EQ(rock->mBounceCount, 1) << "only floor bounces count";
        Destroy(rock);
    }
}

// The first step would take the rock from 500 to 520, so it is stopped at 510 and turned to -10.
// Three more frames bring it to 480, past the wall at 490, which it meets from the wrong side.
TEST_F(RockTest, AWallSendsTheRockBackAtHalfSpeedAndSoundsQuieterAfterEachFloorBounce)
{
    const struct
    {
        s16 bounces;
        s16 volume;
    } cases[] = {{0, 80}, {1, 60}, {2, 40}, {4, 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bounces);
        // A wall met moving right (type 2); one of type 1 only stops a rock moving left.
        UseWorld({LivingWorld::Line(510, 0, 510, 240, 2), LivingWorld::Line(490, 0, 490, 240, 2)}, {});
        Rock* rock = Thrown(kInViewX, 100, FP(20), FP(0));
        rock->mBounceCount = c.bounces;
        Fixtures::SoundCalls sounds;
        Frame(rock);
        EXPECT_EQ(rock->mPosX, FP(510));
        EXPECT_EQ(rock->mVelocityX, FP(-10));
        EXPECT_EQ(VolumesOf(sounds, kBounce), (std::vector<s16>{c.volume}));
        EXPECT_TRUE(MadeNoise(rock));
        EXPECT_EQ(rock->mBounceCount, c.bounces);
        // Back towards the other type-2 wall, moving left: passed in silence.
        sounds.Clear();
        Frame(rock);
        Frame(rock);
        Frame(rock);
        EXPECT_LT(rock->mPosX, FP(490));
        EXPECT_TRUE(VolumesOf(sounds, kBounce).empty());
        Destroy(rock);
    }
}

// The step leads from (500, 100) to (504, 110.01). On a hit only the coordinate of the struck side
// is put back and only that speed is reversed and halved: from the side x returns to 500 and vx
// becomes -2, from above y returns to 100 and vy becomes about -5.005.
TEST_F(RockTest, ARockInFlightBouncesOffTheFirstThrowableTargetAndTellsIt)
{
    const struct
    {
        const char* what;
        s32 targetX;
        bool target;
        FixedPoint scale;
        bool hit;
        bool sideways;
    } cases[] = {
        // The target's box is 10 wide: from beyond its left edge it is a side hit.
        {"from the side", kInViewX + 10, true, FP(1), true, true},
        {"from above", kInViewX + 3, true, FP(1), true, false},
        {"no throwable target", kInViewX + 3, false, FP(1), false, false},
        {"a target on the other plane", kInViewX + 3, true, LivingWorld::Half(), false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* target = mivo_new<Seen>();
        target->Make(mAnim, FP(c.targetX), FP(130), c.scale, MivoTypes::eNone_0);
        // The plane is kept apart from the sprite scale, 1 for full size and 0 for half, so both
        // must be set alike or the target would stand on one plane and be drawn for the other.
        target->mScale = FP_Equal(c.scale, FP(1)) ? 1 : 0;
        target->mFlags.Set(BaseGameObject::kHitByThrowables, c.target);
        Rock* rock = Thrown(kInViewX, 100, FP(4), FP(9));
        Fixtures::SoundCalls sounds;
        Frame(rock);
        const FixedPoint vy = FP(9) + FP_FromRaw(0x1028F);
        EXPECT_EQ(target->mFrom, c.hit ? rock : nullptr);
        EXPECT_EQ(VolumesOf(sounds, kObjectHit), c.hit ? std::vector<s16>{80} : std::vector<s16>{});
        if (!c.hit)
        {
            EXPECT_EQ(rock->mVelocityX, FP(4));
            EXPECT_EQ(rock->mVelocityY, vy);
        }
        else if (c.sideways)
        {
            EXPECT_EQ(rock->mPosX, FP(kInViewX));
            EXPECT_EQ(rock->mVelocityX, FP(-2));
            EXPECT_EQ(rock->mVelocityY, vy);
        }
        else
        {
            EXPECT_EQ(rock->mPosY, FP(100));
            EXPECT_EQ(rock->mVelocityY, -FP_Divide(vy, FP(2)));
            EXPECT_EQ(rock->mVelocityX, FP(4));
        }
        Destroy(rock);
        Destroy(target);
    }
}

// ---- Out of a sack: landing, rolling and resting ----

TEST_F(RockTest, ASacksRockLandingSlowerThanOneRollsOnAtLeastAtACrawl)
{
    // Only the size of the speed is raised to 1; its sign is kept, and a standstill counts as
    // moving right. Speeds of 1 or more pass unchanged, and -0.999 lies just inside the limit.
    const struct
    {
        FixedPoint vx;
        FixedPoint rolling;
    } cases[] = {
        {FP(0), FP(1)},
        {FP_FromDouble(0.3), FP(1)},
        {FP_FromDouble(-0.3), FP(-1)},
        {FP_FromDouble(-0.999), FP(-1)},
        {FP(2), FP(2)},
        {FP(-3), FP(-3)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(FP_GetDouble(c.vx));
        UseFloor();
        // Lands this update at vy 0.51.
        Rock* rock = Thrown(kInViewX, kFloorY, c.vx, FP_FromDouble(-0.5), 2);
        // NewRock takes whole pixels only, so the height is corrected here. From 199.9 the step of
        // 0.51 ends at 200.41 and crosses the floor, with a landing speed below 1.
        rock->mPosY = FP(kFloorY) - FP_FromDouble(0.1);
        Fixtures::SoundCalls sounds;
        Frame(rock);
        EXPECT_EQ(rock->mState, States::eRolling_2);
        EXPECT_EQ(rock->mVelocityX, c.rolling);
        ExpectOnLineAt(rock->mPosY, kFloorY);
        EXPECT_EQ(rock->mCollisionLine, LineAt(0));
        EXPECT_TRUE(sounds.Definitions().empty());
        Destroy(rock);
    }
}

TEST_F(RockTest, ASacksRockBouncesRollsToAGridColumnRestsThereAndGlints)
{
    // The glint is a particle with its own animation, which has to be in memory before the rock
    // can make one.
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kOrbParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kOrbParticleAnimId).mResourceId));
    UseFloor();
    // Running frames does not move this counter, so it stays at 500 through the whole roll and the
    // test alone decides when the glint falls due.
    sGnFrame_5C1B84 = 500;
    Rock* rock = Thrown(kInViewX, 170, FP(3), FP(-6), 2);
    Fixtures::SoundCalls sounds;
    s32 frames = 0;
    // Besides the frame limit, each pass checks that the rock is alive, since a dead one would
    // never reach the ground state.
    while (rock->mState != States::eOnGround_3 && frames++ < 400)
    {
        Frame(rock);
        ASSERT_FALSE(rock->mFlags.Get(BaseGameObject::kDead));
    }
    ASSERT_EQ(rock->mState, States::eOnGround_3);
    const std::vector<s16> volumes = VolumesOf(sounds, kBounce);
    ASSERT_GE(volumes.size(), 3u);
    EXPECT_EQ(volumes[0], 80);
    EXPECT_EQ(volumes[1], 60);
    for (std::size_t i = 2; i < volumes.size(); ++i)
    {
        EXPECT_EQ(volumes[i], 40);
    }
    const s32 column = SnapToXGrid_449930(FP(1), FP_GetExponent(rock->mPosX));
    EXPECT_LE(FP_Abs(rock->mPosX - FP(column)), FP(1));
    ExpectOnLineAt(rock->mPosY, kFloorY);
    EXPECT_EQ(rock->mVelocityX, FP(0));
    EXPECT_TRUE(rock->mFlags.Get(BaseGameObject::kInteractive));
    EXPECT_EQ(rock->mInteractionRectX1, rock->mPosX - FP_FromDouble(12.5));
    EXPECT_EQ(rock->mInteractionRectY1, rock->mPosY - FP(25));
    EXPECT_FALSE(rock->mAnimation.mAnimFlags & AnimationBase::eBit8_Loop);
    EXPECT_EQ(rock->mNextSparkleFrame, 500);

    // Not in the frame it came to rest, but in the next.
    Frame(rock);
    EXPECT_TRUE(Fixtures::ObjectsOfClass<Particle>().empty());
    // The glint comes once the counter has passed mNextSparkleFrame: at 500 against 500 nothing
    // happens, at 501 one particle appears. The next is then put off by at least 60 frames, hence
    // 561.
    sGnFrame_5C1B84 = 501;
    Frame(rock);
    EXPECT_EQ(Fixtures::ObjectsOfClass<Particle>().size(), 1u);
    EXPECT_GE(rock->mNextSparkleFrame, 561);
    // Coming to rest and glinting leave the count alone, so the pick-up is still worth its two
    // rocks.
    EXPECT_EQ(rock->mCount, 2);
}

TEST_F(RockTest, ARollingRockThatRunsOffAnEdgeFallsAsAThrownRock)
{
    // A line end well away from a grid column, so that the rock does not settle first.
    s32 end = 520;
    while (std::abs(SnapToXGrid_449930(FP(1), end) - end) < 4)
    {
        ++end;
    }
    // From half a pixel before the end both speeds carry the rock over it in one step: 2 takes it
    // 1.5 beyond, 0.75 only 0.25 beyond.
    for (const FixedPoint vx : {FP(2), FP_FromDouble(0.75)})
    {
        SCOPED_TRACE(FP_GetDouble(vx));
        UseWorld({LivingWorld::Floor(kInViewX - 100, static_cast<s16>(end), kFloorY)}, {});
        Rock* rock = NewRock(end, kFloorY, 2);
        rock->mPosX = FP(end) - FP_FromDouble(0.5);
        rock->mCollisionLine = LineAt(0);
        rock->mState = States::eRolling_2;
        rock->mVelocityX = vx;
        // A rolling rock set up by hand still has the looping flag on. It is cleared here so that
        // the check after the frame can see the fall turn it on again.
        rock->mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
        Frame(rock);
        EXPECT_EQ(rock->mState, States::eBouncing_4);
        EXPECT_EQ(rock->mCollisionLine, nullptr);
        EXPECT_TRUE(rock->mAnimation.mAnimFlags & AnimationBase::eBit8_Loop);
        Destroy(rock);
    }
}

// ---- Its end ----

TEST_F(RockTest, ADeathResetEndsTheRockAndOnlyAChangeOfPathDoes)
{
    Rock* rock = Thrown(kInViewX, 100, FP(0), FP(0));
    RaisedLastFrame(kEventDeathReset, rock);
    rock->vUpdate();
    EXPECT_TRUE(rock->mFlags.Get(BaseGameObject::kDead));
    EXPECT_GT(rock->mPosY, FP(100)) << "the update goes on";

    Rock* other = NewRock(kInViewX, 100);
    // First the next level and path equal the current ones, so the rock must survive the call;
    // then the path alone differs, which is enough to end it.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    other->vScreenChanged();
    EXPECT_FALSE(other->mFlags.Get(BaseGameObject::kDead));
    gMap_5C3030.nextPath = 2;
    other->vScreenChanged();
    EXPECT_TRUE(other->mFlags.Get(BaseGameObject::kDead));
}

// ---- Save record ----

Rock* LastRock()
{
    return ThrowableTesting::Newest<Rock>(MivoTypes::eRock_105);
}

// A record is written, read into a second rock, and written again from that one. Comparing the two
// records covers the saved fields at once, while fields outside the record, such as the next
// glint, need checks of their own.
TEST_F(RockTest, ASavedRockComesBackByteForByte)
{
    UseWorld({LivingWorld::Floor(0, 1100, 200), LivingWorld::Floor(0, 1100, 220, true)}, {});
    const struct
    {
        const char* what;
        bool half;
        bool onLine;
        States state;
        s16 count;
    } cases[] = {
        {"thrown, in flight", false, false, States::eBouncing_4, 0},
        {"rolling on a line", false, true, States::eRolling_2, 2},
        {"a half-size pick-up at rest", true, true, States::eOnGround_3, 3},
        {"dropping out of the world", false, false, States::eFallingOutOfWorld_5, 0},
    };
    sGnFrame_5C1B84 = 77;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rock* rock = NewRock(kInViewX, c.half ? 220 : 200, c.count);
        rock->mSpriteScale = c.half ? LivingWorld::Half() : FP(1);
        rock->mScale = c.half ? 0 : 1;
        rock->mState = c.state;
        rock->mBounceCount = 3;
        rock->mVelocityX = FP_FromRaw(0x18000);
        rock->mVelocityY = FP_FromRaw(-0x4000);
        // Raw values with fractions reveal any rounding on the way: 0x1F43456 is 500 and about
        // 0.2, 0xC80001 is 200 and the smallest step there is.
        rock->mPrevX = FP_FromRaw(0x1F43456);
        rock->mPrevY = FP_FromRaw(0xC80001);
        rock->mNextSparkleFrame = 9999;
        rock->mCollisionLine = c.onLine ? LineAt(c.half ? 1 : 0) : nullptr;
        rock->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        if (c.state == States::eOnGround_3)
        {
            // The resting state was written by hand, without the roll that leads to it, so this
            // part of coming to rest must be called by hand too, before the record is taken.
            rock->BecomeCollectable();
        }
        const std::vector<u8> first = Saved(rock);
        ByteReader in(first.data(), first.size());
        in.Seek(40);
        // The record holds the kind of line, not a pointer: 0 for the floor, 4 for the background
        // floor and -1 for none.
        EXPECT_EQ(in.S16(), c.onLine ? (c.half ? 4 : 0) : -1);
        in.Seek(32);
        EXPECT_EQ(in.U16() & ~0xFu, 0u) << "no bits of its own";

        EXPECT_EQ(Rock::CreateFromSaveState(first.data(), first.size()), 56);
        Rock* back = LastRock();
        // Guards against finding the original again, which would make the comparisons below pass
        // trivially.
        ASSERT_NE(back, rock);
        EXPECT_EQ(back->mScale, c.half ? 0 : 1);
        EXPECT_EQ(back->mNextSparkleFrame, 77) << "a restored rock glints from now on";
        EXPECT_EQ(back->mPlatformId, -1);
        EXPECT_EQ(back->mAccounted, 0);
        // Reading the record does not yet give the rock its line. This second step finds it, and
        // it must come before the rock is saved again, because the line's kind is part of the
        // record.
        back->RestoreCollisionLineAfterLoad();
        EXPECT_EQ(back->mCollisionLine, rock->mCollisionLine);
        EXPECT_EQ(Saved(back), first);
        Destroy(back);
        Destroy(rock);
    }
    // The load table reads type 105 with it.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(105);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &Rock::CreateFromSaveState);
    EXPECT_EQ(entry->bytes, 56);
}

TEST_F(RockTest, ARestoredHalfSizeRockLandsOnBackgroundLinesOnly)
{
    UseWorld({LivingWorld::Floor(0, 1100, 200), LivingWorld::Floor(0, 1100, 220, true)}, {});
    Fixtures::RockSaveFields fields;
    fields.x = kInViewX << 16;
    fields.y = 150 << 16;
    // Half of 0x10000, the fixed-point 1, and so a sprite scale of 0.5.
    fields.spriteScale = 0x8000;
    fields.count = 1;
    fields.state = static_cast<s16>(States::eFallingOutOfRockSack_1);
    const std::vector<u8> record = Fixtures::RockSaveRecord(fields);
    Rock::CreateFromSaveState(record.data(), record.size());
    Rock* rock = LastRock();
    ASSERT_NE(rock, nullptr);
    for (s32 i = 0; i < 200 && rock->mState != States::eOnGround_3; ++i)
    {
        Frame(rock);
    }
    EXPECT_EQ(rock->mState, States::eOnGround_3);
    EXPECT_EQ(rock->mCollisionLine, LineAt(1));
    ExpectOnLineAt(rock->mPosY, 220);
}

TEST_F(RockTest, ARockRecordTheGameNeverWritesIsRefused)
{
    // The checks are shared between throwables; what is specific to the rock is passed in here,
    // namely its type, the fields and builder of its record, and the reader that has to refuse
    // them.
    ThrowableTesting::ExpectUnwrittenRecordsRefused<Rock, Fixtures::RockSaveFields>(
        MivoTypes::eRock_105, "Rock", 5, &Fixtures::RockSaveRecord, &Rock::CreateFromSaveState);
}

} // namespace

} // namespace RockTests
