// The grenade machine and its nozzle: where they are built from the record, the light that follows
// the inventory and its beep, a press that drops a grenade or is refused, presses while the nozzle
// is busy, the drop's place and throw, and how both end.
#include "Hazards/BoomMachine.hpp"

#include "Hazards/Grenade.hpp"
#include "Hazards/GrenadeMachineNozzle.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/Mechanisms/SwitchLogicTest.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/GrenadeFiles.hpp"
#include "fixtures/Mivo/GrenadeMachineFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BoomMachineTests {

namespace {

using LivingWorld::TableOf;
using Effect = Fixtures::SoundCalls::Effect;

// The ctor tests build through this record type, and the short-record test looks for its number in
// the fatal message, as "kind 59".
constexpr TlvTypes kKind = TlvTypes::GrenadeMachine_59;
// The record, in the camera's cell (1, 0).
constexpr s16 kX1 = 500;
// The top edge becomes the machine's y unchanged, while x is moved in from the left edge by half a
// grid block.
constexpr s16 kY1 = 120;
constexpr s16 kX2 = 540;
// The bottom edge is where the hero's feet stand in the action test, 80 units below the machine's
// own y.
constexpr s16 kY2 = 200;

// The first field is the sound's id and the second its volume. Heard compares whole entries, so
// the right id with another volume counts as not heard.
const Effect kBeep{3, 25, -1200, 0x10000};
const Effect kBuzz{4, 60, -1800, 0x10000};
const Effect kDrop{28, 127, -900, 0x10000};

// Runs a machine and its nozzle against a frame counter the test controls. The inventory pointer
// is global, so the fixture empties it before each test and puts the earlier value back
// afterwards.
class BoomMachineTest : public SwitchLogicTest
{
protected:
    void SetUp() override
    {
        SwitchLogicTest::SetUp();
        mSavedInventory = gpThrowableArray_5D1E2C;
        // With no inventory a machine counts nothing and is lit, so a test that wants a dark one
        // has to call Inventory first.
        gpThrowableArray_5D1E2C = nullptr;
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::GrenadeMachineAnimation()).bytes,
                  Fixtures::kGrenadeMachineResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::GrenadeAnimation()).bytes, Fixtures::kGrenadeResourceId);
        // A fixed starting frame lets tests expect absolute numbers: a press now sets the nozzle's
        // timer to 60, and the nozzle acts at frame 61.
        sGnFrame_5C1B84 = 50;
    }

    void TearDown() override
    {
        SwitchLogicTest::TearDown();
        // Restored after the base teardown, so whatever that does to the global pointer cannot
        // overwrite the saved value.
        gpThrowableArray_5D1E2C = mSavedInventory;
    }

    // Lays the record into a fresh world and builds the machine from it. The defaults give a
    // full-size machine with its nozzle to the right and three grenades.
    BoomMachine* Make(s16 scale = 0, s16 nozzleLeft = 0, s16 grenades = 3)
    {
        World(Fixtures::GrenadeMachineRecord(kX1, kY1, kX2, kY2, scale, nozzleLeft, 0, grenades));
        return Build(kKind, &BoomMachine::ctor_445B30);
    }

    // The machine holds its nozzle by id, so each call looks it up again. The result is null once
    // the nozzle is gone, because a dynamic_cast of null is null, and StepBoth relies on that.
    static GrenadeMachineNozzle* NozzleOf(const BoomMachine* machine)
    {
        return dynamic_cast<GrenadeMachineNozzle*>(sObjectIds_5C1B70.Find_449CF0(machine->mNozzleId));
    }

    // An inventory counting what the hero holds or what lies about.
    static ThrowableArray* Inventory(s16 count)
    {
        auto* inventory = mivo_new<ThrowableArray>();
        // The constructor is what installs the object as the global inventory: nothing here
        // assigns the pointer, yet tests that drop the returned value read the count back through
        // gpThrowableArray_5D1E2C.
        inventory->ctor_49A630();
        inventory->mCount = count;
        return inventory;
    }

    // One frame of the main loop for the machine and its nozzle; the sounds heard are only this
    // frame's.
    void StepBoth(BoomMachine* machine)
    {
        // Clearing first means that after FrameNozzleLeaves returns, the recorder holds just the
        // sounds of the step in which the nozzle changed state.
        mSounds.Clear();
        Events_Reset_Active_422DA0();
        // The machine updates before its nozzle, so a grenade dropped by the nozzle in this step
        // shows in the machine's light one step later.
        machine->vUpdate();
        if (GrenadeMachineNozzle* nozzle = NozzleOf(machine))
        {
            nozzle->vUpdate();
        }
        // Animations advance after both updates, so an update acts on the animation frame left by
        // the step before. The beep test samples mCurrentFrame before stepping for this reason.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        // The counter moves last, so both updates see the same frame number, and a press made
        // between steps belongs to the step that follows.
        ++sGnFrame_5C1B84;
    }

    bool Heard(const Effect& effect) const
    {
        for (const Effect& e : mSounds.Effects())
        {
            if (e == effect)
            {
                return true;
            }
        }
        return false;
    }

    // Frames until the nozzle leaves the state: the frame number of the update that took it out,
    // or -1 past the limit.
    s32 FrameNozzleLeaves(BoomMachine* machine, NozzleStates state, s32 limit = 40)
    {
        for (s32 i = 0; i < limit; ++i)
        {
            // Read before StepBoth raises the counter. A nozzle that changes during frame 61 gives
            // 61, although the counter already stands at 62 on return.
            const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
            StepBoth(machine);
            // The nozzle must exist, as the lookup is dereferenced. If it was not in the given
            // state to begin with, the first step already ends the loop.
            if (NozzleOf(machine)->mState != state)
            {
                return frame;
            }
        }
        return -1;
    }

    static std::vector<Grenade*> Grenades() { return Fixtures::ObjectsOfType<Grenade>(MivoTypes::eGrenade_65); }

    Fixtures::SoundCalls mSounds;

private:
    ThrowableArray* mSavedInventory = nullptr;
};

TEST_F(BoomMachineTest, TheMachineAndItsNozzleAreBuiltWhereTheRecordSays)
{
    // Stops the test at once if the machine's animation record names another resource than the one
    // SetUp loaded, since the table offsets checked later depend on it.
    ASSERT_EQ(AnimRec_Mivo(BoomMachine::kAnimUnlit).mResourceId, Fixtures::kGrenadeMachineResourceId);
    struct Case
    {
        s16 scale;
        s16 nozzleLeft;
        FixedPoint spriteScale;
        // The machine's x right of the record's left edge: half its grid block.
        FixedPoint xInRecord;
        s32 nozzleDx;
        s32 nozzleDy;
        bool mirrored;
    };
    const FixedPoint half = LivingWorld::Half();
    // Scale 1 alone halves the sizes and side 1 alone mirrors the nozzle; the rows with 2 show
    // that other values act like 0. The x offsets are half of 25 and half of 13, so a left edge of
    // 500 puts the machine at 512.5 or 506.5.
    const Case cases[] = {
        {0, 0, FP(1), FP_FromDouble(12.5), 30, -30, false},
        {0, 1, FP(1), FP_FromDouble(12.5), -30, -30, true},
        {0, 2, FP(1), FP_FromDouble(12.5), 30, -30, false},
        {1, 0, half, FP_FromDouble(6.5), 15, -15, false},
        {1, 1, half, FP_FromDouble(6.5), -15, -15, true},
        {2, 1, FP(1), FP_FromDouble(12.5), -30, -30, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", side " + std::to_string(c.nozzleLeft));
        BoomMachine* machine = Make(c.scale, c.nozzleLeft, 4);
        EXPECT_FALSE(machine->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(machine->Type(), MivoTypes::eBoomMachine_66);
        EXPECT_EQ(machine->mTlvInfo, Info(kKind));
        EXPECT_EQ(machine->mSpriteScale, c.spriteScale);
        EXPECT_EQ(machine->mPosX, FP_Add(FP(kX1), c.xInRecord));
        EXPECT_EQ(machine->mPosY, FP(kY1));
        // The layer is 27 for the half-size rows as well, so it does not follow the record's
        // scale.
        EXPECT_EQ(machine->mAnimation.mRenderLayer, 27) << "set up at full size";
        EXPECT_EQ(machine->mAnimation.mBlendMode, 1);
        EXPECT_EQ(machine->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);

        GrenadeMachineNozzle* nozzle = NozzleOf(machine);
        ASSERT_NE(nozzle, nullptr);
        // The nozzle carries no type of its own, so it cannot be picked out of the object list by
        // type, and the machine's id is the way to reach it.
        EXPECT_EQ(nozzle->Type(), MivoTypes::eNone_0);
        // The nozzle sits 30 units out and 30 up, times the scale, which makes 15 and 15 at half
        // size.
        EXPECT_EQ(nozzle->mPosX, FP_Add(machine->mPosX, FP(c.nozzleDx)));
        EXPECT_EQ(nozzle->mPosY, FP_Add(machine->mPosY, FP(c.nozzleDy)));
        EXPECT_EQ(nozzle->mSpriteScale, c.spriteScale);
        EXPECT_EQ((nozzle->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.mirrored);
        EXPECT_EQ(nozzle->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans, 0u);
        EXPECT_EQ(nozzle->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);
        EXPECT_EQ(nozzle->mAnimation.mFrameTableOffset, TableOf(778));
        // This test asks for four grenades instead of the default three, so the check proves that
        // the count came from the record.
        EXPECT_EQ(nozzle->mGrenadeCount, 4);
        EXPECT_EQ(nozzle->mState, NozzleStates::eIdle_0);
        Destroy(machine);
        // Destroying the machine marks the nozzle dead but does not free it, so it needs its own
        // Destroy. Its pointer was fetched earlier, because the lookup goes through the machine.
        Destroy(nozzle);
    }
}

TEST_F(BoomMachineTest, ItIsLitOnlyWhileTheInventoryCountsNothing)
{
    struct Case
    {
        const char* name;
        bool inventory;
        s16 count;
        bool lit;
    };
    const Case cases[] = {
        {"no inventory", false, 0, true},
        {"an empty inventory", true, 0, true},
        {"a rock held", true, 1, false},
        {"five about", true, 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made before the machine, because the light is checked straight after construction with
        // no update in between.
        ThrowableArray* inventory = c.inventory ? Inventory(c.count) : nullptr;
        BoomMachine* machine = Make();
        EXPECT_EQ(machine->vIsButtonOn_445DF0(), c.lit ? 1 : 0);
        EXPECT_EQ(machine->mAnimation.mFrameTableOffset,
                  TableOf(c.lit ? 777 : 776));
        Destroy(machine);
        if (inventory)
        {
            Destroy(inventory);
        }
    }

    // It follows the count from one update to the next.
    BoomMachine* machine = Make();
    // Made after the machine, which therefore starts lit; the first step has to notice the new
    // count and go dark.
    ThrowableArray* inventory = Inventory(2);
    StepBoth(machine);
    EXPECT_EQ(machine->mReady, 0);
    EXPECT_EQ(machine->mAnimation.mFrameTableOffset, TableOf(776));
    inventory->mCount = 0;
    StepBoth(machine);
    EXPECT_EQ(machine->mReady, 1);
    EXPECT_EQ(machine->mAnimation.mFrameTableOffset, TableOf(777));
    Destroy(inventory);
    StepBoth(machine);
    EXPECT_EQ(machine->mReady, 1) << "no inventory counts nothing";
}

TEST_F(BoomMachineTest, ALitMachineBeepsOnEveryUpdateThatShowsFrameThreeAndAnUnlitOneNever)
{
    for (const bool lit : {true, false})
    {
        SCOPED_TRACE(lit ? "lit" : "unlit");
        ThrowableArray* inventory = lit ? nullptr : Inventory(1);
        BoomMachine* machine = Make();
        s32 beeps = 0;
        s32 framesThree = 0;
        for (s32 i = 0; i < 20; ++i)
        {
            // The frame the coming update will act on. After StepBoth the animation may already
            // have moved on, and the comparison would be one frame late.
            const s16 shown = machine->mAnimation.mCurrentFrame;
            StepBoth(machine);
            SCOPED_TRACE(i);
            framesThree += shown == 3 ? 1 : 0;
            beeps += Heard(kBeep) ? 1 : 0;
            EXPECT_EQ(Heard(kBeep), lit && shown == 3);
        }
        // Guards against an empty proof: frame 3 must come up at least twice in the 20 steps, for
        // the unlit machine too, where its silence is then meaningful.
        EXPECT_GE(framesThree, 2) << "both animations loop through frame 3";
        EXPECT_EQ(beeps, lit ? framesThree : 0);
        Destroy(machine);
        if (inventory)
        {
            Destroy(inventory);
        }
    }
}

TEST_F(BoomMachineTest, APressOnALitMachineDropsAGrenadeAndTheNextPressIsRefused)
{
    BoomMachine* machine = Make(0, 0, 3);
    GrenadeMachineNozzle* nozzle = NozzleOf(machine);
    machine->vHandleButton_445F00();
    EXPECT_EQ(nozzle->mState, NozzleStates::eAboutToOpen_2);
    // The press was made at frame 50 and the timer is that frame plus 10.
    EXPECT_EQ(nozzle->mTimer, 60);

    // At frame 60 the timer is reached but not yet passed, so the nozzle opens one frame later, at
    // 61.
    EXPECT_EQ(FrameNozzleLeaves(machine, NozzleStates::eAboutToOpen_2), 61) << "eleven frames after the press";
    EXPECT_EQ(nozzle->mState, NozzleStates::eDropping_3);
    EXPECT_EQ(nozzle->mAnimation.mFrameTableOffset, TableOf(GrenadeMachineNozzle::kAnimDropping));
    EXPECT_TRUE(Grenades().empty());

    // The grenade comes out when the opening has run to its end.
    const s32 dropped = FrameNozzleLeaves(machine, NozzleStates::eDropping_3);
    // The opening starts at frame 61, and the grenade follows one frame after its
    // kNozzleDropFrames frames.
    EXPECT_EQ(dropped, 61 + Fixtures::kNozzleDropFrames + 1);
    EXPECT_TRUE(Heard(kDrop));
    EXPECT_EQ(nozzle->mState, NozzleStates::eIdle_0);
    EXPECT_EQ(nozzle->mAnimation.mFrameTableOffset, TableOf(778));
    ASSERT_NE(gpThrowableArray_5D1E2C, nullptr);
    // No inventory existed before, so the drop made one and counted the record's three grenades
    // into it, while a single Grenade object carries all three.
    EXPECT_EQ(gpThrowableArray_5D1E2C->mCount, 3);
    ASSERT_EQ(Grenades().size(), 1u);
    EXPECT_EQ(Grenades()[0]->mCount, 3);
    EXPECT_EQ(Grenades()[0]->mState, GrenadeStates::eFallingToBeCollected_0);

    // The drop is counted: the machine goes dark, and a press is refused with a buzz 11 frames on.
    StepBoth(machine);
    EXPECT_EQ(machine->vIsButtonOn_445DF0(), 0);
    EXPECT_EQ(machine->mAnimation.mFrameTableOffset, TableOf(776));
    const s32 pressed = static_cast<s32>(sGnFrame_5C1B84);
    machine->vHandleButton_445F00();
    EXPECT_EQ(nozzle->mState, NozzleStates::eRefusing_1);
    // The same rule as for the drop: the timer is the press plus 10, and the nozzle acts on the
    // first frame past it.
    EXPECT_EQ(FrameNozzleLeaves(machine, NozzleStates::eRefusing_1), pressed + 11);
    // The whole list is compared, so a beep from the machine or a second buzz in that frame would
    // fail the test as well.
    EXPECT_EQ(mSounds.Effects(), (std::vector<Effect>{kBuzz}));
    EXPECT_EQ(Grenades().size(), 1u);
}

TEST_F(BoomMachineTest, WithARockHeldTheMachineIsDarkAndAPressBuzzesElevenFramesLater)
{
    Inventory(1);
    BoomMachine* machine = Make();
    EXPECT_EQ(machine->mAnimation.mFrameTableOffset, TableOf(776));
    machine->vHandleButton_445F00();
    EXPECT_EQ(NozzleOf(machine)->mState, NozzleStates::eRefusing_1);
    // The press falls on frame 50, so the refusal ends at 61.
    EXPECT_EQ(FrameNozzleLeaves(machine, NozzleStates::eRefusing_1), 61);
    EXPECT_TRUE(Heard(kBuzz));
    EXPECT_EQ(NozzleOf(machine)->mState, NozzleStates::eIdle_0);
    EXPECT_TRUE(Grenades().empty());
    EXPECT_EQ(gpThrowableArray_5D1E2C->mCount, 1);
}

TEST_F(BoomMachineTest, PressesWhileTheNozzleIsBusyDoNothing)
{
    BoomMachine* machine = Make();
    GrenadeMachineNozzle* nozzle = NozzleOf(machine);
    machine->vHandleButton_445F00();
    // Moves the counter to 51, so a second press that was accepted would set the timer to 61 and
    // be told apart from the first one's 60.
    StepBoth(machine);
    machine->vHandleButton_445F00();
    EXPECT_EQ(nozzle->mState, NozzleStates::eAboutToOpen_2);
    EXPECT_EQ(nozzle->mTimer, 60) << "the second press sets nothing";
    nozzle->AlreadyUsed_445860();
    EXPECT_EQ(nozzle->mState, NozzleStates::eAboutToOpen_2);

    FrameNozzleLeaves(machine, NozzleStates::eAboutToOpen_2);
    ASSERT_EQ(nozzle->mState, NozzleStates::eDropping_3);
    machine->vHandleButton_445F00();
    nozzle->AlreadyUsed_445860();
    EXPECT_EQ(nozzle->mState, NozzleStates::eDropping_3);
    FrameNozzleLeaves(machine, NozzleStates::eDropping_3);
    EXPECT_EQ(Grenades().size(), 1u) << "one drop for all the presses";

    // While it refuses, another refusal or a drop request is ignored as well.
    StepBoth(machine);
    ASSERT_EQ(machine->vIsButtonOn_445DF0(), 0);
    const s32 pressed = static_cast<s32>(sGnFrame_5C1B84);
    machine->vHandleButton_445F00();
    ASSERT_EQ(nozzle->mState, NozzleStates::eRefusing_1);
    StepBoth(machine);
    machine->vHandleButton_445F00();
    // Called directly, because a press on a dark machine asks for a refusal and would not reach
    // the drop request.
    nozzle->DropGrenadeAnimation_445820();
    EXPECT_EQ(nozzle->mState, NozzleStates::eRefusing_1);
    // The timer still comes from the first refused press; one frame passed before the second,
    // which would have made it pressed + 11.
    EXPECT_EQ(nozzle->mTimer, pressed + 10);
}

TEST_F(BoomMachineTest, TheGrenadeComesOut36TimesTheScaleToTheNozzlesSideAndIsThrownThatWay)
{
    struct Case
    {
        s16 scale;
        s16 nozzleLeft;
        s16 grenades;
        bool inventoryBefore;
        s32 dx;
        s32 dy;
        FixedPoint vx;
    };
    const FixedPoint outward = FP_FromRaw(0xC000);
    // Distance follows the scale, 36 or 18 units, but the throw does not: half-size rows expect
    // the same speed as full-size ones. The sign of the x speed follows the nozzle's side.
    const Case cases[] = {
        {0, 0, 3, false, 36, -36, outward},
        {0, 1, 3, true, -36, -36, FP_Negate(outward)},
        {1, 0, 2, false, 18, -18, outward},
        {1, 1, 1, true, -18, -18, FP_Negate(outward)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", left " + std::to_string(c.nozzleLeft));
        // An inventory counting nothing leaves the machine lit, so the press still drops a
        // grenade, and the test can see whether the existing object is kept.
        ThrowableArray* before = c.inventoryBefore ? Inventory(0) : nullptr;
        BoomMachine* machine = Make(c.scale, c.nozzleLeft, c.grenades);
        machine->vHandleButton_445F00();
        FrameNozzleLeaves(machine, NozzleStates::eAboutToOpen_2);
        FrameNozzleLeaves(machine, NozzleStates::eDropping_3);

        const std::vector<Grenade*> made = Grenades();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->mPosX, FP_Add(machine->mPosX, FP(c.dx)));
        EXPECT_EQ(made[0]->mPosY, FP_Add(machine->mPosY, FP(c.dy)));
        EXPECT_EQ(made[0]->mVelocityX, c.vx);
        EXPECT_EQ(made[0]->mVelocityY, FP(3));
        EXPECT_EQ(made[0]->mCount, c.grenades);
        ASSERT_NE(gpThrowableArray_5D1E2C, nullptr);
        if (before)
        {
            EXPECT_EQ(gpThrowableArray_5D1E2C, before) << "added to, not made anew";
        }
        EXPECT_EQ(gpThrowableArray_5D1E2C->mCount, c.grenades);

        Destroy(made[0]);
        GrenadeMachineNozzle* nozzle = NozzleOf(machine);
        Destroy(machine);
        Destroy(nozzle);
        // Destroys the inventory whether the case or the drop made it, so the next case does not
        // start with a count that would darken its machine.
        Destroy(gpThrowableArray_5D1E2C);
    }
}

TEST_F(BoomMachineTest, ARecordOfNoGrenadesDropsALiveOne)
{
    BoomMachine* machine = Make(0, 0, 0);
    machine->vHandleButton_445F00();
    FrameNozzleLeaves(machine, NozzleStates::eAboutToOpen_2);
    FrameNozzleLeaves(machine, NozzleStates::eDropping_3);
    ASSERT_EQ(Grenades().size(), 1u);
    // With three in the record the grenade falls waiting to be collected; with none it falls in
    // another state with its fuse set to 90.
    EXPECT_EQ(Grenades()[0]->mState, GrenadeStates::eFalling_4);
    EXPECT_EQ(Grenades()[0]->mFuse, 90);
    ASSERT_NE(gpThrowableArray_5D1E2C, nullptr);
    // An inventory is made even though nothing is added to it, so the pointer is set while the
    // machine stays lit.
    EXPECT_EQ(gpThrowableArray_5D1E2C->mCount, 0);
    StepBoth(machine);
    EXPECT_EQ(machine->vIsButtonOn_445DF0(), 1) << "nothing was counted";
}

TEST_F(BoomMachineTest, ItEndsOnADeathResetOrAnyScreenChangeTakingItsNozzleAndFreeingItsRecord)
{
    BoomMachine* machine = Make();
    ThrowableArray* inventory = Inventory(1);
    RaisedLastFrame(kEventDeathReset, machine);
    machine->vUpdate();
    EXPECT_TRUE(machine->mFlags.Get(BaseGameObject::kDead));
    // The machine was built lit and the inventory added afterwards, so mReady can have dropped to
    // 0 only in the same update that set the dead flag.
    EXPECT_EQ(machine->mReady, 0) << "the update goes on";
    Destroy(inventory);
    GrenadeMachineNozzle* nozzle = NozzleOf(machine);
    Destroy(machine);
    // The nozzle is flagged by its machine's destruction but still allocated, so reading it here
    // is valid until the Destroy below.
    EXPECT_TRUE(nozzle->mFlags.Get(BaseGameObject::kDead));
    Destroy(nozzle);

    // Builds a second machine from the record Make laid down earlier; the world is not set up
    // again.
    machine = Build(kKind, &BoomMachine::ctor_445B30);
    nozzle = NozzleOf(machine);
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    nozzle->vScreenChanged();
    EXPECT_FALSE(nozzle->mFlags.Get(BaseGameObject::kDead)) << "the nozzle goes with its machine";
    machine->vScreenChanged();
    EXPECT_TRUE(machine->mFlags.Get(BaseGameObject::kDead)) << "even a camera of the same path";
    // A change of path ends the nozzle by itself, unlike the change within one path tried above.
    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    nozzle->vScreenChanged();
    EXPECT_TRUE(nozzle->mFlags.Get(BaseGameObject::kDead));
    ExpectRecordFreedOnDestroy(machine, kKind);
}

TEST_F(BoomMachineTest, TheHerosActionAtTheRecordPressesALitMachineAndNotADarkOne)
{
    for (const bool lit : {true, false})
    {
        SCOPED_TRACE(lit ? "lit" : "dark");
        ThrowableArray* inventory = lit ? nullptr : Inventory(1);
        BoomMachine* machine = Make();
        // On the floor at the record's bottom, under the machine's art.
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        hero->mPosX = FP(520);
        hero->mPosY = FP(kY2);
        EXPECT_EQ(hero->HandleDoAction_455BD0(), lit ? 88 : 34);
        // A press on a dark machine would have put the nozzle into eRefusing_1. It stays idle, so
        // the hero's action did not reach the button at all.
        EXPECT_EQ(NozzleOf(machine)->mState, lit ? NozzleStates::eAboutToOpen_2 : NozzleStates::eIdle_0);
        Destroy(hero);
        GrenadeMachineNozzle* nozzle = NozzleOf(machine);
        Destroy(machine);
        Destroy(nozzle);
        if (inventory)
        {
            Destroy(inventory);
        }
    }
}

TEST_F(BoomMachineTest, APressWithItsNozzleGoneDoesNothing)
{
    BoomMachine* machine = Make();
    Destroy(NozzleOf(machine));
    machine->vHandleButton_445F00();
    // Thirty steps go well past the twelfth, in which a nozzle that was still there would have
    // opened or buzzed.
    for (s32 i = 0; i < 30; ++i)
    {
        StepBoth(machine);
        EXPECT_FALSE(Heard(kDrop) || Heard(kBuzz));
    }
    EXPECT_TRUE(Grenades().empty());
    EXPECT_EQ(gpThrowableArray_5D1E2C, nullptr);
}

TEST_F(BoomMachineTest, ARecordTooShortForItsFieldsIsFatal)
{
    struct Case
    {
        std::size_t payload;
        const char* field;
    };
    // Records keep whole 32-bit words: a payload of 4 bytes holds the scale and the side only.
    const Case cases[] = {{0, "at 16"}, {4, "at 22"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.payload);
        const std::string message = FatalOfShortRecord(Fixtures::GrenadeMachineRecord(kX1, kY1, kX2, kY2, 0, 0, 0, 3),
                                                       c.payload, kKind, &BoomMachine::ctor_445B30);
        EXPECT_NE(message.find("kind 59"), std::string::npos) << message;
        // The payload starts at 16 and its fields are two bytes each, so 22 is the fourth, the
        // grenade count. With four bytes present it is the first field reported missing.
        EXPECT_NE(message.find(std::string("too short for its field ") + c.field), std::string::npos) << message;
    }
    // The failed builds must leave no half-made machine in the object list.
    EXPECT_TRUE(Fixtures::ObjectsOfType<BoomMachine>(MivoTypes::eBoomMachine_66).empty());
}

} // namespace

} // namespace BoomMachineTests
