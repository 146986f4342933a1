/*
 * Checks the locker that a trousers or a wings record builds: how it starts, how a claim takes it
 * through opening and back to closed, and what a camera change, a death reset, a wrong key and a
 * short record do to it. A test puts a record into a world, builds the locker from it and steps
 * it. The record's mTlvState links the two sides: the test sets it to claim the locker, and the
 * locker clears it when it has finished or is destroyed. The wait before opening is measured on
 * the global sGnFrame_5C1B84, so the test of exact frames sets that counter itself.
 */
#include "Creatures/GroxGetPantsAndWings.hpp"

#include "Animation/AnimResources.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Mechanisms/SwitchLogicTest.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/LockerFiles.hpp"

#include <gtest/gtest.h>

#include <string>

namespace GroxGetPantsAndWingsTests {

namespace {

using LivingWorld::TableOf;

// The record, in the camera's cell (1, 0): its middle is at 520 (1041 / 2 rounded down), its
// bottom at 180.
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 120;
// With kX1 this makes an odd sum, so the position check tells a whole-number middle, 520, from one
// that keeps the half, 520.5.
constexpr s16 kX2 = 541;
constexpr s16 kY2 = 180;

constexpr TlvTypes kPants = TlvTypes::GroxGetPants_104;
constexpr TlvTypes kWings = TlvTypes::GroxGetWings_105;

// A state of 1 has the record claimed before the locker exists, so its first update already takes
// it out of closed.
Fixtures::PathRecordDesc PantsRecord(s16 scale = 0, u8 state = 0)
{
    Fixtures::GroxFields fields;
    fields.scale = scale;
    return Fixtures::GroxPantsLockerRecord(kX1, kY1, kX2, kY2, fields, state);
}

Fixtures::PathRecordDesc WingsRecord(s16 scale = 0, u8 state = 0)
{
    Fixtures::FlyingGroxFields fields;
    fields.scale = scale;
    return Fixtures::GroxWingsLockerRecord(kX1, kY1, kX2, kY2, fields, state);
}

class GroxGetPantsAndWingsTest : public SwitchLogicTest
{
protected:
    void SetUp() override
    {
        SwitchLogicTest::SetUp();
        // The animation must be in the heap before a locker is built, because the locker already
        // shows its closed table when its constructor returns.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::LockerAnimation()).bytes, Fixtures::kLockerResourceId);
    }

    // The kind must match the record: the default fits PantsRecord only, and a WingsRecord needs
    // kWings.
    GroxGetPantsAndWings* Make(Fixtures::PathRecordDesc record, TlvTypes kind = kPants)
    {
        World(std::move(record));
        return Build(kind, &GroxGetPantsAndWings::ctor_465BF0);
    }

    // Steps until the locker leaves the state; the frame number it left it in, or 0 past the limit.
    u32 FrameLeaving(GroxGetPantsAndWings* locker, s16 state, s32 limit = 40)
    {
        for (s32 i = 0; i < limit; ++i)
        {
            // Read before the step, which moves the counter on, so the result is the frame the
            // update ran in: a locker that opens in 319 gives 319, not 320.
            const u32 frame = sGnFrame_5C1B84;
            Step(locker);
            if (locker->mState != state)
            {
                return frame;
            }
        }
        return 0;
    }
};

TEST_F(GroxGetPantsAndWingsTest, BothKindsAreBuiltClosedAtTheRecordsBottomMiddleOnTheLayerOfTheirScale)
{
    struct Case
    {
        const char* what;
        TlvTypes kind;
        s16 scale;
        FixedPoint spriteScale;
        s16 plane;
        s16 layer;
    };
    // The record's scale is a choice, not a factor: 0 gives sprite scale 1, plane 1 and layer 25,
    // while 1 gives a half, plane 0 and layer 6. The kind changes none of this.
    const Case cases[] = {
        {"trousers, full size", kPants, 0, FP(1), 1, 25},
        {"trousers, half size", kPants, 1, LivingWorld::Half(), 0, 6},
        {"wings, full size", kWings, 0, FP(1), 1, 25},
        {"wings, half size", kWings, 1, LivingWorld::Half(), 0, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GroxGetPantsAndWings* locker = Make(c.kind == kPants ? PantsRecord(c.scale) : WingsRecord(c.scale), c.kind);
        EXPECT_FALSE(locker->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(locker->Type(), MivoTypes::eGroxGetPantsAndWings_80);
        EXPECT_EQ(locker->mLockerTlvInfo, Info(c.kind));
        EXPECT_EQ(locker->mState, GroxGetPantsAndWings::eClosed_0);
        EXPECT_EQ(locker->mAnimation.mFrameTableOffset, TableOf(709));
        EXPECT_EQ(locker->mPosX, FP(520));
        EXPECT_EQ(locker->mPosY, FP(kY2));
        EXPECT_EQ(locker->mSpriteScale, c.spriteScale);
        EXPECT_EQ(locker->mScale, c.plane);
        EXPECT_EQ(locker->mAnimation.mRenderLayer, c.layer);
        // Destroyed before the next turn writes a new world, since its destruction still changes
        // the record it was built from.
        Destroy(locker);
    }
}

// The crawling guard claims the locker in frame F before the locker's update: it sees the claim
// at once, opens with its sound in F + 9, and frees the record when the opening has played.
TEST_F(GroxGetPantsAndWingsTest, AClaimOpensItNineFramesLaterAndTheEndOfTheOpeningFreesTheRecord)
{
    for (const TlvTypes kind : {kPants, kWings})
    {
        SCOPED_TRACE(static_cast<s32>(kind));
        GroxGetPantsAndWings* locker = Make(kind == kPants ? PantsRecord() : WingsRecord(), kind);
        sGnFrame_5C1B84 = 300;
        Step(locker);
        EXPECT_EQ(locker->mState, GroxGetPantsAndWings::eClosed_0) << "nothing claimed";

        constexpr u32 kClaim = 310;
        sGnFrame_5C1B84 = kClaim;
        Record(kind)->mTlvState |= 0x1;
        Step(locker);
        EXPECT_EQ(locker->mState, GroxGetPantsAndWings::eClaimed_1);
        // A claim in frame 310 sets the timer to 318. The locker opens in the first frame past
        // that, 319, so in 318 itself it still waits.
        EXPECT_EQ(locker->mStateTimer, static_cast<s32>(kClaim + 8));

        Fixtures::SoundCalls sounds;
        EXPECT_EQ(FrameLeaving(locker, GroxGetPantsAndWings::eClaimed_1), kClaim + 9);
        EXPECT_EQ(locker->mState, GroxGetPantsAndWings::eOpening_2);
        EXPECT_EQ(locker->mAnimation.mFrameTableOffset, TableOf(710));
        const s16 volume = sSfxEntries_55C2A0[92].mDefaultVolume;
        const Fixtures::SoundCalls::Definition opening{&sSfxEntries_55C2A0[92], volume, volume, kSfxOwnPitch,
                                                       kSfxOwnPitch};
        ASSERT_EQ(sounds.Definitions().size(), 1u);
        EXPECT_EQ(sounds.Definitions()[0], opening);
        EXPECT_NE(Record(kind)->mTlvState, 0) << "still claimed while it opens";

        const u32 opened = FrameLeaving(locker, GroxGetPantsAndWings::eOpening_2);
        ASSERT_NE(opened, 0u);
        // The frame that starts the opening counts as its first, hence the one taken off. This is
        // a lower bound only, so a later end passes too.
        EXPECT_GE(opened, kClaim + 9 + Fixtures::kLockerOpeningFrames - 1) << "the whole opening plays";
        EXPECT_EQ(locker->mState, GroxGetPantsAndWings::eClosed_0);
        EXPECT_EQ(locker->mAnimation.mFrameTableOffset, TableOf(709));
        EXPECT_EQ(Record(kind)->mTlvState, 0) << "free for the next crawling guard";
        // Still the one sound from the opening: closing again adds none.
        EXPECT_EQ(sounds.Definitions().size(), 1u);

        // And it serves the next one the same way.
        Record(kind)->mTlvState = 0x1;
        Step(locker);
        EXPECT_EQ(locker->mState, GroxGetPantsAndWings::eClaimed_1);
        Destroy(locker);
    }
}

TEST_F(GroxGetPantsAndWingsTest, ACameraChangeWhileOpenKillsItAndItsDestructionCancelsTheClaim)
{
    GroxGetPantsAndWings* locker = Make(PantsRecord(0, 1));
    Step(locker);
    ASSERT_NE(FrameLeaving(locker, GroxGetPantsAndWings::eClaimed_1), 0u);
    ASSERT_EQ(locker->mState, GroxGetPantsAndWings::eOpening_2);

    // Whatever the next camera: the same level and path too.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    locker->vScreenChanged();
    EXPECT_TRUE(locker->mFlags.Get(BaseGameObject::kDead));
    // Raised by hand, so that finding both flags down after Destroy shows that the destruction
    // lowered them.
    Record(kPants)->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
    Destroy(locker);
    EXPECT_EQ(Record(kPants)->mTlvState, 0);
    EXPECT_EQ(Record(kPants)->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);

    // Build without Make keeps the same world and record, so a claim left behind by the first
    // locker would show in this one's first step.
    GroxGetPantsAndWings* again = Build(kPants, &GroxGetPantsAndWings::ctor_465BF0);
    Step(again);
    EXPECT_EQ(again->mState, GroxGetPantsAndWings::eClosed_0);
    EXPECT_EQ(again->mAnimation.mFrameTableOffset, TableOf(709));
}

TEST_F(GroxGetPantsAndWingsTest, TheDeathResetKillsItButTheFrameStillSeesTheClaim)
{
    GroxGetPantsAndWings* locker = Make(PantsRecord(0, 1));
    RaisedLastFrame(kEventDeathReset, locker);
    locker->vUpdate();
    EXPECT_TRUE(locker->mFlags.Get(BaseGameObject::kDead));
    // The kill does not cut the update short: the same call still reads the claim and moves the
    // locker from closed to claimed.
    EXPECT_EQ(locker->mState, GroxGetPantsAndWings::eClaimed_1);
}

TEST_F(GroxGetPantsAndWingsTest, AKeyNamingNoRecordLeavesItClosedAndAShortRecordIsFatal)
{
    // The record is claimed on purpose: a locker that found it would leave closed at its first
    // step.
    World(PantsRecord(0, 1));
    auto* lost = mivo_new<GroxGetPantsAndWings>();
    // Two bytes into the record: no record starts there.
    lost->ctor_465BF0(Record(kPants), Info(kPants) + 2);
    for (s32 i = 0; i < 12; ++i)
    {
        Step(lost);
    }
    EXPECT_EQ(lost->mState, GroxGetPantsAndWings::eClosed_0);
    EXPECT_EQ(Record(kPants)->mTlvState, 1) << "the record is not touched";

    const std::string message =
        FatalOfShortRecord(PantsRecord(), 0, kPants, &GroxGetPantsAndWings::ctor_465BF0);
    // 104 is the number of the trousers kind, and 16 the offset of the field that the shortened
    // record no longer holds.
    EXPECT_NE(message.find("kind 104"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
}

} // namespace

} // namespace GroxGetPantsAndWingsTests
