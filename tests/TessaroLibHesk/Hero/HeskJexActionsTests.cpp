// What the first game's hero can do where he stands: the action button at wells, levers and the
// grenade machine, the hoist, the door and well entries from a run, the ring rope in reach, and
// what he picks up or slaps.
#include "Hazards/HeskBaseThrowable.hpp"
#include "Hazards/HeskBoomMachine.hpp"
#include "Hazards/HeskThrowableTotalIndicator.hpp"
#include "Mechanisms/HeskDoor.hpp"
#include "Mechanisms/HeskLever.hpp"
#include "Mechanisms/HeskPullRingRope.hpp"
#include "TessaroLibHesk/Hero/HeskJexMotionWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace HeskJexActionsTests {

namespace {

using namespace HeskJexMotionTestSupport;
using Fixtures::HeskPathRecord;
using Hesk::Jex;

// An object of the base over a rectangle the test gives.
template <class TBase>
class Boxed : public TBase
{
public:
    // The point index is ignored: whichever rectangle the game asks for, it gets the one the test
    // has set.
    PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 /*pointIndex*/) override
    {
        *out = mRect;
        return out;
    }
    PSX_RECT mRect = {};
};

// Keeps the argument of each pull instead of moving anything, so a test sees both how often the
// lever was pulled and from which side: 1 when the hero faces right, 0 when he faces left.
class TestLever : public Boxed<Hesk::Lever>
{
public:
    s16 VPull(s16 pulledFromLeft) override
    {
        mPulls.push_back(pulledFromLeft);
        return 1;
    }
    std::vector<s16> mPulls;
};

// The test decides through mLit whether the button is on, and mPresses counts how often the game
// then pressed it.
class TestMachine : public Boxed<Hesk::BoomMachine>
{
public:
    s16 VIsButtonOn() override { return mLit; }
    void VHandleButton() override { ++mPresses; }
    s16 mLit = 0;
    s32 mPresses = 0;
};

// Answers with the state the test gives it, closed unless told otherwise.
class TestDoor : public Boxed<Hesk::Door>
{
public:
    s16 VIsOpen() override { return mOpen; }
    s16 mOpen = 0;
};

using TestRope = Boxed<Hesk::PullRingRope>;

// Anything the hero can pick up or slap, with its count.
class TestItem : public Hesk::BaseThrowable
{
public:
    // This is the amount a pick-up adds to the hero's own count.
    s16 VGetCount() override { return mCount; }
    void VOnPickUpOrSlapped() override { ++mTaken; }
    s16 mCount = 0;
    s32 mTaken = 0;
};

// Stands outside the fixture because the observer that fills it captures nothing and so cannot
// reach a fixture's members.
std::vector<IndicatorCall> sIndicators;

// The fields are the raw bytes after the record's common part, two to a word with the low byte
// first: {0, 0, 1, 0} is the word 0 and then the word 1. Left out, the record ends before its
// first field.
HeskPathRecord Tlv(s16 type, s16 x1, s16 y1, s16 x2, s16 y2, std::vector<u8> fields = {})
{
    return HeskPathRecord{type, 0, x1, y1, x2, y2, 0, std::move(fields), std::nullopt};
}

class HeskJexActionsTest : public HeskJexMotionTest
{
protected:
    void SetUp() override
    {
        HeskJexMotionTest::SetUp();
        sIndicators.clear();
        Hesk::gThrowableTotalIndicatorObserverForTests = [](FixedPoint x, FixedPoint y, s16 layer, FixedPoint scale,
                                                            s16 count, s16 fade) {
            sIndicators.push_back({x, y, layer, scale, count, fade});
        };
    }

    void TearDown() override
    {
        // The objects go before the base fixture is torn down, since taking them out works on the
        // game's object list.
        ClearObjects();
        Hesk::gThrowableTotalIndicatorObserverForTests = nullptr;
        // The pick-up test writes this global, so it is put back for whichever test runs next.
        Hesk::bThrowableIndicatorExists_504C70 = 0;
        HeskJexMotionTest::TearDown();
    }

    // An animated object of the type over the rectangle, at (x, y), in the object list.
    template <class T>
    T* Object(Hesk::Types type, PSX_RECT rect, s32 x = 0, s32 y = 0)
    {
        // T needs an mRect, so it has to be one of the Boxed types. The fields are filled in after
        // the constructor function has run, so that nothing it sets can replace them.
        T* obj = Hesk::hesk_new<T>();
        obj->ctor_417C10();
        obj->mTypeId = type;
        obj->mRect = rect;
        obj->mPosX = FP(x);
        obj->mPosY = FP(y);
        // Noted here so that ClearObjects can find it again; the caller must not use the pointer
        // after that.
        mMade.push_back(obj);
        return obj;
    }

    // A living object of the type that the hero's pick-up may find over the rectangle.
    TestItem* Item(Hesk::Types type, FixedPoint left, FixedPoint top, FixedPoint right, FixedPoint bottom,
                   bool pickable = true)
    {
        // Made by the base fixture's Make and not noted in mMade, so ClearObjects leaves it alone.
        // A test that makes several items in turn has to take the earlier ones out of the search
        // itself.
        TestItem* item = Make<TestItem>(0, 0);
        item->mTypeId = type;
        item->mFlags.SetTo(Hesk::BaseGameObject::kCanBePickedUp, pickable);
        // The pick-up rectangle is in fixed point and separate from the bounding rectangle that
        // the Boxed types answer with.
        item->mPickupLeft = left;
        item->mPickupTop = top;
        item->mPickupRight = right;
        item->mPickupBottom = bottom;
        return item;
    }

    // Can be called at any time, also with nothing made. Tests with a table call it after each
    // row, and TearDown calls it once more for what is left.
    void ClearObjects()
    {
        for (Hesk::BaseGameObject* obj : mMade)
        {
            // Out of the list first, so that the list never holds an object that has already been
            // destroyed.
            Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(obj);
            obj->Vdtor(1);
        }
        // Without this the next call would destroy the same objects a second time.
        mMade.clear();
    }

    std::vector<Hesk::BaseGameObject*> mMade;
};

// ---- The action button ----

// The records under the hero are walked in their order: a well takes him, a lever record's end
// pulls the lever one grid beyond it when he faces it, and the grenade machine's record ends the
// walk at its machine.
TEST_F(HeskJexActionsTest, TheActionButtonActsOnTheRecordsInTheirOrder)
{
    const s16 y = kFloorY;
    const struct Case
    {
        const char* what;
        std::vector<HeskPathRecord> records;
        // The scale sets how near the record's end must be. At full size with the hero at 500, an
        // end at 476 or 524 is 24 away and counts, while 475 or 525 is 25 away and does not. At
        // half size 488 counts, 12 away, and 487 does not, 13 away.
        FixedPoint scale;
        // The row at 500.5 shows that the fraction is dropped: to an end at 525 the true distance
        // is 24.5, which would be near enough, but from the whole pixel 500 it is 25 and the lever
        // stays unpulled.
        FixedPoint x;
        bool facingLeft;
        // A lever whose rectangle is only the point (leverX, y - 5), and where it stands.
        std::optional<s32> leverX;
        // 36 is what comes back when no record acts, 101 is the lever pull, 77 the local well and
        // 80 the express well.
        s16 motion;
        // The pulls the lever should have seen; empty where there is no lever or where it must be
        // left alone.
        std::vector<s16> pulls;
        // In this table only the wells leave their record as the hero's current one. A pulled
        // lever leaves it null.
        std::optional<s16> tlvType;
    } cases[] = {
        {"nothing here", {}, kFullScale, FP(500), false, {}, 36, {}, {}},
        {"a local well", {Tlv(11, 480, 200, 520, 310, {1, 0})}, kFullScale, FP(500), false, {}, 77, {}, s16{11}},
        {"an express well", {Tlv(45, 480, 200, 520, 310, {0, 0})}, kFullScale, FP(500), true, {}, 80, {},
         s16{45}},
        {"a lever record's left end, facing right",
         {Tlv(26, 476, 280, 700, 310)}, kFullScale, FP(500), false, 525, 101, {1}, {}},
        {"a lever record's left end, facing left",
         {Tlv(26, 476, 280, 700, 310)}, kFullScale, FP(500), true, 475, 36, {}, {}},
        {"a lever record's right end, facing left",
         {Tlv(26, 300, 280, 524, 310)}, kFullScale, FP(500), true, 475, 101, {0}, {}},
        {"a lever record's right end, facing right",
         {Tlv(26, 300, 280, 524, 310)}, kFullScale, FP(500), false, 525, 36, {}, {}},
        {"a lever record's middle walks on", {Tlv(26, 475, 280, 525, 310), Tlv(11, 480, 200, 520, 310, {0, 0})},
         kFullScale, FP(500), false, 525, 77, {}, s16{11}},
        {"a lever record's end without its lever walks on",
         {Tlv(26, 476, 280, 700, 310), Tlv(11, 480, 200, 520, 310, {0, 0})}, kFullScale, FP(500), false, {}, 77,
         {}, s16{11}},
        {"the end counts whole pixels", {Tlv(26, 300, 280, 525, 310)}, kFullScale, FP(500) + FP_FromRaw(0x8000),
         true, 475, 36, {}, {}},
        {"a half grid's end at half size", {Tlv(26, 488, 280, 700, 310)}, kHalfScale, FP(500), false, 513, 101,
         {1}, {}},
        {"beyond a half grid's end at half size", {Tlv(26, 487, 280, 700, 310)}, kHalfScale, FP(500), false, 513,
         36, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Loaded afresh for each row, so the records of the row before cannot act.
        LoadPath({Floor()}, c.records);
        TestLever* lever = nullptr;
        if (c.leverX)
        {
            const s16 lx = static_cast<s16>(*c.leverX);
            // A rectangle of one point leaves no slack: the lever is found only if the game looks
            // one grid ahead of the hero, 25 pixels at full size and 13 at half, and 5 above the
            // floor.
            lever = Object<TestLever>(Hesk::Types::eLever_97, {lx, static_cast<s16>(y - 5), lx, static_cast<s16>(y - 5)},
                                      *c.leverX, y);
        }
        Jex* hero = Hero(c.scale);
        hero->mPosX = c.x;
        Face(hero, c.facingLeft);
        // The motion is the return value, so the test reads it there and not from the hero's
        // current motion.
        EXPECT_EQ(hero->HandleDoAction_429A70(), c.motion);
        // A row without a lever compares two empty lists, so its pulls must be left empty.
        EXPECT_EQ(lever ? lever->mPulls : std::vector<s16>{}, c.pulls);
        EXPECT_EQ(hero->mCurrentTlv ? std::optional<s16>{hero->mCurrentTlv->mTlvType} : std::nullopt, c.tlvType);
        // Must come after the checks, because it destroys the lever they read. Left in the list,
        // the lever could be found by the next row.
        ClearObjects();
    }
}

TEST_F(HeskJexActionsTest, TheGrenadeMachinesRecordEndsTheWalkAtItsMachine)
{
    const struct Case
    {
        const char* what;
        bool machine;
        // What the machine answers when asked whether its button is on. Only a lit one is pressed.
        s16 lit;
        FixedPoint scale;
        s16 motion;
        s32 presses;
    } cases[] = {
        {"a lit machine", true, 1, kFullScale, 90, 1},
        {"a lit machine at half size", true, 1, kHalfScale, 90, 1},
        {"a dark machine", true, 0, kFullScale, 36, 0},
        {"no machine", false, 0, kFullScale, 36, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The well after the machine's record is never reached.
        LoadPath({Floor()}, {Tlv(97, 480, 200, 520, 310), Tlv(11, 480, 200, 520, 310, {0, 0})});
        TestMachine* machine = nullptr;
        if (c.machine)
        {
            // The height above the floor shrinks with the scale, and the result is cut to a whole
            // pixel because the rectangle holds whole numbers.
            const s16 my = static_cast<s16>(FP_GetExponent(FP(kFloorY) - Scaled(c.scale, 25)));
            machine = Object<TestMachine>(Hesk::Types::eBoomMachine_41, {kHeroX, my, kHeroX, my});
            machine->mLit = c.lit;
        }
        Jex* hero = Hero(c.scale);
        // A dark or absent machine gives 36. Had the walk gone on to the well record behind it,
        // the answer would be 77.
        EXPECT_EQ(hero->HandleDoAction_429A70(), c.motion);
        EXPECT_EQ(machine ? machine->mPresses : 0, c.presses);
        ClearObjects();
    }
}

// ---- The hoist ----

// A hoist starts wherever it is asked for; a record of his size sets its length by its height and
// makes him turn first when he faces away from its grab side.
TEST_F(HeskJexActionsTest, TheHoistIsShortUpTo95TimesTheScaleAndTurnsToTheGrabSide)
{
    const struct Case
    {
        const char* what;
        // The limit for the short hoist follows the scale. At full size 95 is still short, motion
        // 16, and 96 is long, motion 99. At half size the limit is 47.5, so 47 is short and 48 is
        // long.
        FixedPoint scale;
        // The record's width must suit the hero's size: 30 fits at full size and 15 at half, while
        // 18 and 19 are turned down. A record turned down is not taken and the short hoist starts
        // all the same.
        s16 width;
        s16 height;
        // With 0 a hero facing right has to turn, with 1 a hero facing left has to, and with 2
        // neither does.
        s16 grab;
        bool facingLeft;
        s16 motion;
        // When he has to turn, motion 2 comes first and the hoist waits here, 16 for a short one
        // and 99 for a long one. Otherwise it keeps the -1 written before the call.
        s16 next;
        bool takesRecord;
    } cases[] = {
        {"95 high", kFullScale, 30, 95, 1, false, 16, -1, true},
        {"96 high", kFullScale, 30, 96, 1, false, 99, -1, true},
        {"47 high at half size", kHalfScale, 15, 47, 1, false, 16, -1, true},
        {"48 high at half size", kHalfScale, 15, 48, 1, false, 99, -1, true},
        {"facing away", kFullScale, 30, 95, 0, false, 2, 16, true},
        {"facing away from a long one", kFullScale, 30, 120, 1, true, 2, 99, true},
        {"either side", kFullScale, 30, 120, 2, true, 99, -1, true},
        {"too narrow at full size", kFullScale, 18, 95, 1, false, 16, -1, false},
        {"too wide at half size", kHalfScale, 19, 40, 1, false, 16, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const s16 bottom = kFloorY + 5;
        // The record grows upwards from 5 below the floor, so a height of 95 puts its top 90 above
        // the floor. The hero stands 5 inside its left edge whatever the width. The grab side is
        // the second word of the fields.
        LoadPath({Floor()}, {Tlv(3, kHeroX - 5, static_cast<s16>(bottom - c.height),
                                    static_cast<s16>(kHeroX - 5 + c.width), bottom, {0, 0, static_cast<u8>(c.grab), 0})});
        Jex* hero = Hero(c.scale);
        Face(hero, c.facingLeft);
        // A value that is none of the expected motions, so that a row can tell "left alone" from
        // "set".
        hero->mNextMotion = -1;
        hero->TryHoist_423420();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mNextMotion, c.next);
        EXPECT_EQ(hero->mCurrentTlv != nullptr, c.takesRecord);
    }

    // With no records at all the result is the same as for a record of the wrong size.
    LoadPath({Floor()}, {});
    Jex* hero = Hero();
    hero->TryHoist_423420();
    EXPECT_EQ(hero->mCurrentMotion, 16) << "without any record";
}

// ---- Doors and wells ----

// The first door object whose rectangle meets the hero's decides, edges touching; without one
// the door counts as open.
TEST_F(HeskJexActionsTest, TheDoorNearTheHeroDecidesWhetherItIsOpen)
{
    Jex* probe = Hero();
    PSX_RECT hero = {};
    // The rectangle comes from the hero himself, so the rows below hold whatever his size is.
    probe->VGetBoundingRect(&hero, 1);
    // Here w and h hold the right and bottom coordinates, not a width and a height. A gap of 0
    // puts the door's left edge on the hero's right edge, which still meets him; a gap of 1 misses
    // him, and the closed door no longer matters.
    const auto right = [&](s16 gap) {
        return PSX_RECT{static_cast<s16>(hero.w + gap), hero.y, static_cast<s16>(hero.w + gap + 30), hero.h};
    };
    const struct Case
    {
        const char* what;
        // Each door's open state and rectangle, made in this order, so the first pair is also the
        // first door the game comes to.
        std::vector<std::pair<s16, PSX_RECT>> doors;
        s16 open;
    } cases[] = {
        {"no door", {}, 1},
        {"a closed door over him", {{0, hero}}, 0},
        {"an open door over him", {{1, hero}}, 1},
        {"a closed door touching his edge", {{0, right(0)}}, 0},
        {"a closed door a pixel away", {{0, right(1)}}, 1},
        {"an open door first, then a closed one", {{1, hero}, {0, hero}}, 1},
        {"a closed door away, then an open one", {{0, right(5)}, {1, hero}}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const auto& [open, rect] : c.doors)
        {
            Object<TestDoor>(Hesk::Types::eDoor_21, rect)->mOpen = open;
        }
        // The same hero serves all rows, so only the doors differ between them.
        EXPECT_EQ(probe->NearDoorIsOpen(), c.open);
        ClearObjects();
    }
}

TEST_F(HeskJexActionsTest, AWellRecordTooShortForItsScaleWordIsFatal)
{
    // The local and the express well each read a word of their record, so both have to notice that
    // it is missing.
    for (const s16 type : {11, 45})
    {
        SCOPED_TRACE(testing::Message() << "type " << type);
        // No field bytes are given, so the record stops where the word for the scale should begin.
        LoadPath({Floor()}, {Tlv(type, 480, 200, 520, 310)});
        Jex* hero = Hero();
        AtFrame(hero, 4);
        Hold(Keys::kUp);
        // The fatal error is caught and handed back as text. Without one the text would lack the
        // words looked for below and the test would fail.
        const std::string message = Fixtures::FatalOf([&] { hero->RunTryEnterWell_425880(); });
        EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    }
}

// ---- The ring rope ----

// A ring rope is in reach from 80 (times the scale) below its y, with the hero strictly inside
// its rectangle's width.
TEST_F(HeskJexActionsTest, TheRingRopeIsInReachFrom80BelowAndStrictlyWithinItsWidth)
{
    // The reach is measured from the rope's own y and not from its rectangle, which ends at 150:
    // at full size it goes down to 200 + 80 = 280, at half size to 200 + 40 = 240.
    const s32 ropeY = 200;
    const struct Case
    {
        FixedPoint scale;
        // The rope's rectangle runs from 480 to 520. Exactly on either edge he misses it, and one
        // smallest step inwards he has it.
        FixedPoint x;
        // The smallest fixed-point step below the limit is already out of reach, while a hero 300
        // above the rope's y is still found.
        FixedPoint y;
        bool found;
    } cases[] = {
        {kFullScale, FP(500), FP(ropeY + 80), true},
        {kFullScale, FP(500), FP(ropeY + 80) + FP_FromRaw(1), false},
        {kFullScale, FP(500), FP(ropeY - 300), true},
        {kHalfScale, FP(500), FP(ropeY + 40), true},
        {kHalfScale, FP(500), FP(ropeY + 41), false},
        {kFullScale, FP(480), FP(ropeY), false},
        {kFullScale, FP(480) + FP_FromRaw(1), FP(ropeY), true},
        {kFullScale, FP(520), FP(ropeY), false},
        {kFullScale, FP(520) - FP_FromRaw(1), FP(ropeY), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << FP_GetDouble(c.scale) << " at " << FP_GetDouble(c.x) << ", "
                                        << FP_GetDouble(c.y));
        // A rope beside him comes first in the list.
        Object<TestRope>(Hesk::Types::ePullRingRope_68, {600, 100, 640, 150}, 620, ropeY);
        TestRope* rope = Object<TestRope>(Hesk::Types::ePullRingRope_68, {480, 100, 520, 150}, 500, ropeY);
        Jex* hero = Hero(c.scale);
        // Hero puts him at the usual place, so the row's position is written afterwards.
        hero->mPosX = c.x;
        hero->mPosY = c.y;
        // Compared with the very rope and not just with null, so that taking the one beside him
        // would fail as well.
        EXPECT_EQ(hero->GetPullRope_422580(), c.found ? rope : nullptr);
        ClearObjects();
    }
}

// ---- Picking up and slapping ----

// The first object that can be picked up with the point inside its rectangle (edges included)
// is held; bombs are slapped, a mine is let be, throwables are picked up and counted.
TEST_F(HeskJexActionsTest, WhatLiesAtThePointIsPickedUpSlappedOrLetBe)
{
    const struct Case
    {
        const char* what;
        Hesk::Types type;
        bool pickable;
        // Nonzero makes him act at once. For meat that means motion 19 with the item taken and not
        // held, where a rock with 0 gives motion 149 and is held. A bomb gives motion 127 either
        // way but is held only with 0.
        s16 actNow;
        // With an indicator already up no second one is made, but the count still rises.
        bool indicatorShown;
        // 21 is the motion he starts in, so 21 here means that nothing was started.
        s16 motion;
        bool held;
        // He starts with 2 and the item holds 3, so a throwable picked up gives 5 and anything
        // else leaves 2. The count rises at once, even when the item is only held so far.
        s8 count;
        bool taken;
        bool indicator;
    } cases[] = {
        {"a timed mine", Hesk::Types::eTimedMine_8, true, 0, false, 127, true, 2, false, false},
        {"an unexploded bomb, at once", Hesk::Types::eUXB_99, true, 1, false, 127, false, 2, false, false},
        {"a mine", Hesk::Types::eMine_57, true, 0, false, 21, false, 2, false, false},
        {"a mine, at once", Hesk::Types::eMine_57, true, 1, false, 21, false, 2, false, false},
        {"a rock", Hesk::Types::eRock_70, true, 0, false, 149, true, 5, false, true},
        {"meat, at once", Hesk::Types::eMeat_54, true, 1, false, 19, false, 5, true, true},
        {"a grenade with the count shown", Hesk::Types::eGrenade_40, true, 0, true, 149, true, 5, false, false},
        {"a rock that cannot be picked up", Hesk::Types::eRock_70, false, 1, false, 21, false, 2, false, false},
    };
    const FixedPoint x = FP(520);
    const s32 y = kFloorY - 5;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sIndicators.clear();
        Hesk::bThrowableIndicatorExists_504C70 = c.indicatorShown ? 1 : 0;
        // The point lies on the item's corner.
        TestItem* item = Item(c.type, x, FP(y), x + FP(10), FP(y + 10), c.pickable);
        item->mCount = 3;
        Jex* hero = Hero();
        hero->mCurrentMotion = 21;
        hero->mThrowableCount = 2;
        // The layer and the scale are given values here because the indicator is expected to carry
        // them on.
        hero->mAnimation.mRenderLayer = 27;
        hero->mAnimation.mSpriteScale = kFullScale;
        // Drops the sounds noted so far, so that Played below reports only those of the pick-up
        // itself.
        ForgetAll();
        hero->PickUpThrowabe_Or_PressBomb_428260(x, y, c.actNow);
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mPickupObject, c.held ? item : nullptr);
        // Holding an item counts as one reference to it, and an item that is taken or let be has
        // none.
        EXPECT_EQ(item->mRefCount, c.held ? 1 : 0);
        EXPECT_EQ(hero->mThrowableCount, c.count);
        EXPECT_EQ(item->mTaken, c.taken ? 1 : 0);
        EXPECT_EQ(Played(), c.taken ? std::vector<PlayedDefinition>{SoundEffect(33, 0)} : std::vector<PlayedDefinition>{});
        // The indicator belongs to the hero and not to the item: it appears at his x, 30 above the
        // floor he stands on, and shows the new total of 5.
        const std::vector<IndicatorCall> indicators =
            c.indicator ? std::vector<IndicatorCall>{{FP(kHeroX), FP(kFloorY - 30), 27, kFullScale, 5, 1}}
                        : std::vector<IndicatorCall>{};
        EXPECT_TRUE(sIndicators == indicators);
        if (hero->mPickupObject)
        {
            // The held reference is given back by hand and the pointer cleared with it, so that
            // the count and the hero agree again.
            --item->mRefCount;
            hero->mPickupObject = nullptr;
        }
        // The item stays in the game beyond its row and the next one lies at the same place, so
        // without this the next search would stop at the old one.
        item->mFlags.Clear(Hesk::BaseGameObject::kCanBePickedUp);
    }
}

TEST_F(HeskJexActionsTest, ThePickUpTakesTheFirstObjectWhoseRectangleHoldsThePoint)
{
    // First in order but starting at 530, so the search has to pass it by rather than take
    // whatever comes first.
    TestItem* away = Item(Hesk::Types::eRock_70, FP(530), FP(280), FP(540), FP(290));
    TestItem* first = Item(Hesk::Types::eRock_70, FP(500), FP(280), FP(520), FP(300));
    // Has the same rectangle as the one before it, so only the order of the two can decide.
    TestItem* second = Item(Hesk::Types::eMeat_54, FP(500), FP(280), FP(520), FP(300));
    Jex* hero = Hero(kHalfScale);
    // The point is the bottom right corner of both rectangles, which checks the two edges that the
    // table above does not.
    hero->PickUpThrowabe_Or_PressBomb_428260(FP(520), 300, 0);
    EXPECT_EQ(hero->mPickupObject, first);
    EXPECT_EQ(away->mRefCount + second->mRefCount, 0);
    ASSERT_EQ(sIndicators.size(), 1u);
    // At half size the 30 becomes 15.
    EXPECT_EQ(sIndicators[0].y, FP(kFloorY) - FP(15)) << "30 above him at his scale";
    --first->mRefCount;
    hero->mPickupObject = nullptr;

    hero = Hero();
    // Any change of motion would show against this value, as it must stay when nothing is found.
    hero->mCurrentMotion = 19;
    hero->PickUpThrowabe_Or_PressBomb_428260(FP(520) + FP_FromRaw(1), 300, 0);
    EXPECT_EQ(hero->mPickupObject, nullptr) << "a sixteenth past the edge is outside";
    EXPECT_EQ(hero->mCurrentMotion, 19);
}

} // namespace

} // namespace HeskJexActionsTests
