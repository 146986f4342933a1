/*
 * Builds slam doors from a record in a small made-up path and steps them frame by frame next to
 * creatures, a switch and a sound recorder. World lays the floors and the record, the switch is
 * set, and Enter then has the factory build the door, which takes its first state from the switch.
 * From there a test changes the switch, runs frames and compares the animation row, the two wall
 * lines, the sounds and what became of creatures near by. Map position, switch states and
 * collision lines outlive a single door, so loops destroy their door before they build the next.
 */
#include "Hazards/SlamDoor.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Map/ObjectFactory.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/SlamDoorFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SlamDoorTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::TableOf;
using Effect = Fixtures::SoundCalls::Effect;

constexpr u16 kSwitch = 14;
// The record, in the camera's cell (1, 0); the floor lies half-way down the door's search for it, where
// the ray cast finds it exactly.
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 108;
constexpr s16 kX2 = 526;
constexpr s16 kY2 = 160;
constexpr s16 kFloorY = 120;
// The middle of the record, (500 + 526) / 2 = 513; the worked positions in the tests below start
// from it.
constexpr s16 kDoorX = (kX1 + kX2) / 2;
// The door's box: its frame stands on (kDoorX, kFloorY).
constexpr s16 kLeft = kDoorX - Fixtures::kSlamDoorFrameWidth / 2;
constexpr s16 kRight = kDoorX + Fixtures::kSlamDoorFrameWidth / 2;

// One slam is two effects that differ in their third value, 900 and then -100. Tests compare the
// whole recorded list with this one, so a call too many, one too few or a swapped order fails.
const std::vector<Effect> kSlam = {{57, 100, 900, 0x10000}, {57, 100, -100, 0x10000}};

class SlamDoorTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // Both kinds of door share one resource, so a test can switch between them by changing the
        // map's level alone.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::SlamDoorAnimationsOfBothKinds()).bytes,
                  Fixtures::kSlamDoorResourceId);
    }

    void World(s16 startClosed, s16 scale = 0, s16 upsideDown = 0, s16 vanish = 0)
    {
        // The two floors cover the same span at the same height, so a door of either scale ends up
        // standing on kFloorY. The first camera's list of records is empty and the door's record
        // goes in the second, which is the cell (1, 0).
        UseWorld({LivingWorld::Floor(400, 700, kFloorY), LivingWorld::Floor(400, 700, kFloorY, true)},
                 {{},
                  {Fixtures::SlamDoorRecord(kX1, kY1, kX2, kY2, startClosed, scale, kSwitch, upsideDown, vanish)}});
        *mLevelEntry = mData;
    }

    // Looked up afresh on each call, because World lays a new path and a kept pointer would belong
    // to the old one.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::SlamDoor_85, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // Built as the factory builds it, on entering its camera.
    SlamDoor* Enter()
    {
        // Marks the record as having its object before the factory runs. Destroying the door may
        // clear the flag again, and that is how the vanishing test tells a door that can be made
        // again from one that is gone for good.
        Record()->mFlags |= Path_TLV::kFlagExists;
        Factory_SlamDoor_4DA9C0(Record(), &mPath, TlvItemInfoUnion{Info()}, LoadMode::ConstructObject_0);
        return Latest();
    }

    static SlamDoor* Latest()
    {
        // Takes the last door in the object list, which is the newest; null when there is none, so
        // callers check it where building might have failed.
        const std::vector<SlamDoor*> built = Fixtures::ObjectsOfType<SlamDoor>(MivoTypes::eSlamDoor_122);
        return built.empty() ? nullptr : built.back();
    }

    // A door with flag 0x2 (start closed 0), shut while its switch reads 1.
    SlamDoor* Shut(s16 scale = 0)
    {
        // The order matters: the record must exist before Enter, and the switch must be set before
        // it too, since the door picks its state while it is built. Set later, the switch would
        // count as a change in play, with an animation, a slam and swapped wall types.
        World(0, scale);
        SwitchStates_Set_465FF0(kSwitch, 1);
        return Enter();
    }

    LivingWorld::Victim* Creature(s32 x, MivoTypes type, FixedPoint scale = FP(1))
    {
        // Stands on the door's floor, so that x, type and scale decide alone whether the door
        // touches it. The caller destroys it.
        auto* victim = mivo_new<LivingWorld::Victim>();
        victim->Make(mAnim, FP(x), FP(kFloorY), scale, type);
        return victim;
    }

    // Frames until the door's animation shows its last frame; the frames taken.
    static s32 RunToLastFrame(SlamDoor* door, s32 limit = 10)
    {
        // Runs a frame before it looks, so the count starts at 1, and a door that does not get to
        // its last frame within the limit gives -1. The frame in which the switch changed was run
        // by the caller already, which is why callers expect one less than the animation's number
        // of frames.
        for (s32 i = 1; i <= limit; ++i)
        {
            Frame(door);
            if (door->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                return i;
            }
        }
        return -1;
    }

    static bool Rendered(const SlamDoor* door) { return door->mAnimation.mAnimFlags & AnimationBase::eBit3_Render; }

    static void ExpectWalls(const SlamDoor* door, s16 x, s16 grid, s16 height, s8 typeA, s8 typeB, const char* what)
    {
        // These checks leave this helper alone and not the calling test; they keep the null walls
        // from being read below.
        ASSERT_NE(door->mWallA, nullptr) << what;
        ASSERT_NE(door->mWallB, nullptr) << what;
        const PSX_RECT& a = door->mWallA->mRect;
        const PSX_RECT& b = door->mWallB->mRect;
        EXPECT_EQ(door->mWallX, x) << what;
        EXPECT_EQ(door->mWallBottom, kFloorY) << what;
        // A line's rectangle holds its two end points, with w and h as the second x and y and not
        // as a size. With x 500, grid 25 and height 80, wall A runs from (500, 40) to (500, 120)
        // and wall B from (525, 40) to (525, 120).
        EXPECT_EQ((std::vector<s16>{a.x, a.y, a.w, a.h}),
                  (std::vector<s16>{x, static_cast<s16>(kFloorY - height), x, kFloorY}))
            << what;
        EXPECT_EQ((std::vector<s16>{b.x, b.y, b.w, b.h}),
                  (std::vector<s16>{static_cast<s16>(x + grid), static_cast<s16>(kFloorY - height),
                                    static_cast<s16>(x + grid), kFloorY}))
            << what;
        EXPECT_EQ(door->mWallA->mLineType, typeA) << what;
        EXPECT_EQ(door->mWallB->mLineType, typeB) << what;
    }

    s32 DynamicLinesInUse() const
    {
        // Counts the dynamic slots whose rectangle has a coordinate other than zero. A wall given
        // back is expected to be zeroed, and a standing wall ends at y 120, so it can't be taken
        // for a free slot.
        s32 used = 0;
        for (s32 i = mCollisions.mFirstDynamicSlot; i < mCollisions.mSlotCount; ++i)
        {
            const PSX_RECT& r = mCollisions.mPathLines[i].mRect;
            used += (r.x | r.y | r.w | r.h) ? 1 : 0;
        }
        return used;
    }
};

TEST_F(SlamDoorTest, ADoorIsBuiltOnTheFloorShutOrHiddenByItsSwitchWithItsTintAndNoSound)
{
    // The door is shut when its start closed value and its switch differ: 0 with 1 and 1 with 0
    // are shut, equal values are open.
    struct Case
    {
        s16 startClosed;
        s8 switchValue;
        s16 scale;
        bool closed;
        s32 scaleRaw;
        s16 layer;
        s16 wallX; // x - half a block (12.5 or 6.5), truncated
        s16 grid;
        s16 height;
        s8 typeA;
        s8 typeB;
    };
    // Wall x at full size is 513 - 12.5 = 500.5, kept as 500; at half size 513 - 6.5 = 506.5, kept
    // as 506. The raw scales are 16.16 fixed point, so 0x10000 is 1 and 0x8000 is a half. An open
    // door has no walls, hence its zeros.
    const Case cases[] = {
        {0, 1, 0, true, 0x10000, 25, 500, 25, 80, 2, 1},
        {0, 0, 0, false, 0x10000, 25, 0, 0, 0, 0, 0},
        {1, 0, 0, true, 0x10000, 25, 500, 25, 80, 2, 1},
        {1, 1, 0, false, 0x10000, 25, 0, 0, 0, 0, 0},
        {0, 1, 1, true, 0x8000, 6, 506, 13, 40, 6, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "start closed " << c.startClosed << ", switch " << int{c.switchValue}
                                        << ", scale " << c.scale);
        World(c.startClosed, c.scale);
        SwitchStates_Set_465FF0(kSwitch, c.switchValue);
        // Listens from before the door is built, so that a sound made by the constructor would be
        // caught as well.
        Fixtures::SoundCalls sounds;
        SlamDoor* door = Enter();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->Type(), MivoTypes::eSlamDoor_122);
        EXPECT_EQ(FP_GetExponent(door->mPosX), kDoorX);
        EXPECT_EQ(FP_GetExponent(door->mPosY), kFloorY) << "stands on the floor found below its record";
        EXPECT_EQ(door->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(door->mAnimation.mRenderLayer, c.layer);
        // The door's own scale value runs the other way from the record's: record 1, half size,
        // gives 0, and record 0 gives 1.
        EXPECT_EQ(door->mScale, c.scale == 1 ? 0 : 1);
        EXPECT_EQ((std::vector<s16>{door->mRed, door->mGreen, door->mBlue}), (std::vector<s16>{102, 87, 118}));
        EXPECT_TRUE(door->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        EXPECT_EQ(door->DoorFlag(SlamDoor::kClosed), c.closed);
        // Set from the start, for an open door as for a shut one; it marks the sound of the
        // present state as done, which keeps the frames below silent.
        EXPECT_TRUE(door->DoorFlag(SlamDoor::kStateSoundPlayed));
        EXPECT_EQ(Rendered(door), c.closed);
        if (c.closed)
        {
            EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(820));
            ExpectWalls(door, c.wallX, c.grid, c.height, c.typeA, c.typeB, "built shut");
        }
        else
        {
            EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(822)) << "the closing row, never shown";
            EXPECT_EQ(door->mWallA, nullptr);
            EXPECT_EQ(door->mWallB, nullptr);
        }
        for (s32 i = 0; i < 4; ++i)
        {
            Frame(door);
        }
        EXPECT_TRUE(sounds.Effects().empty()) << "the starting state is silent";
        EXPECT_EQ(door->mFlags.Get(BaseGameObject::kHitByThrowables), c.closed) << "hit only while seen";
        Destroy(door);
    }
}

TEST_F(SlamDoorTest, TheVaultLevelsUseTheVaultDoorsAndAHangingDoorIsDrawnUpsideDown)
{
    struct Case
    {
        s16 level;
        s32 closed;
        s32 opening;
    };
    // Levels 2 and 11 take the vault rows; 1 and 12 lie right beside them and must still take the
    // plain ones.
    for (const Case& c : {Case{2, 823, 824}, Case{11, 823, 824}, Case{1, 820, 821}, Case{12, 820, 821}})
    {
        SCOPED_TRACE(c.level);
        // Set before the door is built, because the closed row is already checked before a frame
        // has run.
        gMap_5C3030.currentLevel = c.level;
        SlamDoor* door = Shut();
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(c.closed));
        SwitchStates_Set_465FF0(kSwitch, 0);
        Frame(door);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(c.opening));
        Destroy(door);
    }

    // The loop above leaves the map on level 12, so the level is put back before the hanging doors
    // are built.
    gMap_5C3030.currentLevel = 0;
    for (const s16 scale : {s16{0}, s16{1}})
    {
        World(0, scale, 1);
        SwitchStates_Set_465FF0(kSwitch, 1);
        SlamDoor* door = Enter();
        EXPECT_TRUE(door->DoorFlag(SlamDoor::kUpsideDown));
        EXPECT_TRUE(door->mAnimation.mAnimFlags & AnimationBase::eBit6_FlipY);
        // The offset follows the scale: 68 up at full size, half of that at half size.
        EXPECT_EQ(door->mDrawOffsetY, scale == 1 ? -34 : -68);
        Destroy(door);
    }
}

TEST_F(SlamDoorTest, EachChangeOfTheSwitchPlaysItsAnimationAndSlamsTwiceAtItsEnd)
{
    SlamDoor* door = Shut();
    Fixtures::SoundCalls sounds;

    SwitchStates_Set_465FF0(kSwitch, 0);
    // One frame with the changed switch is enough to clear the flag, start the opening row and
    // drop the walls. The way is free at once, while the picture and the sound lag behind until
    // the animation has ended.
    Frame(door);
    EXPECT_FALSE(door->DoorFlag(SlamDoor::kClosed));
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(821));
    EXPECT_EQ(door->mWallA, nullptr);
    EXPECT_EQ(door->mWallB, nullptr);
    EXPECT_EQ(DynamicLinesInUse(), 0) << "the walls are cleared, not left behind";
    EXPECT_TRUE(Rendered(door)) << "seen while it opens";
    EXPECT_TRUE(sounds.Effects().empty());
    EXPECT_EQ(RunToLastFrame(door), Fixtures::kSlamDoorOpeningFrames - 1);
    // The frame before this one brought up the animation's last frame; the door's next update sees
    // that, hides the door and slams. The hit flag goes with the picture.
    Frame(door);
    EXPECT_FALSE(Rendered(door));
    EXPECT_FALSE(door->mFlags.Get(BaseGameObject::kHitByThrowables));
    EXPECT_EQ(sounds.Effects(), kSlam);
    // The last frame is still reached in these updates, so they show that the slam is not
    // repeated.
    for (s32 i = 0; i < 4; ++i)
    {
        Frame(door);
    }
    EXPECT_EQ(sounds.Effects(), kSlam) << "once";

    // Forgets the opening slam, so the comparisons below cover the closing alone.
    sounds.Clear();
    SwitchStates_Set_465FF0(kSwitch, 1);
    // Shutting is as prompt as opening: flag, picture, hit flag and walls are back in the first
    // frame, and the sound again waits for the end of the closing row.
    Frame(door);
    EXPECT_TRUE(door->DoorFlag(SlamDoor::kClosed));
    EXPECT_TRUE(Rendered(door));
    EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kHitByThrowables));
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(822));
    // A door built shut has types 2 and 1 for walls A and B; one shut in play has 1 and 2, in the
    // same places.
    ExpectWalls(door, 500, 25, 80, 1, 2, "shut in play: the types swapped");
    EXPECT_TRUE(sounds.Effects().empty());
    EXPECT_EQ(RunToLastFrame(door), Fixtures::kSlamDoorClosingFrames - 1);
    Frame(door);
    EXPECT_EQ(sounds.Effects(), kSlam);
    for (s32 i = 0; i < 4; ++i)
    {
        Frame(door);
    }
    EXPECT_EQ(sounds.Effects(), kSlam) << "once";
    Destroy(door);
    EXPECT_EQ(DynamicLinesInUse(), 0) << "a door that goes takes its walls";
}

TEST_F(SlamDoorTest, OpenedAndShutInConsecutiveFramesTheDoorLaysItsWallsAfreshEachTime)
{
    // Half size, so the walls are 40 high and 13 apart. The switch turns in each frame, so neither
    // animation gets to its end, and the walls must follow the switch and not the animation.
    SlamDoor* door = Shut(1);
    for (s32 i = 0; i < 3; ++i)
    {
        SwitchStates_Set_465FF0(kSwitch, 0);
        Frame(door);
        EXPECT_EQ(door->mWallA, nullptr);
        EXPECT_EQ(DynamicLinesInUse(), 0);
        SwitchStates_Set_465FF0(kSwitch, 1);
        Frame(door);
        ExpectWalls(door, 506, 13, 40, 5, 6, "half size, shut in play");
        // Two lines after each round, not four or six: the old walls gave their slots back before
        // new ones were laid.
        EXPECT_EQ(DynamicLinesInUse(), 2);
    }
    Destroy(door);
}

TEST_F(SlamDoorTest, AShutDoorPushesWhatIsInsideItOutToTheNearerSide)
{
    constexpr MivoTypes kWorker = static_cast<MivoTypes>(81);
    struct Case
    {
        const char* what;
        s32 x;
        MivoTypes type;
        s32 scaleRaw;
        s32 afterRaw; // x after one frame
        s32 hits;
    };
    // Half a block is 12.5 at full size; a push to the right goes one further.
    const Case cases[] = {
        {"the hero left of the middle", kDoorX - 3, MivoTypes::eJex_69, 0x10000, FP(kDoorX - 3).fpValue - 0xC8000, 1},
        {"the hero right of the middle", kDoorX + 3, MivoTypes::eJex_69, 0x10000, FP(kDoorX + 4 + 12).fpValue + 0x8000,
         1},
        {"the hero in the exact middle goes right", kDoorX, MivoTypes::eJex_69, 0x10000,
         FP(kDoorX + 13).fpValue + 0x8000, 1},
        {"a worker", kDoorX - 1, kWorker, 0x10000, FP(kDoorX - 1).fpValue - 0xC8000, 1},
        {"the other worker", kDoorX - 1, MivoTypes::eTallek_110, 0x10000, FP(kDoorX - 1).fpValue - 0xC8000, 1},
        {"another creature is moved unhurt", kDoorX - 1, MivoTypes::eNone_0, 0x10000,
         FP(kDoorX - 1).fpValue - 0xC8000, 0},
        {"a grenade stays", kDoorX - 1, MivoTypes::eGrenade_65, 0x10000, FP(kDoorX - 1).fpValue, 0},
        {"a creature behind stays", kDoorX - 1, MivoTypes::eJex_69, 0x8000, FP(kDoorX - 1).fpValue, 0},
        {"a dog behind is moved by a full-size door", kDoorX - 1, MivoTypes::eDurg_126, 0x8000,
         FP(kDoorX - 1).fpValue - 0xC8000, 0},
        {"on the left edge is outside", kLeft, MivoTypes::eJex_69, 0x10000, FP(kLeft).fpValue, 0},
        {"on the right edge is outside", kRight, MivoTypes::eJex_69, 0x10000, FP(kRight).fpValue, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlamDoor* door = Shut();
        // Placed after the door was built shut, so the extra shove of a door shutting in play has
        // no part in these numbers.
        LivingWorld::Victim* victim = Creature(c.x, c.type, FP_FromRaw(c.scaleRaw));
        Frame(door);
        EXPECT_EQ(victim->mPosX.fpValue, c.afterRaw);
        EXPECT_EQ(victim->mHits, c.hits);
        // A victim that was not hit has no attacker to compare.
        if (c.hits)
        {
            EXPECT_EQ(victim->mFrom, door) << "the door is the attacker";
        }
        Destroy(victim);
        Destroy(door);
    }

    // A dog behind a half-size door is on its plane; one in front of it is not moved.
    SlamDoor* door = Shut(1);
    // A full-size dog at a half-size door, the reverse of the table's dog, which is half size at a
    // full-size door and is moved.
    LivingWorld::Victim* dog = Creature(kDoorX - 1, MivoTypes::eDurg_126);
    Frame(door);
    EXPECT_EQ(FP_GetExponent(dog->mPosX), kDoorX - 1);
    Destroy(dog);
    Destroy(door);
}

TEST_F(SlamDoorTest, TheHeroIsPushedAndHurtInEveryFrameHeIsInsideAndNotOnceOut)
{
    SlamDoor* door = Shut();
    LivingWorld::Victim* hero = Creature(kDoorX - 3, MivoTypes::eJex_69);
    // Each round sets the hero back to 510 and one frame takes him to 497.5, with one more hit, so
    // there is no pause between hits for as long as he is inside.
    for (s32 i = 1; i <= 3; ++i)
    {
        // Walking back in.
        hero->mPosX = FP(kDoorX - 3);
        Frame(door);
        EXPECT_EQ(hero->mPosX.fpValue, FP(kDoorX - 3).fpValue - 0xC8000);
        EXPECT_EQ(hero->mHits, i);
    }
    // This time he is not set back and starts the frame at 497.5, outside the box, so the count
    // stays at 3.
    Frame(door);
    EXPECT_EQ(hero->mHits, 3) << "out of the door";
    Destroy(hero);
    Destroy(door);
}

TEST_F(SlamDoorTest, ShuttingOnACreatureShovesItOnceMoreAndABoneBouncesBack)
{
    World(0);
    SlamDoor* door = Enter();
    // Start closed 0 with the switch at 0 must give an open door; a door already shut would not
    // shut again below and the shove would not happen.
    ASSERT_FALSE(door->DoorFlag(SlamDoor::kClosed));
    // Its box, taken 3 in from the left, still reaches the door's left edge: the shove on shutting
    // does not ask for its x to be inside.
    LivingWorld::Victim* hero = Creature(kLeft - 2, MivoTypes::eJex_69);
    // Inside the box and nearer the right edge, so it goes right by 1 + 12.5 = 13.5, of which the
    // whole part, 13, is checked below.
    LivingWorld::Victim* bone = Creature(kRight - 4, MivoTypes::eBone_11);
    bone->mVelocityX = FP(3);
    bone->mVelocityY = FP(2);
    // Turned after both creatures are in place, as the shove comes in the frame in which the door
    // shuts.
    SwitchStates_Set_465FF0(kSwitch, 1);
    Frame(door);
    EXPECT_EQ(hero->mPosX.fpValue, FP(kLeft - 2).fpValue - 0xC8000) << "its x is nearer the left edge";
    // One hit and not two: the shove has moved him out before the push for things inside could
    // count him again.
    EXPECT_EQ(hero->mHits, 1);
    EXPECT_EQ(FP_GetExponent(bone->mPosX), kRight - 4 + 13) << "pushed once on shutting, then outside";
    // The bone's speed goes from (3, 2) to (-3, -7): sideways it is turned round, and as y grows
    // downwards it now flies up. It takes no hit.
    EXPECT_EQ(bone->mVelocityY.fpValue, FP(-7).fpValue);
    EXPECT_EQ(bone->mVelocityX.fpValue, FP(-3).fpValue);
    EXPECT_EQ(bone->mHits, 0);
    Destroy(hero);
    Destroy(bone);
    Destroy(door);
}

TEST_F(SlamDoorTest, AVanishingDoorGoesForGoodOnceOpenedButComesBackIfShutWhenDestroyed)
{
    World(0, 0, 0, 1);
    SwitchStates_Set_465FF0(kSwitch, 1);
    SlamDoor* door = Enter();
    Fixtures::SoundCalls sounds;
    SwitchStates_Set_465FF0(kSwitch, 0);
    Frame(door);
    RunToLastFrame(door);
    // Showing the last frame does not end the door yet; the update after it does, the same one
    // that slams.
    EXPECT_FALSE(door->mFlags.Get(BaseGameObject::kDead));
    Frame(door);
    EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sounds.Effects(), kSlam) << "its update goes on after it is marked";
    Destroy(door);
    // The flag set by Enter is still there after the door is destroyed, so entering the camera
    // again would not build it.
    EXPECT_TRUE(Record()->mFlags & Path_TLV::kFlagExists) << "not made again";

    struct Case
    {
        const char* what;
        s16 vanish;
        s8 switchValue;
    };
    // The other three combinations of the vanish field and the door's state. Enter sets the exists
    // flag in each round, so finding it clear afterwards shows that destroying the door cleared
    // it.
    for (const Case& c : {Case{"vanishing, shut", 1, 1}, Case{"plain, open", 0, 0}, Case{"plain, shut", 0, 1}})
    {
        SCOPED_TRACE(c.what);
        World(0, 0, 0, c.vanish);
        SwitchStates_Set_465FF0(kSwitch, c.switchValue);
        door = Enter();
        Destroy(door);
        EXPECT_EQ(Record()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0) << "made again";
    }
}

TEST_F(SlamDoorTest, TheDeathResetAndLeavingThePathRemoveTheDoorWhichLeavesTheOldPathsLinesAlone)
{
    SlamDoor* door = Shut();
    RaisedLastFrame(kEventDeathReset, door);
    door->vUpdate();
    EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kDead));
    Destroy(door);

    // Built from the same record with the switch still at 1, so this door is shut and has two
    // walls to leave behind.
    door = Enter();
    gMap_5C3030.nextLevel = 0;
    gMap_5C3030.nextPath = 2;
    door->vScreenChanged();
    EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kDead));
    // Deleted once the map is on the new path: its walls belong to the old path's lines, which it
    // leaves alone.
    gMap_5C3030.currentPath = 2;
    Destroy(door);
    // Destroying a shut door on its own path brings this to 0, as an earlier test shows. Here both
    // lines stay, because the map's current path had changed by then.
    EXPECT_EQ(DynamicLinesInUse(), 2);
}

TEST_F(SlamDoorTest, TheSaveRecordRoundTripsAndTheDoorComesBackInTheStateOfItsSwitch)
{
    for (const s8 switchValue : {s8{0}, s8{1}})
    {
        SCOPED_TRACE(int{switchValue});
        SlamDoor* door = Shut();
        // Filled with a byte that stands out, so that bytes the door does not write can be told
        // from bytes it writes as zero.
        std::vector<u8> saved(8, 0xEE);
        EXPECT_EQ(door->vGetSaveState(saved.data()), 8);
        EXPECT_EQ(saved, Fixtures::SlamDoorSaveRecord(Info(), 0xEE)) << "bytes 2 and 3 are not written";
        Destroy(door);

        // Set after saving and before loading. The record was taken from a shut door in both
        // rounds, yet with the switch at 0 the door comes back open: the state comes from the
        // switch and not from the record.
        SwitchStates_Set_465FF0(kSwitch, switchValue);
        EXPECT_EQ(SlamDoor::CreateFromSaveState_4C08B0(saved.data(), saved.size()), 8);
        SlamDoor* loaded = Latest();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->DoorFlag(SlamDoor::kClosed), switchValue == 1);
        EXPECT_EQ(loaded->mWallA != nullptr, switchValue == 1);
        std::vector<u8> again(8, 0xEE);
        loaded->vGetSaveState(again.data());
        EXPECT_EQ(again, saved);
        Destroy(loaded);
    }
}

TEST_F(SlamDoorTest, ASaveRecordNamingNoSlamDoorOfThePathAndAShortPathRecordAreFatal)
{
    // The second record gives the refusals below an id that is good in itself but names an object
    // of another kind.
    UseWorld({}, {{}, {Fixtures::SlamDoorRecord(kX1, kY1, kX2, kY2, 0, 0, kSwitch),
                       Fixtures::DoorBlockerRecord(600, 100, 620, 160, 3, 0)}});
    const u32 info = Info();
    const u32 blockerInfo =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DoorBlocker_109, 0));

    // Adding 0x10000 to the id names another path, and adding 2 points past the start of the
    // record, so neither finds a record to build from. The last argument checks that a refused
    // load leaves no slam door in the object list.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", Fixtures::SlamDoorSaveRecord(info), 7, {"length", "7 bytes"}},
            {"another path", Fixtures::SlamDoorSaveRecord(info + 0x10000u), 8, {"door record", "current path"}},
            {"inside a record", Fixtures::SlamDoorSaveRecord(info + 2), 8, {"door record", "current path"}},
            {"a door blocker's record", Fixtures::SlamDoorSaveRecord(blockerInfo), 8, {"door record", "kind 109"}},
        },
        "Slam door save record", &SlamDoor::CreateFromSaveState_4C08B0,
        [] { return Fixtures::ObjectsOfType<SlamDoor>(MivoTypes::eSlamDoor_122).empty(); });

    Fixtures::PathRecordDesc shortRecord = Fixtures::SlamDoorRecord(kX1, kY1, kX2, kY2, 0, 0, kSwitch);
    // Cut down so that the record ends before the field at 24 that the constructor asks for.
    shortRecord.payload.resize(8);
    UseWorld({}, {{}, {shortRecord}});
    auto* bare = mivo_new<SlamDoor>();
    const std::string message = FatalOf([&] { bare->ctor_4AF700(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<SlamDoor>(MivoTypes::eSlamDoor_122).empty());
    // Its constructor did not finish and the door is in no object list, so the bare memory is
    // given back without running a destructor.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace SlamDoorTests
