#include "Hero/Jex.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/AbilityRing.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Hazards/ThrowableTotalIndicator.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/Lever.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Menus/QwCheat.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace JexTests {

namespace {

using namespace JexTesting;

// The camera cell starts at x 375 and grid column 4 lies 87 into it, so he appears at 462. He
// begins in motion 3, the fall, and the height falls are measured from, mLastLineY, starts at his
// own y of 120.
TEST_F(JexTest, ConstructionStartsFallingAtGridColumnFourOfTheCamera)
{
    Jex* hero = MakeHero();
    EXPECT_EQ(hero->Type(), MivoTypes::eJex_69);
    EXPECT_EQ(hero->mPosX, FP(kCellX + 87));
    EXPECT_EQ(hero->mPosY, FP(120));
    EXPECT_EQ(hero->mLastLineY, FP(120));
    EXPECT_EQ(hero->mCurrentMotion, 3);
    // FallingHero and StandingHero clear these construction flags, because one of them makes every
    // landing soft and would hide the fall limits.
    EXPECT_EQ(hero->mJexFlags, 0x60);
    EXPECT_EQ(hero->mAnimation.mRenderLayer, 32);
    EXPECT_EQ(hero->mHealth, FP(1));
    EXPECT_EQ(hero->mShotMotion, -1);
    EXPECT_EQ(hero->mAnimResourceSlot, 1);
    EXPECT_EQ(hero->mTlvInfo, Jex::kNoRecordTlvInfo);
    EXPECT_TRUE(hero->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(hero->mLivingFlags & BaseZaduzGameObject::kCanSetOffExplosives);
    EXPECT_EQ(hero->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOf(271)));
    // Slot 0 holds block 10, slot 1 block 55 and slot 15 block 47 from the start. The falling
    // animation plays from slot 1, which is why mAnimResourceSlot is 1 above.
    EXPECT_EQ(hero->mResources.ItemAt(0), mFiles->Handle(10));
    EXPECT_EQ(hero->mResources.ItemAt(1), mFiles->Handle(55));
    EXPECT_EQ(hero->mResources.ItemAt(15), mFiles->Handle(47));
    EXPECT_EQ(sControlledCharacter_5C1B8C, hero);
    EXPECT_NE(hero->mShadow, nullptr);

    // He must leave the list before he is deleted, or the list would be left with a pointer to
    // freed memory.
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
    delete hero;
    // The destructor hands the active hero back to the static placeholder, not to null, while the
    // controlled character does become null.
    EXPECT_EQ(sActiveHero_5C1B68, spJex_554D5C);
    EXPECT_EQ(sControlledCharacter_5C1B8C, nullptr);
}

// The placeholder stands in for the active hero when no real one exists. Since it is in no list,
// code that walks the objects does not meet it.
TEST_F(JexTest, ThePlaceholderIsAStaticHeroInNoList)
{
    ASSERT_NE(spJex_554D5C, nullptr);
    EXPECT_EQ(spJex_554D5C->mObjectId, 0);
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        EXPECT_NE(gBaseGameObject_list_BB47C4->ItemAt(i), spJex_554D5C);
    }
}

// The ranges follow each other without a gap from motion 0 to 129, and the 22 slots 0 to 21 each
// appear once. A motion added to the table needs a place in one of these ranges, or the numbers
// after it shift.
TEST_F(JexTest, EachMotionPlaysFromItsSlot)
{
    struct Case
    {
        s16 firstMotion;
        s16 lastMotion;
        s16 slot;
    };
    const Case cases[] = {{0, 11, 1},    {12, 64, 0},   {65, 70, 12},   {71, 74, 9},   {75, 83, 15},  {84, 84, 6},
                          {85, 85, 7},   {86, 90, 8},   {91, 98, 13},   {99, 99, 2},   {100, 100, 4}, {101, 103, 10},
                          {104, 108, 5}, {109, 110, 11}, {111, 111, 3}, {112, 113, 16}, {114, 115, 14},
                          {116, 118, 18}, {119, 120, 19}, {121, 125, 17}, {126, 128, 20}, {129, 129, 21}};
    for (const Case& c : cases)
    {
        for (s16 m = c.firstMotion; m <= c.lastMotion; ++m)
        {
            EXPECT_EQ(Jex_MotionResourceSlot(m), c.slot) << m;
            // Every motion's animation lies in its slot's file.
            const FlatAnimRecord record = AnimRec_Mivo(sJex_motion_anim_ids[m]);
            ASSERT_NE(record.mBanName, nullptr) << m;
            // Motion 103 is left out because its animation has resource 27, which differs from the
            // id of its slot 10; that is checked at the end of the test. Slot 0 motions and
            // motions 0 and 3 skip the id comparison too, but their file name and size are still
            // checked.
            if (m != 103 && c.slot != 0 && !(m == 0 || m == 3))
            {
                EXPECT_EQ(record.mResourceId, sJexAnimResourceIds[c.slot]) << m;
            }
            EXPECT_EQ(record.mMaxW, 135) << m;
            EXPECT_EQ(record.mMaxH, 80) << m;
        }
    }
    // 130 is the first number past the table and -1 the first before it. Both give slot -1, which
    // callers have to tell apart from slot 0.
    EXPECT_EQ(Jex_MotionResourceSlot(130), -1);
    EXPECT_EQ(Jex_MotionResourceSlot(-1), -1);
    EXPECT_EQ(AnimRec_Mivo(271).mFrameTableOffset, 58888);
    EXPECT_STREQ(AnimRec_Mivo(271).mBanName, "JEXBSIC1.BAN");
    EXPECT_STREQ(AnimRec_Mivo(375).mBanName, "JEXBSIC1.BAN");
    EXPECT_EQ(AnimRec_Mivo(375).mResourceId, 55);
    EXPECT_EQ(AnimRec_Mivo(sJex_motion_anim_ids[103]).mResourceId, 27);
}

// Follows one block through a slot. Motion 93 lies in the range 91 to 98, so it uses slot 13,
// whose block here is number 43.
TEST_F(JexTest, ASlotTakesTheLoadedBlockAndGivesItBackOnTheNextSlot)
{
    Jex* hero = MakeHero();
    u8** edge = mFiles->Handle(43);
    // The fixture already holds a reference to the block, so the counts are compared with this
    // starting value and not with zero.
    const s16 before = ResourceManager::Get_Header_49C410(edge)->mRefCount;

    EXPECT_EQ(hero->MotionToAnimResource_44AAB0(93), edge);
    EXPECT_EQ(hero->mAnimResourceSlot, 13);
    EXPECT_EQ(hero->mResources.ItemAt(13), edge);
    // The slot takes a reference of its own. Without it the block could be released while the
    // hero's animation still reads from it.
    EXPECT_EQ(ResourceManager::Get_Header_49C410(edge)->mRefCount, before + 1);

    // Slots 0 and 1 are never emptied; another slot gives its block back.
    EXPECT_EQ(hero->MotionToAnimResource_44AAB0(0), mFiles->Handle(55));
    EXPECT_EQ(hero->mResources.ItemAt(13), nullptr);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(edge)->mRefCount, before);
    EXPECT_EQ(hero->MotionToAnimResource_44AAB0(20), mFiles->Handle(10));
    EXPECT_EQ(hero->MotionToAnimResource_44AAB0(1), mFiles->Handle(55));
    // Slot 1 is in use now, yet slot 0 still holds its block, so going back and forth between
    // these two does not touch their references.
    EXPECT_EQ(hero->mResources.ItemAt(0), mFiles->Handle(10));
}

// The lookup alone returns null, logs the number and leaves the current slot as it was. Inside a
// frame the same bad number also sends him to motion 3, so he recovers by falling.
TEST_F(JexTest, AMotionOutsideTheTableRunsNothingAndFallsAgain)
{
    Jex* hero = StandingHero(500);
    Fixtures::LogCapture log;
    EXPECT_EQ(hero->MotionToAnimResource_44AAB0(140), nullptr);
    EXPECT_TRUE(log.Contains("Motion is out of bounds !!! 140"));
    EXPECT_EQ(hero->mAnimResourceSlot, 1);

    hero->mCurrentMotion = 130;
    Frame(hero);
    EXPECT_TRUE(log.Contains("Motion is out of bounds !!! 130"));
    EXPECT_EQ(hero->mCurrentMotion, 3);
    EXPECT_EQ(hero->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOf(271)));

    // A negative number is tried as well, since motions are signed and a check of the upper end
    // alone would let -7 index before the table.
    hero->mCurrentMotion = -7;
    Frame(hero);
    EXPECT_TRUE(log.Contains("Motion is out of bounds !!! -7"));
    EXPECT_EQ(hero->mCurrentMotion, 3);
}

// The missing file ends the process with an abort, so the call is made in a child process and the
// parent reads its signal and output. Motion 99 uses slot 2, whose file is not among those the
// fixture loads.
TEST_F(JexTest, AMotionWhoseFileIsNotLoadedIsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [this] {
        Jex* hero = MakeHero();
        hero->MotionToAnimResource_44AAB0(99);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find("JEXPULL.BAN (resource 11) is not loaded for motion 99"), std::string::npos)
        << child.output;
}

// A motion waiting in mShotMotion is taken over when kHitPending is set. Coming from 12 or 60 the
// new animation goes on at mSavedMotionFrame, here 3; coming from 0 the same saved frame is
// ignored and it starts at 0.
TEST_F(JexTest, LeavingMotionTwelveOrSixtyResumesAtTheSavedFrame)
{
    for (const s16 from : {12, 60, 0})
    {
        Jex* hero = StandingHero(500);
        hero->mCurrentMotion = from;
        hero->mSavedMotionFrame = 3;
        hero->mShotMotion = 16;
        hero->mLivingFlags |= BaseZaduzGameObject::kHitPending;
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, 16) << from;
        EXPECT_EQ(hero->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOf(269))) << from;
        EXPECT_EQ(hero->mAnimation.mCurrentFrame, from == 0 ? 0 : 3) << from;
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }

    // A change into motion 12 keeps the animation.
    Jex* hero = StandingHero(500);
    // Motion 12 has no animation of its own to show here, so the frame table of the standing pose
    // must stay in place across the change.
    const u32 standing = hero->mAnimation.mFrameTableOffset;
    hero->mShotMotion = 12;
    hero->mLivingFlags |= BaseZaduzGameObject::kHitPending;
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 12);
    EXPECT_EQ(hero->mAnimation.mFrameTableOffset, standing);
}

// The sign of rescued minus killed decides: 3 - 1 = 2 gives mood 5, 2 - 2 = 0 gives mood 0, and 0
// - 1 = -1 gives mood 3. The size of the difference does not matter, as 1 - 0 gives 5 too.
TEST_F(JexTest, MoodFollowsRescuedLessKilled)
{
    Jex* hero = StandingHero(500);
    struct Case
    {
        s16 rescued;
        s16 killed;
        s16 mood;
    };
    for (const Case& c : {Case{3, 1, 5}, Case{2, 2, 0}, Case{0, 1, 3}, Case{1, 0, 5}})
    {
        sRescuedTalleks_5C1BC2 = c.rescued;
        sKilledTalleks_5C1BC0 = c.killed;
        Frame(hero);
        EXPECT_EQ(hero->mMood, c.mood) << c.rescued << " " << c.killed;
    }
}

// A voice waits in mPendingVoice until the frame in mPendingVoiceFrame, and -1 means none is
// waiting. The voice also chooses the motion that goes with it: 8 gives 9, 14 gives 34, and both 5
// and 28 give 10.
TEST_F(JexTest, APendingVoiceIsSaidOnCameraOrDropped)
{
    struct Case
    {
        s16 voice;
        s16 motion;
    };
    for (const Case& c : {Case{8, 9}, Case{14, 34}, Case{5, 10}, Case{28, 10}})
    {
        Jex* hero = StandingHero(500);
        hero->mPendingVoice = c.voice;
        // Due in this very frame, so a single call of Frame is enough to see it consumed.
        hero->mPendingVoiceFrame = static_cast<s32>(sGnFrame_5C1B84);
        Frame(hero);
        EXPECT_EQ(hero->mPendingVoice, -1) << c.voice;
        EXPECT_EQ(hero->mCurrentMotion, c.motion) << c.voice;
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }

    // Off the current camera it is not delayed: it is gone.
    Jex* hero = StandingHero(100);
    hero->mPendingVoice = 8;
    hero->mPendingVoiceFrame = static_cast<s32>(sGnFrame_5C1B84);
    Frame(hero);
    EXPECT_EQ(hero->mPendingVoice, -1);
    EXPECT_EQ(hero->mCurrentMotion, 0);

    // Not before its frame.
    hero->mPendingVoice = 8;
    // Five frames ahead, so one frame later the voice must still be waiting, even though he is off
    // camera. Being off camera drops a voice only once it is due.
    hero->mPendingVoiceFrame = static_cast<s32>(sGnFrame_5C1B84) + 5;
    Frame(hero);
    EXPECT_EQ(hero->mPendingVoice, 8);
}

// The world has no lines at all, so a hero subject to falling would start to drop. In fly mode he
// stays in motion 85 and keeps his height for as long as he is steered straight sideways.
TEST_F(JexTest, FlyModeMovesByTheDirectionAndNeverFalls)
{
    UseWorld({}, {});
    Jex* hero = MakeHero();
    sQwCheat_FlyingEnabled_5C2C08 = 1;
    const FixedPoint y = hero->mPosY;
    // Right: octant 0.
    Hold(Cmd::eRight);
    // The direction is an angle in which 32 makes one octant and 256 a full turn, so 0 is right
    // and 4 * 32 = 128 is left.
    Input().mPads[0].mDir = 0;
    for (s32 i = 0; i < 5; ++i)
    {
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, 85);
        EXPECT_EQ(hero->mPosY, y);
    }
    // Flying goes 4 units a frame, so five frames take him from 462 to 482. With run held the next
    // single frame adds 12, to 494.
    EXPECT_EQ(hero->mPosX, FP(kCellX + 87 + 5 * 4));
    Hold(Cmd::eRight | Cmd::eRun);
    Frame(hero);
    EXPECT_EQ(hero->mPosX, FP(kCellX + 87 + 5 * 4 + 12));
    // Without a direction he hangs still.
    Hold(0);
    // mDir is still 0 from before, which read alone would mean right. The held direction buttons
    // decide whether he moves at all.
    Frame(hero);
    EXPECT_EQ(hero->mVelocityX, FixedPoint{});
    EXPECT_EQ(hero->mPosY, y);
    // Clamped to the map.
    hero->mPosX = FP(2);
    Hold(Cmd::eLeft);
    Input().mPads[0].mDir = 4 * 32;
    Frame(hero);
    EXPECT_EQ(hero->mPosX, FixedPoint{});
}

// The loop runs frames 1 to 65, in which 32 and 64 are the multiples of 32, so two rings are
// expected when he is drawn. The counter starts at 1 to leave out frame 0, which is a multiple
// too.
TEST_F(JexTest, PowerRingsComeEvery32FramesWhileDrawnOnCamera)
{
    auto rings = [] {
        s32 n = 0;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            n += gBaseGameObject_list_BB47C4->ItemAt(i)->Type() == MivoTypes::eAbilityRing_104 ? 1 : 0;
        }
        return n;
    };
    for (const bool drawn : {true, false})
    {
        Jex* hero = StandingHero(500);
        sGnFrame_5C1B84 = 1;
        hero->mPowerExpiryFrame = 1000;
        if (drawn)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        }
        else
        {
            hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        }
        // The test removes only the hero after a pass, not his rings, so the count is taken as a
        // difference.
        const s32 before = rings();
        while (sGnFrame_5C1B84 <= 65)
        {
            Frame(hero);
        }
        EXPECT_EQ(rings() - before, drawn ? 2 : 0);
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }

    // Off camera none; and the power ends at its frame.
    Jex* hero = StandingHero(100);
    hero->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    // Frame 64 would bring a ring on camera. That none comes is therefore due to his place at x
    // 100, outside the camera's cell.
    sGnFrame_5C1B84 = 64;
    hero->mPowerExpiryFrame = 1000;
    const s32 before = rings();
    Frame(hero);
    EXPECT_EQ(rings(), before);
    hero->mPosX = FP(500);
    // The power ends in the frame equal to its expiry, not one later, and 0 then stands for no
    // power.
    hero->mPowerExpiryFrame = static_cast<s32>(sGnFrame_5C1B84);
    Frame(hero);
    EXPECT_EQ(hero->mPowerExpiryFrame, 0);
}

// Each entry leaves its own mark, one in mJexFlags and one in mJexFlags2. When both are present
// the power is granted and the marks are cleared, so the order of the two entries must not matter.
TEST_F(JexTest, EnteringLevelTwoFromSevenAndFromElevenGrantsHealing)
{
    for (const bool sevenFirst : {true, false})
    {
        Jex* hero = StandingHero(500);
        const s16 order[2] = {static_cast<s16>(sevenFirst ? 7 : 11), static_cast<s16>(sevenFirst ? 11 : 7)};
        for (const s16 from : order)
        {
            gMap_5C3030.currentLevel = from;
            gMap_5C3030.nextLevel = 2;
            // vScreenChanged has to run while currentLevel still holds the level he comes from;
            // only afterwards is the new level made current, and the next frame acts on the marks.
            hero->vScreenChanged();
            gMap_5C3030.currentLevel = 2;
            Frame(hero);
        }
        EXPECT_TRUE(hero->mJexFlags & Jex::eHealingPower) << sevenFirst;
        EXPECT_FALSE(hero->mJexFlags & Jex::eEnteredFromLevel7);
        EXPECT_FALSE(hero->mJexFlags2 & Jex::eEnteredFromLevel11);
        // Frame advances the counter after the update, so the update that granted the power saw
        // one less than the counter shows now. The power lasts 200000 frames from there.
        EXPECT_EQ(hero->mPowerExpiryFrame, static_cast<s32>(sGnFrame_5C1B84) - 1 + 200000);
        EXPECT_FALSE(hero->mFlags.Get(BaseGameObject::kDead));
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
        // The next pass has to start with a hero who is not already in level 2.
        gMap_5C3030.currentLevel = 0;
    }
}

// Column 4 at full size is 12 + 3 * 25 = 87, the place the construction test expects. The results
// do not shrink in step with the scale: half size gives 44, but 0.75 gives 187.
TEST_F(JexTest, GridColumnToX)
{
    EXPECT_EQ(XGrid_Index_To_XPos_4498F0(FP(1), 4), 87);
    EXPECT_EQ(XGrid_Index_To_XPos_4498F0(FP_FromDouble(0.5), 4), 44);
    EXPECT_EQ(XGrid_Index_To_XPos_4498F0(FP_FromDouble(0.75), 4), 187);
}

// Two heights are probed ahead of him. A wall met at 50 but not at 20 can be passed crouching,
// motion 19; one met at 20 blocks him, motion 73 with result 0; with neither he starts to walk,
// motion 6.
TEST_F(JexTest, AWallAheadMakesHimCrouchOrPush)
{
    struct Case
    {
        const char* name;
        s16 wallTop;
        s16 wallBottom;
        s16 motion;
        s16 result;
    };
    // The wall is 20 ahead (one grid block is 25): 50 above the floor only, 20 above it, or none.
    const Case cases[] = {
        {"low wall", kFloorY - 60, kFloorY - 40, 19, 1},
        {"wall at 20", kFloorY - 30, kFloorY - 10, 73, 0},
        {"no wall", kFloorY - 200, kFloorY - 150, 6, 1},
    };
    for (const Case& c : cases)
    {
        Jex* hero = StandingHero(512, {Floor(0, 1125, kFloorY), Wall(532, c.wallTop, c.wallBottom)});
        Hold(Cmd::eRight);
        EXPECT_EQ(hero->ToLeftRightMovement_44E340(), c.result) << c.name;
        EXPECT_EQ(hero->mCurrentMotion, c.motion) << c.name;
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }
}

TEST_F(JexTest, DirectionsChooseTurnWalkRunOrSneak)
{
    Jex* hero = StandingHero(512);
    struct Case
    {
        u32 held;
        bool facingLeft;
        s16 motion;
        // The speed in hundredths, cut toward zero. Walking is 25 / 9 = 2.777, so 277; running is
        // 25 / 4, so 625; sneaking is 25 / 10, so 250. A turn has no speed yet.
        s32 speedTimes100;
    };
    const Case cases[] = {
        {Cmd::eLeft, false, 2, 0},     {Cmd::eRight, true, 2, 0},         {Cmd::eRight, false, 6, 277},
        {Cmd::eLeft, true, 6, -277},   {Cmd::eRight | Cmd::eRun, false, 39, 625},
        {Cmd::eLeft | Cmd::eSneak, true, 45, -250},
    };
    for (const Case& c : cases)
    {
        // One hero serves all cases, so the speed, motion and facing left by the case before have
        // to be reset.
        hero->mVelocityX = FixedPoint{};
        hero->mCurrentMotion = 0;
        if (c.facingLeft)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        Hold(c.held);
        EXPECT_EQ(hero->ToLeftRightMovement_44E340(), 1);
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mVelocityX.fpValue * 100 / 0x10000, c.speedTimes100) << c.held;
    }
    Hold(0);
    // With no direction held the call returns 0, which tells the caller that no new movement was
    // started.
    EXPECT_EQ(hero->ToLeftRightMovement_44E340(), 0);
}

// The brake is applied first and the reduced speed then moves him: -1.5 braked by 0.25 moves him
// by -1.25. When the result is small, as 0.9 - 0.1 = 0.8, the speed changes but his place does
// not.
TEST_F(JexTest, BrakingBelowOneUnitDoesNotMove)
{
    Jex* hero = StandingHero(512);
    hero->mVelocityX = FP_FromDouble(0.9);
    hero->MoveWithVelocity_450FA0(FP_FromDouble(0.1));
    EXPECT_EQ(hero->mPosX, FP(512));
    EXPECT_EQ(hero->mVelocityX, FP_Subtract(FP_FromDouble(0.9), FP_FromDouble(0.1)));
    hero->mVelocityX = FP_FromDouble(-1.5);
    hero->MoveWithVelocity_450FA0(FP_FromDouble(0.25));
    EXPECT_EQ(hero->mPosX, FP_Subtract(FP(512), FP_FromDouble(1.25)));
    hero->mVelocityX = FP_FromDouble(0.2);
    hero->MoveWithVelocity_450FA0(FP_FromDouble(0.5));
    // 0.2 - 0.5 would turn into a speed of -0.3 the other way, so the brake ends at zero.
    EXPECT_EQ(hero->mVelocityX, FixedPoint{});
}

// The fall slows the slide by the same brake as standing, by the fall's slow-down at the scale,
// and never past standing still.
TEST_F(JexTest, TheFallsBrakeNeverPassesZero)
{
    // The first two cases brake by the full 1 in either direction. In the other two the brake of
    // 0.5 is larger than the speed of 0.2, and without the stop at zero he would start to slide
    // backwards.
    const struct
    {
        FixedPoint speed;
        FixedPoint slowDown;
        FixedPoint after;
    } cases[] = {
        {FP(3), FP(1), FP(2)},
        {FP_Negate(FP(3)), FP(1), FP_Negate(FP(2))},
        {FP_FromDouble(0.2), FP_FromDouble(0.5), FixedPoint{}},
        {FP_FromDouble(-0.2), FP_FromDouble(0.5), FixedPoint{}},
    };
    for (const auto& c : cases)
    {
        Jex* hero = StandingHero(512);
        hero->mCollisionLine = nullptr;
        // He hangs 150 above the floor with no line under him, so the direct call of the fall
        // handler deals with a hero in the air and not with a landing.
        hero->mPosY = FP_Subtract(FP(kFloorY), FP(150));
        hero->mCurrentMotion = 3;
        hero->mVelocityX = c.speed;
        hero->mXDeceleration = c.slowDown;
        hero->Motion_3_Fall_459B60();
        EXPECT_EQ(hero->mVelocityX, c.after) << c.speed.fpValue;
    }
}

// The floor ends at 600 and a step of 5 takes him from 598 to 603, past its end. He loses his
// line, and the motion he was in picks the one he leaves the edge with; 1 and 6 share 93.
TEST_F(JexTest, RunningOffTheFloorsEndPicksTheOffEdgeMotion)
{
    struct Case
    {
        s16 motion;
        s16 offEdge;
    };
    for (const Case& c : {Case{23, 98}, Case{33, 94}, Case{1, 93}, Case{6, 93}, Case{40, 95}})
    {
        Jex* hero = StandingHero(598, {Floor(400, 600, kFloorY)});
        hero->mCurrentMotion = c.motion;
        hero->mVelocityX = FP(5);
        hero->MoveForward_44E9A0();
        EXPECT_EQ(hero->mCurrentMotion, c.offEdge) << c.motion;
        EXPECT_EQ(hero->mCollisionLine, nullptr);
        EXPECT_EQ(hero->mXDeceleration, FP_FromDouble(0.3));
        EXPECT_EQ(hero->mPosX, FP(603));
        // The height of the lost floor is kept, because the length of a later fall is measured
        // from mLastLineY.
        EXPECT_EQ(hero->mLastLineY, FP(kFloorY));
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }
}

// HandleDoAction_455BD0 only returns the motion to take, so the tests read its result; the idle
// handler is what puts it into effect. Records under him are tried in their order, and 34, the
// shrug, is the answer when nothing can be done.
TEST_F(JexTest, TheActionButtonTakesTheFirstHandledRecord)
{
    // Payload offsets count from the start of the record, whose head is 16 bytes, so offset 16 is
    // the first field of the payload.
    const std::vector<u8> wellPayload = Payload({{16, 0}}, 8);
    // A switch whose lever does not answer, then a well: the switch decides.
    Jex* hero = StandingHero(512, {Floor(0, 1125, kFloorY)},
                             {{}, {Record(TlvTypes::Switch_17, 500, 150, 530, 210, Payload({}, 8)),
                                   Record(TlvTypes::ExpressWell_8, 500, 150, 530, 210, wellPayload)}});
    EXPECT_EQ(hero->HandleDoAction_455BD0(), 34);
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
    delete hero;

    hero = StandingHero(512, {Floor(0, 1125, kFloorY)},
                        {{}, {Record(TlvTypes::SoftLanding_75, 500, 150, 530, 210, Payload({}, 4)),
                              Record(TlvTypes::WellExpress_23, 500, 150, 530, 210, wellPayload)}});
    // The soft landing is not something the action button handles, so it is passed over and the
    // well behind it is used. That well is remembered in mPathRecord for the motion that follows.
    EXPECT_EQ(hero->HandleDoAction_455BD0(), 78);
    EXPECT_EQ(hero->mPathRecord->mTlvType, TlvTypes::WellExpress_23);
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
    delete hero;

    hero = StandingHero(512);
    EXPECT_EQ(hero->HandleDoAction_455BD0(), 34);
    // Pressed from idle it becomes the motion.
    Hold(0, Cmd::eAction);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 34);
}


// The last argument chooses between acting at once and leaving it to the motion. At once, the
// object is handled and mSlapTargetId ends as -1; otherwise mSlapTargetId keeps the object's id so
// that the motion can find it later.
TEST_F(JexTest, LandingOnAThrowablePicksItUpAtOnceAndOnABombSlapsIt)
{
    Jex* hero = StandingHero(512);
    auto* bone = mivo_new<LyingThrowable>();
    bone->Make(mAnim, MivoTypes::eBone_11, 512, kFloorY - 5);
    hero->mThrowableCount = 1;
    hero->PickUpThrowabe_Or_PressBomb_454090(hero->mPosX, static_cast<s16>(kFloorY - 5), 1);
    EXPECT_EQ(hero->mCurrentMotion, 17);
    // He had 1 and the throwable reports a count of 3, which makes 4. The indicator must show this
    // new total, not the 3 he just gained.
    EXPECT_EQ(hero->mThrowableCount, 4);
    EXPECT_EQ(hero->mSlapTargetId, -1);
    EXPECT_EQ(bone->mPicked, 1);
    // The new count rises over him; while it does, no other is shown.
    const auto shown = [] {
        return Fixtures::ObjectsOfType<ThrowableTotalIndicator>(MivoTypes::eThrowableTotalIndicator_53);
    };
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->mGlyph, 4);
    EXPECT_EQ(shown()[0]->mRising, 1);
    // The indicator starts 30 above the height passed to the call: 200 - 5 - 30 = 165.
    EXPECT_EQ(shown()[0]->mYPos, FP(kFloorY - 5 - 30));

    // Not at once: picked up by the pick-up motion later.
    hero->mCurrentMotion = 0;
    hero->PickUpThrowabe_Or_PressBomb_454090(hero->mPosX, static_cast<s16>(kFloorY - 5), 0);
    EXPECT_EQ(hero->mCurrentMotion, 111);
    EXPECT_EQ(hero->mSlapTargetId, bone->mObjectId);
    // Still 1 from the first call: choosing motion 111 alone does not take the throwable.
    EXPECT_EQ(bone->mPicked, 1);
    EXPECT_EQ(shown().size(), 1u);
    // The bomb is about to be placed on the same spot with the same rectangle. The bone must stop
    // being a candidate, or the search could find it instead.
    bone->mFlags.Clear(BaseGameObject::kInteractive);

    auto* bomb = mivo_new<LyingThrowable>();
    bomb->Make(mAnim, MivoTypes::eTimedMine_10, 512, kFloorY - 5);
    hero->mCurrentMotion = 0;
    hero->PickUpThrowabe_Or_PressBomb_454090(hero->mPosX, static_cast<s16>(kFloorY - 5), 1);
    EXPECT_EQ(hero->mCurrentMotion, 100);
    EXPECT_EQ(hero->mSlapTargetId, -1);
    hero->mCurrentMotion = 0;
    hero->PickUpThrowabe_Or_PressBomb_454090(hero->mPosX, static_cast<s16>(kFloorY - 5), 0);
    EXPECT_EQ(hero->mSlapTargetId, bomb->mObjectId);

    // Nothing there: nothing changes.
    hero->mCurrentMotion = 0;
    // Set to -1 by hand, so that the check below shows the call left it alone. At x 900 he is far
    // outside the bomb's rectangle, which spans 507 to 517.
    hero->mSlapTargetId = -1;
    hero->PickUpThrowabe_Or_PressBomb_454090(FP(900), static_cast<s16>(kFloorY - 5), 1);
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_EQ(hero->mSlapTargetId, -1);
}

// With a destination x of 0 or below, the sideways speed is 2.796 whatever the destination y is.
// The upward speed is negative, since y grows downward.
TEST_F(JexTest, AWellWithoutADestinationXLaunchesAtAFixedSpeed)
{
    Jex* hero = StandingHero(512);
    for (const s16 x2 : {0, -40})
    {
        hero->Calc_Well_Velocity_45C530(100, 50, x2, 300);
        EXPECT_EQ(hero->mVelocityX, FP_FromDouble(2.796)) << x2;
        hero->Calc_Well_Velocity_45C530(100, 50, x2, 0);
        EXPECT_EQ(hero->mVelocityX, FP_FromDouble(2.796)) << x2;
        EXPECT_LT(hero->mVelocityY, FixedPoint{});
    }
    // The sprite's scale multiplies both parts of the launch, so at half size the sideways speed
    // is 1.398 and the upward one -8.05.
    hero->mSpriteScale = FP_FromDouble(0.5);
    hero->Calc_Well_Velocity_45C530(100, 50, 0, 300);
    EXPECT_EQ(hero->mVelocityX, FP_Multiply(FP_FromDouble(2.796), FP_FromDouble(0.5)));
    EXPECT_EQ(hero->mVelocityY, FP_Multiply(FP_FromDouble(-16.1), FP_FromDouble(0.5)));
}

// The scale in a record runs opposite to the hero's mScale: the hoist has 0 and fits mScale 1, the
// edge has 1 and fits mScale 0. Mixing them up would let him use ledges on the other layer.
TEST_F(JexTest, RecordTestsForHoistsAndEdges)
{
    UseWorld({Floor(0, 1125, kFloorY)},
             {{},
              {Record(TlvTypes::Hoist_2, 400, 100, 430, 150, Payload({{18, 0}, {22, 0}}, 8)),
               Record(TlvTypes::Edge_3, 400, 100, 430, 150, Payload({{16, 2}, {18, 1}, {20, 1}}, 8))}});
    Jex* hero = MakeHero();
    Path_TLV* hoist = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(410, 120, 410, 120, TlvTypes::Hoist_2);
    Path_TLV* edge = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(410, 120, 410, 120, TlvTypes::Edge_3);
    ASSERT_NE(hoist, nullptr);
    ASSERT_NE(edge, nullptr);
    hero->mScale = 1;
    EXPECT_TRUE(hero->HoistRecordScaleMatches(hoist));
    EXPECT_FALSE(hero->EdgeRecordScaleMatches(edge));
    hero->mScale = 0;
    EXPECT_FALSE(hero->HoistRecordScaleMatches(hoist));
    EXPECT_TRUE(hero->EdgeRecordScaleMatches(edge));
    hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    // A side of 0 on the hoist fits only a hero facing left, who has the flip bit set. The edge's
    // side of 2 fits both ways, as the checks after the bit is cleared confirm.
    EXPECT_TRUE(hero->HoistRecordFacingMatches(hoist));
    EXPECT_TRUE(hero->EdgeRecordFacingMatches(edge));
    hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    EXPECT_FALSE(hero->HoistRecordFacingMatches(hoist));
    EXPECT_TRUE(hero->EdgeRecordFacingMatches(edge));
}

// ---- The fall --------------------------------------------------------------------------------------

class JexFallTest : public JexTest
{
protected:
    // A hero falling from the given height above the floor at x = 512.
    Jex* FallingHero(s32 height, std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        UseWorld({Floor(0, 1125, kFloorY)}, records);
        Jex* hero = MakeHero();
        // The flags of construction would make the landing soft at any height, so they are cleared
        // before the fall.
        hero->mJexFlags = 0;
        hero->mPosX = FP(512);
        // The length of the fall is set through mLastLineY alone. He really starts 10 above the
        // floor, so even a fall of 400 lands within a few frames.
        hero->mLastLineY = FP(kFloorY - height);
        hero->mPosY = FP(kFloorY - 10);
        return hero;
    }

    // Runs frames until he leaves motion 3. The limit of 20 makes a hero who never lands fail the
    // checks that follow instead of hanging the test.
    void FallUntilLanded(Jex* hero)
    {
        for (s32 i = 0; i < 20 && hero->mCurrentMotion == 3; ++i)
        {
            Frame(hero);
        }
    }
};

// The fatal height is 180 times the scale and is itself fatal: 179 lands in motion 16 and 180 in
// motion 84, while at half size the limit is 90 and 89 is still soft.
TEST_F(JexFallTest, AFallOf180KillsAndOneLessLandsSoftly)
{
    struct Case
    {
        s32 height;
        FixedPoint scale;
        s16 motion;
    };
    for (const Case& c : {Case{179, FP(1), 16}, Case{180, FP(1), 84}, Case{89, FP_FromDouble(0.5), 16},
                          Case{90, FP_FromDouble(0.5), 84}})
    {
        Jex* hero = FallingHero(c.height);
        hero->mSpriteScale = c.scale;
        hero->mScale = FP_Equal(c.scale, FP(1)) ? 1 : 0;
        // A small hero belongs to the other layer, so the floor needs the line type that stops him
        // there. The collision data must be told through LineChanged, as the type is changed
        // directly in the line.
        if (hero->mScale == 0)
        {
            LineAt(0)->mLineType = 4;
            mCollisions.LineChanged(LineAt(0));
        }
        FallUntilLanded(hero);
        EXPECT_EQ(hero->mCurrentMotion, c.motion) << c.height;
        EXPECT_EQ(hero->mPosY, FP(kFloorY)) << c.height;
        EXPECT_EQ(hero->mCollisionLine, LineAt(0));
        EXPECT_EQ(hero->mSavedMotion, 3);
        EXPECT_EQ(hero->mHealth, c.motion == 84 ? FixedPoint{} : FP(1));
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
        LineAt(0)->mLineType = 0;
        mCollisions.LineChanged(LineAt(0));
    }

    // The soft-landing flag of construction makes any height soft.
    Jex* hero = FallingHero(400);
    hero->mJexFlags = Jex::eSoftLanding;
    FallUntilLanded(hero);
    EXPECT_EQ(hero->mCurrentMotion, 16);
}

// The record's field at offset 16 is the number of the switch that turns it on, here 7. The fall
// of 300 is fatal without it, and with the switch off the record is there but does not help.
TEST_F(JexFallTest, AnActiveSoftLandingRecordSavesHim)
{
    for (const s32 switchState : {1, 0})
    {
        Jex* hero = FallingHero(300, {{}, {Record(TlvTypes::SoftLanding_75, 480, 150, 540, 210, Payload({{16, 7}}, 4))}});
        SwitchStates_Set_465FF0(7, static_cast<s8>(switchState));
        FallUntilLanded(hero);
        EXPECT_EQ(hero->mCurrentMotion, switchState ? 16 : 84) << switchState;
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }
}

// A fall of 100 lands softly and one of 200 still kills, so the bullet-proof setting does not move
// the limit of 180.
TEST_F(JexFallTest, BulletProofOnlyHelpsBelowTheFatalHeight)
{
    gJexBulletProof_5C1BDA = 1;
    for (const s32 height : {100, 200})
    {
        Jex* hero = FallingHero(height);
        FallUntilLanded(hero);
        EXPECT_EQ(hero->mCurrentMotion, height < 180 ? 16 : 84) << height;
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }
}

TEST_F(JexFallTest, NoLedgeIsGrabbedWithoutSidewaysSpeed)
{
    // An edge whose top is a floor of its own, 40 above the hero; hanging plays from the hoist file.
    const Fixtures::JexResourcesInHeap hoistFile({42});
    for (const bool moving : {false, true})
    {
        UseWorld({Floor(0, 1125, kFloorY), Floor(500, 530, 100)},
                 {{}, {Record(TlvTypes::Edge_3, 505, 100, 525, 140, Payload({{16, 2}, {18, 1}, {20, 0}}, 8))}});
        Jex* hero = MakeHero();
        hero->mJexFlags = 0;
        hero->mPosX = FP(512);
        hero->mPosY = FP(110);
        hero->mLastLineY = FP(110);
        // Raw(1) is 1/65536, the smallest speed the fixed-point type can hold. It shows that the
        // ledge is refused for a speed of exactly zero and not below some larger threshold.
        hero->mVelocityX = moving ? Raw(1) : FixedPoint{};
        hero->mVelocityY = FP(-3);
        Frame(hero);
        if (moving)
        {
            // Grabbing sets his y to the top of the edge record, 100, and stops him sideways. His
            // x stays 512, which is already on the grid: 375 + 12 + 5 * 25.
            EXPECT_EQ(hero->mCurrentMotion, 69);
            EXPECT_EQ(hero->mPosY, FP(100));
            EXPECT_EQ(hero->mPosX, FP(512));
            EXPECT_EQ(hero->mVelocityX, FixedPoint{});
        }
        else
        {
            EXPECT_EQ(hero->mCurrentMotion, 3);
        }
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }
}

TEST_F(JexFallTest, LandingSoftlyEndsStanding)
{
    Jex* hero = FallingHero(50);
    FallUntilLanded(hero);
    ASSERT_EQ(hero->mCurrentMotion, 16);
    // Motion 16 plays out over several frames before he stands, so the loop waits for the change,
    // with a limit of 12 frames.
    for (s32 i = 0; i < 12 && hero->mCurrentMotion == 16; ++i)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_EQ(hero->mVelocityX, FixedPoint{});
    // The grid: 12 + 25n from the cell's edge.
    EXPECT_EQ(FP_GetExponent(hero->mPosX) % 375 % 25, 12);
}

// ---- Standing, turning, walking ----------------------------------------------------------------------

TEST_F(JexTest, IdleThrowWithNothingToThrowShrugs)
{
    // The infinite-grenades setting is tried both off and on. With a count of 0 it makes no
    // difference: he shrugs, the count stays 0 and no throwable is created, so its id stays -1.
    for (const s16 cheat : {0, 1})
    {
        Jex* hero = StandingHero(512);
        gInfiniteGrenades_5C1BDE = cheat;
        hero->mThrowableCount = 0;
        Hold(0, Cmd::eThrow);
        Frame(hero);
        EXPECT_EQ(hero->mCurrentMotion, 34) << cheat;
        EXPECT_EQ(hero->mThrowableCount, 0) << cheat;
        EXPECT_EQ(hero->mThrowableId, -1) << cheat;
        // The shrug ends standing.
        Hold(0);
        for (s32 i = 0; i < 20 && hero->mCurrentMotion != 0; ++i)
        {
            Frame(hero);
        }
        EXPECT_EQ(hero->mCurrentMotion, 0);
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }
}

// The chant button is held and a speech word pressed in the same frame. The block set in mJexFlags
// stops chanting only, so the word leads to motion 11, which finds it in mInputLatch.
TEST_F(JexTest, ASpeechWordStartsSpeakingEvenWhileChantingIsBlocked)
{
    Jex* hero = StandingHero(512);
    hero->mJexFlags |= Jex::eChantBlocked;
    Hold(Cmd::eChant, Cmd::eVoxcall2);
    hero->Motion_0_Idle_44EEB0();
    EXPECT_EQ(hero->mCurrentMotion, 11);
    EXPECT_EQ(hero->mInputLatch, static_cast<s32>(Cmd::eVoxcall2));
}

TEST_F(JexTest, DownWithoutAHoistCrouchesAndOverTheOtherScaleStays)
{
    // The hoist lies at x 600 to 630 with its scale field at 1, which does not fit this hero's
    // scale. At 512 there is no hoist and he crouches; at 612 there is one he cannot use, and he
    // neither climbs down nor crouches.
    Jex* hero = StandingHero(512, {Floor(0, 1125, kFloorY)},
                             {{}, {Record(TlvTypes::Hoist_2, 600, 200, 630, 230, Payload({{18, 2}, {22, 1}}, 8))}});
    Hold(Cmd::eDown);
    hero->Motion_0_Idle_44EEB0();
    EXPECT_EQ(hero->mCurrentMotion, 19);
    hero->mCurrentMotion = 0;
    hero->mPosX = FP(612);
    hero->Motion_0_Idle_44EEB0();
    EXPECT_EQ(hero->mCurrentMotion, 0);
}

// The flip bit changes only when the turn is over, so during motion 2 he still counts as facing
// the old way. Code that reads his facing in the middle of a turn gets the old side.
TEST_F(JexTest, TheStandingTurnFlipsAtItsEndOrRunsFromFrameFour)
{
    Jex* hero = StandingHero(512);
    Hold(Cmd::eLeft);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 2);
    Hold(0);
    for (s32 i = 0; i < 12 && hero->mCurrentMotion == 2; ++i)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);

    // Run held at frame 4: a turn into a run, already facing the new way.
    Hold(Cmd::eRight);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 2);
    Hold(Cmd::eRight | Cmd::eRun);
    for (s32 i = 0; i < 12 && hero->mCurrentMotion == 2; ++i)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 61);
    EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    // The run begins at once with its full speed of 25 / 4 = 6.25, positive because he now faces
    // right.
    EXPECT_EQ(hero->mVelocityX, FP_Divide(FP(25), FP(4)));
}

// One step of the walk is 9 frames at 25 / 9 units, which adds up to one grid block of 25. The
// feet meet at frames 5 and 14, which are 9 apart, and there he is set back on the grid.
TEST_F(JexTest, AWalkMovesByAGridNinthAndStopsAtFeetTogether)
{
    Jex* hero = StandingHero(512);
    const FixedPoint walk = FP_Divide(FP(25), FP(9));
    Hold(Cmd::eRight);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 6);
    std::vector<s16> motions;
    for (s32 i = 0; i < 40; ++i)
    {
        // The handler sees the frame the last animation step reached.
        const s16 handlerFrame = hero->mAnimation.mCurrentFrame;
        const s16 motion = hero->mCurrentMotion;
        const FixedPoint before = hero->mPosX;
        Frame(hero);
        motions.push_back(hero->mCurrentMotion);
        // The two foot frames are left out, since the move to the exact grid place makes their
        // distance differ from the plain speed.
        if (motion == 1 && handlerFrame != 5 && handlerFrame != 14)
        {
            // Moving along the line rounds to a few raw units.
            EXPECT_NEAR(FP_Subtract(hero->mPosX, before).fpValue, walk.fpValue, 8) << i;
        }
    }
    EXPECT_EQ(motions.back(), 1);
    // Foot frames put him on the grid.
    for (s32 i = 0; i < 20 && hero->mAnimation.mCurrentFrame != 5; ++i)
    {
        Frame(hero);
    }
    // The animation has only just reached frame 5. One more update is needed for the handler to
    // see it and put him on the grid.
    Frame(hero);
    EXPECT_EQ(FP_GetExponent(hero->mPosX) % 375 % 25, 12);
    // The low 16 bits are the fraction. That they are zero shows the place was set exactly, with
    // the rounding of the steps before it gone.
    EXPECT_EQ(hero->mPosX.fpValue & 0xFFFF, 0);

    // Let go: at the next feet-together frame a stop, then standing.
    Hold(0);
    for (s32 i = 0; i < 12 && hero->mCurrentMotion == 1; ++i)
    {
        Frame(hero);
    }
    // Both stop motions are accepted, because the test does not fix which of the two foot frames
    // comes next when the button is let go.
    EXPECT_TRUE(hero->mCurrentMotion == 4 || hero->mCurrentMotion == 5) << hero->mCurrentMotion;
    for (s32 i = 0; i < 12 && hero->mCurrentMotion != 0; ++i)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 0);
}

TEST_F(JexTest, AWalkIntoAWallStopsAtFeetTogether)
{
    Jex* hero = StandingHero(512, {Floor(0, 1125, kFloorY), Wall(580, kFloorY - 60, kFloorY)});
    Hold(Cmd::eRight);
    for (s32 i = 0; i < 60 && hero->mCurrentMotion != 0; ++i)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_LT(hero->mPosX, FP(580));
}

// Asks about all motions and not just the listed ones, so a motion wrongly counted as standing
// fails here as well as one left out.
TEST_F(JexTest, IsStandingMotions)
{
    Jex* hero = StandingHero(512);
    const std::vector<s16> standing = {0, 2, 7, 8, 9, 10, 11, 34, 35, 99, 104, 105, 106, 112, 113};
    for (s16 m = 0; m < Jex::kMotionCount; ++m)
    {
        hero->mCurrentMotion = m;
        const bool expected = std::find(standing.begin(), standing.end(), m) != standing.end();
        EXPECT_EQ(hero->IsStanding_449D30() != 0, expected) << m;
    }
}

} // namespace

namespace {

// A door whose openness the test sets.
class FakeDoor : public Door
{
public:
    // Sets up only the base object and fills in the rest by hand, so the door starts closed
    // without reading a record. A test opens it by writing mState.
    void Make(s32 x, s32 y)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eDoor_33);
        mTlvInfo = -1;
        mState = eClosed_1;
        mPosX = FP(x);
        mPosY = FP(y);
    }
    // The door's own rules stay out of the way: the test sets its state.
    void vUpdate() override {}
};

// A lever that answers a pull as the test says, noting which side it was pulled from.
class FakeLever : public Lever
{
public:
    // Needs an animation and a scale in addition to the place, and takes the shared test resource
    // for the animation.
    void Make(u8** resource, s32 x, s32 y)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eLever_139);
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW, LivingWorld::kFrameH,
                              resource, 1, 1);
        mScale = 1;
        mPosX = FP(x);
        mPosY = FP(y);
    }
    // The returned value stands for whether the pull worked, and the hero's choice between pulling
    // and shrugging rests on it.
    s16 vPull_4D6050(s16 bLeftDirection) override
    {
        mPulledFromLeft = bLeftDirection;
        return mAnswers;
    }
    s16 mAnswers = 1;
    // -1 means it has not been pulled yet, which differs from both values a direction can have.
    s16 mPulledFromLeft = -1;
};

// Up held at a closed door does nothing, so holding the button while walking up does not make him
// shrug over and over; the first press does. An open door needs no new press: held is enough for
// motion 114.
TEST_F(JexTest, UpAtAClosedDoorShrugsOnlyWhenFirstPressed)
{
    const std::vector<std::vector<Fixtures::PathRecordDesc>> door = {
        {}, {Record(TlvTypes::Door_5, 500, 150, 530, 210, Payload({}, 8))}};
    Jex* hero = StandingHero(512, {Floor(0, 1125, kFloorY)}, door);
    auto* fake = mivo_new<FakeDoor>();
    fake->Make(515, kFloorY);

    Hold(Cmd::eUp);
    hero->Motion_0_Idle_44EEB0();
    EXPECT_EQ(hero->mCurrentMotion, 0) << "held, not pressed";
    Hold(Cmd::eUp, Cmd::eUp);
    hero->Motion_0_Idle_44EEB0();
    EXPECT_EQ(hero->mCurrentMotion, 34);

    hero->mCurrentMotion = 0;
    fake->mState = Door::eOpen_0;
    Hold(Cmd::eUp);
    hero->Motion_0_Idle_44EEB0();
    EXPECT_EQ(hero->mCurrentMotion, 114);
    EXPECT_EQ(hero->mPathRecord->mTlvType, TlvTypes::Door_5);
    // The entering motion starts from state 0, so this has to be reset when the motion is chosen.
    EXPECT_EQ(hero->mActionState, 0);
}

TEST_F(JexTest, TheActionButtonPullsALeverThatAnswers)
{
    const std::vector<std::vector<Fixtures::PathRecordDesc>> lever = {
        {}, {Record(TlvTypes::Switch_17, 500, 150, 530, 210, Payload({}, 8))}};
    Jex* hero = StandingHero(512, {Floor(0, 1125, kFloorY)}, lever);
    auto* fake = mivo_new<FakeLever>();
    // 537 is one grid block of 25 ahead of him at 512, on the side he faces.
    fake->Make(mAnim, 537, kFloorY);
    EXPECT_EQ(hero->HandleDoAction_455BD0(), 99);
    EXPECT_EQ(fake->mPulledFromLeft, 1);
    fake->mAnswers = 0;
    EXPECT_EQ(hero->HandleDoAction_455BD0(), 34);
    // Facing left he looks for it on his left.
    hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    fake->mAnswers = 1;
    // The lever would answer again, but it is behind him now, so the search does not reach it.
    EXPECT_EQ(hero->HandleDoAction_455BD0(), 34);
}

// The jump cannot start in the middle of a step. The walk goes on until the feet meet, the stop
// motion carries the hop in mNextMotion as 28, and when the stop ends motion 27 begins and
// mNextMotion is cleared.
TEST_F(JexTest, AJumpLatchedInAWalkEndsInAHop)
{
    Jex* hero = StandingHero(512);
    Hold(Cmd::eRight);
    for (s32 i = 0; i < 12; ++i)
    {
        Frame(hero);
    }
    ASSERT_EQ(hero->mCurrentMotion, 1);
    Hold(Cmd::eRight | Cmd::eJump);
    for (s32 i = 0; i < 12 && (hero->mCurrentMotion == 1); ++i)
    {
        Frame(hero);
    }
    ASSERT_TRUE(hero->mCurrentMotion == 4 || hero->mCurrentMotion == 5) << hero->mCurrentMotion;
    EXPECT_EQ(hero->mNextMotion, 28);
    // The buttons are let go before the stop ends, so the hop that follows comes from mNextMotion
    // and not from the pad.
    Hold(0);
    for (s32 i = 0; i < 12 && (hero->mCurrentMotion == 4 || hero->mCurrentMotion == 5); ++i)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 27);
    EXPECT_EQ(hero->mNextMotion, 0);
}

// What counts is a change into level 0 or 16: going from 1 to either marks him dead, while 0 to 0
// is no change and leaves him alive. His level and path are updated in all four cases, the fatal
// ones too.
TEST_F(JexTest, LevelsZeroAndSixteenEndTheHeroOthersDoNot)
{
    struct Case
    {
        s16 from;
        s16 to;
        bool dead;
    };
    for (const Case& c : {Case{1, 0, true}, Case{1, 16, true}, Case{1, 2, false}, Case{0, 0, false}})
    {
        Jex* hero = StandingHero(512);
        sControlledCharacter_5C1B8C = hero;
        gMap_5C3030.currentLevel = c.from;
        gMap_5C3030.nextLevel = c.to;
        gMap_5C3030.nextPath = 3;
        hero->mDestination[Jex::kFartPowerEntry] = 1;
        hero->vScreenChanged();
        EXPECT_EQ(hero->mFlags.Get(BaseGameObject::kDead), c.dead) << c.from << " " << c.to;
        EXPECT_EQ(hero->mLevelId, c.to);
        EXPECT_EQ(hero->mPathId, 3);
        EXPECT_EQ(hero->mDestination[Jex::kFartPowerEntry], 0) << "a path change takes the fart power";
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
    }
    gMap_5C3030.currentLevel = 0;
}

} // namespace

namespace {

// Freeing gives the slot's reference back, so the count drops by one. A second call finds the slot
// empty and must not lower it again, or the block would be released under its other holders.
TEST_F(JexTest, FreeingTheBasicFileEmptiesSlotZeroAndLoadingKeepsALoadedOne)
{
    Jex* hero = MakeHero();
    u8** basic = mFiles->Handle(10);
    const s16 before = ResourceManager::Get_Header_49C410(basic)->mRefCount;
    hero->Free_Resources_44D420();
    EXPECT_EQ(hero->mResources.ItemAt(0), nullptr);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(basic)->mRefCount, before - 1);
    hero->Free_Resources_44D420();
    EXPECT_EQ(ResourceManager::Get_Header_49C410(basic)->mRefCount, before - 1) << "an empty slot gives nothing back";
    // The block is still loaded (the test holds it), so nothing is loaded or taken.
    hero->Load_Basic_Resources_44D460();
    EXPECT_EQ(hero->mResources.ItemAt(0), nullptr);
}

} // namespace

namespace {

// A lift that reports the floors the test sets and notes how it was driven.
class FakeLift : public LiftPoint
{
public:
    void Make()
    {
        ctor_408240(0);
        SetType(MivoTypes::eLiftPoint_78);
    }
    // Keeps the moves in the order they were asked for, so a test can tell a move followed by a
    // stop from a stop alone.
    void vMove_4626A0(FixedPoint xSpeed, FixedPoint ySpeed, s32) override
    {
        mMoves.push_back({xSpeed, ySpeed});
    }
    s16 vOnTopFloor_461890() override { return mTop; }
    s16 vOnBottomFloor_4618F0() override { return mBottom; }
    // The top and bottom count as floors too, so a test sets mMiddle only for a floor between
    // them.
    s16 vOnAnyFloor_461920() override { return mTop || mBottom || mMiddle; }

    struct Move
    {
        FixedPoint x;
        FixedPoint y;
    };
    std::vector<Move> mMoves;
    s16 mTop = 0;
    s16 mBottom = 0;
    s16 mMiddle = 0;
};

// A positive speed goes down and a negative one up. The result is the next motion: 125 goes down,
// 124 goes up, 123 stands on the lift and 122 lets go of it.
TEST_F(JexTest, DrivingALiftDecidesAtTheEndOfTheAnimationOrEveryFrameWhenPossessing)
{
    Jex* hero = StandingHero(512);
    auto* lift = mivo_new<FakeLift>();
    lift->Make();
    // The hero holds the lift by its object id and looks it up on each call, which is why clearing
    // the id at the end is enough to lose it.
    hero->mPlatformId = lift->mObjectId;
    hero->mCurrentMotion = 125;
    // Mid-way through an animation of many frames.
    hero->mAnimation.Set_Animation_Data_409C80(OffsetOf(375), mFiles->Handle(55));
    hero->mAnimation.mCurrentFrame = 2;
    // Not on its last frame, so the hero under control has no decision to make yet, and the call
    // only passes the speed on to the lift.
    hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
    sControlledCharacter_5C1B8C = hero;

    // The controlled hero keeps going mid-animation.
    EXPECT_EQ(hero->MoveLiftUpOrDown_45A7E0(FP(3)), 125);
    ASSERT_EQ(lift->mMoves.size(), 1u);
    EXPECT_EQ(lift->mMoves[0].y, FP(3));

    // A possessing hero decides now: down held goes on down, at the bottom he stands.
    sControlledCharacter_5C1B8C = nullptr;
    Hold(Cmd::eDown);
    EXPECT_EQ(hero->MoveLiftUpOrDown_45A7E0(FP(3)), 125);
    Hold(Cmd::eUp);
    // The speed passed is still downward, but up is held, so the answer turns him round to 124.
    EXPECT_EQ(hero->MoveLiftUpOrDown_45A7E0(FP(3)), 124);
    lift->mBottom = 1;
    EXPECT_EQ(hero->MoveLiftUpOrDown_45A7E0(FP(3)), 123);
    // Going up: at the top he stands; at a middle floor with a direction held he lets go.
    lift->mBottom = 0;
    lift->mTop = 1;
    EXPECT_EQ(hero->MoveLiftUpOrDown_45A7E0(FP(-3)), 123);
    lift->mTop = 0;
    lift->mMiddle = 1;
    Hold(Cmd::eLeft);
    EXPECT_EQ(hero->MoveLiftUpOrDown_45A7E0(FP(-3)), 122);
    lift->mPlatformFlags = LiftPoint::kMoving;
    lift->mMoves.clear();
    // The same floor and the same button as before, but the lift is now marked as moving. He may
    // not let go yet: the lift gets its speed, then a second move of zero, and he stands.
    EXPECT_EQ(hero->MoveLiftUpOrDown_45A7E0(FP(-3)), 123);
    ASSERT_EQ(lift->mMoves.size(), 2u);
    EXPECT_EQ(lift->mMoves[1].y, FixedPoint{}) << "stopped";

    // Without the lift he stands.
    hero->mPlatformId = -1;
    EXPECT_EQ(hero->MoveLiftUpOrDown_45A7E0(FP(3)), 123);
}

} // namespace

namespace {

// A restored hero has no line pointer, only the saved type of the line. The first update looks
// below him, finds the floor, puts him back on it from 12 above and sets the saved type to -1, so
// this is done once.
TEST_F(JexTest, TheFirstFrameAfterARestoreFindsTheLineAndTheEffectAgain)
{
    Jex* hero = StandingHero(512);
    hero->mCollisionLine = nullptr;
    hero->mPosY = FP(kFloorY - 12);
    hero->mSavedLineType = 0;
    hero->mThrowableId = -1;
    hero->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave | BaseZaduzGameObject::kInvisible;
    // Frozen as well, which shows that the work after a restore comes before the check that stops
    // a frozen hero.
    hero->mJexFlags |= Jex::eFrozen;
    const s16 motion = hero->mCurrentMotion;
    Frame(hero);
    EXPECT_FALSE(hero->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
    EXPECT_EQ(hero->mCollisionLine, LineAt(0));
    EXPECT_NEAR(FP_GetDouble(hero->mPosY), kFloorY, 0.5);
    EXPECT_EQ(hero->mSavedLineType, -1);
    EXPECT_EQ(hero->mThrowableId, -1);
    EXPECT_NE(hero->mInvisibleEffectId, -1);
    // The update saw the counter one lower than it is now, and the effect is set to run until two
    // frames after that.
    EXPECT_EQ(hero->mInvisibleUntilFrame, static_cast<s32>(sGnFrame_5C1B84) - 1 + 2);
    // Frozen: nothing more happens, frame after frame.
    hero->mPendingVoice = 8;
    // Due since frame 0, so a hero who was not frozen would have said it or dropped it by now.
    // That it is still waiting shows the update stopped before the voices.
    hero->mPendingVoiceFrame = 0;
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, motion);
    EXPECT_EQ(hero->mPendingVoice, 8);
}

} // namespace

} // namespace JexTests
