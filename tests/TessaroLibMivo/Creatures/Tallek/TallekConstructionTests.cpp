/*
 * Builds workers from hand-made path records and checks the fields each record choice leads to,
 * then drives single methods of a built worker: its update, its screen change, its animation
 * lookup and its wheel watch. Tests that loop over a table give every case its own worker or put
 * the shared state back first, because much of what is checked lives in globals such as the frame
 * counter, the kill counts, the map's next level and the portal count. Those globals are set
 * before the call that reads them, and several effects show up only once Destroy has run the
 * destructor.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Effects/LaughingGas.hpp"
#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace TallekConstructionTests {

namespace {

using TallekWorld::kFloorY;
using TallekWorld::kX;
using Fields = Fixtures::TallekFields;

// The emotion given here is the record's number, not the worker's: 0 becomes eCalm_0, 2 eSad_3, 3
// eLaughing_6 and 4 eSick_7. The ring timeout also bears on kWaitsToBeSpokenTo, which is expected
// for 301 and 1 but not for 300 or 0.
Fields JobEmotion(s16 job, s16 emotion, s16 ringTimeout = 0, s16 givesRingUnasked = 0)
{
    Fields f;
    f.job = job;
    f.emotion = emotion;
    f.ringTimeout = ringTimeout;
    f.givesRingUnasked = givesRingUnasked;
    return f;
}

using TallekConstructionTest = TallekWorldTest;

TEST_F(TallekConstructionTest, TheJobAndTheEmotionChooseTheBrainSlotsAndRings)
{
    // Job and emotion are settled separately. A laughing chiseller gets brain 4 and a sick
    // scrubber brain 9, yet each keeps the resource slot of its job, while a sad chiseller keeps
    // brain 1 as well. Job 2 turns a calm record into an angry worker, and job 5 leaves no ring
    // kind or timeout behind although its record asks for 300.
    const struct
    {
        const char* what;
        Fields fields;
        u16 brain;
        s16 emotion;
        s16 motion;
        // Which of slots 2, 3 and 8 must be filled, the other two staying empty; -1 means that all
        // three are empty.
        s16 filledSlot;
        s16 ringKind;
        s32 ringTimeout;
        u16 flags;
    } cases[] = {
        // The first update puts a chiseller to its chisel and a scrubber to a stroke, which ends on
        // the standing frame it was built with.
        {"chisel", JobEmotion(0, 0), 1, eCalm_0, 11, 2, 0, 0, 0},
        {"scrub", JobEmotion(1, 0), 2, eCalm_0, 15, 3, 0, 0, 0},
        {"angry worker", JobEmotion(2, 0), 8, eAngry_1, 0, 3, 0, 0, 0},
        {"rings of job 3", JobEmotion(3, 0, 301, 1), 0, eCalm_0, 0, 8, 2, 301,
         Tallek::kGivesRingUnasked | Tallek::kWaitsToBeSpokenTo},
        {"rings of job 4", JobEmotion(4, 0, 300, 2), 0, eCalm_0, 0, 8, 11, 300, 0},
        {"no such job", JobEmotion(5, 0, 300, 1), 0, eCalm_0, 0, -1, 0, 0, 0},
        {"laughing chiseller", JobEmotion(0, 3), 4, eLaughing_6, 0, 2, 0, 0, 0},
        {"laughing ring giver", JobEmotion(3, 3), 4, eLaughing_6, 0, 8, 2, 0, 0},
        {"sick scrubber", JobEmotion(1, 4), 9, eSick_7, 15, 3, 0, 0, 0},
        {"sad chiseller", JobEmotion(0, 2), 1, eSad_3, 11, 2, 0, 0, 0},
        {"waits to be spoken to", JobEmotion(0, 0, 1), 1, eCalm_0, 11, 2, 0, 0, Tallek::kWaitsToBeSpokenTo},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = Build(c.fields);
        ASSERT_NE(worker, nullptr) << c.what;
        EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kDead)) << c.what;
        EXPECT_EQ(worker->Type(), MivoTypes::eTallek_110) << c.what;
        EXPECT_EQ(worker->mBrainIndex, c.brain) << c.what;
        EXPECT_EQ(worker->mEmotion, c.emotion) << c.what;
        EXPECT_EQ(worker->mCurrentMotion, c.motion) << c.what;
        // The frame table has to belong to the current motion, or the worker would play one
        // motion's frames while thinking it is in another.
        EXPECT_EQ(worker->mAnimation.mFrameTableOffset, LivingWorld::TableOf(sTallek_motion_anim_ids[c.motion])) << c.what;
        for (s16 slot : {2, 3, 8})
        {
            EXPECT_EQ(worker->mResources.ItemAt(slot) != nullptr, slot == c.filledSlot) << c.what << " slot " << slot;
        }
        // Slots 1 and 12, the lever's and the wheel's, stay empty at construction;
        // AnimBlockForMotion_474DC0 looks for those files when a motion first needs them.
        EXPECT_EQ(worker->mResources.ItemAt(1), nullptr) << c.what;
        EXPECT_EQ(worker->mResources.ItemAt(12), nullptr) << c.what;
        EXPECT_EQ(worker->mRingKind, c.ringKind) << c.what;
        EXPECT_EQ(worker->mRingTimeout, c.ringTimeout) << c.what;
        // Masked to the two flags the case is about, so that other brain flags cannot disturb the
        // comparison.
        EXPECT_EQ(worker->mBrainFlags & (Tallek::kGivesRingUnasked | Tallek::kWaitsToBeSpokenTo), c.flags) << c.what;
        EXPECT_EQ(worker->mBrainFlags & (Tallek::kCanBeRebuilt | Tallek::kSpeechMakesNoise),
                  Tallek::kCanBeRebuilt | Tallek::kSpeechMakesNoise)
            << c.what;
        EXPECT_TRUE(worker->mLivingFlags & BaseZaduzGameObject::kCanSetOffExplosives) << c.what;
        EXPECT_EQ(worker->mPendingAction, eNone_17) << c.what;
        EXPECT_EQ(worker->mNextMotion, -1) << c.what;
        EXPECT_EQ(worker->mTallekTlvInfo, worker->mTlvInfo) << c.what;
        EXPECT_NE(worker->mShadow, nullptr) << c.what;
        Destroy(worker);
    }
}

TEST_F(TallekConstructionTest, RecordSwitchesSetTheirFlagsOnlyWhenOne)
{
    const u16 kRecordFlags =
        Tallek::kPersistsOffscreen | Tallek::kBlind | Tallek::kStopAfterWheelSwitch | Tallek::kCanBeSad;
    // The 2 tells a test for one apart from a test for non-zero: it must leave all four flags off,
    // just as 0 does.
    for (s16 value : {0, 1, 2})
    {
        Fields f;
        f.persistOffscreen = value;
        f.blind = value;
        f.stopAfterWheelSwitch = value;
        f.canBeSad = value;
        f.voicePitch = 37;
        f.rescueSwitchId = 9;
        f.angrySwitchId = 12;
        Tallek* worker = Build(f);
        // Compared as a whole mask, so with 1 all four flags must be on together; a single missing
        // one fails.
        EXPECT_EQ(worker->mBrainFlags & kRecordFlags, value == 1 ? kRecordFlags : 0) << value;
        EXPECT_EQ(worker->mVoicePitch, 37);
        EXPECT_EQ(worker->mRescueSwitchId, 9);
        EXPECT_EQ(worker->mAngrySwitchId, 12);
        Destroy(worker);
    }
}

TEST_F(TallekConstructionTest, TheScaleAndDirectionPlaceTheWorkerOnItsFloor)
{
    // The floor is built to match each scale, since a worker stands only on a floor of its own
    // scale. Direction 0 faces left; 1 and the out-of-the-way 7 both leave the sprite unflipped.
    const struct
    {
        s16 scale;
        s16 direction;
        bool halfFloor;
        FixedPoint sprite;
        s16 layer;
        s16 plane;
        bool facesLeft;
    } cases[] = {
        {0, 1, false, FP(1), 28, 1, false},
        {0, 0, false, FP(1), 28, 1, true},
        {1, 7, true, LivingWorld::Half(), 9, 0, false},
    };
    for (const auto& c : cases)
    {
        // A ring giver: the chisellers' and scrubbers' snap to the grid would move it.
        Fields f;
        f.job = 3;
        f.scale = c.scale;
        f.direction = c.direction;
        Tallek* worker = Build(f, {TallekWorld::WideFloor(c.halfFloor)});
        EXPECT_EQ(worker->mSpriteScale, c.sprite) << c.scale;
        EXPECT_EQ(worker->mAnimation.mRenderLayer, c.layer) << c.scale;
        EXPECT_EQ(worker->mScale, c.plane) << c.scale;
        EXPECT_EQ((worker->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.facesLeft) << c.direction;
        EXPECT_EQ(worker->mPosX, FP(kX));
        // The ray's hit, within a unit of the floor.
        EXPECT_NEAR(worker->mPosY.fpValue, FP(kFloorY).fpValue, 0x10000) << c.scale;
        EXPECT_EQ(worker->mLastLineY, worker->mPosY) << c.scale;
        EXPECT_NE(worker->mCollisionLine, nullptr) << c.scale;
        Destroy(worker);
    }

    // A floor of the other scale is not stood on: x the rectangle's middle, y 0.
    Fields half;
    half.job = 3;
    half.scale = 1;
    // Scale 1 over a floor that is not a half-scale one: the ray finds nothing, so the null
    // collision line, and not just the y of 0, marks the worker as standing on no floor.
    Tallek* floating = Build(half, {TallekWorld::WideFloor(false)});
    EXPECT_EQ(floating->mPosX, FP(kX));
    EXPECT_EQ(floating->mPosY, FP(0));
    EXPECT_EQ(floating->mCollisionLine, nullptr);
}

TEST_F(TallekConstructionTest, AShortRecordIsRefusedBeforeAnythingIsBuilt)
{
    Fixtures::PathRecordDesc record = TallekWorld::RecordAt(kX);
    // Cutting the payload keeps the record's type intact, so the lookup below still finds it and
    // the refusal has to come from the constructor's own length check.
    record.payload.resize(28);
    UseWorld({TallekWorld::WideFloor()}, {{}, {record}});
    Path_TLV* pTlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Tallek_49, 0);
    ASSERT_NE(pTlv, nullptr);
    // Counted before the allocation, so a worker that had entered the object list before being
    // refused would show as one too many.
    const s32 before = gBaseGameObject_list_BB47C4->Size();
    auto* worker = mivo_new<Tallek>();
    const std::string fatal = Fixtures::FatalOf([&] { worker->ctor_474F30(pTlv, 0); });
    EXPECT_FALSE(fatal.empty());
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), before);
    // Released directly and not through Destroy, because the constructor never finished and there
    // is no complete worker to take apart.
    mivo_delete_free_495540(worker);
}

TEST_F(TallekConstructionTest, AWorkerFarFromTheSteeredCharacterNeitherMovesNorShows)
{
    // Both limits are inclusive: 750 across and 520 up or down still run, 751 and 521 do not. The
    // negative rows check that the distance counts on either side.
    const struct
    {
        s32 dx;
        s32 dy;
        bool runs;
    } cases[] = {{750, 0, true}, {751, 0, false}, {-751, 0, false}, {0, 520, true}, {0, 521, false}, {0, -521, false}};
    Tallek* worker = Build();
    for (const auto& c : cases)
    {
        // The hero is moved and not the worker, so the worker keeps its place on the floor; with
        // dx 750 he stands 750 to its left.
        mHero->mPosX = worker->mPosX - FP(c.dx);
        mHero->mPosY = worker->mPosY - FP(c.dy);
        // Set again for each case, since a far update clears both bits and the next case would
        // otherwise start from what the last one left.
        worker->mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
        worker->vUpdate();
        const u32 bits = worker->mAnimation.mAnimFlags & (AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
        EXPECT_EQ(bits != 0, c.runs) << c.dx << "/" << c.dy;
    }

    // With nobody steered every worker is far.
    sControlledCharacter_5C1B8C = nullptr;
    worker->mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
    worker->vUpdate();
    EXPECT_EQ(worker->mAnimation.mAnimFlags & AnimationBase::eBit3_Render, 0u);
}

TEST_F(TallekConstructionTest, TheDeathResetEndsTheWorkerOnTheNextFrame)
{
    Tallek* worker = Build();
    Event_Broadcast_422BC0(kEventDeathReset, mHero);
    EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kDead));
    // The broadcast alone does not end the worker; it acts on the reset when it next runs.
    Frame(worker);
    EXPECT_TRUE(worker->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(TallekConstructionTest, OnlyAPersistingWorkerThatGivesNoRingsSurvivesACameraChange)
{
    const struct
    {
        const char* what;
        s16 job;
        s16 persist;
        bool levelChanges;
        bool survives;
    } cases[] = {
        {"persisting chiseller", 0, 1, false, true},
        {"chiseller", 0, 0, false, false},
        {"persisting ring giver", 3, 1, false, false},
        {"persisting chiseller, new level", 0, 1, true, false},
    };
    for (const auto& c : cases)
    {
        Fields f;
        f.job = c.job;
        f.persistOffscreen = c.persist;
        Tallek* worker = Build(f);
        // The path is kept the same below, so the level is the one thing that can differ between
        // the cases.
        gMap_5C3030.nextLevel = c.levelChanges ? gMap_5C3030.currentLevel + 1 : gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = gMap_5C3030.currentPath;
        worker->vScreenChanged();
        // The screen change only marks the worker dead; the object is still there to be read until
        // Destroy.
        EXPECT_EQ(!worker->mFlags.Get(BaseGameObject::kDead), c.survives) << c.what;
        Destroy(worker);
    }
}

TEST_F(TallekConstructionTest, TheLastWorkerLeavingForAPortalHandsItOver)
{
    auto* portal = mivo_new<TallekWorld::TellPortal>();
    portal->Make(FP(kX + 100), FP(kFloorY), 0);
    std::vector<Tallek*> workers = BuildAll({TallekWorld::RecordAt(kX), TallekWorld::RecordAt(kX + 40)});
    ASSERT_EQ(workers.size(), 2u);
    for (Tallek* w : workers)
    {
        // The portal id, the flag and the global count describe one state together, so all three
        // are set by hand: two workers on their way, count 2.
        w->mBirdPortalId = portal->mObjectId;
        w->mBrainFlags2 |= Tallek::kGoingToPortal;
    }
    sGoingToBirdPortalQelCount_5C3012 = 2;
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;

    workers[0]->vScreenChanged();
    // One worker leaving takes the count from 2 to 1 and forgets its portal. The portal hears
    // nothing yet, because the other worker is still on its way.
    EXPECT_EQ(sGoingToBirdPortalQelCount_5C3012, 1);
    EXPECT_EQ(workers[0]->mBirdPortalId, -1);
    EXPECT_EQ(workers[0]->mBrainFlags2 & Tallek::kGoingToPortal, 0);
    EXPECT_EQ(portal->mKilledClippers, 0);

    // The destructor hands over as the screen change does.
    Destroy(workers[1]);
    EXPECT_EQ(sGoingToBirdPortalQelCount_5C3012, 0);
    // With the count at 0 the last one out has the clippers killed and gives the portal its single
    // worker.
    EXPECT_EQ(portal->mKilledClippers, 1);
    EXPECT_EQ(portal->mGiven, std::vector<s16>{1});
}

TEST_F(TallekConstructionTest, TheRecordComesBackOnlyForALivingUnhurtWorkerThatWasNotRescued)
{
    // A kill always raises the total, but the per-zone count has 21 entries, 0 to 20, so a death
    // with hollet 21 is left out of it. Electrocution uses up the record without counting as a
    // kill here.
    const struct
    {
        const char* what;
        FixedPoint health;
        bool electrocuted;
        bool rescued;
        u8 hollet;
        bool comesBack;
        s16 killed;
        s8 killedHere;
    } cases[] = {
        {"alive", FP(1), false, false, 3, true, 0, 0},
        {"dead", FP(0), false, false, 3, false, 1, 1},
        {"dead past the zones", FP(0), false, false, 21, false, 1, 0},
        {"electrocuted", FP(1), true, false, 3, false, 0, 0},
        {"rescued", FP(1), false, true, 3, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        sKilledTalleks_5C1BC0 = 0;
        std::memset(sSavedKilledQelsPerHollet_5C1B50, 0, 21);
        sHolletNumber_5C1A20 = c.hollet;
        Tallek* worker = Build();
        Path_TLV* record = mRecords.front();
        // Set beforehand so that its clearing by the destructor can be seen. It is cleared in
        // every case; the used-up flag is what decides whether the worker comes back.
        record->mFlags |= Path_TLV::kFlagExists;
        worker->mHealth = c.health;
        if (c.electrocuted)
        {
            worker->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
        }
        if (c.rescued)
        {
            // A rescue is recorded as the loss of kCanBeRebuilt, so clearing the flag stands for
            // one.
            worker->mBrainFlags &= static_cast<u16>(~Tallek::kCanBeRebuilt);
        }
        Destroy(worker);
        EXPECT_EQ(record->mFlags & Path_TLV::kFlagExists, 0) << c.what;
        EXPECT_EQ((record->mFlags & Path_TLV::kFlagUsedUp) == 0, c.comesBack) << c.what;
        EXPECT_EQ(sKilledTalleks_5C1BC0, c.killed) << c.what;
        EXPECT_EQ(sSavedKilledQelsPerHollet_5C1B50[3], c.killedHere) << c.what;
    }
}

TEST_F(TallekConstructionTest, ARingGiverThatGaveItsRingHandsThePowerToTheHero)
{
    const struct
    {
        s16 job;
        s16 timeout;
        u16 subState;
        // The frame at which the power ends, 0 when none is handed over. From frame 1000 a timeout
        // of 300 gives 1300; a timeout of zero or less has 200000 added, so 0 gives 201000 and -6
        // gives 200994. Sub-state 4 is before the ring is given, 5 after.
        s32 expiry;
        bool healing;
    } cases[] = {
        {3, 300, 5, 1300, false}, {4, 300, 5, 1300, true}, {3, 0, 5, 201000, false},
        {3, -6, 5, 200994, false}, {3, 300, 4, 0, false},
    };
    for (const auto& c : cases)
    {
        sGnFrame_5C1B84 = 1000;
        mHero->mPowerExpiryFrame = 0;
        mHero->mHasVortaalPower = 1;
        mHero->mJexFlags = 0;
        Tallek* worker = Build(JobEmotion(c.job, 0, c.timeout));
        worker->mBrainSubState = c.subState;
        Destroy(worker);
        EXPECT_EQ(mHero->mPowerExpiryFrame, c.expiry) << c.job << "/" << c.timeout << "/" << c.subState;
        EXPECT_EQ(mHero->mHasVortaalPower, c.expiry ? 0 : 1);
        EXPECT_EQ((mHero->mJexFlags & Jex::eHealingPower) != 0, c.healing);
    }
}

TEST_F(TallekConstructionTest, AMotionWithoutItsResourceLeavesTheAnimationAsItIs)
{
    Tallek* worker = Build();
    Fixtures::LogCapture log;

    // The lever's slot is filled when first needed, from the loaded pull file.
    EXPECT_NE(worker->AnimBlockForMotion_474DC0(10), nullptr);
    EXPECT_NE(worker->mResources.ItemAt(1), nullptr);
    // The wheel's file is not loaded: its slot stays empty.
    EXPECT_EQ(worker->AnimBlockForMotion_474DC0(58), nullptr);
    EXPECT_EQ(worker->mResources.ItemAt(12), nullptr);
    EXPECT_EQ(worker->AnimBlockForMotion_474DC0(60), nullptr);
    EXPECT_TRUE(log.Contains("Out of bounds ??"));

    const u32 table = worker->mAnimation.mFrameTableOffset;
    worker->mCurrentMotion = 50;
    // With no resource for motion 50 the update logs and keeps the old frame table, so the
    // animation still points into a file it really has.
    worker->vUpdateAnimRes_474D80();
    EXPECT_TRUE(log.Contains("No res for 50"));
    EXPECT_EQ(worker->mAnimation.mFrameTableOffset, table);

    worker->mCurrentMotion = 11;
    worker->vUpdateAnimRes_474D80();
    EXPECT_EQ(worker->mAnimation.mFrameTableOffset, LivingWorld::TableOf(258));
    // Table and resource must change together, because the offset has a meaning only inside the
    // file it was taken from.
    EXPECT_EQ(worker->mAnimation.mAnimRes, worker->mResources.ItemAt(2));
}

TEST_F(TallekConstructionTest, TheWheelSwitchIsWatchedFor20FramesBeforeTheWorkerStops)
{
    constexpr u16 kSwitch = 40;
    Fields f;
    f.job = 0;
    f.stopAfterWheelSwitch = 1;
    // The wheel's rectangle reaches 20 to either side of the worker, so a search at the worker's
    // position finds this record and its switch.
    const Fixtures::PathRecordDesc wheel =
        Fixtures::WorkWheelRecord(kX - 20, TallekWorld::kTop, kX + 20, kFloorY + 5, 0, kSwitch, 0, 0, 0);
    Tallek* worker = Build(f, {TallekWorld::WideFloor()}, {wheel});
    // WheelSwitchWatch returns the sub-state to go on with, so 4 below means carry on and 1 means
    // stop.
    worker->mBrainSubState = 4;
    worker->mBrainFlags |= Tallek::kAtWheel;

    sGnFrame_5C1B84 = 100;
    EXPECT_EQ(worker->WheelSwitchWatch(), 4) << "switch off";
    EXPECT_EQ(worker->mWheelSwitchTimer, 0);
    SwitchStates_Set_465FF0(kSwitch, 1);
    EXPECT_EQ(worker->WheelSwitchWatch(), 4);
    // The first look at a switch that is on starts the wait: frame 100 plus 20 is 120, so 119
    // still carries on and 120 stops.
    EXPECT_EQ(worker->mWheelSwitchTimer, 120);
    sGnFrame_5C1B84 = 119;
    EXPECT_EQ(worker->WheelSwitchWatch(), 4);
    sGnFrame_5C1B84 = 120;
    EXPECT_EQ(worker->WheelSwitchWatch(), 1);
    EXPECT_EQ(worker->mWheelSwitchTimer, 0);
    // The stop also starts a pause of 45 frames, 120 plus 45, and clears the timer so that a later
    // watch starts afresh.
    EXPECT_EQ(worker->mBrainTimer, 165);
    EXPECT_EQ(worker->mBrainFlags & Tallek::kAtWheel, 0);

    // Without the record's flag the switch is not watched.
    worker->mBrainFlags &= static_cast<u16>(~Tallek::kStopAfterWheelSwitch);
    EXPECT_EQ(worker->WheelSwitchWatch(), 4);
}

TEST_F(TallekConstructionTest, AWheelRecordWithoutItsSwitchIsRefused)
{
    Fixtures::PathRecordDesc wheel = Fixtures::WorkWheelRecord(kX - 20, TallekWorld::kTop, kX + 20, kFloorY + 5, 0, 3, 0, 0, 0);
    // The writer pads a record to whole words: with no payload at all the switch id is missing.
    wheel.payload.clear();
    Fields f;
    f.stopAfterWheelSwitch = 1;
    Tallek* worker = Build(f, {TallekWorld::WideFloor()}, {wheel});
    // Build ran outside FatalOf, so the short wheel record does no harm until the watch reads the
    // switch id from it.
    EXPECT_FALSE(Fixtures::FatalOf([&] { worker->WheelSwitchWatch(); }).empty());
}

TEST_F(TallekConstructionTest, AfterARestoreTheFirstUpdateFindsTheFloorThePortalAndTheWheelAgain)
{
    auto* portal = mivo_new<TallekWorld::TellPortal>();
    portal->Make(FP(kX + 100), FP(kFloorY), 0);
    constexpr s32 kPortalKey = 0x5150;
    portal->mTlvInfo = kPortalKey;
    Tallek* worker = Build();
    worker->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
    worker->mSavedLineType = 0;
    worker->mCollisionLine = nullptr;
    worker->mPosY = FP(kFloorY - 12);
    // A restored worker holds the portal's mTlvInfo here in place of an object id; the first
    // update looks the portal up by that key and swaps in its mObjectId.
    worker->mBirdPortalId = kPortalKey;
    // Brain 6 in sub-state 3 is a worker already running into the portal, which is why the update
    // must also ask for the clippers and move it to layer 30.
    worker->mBrainIndex = 6;
    worker->mBrainSubState = 3;
    worker->vUpdate();
    EXPECT_EQ(worker->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave, 0);
    EXPECT_NE(worker->mCollisionLine, nullptr);
    EXPECT_NEAR(worker->mPosY.fpValue, FP(kFloorY).fpValue, 0x10000);
    EXPECT_EQ(worker->mSavedLineType, 0);
    EXPECT_EQ(worker->mBirdPortalId, portal->mObjectId);
    EXPECT_EQ(sGoingToBirdPortalQelCount_5C3012, 1);
    EXPECT_NE(worker->mBrainFlags2 & Tallek::kGoingToPortal, 0);
    EXPECT_EQ(portal->mAsked, 1) << "its clippers, for a worker running into it";
    EXPECT_EQ(worker->mAnimation.mRenderLayer, 30);
    // Flag and count are cleared together, so that destroying this worker later does not run the
    // portal hand-over or leave a count for the next test.
    worker->mBrainFlags2 = 0;
    sGoingToBirdPortalQelCount_5C3012 = 0;
}

TEST_F(TallekConstructionTest, LaughingGasCountsOnlyInTheCurrentCamera)
{
    const s16 saved = gLaughingGasOn_5C1BA4;
    gLaughingGasOn_5C1BA4 = 1;
    Tallek* worker = Build();
    EXPECT_EQ(worker->LaughingGasInCurrentScreen_4774A0(), 1);
    // 375 to the right puts the worker outside the current camera while the gas is still on, so
    // position alone turns the answer to 0.
    worker->mPosX = FP(kX + 375);
    EXPECT_EQ(worker->LaughingGasInCurrentScreen_4774A0(), 0);
    // Off, in view or not.
    gLaughingGasOn_5C1BA4 = 0;
    EXPECT_EQ(worker->LaughingGasInCurrentScreen_4774A0(), 0);
    worker->mPosX = FP(kX);
    EXPECT_EQ(worker->LaughingGasInCurrentScreen_4774A0(), 0);
    // The gas switch is global, so its earlier value is put back for the tests that follow.
    gLaughingGasOn_5C1BA4 = saved;
}

} // namespace

} // namespace TallekConstructionTests
