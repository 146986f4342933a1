/*
 * Tests the frame steps that BeastFrame runs for a creature, using a small creature that records
 * each call it gets. Its vUpdate passes through Run and Finish, which call back into its Frame
 * methods, and each test sets a position, a motion or a flag and then reads the recorded calls and
 * the changed fields. The controlled character's position decides whether the creature is in
 * range, so every test sets that global first. Brain and motion are replaceable functions, which
 * lets a test act in the middle of a frame.
 */
#include "Creatures/BeastFrame.hpp"

#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace BeastFrameTests {

namespace {

// A beast of the test's own: its brain and motion are the test's, and it notes what the frame asks
// of it.
class TestBeast : public BaseZaduzGameObject
{
public:
    // Read by BeastFrame for this type: the reach in x and y, freezing beyond it, and a frame that
    // carries on after a death reset.
    static constexpr BeastFrame::Column kFrameColumn = {FP(750), FP(390), BeastFrame::OutOfRange::eFreeze,
                                                        BeastFrame::OnDeathReset::eFrameGoesOn};

    void Make(u8** resource, FixedPoint x, FixedPoint y)
    {
        ctor_408240(0);
        mSpriteScale = FP(1);
        mHealth = FP(1);
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                              LivingWorld::kFrameH, resource, 1, 1);
        mPosX = x;
        mPosY = y;
    }

    void vUpdate() override
    {
        // Finish needs the pass that Run returns, so the two belong together in this order.
        const BeastFrame::Pass pass = BeastFrame::Run(*this);
        BeastFrame::Finish(*this, pass);
    }

    void vOn_TLV_Collision(Path_TLV* pTlv) override { mTouched.push_back(pTlv); }

    // The fields that hold references to other objects. After a load the frame turns the saved
    // words in them back into object ids, writing through these pointers.
    std::span<s32* const> FrameReferences() { return mRefs; }
    void FrameBrain()
    {
        mCalls.push_back("brain");
        if (mBrain)
        {
            mBrain(*this);
        }
    }
    void FrameDebugLine() { mCalls.push_back("debug"); }
    void FrameMotion()
    {
        mCalls.push_back("motion");
        if (mMotion)
        {
            mMotion(*this);
        }
    }
    void FrameSwitchAnim() { mCalls.push_back("anim"); }

    s32 mTarget = -1;
    s32 mOther = -1;
    // Points into this same object, so a copied TestBeast would still refer to the fields of the
    // original.
    std::array<s32*, 2> mRefs = {&mTarget, &mOther};
    std::function<void(TestBeast&)> mBrain;
    std::function<void(TestBeast&)> mMotion;
    std::vector<std::string> mCalls;
    std::vector<Path_TLV*> mTouched;
};

class BeastFrameTest : public LivingWorldTest
{
protected:
    TestBeast* Beast(FixedPoint x = FP(500), FixedPoint y = FP(200))
    {
        auto* beast = mivo_new<TestBeast>();
        beast->Make(mAnim, x, y);
        return beast;
    }
};

// Both bits have to be set for the creature to count as shown; a frozen one must have neither.
constexpr u32 kShown = AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;

TEST_F(BeastFrameTest, TheBeastRunsWithinItsRangeInclusiveAndFreezesOneRawUnitBeyond)
{
    TestBeast* beast = Beast();
    LivingWorld::Living* controlled = Make(FP(500), FP(200));
    sControlledCharacter_5C1B8C = controlled;
    struct Case
    {
        const char* what;
        s32 dxRaw;
        s32 dyRaw;
        bool runs;
    };
    // Offsets are raw 16.16 values: 750 << 16 is 49152000, and one more is 1/65536 of a unit
    // beyond the reach. Both axes and both directions are covered, since the limit applies to the
    // distance and not to its sign.
    const Case cases[] = {
        {"750 right", 750 << 16, 0, true},          {"750 left", -(750 << 16), 0, true},
        {"750 and a unit", (750 << 16) + 1, 0, false}, {"390 below", 0, 390 << 16, true},
        {"390 above", 0, -(390 << 16), true},       {"390 and a unit", 0, (390 << 16) + 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        controlled->mPosX = FP_FromRaw(beast->mPosX.fpValue + c.dxRaw);
        controlled->mPosY = FP_FromRaw(beast->mPosY.fpValue + c.dyRaw);
        beast->mCalls.clear();
        // Set again for each case, so that cleared bits afterwards can only come from this frame's
        // freeze.
        beast->mAnimation.mAnimFlags |= kShown;
        beast->vUpdate();
        EXPECT_EQ(!beast->mCalls.empty(), c.runs);
        EXPECT_EQ((beast->mAnimation.mAnimFlags & kShown) == kShown, c.runs);
        EXPECT_EQ(beast->mAnimation.mAnimFlags & kShown, c.runs ? kShown : 0u);
    }

    // Frozen, then in range again: shown and animated at once, its brain and motion run.
    controlled->mPosX = beast->mPosX;
    controlled->mPosY = beast->mPosY;
    beast->mCalls.clear();
    beast->vUpdate();
    EXPECT_EQ(beast->mAnimation.mAnimFlags & kShown, kShown);
    EXPECT_EQ(beast->mCalls, (std::vector<std::string>{"brain", "debug", "motion"}));

    // A dead beast in range runs but is not shown again by the frame.
    beast->mHealth = FixedPoint{};
    // Cleared by hand, as the frame before has just shown the creature. With no health the three
    // calls still come, but the bits must stay off.
    beast->mAnimation.mAnimFlags &= ~kShown;
    beast->mCalls.clear();
    beast->vUpdate();
    EXPECT_EQ(beast->mAnimation.mAnimFlags & kShown, 0u);
    EXPECT_EQ(beast->mCalls.size(), 3u);
}

TEST_F(BeastFrameTest, OnlyAMotionThatDiffersAtTheEndSwitchesTheAnimation)
{
    TestBeast* beast = Beast();
    // The creature is its own controlled character, at distance zero, so it is in range and its
    // calls are never empty when back() is read.
    sControlledCharacter_5C1B8C = beast;
    struct Case
    {
        const char* what;
        s16 byBrain;
        s16 byMotion;
        bool switches;
    };
    // -1: left alone.
    const Case cases[] = {
        {"nothing changes", -1, -1, false},
        {"the brain changes it", 4, -1, true},
        {"the motion changes it", -1, 5, true},
        {"the brain changes it and the motion changes it back", 4, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        beast->mCurrentMotion = 0;
        beast->mBrain = [&c](TestBeast& b) {
            if (c.byBrain >= 0)
            {
                b.mCurrentMotion = c.byBrain;
            }
        };
        beast->mMotion = [&c](TestBeast& b) {
            if (c.byMotion >= 0)
            {
                b.mCurrentMotion = c.byMotion;
            }
        };
        beast->mCalls.clear();
        beast->vUpdate();
        EXPECT_EQ(beast->mCalls.back() == "anim", c.switches);
    }
}

TEST_F(BeastFrameTest, MovingFindsTheRecordAtTheNewPointAndPassesItOnEvenWhenThereIsNone)
{
    // The record spans x 505 to 520 and y 150 to 250. The creature starts at 500, outside it, then
    // moves to 510, inside, and to 540, beyond.
    UseWorld({}, {{}, {Fixtures::EnemyStopperRecord(505, 150, 520, 250)}});
    TestBeast* beast = Beast(FP(500), FP(200));
    sControlledCharacter_5C1B8C = beast;

    beast->vUpdate();
    EXPECT_TRUE(beast->mTouched.empty()) << "standing still touches nothing";

    beast->mMotion = [](TestBeast& b) { b.mPosX = FP(510); };
    beast->vUpdate();
    ASSERT_EQ(beast->mTouched.size(), 1u);
    ASSERT_NE(beast->mTouched[0], nullptr);
    EXPECT_EQ(beast->mTouched[0]->mTlvType, TlvTypes::EnemyStopper_47);
    EXPECT_EQ(beast->mPathRecord, beast->mTouched[0]);

    beast->mMotion = [](TestBeast& b) { b.mPosX = FP(540); };
    beast->vUpdate();
    ASSERT_EQ(beast->mTouched.size(), 2u);
    // The call comes even with no record at the new point, so a vOn_TLV_Collision override must
    // cope with null.
    EXPECT_EQ(beast->mTouched[1], nullptr);
    EXPECT_EQ(beast->mPathRecord, nullptr);
}

TEST_F(BeastFrameTest, AfterALoadTheLineOfTheSavedTypeAndTheReferencesAreFoundAgainOnce)
{
    // A floor of type 0 at 200 and a platform's floor of type 32 at 300 under x 500.
    UseWorld({LivingWorld::Line(400, 200, 600, 200, 0), LivingWorld::Line(400, 300, 600, 300, 32)}, {});
    LivingWorld::Living* referenced = Make(FP(450), FP(200));
    // The word a saved reference is matched against. mTarget carries it and becomes this object's
    // id; mOther carries 0x999, which nothing has, and becomes -1.
    referenced->mTlvInfo = 0x1234;
    struct Case
    {
        const char* what;
        s16 savedType;
        s32 y;
        bool onLine;
        s32 yAfter;
    };
    // The search reaches down at least 15 units but not 25: from 185 the floor at 200 is found,
    // from 175 it is not. Type 32 modulo 32 is 0, and from 290 the nearest floor of that kind is
    // the platform's at 300.
    const Case cases[] = {
        {"no line saved: none, wherever it is", -1, 195, false, 195},
        {"a floor 15 below", 0, 185, true, 200},
        {"a floor 25 below is too far", 0, 175, false, 175},
        {"a platform's floor, its type taken modulo 32", 32, 290, true, 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestBeast* beast = Beast(FP(500), FP(c.y));
        sControlledCharacter_5C1B8C = beast;
        beast->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
        beast->mSavedLineType = c.savedType;
        // Starts on a line, so that a null afterwards shows the frame dropped it and did not
        // merely leave it unset.
        beast->mCollisionLine = LineAt(0);
        beast->mTarget = 0x1234;
        beast->mOther = 0x999;
        beast->vUpdate();
        EXPECT_EQ(beast->mCollisionLine != nullptr, c.onLine);
        EXPECT_EQ(FP_GetExponent(beast->mPosY), c.yAfter);
        EXPECT_EQ(beast->mSavedLineType, 0);
        EXPECT_EQ(beast->mTarget, referenced->mObjectId);
        EXPECT_EQ(beast->mOther, -1) << "no object carries that word";
        EXPECT_FALSE(beast->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);

        // The next frame leaves the ids alone.
        beast->vUpdate();
        EXPECT_EQ(beast->mTarget, referenced->mObjectId);
        beast->mFlags.Set(BaseGameObject::kDead);
    }
}

TEST_F(BeastFrameTest, TheDeathResetMarksTheBeastDeadAndItsFrameGoesOn)
{
    TestBeast* beast = Beast();
    sControlledCharacter_5C1B8C = beast;
    Event_Broadcast_422BC0(kEventDeathReset, beast);
    Events_Reset_Active_422DA0();
    beast->vUpdate();
    EXPECT_TRUE(beast->mFlags.Get(BaseGameObject::kDead));
    // Being marked dead does not cut the frame short for this creature, since its column says
    // eFrameGoesOn.
    EXPECT_EQ(beast->mCalls, (std::vector<std::string>{"brain", "debug", "motion"}));
}

} // namespace

} // namespace BeastFrameTests
