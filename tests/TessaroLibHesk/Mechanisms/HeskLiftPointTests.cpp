// The lift: its level table and construction, what moves it, where it stops, the sounds and events
// of its stops, its ropes, wheel and pulley, and when it goes.
#include "Mechanisms/HeskLiftPoint.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/HeskRope.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskPathLine.hpp"
#include "TessaroLibHesk/Mechanisms/HeskLiftWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace HeskLiftPointTests {

namespace {

using namespace HeskLiftTestSupport;
using Hesk::LiftPoint;

constexpr s16 kTop = LiftPoint::kStopTop;
constexpr s16 kBottom = LiftPoint::kStopBottom;
constexpr s16 kMiddle = LiftPoint::kStopMiddle;
constexpr s16 kFullRecord = 0;
constexpr s16 kHalfRecord = 1;

using Sound = std::pair<s32, s16>;
// The stop sound at the table's volume and pitch range, then at 80 with pitch -2000.
const std::vector<Sound> kStopSounds = {{kStopNote, -1}, {kStopNote, -2000}};

// Adds to the shared lift world a three-stop shaft, a way to place the lift off its stops, and a
// search for the ropes that a lift has made.
class HeskLiftPointTest : public HeskLiftWorld
{
protected:
    // A shaft with its top at y 100, its middle at 200 and its bottom at 300, and its lift made at
    // one of them.
    LiftPoint* ShaftLiftAt(s32 stopIndex, s16 scale = kFullRecord)
    {
        // Stop indices run from the top: 0 at 100, 1 at 200, 2 at 300. All three carry lift id 4,
        // so the lift counts them as its own stops.
        LoadRecords({StopRecord(100, kTop, 4, 0, scale), StopRecord(200, kMiddle, 4, 0, scale),
                     StopRecord(300, kBottom, 4, 0, scale)});
        return MakeLift(stopIndex);
    }

    // The line's height comes from the lift's position plus mLineOffsetTop, so the sync must
    // follow the assignment. Without it the platform line would still lie at the old height.
    static void MoveTo(LiftPoint* lift, FixedPoint y)
    {
        lift->mPosY = y;
        lift->SyncCollisionLinePosition_451540();
    }

    static bool Settling(const LiftPoint* lift) { return (lift->mStopFlags & LiftPoint::kSettling) != 0; }

    // Finds the ropes by type id in the global object list, since the cast depends on that check.
    // Dead ropes still in the list are returned too, which the destruction test relies on.
    static std::vector<Hesk::Rope*> Ropes()
    {
        std::vector<Hesk::Rope*> ropes;
        for (s32 i = 0; i < Hesk::gBaseGameObject_list_9F2DF0->Size(); ++i)
        {
            Hesk::BaseGameObject* obj = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(i);
            if (obj->mTypeId == Hesk::Types::eRope_73)
            {
                ropes.push_back(static_cast<Hesk::Rope*>(obj));
            }
        }
        return ropes;
    }
};

// Needs no world, because LookForLevel is static and reads no record or resource.
TEST(HeskLiftPointTable, EachLevelHasItsPlatformWheelPulleyAndRopeAdjustments)
{
    struct Row
    {
        s32 platform, wheel, pulley;
        s16 left, right;
    };
    constexpr Row a = {900, 907, 912, 0, 0};
    constexpr Row b = {901, 905, 910, 0, 0};
    constexpr Row c = {904, 906, 911, 0, 0};
    constexpr Row d = {902, 908, 913, 2, 1};
    constexpr Row e = {903, 909, 914, 2, 1};
    // The sixteen levels share five looks: eight use a, three use b, two use c, one uses d and two
    // use e. Only d and e shift the ropes, by 2 on the left and 1 on the right, so only levels 8,
    // 9 and 15 do.
    const Row byLevel[16] = {a, b, c, a, a, a, a, c, d, e, a, a, b, b, a, e};
    for (s16 level = 0; level < 16; ++level)
    {
        SCOPED_TRACE(level);
        const LiftPoint::LevelLook& look = LiftPoint::LookForLevel(level);
        EXPECT_EQ(look.platformAnim, byLevel[level].platform);
        EXPECT_EQ(look.wheelAnim, byLevel[level].wheel);
        EXPECT_EQ(look.pulleyAnim, byLevel[level].pulley);
        EXPECT_EQ(look.leftRopeAdjust, byLevel[level].left);
        EXPECT_EQ(look.rightRopeAdjust, byLevel[level].right);
    }
}

TEST_F(HeskLiftPointTest, ConstructionStandsTheLiftAtItsStopWithTwoRopesAndAWheelAtItsScale)
{
    // One row for each start stop, with the half-scale row holding the values that change with
    // scale. Rope offsets are halved and lose their fraction: 13 becomes 6, -10 becomes -5 and 25
    // becomes 12. The ropes lie one layer behind the lift at both scales.
    struct Case
    {
        const char* what;
        s16 scale;
        s16 stopType;
        FixedPoint spriteScale;
        s16 layer;
        u8 lineType;
        s16 segments;
        s16 ropeLayer;
        s32 rightRopeX; // from the lift's x
        s32 leftRopeX;
        s32 ropeBottom; // from the line's y1
        u16 atFlag;
    };
    const Case cases[] = {
        {"full scale at the top", kFullRecord, kTop, kFullScale, 25, 32, 17, 24, 13, -10, 25, LiftPoint::kAtTop},
        {"full scale at the bottom", kFullRecord, kBottom, kFullScale, 25, 32, 17, 24, 13, -10, 25, LiftPoint::kAtBottom},
        {"half scale in the middle", kHalfRecord, kMiddle, kHalfScale, 6, 36, 35, 5, 6, -5, 12, LiftPoint::kAtMiddle},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoadRecords({StopRecord(200, c.stopType, 9, 0, c.scale)});
        // Cleared first, so that kStateStandsHere below can only have been written by the
        // constructor.
        Stop(0)->mTlvState = 0;
        LiftPoint* lift = MakeLift(0);
        EXPECT_EQ(lift->mTypeId, Hesk::Types::eLiftPoint_51);
        EXPECT_FALSE(lift->IsDead());
        EXPECT_EQ(Stop(0)->mTlvState, LiftPoint::kStateStandsHere);
        EXPECT_EQ(lift->mSpriteScale, c.spriteScale);
        EXPECT_EQ(lift->mPlatformKind, Hesk::PlatformBase::kKindLift);
        EXPECT_EQ(lift->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(lift->mWheel.mRenderLayer, c.layer);
        EXPECT_NE(lift->mAnimation.mFlags & Hesk::AnimationBase::eBit15_SemiTrans, 0u);
        ASSERT_NE(lift->mPlatformLine, nullptr);
        EXPECT_EQ(lift->mPlatformLine->mLineType, c.lineType);
        EXPECT_EQ(lift->mPlatformLine->mRect.y, 200);
        EXPECT_EQ(lift->mLiftId, 9);
        EXPECT_EQ(lift->mStopType, c.stopType);
        // Compared as a whole, not bit by bit: a new lift must not have a settling or pulley flag
        // set, nor the flag of another stop.
        EXPECT_EQ(lift->mStopFlags, c.atFlag | LiftPoint::kStopIsStartPoint);
        EXPECT_TRUE(lift->IsStoppedAtAnyFloor());

        const s32 x = FP_GetExponent(lift->mPosX);
        ASSERT_NE(lift->mRightRope, nullptr);
        ASSERT_NE(lift->mLeftRope, nullptr);
        for (Hesk::Rope* rope : {lift->mRightRope, lift->mLeftRope})
        {
            EXPECT_EQ(rope->mRefCount, 1) << "the lift holds it";
            EXPECT_EQ(rope->mSegmentCount, c.segments);
            EXPECT_EQ(rope->mAnimation.mRenderLayer, c.ropeLayer);
            EXPECT_EQ(rope->mBottom, 200 + c.ropeBottom);
            EXPECT_EQ(rope->mTop, 0) << "no pulley";
        }
        EXPECT_EQ(lift->mRightRope->mLeft, x + c.rightRopeX);
        EXPECT_EQ(lift->mLeftRope->mLeft, x + c.leftRopeX);
        // The line stays where the record put it while the sprite sits on the grid.
        EXPECT_EQ(lift->mPlatformLine->mRect.x, 100);
        // A sync right after construction must leave x and the right end alone, or the line would
        // jump sideways to the sprite's grid position on the first move.
        lift->SyncCollisionLinePosition_451540();
        EXPECT_EQ(lift->mPlatformLine->mRect.x, 100);
        EXPECT_EQ(lift->mPlatformLine->mRect.w, 160);
        DestroyAll();
    }
}

TEST_F(HeskLiftPointTest, OnlyAWholePixelOfSpeedStartsTheLift)
{
    // Speeds are 16.16 fixed point, so raw 0x8000 is half a pixel. Minus half a pixel does not
    // start the lift either, which means the fraction is dropped towards zero and not rounded down
    // to -1.
    LiftPoint* lift = ShaftLiftAt(1);
    const FixedPoint y = lift->mPosY;
    struct Case
    {
        FixedPoint speed;
        bool moves;
    };
    const Case cases[] = {
        {FP_FromRaw(0x8000), false}, {FP_FromRaw(-0x8000), false}, {FP(1), true}, {FP(-1), true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed.fpValue);
        // A move does not clear the moving bit, so it is cleared by hand; otherwise a case that
        // starts the lift would decide the next one.
        lift->mMovingWord = 0;
        lift->Move_435740({}, c.speed, 0);
        EXPECT_EQ(lift->mSpeedY, c.speed) << "stored in any case";
        EXPECT_EQ((lift->mMovingWord & LiftPoint::kMovingBit) != 0, c.moves);
    }
    // The half-pixel speed is stored in the lift, yet the frame must not add it to the position
    // while the moving bit is clear.
    lift->mMovingWord = 0;
    lift->Move_435740({}, FP_FromRaw(0x8000), 0);
    Frame();
    EXPECT_EQ(lift->mPosY, y) << "a resting lift stays at rest";
    lift->Move_435740({}, {}, 0);
    lift->mMovingWord = LiftPoint::kMovingBit;
    lift->Move_435740({}, {}, 0);
    EXPECT_EQ(lift->mMovingWord & LiftPoint::kMovingBit, LiftPoint::kMovingBit) << "never cleared by a move";
}

TEST_F(HeskLiftPointTest, ARisingLiftArrivesAtTheTopOnTheFrameItsLineWouldPassItAndSnapsToIt)
{
    LiftPoint* lift = ShaftLiftAt(2);
    ASSERT_EQ(lift->mPlatformLine->mRect.y, 300);
    const s16 top = lift->mLineOffsetTop;
    s32 frames = 0;
    // The speed is given again before every frame, as a mover or rider would do. The lift passes
    // the middle stop at 200 on the way without being held there.
    while (!lift->IsStoppedAtTop() && frames < 100)
    {
        const s32 lineBefore = lift->mPlatformLine->mRect.y;
        lift->Move_435740({}, FP(-4), 0);
        Frame();
        ++frames;
        if (lift->IsStoppedAtTop())
        {
            // The line's height before the frame shows that the arrival comes on the first frame
            // whose step would reach 100. After 49 frames the line is at 104, and 104 - 4 = 100
            // makes the 50th the last.
            EXPECT_LE(lineBefore - 4, 100);
        }
        else
        {
            EXPECT_GT(lineBefore - 4, 100) << "arrived too late";
        }
    }
    ASSERT_TRUE(lift->IsStoppedAtTop());
    EXPECT_EQ(frames, 50) << "from 300 to 104 in steps of 4";
    // The stop's y is the height of the line, so the lift's own y is that height less the line's
    // offset.
    EXPECT_EQ(lift->mPosY, FP(100 - top));
    EXPECT_EQ(lift->mPlatformLine->mRect.y, 100);
    EXPECT_EQ(lift->mSpeedY, FixedPoint{});
    EXPECT_EQ(Stop(0)->mTlvState, LiftPoint::kStateStandsHere);
    EXPECT_EQ(Stop(0)->mLiftId, 4);
    // The stop the lift came from must change its state on the way, or two stops would both claim
    // the lift.
    EXPECT_EQ(Stop(2)->mTlvState, LiftPoint::kStatePassed) << "left";
    EXPECT_EQ(Sounds(), kStopSounds);
    EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventNoise), lift);
    EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventSuspiciousNoise), lift);
}

TEST_F(HeskLiftPointTest, ALiftLeftTenAboveAMiddleStopSettlesTwoAFrameAndIsStoppedOnlyOnArrival)
{
    LiftPoint* lift = ShaftLiftAt(1);
    const FixedPoint target = lift->mPosY;
    MoveTo(lift, target - FP(10));
    // The first move sets the moving bit and the second takes the speed away but leaves the bit.
    // That is the state of a lift let go between stops, and it makes the next frame look for a
    // stop to settle at.
    lift->Move_435740({}, FP(4), 0);
    lift->Move_435740({}, {}, 0);
    // This frame only begins the settling and leaves the lift 10 above the stop. That is why the
    // first offset noted below is -8.
    Frame();
    EXPECT_TRUE(Settling(lift));
    EXPECT_FALSE(lift->IsStoppedAtMiddle());
    EXPECT_EQ(Stop(1)->mTlvState, LiftPoint::kStateStandsHere);
    std::vector<s32> ys;
    // Five frames bring the lift from -10 to 0 in steps of 2. The checks at the head of the sixth
    // round still find it silent and not stopped: the stop and its sounds come on the frame after
    // it has reached the target.
    for (s32 i = 0; i < 6; ++i)
    {
        EXPECT_FALSE(lift->IsStoppedAtMiddle()) << "frame " << i;
        EXPECT_TRUE(Sounds().empty()) << "frame " << i;
        Frame();
        ys.push_back(FP_GetExponent(lift->mPosY - target));
    }
    EXPECT_EQ(ys, (std::vector<s32>{-8, -6, -4, -2, 0, 0}));
    EXPECT_TRUE(lift->IsStoppedAtMiddle());
    EXPECT_EQ(lift->mPosY, target);
    EXPECT_EQ(Sounds(), kStopSounds);
    EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventNoise), lift);
}

TEST_F(HeskLiftPointTest, PushingALiftAtTheBottomDownArrivesAgainEachFrameWithEventsButNoSound)
{
    LiftPoint* lift = ShaftLiftAt(2);
    const FixedPoint y = lift->mPosY;
    // Each push sets the moving bit again, so each frame counts as an arrival and sends both noise
    // events. The sounds are left out because the lift was already standing at this stop.
    for (s32 i = 0; i < 3; ++i)
    {
        lift->Move_435740({}, FP(4), 0);
        Frame();
        EXPECT_EQ(lift->mPosY, y);
        EXPECT_TRUE(lift->IsStoppedAtBottom());
        EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventNoise), lift) << "frame " << i;
        EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventSuspiciousNoise), lift) << "frame " << i;
    }
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(HeskLiftPointTest, AtHalfScaleTheStopWindowIsMinus12AndAHalfTo15AndTheSettleStepOnePixel)
{
    struct Case
    {
        const char* what;
        FixedPoint d; // target y minus the lift's y
        bool settles;
    };
    // The rows stand on each side of both limits, and the limits themselves are outside. Raw
    // 0xC8000 is 12.5, and 0xEFFFF is one raw unit less than 15.
    const Case cases[] = {
        {"12 below", FP(-12), true},
        {"12.5 below", FP_FromRaw(-0xC8000), false},
        {"just under 15 above", FP_FromRaw(0xEFFFF), true},
        {"15 above", FP(15), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LiftPoint* lift = ShaftLiftAt(1, kHalfRecord);
        const FixedPoint target = lift->mPosY;
        MoveTo(lift, target - c.d);
        // The bit is set directly and the speed stays zero, so the frame decides only between
        // settling and not settling.
        lift->mMovingWord = LiftPoint::kMovingBit;
        Frame();
        EXPECT_EQ(Settling(lift), c.settles);
        if (c.settles)
        {
            const FixedPoint before = lift->mPosY;
            Frame();
            // Half the step of 2 used at full scale. The absolute value is taken because the lift
            // may settle from above or from below.
            EXPECT_EQ(FP_Abs(lift->mPosY - before), FP(1));
        }
        DestroyAll();
    }
}

TEST_F(HeskLiftPointTest, AfterTheDeathResetOrOffItsPathTheLiftGoesOnlyWithoutRiders)
{
    struct Case
    {
        const char* what;
        bool deathReset;
        bool offPath;
        s32 riders;
        bool dies;
    };
    // Either reason alone is enough to end an empty lift, and one rider is enough to keep it in
    // both cases.
    const Case cases[] = {
        {"death reset, no rider", true, false, 0, true},
        {"death reset, a rider", true, false, 1, false},
        {"off its path, no rider", false, true, 0, true},
        {"off its path, a rider", false, true, 1, false},
        {"neither", false, false, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LiftPoint* lift = ShaftLiftAt(1);
        // Only the count is set and no rider exists, so it goes back to 0 before the lift is
        // destroyed.
        lift->mRiderCount = c.riders;
        if (c.deathReset)
        {
            Hesk::Event_Broadcast_417220(Hesk::kEventDeathReset, lift);
            Hesk::Events_Reset_Active_417320();
        }
        if (c.offPath)
        {
            lift->mPathNumber = kPath + 1;
        }
        lift->VUpdate();
        EXPECT_EQ(lift->IsDead(), c.dies);
        lift->mRiderCount = 0;
        // The setup needs one reset before the lift can see the broadcast, so the event outlasts
        // the first. The second keeps a death reset from reaching the next case.
        Hesk::Events_Reset_Active_417320();
        Hesk::Events_Reset_Active_417320();
        DestroyAll();
    }
}

TEST_F(HeskLiftPointTest, TheWheelTurnsWithTheLiftAndClicksOnItsSecondFrame)
{
    LiftPoint* lift = ShaftLiftAt(1);
    // The second frame is the one that clicks, so a lift at rest is tried on it first to show that
    // the frame alone makes no sound.
    lift->mWheel.mCurrentFrame = 1;
    Frame();
    EXPECT_EQ(lift->mWheel.mFlags & Hesk::AnimationBase::eBit2_Animate, 0u) << "a lift at rest";
    EXPECT_TRUE(Sounds().empty());

    lift->Move_435740({}, FP(-4), 0);
    Frame();
    EXPECT_NE(lift->mWheel.mFlags & Hesk::AnimationBase::eBit2_Animate, 0u);
    EXPECT_NE(lift->mWheel.mFlags & Hesk::AnimationBase::eBit19_LoopBackwards, 0u) << "rising: backwards";
    EXPECT_EQ(Sounds(), (std::vector<Sound>{{kWheelNote, -1}}));

    ForgetSounds();
    // On the first frame the wheel is silent although the lift moves. Together with the checks
    // above, a click needs both the second frame and a moving lift.
    lift->mWheel.mCurrentFrame = 0;
    lift->Move_435740({}, FP(4), 0);
    Frame();
    EXPECT_EQ(lift->mWheel.mFlags & Hesk::AnimationBase::eBit19_LoopBackwards, 0u) << "sinking: forwards";
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(HeskLiftPointTest, APulleyOverTheLineHangsTheRopesFromIt)
{
    struct Case
    {
        const char* what;
        s16 pulleyX;
        bool found;
    };
    // The line runs from x 100 to 160. A pulley at 160 still counts and one at 161 does not, so
    // the right end is inclusive.
    const Case cases[] = {
        {"over the line", 120, true},
        {"at the line's right end", 160, true},
        {"beside the line", 161, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Fixtures::HeskPathRecord pulley =
            Fixtures::HeskRecordOfType(Hesk::TlvTypes::Pulley_35, c.pulleyX, 40, c.pulleyX + 10, 50);
        LoadRecords({pulley, StopRecord(200, kTop)});
        LiftPoint* lift = MakeLift(1);
        EXPECT_EQ((lift->mStopFlags & LiftPoint::kHasPulley) != 0, c.found);
        if (c.found)
        {
            // The pulley is drawn one pixel right of the lift, whatever x its record has; only its
            // height of 40 comes from the record. The ropes then end at 21, which is 19 above that
            // height.
            EXPECT_EQ(lift->mPulleyX, FP_GetExponent(lift->mPosX) + 1);
            EXPECT_EQ(lift->mPulleyY, 40);
            EXPECT_EQ(lift->mLeftRope->mTop, 21);
            EXPECT_EQ(lift->mRightRope->mTop, 21);
            EXPECT_EQ(lift->mPulley.mRenderLayer, lift->mAnimation.mRenderLayer);
            // A sinking lift turns its wheel forwards, so the backwards flag on the pulley shows
            // that the two turn opposite ways.
            lift->Move_435740({}, FP(4), 0);
            Frame();
            EXPECT_NE(lift->mPulley.mFlags & Hesk::AnimationBase::eBit19_LoopBackwards, 0u) << "against the wheel";
        }
        else
        {
            EXPECT_EQ(lift->mLeftRope->mTop, 0);
        }
        DestroyAll();
    }
}

TEST_F(HeskLiftPointTest, TheRopesFollowTheLineAndTheLiftsY)
{
    LiftPoint* lift = ShaftLiftAt(2);
    lift->Move_435740({}, FP(-4), 0);
    Frame();
    // Both values are read after the frame, because the ropes must match where the lift is now.
    // The line has risen from 300 to 296, so both rope ends lie at 321.
    const s32 line = lift->mPlatformLine->mRect.y;
    const FixedPoint y = lift->mPosY;
    const s32 o = FP_GetExponent(y * FP_FromRaw(0x18000)) % (15 * 65536);
    EXPECT_EQ(lift->mLeftRope->mBottom, line + 25);
    EXPECT_EQ(lift->mRightRope->mBottom, line + 25);
    EXPECT_EQ(lift->mLeftRope->mPosY, FP_Floor(y + FP_FromRaw(o) + FP(25 + 15)));
    EXPECT_EQ(lift->mRightRope->mPosY, FP_Floor(y + FP(25) + (FP(15) - FP_FromRaw(o))));
}

TEST_F(HeskLiftPointTest, ScreenChangeToAnotherPathKillsTheLiftAndTheCameraAboveIsOnlySearchedInsideTheGrid)
{
    LiftPoint* lift = ShaftLiftAt(1);
    // The lift is in row 0, so a search in the row above would ask for a camera outside the grid.
    // The call must return with the lift alive and no pulley found.
    lift->VScreenChanged();
    EXPECT_FALSE(lift->IsDead()) << "the same path";
    EXPECT_EQ(lift->mStopFlags & LiftPoint::kHasPulley, 0) << "no camera above the top row";
    // The screen change compares the lift's path with the path the map is going to, so setting
    // mNextPath is enough to end the lift.
    Hesk::gMap_507BA8.mNextPath = kPath + 1;
    lift->VScreenChanged();
    EXPECT_TRUE(lift->IsDead());
}

TEST_F(HeskLiftPointTest, TheScreenChangeFindsAPulleyInTheCameraAbove)
{
    const s16 below = static_cast<s16>(CameraHeight() + 200);
    Fixtures::HeskPathRecord stop = StopRecord(below, kTop);
    LoadCells({{0, 0, {Fixtures::HeskRecordOfType(Hesk::TlvTypes::Pulley_35, 120, 40, 130, 50)}}, {0, 1, {stop}}});
    // The map stands on the lift's own cell, one row below the pulley's. Construction looks for a
    // pulley in the lift's camera only, so this one is not found until the screen change.
    Fixtures::PutHeskMapOnCell(kLevel, kPath, 0, 1);
    LiftPoint* lift = MakeLift(0);
    EXPECT_EQ(lift->mStopFlags & LiftPoint::kHasPulley, 0) << "none in its own camera";
    lift->VScreenChanged();
    EXPECT_NE(lift->mStopFlags & LiftPoint::kHasPulley, 0);
    EXPECT_EQ(lift->mPulleyY, 40);
    // The ropes were made reaching up to 0 and must be shortened when the pulley turns up later.
    EXPECT_EQ(lift->mLeftRope->mTop, 21);
    EXPECT_FALSE(lift->IsDead());
}

TEST_F(HeskLiftPointTest, TheLiftDrawsItsPlatformAndWheelOnlyFromItsCameraToOneThousandAndTwentyFourRight)
{
    struct Case
    {
        const char* what;
        s32 cameraColumn;
        bool otherPath;
        bool draws;
    };
    const Case cases[] = {
        {"in its camera", 0, false, true},
        {"left of the camera", 1, false, false},
        {"on another path", 0, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LiftPoint* lift = ShaftLiftAt(1);
        // The view over the shaft, so that the platform's own camera test passes.
        Hesk::gMap_507BA8.mCamPos = {FP(200), FP(240)};
        Hesk::gMap_507BA8.mCamera_X_Idx = static_cast<s16>(c.cameraColumn);
        if (c.otherPath)
        {
            lift->mPathNumber = kPath + 1;
        }
        // Each layer starts as an empty chain holding only the end marker, so the primitives
        // counted afterwards come from this render alone.
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        lift->VRender(mOt);
        s32 quads = 0;
        // Layer 25 is the lift's at full scale. The limit of 10 ends the walk if the chain is
        // broken or runs in a circle.
        for (PrimHeader* p = mOt[25]; p && p != kOrderingTableEnd && quads < 10; p = p->mNext)
        {
            ++quads;
        }
        // The platform and, on the same layer at full scale, its wheel.
        EXPECT_EQ(quads, c.draws ? 2 : 0);
        // The column goes back to 0 before the next lift is made, so that each case starts with
        // the map on the shaft's camera.
        Hesk::gMap_507BA8.mCamera_X_Idx = 0;
        DestroyAll();
    }
}

TEST_F(HeskLiftPointTest, EveryLiftAndRopeRowNamesAFrameTableOfTheLiftsFilesThatFitsItsSize)
{
    LoadRecords({});
    // 809 and 810 are the rope rows. 900 to 914 are the platforms, wheels and pulleys named in the
    // level table, five of each.
    std::vector<s32> ids = {809, 810};
    for (s32 id = 900; id <= 914; ++id)
    {
        ids.push_back(id);
    }
    for (const s32 id : ids)
    {
        SCOPED_TRACE(id);
        const FlatAnimRecord row = AnimRec_Hesk(id);
        u8** res = Hesk::ResourceManager::GetLoadedResource_4554F0(Hesk::ResourceManager::Resource_Anim,
                                                                  static_cast<u32>(row.mResourceId), 1, 0);
        ASSERT_NE(res, nullptr);
        // Init gets the row's own offset and greatest size, and must return 1 before any frame
        // header can be read through the animation.
        Hesk::Animation anim;
        ASSERT_EQ(anim.Init_402D20(row.mFrameTableOffset, Hesk::gObjList_animations_505564, nullptr,
                                   static_cast<u16>(row.mMaxW), static_cast<u16>(row.mMaxH), res, 1, 0, 0),
                  1);
        const FrameInfoHeader* info = anim.Get_FrameHeader_403A00(0);
        const FrameHeader* frame = anim.FrameHeaderOf(info);
        EXPECT_EQ(frame->mWidth, row.mMaxW);
        EXPECT_EQ(frame->mHeight, row.mMaxH);
        // The animation is a local object that was given the shared animation list, so it is
        // cleaned up before it goes out of scope.
        anim.VCleanUp_403F40();
    }
}

TEST_F(HeskLiftPointTest, DestroyingTheLiftLetsGoOfItsRopesAndGivesBackTheStopUnderIt)
{
    LiftPoint* lift = ShaftLiftAt(1);
    // Both flags are set by hand, so the check at the end proves that the destructor cleared them
    // and not that they were clear all along.
    Stop(1)->mFlags |= Hesk::Path_TLV::kFlagCreated | Hesk::Path_TLV::kFlagUsedUp;
    ASSERT_EQ(Ropes().size(), 2u);
    // The lift leaves the object list before it is freed, because Ropes() walks that list right
    // afterwards.
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(lift);
    lift->Vdtor(1);
    // The ropes are still in the list: the lift marks them dead and drops its reference, but does
    // not free them itself.
    for (Hesk::Rope* rope : Ropes())
    {
        EXPECT_TRUE(rope->IsDead());
        EXPECT_EQ(rope->mRefCount, 0);
    }
    EXPECT_EQ(Stop(1)->mFlags & (Hesk::Path_TLV::kFlagCreated | Hesk::Path_TLV::kFlagUsedUp), 0);
}

TEST_F(HeskLiftPointTest, ARiderStandingOnTheLiftIsCarriedOnItsLineAndKeepsItAfterTheDeathReset)
{
    LiftPoint* lift = ShaftLiftAt(0);
    auto* rider = Make<Fixtures::HeskStandingBox>(FP_GetExponent(lift->mPosX) + 5, 100);
    auto* bystander = Make<Fixtures::HeskStandingBox>(FP_GetExponent(lift->mPosX) - 5, 100);
    // The rider is attached as a landing would do it, which raises the rider count and the
    // reference count. The bystander stands at the same height but makes no such call, so the lift
    // must leave it behind.
    rider->OnTrapDoorIntersection_401C10(lift);
    ASSERT_EQ(rider->mPlatform, lift);
    EXPECT_EQ(lift->mRiderCount, 1);
    EXPECT_EQ(lift->mRefCount, 1);
    Hesk::Event_Broadcast_417220(Hesk::kEventDeathReset, rider);
    Hesk::Events_Reset_Active_417320();
    for (s32 i = 0; i < 5; ++i)
    {
        lift->Move_435740({}, FP(4), 0);
        Frame();
        // The rider's feet follow the platform line and not the lift's own y, which differs by the
        // line's offset. Five frames of 4 take the line from 100 to 120.
        EXPECT_EQ(rider->mPosY, FP(lift->mPlatformLine->mRect.y)) << "frame " << i;
    }
    EXPECT_EQ(lift->mPlatformLine->mRect.y, 120);
    EXPECT_EQ(bystander->mPosY, FP(100)) << "not riding";
    EXPECT_FALSE(lift->IsDead()) << "its rider holds it";

    // The rider's own end detaches it; after the death reset, the lift then goes.
    mObjects.erase(std::find(mObjects.begin(), mObjects.end(), rider));
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(rider);
    // The rider's destructor gives back both counts. The first death reset found the lift with a
    // rider, so a second one is broadcast below to show that nothing else was keeping it.
    rider->Vdtor(1);
    EXPECT_EQ(lift->mRiderCount, 0);
    EXPECT_EQ(lift->mRefCount, 0);
    Hesk::Event_Broadcast_417220(Hesk::kEventDeathReset, lift);
    Hesk::Events_Reset_Active_417320();
    Frame();
    EXPECT_TRUE(lift->IsDead());
}

TEST_F(HeskLiftPointTest, ALiftWhoseRopesCouldNotBeMadeWorksWithoutThem)
{
    LoadRecords({Fixtures::HeskRecordOfType(Hesk::TlvTypes::Pulley_35, 120, 40, 130, 50), StopRecord(100, kTop),
                 StopRecord(300, kBottom)});
    // The hook refuses by size, so only the ropes fail while the lift itself is still allocated.
    Hesk::gHeskAllocationRefusalForTests = [](u64 size) { return size == sizeof(Hesk::Rope); };
    LiftPoint* lift = MakeLift(2);
    // Taken off at once, since the hook is global and would refuse ropes to the tests that follow.
    Hesk::gHeskAllocationRefusalForTests = nullptr;
    EXPECT_EQ(lift->mLeftRope, nullptr);
    EXPECT_EQ(lift->mRightRope, nullptr);
    EXPECT_TRUE(Ropes().empty());
    EXPECT_NE(lift->mStopFlags & LiftPoint::kHasPulley, 0);
    // Moving, arriving and drawing all have to cope with null ropes, so each frame does both an
    // update and a render. The way from 300 to 100 takes 50 frames of the 100 allowed.
    for (s32 i = 0; i < 100 && !lift->IsStoppedAtTop(); ++i)
    {
        lift->Move_435740({}, FP(-4), 0);
        Frame();
        lift->VRender(mOt);
    }
    EXPECT_TRUE(lift->IsStoppedAtTop());
}

TEST_F(HeskLiftPointTest, ALiftWhoseWheelFailedIsDeadDoesNothingAndFreesOnlyItsPlatform)
{
    LoadRecords({StopRecord(200, kMiddle)}, false);
    LiftPoint* lift = MakeLift(0);
    EXPECT_TRUE(lift->IsDead());
    EXPECT_TRUE(lift->mFlags.Get(Hesk::BaseGameObject::kListAddFailed));
    EXPECT_TRUE(Ropes().empty());
    const FixedPoint y = lift->mPosY;
    // Every call made on a failed lift must return before it uses the wheel or the ropes, which
    // were not set up. The unchanged y shows that not even the speed of 4 took effect.
    lift->Move_435740({}, FP(4), 0);
    lift->VUpdate();
    lift->VRender(mOt);
    lift->VScreenChanged();
    EXPECT_EQ(lift->mPosY, y);
    EXPECT_TRUE(Sounds().empty());
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(lift);
    // The destructor runs on a half-built lift, and reaching the end of the test is the check: it
    // must not release parts that were never made.
    lift->Vdtor(1);
}

TEST_F(HeskLiftPointTest, TheFactoryMakesTheLiftAtTheStopWhereItStartsAndGivesItsRecordBackWhenItGoes)
{
    LoadRecords({StopRecord(100, kTop, 6), StopRecord(200, kMiddle, 6, 1)});
    // The fourth argument of the second stop marks it as the one where the lift starts. The
    // factory is called for that record, so the line must lie at its 200 and not at the 100 of the
    // first stop.
    Hesk::Factory_LiftPoint_4820F0(Record(1), &Hesk::gMap_507BA8, InfoOf(Record(1)),
                                   static_cast<s16>(Hesk::LoadMode::Construct_0));
    LiftPoint* lift = nullptr;
    // The factory's result is found by type in the object list, as the test gets no pointer from
    // the call.
    for (s32 i = 0; i < Hesk::gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        if (Hesk::gBaseGameObject_list_9F2DF0->ItemAt(i)->mTypeId == Hesk::Types::eLiftPoint_51)
        {
            lift = static_cast<LiftPoint*>(Hesk::gBaseGameObject_list_9F2DF0->ItemAt(i));
        }
    }
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->mLiftId, 6);
    EXPECT_EQ(lift->mPlatformLine->mRect.y, 200);
    EXPECT_TRUE(lift->IsStoppedAtMiddle());
    // The factory was called directly here, so the test sets the created flag itself to have
    // something for the destructor to clear.
    Record(1)->mFlags |= Hesk::Path_TLV::kFlagCreated;
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(lift);
    lift->Vdtor(1);
    EXPECT_EQ(Record(1)->mFlags & Hesk::Path_TLV::kFlagCreated, 0);
}

TEST_F(HeskLiftPointTest, AStopRecordShorterThanItsLayoutIsRefusedNamingIt)
{
    Fixtures::HeskPathRecord shortStop = StopRecord(200, kMiddle);
    // A full stop record has 10 bytes of fields after the 24-byte head, 34 in all. With the fields
    // cut to 6 it is 30 long, and both numbers must be in the message.
    shortStop.fields.resize(6);
    LoadRecords({shortStop});
    const std::string fatal = Fixtures::FatalOf([&] { Hesk::LiftPointRecord(Record(0)); });
    EXPECT_NE(fatal.find("Path_LiftPoint record of type 8"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("is 30 bytes long; it needs 34"), std::string::npos) << fatal;
}

} // namespace

} // namespace HeskLiftPointTests
