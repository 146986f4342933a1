/*
 * Builds a Spindrel from a level record in a small world, drives it with one call or one whole
 * frame, then reads its fields back and compares them. The tables of cases run in loops that build
 * a fresh Spindrel for each row and destroy it before the next, so nothing of one row reaches
 * another. Much of what decides the outcome is global: the controlled character, the frame
 * counter, the pad, the cheat switches and the list of live objects. A test that changes these
 * sets them before the call under test, and several put them back by hand at the end. Sounds are
 * cleared just before the call whose sounds are counted.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelWorld.hpp"

#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Events/Events.hpp"
#include "Hazards/Meat.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Menus/QwCheat.hpp"
#include "Renderer/DebugFont.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"
#include "fixtures/Mivo/MeatFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SpindrelTests {

namespace {

using namespace SpindrelWorld;

// Both bits go on and off together when a Spindrel runs or freezes. Comparing the masked flags
// with kShown and with 0 separately catches a state where just one of the two is set.
constexpr u32 kShown = AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;

// The flip bit reads as facing left: entrance 3 must leave it clear and entrance 4 must set it.
bool FacesLeft(const Spindrel* spindrel)
{
    return (spindrel->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

// Adds to the world a Spindrel that is near the controlled character and so runs its frame. Tests
// about distance, or about the Spindrel being the controlled character itself, call BuildOnFloor
// directly and choose the controlled character themselves.
class SpindrelTest : public SpindrelWorldTest
{
protected:
    // On the floor with the controlled character beside it, so that it is in range.
    Spindrel* Standing(const Fixtures::SpindrelFields& fields = {})
    {
        Spindrel* spindrel = BuildOnFloor(fields);
        // Placed from the built Spindrel's own position, since construction snaps x to the grid
        // and y to the floor. The distance is then 0 both ways, well inside the 750 by 390 limit.
        mHero = Controlled(spindrel->mPosX, spindrel->mPosY);
        return spindrel;
    }

    // Where the line search from the Spindrel's start finds the floor of the plane.
    static FixedPoint FloorHitY(bool half)
    {
        PathLine* line = nullptr;
        FixedPoint x{};
        FixedPoint y{};
        // Searches from 10 above the nominal floor to 14 below it. The last argument is a mask
        // with one bit for a line type: 1 is bit 0 for the full-size floor (type 0), 16 is bit 4
        // for the half-size one (type 4). The check is an EXPECT because an ASSERT cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(sCollisions_DArray_5C1128->Raycast_417A60(FP(kStartX), FP(kFloorY - 10), FP(kStartX),
                                                              FP(kFloorY + 14), &line, &x, &y, half ? 16u : 1u));
        return y;
    }

    // Set by Standing alone; it stays null in a test that builds its Spindrel another way.
    LivingWorld::Living* mHero = nullptr;
};

// ---- Construction ----

TEST_F(SpindrelTest, ARecordSpindrelTakesItsFieldsAndStandsOnTheFloorOfItsScale)
{
    struct Case
    {
        s16 scale;
        FixedPoint spriteScale;
        s16 plane;
        s16 layer;
        u8 floorType;
    };
    // The columns are scale, sprite scale, plane, render layer and floor line type. A layer of -1
    // means the layer is not checked for that row.
    const Case cases[] = {
        {0, FP(1), 1, 27, 0},
        {1, LivingWorld::Half(), 0, 8, 4},
        // Any other value keeps the base's full size, and the full-size floor.
        {7, FP(1), 1, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        Fixtures::SpindrelFields fields;
        fields.scale = c.scale;
        fields.attackDelay = 11;
        fields.surpriseWebDelay = 12;
        fields.meatEatingTime = 13;
        // Above the signed 16-bit range on purpose: it must read back as 65520, where a
        // sign-extended field would give -16.
        fields.groupChaseDelay = 0xFFF0;
        fields.switchId = 14;
        fields.hissBeforeAttack = 1;
        fields.deleteWhenFar = 1;
        // Nonzero but not 1, so a plain truth test on the field would add a bit to the flags and
        // fail the exact comparison below.
        fields.attackWurmels = 2;
        Spindrel* spindrel = BuildOnFloor(fields);
        EXPECT_EQ(spindrel->Type(), MivoTypes::eSpindrel_96);
        EXPECT_EQ(spindrel->mSpriteScale, c.spriteScale);
        EXPECT_EQ(spindrel->mScale, c.plane);
        if (c.layer >= 0)
        {
            EXPECT_EQ(spindrel->mAnimation.mRenderLayer, c.layer);
        }
        // An ASSERT, because the next line reads through the pointer.
        ASSERT_NE(spindrel->mCollisionLine, nullptr);
        EXPECT_EQ(spindrel->mCollisionLine->mLineType, c.floorType);
        EXPECT_EQ(spindrel->mPosX, FP(SnapToXGrid_449930(c.spriteScale, kStartX)));
        EXPECT_EQ(spindrel->mPosY, FloorHitY(c.floorType == 4));
        EXPECT_EQ(spindrel->mLastLineY, spindrel->mPosY);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eIdle_0);
        EXPECT_EQ(spindrel->mNextMotion, 0);
        EXPECT_EQ(spindrel->mAnimation.mFrameTableOffset, LivingWorld::TableOf(391));
        EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0));
        EXPECT_EQ(spindrel->mTlvInfo, static_cast<s32>(spindrel->mSpindrelTlvInfo));
        EXPECT_EQ(spindrel->mRed, 105);
        EXPECT_EQ(spindrel->mGreen, 105);
        EXPECT_EQ(spindrel->mBlue, 105);
        EXPECT_EQ(spindrel->mAttackDelay, 11);
        EXPECT_EQ(spindrel->mSurpriseWebDelayTimer, 12);
        EXPECT_EQ(spindrel->mMeatEatingTime, 13);
        EXPECT_EQ(spindrel->mGroupChaseDelay, 0xFFF0);
        EXPECT_EQ(spindrel->mSwitchId, 14);
        // Only a field of exactly 1 sets its flag.
        EXPECT_EQ(spindrel->mSpindrelFlags, Spindrel::kHissBeforeAttack | Spindrel::kDeleteWhenFar);
        EXPECT_EQ(spindrel->mLivingFlags, BaseZaduzGameObject::kCanBePossessed | BaseZaduzGameObject::kCanSetOffExplosives);
        for (const s32 id : {spindrel->mMeatId, spindrel->mWebId, spindrel->mTargetId, spindrel->mPullRopeId,
                             spindrel->mPlatformId, spindrel->mLastVoxcallCounter})
        {
            EXPECT_EQ(id, -1);
        }
        EXPECT_EQ(spindrel->mVoxcallReturnSubState, -1);
        EXPECT_EQ(spindrel->mVoxcallAnswerMotion, -1);
        EXPECT_EQ(spindrel->mSavedXOffset, spindrel->mDrawOffsetX);
        EXPECT_NE(spindrel->mShadow, nullptr);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelTest, EachEntranceStartsItsBrainWhereAndHowItShould)
{
    struct Case
    {
        s16 entrance;
        Spindrel::TSpindrelBrainFn brain;
        s32 dx;
        s32 dy;
        bool shown;
        bool possessable;
        int facesLeft; // -1 as built
    };
    // One full-size grid step as a whole number of pixels. Entrance 3 starts one step to the left
    // and faces right, entrance 4 one step to the right and faces left, so both look back towards
    // the record's place.
    const s32 grid = FP_GetExponent(ScaleToGridSize_4498B0(FP(1)));
    const Case cases[] = {
        {0, &Spindrel::Brain_0_Patrol_4835B0, 0, 0, true, true, -1},
        {1, &Spindrel::Brain_3_SurpriseWeb_4851B0, 0, 0, true, false, -1},
        // It starts 20 higher, too high to find the floor 10 below the record.
        {2, &Spindrel::Brain_9_SpindrelSpawn_48ED80, 0, -30, false, false, -1},
        {3, &Spindrel::Brain_9_SpindrelSpawn_48ED80, -grid, 0, false, false, 0},
        {4, &Spindrel::Brain_9_SpindrelSpawn_48ED80, grid, 0, false, false, 1},
        {5, &Spindrel::Brain_0_Patrol_4835B0, 0, 0, true, true, -1},
    };
    // Entrance 5 is given the same results as 0: a value outside the special ones falls back to
    // the patrol.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entrance);
        Fixtures::SpindrelFields fields;
        fields.entrance = c.entrance;
        Spindrel* spindrel = BuildOnFloor(fields);
        EXPECT_TRUE(spindrel->BrainIs(c.brain));
        EXPECT_EQ(spindrel->mPosX, FP(SnapToXGrid_449930(FP(1), kStartX + c.dx)));
        // With dy 0 the start is dropped onto the floor line. Otherwise no floor is found and the
        // raw height stays: the record lies 10 above the floor and entrance 2 goes 20 higher,
        // which gives kFloorY - 30.
        EXPECT_EQ(spindrel->mPosY, c.dy == 0 ? FloorHitY(false) : FP(kFloorY + c.dy));
        EXPECT_EQ((spindrel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0, c.shown);
        EXPECT_EQ((spindrel->mLivingFlags & BaseZaduzGameObject::kCanBePossessed) != 0, c.possessable);
        if (c.facesLeft >= 0)
        {
            EXPECT_EQ(FacesLeft(spindrel), c.facesLeft == 1);
        }
        Destroy(spindrel);
    }
}

TEST_F(SpindrelTest, ARecordCutShortIsRefusedNamingItBeforeAnythingIsBuilt)
{
    Fixtures::PathRecordDesc record = RecordOverFloor();
    // Cuts the payload to 20 bytes while leaving the record findable by its type, so that the
    // lookup below succeeds and the refusal comes from the constructor.
    record.payload.resize(20);
    World(Floors(), {{}, {record}});
    Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Spindrel_26, 0);
    ASSERT_NE(tlv, nullptr);
    // Counted after the world is built and before the constructor runs, so an equal count
    // afterwards proves that the refused object was not listed.
    const std::size_t before = gBaseGameObject_list_BB47C4->Size();
    auto* spindrel = mivo_new<Spindrel>();
    const std::string message = Fixtures::FatalOf([&] { spindrel->ctor_4879B0(tlv, 1); });
    EXPECT_NE(message.find("kind 26"), std::string::npos) << message;
    EXPECT_NE(message.find("too short"), std::string::npos) << message;
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), before);
    // Refused before anything was built or listed: only its memory to give back.
    mivo_delete_free_495540(spindrel);
}

// ---- The frame ----

TEST_F(SpindrelTest, ItFreezesOnlyFartherThan750AcrossOr390Down)
{
    struct Case
    {
        s32 dx;
        s32 dy;
        bool runs;
    };
    // The limits are inclusive and apply to both directions: 750 across and 390 down together
    // still run, while one more on either axis alone, 751 or -391, freezes it.
    const Case cases[] = {{750, 0, true}, {-750, 390, true}, {751, 0, false}, {0, -391, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Spindrel* spindrel = BuildOnFloor();
        Controlled(spindrel->mPosX + FP(c.dx), spindrel->mPosY + FP(c.dy));
        // Starts from the opposite of the expected result, both bits clear when it should run and
        // both set when it should freeze. A frame that left the flags alone would fail every row.
        spindrel->mAnimation.mAnimFlags = c.runs ? 0 : (spindrel->mAnimation.mAnimFlags | kShown);
        Frame(spindrel);
        EXPECT_EQ((spindrel->mAnimation.mAnimFlags & kShown) == kShown, c.runs);
        EXPECT_EQ((spindrel->mAnimation.mAnimFlags & kShown) == 0, !c.runs);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelTest, AFrozenSpindrelForgetsMeatThatFallsOrGoesAndAnAppearedOneAsksToBeRemoved)
{
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::MeatAnimation()).bytes, Fixtures::kMeatResourceId);
    struct Case
    {
        const char* what;
        MeatStates state;
        bool meatDead;
        bool forgotten;
    };
    const Case cases[] = {
        {"falling", MeatStates::eFalling_5, false, true},
        {"gone", MeatStates::eWaitForPickUp_4, true, true},
        {"lying", MeatStates::eWaitForPickUp_4, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = BuildOnFloor();
        // 800 across is past the 750 limit, so the frame takes the frozen path and the brain set
        // below does not get to run.
        Controlled(spindrel->mPosX + FP(800), spindrel->mPosY);
        auto* meat = mivo_new<Meat>();
        meat->ctor_4694A0(spindrel->mPosX, spindrel->mPosY, 0);
        meat->mState = c.state;
        meat->mFlags.Set(BaseGameObject::kDead, c.meatDead);
        spindrel->mMeatId = meat->mObjectId;
        // The brain, sub-state and next motion all differ from the values a reset gives, so the
        // checks can tell a return to the patrol (sub-state 0, idle) from a Spindrel left as it
        // was.
        spindrel->SetBrain(&Spindrel::Brain_5_SpottedMeat_486880);
        spindrel->mBrainSubState = 3;
        spindrel->mNextMotion = Spindrel::eEating_40;
        Frame(spindrel);
        EXPECT_EQ(spindrel->mMeatId == -1, c.forgotten);
        EXPECT_EQ(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0), c.forgotten);
        EXPECT_EQ(spindrel->mNextMotion, c.forgotten ? Spindrel::eIdle_0 : Spindrel::eEating_40);
        EXPECT_EQ(spindrel->mBrainSubState, c.forgotten ? 0 : 3);
        EXPECT_FALSE(spindrel->mFlags.Get(BaseGameObject::kDead));
        Destroy(meat);
        Destroy(spindrel);
    }

    // Far away, one its switch released that the record lets go is removed.
    for (const u16 flags : {static_cast<u16>(Spindrel::kDeleteWhenFar),
                            static_cast<u16>(Spindrel::kDeleteWhenFar | Spindrel::kAppeared)})
    {
        Spindrel* spindrel = BuildOnFloor();
        Controlled(spindrel->mPosX + FP(800), spindrel->mPosY);
        spindrel->mSpindrelFlags |= flags;
        Frame(spindrel);
        // Both flags are needed. The first pass sets kDeleteWhenFar alone and must leave the
        // Spindrel unmarked; the second adds kAppeared and must mark it dead.
        EXPECT_EQ(spindrel->mFlags.Get(BaseGameObject::kDead), (flags & Spindrel::kAppeared) != 0);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelTest, ASpindrelWaitingForItsSwitchIsNotShownInRangeAndTheHuntingMusicPlaysWhileOneIsInView)
{
    Fixtures::SpindrelFields fields;
    fields.entrance = 3;
    Spindrel* spindrel = BuildOnFloor(fields);
    Controlled(spindrel->mPosX, spindrel->mPosY);
    // Drops whatever was played while the world was built, so the comparison below sees the
    // sequences of this one frame.
    mSounds->Clear();
    Frame(spindrel);
    EXPECT_FALSE(spindrel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    // Being in range still turns animation on; only the drawing is held back until kAppeared is
    // set. The two bits part here, unlike in the distance checks.
    EXPECT_TRUE(spindrel->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate);
    const std::vector<Fixtures::SoundCalls::PlayedSequence> hunting = {{25, 1, 0}};
    EXPECT_EQ(mSounds->PlayedSequences(), hunting);

    // Released, it shows; dead, its music is not asked for.
    spindrel->mSpindrelFlags |= Spindrel::kAppeared;
    Frame(spindrel);
    EXPECT_TRUE(spindrel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    // Zero health alone silences the music; the Spindrel is still in range and has kAppeared set.
    spindrel->mHealth = FixedPoint{};
    mSounds->Clear();
    Frame(spindrel);
    EXPECT_TRUE(mSounds->PlayedSequences().empty());
}

TEST_F(SpindrelTest, AKnockBackRequestUndoesTheStepAndTakesTheNextMotion)
{
    Spindrel* spindrel = Standing();
    spindrel->mCurrentMotion = Spindrel::eLanding_17;
    // Brings the animation into line with the landing motion, so that the frame table checked at
    // the end can only have come from the change of motion.
    spindrel->vUpdateAnim_487170();
    const FixedPoint x = spindrel->mPosX;
    spindrel->mVelocityX = FP(3);
    spindrel->mLivingFlags |= BaseZaduzGameObject::kHitPending;
    spindrel->SetBrain(&Spindrel::Brain_6_Possessed_484BC0);
    spindrel->mNextMotion = Spindrel::eTurn_4;
    Frame(spindrel);
    EXPECT_FALSE(spindrel->mLivingFlags & BaseZaduzGameObject::kHitPending);
    // The velocity is taken off the x held before the frame and the whole part is snapped to the
    // grid: with a velocity of 3 that is the grid place nearest to x - 3 as the snap decides it,
    // not x itself.
    EXPECT_EQ(spindrel->mPosX, FP(SnapToXGrid_449930(FP(1), FP_GetExponent(x - FP(3)))));
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eTurn_4);
    // The request is used up: the next motion becomes the current one and its slot goes back to
    // -1, while the animation changes to the table of the turn.
    EXPECT_EQ(spindrel->mNextMotion, -1);
    EXPECT_EQ(spindrel->mAnimation.mFrameTableOffset, LivingWorld::TableOf(405));
}

TEST_F(SpindrelTest, TheDeathResetMarksItDeadAndTheFrameGoesOn)
{
    Spindrel* spindrel = Standing();
    // Cleared first, so finding both bits set afterwards proves that the update went on past the
    // death mark to the range check.
    spindrel->mAnimation.mAnimFlags &= ~kShown;
    RaisedLastFrame(kEventDeathReset, mHero);
    spindrel->vUpdate();
    EXPECT_TRUE(spindrel->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(spindrel->mAnimation.mAnimFlags & kShown, kShown);
}

TEST_F(SpindrelTest, TheSteeredSpindrelFliesOffItsPlatformAsAFallWithNoBrain)
{
    // The pad and the flying cheat are globals that outlive this test, so they are saved here and
    // put back at the end.
    const InputObject::PadRecord savedPad = Input().mPads[0];
    const u8 savedFlying = sQwCheat_FlyingEnabled_5C2C08;
    sQwCheat_FlyingEnabled_5C2C08 = 1;
    Spindrel* spindrel = BuildOnFloor();
    sControlledCharacter_5C1B8C = spindrel;
    LivingWorld::Platform* platform = MakePlatform(kStartX - 20, kFloorY, kStartX + 20, kFloorY + 10);
    spindrel->mPlatformId = platform->mObjectId;
    // An arbitrary marker. A brain that ran would be likely to change it, so finding 55 afterwards
    // shows that flying skipped the brain.
    spindrel->mBrainSubState = 55;
    const FixedPoint x = spindrel->mPosX;
    Input().mPads[0].mHeld = InputCommands::eRight | InputCommands::eRun;
    Input().mPads[0].mDir = 0;
    spindrel->vUpdate();
    // Holding right and run moves it 12 in a single update, and leaving the platform also drops
    // its floor line and its platform id.
    EXPECT_EQ(spindrel->mPosX, x + FP(12));
    EXPECT_EQ(spindrel->mPlatformId, -1);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eFalling_11);
    EXPECT_EQ(spindrel->mCollisionLine, nullptr);
    EXPECT_EQ(spindrel->mBrainSubState, 55) << "no brain while flying";
    // The checks above are EXPECTs, which do not leave the function, so these restores are reached
    // even when one fails.
    sControlledCharacter_5C1B8C = nullptr;
    sQwCheat_FlyingEnabled_5C2C08 = savedFlying;
    Input().mPads[0] = savedPad;
}

TEST_F(SpindrelTest, TheDebugLineShowsSubStateTimerAndMotionsOnlyWhenAsked)
{
    Spindrel* spindrel = Standing();
    const u8 saved = sQwCheat_ShowAI_Info_5C1BD8;
    DebugFont_Reset_4F8B40();
    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 200), 0);
    sQwCheat_ShowAI_Info_5C1BD8 = 0;
    spindrel->vUpdate();
    // With the switch off the first text slot must still be empty, which also shows that the line
    // found there later comes from the second update.
    EXPECT_STREQ(sTexts_C27640[0].src_txt, "");
    sQwCheat_ShowAI_Info_5C1BD8 = 1;
    spindrel->SetBrain(&Spindrel::Brain_6_Possessed_484BC0);
    // Four different numbers, so two fields printed in the wrong order would show. They appear as
    // sub-state, timer, current motion and next motion.
    spindrel->mBrainSubState = 4;
    spindrel->mBrainTimer = 77;
    spindrel->mCurrentMotion = Spindrel::eLanding_17;
    spindrel->mNextMotion = 26;
    spindrel->vUpdate();
    EXPECT_EQ(std::string(sTexts_C27640[0].src_txt), "Spindrel 4 77 17 26\n");
    sQwCheat_ShowAI_Info_5C1BD8 = saved;
    DebugFont_Reset_4F8B40();
}

// ---- Damage ----

TEST_F(SpindrelTest, SevenWurmelBitesKillAndTheFirstSetsAnIdleSpindrelChasingIt)
{
    Spindrel* spindrel = Standing();
    spindrel->mGroupChaseDelay = 40;
    LivingWorld::Living* wurmel = Make(spindrel->mPosX + FP(20), spindrel->mPosY, FP(1), MivoTypes::eWurmel_50);
    // Six bites return 1 and leave some health; the seventh, after the loop, returns 0 and brings
    // it to exactly zero.
    for (s32 bite = 1; bite <= 6; ++bite)
    {
        SCOPED_TRACE(bite);
        EXPECT_EQ(spindrel->vTakeDamage(wurmel), 1);
        EXPECT_GT(spindrel->mHealth, FixedPoint{});
        if (bite == 1)
        {
            EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_2_ChasingJex_4859D0));
            EXPECT_EQ(spindrel->mTargetId, wurmel->mObjectId);
            // The timer is the current frame plus the record's delay: 1000 + 40. The death timer
            // below follows the same pattern with a fixed 90, giving 1090.
            EXPECT_EQ(spindrel->mGroupChaseTimer, 1040);
            EXPECT_EQ(spindrel->mBrainSubState, 0);
        }
    }
    spindrel->mBrainSubState = 4;
    EXPECT_EQ(spindrel->vTakeDamage(wurmel), 0);
    EXPECT_EQ(spindrel->mHealth, FixedPoint{});
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_1_Death_484CD0));
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eDeath_41);
    EXPECT_EQ(spindrel->mAnimation.mFrameTableOffset, LivingWorld::TableOf(390));
    EXPECT_EQ(spindrel->mBrainTimer, 1090);
    // Exactly one for all seven bites: the six that only hurt leave no blood in the object list.
    EXPECT_EQ(LivingWorld::ListedOf<Blood>().size(), 1u);
    // Already dead, nothing changes and it counts as hurt.
    EXPECT_EQ(spindrel->vTakeDamage(wurmel), 1);
}

TEST_F(SpindrelTest, AWurmelBiteTurnsOnlyAPatrollingOrFollowingSpindrelThatHuntsNothingElse)
{
    struct Case
    {
        const char* what;
        Spindrel::TSpindrelBrainFn brain;
        bool huntsOther;
        bool controlled;
        bool chases;
    };
    // Each refused row breaks one condition alone: the brain, the target or the control. The bite
    // returns 1 in every row, so only the brain tells them apart.
    const Case cases[] = {
        {"patrolling", &Spindrel::Brain_0_Patrol_4835B0, false, false, true},
        {"following", &Spindrel::Brain_8_ControlledByVoxcall_48DFC0, false, false, true},
        {"eating", &Spindrel::Brain_5_SpottedMeat_486880, false, false, false},
        {"hunting another", &Spindrel::Brain_0_Patrol_4835B0, true, false, false},
        {"steered", &Spindrel::Brain_0_Patrol_4835B0, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = BuildOnFloor();
        LivingWorld::Living* other = Make(spindrel->mPosX + FP(40), spindrel->mPosY);
        LivingWorld::Living* wurmel = Make(spindrel->mPosX + FP(20), spindrel->mPosY, FP(1), MivoTypes::eWurmel_50);
        spindrel->SetBrain(c.brain);
        spindrel->mTargetId = c.huntsOther ? other->mObjectId : -1;
        sControlledCharacter_5C1B8C = c.controlled ? static_cast<BaseGameObject*>(spindrel) : nullptr;
        EXPECT_EQ(spindrel->vTakeDamage(wurmel), 1);
        EXPECT_EQ(spindrel->BrainIs(&Spindrel::Brain_2_ChasingJex_4859D0), c.chases);
        // Cleared before the Spindrel goes, because destroying the controlled character hands
        // control to the hero, which would carry over into the next row.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(spindrel);
    }
}

TEST_F(SpindrelTest, EachAttackerDoesWhatItsKindDoes)
{
    struct Case
    {
        const char* what;
        MivoTypes type;
        s16 result;
        bool killed; // health 0, the death brain and motion
        bool gone;   // gibbed and marked dead
        bool steered = false;
    };
    // Killed and gone exclude each other, though both end with health 0: a killed one stays as a
    // body with a death brain and blood, a gone one turns to gibs and is marked dead at once. The
    // ability ring does neither and returns 0.
    const Case cases[] = {
        {"drill", MivoTypes::eDrill_30, 1, false, true},
        {"bomb blast", MivoTypes::eBaseBomb_46, 1, false, true},
        {"explosion", MivoTypes::eExplosion_109, 1, false, true},
        {"ability ring", MivoTypes::eAbilityRing_104, 0, false, false},
        {"a rock", MivoTypes::eRock_105, 1, true, false},
        {"explosion, steered", MivoTypes::eExplosion_109, 1, false, true, true},
        {"a rock, steered", MivoTypes::eRock_105, 1, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Standing();
        // Replaces the character that Standing made the controlled one, so the rows that are not
        // steered run with none at all.
        sControlledCharacter_5C1B8C = c.steered ? spindrel : nullptr;
        mSounds->Clear();
        spindrel->mVelocityX = FP(2);
        // Any id other than -1 would do; it is there to be forgotten.
        spindrel->mMeatId = 77;
        const FixedPoint health = spindrel->mHealth;
        LivingWorld::Living* attacker = Make(spindrel->mPosX, spindrel->mPosY, FP(1), c.type);
        // Fixes the frame counter so the death timer is exact: 500 + 90 = 590.
        sGnFrame_5C1B84 = 500;
        EXPECT_EQ(spindrel->vTakeDamage(attacker), c.result);
        EXPECT_EQ(spindrel->mFlags.Get(BaseGameObject::kDead), c.gone);
        EXPECT_EQ(spindrel->mHealth, c.killed || c.gone ? FixedPoint{} : health);
        EXPECT_EQ(spindrel->BrainIs(&Spindrel::Brain_1_Death_484CD0), c.killed);
        EXPECT_EQ(spindrel->mCurrentMotion == Spindrel::eDeath_41, c.killed);
        EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), c.gone ? 1u : 0u);
        // An ASSERT, since the block below takes the first entry of this list.
        ASSERT_EQ(LivingWorld::ListedOf<Blood>().size(), c.killed ? 1u : 0u);
        if (c.killed)
        {
            EXPECT_EQ(spindrel->mVelocityX, FixedPoint{});
            EXPECT_EQ(spindrel->mBrainTimer, 590);
            // 50 drops from its feet, thrown down at 5.
            const Fixtures::BloodAsked asked = Fixtures::AskedOf(*LivingWorld::ListedOf<Blood>()[0]);
            EXPECT_EQ(asked.x, spindrel->mPosX);
            EXPECT_EQ(asked.y, spindrel->mPosY);
            EXPECT_EQ(asked.xOff, FixedPoint{});
            EXPECT_EQ(asked.yOff, FP(5));
            EXPECT_EQ(asked.count, 50);
        }
        // The steered one's death plays sequence 29 at 127.
        const std::vector<Fixtures::SoundCalls::Sequence> deathSequence = {{29, 1, 127, 127}};
        EXPECT_EQ(mSounds->Sequences(), c.steered && (c.killed || c.gone) ? deathSequence
                                                                           : std::vector<Fixtures::SoundCalls::Sequence>{});
        sControlledCharacter_5C1B8C = nullptr;
        // Every attacker, the ring too, makes it forget its meat.
        EXPECT_EQ(spindrel->mMeatId, -1);
        Destroy(attacker);
        Destroy(spindrel);
        // The counts above cover every such object in the list, so gibs and blood left from one
        // row would be added to the next row's count.
        for (Gibs* gibs : LivingWorld::ListedOf<Gibs>())
        {
            Destroy(gibs);
        }
        for (Blood* blood : LivingWorld::ListedOf<Blood>())
        {
            Destroy(blood);
        }
    }
}

TEST_F(SpindrelTest, ADeathDropUnderALivingSpindrelStartsItsFall)
{
    Spindrel* spindrel = BuildOnFloor();
    spindrel->mVelocityX = FP(3);
    World(Floors(), {{}, {Fixtures::DeathDropRecord(kStartX - 30, kFloorY - 30, kStartX + 30, kFloorY)}});
    // Looks 5 above the feet. The record's box ends at the floor, so the point lies inside it
    // rather than on its bottom edge; the Spindrel is then moved up by the same 5 to stand at that
    // point.
    Path_TLV* drop = mPath.TLV_Get_At_4DB290(nullptr, spindrel->mPosX, spindrel->mPosY - FP(5), spindrel->mPosX,
                                             spindrel->mPosY - FP(5));
    ASSERT_NE(drop, nullptr);
    spindrel->mPosY -= FP(5);
    spindrel->vOn_TLV_Collision(drop);
    EXPECT_EQ(spindrel->mHealth, FixedPoint{});
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_7_DeathDrop_484FF0));
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eDeath_41);
    EXPECT_EQ(spindrel->mVelocityX, FixedPoint{});
    // A dead one is left as it is.
    spindrel->SetBrain(&Spindrel::Brain_1_Death_484CD0);
    spindrel->vOn_TLV_Collision(drop);
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_1_Death_484CD0));
}

// ---- Possession ----

TEST_F(SpindrelTest, PossessionRemembersTheCameraAndItsReleaseReturnsToThePatrol)
{
    Spindrel* spindrel = Standing();
    // Level, path and camera get three different numbers, so a value stored in the wrong field
    // would be noticed.
    gMap_5C3030.currentLevel = 1;
    gMap_5C3030.currentPath = 2;
    gMap_5C3030.currentCamera = 7;
    spindrel->mBrainSubState = 5;
    spindrel->vPossessed();
    EXPECT_TRUE(spindrel->mLivingFlags & BaseZaduzGameObject::kPossessed);
    EXPECT_TRUE(spindrel->mSpindrelFlags & Spindrel::kPossessionChantHeld);
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_6_Possessed_484BC0));
    EXPECT_EQ(spindrel->mBrainSubState, 0);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);
    // 30 frames after the current frame, 1000. The release further down waits longer: 2000 + 180 =
    // 2180.
    EXPECT_EQ(spindrel->mBrainTimer, 1030);
    EXPECT_EQ(spindrel->mPossessedLevel, 1);
    EXPECT_EQ(spindrel->mPossessedPath, 2);
    EXPECT_EQ(spindrel->mPossessedCamera, 7);

    sGnFrame_5C1B84 = 2000;
    // Nonzero, so the check for 0 after the release proves that the sub-state is reset and not
    // merely left over from the possession.
    spindrel->mBrainSubState = 1;
    spindrel->vUnPosses();
    EXPECT_FALSE(spindrel->mLivingFlags & BaseZaduzGameObject::kPossessed);
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0));
    EXPECT_EQ(spindrel->mBrainSubState, 0);
    EXPECT_EQ(spindrel->mBrainTimer, 2180);
}

TEST_F(SpindrelTest, ItsFrameEndsInAFallWhenThePlatformUnderItOpens)
{
    Spindrel* spindrel = Standing();
    LivingWorld::Platform* platform = MakePlatform(kStartX - 20, kFloorY, kStartX + 20, kFloorY + 10);
    spindrel->mPlatformId = platform->mObjectId;
    spindrel->vOnTrapDoorOpen();
    EXPECT_EQ(spindrel->mPlatformId, -1);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eFalling_11);
    // Without a platform nothing changes.
    spindrel->mCurrentMotion = Spindrel::eIdle_0;
    spindrel->vOnTrapDoorOpen();
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eIdle_0);
}

// ---- Destruction ----

TEST_F(SpindrelTest, AKilledLevelSpindrelDoesNotComeBackButAReleasedOrLivingOneDoes)
{
    struct Case
    {
        bool dead;
        bool appeared;
        bool usedUp;
    };
    // The columns are dead, appeared and used up. Only a dead Spindrel without kAppeared uses up
    // its record; one released by its switch leaves the record usable even when it dies.
    const Case cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dead << c.appeared);
        Spindrel* spindrel = BuildOnFloor();
        // Set here so that clearing it can be seen: destruction must drop this flag in all three
        // rows, whether or not the record is used up.
        mRecord->mFlags |= Path_TLV::kFlagExists;
        if (c.dead)
        {
            spindrel->mHealth = FixedPoint{};
        }
        if (c.appeared)
        {
            spindrel->mSpindrelFlags |= Spindrel::kAppeared;
        }
        Destroy(spindrel);
        EXPECT_FALSE(mRecord->mFlags & Path_TLV::kFlagExists);
        EXPECT_EQ((mRecord->mFlags & Path_TLV::kFlagUsedUp) != 0, c.usedUp);
    }
}

TEST_F(SpindrelTest, ADestroyedSpindrelLetsItsStrandGoAndHandsControlBack)
{
    Spindrel* spindrel = BuildOnFloor();
    // A plain living object serves as the strand, since the Spindrel reaches it through its id.
    LivingWorld::Living* web = Make(spindrel->mPosX, spindrel->mPosY - FP(20));
    spindrel->mWebId = web->mObjectId;
    sControlledCharacter_5C1B8C = spindrel;
    Destroy(spindrel);
    // The strand is marked dead rather than deleted on the spot, so its flags can still be read
    // here. The Spindrel itself is gone and must not be touched.
    EXPECT_TRUE(web->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
}

} // namespace

} // namespace SpindrelTests
