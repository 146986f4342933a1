// Bones: bouncing and rolling to rest, walls and ceilings, the objects a bone strikes and those it
// passes once it has struck one, lifts and trap doors, vanishing out of view, and the save record.
#include "Hazards/Bone.hpp"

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
#include "fixtures/Mivo/BoneFiles.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace BoneTests {

namespace {

using States = BoneStates;
using Seen = ThrowableTesting::StruckTarget;
using ThrowableTesting::MadeNoise;
using ThrowableTesting::Saved;
using ThrowableTesting::VolumesOf;

// Numbers that VolumesOf picks out of the recorded sound calls: this one is expected when a bone
// strikes an object, kBounce when it bounces off a floor, ceiling or wall.
constexpr s32 kObjectHit = 24;
constexpr s32 kBounce = 26;

// Bones are put into the living world's test level by hand, with state, line and speed written
// straight into their fields, and then stepped a frame at a time. Tests poke fields after
// construction because the constructor and vThrow set their own values first.
class BoneTest : public LivingWorldTest
{
protected:
    // The art goes into the heap before any bone is made, so the constructor finds it there and
    // needs no level file.
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        gpThrowableArray_5D1E2C = nullptr;
        mArt = PutInHeap(Fixtures::WriteAnimResource(Fixtures::BoneAnimation()).bytes, Fixtures::kBoneResourceId);
    }

    // The base class tears its world down first; the throwable array pointer and the path tables
    // are global, so they are reset here to keep one test's values from reaching the next.
    void TearDown() override
    {
        LivingWorldTest::TearDown();
        gpThrowableArray_5D1E2C = nullptr;
        Path_Init_Tables();
    }

    // Count 0 makes a bone that is thrown, a higher count one that comes out of a bag. The plane
    // follows from the sprite scale: 1 at full size, 0 for anything else.
    static Bone* NewBone(s32 x, s32 y, s16 count = 0, FixedPoint spriteScale = FP(1))
    {
        auto* bone = mivo_new<Bone>();
        bone->ctor_4112C0(FP(x), FP(y), count);
        bone->mSpriteScale = spriteScale;
        bone->mScale = FP_Equal(spriteScale, FP(1)) ? 1 : 0;
        return bone;
    }

    // With count 0 the throw puts the bone straight into eThrown_4, so the next frame already
    // tests it against lines and objects.
    static Bone* Thrown(s32 x, s32 y, FixedPoint vx, FixedPoint vy)
    {
        Bone* bone = NewBone(x, y);
        bone->vThrow(vx, vy);
        return bone;
    }

    // A bone rolling along the line from x.
    static Bone* Rolling(PathLine* line, FixedPoint x, FixedPoint vx, FixedPoint spriteScale = FP(1))
    {
        // The height is read from one end of the line, so this suits level floors, and the line
        // must not be null. NewBone takes whole units, which is why a fractional x is written to
        // mPosX afterwards.
        Bone* bone = NewBone(0, line->mRect.y, 0, spriteScale);
        bone->mPosX = x;
        bone->mState = States::eRolling_2;
        bone->mCollisionLine = line;
        bone->mVelocityX = vx;
        return bone;
    }

    // Scale 1 gives a full-size target and any other value a half-size one. Without the
    // kHitByThrowables flag it would not stand for something a bone can strike.
    Seen* Target(s32 x, s32 y, MivoTypes type, s16 scale = 1)
    {
        auto* target = mivo_new<Seen>();
        target->Make(mAnim, FP(x), FP(y), scale == 1 ? FP(1) : LivingWorld::Half(), type);
        target->mScale = scale;
        target->mFlags.Set(BaseGameObject::kHitByThrowables);
        return target;
    }

    // Kept so that a test can free the art again and make the constructor load it.
    u8** mArt = nullptr;
};

// Asks for the newest bone, so it also finds a restored bone while the one it was saved from is
// still alive.
Bone* OnlyBone()
{
    return ThrowableTesting::Newest<Bone>(MivoTypes::eBone_11);
}

// ---- Making and throwing ----

TEST_F(BoneTest, OnABonePathTheFactoryMakesAHiddenBoneThatAThrowSendsOutOfTheBagOrFlying)
{
    // Must be set before the factory runs: the kind of throwable made depends on the path's
    // overlay, and this one is expected to give bones.
    gMap_5C3030.overlayId = 68;
    // The same throw ends in two states: with count 3 the bone goes to eOutOfBag_1, with count 0
    // to eThrown_4. The speed is taken over unchanged in both.
    for (const s16 count : {3, 0})
    {
        SCOPED_TRACE(count);
        BaseThrowable* made = Make_Throwable_49AF30(FP(100), FP(150), count);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->Type(), MivoTypes::eBone_11);
        auto* bone = static_cast<Bone*>(made);
        EXPECT_FALSE(bone->mFlags.Get(BaseGameObject::kDead));
        EXPECT_FALSE(bone->mFlags.Get(BaseGameObject::kInteractive));
        EXPECT_FALSE(bone->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << "hidden until thrown";
        EXPECT_FALSE(bone->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_EQ(bone->mAnimation.mFrameTableOffset, 456u);
        EXPECT_NE(bone->mShadow, nullptr);
        EXPECT_EQ(bone->mState, States::eWaitToBeThrown_0);
        // Matches the 300-frame span that the resting test sees, where frame 1000 gives 1300.
        EXPECT_EQ(bone->mExpiryFrame, 300);
        EXPECT_EQ(bone->mHitFlags, 0);

        bone->vThrow(FP(3), FP(-4));
        EXPECT_EQ(bone->mState, count > 0 ? States::eOutOfBag_1 : States::eThrown_4);
        EXPECT_EQ(bone->mVelocityX, FP(3));
        EXPECT_EQ(bone->mVelocityY, FP(-4));
        EXPECT_TRUE(bone->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    }
}

TEST_F(BoneTest, ABoneMadeBeforeItsArtIsInMemoryLoadsThePathsFileFirst)
{
    // SetUp has already put the art in memory, so it has to go first; the check after it proves
    // that the constructor cannot simply find it.
    ResourceManager::FreeResource_49C330(mArt);
    ASSERT_EQ(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 591, 0, 0), nullptr);
    ThrowableTesting::ThrowablePathFiles files(Fixtures::BoneFiles(), 68);
    ASSERT_TRUE(files.ok());

    Bone* bone = NewBone(100, 100);
    EXPECT_FALSE(bone->mFlags.Get(BaseGameObject::kDead));
    EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 591, 0, 0), nullptr);
    EXPECT_EQ(bone->mAnimation.mFrameTableOffset, LivingWorld::TableOf(664));
    Destroy(bone);
}

// Of these states only eThrown_4 is eatable. A throw with count 0 enters it, and so does a rolling
// bone whose line ends. eFalling_5 is a separate state, the one vIsFalling reports, and is not
// eatable.
TEST_F(BoneTest, ABoneIsEatableOnlyWhileItFliesAfterAThrowOrAFall)
{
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
        {States::eOutOfBag_1, 2, false, false, false, 2},
        {States::eRolling_2, 0, true, false, false, 0},
        // A thrown bone at rest counts as one; a pick-up as its count.
        {States::eWaitForPickUp_3, 0, true, false, false, 1},
        {States::eWaitForPickUp_3, 4, true, false, false, 4},
        {States::eThrown_4, 0, true, false, true, 0},
        {States::eFalling_5, 0, true, true, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.state));
        Bone* bone = NewBone(100, 100, c.count);
        // No frame is run, so the four answers come from the state and count alone.
        bone->mState = c.state;
        EXPECT_EQ(bone->vCanThrow(), c.canThrow);
        EXPECT_EQ(bone->vIsFalling(), c.falling);
        EXPECT_EQ(bone->vCanBeEaten(), c.eatable);
        EXPECT_EQ(bone->vGetCount(), c.gives);
        Destroy(bone);
    }
}

// ---- Floors, ceilings and walls ----

TEST_F(BoneTest, ASoftLandingRollsAtTheLinesHeightAndAHardOneBouncesOnInTheAir)
{
    // Each frame adds 1 to the downward speed before the move. So -0.5 lands at 0.5 and rolls,
    // while 2 lands at 3 and bounces: up at -1.5, with the sideways 3 halved to 1.5. A soft
    // landing lifts a slow sideways speed to 1 in its own direction, so 0.25 becomes 1 and -0.5
    // becomes -1; a still bone goes right, and 3 is kept.
    const struct
    {
        const char* what;
        FixedPoint vyBefore;
        FixedPoint vx;
        bool rolls;
        FixedPoint vxAfter;
    } cases[] = {
        {"softly, slowly to the right", FP_FromDouble(-0.5), FP_FromDouble(0.25), true, FP(1)},
        {"softly, still", FP_FromDouble(-0.5), FP(0), true, FP(1)},
        {"softly, slowly to the left", FP_FromDouble(-0.5), FP_FromDouble(-0.5), true, FP(-1)},
        {"softly, fast", FP_FromDouble(-0.5), FP(3), true, FP(3)},
        {"hard", FP(2), FP(3), false, FP_FromDouble(1.5)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseWorld({LivingWorld::Floor(0, 1100, 200)}, {});
        Bone* bone = Thrown(500, 200, c.vx, c.vyBefore);
        // A quarter unit above the floor, so that even the soft step of 0.5 crosses it, from
        // 199.75 to 200.25.
        bone->mPosY = FP(200) - FP_FromDouble(0.25);
        Fixtures::SoundCalls sounds;
        Frame(bone);
        EXPECT_EQ(bone->mVelocityX, c.vxAfter);
        if (c.rolls)
        {
            EXPECT_EQ(bone->mState, States::eRolling_2);
            EXPECT_EQ(bone->mPosY, FP(200));
            EXPECT_EQ(bone->mVelocityY, FP(0));
            EXPECT_EQ(bone->mCollisionLine, LineAt(0));
            EXPECT_TRUE(VolumesOf(sounds, kBounce).empty());
        }
        else
        {
            EXPECT_EQ(bone->mState, States::eThrown_4);
            EXPECT_EQ(bone->mVelocityY, FP_FromDouble(-1.5));
            // A bounce leaves the bone above the line by less than a fifth of a unit, and not on
            // it as a roll does.
            EXPECT_LT(bone->mPosY, FP(200));
            EXPECT_GT(bone->mPosY, FP(199) + FP_FromDouble(0.8));
            EXPECT_EQ(VolumesOf(sounds, kBounce), (std::vector<s16>{80}));
            EXPECT_EQ(bone->mBounceCount, 1);
            EXPECT_TRUE(MadeNoise(bone));
        }
        Destroy(bone);
    }
}

TEST_F(BoneTest, BouncesFadeFrom80By20ToNoLessThan40OnFloorsCeilingsAndWalls)
{
    // The volume is 80 less 20 for each bounce already made, held at 40: one bounce gives 60, two
    // give 40, and nine would fall far below zero without the limit.
    const struct
    {
        s16 bounceCount;
        s16 volume;
    } volumes[] = {{0, 80}, {1, 60}, {2, 40}, {3, 40}, {9, 40}};
    // Each surface lies 5 units from the start and is crossed in one frame: the floor by a step of
    // 10, the ceiling by 9 once the downward pull has taken 1 from the speed, the wall by 8. Only
    // the floor raises the bounce count, though all three use it for their volume.
    const struct
    {
        const char* what;
        Fixtures::PathLineDesc line;
        FixedPoint vx;
        FixedPoint vy;
        bool counts;
    } surfaces[] = {
        {"floor", LivingWorld::Floor(0, 1100, 105), FP(0), FP(9), true},
        {"ceiling", LivingWorld::Line(0, 95, 1100, 95, 3), FP(0), FP(-10), false},
        {"wall", LivingWorld::Line(105, 0, 105, 300, 2), FP(8), FP(0), false},
    };
    for (const auto& s : surfaces)
    {
        for (const auto& v : volumes)
        {
            SCOPED_TRACE(testing::Message() << s.what << " after " << v.bounceCount);
            UseWorld({s.line}, {});
            Bone* bone = Thrown(100, 100, s.vx, s.vy);
            // Set after the throw and before the frame, as the volume comes from the count before
            // the new bounce is added.
            bone->mBounceCount = v.bounceCount;
            Fixtures::SoundCalls sounds;
            Frame(bone);
            EXPECT_EQ(VolumesOf(sounds, kBounce), (std::vector<s16>{v.volume}));
            EXPECT_EQ(bone->mBounceCount, v.bounceCount + (s.counts ? 1 : 0));
            Destroy(bone);
        }
    }
}

TEST_F(BoneTest, ACeilingSendsItBackDownAtHalfSpeedAndAWallAtHalfSpeedTheOtherWay)
{
    UseWorld({LivingWorld::Line(0, 95, 1100, 95, 3)}, {});
    // The pull turns -9 into -8 before the move, so the step would end at 92. The bone is put on
    // the ceiling at 95 instead and sent down at half of 8; its sideways speed is untouched.
    Bone* up = Thrown(100, 100, FP(2), FP(-9));
    Frame(up);
    EXPECT_EQ(up->mPosY, FP(95));
    EXPECT_EQ(up->mVelocityY, FP(4));
    EXPECT_EQ(up->mVelocityX, FP(2));

    // A wall turns a bone only when its type faces the movement. In the last case the bone crosses
    // a right wall from the wrong side and carries on to 92 at full speed.
    const struct
    {
        const char* what;
        u8 type;
        FixedPoint vx;
        bool bounces;
    } walls[] = {
        {"a right wall moving right", 2, FP(8), true},
        {"a left wall moving left", 1, FP(-8), true},
        {"a right wall moving left", 2, FP(-8), false},
    };
    for (const auto& c : walls)
    {
        SCOPED_TRACE(c.what);
        // Puts the wall 5 units ahead on the side the bone moves to, so the step of 8 crosses it
        // in every case.
        const s16 wallX = c.vx > FP(0) ? 105 : 95;
        UseWorld({LivingWorld::Line(wallX, 0, wallX, 300, c.type)}, {});
        Bone* bone = Thrown(100, 100, c.vx, FP(0));
        Frame(bone);
        EXPECT_EQ(bone->mCollisionLine, nullptr) << "any wall met is forgotten";
        EXPECT_EQ(bone->mPosX, c.bounces ? FP(wallX) : FP(92));
        EXPECT_EQ(bone->mVelocityX, c.bounces ? -(c.vx / FP(2)) : c.vx);
        Destroy(bone);
    }
}

TEST_F(BoneTest, ABoneFallingFasterThan30IsLostAndOneBelowThePathsBottomToo)
{
    // The limit is tested on the speed before the frame's pull is added. Exactly 30 survives
    // although it becomes 31, and the smallest fraction over 30 is lost. Being lost only marks the
    // bone dead; the rest of the step is still made.
    Bone* fast = Thrown(500, 100, FP(0), FP(30) + FP_FromRaw(1));
    Bone* fastest = Thrown(500, 100, FP(0), FP(30));
    Frame(fast);
    Frame(fastest);
    EXPECT_TRUE(fast->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(fast->mPosY, FP(131) + FP_FromRaw(1)) << "the step goes on";
    EXPECT_FALSE(fastest->mFlags.Get(BaseGameObject::kDead));

    // The path is 780 high.
    Bone* low = Thrown(500, 776, FP(0), FP(4));
    Bone* high = Thrown(500, 775, FP(0), FP(4));
    // With the pull the step is 5 units. From 776 it ends at 781, past the bottom; from 775 it
    // ends at 780 exactly, which still counts as inside.
    Frame(low);
    Frame(high);
    EXPECT_TRUE(low->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(high->mFlags.Get(BaseGameObject::kDead));
}

// ---- Rolling and resting ----

TEST_F(BoneTest, ARollingBoneSlowsByAHundredthPerUnitOfItsSize)
{
    // The friction is 0.01 divided by the sprite scale, so a half-size bone loses twice as much a
    // frame: 0x28F raw against 0x51E.
    const struct
    {
        const char* what;
        FixedPoint spriteScale;
        FixedPoint friction;
    } cases[] = {
        {"full size", FP(1), FP_FromRaw(0x28F)},
        {"half size", LivingWorld::Half(), FP_FromRaw(0x51E)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseWorld({LivingWorld::Floor(0, 1100, 200), LivingWorld::Floor(0, 1100, 220, true)}, {});
        for (const s32 sign : {1, -1})
        {
            // A bone has to roll on a line of its own plane; the second floor is the half-size
            // one.
            PathLine* line = LineAt(FP_Equal(c.spriteScale, FP(1)) ? 0 : 1);
            Bone* bone = Rolling(line, FP(500), FP(3 * sign), c.spriteScale);
            Frame(bone);
            // Friction works against the movement, so 3 becomes about 2.99 and -3 about -2.99.
            EXPECT_EQ(bone->mVelocityX, FP(3 * sign) - FP(sign) * c.friction);
            EXPECT_EQ(bone->mPosX, FP(500) + bone->mVelocityX) << "moved after slowing";
            EXPECT_EQ(bone->mState, States::eRolling_2);
            Destroy(bone);
        }
    }
}

TEST_F(BoneTest, ASlowBoneComesToRestOnAGridColumnToBeTaken)
{
    UseWorld({LivingWorld::Floor(0, 1100, 200)}, {});
    // The start is measured from the snapped column and not from 500, since a slow bone rests only
    // near a grid column.
    const s32 column = SnapToXGrid_449930(FP(1), 500);
    Bone* bone = Rolling(LineAt(0), FP(column - 3), FP_FromDouble(0.75));
    // Switched on so that the check below can see the bone switch it off when it comes to rest.
    bone->mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
    sGnFrame_5C1B84 = 40;
    s32 frames = 0;
    // The limit of 20 frames lets a bone that never stops fail the test instead of hanging it.
    while (bone->mState == States::eRolling_2 && frames < 20)
    {
        Frame(bone);
        ++frames;
    }
    ASSERT_EQ(bone->mState, States::eWaitForPickUp_3);
    // 0.75 a frame from 3 short: within a unit after three frames, resting on the fourth.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(bone->mVelocityX, FP(0));
    // The bone may rest up to a unit away from the column, so the exact x is not a rule to rely
    // on.
    EXPECT_LE(FP_Abs(bone->mPosX - FP(column)), FP(1));
    // Coming to rest is what makes it collectable: it becomes interactive, its pick-up rectangle
    // ends at its own height, and its first sparkle is due in the current frame.
    EXPECT_TRUE(bone->mFlags.Get(BaseGameObject::kInteractive));
    EXPECT_EQ(bone->mInteractionRectY2, bone->mPosY);
    EXPECT_FALSE(bone->mAnimation.mAnimFlags & AnimationBase::eBit8_Loop);
    EXPECT_EQ(bone->mNextSparkleFrame, 40);
}

TEST_F(BoneTest, ARollingBoneTurnsAtAWallAheadAndFallsOffTheEndOfItsLine)
{
    UseWorld({LivingWorld::Floor(0, 300, 200), LivingWorld::Wall(110, 150, 200)}, {});
    Bone* bone = Rolling(LineAt(0), FP(108), FP(3));
    Frame(bone);
    // A rolling bone turns at full speed and then loses the frame's friction, unlike a flying one,
    // whose speed a wall halves.
    EXPECT_EQ(bone->mVelocityX, FP(-3) + FP_FromRaw(0x28F));
    EXPECT_LT(bone->mPosX, FP(108));

    // Two ways to have no floor: the step from 299 to almost 302 passes the line's end at 300, or
    // there is no line at all, as after a restore. Rolling reads its line, so the null is written
    // in afterwards.
    for (PathLine* line : {LineAt(0), static_cast<PathLine*>(nullptr)})
    {
        Bone* off = Rolling(LineAt(0), FP(299), FP(3));
        off->mCollisionLine = line;
        off->mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
        Frame(off);
        EXPECT_EQ(off->mState, States::eThrown_4);
        EXPECT_EQ(off->mCollisionLine, nullptr);
        EXPECT_TRUE(off->mAnimation.mAnimFlags & AnimationBase::eBit8_Loop);
        Destroy(off);
    }
}

TEST_F(BoneTest, ARestingBoneOutOfViewGoes301FramesAfterItWasLastSeenAndOneInViewStays)
{
    for (const bool inView : {true, false})
    {
        SCOPED_TRACE(inView ? "in view" : "out of view");
        SetCamera(1, 0);
        sGnFrame_5C1B84 = 1000;
        Bone* bone = NewBone(500, 200);
        bone->mState = States::eWaitForPickUp_3;
        Frame(bone);
        EXPECT_EQ(bone->mExpiryFrame, 1300);
        // While in view the bone's expiry is 300 frames ahead. Once the camera leaves, it stays at
        // 1300: the bone lives through frame 1300 itself and goes at 1301.
        if (!inView)
        {
            SetCamera(0, 0);
        }
        sGnFrame_5C1B84 = 1300;
        Frame(bone);
        EXPECT_FALSE(bone->mFlags.Get(BaseGameObject::kDead));
        sGnFrame_5C1B84 = 1301;
        Frame(bone);
        EXPECT_EQ(bone->mFlags.Get(BaseGameObject::kDead), !inView);
        Destroy(bone);
    }
}

// A falling bone gets none of the resting bone's 300 frames of grace. The first frame moves it
// from 230 to 231, still in view; the second adds the pull to 10 and takes it to 242, out of view,
// where it dies at once.
TEST_F(BoneTest, AFallingBoneIsGoneOnceOutOfView)
{
    Bone* bone = NewBone(500, 230);
    bone->mState = States::eFalling_5;
    Frame(bone);
    EXPECT_EQ(bone->mVelocityY, FP(1));
    EXPECT_FALSE(bone->mFlags.Get(BaseGameObject::kDead));
    bone->mVelocityY = FP(10);
    Frame(bone);
    EXPECT_TRUE(bone->mFlags.Get(BaseGameObject::kDead));
}

// ---- Objects ----

TEST_F(BoneTest, AfterItsFirstHitABonePassesCreaturesButStillStrikesMinesAndBombsAndDiesOfThem)
{
    // The hit flag decides. While it is clear every target here is struck; once it is set,
    // creatures and the timed mine are passed. The land mine and the unexploded bomb are struck
    // regardless, and those two end the bone.
    const struct
    {
        const char* what;
        MivoTypes type;
        bool hitBefore;
        bool hits;
        bool dies;
    } cases[] = {
        {"a creature, first", MivoTypes::eNone_0, false, true, false},
        {"a creature, after a hit", MivoTypes::eNone_0, true, false, false},
        {"a timed mine, first", MivoTypes::eTimedMine_10, false, true, false},
        {"a timed mine, after a hit", MivoTypes::eTimedMine_10, true, false, false},
        {"a land mine, after a hit", MivoTypes::eMine_88, true, true, true},
        {"an unexploded bomb, first", MivoTypes::eUXB_143, false, true, true},
        {"an unexploded bomb, after a hit", MivoTypes::eUXB_143, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Seen* target = Target(110, 130, c.type);
        // One frame moves it to 104, 110, which lies within the target's reach.
        Bone* bone = Thrown(100, 100, FP(4), FP(9));
        bone->mHitFlags = c.hitBefore ? Bone::kHitObject : 0;
        Fixtures::SoundCalls sounds;
        Frame(bone);
        EXPECT_EQ(target->mHits, c.hits ? 1 : 0);
        EXPECT_EQ(VolumesOf(sounds, kObjectHit), c.hits ? std::vector<s16>{80} : std::vector<s16>{});
        EXPECT_EQ(bone->mFlags.Get(BaseGameObject::kDead), c.dies);
        if (c.hits)
        {
            EXPECT_EQ(target->mFrom, bone);
            EXPECT_EQ(bone->mHitFlags, Bone::kHitObject);
            // From the left of the box: back sideways.
            EXPECT_EQ(bone->mPosX, FP(100));
            // Sideways the whole step is undone, from 104 back to 100, and the speed of 4 is
            // halved and reversed. A strike from above differs: there the bone moves back by the
            // halved speed alone.
            EXPECT_EQ(bone->mVelocityX, FP(-2));
        }
        else
        {
            EXPECT_EQ(bone->mPosX, FP(104));
        }
        Destroy(bone);
        Destroy(target);
    }
}

TEST_F(BoneTest, FromAboveABoneGoesBackUpOnlyWhileFalling)
{
    // The pull is added before the strike, so 9 is met as 10 and becomes -5, while -3 is met as -2
    // and stays so. Both count as a hit on the target; only the falling bone is turned.
    const struct
    {
        const char* what;
        FixedPoint vy;
        FixedPoint vyAfter;
        FixedPoint yAfter;
    } cases[] = {
        // Moved 10 down to 110, then back up by the halved speed.
        {"falling", FP(9), FP(-5), FP(105)},
        // Moved 2 up to 98; only told.
        {"rising", FP(-3), FP(-2), FP(98)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Seen* target = Target(100, 120, MivoTypes::eNone_0);
        Bone* bone = Thrown(100, 100, FP(0), c.vy);
        Frame(bone);
        EXPECT_EQ(target->mHits, 1);
        EXPECT_EQ(bone->mVelocityY, c.vyAfter);
        EXPECT_EQ(bone->mPosY, c.yAfter);
        Destroy(bone);
        Destroy(target);
    }
}

TEST_F(BoneTest, AnOrbIsStruckOnlyOnThePlaneOfTheControlledCharacter)
{
    for (const s16 controlledScale : {1, 0})
    {
        SCOPED_TRACE(controlledScale);
        LivingWorld::Living* controlled = Make(FP(900), FP(100), FP(1));
        // The plane is read from mScale, which is set apart from the full sprite scale given
        // above. The orb and the bone are both on plane 1, so only the character's plane changes
        // between the two rounds.
        controlled->mScale = controlledScale;
        sControlledCharacter_5C1B8C = controlled;
        Seen* orb = Target(110, 130, MivoTypes::eSecurityOrb_83);
        Bone* bone = Thrown(100, 100, FP(4), FP(9));
        Frame(bone);
        EXPECT_EQ(orb->mHits, controlledScale == 1 ? 1 : 0);
        // Cleared before the character is destroyed, so that the global never points at a freed
        // object.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(bone);
        Destroy(orb);
        Destroy(controlled);
    }
}

TEST_F(BoneTest, ARollingBoneStrikesWhatItRollsInto)
{
    UseWorld({LivingWorld::Floor(0, 1100, 200)}, {});
    Seen* target = Target(106, 200, MivoTypes::eNone_0);
    Bone* bone = Rolling(LineAt(0), FP(100), FP(3));
    Frame(bone);
    EXPECT_EQ(target->mHits, 1);
    EXPECT_EQ(bone->mHitFlags, Bone::kHitObject);

    // A bag's bone on its way out strikes nothing.
    Seen* other = Target(110, 130, MivoTypes::eNone_0);
    // Target and throw are the ones that give a hit in the first-strike cases above; the count of
    // 2 is the difference, as it sends the bone to eOutOfBag_1.
    Bone* pickUp = NewBone(100, 100, 2);
    pickUp->vThrow(FP(4), FP(9));
    Frame(pickUp);
    EXPECT_EQ(other->mHits, 0);
}

// ---- Lifts and trap doors ----

TEST_F(BoneTest, ABoneComingToRestRidesALiftOrATrapDoorUnderIt)
{
    const s32 column = SnapToXGrid_449930(FP(1), 500);
    for (const MivoTypes type : {MivoTypes::eLiftPoint_78, MivoTypes::eTrapDoor_142})
    {
        SCOPED_TRACE(static_cast<s32>(type));
        // The platform spans 50 units either side of the column, and the bone starts on the column
        // itself, slow enough to rest in a single frame.
        LivingWorld::Platform* platform =
            MakePlatform(static_cast<s16>(column - 50), 200, static_cast<s16>(column + 50), 220);
        platform->SetType(type);
        Bone* bone = Rolling(platform->mPlatformCollisionLine, FP(column), FP_FromDouble(0.5));
        Frame(bone);
        ASSERT_EQ(bone->mState, States::eWaitForPickUp_3);
        // The bone remembers its platform by object id, not by pointer.
        EXPECT_EQ(bone->mPlatformId, platform->mObjectId);
        Destroy(bone);
        Destroy(platform);
    }
}

// Only a bone on the ground is affected: rolling and resting ones go to eOutOfBag_1, and those
// already in the air keep their state. The link to the platform is dropped in every case.
TEST_F(BoneTest, APlatformGivingWaySendsARollingOrRestingBoneBackIntoTheAir)
{
    const struct
    {
        States before;
        States after;
    } cases[] = {
        {States::eRolling_2, States::eOutOfBag_1},
        {States::eWaitForPickUp_3, States::eOutOfBag_1},
        {States::eThrown_4, States::eThrown_4},
        {States::eOutOfBag_1, States::eOutOfBag_1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.before));
        LivingWorld::Platform* door = MakePlatform(50, 200, 150, 220);
        door->SetType(MivoTypes::eTrapDoor_142);
        Bone* bone = NewBone(100, 200, 1);
        // NewBone ties the bone to nothing, so both sides of the link are made by hand: the
        // platform's count and the bone's id.
        door->vAddCount(bone);
        bone->mPlatformId = door->mObjectId;
        bone->mState = c.before;
        bone->vOnTrapDoorOpen();
        EXPECT_EQ(bone->mState, c.after);
        EXPECT_EQ(bone->mPlatformId, -1);

        // The link is put back and the platform destroyed, so the id now names nothing. The bone
        // must cope with a platform that has gone and leave its state alone.
        bone->mState = c.before;
        bone->mPlatformId = door->mObjectId;
        Destroy(door);
        bone->vOnTrapDoorOpen();
        EXPECT_EQ(bone->mState, c.before) << "once the platform is gone nothing changes";
        Destroy(bone);
    }
}

// ---- The hero's death and screen changes ----

TEST_F(BoneTest, TheHerosDeathEndsTheBoneAfterItsUpdateAndSoDoesAnotherPath)
{
    Bone* bone = Thrown(500, 100, FP(3), FP(0));
    RaisedLastFrame(kEventDeathReset, bone);
    bone->vUpdate();
    EXPECT_TRUE(bone->mFlags.Get(BaseGameObject::kDead));
    // It still moved its 3 units, so the death is looked at after the movement and not in place of
    // it.
    EXPECT_EQ(bone->mPosX, FP(503));

    Bone* other = NewBone(100, 100);
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    other->vScreenChanged();
    EXPECT_FALSE(other->mFlags.Get(BaseGameObject::kDead));
    // The level stays the same; a new path alone is enough to end the bone.
    gMap_5C3030.nextPath = 2;
    other->vScreenChanged();
    EXPECT_TRUE(other->mFlags.Get(BaseGameObject::kDead));
}

// ---- Save record ----

TEST_F(BoneTest, ASavedBoneComesBackByteForByte)
{
    const struct
    {
        const char* what;
        bool half;
        States state;
        s16 count;
        bool hit;
    } cases[] = {
        {"thrown, after a hit", false, States::eThrown_4, 0, true},
        {"a half-size pick-up at rest", true, States::eWaitForPickUp_3, 3, false},
        {"out of the bag", false, States::eOutOfBag_1, 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        sGnFrame_5C1B84 = 77;
        Bone* bone = NewBone(200, 180, c.count, c.half ? LivingWorld::Half() : FP(1));
        bone->mState = c.state;
        bone->mBounceCount = 3;
        // Raw values keep fractions that whole units would not, such as 1.5 and -0.25 here and a
        // single lowest bit in mPrevY, so a field rounded on its way through the record would show
        // in the comparison.
        bone->mVelocityX = FP_FromRaw(0x18000);
        bone->mVelocityY = FP_FromRaw(-0x4000);
        bone->mPrevX = FP_FromRaw(0xC73456);
        bone->mPrevY = FP_FromRaw(0x12C0001);
        bone->mExpiryFrame = 123456;
        bone->mHitFlags = c.hit ? Bone::kHitObject : 0;
        bone->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        if (c.state == States::eWaitForPickUp_3)
        {
            // Only a resting bone is collectable, so its flags and pick-up rectangle must be set
            // up as the game does it before it is saved.
            bone->BecomeCollectable();
        }
        const std::vector<u8> first = Saved(bone);
        ByteReader in(first.data(), first.size());
        // The record's flag word lies at byte 32, and its bit 0x10 carries the hit flag.
        in.Seek(32);
        EXPECT_EQ((in.U16() & 0x10) != 0, c.hit);

        // The reader returns the number of bytes it used, which must be the whole record.
        EXPECT_EQ(Bone::CreateFromSaveState_412C10(first.data(), first.size()), 60);
        Bone* back = OnlyBone();
        ASSERT_NE(back, bone);
        EXPECT_EQ(back->mScale, c.half ? 0 : 1);
        // Neither the platform nor the next sparkle comes back from the record: the bone starts
        // tied to nothing, and its sparkle is due in the current frame.
        EXPECT_EQ(back->mPlatformId, -1);
        EXPECT_EQ(back->mNextSparkleFrame, 77);
        EXPECT_EQ(back->mHitFlags, c.hit ? Bone::kHitObject : 0);
        // Saving the restored bone again compares all the stored fields at once, including those
        // not checked by name.
        EXPECT_EQ(Saved(back), first);
        Destroy(back);
        Destroy(bone);
    }

    // The quicksave table finds the reader by object type, 11 for a bone, and its size must agree
    // with the 60 bytes the reader returns.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(11);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &Bone::CreateFromSaveState_412C10);
    EXPECT_EQ(entry->bytes, 60);
}

TEST_F(BoneTest, ARestoredRollingBoneHasNoLineAndFallsToTheFloorOfItsPlane)
{
    UseWorld({LivingWorld::Floor(0, 1100, 300), LivingWorld::Floor(0, 1100, 320, true)}, {});
    Fixtures::BoneSaveFields fields;
    fields.x = 200 << 16;
    // On the floor of the other plane, with the line it rolled on named.
    fields.y = 300 << 16;
    fields.vx = 2 << 16;
    // Half of 0x10000, so the bone belongs to the half-size plane, whose floor is the one at 320.
    fields.spriteScale = 0x8000;
    fields.lineType = 4;
    fields.state = static_cast<s16>(States::eRolling_2);
    const std::vector<u8> record = Fixtures::BoneSaveRecord(fields);
    Bone::CreateFromSaveState_412C10(record.data(), record.size());
    Bone* bone = OnlyBone();
    ASSERT_NE(bone, nullptr);
    // The record names only the type of the line. It is kept to one side, and the bone has no line
    // until it lands on one.
    EXPECT_EQ(bone->mSavedLineType, 4);
    EXPECT_EQ(bone->mCollisionLine, nullptr);
    // Without a line the rolling bone goes into the air on its first frame, just like one that
    // rolls off an end.
    Frame(bone);
    EXPECT_EQ(bone->mState, States::eThrown_4);
    // Bounces keep it in eThrown_4, so the loop runs through them until a landing is soft enough
    // to roll.
    for (s32 i = 0; i < 40 && bone->mState == States::eThrown_4; ++i)
    {
        Frame(bone);
    }
    EXPECT_EQ(bone->mState, States::eRolling_2);
    // It passed the full-size floor at 300 and landed on the one of its own plane.
    EXPECT_EQ(bone->mCollisionLine, LineAt(1));
}

// The shared helper is handed the same record maker and reader as the restoring tests use, so a
// change to the record's layout or accepted values has to keep all of them in step.
TEST_F(BoneTest, ABoneRecordTheGameNeverWritesIsRefused)
{
    ThrowableTesting::ExpectUnwrittenRecordsRefused<Bone, Fixtures::BoneSaveFields>(
        MivoTypes::eBone_11, "Bone", 5, &Fixtures::BoneSaveRecord, &Bone::CreateFromSaveState_412C10);
}

} // namespace

} // namespace BoneTests
