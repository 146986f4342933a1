/*
 * Drives a pull ring through its cycle: idle, pulled down for six frames, held at the bottom until
 * let go, then springing back to idle. The fixture writes a level with one ring record, builds the
 * ring from it and steps it by frames, while the tests read its position, rope, puller, sounds and
 * the switch it operates. A world has to exist before a ring is built, because the constructor
 * takes its record from there. Switch states outlast a ring, so loops that depend on them set the
 * switch again in each round.
 */
#include "Mechanisms/PullRingRope.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Rope.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Mechanisms/PulledSwitchTest.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PulledSwitchFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace PullRingRopeTests {

namespace {

using Fixtures::FatalOf;

// The record, in the camera's cell (1, 0): its middle x is 520.
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 40;
constexpr s16 kX2 = 541;
constexpr s16 kY2 = 60;
constexpr u16 kRopeLength = 50;
// y1 + 24 + the rope's length.
constexpr s32 kRingY = 114;

using LivingWorld::TableOf;

// Expected volumes come from the game's own effect table, so they follow its defaults. The effect
// is an unchecked index into it.
s16 DefaultVolume(s32 effect)
{
    return sSfxEntries_55C2A0[effect].mDefaultVolume;
}

class PullRingRopeTest : public PulledSwitchTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::PullRingAnimation()).bytes, Fixtures::kPullRingResourceId);
    }

    void World(const Fixtures::PathRecordDesc& ring)
    {
        // The first cell's list is empty and the second holds the ring, which puts it in cell (1,
        // 0), the camera's.
        UseWorld({}, {{}, {ring}});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::PullRingRope_12, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    PullRingRope* Build()
    {
        // Allocation and construction are separate steps: mivo_new gives the object and
        // ctor_49B2D0 fills it from the record and its info. World() has to have run, as both
        // arguments are looked up in its path.
        auto* ring = mivo_new<PullRingRope>();
        ring->ctor_49B2D0(Record(), static_cast<s32>(Info()));
        return ring;
    }

    // Replaces the world, then builds the ring in it. This overload hides the base's Make, which
    // is why a using declaration further down brings that back for living objects.
    PullRingRope* Make(const Fixtures::PulledSwitchFields& fields, s16 scale = 0)
    {
        World(Fixtures::PullRingRopeRecord(kX1, kY1, kX2, kY2, fields, kRopeLength, scale));
        return Build();
    }

    // Someone hanging under the ring.
    LivingWorld::Living* Puller(const PullRingRope* ring)
    {
        return Make(ring->mPosX, FP_Add(ring->mPosY, FP(60)), ring->mSpriteScale, MivoTypes::eJex_69);
    }
    using LivingWorldTest::Make;

    // The ring pulled by someone, held down and let go: the frames it took to spring back.
    static s32 PullAndRelease(PullRingRope* ring, BaseGameObject* puller, Fixtures::SoundCalls* sounds = nullptr)
    {
        // Six frames bring the ring down, and the mark stands for letting go. The result counts
        // the frames until the ring leaves the held state, or is -1 if it stays there. Sounds are
        // handed to the last run alone, so what remains in them is what the releasing frame
        // played, without the noise of the pull.
        EXPECT_EQ(ring->VPull(puller), 1);
        EXPECT_EQ(RunOut(ring, PullRingRope::ePullingDown_1), 6);
        ring->vMarkAsPulled_49B610();
        return RunOut(ring, PullRingRope::eHeldDown_2, sounds);
    }

    static void ExpectRopeFollows(const PullRingRope* ring, Rope* rope)
    {
        // The gap of 16 shrinks with the scale and the result is floored: at rest the rope stands
        // at 114 - 16 = 98 in full size and 114 - 8 = 106 in half size.
        EXPECT_EQ(rope->mPosY, FP_Floor(FP_Subtract(ring->mPosY, Scaled(ring->mSpriteScale, 16))));
    }

};

TEST_F(PullRingRopeTest, ARingHangsItsRopesLengthBelowItsRecordOnTheGridWithItsRopeAbove)
{
    struct Case
    {
        const char* what;
        s16 scale;
        s32 scaleRaw;
        s16 layer;
        s16 plane;
        s32 x;
        s32 ropeY;
    };
    const Case cases[] = {
        {"full size", 0, 0x10000, 27, 1, 512, kRingY - 16},
        {"half size", 1, 0x8000, 8, 0, 524, kRingY - 8},
        {"scale 2 is full size", 2, 0x10000, 27, 1, 512, kRingY - 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PullRingRope* ring = Make(Switching(2), c.scale);
        EXPECT_EQ(ring->Type(), MivoTypes::ePullRingRope_103);
        EXPECT_FALSE(ring->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(ring->mTlvInfo, static_cast<s32>(Info()));
        EXPECT_EQ(ring->mState, PullRingRope::eIdle_0);
        EXPECT_EQ(ring->mPullerId, -1);
        EXPECT_EQ(ring->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(ring->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(ring->mScale, c.plane);
        EXPECT_EQ(ring->mPosX, FP(c.x));
        EXPECT_EQ(ring->mPosY, FP(kRingY));
        EXPECT_EQ(ring->mAnimation.mFrameTableOffset, TableOf(660));
        EXPECT_TRUE(ring->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_TRUE(ring->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        EXPECT_EQ(ring->mRed, 127);

        Rope* rope = ring->FindRope();
        ASSERT_NE(rope, nullptr);
        EXPECT_EQ(rope->Type(), MivoTypes::eRope_108);
        EXPECT_EQ(rope->mPosX, FP(c.x + 2));
        EXPECT_EQ(rope->mTop, kRingY - kRopeLength);
        EXPECT_EQ(rope->mBottom, kRingY);
        EXPECT_EQ(rope->mPosY, FP(c.ropeY));
        // A half-size rope is drawn at 0.7, its segments at the ring's scale.
        EXPECT_EQ(rope->mSpriteScale.fpValue, c.scaleRaw == 0x10000 ? 0x10000 : 0xB333);
        EXPECT_EQ(rope->mRopeSegmentLength, c.scaleRaw == 0x10000 ? 15 : 7);

        // The ring takes its rope with it, and its record is built again when its camera comes back.
        Record()->mFlags |= 0x3;
        // Both flag bits were raised just before, so finding them clear shows that the ring's
        // destruction reset them. The rope is marked dead but can still be read, and the test
        // destroys it separately.
        Destroy(ring);
        EXPECT_TRUE(rope->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(Record()->mFlags & 0x3, 0);
        Destroy(rope);
    }
}

TEST_F(PullRingRopeTest, OnlyAnIdleRingTakesHoldAndOnlyOfSomeone)
{
    PullRingRope* ring = Make(Switching(2));
    LivingWorld::Living* first = Puller(ring);
    LivingWorld::Living* second = Puller(ring);
    EXPECT_EQ(ring->VPull(nullptr), 0);
    EXPECT_EQ(ring->mState, PullRingRope::eIdle_0);
    EXPECT_EQ(ring->mPullerId, -1);

    Fixtures::SoundCalls sounds;
    EXPECT_EQ(ring->VPull(first), 1);
    EXPECT_EQ(ring->mState, PullRingRope::ePullingDown_1);
    EXPECT_EQ(ring->mPullerId, first->mObjectId);
    // Speed and counter together give the travel: 2 units a frame for 6 frames is 12.
    EXPECT_EQ(ring->mVelocityY, FP(2));
    EXPECT_EQ(ring->mCounter, 6);
    EXPECT_EQ(ring->mAnimation.mFrameTableOffset, TableOf(662));
    const std::vector<Heard> pulled = {{56, DefaultVolume(56), DefaultVolume(56)}};
    EXPECT_EQ(HeardIn(sounds), pulled);

    // Busy on the way down, held down and springing back.
    for (const s16 state : {PullRingRope::ePullingDown_1, PullRingRope::eHeldDown_2, PullRingRope::eSpringingBack_3})
    {
        SCOPED_TRACE(state);
        // The state is written straight in and no frame runs, so after the refused pull the
        // counter must still read 6 and the first puller must still be the holder.
        ring->mState = state;
        sounds.Clear();
        EXPECT_EQ(ring->VPull(second), 0);
        EXPECT_EQ(ring->mState, state);
        EXPECT_EQ(ring->mPullerId, first->mObjectId);
        EXPECT_EQ(ring->mCounter, 6);
        EXPECT_TRUE(sounds.Definitions().empty());
    }
}

TEST_F(PullRingRopeTest, APullCarriesThePullerDownTwelveUnitsAtItsScaleAndTheReleaseBringsTheRingBack)
{
    struct Case
    {
        s16 scale;
        s32 travel;
    };
    const Case cases[] = {{0, 12}, {1, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        // The first round leaves the switch at 1, so it is put back to 0 for the second.
        SwitchStates_Set_465FF0(kSwitch, 0);
        PullRingRope* ring = Make(Switching(2), c.scale);
        Rope* rope = ring->FindRope();
        LivingWorld::Living* puller = Puller(ring);
        const FixedPoint pullerY = puller->mPosY;
        ASSERT_EQ(ring->VPull(puller), 1);

        // Six frames cover 12 units at full size and 6 at half size, an average of 2 or 1 a frame,
        // and the puller goes down by the same amount.
        for (s32 frame = 1; frame <= 6; ++frame)
        {
            SCOPED_TRACE(frame);
            EXPECT_EQ(ring->vIsNotBeingPulled_49BC90(), 0);
            // Letting go on the way down is forgotten when the ring reaches the bottom.
            if (frame == 3)
            {
                ring->vMarkAsPulled_49B610();
            }
            Frame(ring);
            ExpectRopeFollows(ring, rope);
        }
        EXPECT_EQ(ring->mState, PullRingRope::eHeldDown_2);
        EXPECT_EQ(ring->mPosY, FP(kRingY + c.travel));
        EXPECT_EQ(puller->mPosY, FP_Add(pullerY, FP(c.travel)));
        EXPECT_EQ(ring->mVelocityY, FP(0));
        // The answer is 0 during the descent and 1 once the ring rests at the bottom, even though
        // the puller has not let go yet.
        EXPECT_EQ(ring->vIsNotBeingPulled_49BC90(), 1);
        // A result of -1 after ten frames means the state did not change, which also shows that
        // the mark set in frame 3 was dropped.
        EXPECT_EQ(RunOut(ring, PullRingRope::eHeldDown_2, nullptr, 10), -1) << "held until let go";
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);

        ring->vMarkAsPulled_49B610();
        // One frame does the whole release: the puller is forgotten, the animation changes and the
        // switch is operated, before the ring is back at the top.
        Frame(ring);
        EXPECT_EQ(ring->mState, PullRingRope::eSpringingBack_3);
        EXPECT_EQ(ring->mPullerId, -1);
        EXPECT_EQ(ring->mAnimation.mFrameTableOffset, TableOf(661));
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1) << "operated as it lets go";
        EXPECT_EQ(RunOut(ring, PullRingRope::eSpringingBack_3), 3);
        EXPECT_EQ(ring->mState, PullRingRope::eIdle_0);
        EXPECT_EQ(ring->mAnimation.mFrameTableOffset, TableOf(660));
        EXPECT_EQ(ring->mPosY, FP(kRingY));
        EXPECT_EQ(ring->mVelocityY, FP(0));
        EXPECT_EQ(puller->mPosY, FP_Add(pullerY, FP(c.travel))) << "let go, not carried up";
        ExpectRopeFollows(ring, rope);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
        Destroy(ring);
        Destroy(puller);
    }
}

TEST_F(PullRingRopeTest, ThePullIsHeardOnItsSecondFrameAndHoldingItDownInSomeLevels)
{
    Fixtures::SoundCalls sounds;
    const Heard pull = {56, DefaultVolume(56), DefaultVolume(56)};
    const Heard held = {80, DefaultVolume(80), DefaultVolume(80)};
    for (const s16 level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
    {
        SCOPED_TRACE(level);
        gMap_5C3030.currentLevel = level;
        // Half size: the ring's sounds are played at full scale all the same.
        PullRingRope* ring = Make(Switching(2), 1);
        // The extra parentheses keep the commas of the array types from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array<s16, 3>{ring->mRed, ring->mGreen, ring->mBlue}), (std::array<s16, 3>{127, 127, 127}))
            << "the same grey in every level";
        LivingWorld::Living* puller = Puller(ring);
        ring->VPull(puller);
        // VPull already played the pull sound once; clearing here leaves just the descent's sounds
        // to be compared, and those contain it once more.
        sounds.Clear();
        RunOut(ring, PullRingRope::ePullingDown_1);
        std::vector<Heard> expected = {pull};
        if (level == 1 || level == 5 || level == 6 || level == 8 || level == 9)
        {
            expected.push_back(held);
        }
        EXPECT_EQ(HeardIn(sounds), expected);
        Destroy(ring);
        Destroy(puller);
    }
}

TEST_F(PullRingRopeTest, TheReleaseSoundsTheOnOrOffKindPannedAsAskedAndRaisesNoNoise)
{
    struct Case
    {
        s16 kind;
        bool on;
        s16 direction;
        std::vector<Heard> heard;
    };
    // The heard values are effect, left and right volume. Direction 0 plays both sides alike,
    // direction 1 turns the right side down (70 and 10 for kind 1) and direction 2 the left.
    // Direction 4 is even too, and kinds 0, 4 and -1 are silent.
    const Case cases[] = {
        {1, true, 0, {{20, 70, 70}}},  {1, false, 1, {{20, 70, 10}}}, {2, true, 2, {{8, 10, 70}}},
        {2, false, 0, {{8, 70, 70}}},  {3, true, 1, {{57, 90, 15}}},  {3, false, 2, {{57, 15, 90}}},
        {3, true, 4, {{57, 90, 90}}},  {0, true, 0, {}},              {4, false, 0, {}},
        {-1, true, 0, {}},
    };
    Fixtures::SoundCalls sounds;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.on ? " on" : " off") << " direction "
                                        << c.direction);
        // The opposite outcome gets a different, audible kind, so picking the wrong one of the two
        // would be heard, even where the expected list is empty.
        const s16 other = c.kind == 1 ? 2 : 1;
        // Action 2 flips the switch, so it starts at the opposite of the state the release should
        // leave: from 0 to reach on, from 1 to reach off.
        SwitchStates_Set_465FF0(kSwitch, c.on ? 0 : 1);
        PullRingRope* ring = Make(Switching(2, c.on ? c.kind : other, c.on ? other : c.kind, c.direction));
        LivingWorld::Living* puller = Puller(ring);
        PullAndRelease(ring, puller, &sounds);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.on ? 1 : 0);
        EXPECT_EQ(HeardIn(sounds), c.heard);
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventNoise), nullptr);
        EXPECT_EQ(Event_Get_422C00(kEventSuspiciousNoise), nullptr);
        Destroy(ring);
        Destroy(puller);
    }
}

TEST_F(PullRingRopeTest, AReleaseThatLeavesTheSwitchAsItWasIsSilent)
{
    struct Case
    {
        const char* what;
        u16 action;
        s8 before;
    };
    const Case cases[] = {{"set when on", 0, 1}, {"cleared when off", 1, 0}, {"an unknown action", 9, 0}};
    Fixtures::SoundCalls sounds;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SwitchStates_Set_465FF0(kSwitch, c.before);
        // Kind 1 is given for both outcomes and is audible when the switch changes, so silence
        // here comes from the switch keeping its value.
        PullRingRope* ring = Make(Switching(c.action, 1, 1, 0));
        LivingWorld::Living* puller = Puller(ring);
        EXPECT_EQ(PullAndRelease(ring, puller, &sounds), 1);
        EXPECT_EQ(ring->mState, PullRingRope::eSpringingBack_3);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.before);
        EXPECT_TRUE(sounds.Definitions().empty());
        Destroy(ring);
        Destroy(puller);
    }
}

TEST_F(PullRingRopeTest, APullerThatDiesIsForgottenAndTheRingStillWaitsForARelease)
{
    PullRingRope* ring = Make(Switching(2));
    LivingWorld::Living* puller = Puller(ring);
    ring->VPull(puller);
    Frame(ring);
    Frame(ring);
    const FixedPoint pullerY = puller->mPosY;
    puller->mFlags.Set(BaseGameObject::kDead);
    Frame(ring);
    EXPECT_EQ(ring->mPullerId, -1);
    EXPECT_EQ(puller->mPosY, pullerY) << "no longer carried";
    // Three of the six frames have run, two with the puller alive and one after its death, so 3
    // remain and the ring still goes the full 12 units.
    EXPECT_EQ(RunOut(ring, PullRingRope::ePullingDown_1), 6 - 3);
    EXPECT_EQ(ring->mPosY, FP(kRingY + 12));
    EXPECT_EQ(RunOut(ring, PullRingRope::eHeldDown_2, nullptr, 10), -1);

    // Nobody holds it now: a camera change ends it.
    ring->vScreenChanged();
    EXPECT_TRUE(ring->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(PullRingRopeTest, ACameraChangeEndsTheRingUnlessItsPullerLives)
{
    PullRingRope* ring = Make(Switching(2));
    LivingWorld::Living* puller = Puller(ring);
    ring->VPull(puller);
    ring->vScreenChanged();
    EXPECT_FALSE(ring->mFlags.Get(BaseGameObject::kDead));
    Destroy(puller);
    // No frame runs after the puller is destroyed, so the camera change itself has to notice that
    // the holder is gone.
    ring->vScreenChanged();
    EXPECT_TRUE(ring->mFlags.Get(BaseGameObject::kDead));

    PullRingRope* idle = Make(Switching(2));
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    idle->vScreenChanged();
    EXPECT_TRUE(idle->mFlags.Get(BaseGameObject::kDead)) << "even within its path";
}

TEST_F(PullRingRopeTest, AHeroDeathEndsTheRing)
{
    PullRingRope* ring = Make(Switching(2));
    LivingWorld::Living* puller = Puller(ring);
    ring->VPull(puller);
    // A living puller keeps the ring through a camera change, so holding it here shows that this
    // event ends the ring regardless.
    RaisedLastFrame(kEventDeathReset, puller);
    ring->vUpdate();
    EXPECT_TRUE(ring->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(PullRingRopeTest, ARecordTooShortForItsLastFieldIsFatalAndBuildsNothing)
{
    Fixtures::PathRecordDesc shortRecord =
        Fixtures::PullRingRopeRecord(kX1, kY1, kX2, kY2, Switching(2), kRopeLength);
    shortRecord.payload.resize(12);
    World(shortRecord);
    // Build() is not used because construction does not complete: the test needs the pointer
    // itself in order to release the memory.
    auto* bare = mivo_new<PullRingRope>();
    const std::string message = FatalOf([&] { bare->ctor_49B2D0(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("Path record of kind 12"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 28"), std::string::npos) << message;
    // The allocation exists, yet neither search finds an object, so the failure came before a ring
    // or a rope was listed.
    EXPECT_TRUE(Fixtures::ObjectsOfType<PullRingRope>(MivoTypes::ePullRingRope_103).empty()) << "nothing was built";
    EXPECT_TRUE(Fixtures::ObjectsOfType<Rope>(MivoTypes::eRope_108).empty());
    // Freed directly rather than through Destroy, as there is no constructed ring to tear down.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace PullRingRopeTests
