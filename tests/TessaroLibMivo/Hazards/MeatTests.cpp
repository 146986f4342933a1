// Meat: where it lands and rests, walls and ceilings, the objects it strikes and those it passes,
// lifts and trap doors, rotting out of view, standing still while the camera swaps, and its save
// record.
#include "Hazards/Meat.hpp"

#include "Core/ByteReader.hpp"
#include "Core/Grid.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/PathTables.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Hazards/ThrowableTestSupport.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/MeatFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace MeatTests {

namespace {

using States = MeatStates;
using Effect = Fixtures::SoundCalls::Effect;
using Seen = ThrowableTesting::StruckTarget;
using ThrowableTesting::MadeNoise;
using ThrowableTesting::Saved;

// The meat's thud: effect 36 at its own volume, pitch -650, full scale.
const Effect kThud{36, 0, -650, 0x10000};

// Fixture for the meat tests: it builds pieces through the constructor, throws them, steps them
// and picks their thuds out of the recorded sounds. The meat animation goes into the heap before a
// test body runs, so the constructor finds its art without reading a file.
class MeatTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // With no throwable array and no camera swapper counted, a test starts from known globals;
        // a swapper count above zero would freeze the pieces.
        gpThrowableArray_5D1E2C = nullptr;
        sNum_CamSwappers_5C1B66 = 0;
        mArt = PutInHeap(Fixtures::WriteAnimResource(Fixtures::MeatAnimation()).bytes, Fixtures::kMeatResourceId);
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        gpThrowableArray_5D1E2C = nullptr;
        // The path tables are built again and both globals cleared, so that what a test changed in
        // them does not reach the next one.
        Path_Init_Tables();
        sNum_CamSwappers_5C1B66 = 0;
    }

    // The scales are written after the constructor has run, so they replace whatever it chose. The
    // count decides what a later vThrow does: zero gives a piece in free flight, above zero one
    // that comes out of a sack.
    static Meat* NewMeat(s32 x, s32 y, s16 count = 0, FixedPoint spriteScale = FP(1), s16 scale = 1)
    {
        auto* meat = mivo_new<Meat>();
        meat->ctor_4694A0(FP(x), FP(y), count);
        meat->mSpriteScale = spriteScale;
        meat->mScale = scale;
        return meat;
    }

    // The count stays at its default of zero, so vThrow leads to eThrown_2, the state in which a
    // piece strikes objects.
    static Meat* Thrown(s32 x, s32 y, FixedPoint vx, FixedPoint vy)
    {
        Meat* meat = NewMeat(x, y);
        meat->vThrow(vx, vy);
        return meat;
    }

    // Builds an object that remembers in mFrom what struck it. The type is free to choose, so the
    // same object can pose as a mine or a bomb, and the flag says whether thrown things may hit
    // it. Its mScale of 1 matches the default plane of NewMeat.
    Seen* Target(s32 x, s32 y, MivoTypes type, bool hitByThrowables = true)
    {
        auto* target = mivo_new<Seen>();
        target->Make(mAnim, FP(x), FP(y), FP(1), type);
        target->mScale = 1;
        target->mFlags.Set(BaseGameObject::kHitByThrowables, hitByThrowables);
        return target;
    }

    // Frames until the meat leaves the state, at most limit.
    static void RunWhile(Meat* meat, States state, s32 limit = 60)
    {
        // The limit keeps a piece that stays in one state from hanging the test. Running out of
        // frames is not reported here, so callers check the state afterwards.
        for (s32 i = 0; i < limit && meat->mState == state; ++i)
        {
            Frame(meat);
        }
    }

    // Filters by id alone, so a thud with a wrong volume or pitch is still returned and then fails
    // the comparison with kThud.
    static std::vector<Effect> Thuds(const Fixtures::SoundCalls& sounds)
    {
        std::vector<Effect> thuds;
        for (const Effect& e : sounds.Effects())
        {
            if (e.id == 36)
            {
                thuds.push_back(e);
            }
        }
        return thuds;
    }

    u8** mArt = nullptr;
};

// Finds the newest piece, so a restored one is found while the piece it was saved from still
// lives. The tests that keep both check that the two differ.
Meat* OnlyMeat()
{
    return ThrowableTesting::Newest<Meat>(MivoTypes::eMeat_84);
}

// ---- Making and throwing ----

TEST_F(MeatTest, OnAMeatPathTheFactoryMakesHiddenMeatThatAThrowSendsOutOfTheSackOrFlying)
{
    // This overlay id makes the factory choose meat; the type check below must pass before the
    // cast to Meat is valid.
    gMap_5C3030.overlayId = 40;
    for (const s16 count : {3, 0})
    {
        SCOPED_TRACE(count);
        BaseThrowable* made = Make_Throwable_49AF30(FP(100), FP(150), count);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->Type(), MivoTypes::eMeat_84);
        auto* meat = static_cast<Meat*>(made);
        EXPECT_FALSE(meat->mFlags.Get(BaseGameObject::kDead));
        EXPECT_FALSE(meat->mFlags.Get(BaseGameObject::kInteractive));
        EXPECT_FALSE(meat->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << "hidden until thrown";
        EXPECT_FALSE(meat->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_EQ(meat->mAnimation.mFrameTableOffset, 488u);
        EXPECT_NE(meat->mShadow, nullptr);
        EXPECT_EQ(meat->mState, States::eWaitToBeThrown_0);
        EXPECT_EQ(meat->mExpiryFrame, 600);
        EXPECT_EQ(meat->mCount, count);

        meat->vThrow(FP(3), FP(-4));
        // A count of 3 makes the throw release a pick-up from its sack, 0 a piece in free flight.
        // The velocity is taken over unchanged either way.
        EXPECT_EQ(meat->mState, count > 0 ? States::eOutOfSack_1 : States::eThrown_2);
        EXPECT_EQ(meat->mVelocityX, FP(3));
        EXPECT_EQ(meat->mVelocityY, FP(-4));
        EXPECT_TRUE(meat->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    }
}

TEST_F(MeatTest, APieceMadeBeforeItsArtIsInMemoryLoadsThePathsFileFirst)
{
    // Takes away the art that SetUp loaded. The lookup has to come back empty first, or the later
    // checks would pass without any file having been read.
    ResourceManager::FreeResource_49C330(mArt);
    ASSERT_EQ(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 2023, 0, 0), nullptr);
    // Lives until the end of the test, so the path's files can still be read when the constructor
    // asks for them.
    ThrowableTesting::ThrowablePathFiles files(Fixtures::MeatFiles(), 40);
    ASSERT_TRUE(files.ok());

    Meat* meat = NewMeat(100, 100);
    EXPECT_FALSE(meat->mFlags.Get(BaseGameObject::kDead));
    EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 2023, 0, 0), nullptr);
    EXPECT_EQ(meat->mAnimation.mFrameTableOffset, LivingWorld::TableOf(788));
    Destroy(meat);
}

TEST_F(MeatTest, WhatTheHeroAndTheCreaturesAskOfAPieceDependsOnItsState)
{
    // vCanThrow holds in eThrown_2 alone, vIsFalling in eFalling_5 alone, and vCanEatMe in each
    // state but the waiting one. vGetCount gives mCount, except that a resting piece with 0
    // answers 1.
    const struct
    {
        States state;
        s16 count;
        bool canThrow;
        bool falling;
        bool eatable;
        s16 gives;
    } cases[] = {
        {States::eWaitToBeThrown_0, 0, false, false, false, 0},
        {States::eOutOfSack_1, 2, false, false, true, 2},
        {States::eThrown_2, 0, true, false, true, 0},
        {States::eSliding_3, 0, false, false, true, 0},
        // A thrown piece at rest counts as one; a pick-up as its count.
        {States::eWaitForPickUp_4, 0, false, false, true, 1},
        {States::eWaitForPickUp_4, 3, false, false, true, 3},
        {States::eFalling_5, 0, false, true, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.state));
        Meat* meat = NewMeat(100, 100, c.count);
        // The state is written directly and not reached by play, so the rows differ in nothing but
        // state and count.
        meat->mState = c.state;
        EXPECT_EQ(meat->vCanThrow(), c.canThrow);
        EXPECT_EQ(meat->vIsFalling(), c.falling);
        EXPECT_EQ(meat->vCanEatMe(), c.eatable);
        EXPECT_EQ(meat->vGetCount(), c.gives);
        Destroy(meat);
    }
}

// ---- Landing and resting ----

TEST_F(MeatTest, ALandingPieceStopsAtOnceOnTheNearestGridColumnAndRestsFromTheNextFrame)
{
    // The sprite scale picks the grid and mScale picks the plane whose lines are met. The third
    // row mixes the two, so code that derived one from the other would fail it.
    const struct
    {
        const char* what;
        FixedPoint spriteScale;
        s16 scale;
        s32 floorY;
    } cases[] = {
        {"full size", FP(1), 1, 200},
        {"half size on the background floor", LivingWorld::Half(), 0, 220},
        // Out of a half-size sack: the foreground's lines, the half-size grid.
        {"half size on the foreground plane", LivingWorld::Half(), 1, 200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One floor for each plane, 20 apart. A piece that looked at the wrong plane would not
        // land in the single frame run below: from 195 a step of 10 ends at 205, short of 220.
        UseWorld({LivingWorld::Floor(0, 1100, 200), LivingWorld::Floor(0, 1100, 220, true)}, {});
        // From 5 above the floor at 3 across and 10 down, it meets the floor 1.5 on: a start where
        // that point and the step's end lie nearest to different columns.
        s32 x = 470;
        // The contact point is x + 1.5, whole part x + 1, and the full step would end at x + 3.
        // The loop stops at the first x where these two snap to different columns, so the position
        // check can tell snapping from the contact point apart from snapping from the step's end.
        while (SnapToXGrid_449930(c.spriteScale, x + 1) == SnapToXGrid_449930(c.spriteScale, x + 3))
        {
            ++x;
        }
        Meat* meat = NewMeat(x, c.floorY - 5, 0, c.spriteScale, c.scale);
        // Gravity adds 1 before the move, so 9 becomes the 10 down. The floor is 5 away, half of
        // the step, which gives half of 3 across.
        meat->vThrow(FP(3), FP(9));
        // Recording starts after the throw and goes on through the second frame, so the later size
        // check would also catch a second thud.
        Fixtures::SoundCalls sounds;
        Frame(meat);
        const bool noise = MadeNoise(meat);
        ASSERT_EQ(meat->mState, States::eSliding_3);
        EXPECT_EQ(meat->mPosX, FP(SnapToXGrid_449930(c.spriteScale, x + 1)));
        EXPECT_EQ(meat->mPosY, FP(c.floorY));
        EXPECT_EQ(meat->mVelocityX, FP(0));
        EXPECT_EQ(meat->mVelocityY, FP(0));
        // LineAt counts in the order given to UseWorld: 0 is the foreground floor at 200, 1 the
        // background floor at 220.
        EXPECT_EQ(meat->mLine, LineAt(c.floorY == 200 ? 0 : 1));
        EXPECT_EQ(Thuds(sounds), (std::vector<Effect>{kThud}));
        EXPECT_TRUE(noise);
        // It is not yet interactive in the frame it lands; that flag comes with eWaitForPickUp_4.
        EXPECT_FALSE(meat->mFlags.Get(BaseGameObject::kInteractive));

        const FixedPoint restX = meat->mPosX;
        // With its speed at 0 the sliding state ends on its first update, so the piece rests on
        // the very column it snapped to.
        Frame(meat);
        EXPECT_EQ(meat->mState, States::eWaitForPickUp_4);
        EXPECT_EQ(meat->mPosX, restX);
        EXPECT_TRUE(meat->mFlags.Get(BaseGameObject::kInteractive));
        EXPECT_EQ(meat->mInteractionRectY2, meat->mPosY);
        EXPECT_EQ(Thuds(sounds).size(), 1u) << "no bounce";
        Destroy(meat);
    }
}

TEST_F(MeatTest, ASlidingPieceSlowsByAHundredthEachFrameAndFallsWhenItRunsOffItsLine)
{
    UseWorld({LivingWorld::Floor(0, 300, 200)}, {});
    Meat* meat = NewMeat(100, 200);
    // Puts the piece into the slide by hand. A real landing sets the speed to 0, so it would not
    // show the slowing.
    meat->mState = States::eSliding_3;
    meat->mLine = LineAt(0);
    meat->mVelocityX = FP(-2);
    meat->mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
    Frame(meat);
    // 0x28F raw is 655/65536, just under 0.01. The speed is cut towards zero before the move: -2
    // becomes about -1.99, and 100 - 1.99 gives the 98.01 expected for the position.
    EXPECT_EQ(meat->mVelocityX, FP(-2) + FP_FromRaw(0x28F));
    EXPECT_EQ(meat->mPosX, FP(98) + FP_FromRaw(0x28F));
    EXPECT_EQ(meat->mState, States::eSliding_3);
    EXPECT_TRUE(meat->mAnimation.mAnimFlags & AnimationBase::eBit8_Loop) << "still fast";

    // Under 1 the loop flag goes; under 0.5 it stops where it is.
    meat->mVelocityX = FP_FromDouble(0.75);
    // After the cut the speed is about 0.74, slow enough to lose the loop flag but still above the
    // stopping speed.
    Frame(meat);
    EXPECT_FALSE(meat->mAnimation.mAnimFlags & AnimationBase::eBit8_Loop);
    EXPECT_EQ(meat->mState, States::eSliding_3);
    // The stop test reads the speed before the cut; read after it, 0.5 would already be 0.49 and
    // the piece would stop here.
    meat->mVelocityX = FP_FromDouble(0.5);
    Frame(meat);
    EXPECT_EQ(meat->mState, States::eSliding_3) << "0.5 itself still slides";
    meat->mVelocityX = FP_FromDouble(0.49);
    // Kept to show that the frame in which it stops adds no last step: it halts in place and its
    // speed becomes exactly 0.
    const FixedPoint x = meat->mPosX;
    Frame(meat);
    EXPECT_EQ(meat->mState, States::eWaitForPickUp_4);
    EXPECT_EQ(meat->mPosX, x);
    EXPECT_EQ(meat->mVelocityX, FP(0));

    // Off the end of the line, and without a line at all (as after a load): it flies again.
    for (PathLine* line : {LineAt(0), static_cast<PathLine*>(nullptr)})
    {
        meat->mState = States::eSliding_3;
        meat->mLine = line;
        // From 299 a step of just under 3 ends near 302, past the line's end at 300. The round
        // with a null line must come out the same way.
        meat->mPosX = FP(299);
        meat->mPosY = FP(200);
        meat->mVelocityX = FP(3);
        // Cleared first, so finding it set again shows that going back into flight turned it on.
        meat->mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
        Frame(meat);
        EXPECT_EQ(meat->mState, States::eThrown_2);
        EXPECT_EQ(meat->mLine, nullptr);
        EXPECT_TRUE(meat->mAnimation.mAnimFlags & AnimationBase::eBit8_Loop);
    }
}

TEST_F(MeatTest, ARestingPieceOutOfViewGoes601FramesAfterItWasLastSeenAndOneInViewStays)
{
    for (const bool inView : {true, false})
    {
        SCOPED_TRACE(inView ? "in view" : "out of view");
        // Brings the piece at x 500 into view. Being seen is what renews the expiry frame, so the
        // first update must run with this camera.
        SetCamera(1, 0);
        sGnFrame_5C1B84 = 1000;
        Meat* meat = NewMeat(500, 200);
        meat->mState = States::eWaitForPickUp_4;
        Frame(meat);
        // The expiry is the current frame plus 600: 1000 + 600.
        EXPECT_EQ(meat->mExpiryFrame, 1600);
        if (!inView)
        {
            SetCamera(0, 0);
        }
        // Reaching the expiry frame is not enough, it has to be passed: at 1600 the piece lives,
        // at 1601 it goes.
        sGnFrame_5C1B84 = 1600;
        Frame(meat);
        EXPECT_FALSE(meat->mFlags.Get(BaseGameObject::kDead));
        sGnFrame_5C1B84 = 1601;
        Frame(meat);
        EXPECT_EQ(meat->mFlags.Get(BaseGameObject::kDead), !inView);
        // In view, the last update moved the expiry on to 1601 + 600. Out of view it stays at the
        // 1600 set when the piece was last seen.
        EXPECT_EQ(meat->mExpiryFrame, inView ? 2201 : 1600);
        Destroy(meat);
    }
}

// ---- Walls, ceilings, the map's bottom ----

TEST_F(MeatTest, AWallItMovesIntoSendsItBackAQuarterAndStopsItRisingAndAnyWallItMeetsIsForgotten)
{
    const struct
    {
        const char* what;
        u8 type;
        FixedPoint vx;
        bool bounces;
    } cases[] = {
        {"a right wall moving right", 2, FP(8), true},
        {"a left wall moving left", 1, FP(-8), true},
        {"a right wall moving left", 2, FP(-8), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The wall stands 5 away on the side the piece moves to, so a step of 8 crosses it in all
        // three rows. Whether it blocks then depends on its type and the direction.
        const s16 wallX = c.vx > FP(0) ? 105 : 95;
        UseWorld({LivingWorld::Line(wallX, 0, wallX, 300, c.type)}, {});
        Meat* meat = Thrown(100, 100, c.vx, FP(-5));
        Fixtures::SoundCalls sounds;
        Frame(meat);
        EXPECT_EQ(meat->mLine, nullptr);
        if (c.bounces)
        {
            EXPECT_EQ(meat->mPosX, FP(wallX));
            // A quarter of the speed, reversed: 8 becomes -2 and -8 becomes 2. The upward speed is
            // dropped, so the piece falls from here.
            EXPECT_EQ(meat->mVelocityX, FP(c.vx > FP(0) ? -2 : 2));
            EXPECT_EQ(meat->mVelocityY, FP(0));
            EXPECT_EQ(Thuds(sounds), (std::vector<Effect>{kThud}));
            EXPECT_TRUE(MadeNoise(meat));
        }
        else
        {
            // The full step is taken as if the wall were not there: 100 - 8 across, and -5 plus
            // gravity's 1 upwards. The line is still cleared, as in the bouncing rows.
            EXPECT_EQ(meat->mPosX, FP(92));
            EXPECT_EQ(meat->mVelocityY, FP(-4));
            EXPECT_TRUE(Thuds(sounds).empty());
        }
        Destroy(meat);
    }
}

TEST_F(MeatTest, ACeilingStopsItRisingOneBelowTheHit)
{
    UseWorld({LivingWorld::Line(0, 95, 300, 95, 3)}, {});
    Meat* meat = Thrown(100, 100, FP(2), FP(-9));
    Fixtures::SoundCalls sounds;
    Frame(meat);
    // Gravity turns -9 into -8. The ceiling is 5 up, so 5/8 of the step is used, and 2 * 5/8 =
    // 1.25 across. The piece is set to 95 + 1, below the line.
    EXPECT_EQ(meat->mPosX, FP(101) + FP_FromDouble(0.25));
    EXPECT_EQ(meat->mPosY, FP(96));
    EXPECT_EQ(meat->mVelocityY, FP(0));
    EXPECT_EQ(meat->mVelocityX, FP(2));
    EXPECT_EQ(Thuds(sounds), (std::vector<Effect>{kThud}));
    EXPECT_EQ(meat->mState, States::eThrown_2);
}

TEST_F(MeatTest, GravityStopsAddingAt18)
{
    Meat* meat = Thrown(100, 0, FP(0), FP(17));
    // 17 + 1 reaches the limit exactly; the second frame must leave 18 as it is.
    Frame(meat);
    EXPECT_EQ(meat->mVelocityY, FP(18));
    Frame(meat);
    EXPECT_EQ(meat->mVelocityY, FP(18));
}

TEST_F(MeatTest, AThrownPieceBelowThePathsBottomIsGoneAndAFallingOneOutOfViewToo)
{
    // The path is 780 high.
    Meat* low = Thrown(500, 776, FP(0), FP(4));
    Meat* high = Thrown(500, 775, FP(0), FP(4));
    // Each drops 4 + 1 = 5. From 776 that is 781, below the bottom; from 775 it is 780, on the
    // bottom itself, which does not count as below.
    Frame(low);
    Frame(high);
    EXPECT_TRUE(low->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(high->mFlags.Get(BaseGameObject::kDead));

    Meat* falling = NewMeat(500, 230);
    // In this state leaving the view is what ends the piece. It goes far above the path's bottom
    // at 780, so the rule for thrown pieces cannot be the cause.
    falling->mState = States::eFalling_5;
    Frame(falling);
    EXPECT_EQ(falling->mVelocityY, FP(1));
    EXPECT_FALSE(falling->mFlags.Get(BaseGameObject::kDead));
    falling->mVelocityY = FP(10);
    Frame(falling);
    EXPECT_TRUE(falling->mFlags.Get(BaseGameObject::kDead));
}

// ---- Objects ----

TEST_F(MeatTest, AThrownPieceBouncesOffThrowableTargetsButPassesThroughMinesAndBombs)
{
    // The same object stands in the way in each row. Mines and bombs carry the target flag too, so
    // it is their type that lets the meat through; in the last row it is the missing flag.
    const struct
    {
        const char* what;
        MivoTypes type;
        bool target;
        bool hits;
    } cases[] = {
        {"a creature", MivoTypes::eNone_0, true, true},
        {"a land mine", MivoTypes::eMine_88, true, false},
        {"an unexploded bomb", MivoTypes::eUXB_143, true, false},
        {"a timed mine", MivoTypes::eTimedMine_10, true, false},
        {"no throwable target", MivoTypes::eNone_0, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Seen* target = Target(110, 130, c.type, c.target);
        Meat* meat = Thrown(100, 100, FP(4), FP(9));
        Fixtures::SoundCalls sounds;
        Frame(meat);
        // mFrom stays null on a target that was not struck, so this also checks who struck it.
        EXPECT_EQ(target->mFrom, c.hits ? meat : nullptr);
        EXPECT_EQ(Thuds(sounds).size(), c.hits ? 1u : 0u);
        if (c.hits)
        {
            // From the left of the box: back sideways.
            EXPECT_EQ(meat->mPosX, FP(100));
            // A side hit puts x back to where the step began and turns the speed round at half: 4
            // becomes -2. The fall goes on untouched at 9 + 1 = 10.
            EXPECT_EQ(meat->mVelocityX, FP(-2));
            EXPECT_EQ(meat->mVelocityY, FP(10));
            EXPECT_FALSE(MadeNoise(meat)) << "a hit makes no noise for creatures";
        }
        else
        {
            EXPECT_EQ(meat->mPosX, FP(104));
            EXPECT_EQ(meat->mVelocityX, FP(4));
        }
        EXPECT_FALSE(meat->mFlags.Get(BaseGameObject::kDead));
        Destroy(meat);
        Destroy(target);
    }
}

TEST_F(MeatTest, APieceFallingOntoATargetFromAboveGoesBackUpHalfAsFast)
{
    Seen* target = Target(100, 130, MivoTypes::eNone_0);
    Meat* meat = Thrown(100, 100, FP(0), FP(9));
    Frame(meat);
    EXPECT_EQ(target->mFrom, meat);
    // A hit from above is the other way about: y goes back to the start of the step, and 9 + 1 =
    // 10 down becomes 5 up.
    EXPECT_EQ(meat->mPosY, FP(100));
    EXPECT_EQ(meat->mVelocityY, FP(-5));
    EXPECT_EQ(meat->mPosX, FP(100));

    // Out of a sack it does not strike anything.
    Seen* other = Target(100, 130, MivoTypes::eNone_0);
    // The count of 2 makes vThrow choose eOutOfSack_1 instead of eThrown_2.
    Meat* pickUp = NewMeat(100, 100, 2);
    pickUp->vThrow(FP(0), FP(9));
    Frame(pickUp);
    EXPECT_EQ(other->mFrom, nullptr);
}

// ---- Lifts and trap doors ----

TEST_F(MeatTest, APieceLandingOnALiftRidesItButOnATrapDoorDoesNot)
{
    // The platform is centred on a grid column and the piece dropped right above it, so the snap
    // on landing cannot move the piece sideways off the platform.
    const s32 column = SnapToXGrid_449930(FP(1), 500);
    for (const MivoTypes type : {MivoTypes::eLiftPoint_78, MivoTypes::eTrapDoor_142})
    {
        SCOPED_TRACE(static_cast<s32>(type));
        LivingWorld::Platform* platform =
            MakePlatform(static_cast<s16>(column - 50), 200, static_cast<s16>(column + 50), 220);
        platform->SetType(type);
        Meat* meat = Thrown(column, 180, FP(0), FP(0));
        // From rest it falls 1, 2, 3, 4, 5, then 6: it is 15 down after five frames and crosses
        // the 20 to the platform in the sixth, well inside the limit.
        RunWhile(meat, States::eThrown_2);
        ASSERT_EQ(meat->mState, States::eSliding_3);
        // Both platforms stop the fall, but the piece keeps the id of the lift alone; -1 stands
        // for riding nothing.
        EXPECT_EQ(meat->mPlatformId, type == MivoTypes::eLiftPoint_78 ? platform->mObjectId : -1);
        Destroy(meat);
        Destroy(platform);
    }
}

TEST_F(MeatTest, APlatformGivingWaySendsALandedPieceBackIntoTheAir)
{
    const struct
    {
        States before;
        States after;
    } cases[] = {
        {States::eSliding_3, States::eOutOfSack_1},
        {States::eWaitForPickUp_4, States::eOutOfSack_1},
        {States::eThrown_2, States::eThrown_2},
        {States::eFalling_5, States::eFalling_5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.before));
        LivingWorld::Platform* lift = MakePlatform(50, 200, 150, 220);
        Meat* meat = NewMeat(100, 200, 1);
        // Does by hand what riding needs: the lift counts the piece and the piece holds the lift's
        // id. vOnTrapDoorOpen finds the platform through that id.
        lift->vAddCount(meat);
        meat->mPlatformId = lift->mObjectId;
        meat->mState = c.before;
        meat->vOnTrapDoorOpen();
        EXPECT_EQ(meat->mState, c.after);
        EXPECT_EQ(meat->mPlatformId, -1);

        // State and id are set again before the lift is destroyed, so the piece is left with an id
        // that no longer leads to an object. The call must cope with that and leave the state
        // alone.
        meat->mState = c.before;
        meat->mPlatformId = lift->mObjectId;
        Destroy(lift);
        meat->vOnTrapDoorOpen();
        EXPECT_EQ(meat->mState, c.before) << "once the platform is gone nothing changes";
        Destroy(meat);
    }
}

// ---- Camera swaps and the hero's death ----

TEST_F(MeatTest, WhileTheCameraSwapsMeatNeitherMovesNorAgesNorHearsOfADeath)
{
    sNum_CamSwappers_5C1B66 = 1;
    Meat* flying = Thrown(500, 100, FP(3), FP(2));
    Meat* resting = NewMeat(100, 200);
    resting->mState = States::eWaitForPickUp_4;
    // Its expiry is already past at frame 50, so age is one more thing that must not end it during
    // the swap.
    resting->mExpiryFrame = 10;
    sGnFrame_5C1B84 = 50;
    Frame(flying);
    // Raised through the flying piece while the resting one is updated; after the swap the roles
    // are exchanged.
    RaisedLastFrame(kEventDeathReset, flying);
    resting->vUpdate();
    EXPECT_EQ(flying->mPosX, FP(500));
    EXPECT_EQ(flying->mPosY, FP(100));
    EXPECT_EQ(flying->mVelocityY, FP(2));
    EXPECT_FALSE(resting->mFlags.Get(BaseGameObject::kDead));

    // Once the swap is over the death reaches it, and the update goes on.
    sNum_CamSwappers_5C1B66 = 0;
    RaisedLastFrame(kEventDeathReset, resting);
    // The death marks the piece but does not cut the update short: it still moves its 3, from 500
    // to 503.
    flying->vUpdate();
    EXPECT_TRUE(flying->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(flying->mPosX, FP(503));
}

TEST_F(MeatTest, AScreenChangeToAnotherPathEndsThePiece)
{
    Meat* meat = NewMeat(100, 100);
    // First the change stays within the same level and path, which must leave the piece alone;
    // then a differing path by itself is enough to end it.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    meat->vScreenChanged();
    EXPECT_FALSE(meat->mFlags.Get(BaseGameObject::kDead));
    gMap_5C3030.nextPath = 2;
    meat->vScreenChanged();
    EXPECT_TRUE(meat->mFlags.Get(BaseGameObject::kDead));
}

// ---- Save record ----

TEST_F(MeatTest, ASavedPieceComesBackByteForByte)
{
    UseWorld({LivingWorld::Floor(0, 1100, 200)}, {});
    const struct
    {
        const char* what;
        bool half;
        States state;
        s16 count;
    } cases[] = {
        {"thrown, in flight", false, States::eThrown_2, 0},
        {"a half-size pick-up at rest", true, States::eWaitForPickUp_4, 3},
        {"falling", false, States::eFalling_5, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        sGnFrame_5C1B84 = 77;
        Meat* meat = NewMeat(200, 180, c.count, c.half ? LivingWorld::Half() : FP(1), c.half ? 0 : 1);
        meat->mState = c.state;
        // The fields get different values, several with fractions such as 1.5 and -0.25, so one
        // that is dropped, rounded or swapped in the record shows up in the byte comparison.
        meat->mVelocityX = FP_FromRaw(0x18000);
        meat->mVelocityY = FP_FromRaw(-0x4000);
        meat->mPrevX = FP_FromRaw(0xC73456);
        meat->mPrevY = FP_FromRaw(0x12C0001);
        meat->mExpiryFrame = 123456;
        meat->mNextSparkleFrame = 5;
        meat->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        if (c.state == States::eWaitForPickUp_4)
        {
            // Gives the resting piece its pick-up rectangle, which the restored one has to match
            // below.
            meat->BecomeCollectable();
        }
        const std::vector<u8> first = Saved(meat);

        // The reader answers with the number of bytes it used, the same 60 that the load table
        // lists for this type.
        EXPECT_EQ(Meat::CreateFromSaveState_46A9E0(first.data(), first.size()), 60);
        Meat* back = OnlyMeat();
        ASSERT_NE(back, meat);
        EXPECT_EQ(back->mScale, c.half ? 0 : 1);
        EXPECT_EQ(back->mPlatformId, -1);
        // The sparkle frame starts again from the current frame, 77, not from the 5 set above. The
        // two saves are still equal, so it is not part of the record.
        EXPECT_EQ(back->mNextSparkleFrame, 77);
        if (c.state == States::eWaitForPickUp_4)
        {
            EXPECT_EQ(back->mInteractionRectX1, meat->mInteractionRectX1);
            EXPECT_EQ(back->mInteractionRectY1, meat->mInteractionRectY1);
        }
        EXPECT_TRUE(back->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
        EXPECT_EQ(Saved(back), first);
        Destroy(back);
        Destroy(meat);
    }

    // The load table reads type 84 with it.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(84);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &Meat::CreateFromSaveState_46A9E0);
    EXPECT_EQ(entry->bytes, 60);
}

TEST_F(MeatTest, ASavedPieceOnALineNamesTheLineButComesBackWithoutOne)
{
    UseWorld({LivingWorld::Floor(0, 1100, 200), LivingWorld::Floor(0, 1100, 220, true)}, {});
    Meat* meat = NewMeat(200, 220, 0, LivingWorld::Half(), 0);
    meat->mState = States::eSliding_3;
    meat->mLine = LineAt(1);
    meat->mVelocityX = FP(2);
    const std::vector<u8> first = Saved(meat);
    ByteReader in(first.data(), first.size());
    // The record holds the type of the line at byte 40, not a pointer; 4 is the type of the
    // background floor.
    in.Seek(40);
    EXPECT_EQ(in.S16(), 4);

    Meat::CreateFromSaveState_46A9E0(first.data(), first.size());
    Meat* back = OnlyMeat();
    ASSERT_NE(back, meat);
    EXPECT_EQ(back->mSavedLineType, 4);
    EXPECT_EQ(back->mLine, nullptr);
    // The type alone does not give the line back, so the restored slider takes the same way as one
    // without a line: back into flight after one update.
    Frame(back);
    EXPECT_EQ(back->mState, States::eThrown_2) << "with no line to slide on it falls";
    EXPECT_TRUE(back->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave) << "never looked for again";
}

TEST_F(MeatTest, ARestoredBackgroundPieceLandsOnBackgroundLinesOnly)
{
    UseWorld({LivingWorld::Floor(0, 1100, 300), LivingWorld::Floor(0, 1100, 320, true)}, {});
    Fixtures::MeatSaveFields fields;
    // Positions are raw 16.16 values. At 280 the piece starts above both floors and has to fall
    // past the foreground one at 300 to reach its own at 320.
    fields.x = 200 << 16;
    fields.y = 280 << 16;
    // Half size, as a piece on the background plane has; the record sets no other sign of the
    // plane here.
    fields.spriteScale = 0x8000;
    fields.state = static_cast<s16>(States::eThrown_2);
    const std::vector<u8> record = Fixtures::MeatSaveRecord(fields);
    Meat::CreateFromSaveState_46A9E0(record.data(), record.size());
    Meat* meat = OnlyMeat();
    ASSERT_NE(meat, nullptr);
    RunWhile(meat, States::eThrown_2);
    EXPECT_EQ(meat->mState, States::eSliding_3);
    EXPECT_EQ(meat->mLine, LineAt(1));
    EXPECT_LT(FP_Abs(meat->mPosY - FP(320)), FP(1)) << "on the background floor";
}

TEST_F(MeatTest, AMeatRecordTheGameNeverWritesIsRefused)
{
    ThrowableTesting::ExpectUnwrittenRecordsRefused<Meat, Fixtures::MeatSaveFields>(
        MivoTypes::eMeat_84, "Meat", 5, &Fixtures::MeatSaveRecord, &Meat::CreateFromSaveState_46A9E0);
}

} // namespace

} // namespace MeatTests
