/*
 * Exercises the event table through its broadcast, read, range, cancel and reset functions. The
 * table has two halves: sEventsToUse_5BC1D4 picks the one that readers see, and a broadcast writes
 * its source object into the other, in the slot for its kind. Events_Reset_Active_422DA0 stands
 * for a frame boundary here and swaps the halves, so a test broadcasts, swaps, then reads. Table,
 * index, verbose switch and debug messages are globals, which the fixture resets around each test.
 * Some tests write slots directly to get layouts that broadcasts would reach only over several
 * frames.
 */
#include "Events/Events.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Menus/DebugMsg.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace EventsTests {

namespace {

// A source that derives straight from BaseGameObject, for the case where an event exists but its
// source is not an animated object.
class PlainObject final : public BaseGameObject
{
public:
    ~PlainObject() override = default;
};

// Objects are made without an object list (they carry kListAddFailed) and deleted after the test.
class EventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static_ObjectIds_init_43EC30();
        // The list global is set aside and nulled so that objects made by a test join no list.
        // Ownership then lies with mCreated alone.
        mSavedList = gBaseGameObject_list_BB47C4;
        gBaseGameObject_list_BB47C4 = nullptr;
        Events_Reset_422D70();
        sVerboseEvents = 0;
        sDebugConsoleMessages.clear();
    }

    void TearDown() override
    {
        // The deletes run before the saved list is put back, so the objects go under the same null
        // list they were made under.
        for (BaseGameObject* pObj : mCreated)
        {
            delete pObj;
        }
        Events_Reset_422D70();
        sVerboseEvents = 0;
        sDebugConsoleMessages.clear();
        gBaseGameObject_list_BB47C4 = mSavedList;
    }

    // The fixture owns the result: a test must not delete it, or TearDown would delete it a second
    // time. The range cases also count on the constructor leaving kDrawable set, as nothing here
    // sets it.
    BaseAnimatedWithPhysicsGameObject* MakeAnimated(s32 x, s32 y, s16 scale)
    {
        auto* pObj = mivo_new<BaseAnimatedWithPhysicsGameObject>();
        pObj->BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        pObj->mPosX = FP_FromInteger(x);
        pObj->mPosY = FP_FromInteger(y);
        pObj->mScale = scale;
        mCreated.push_back(pObj);
        return pObj;
    }

    PlainObject* MakePlain()
    {
        auto* pObj = mivo_new<PlainObject>();
        pObj->BaseGameObject_ctor_4DBFA0(0, 0);
        mCreated.push_back(pObj);
        return pObj;
    }

    // Walks both halves directly, because Event_Get_422C00 sees just the half being read and would
    // miss an entry waiting for the next frame.
    static bool TableIsEmpty()
    {
        for (const EventHalf& half : sEventPtrs_5BC124.field_0_events)
        {
            for (BaseGameObject* pSlot : half.field_0_event_ptrs)
            {
                if (pSlot)
                {
                    return false;
                }
            }
        }
        return true;
    }

    std::vector<BaseGameObject*> mCreated;
    DynamicArrayT<BaseGameObject>* mSavedList = nullptr;
};

TEST_F(EventsTest, BroadcastIsSeenOnlyDuringTheNextFrame)
{
    BaseAnimatedWithPhysicsGameObject* pObj = MakeAnimated(10, 20, 0);

    Event_Broadcast_422BC0(kEventLoudNoise, pObj);
    EXPECT_EQ(nullptr, Event_Get_422C00(kEventLoudNoise)) << "visible in the frame it was raised";

    // The swap turns the half that was written into the half that is read. Reading does not
    // consume the entry, so repeated reads in one frame agree.
    Events_Reset_Active_422DA0();
    EXPECT_EQ(pObj, Event_Get_422C00(kEventLoudNoise));
    EXPECT_EQ(nullptr, Event_Get_422C00(kEventAlarm));
    // Still there for every reader of this frame.
    EXPECT_EQ(pObj, Event_Get_422C00(kEventLoudNoise));

    Events_Reset_Active_422DA0();
    EXPECT_EQ(nullptr, Event_Get_422C00(kEventLoudNoise));
    // The third swap comes back to the half that held pObj. A null here shows that its old entry
    // was emptied on the way round, not merely hidden by the other half.
    Events_Reset_Active_422DA0();
    EXPECT_EQ(nullptr, Event_Get_422C00(kEventLoudNoise));
}

// After the reset, half 0 is read and half 1 is written. pFirst and pSecond both go to the same
// slot of half 1, so one remains; after the swap pThird goes to half 0 and leaves the slot being
// read untouched.
TEST_F(EventsTest, BroadcastsAlternateHalvesFrameByFrame)
{
    BaseAnimatedWithPhysicsGameObject* pFirst = MakeAnimated(0, 0, 1);
    BaseAnimatedWithPhysicsGameObject* pSecond = MakeAnimated(0, 0, 1);
    BaseAnimatedWithPhysicsGameObject* pThird = MakeAnimated(0, 0, 1);

    Event_Broadcast_422BC0(kEventShooting, pFirst);
    Event_Broadcast_422BC0(kEventShooting, pSecond);
    Events_Reset_Active_422DA0();
    EXPECT_EQ(1, sEventsToUse_5BC1D4);
    EXPECT_EQ(pSecond, Event_Get_422C00(kEventShooting)) << "the later broadcast replaces the earlier";

    // Raised while the second was being read: seen in the frame after.
    Event_Broadcast_422BC0(kEventShooting, pThird);
    EXPECT_EQ(pSecond, Event_Get_422C00(kEventShooting));
    Events_Reset_Active_422DA0();
    EXPECT_EQ(0, sEventsToUse_5BC1D4);
    EXPECT_EQ(pThird, Event_Get_422C00(kEventShooting));
}

TEST_F(EventsTest, ResetClearsBothHalvesAndReadsTheFirst)
{
    BaseAnimatedWithPhysicsGameObject* pObj = MakeAnimated(0, 0, 1);
    Event_Broadcast_422BC0(kEventAlarm, pObj);
    Events_Reset_Active_422DA0();
    // The alarm went to half 1 before the swap, so this one goes to half 0. Each half now holds an
    // entry, and a reset that cleared one half would be caught.
    Event_Broadcast_422BC0(kEventPortalOpen, pObj);
    ASSERT_FALSE(TableIsEmpty());
    ASSERT_EQ(1, sEventsToUse_5BC1D4);

    Events_Reset_422D70();
    EXPECT_TRUE(TableIsEmpty());
    EXPECT_EQ(0, sEventsToUse_5BC1D4);
}

// The query matches by grid cell, not by distance. Column 0 takes in x from -374 to 374 and row 0
// takes in y from -259 to 259, so 374 and 375 are one unit apart yet do not match, while -374 and
// 374 do. A scale of -1 matches a source at either scale.
TEST_F(EventsTest, InRangeNeedsTheSameScreenCellAndScale)
{
    struct Case
    {
        const char* what;
        s32 objX, objY;
        s16 objScale;
        FixedPoint x, y;
        s16 scale;
        bool found;
    };
    // Raw values have 65536 steps to a unit, so -374 * 65536 - 0x8000 is -374.5. Dropping the
    // fraction toward zero gives -374, still column 0, where rounding down would give -375 and the
    // column before it. In the same way -375.5 becomes -375, which is outside column 0.
    const Case cases[] = {
        {"same point", 10, 20, 0, FP_FromInteger(10), FP_FromInteger(20), 0, true},
        {"two cells away", 10, 20, 0, FP_FromInteger(kGridMapWidth * 2), FP_FromInteger(kGridMapHeight * 2), 0, false},
        {"other scale", 10, 20, 0, FP_FromInteger(10), FP_FromInteger(20), 1, false},
        {"any scale", 10, 20, 0, FP_FromInteger(10), FP_FromInteger(20), -1, true},
        {"-374 and 374 share cell 0", 374, 20, 1, FP_FromInteger(-374), FP_FromInteger(20), 1, true},
        {"375 starts cell 1", 374, 20, 1, FP_FromInteger(375), FP_FromInteger(20), 1, false},
        {"-259 and 259 share row 0", 10, 259, 1, FP_FromInteger(10), FP_FromInteger(-259), 1, true},
        {"260 starts row 1", 10, 259, 1, FP_FromInteger(10), FP_FromInteger(260), 1, false},
        {"fraction dropped toward zero", 10, 20, 1, FP_FromRaw(-374 * 65536 - 0x8000), FP_FromInteger(20), 1, true},
        {"-375.5 is cell -1", 10, 20, 1, FP_FromRaw(-375 * 65536 - 0x8000), FP_FromInteger(20), 1, false},
        {"same far cell", 1000, 600, 1, FP_FromInteger(800), FP_FromInteger(700), 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Puts the index back to half 0 and drops the last case's event, so a case cannot find an
        // earlier object. Those objects themselves live on until TearDown.
        Events_Reset_422D70();
        BaseAnimatedWithPhysicsGameObject* pObj = MakeAnimated(c.objX, c.objY, c.objScale);
        Event_Broadcast_422BC0(kEventLoudNoise, pObj);
        Events_Reset_Active_422DA0();
        EXPECT_EQ(c.found ? pObj : nullptr, Event_Is_Event_In_Range_422C30(kEventLoudNoise, c.x, c.y, c.scale));
    }
}

TEST_F(EventsTest, InRangeOnlyForAnimatedDrawableSources)
{
    EXPECT_EQ(nullptr, Event_Is_Event_In_Range_422C30(kEventLoudNoise, FP_FromInteger(10), FP_FromInteger(20), -1)) << "no source";

    PlainObject* pPlain = MakePlain();
    Event_Broadcast_422BC0(kEventLoudNoise, pPlain);
    BaseAnimatedWithPhysicsGameObject* pHidden = MakeAnimated(10, 20, 1);
    // The position and the wildcard scale will match this source, which leaves the cleared flag as
    // the sole reason for a null result.
    pHidden->mFlags.Clear(BaseGameObject::kDrawable);
    Event_Broadcast_422BC0(kEventAlarm, pHidden);
    Events_Reset_Active_422DA0();

    // The plain read comes first to prove that the event did arrive. The null from the range query
    // is then due to the kind of source and not to a lost broadcast.
    ASSERT_EQ(pPlain, Event_Get_422C00(kEventLoudNoise));
    EXPECT_EQ(nullptr, Event_Is_Event_In_Range_422C30(kEventLoudNoise, FP_FromInteger(0), FP_FromInteger(0), -1));
    ASSERT_EQ(pHidden, Event_Get_422C00(kEventAlarm));
    EXPECT_EQ(nullptr, Event_Is_Event_In_Range_422C30(kEventAlarm, FP_FromInteger(10), FP_FromInteger(20), -1));

    // The flag is looked at when the query runs, not when the event is raised: setting it now
    // makes the same stored event visible without another broadcast.
    pHidden->mFlags.Set(BaseGameObject::kDrawable);
    EXPECT_EQ(pHidden, Event_Is_Event_In_Range_422C30(kEventAlarm, FP_FromInteger(10), FP_FromInteger(20), -1));
}

TEST_F(EventsTest, CancelClearsTheObjectInBothHalvesOnly)
{
    BaseAnimatedWithPhysicsGameObject* pObj = MakeAnimated(10, 20, 0);
    BaseAnimatedWithPhysicsGameObject* pOther = MakeAnimated(10, 20, 0);
    // Slots are written directly so that one object can sit in both halves and under two kinds at
    // once, next to an entry of pOther that has to survive.
    sEventPtrs_5BC124.field_0_events[0].field_0_event_ptrs[kEventLoudNoise] = pObj;
    sEventPtrs_5BC124.field_0_events[1].field_0_event_ptrs[kEventLoudNoise] = pObj;
    sEventPtrs_5BC124.field_0_events[1].field_0_event_ptrs[kEventScreenShake] = pObj;
    sEventPtrs_5BC124.field_0_events[0].field_0_event_ptrs[kEventAlarm] = pOther;

    Event_Cancel_For_Obj_422DF0(pObj);

    EXPECT_EQ(nullptr, sEventPtrs_5BC124.field_0_events[0].field_0_event_ptrs[kEventLoudNoise]);
    EXPECT_EQ(nullptr, sEventPtrs_5BC124.field_0_events[1].field_0_event_ptrs[kEventLoudNoise]);
    EXPECT_EQ(nullptr, sEventPtrs_5BC124.field_0_events[1].field_0_event_ptrs[kEventScreenShake]);
    EXPECT_EQ(pOther, sEventPtrs_5BC124.field_0_events[0].field_0_event_ptrs[kEventAlarm]);

    // The object in every other slot, from the first and from the second, and in all of them: only
    // its slots are cleared, the last ones past a group of four too.
    for (s32 pattern = 0; pattern < 3; ++pattern)
    {
        for (s32 half = 0; half < 2; ++half)
        {
            for (s32 kind = 0; kind < kEventKindCount; ++kind)
            {
                // Pattern 0 gives pObj the even kinds of half 0 and the odd kinds of half 1,
                // pattern 1 the reverse, and pattern 2 gives it every slot. The same expression is
                // worked out again after the cancel to tell which slots should be null.
                const bool held = pattern == 2 || (kind + half) % 2 == pattern;
                sEventPtrs_5BC124.field_0_events[half].field_0_event_ptrs[kind] = held ? pObj : pOther;
            }
        }
        Event_Cancel_For_Obj_422DF0(pObj);
        for (s32 half = 0; half < 2; ++half)
        {
            for (s32 kind = 0; kind < kEventKindCount; ++kind)
            {
                const bool held = pattern == 2 || (kind + half) % 2 == pattern;
                EXPECT_EQ(held ? nullptr : pOther, sEventPtrs_5BC124.field_0_events[half].field_0_event_ptrs[kind])
                    << "pattern " << pattern << " half " << half << " kind " << kind;
            }
        }
    }
    // pOther still fills slots after the last patterns. Emptying the table here means TearDown
    // deletes the objects with no entries left to them.
    sEventPtrs_5BC124 = {};
}

TEST_F(EventsTest, CancelFindsTheObjectInAnySingleSlotAndInRandomTables)
{
    // The quick look over the whole table must see every slot: the object alone in each one in
    // turn, then tables of the object, another and empty slots at random, against a plain walk.
    BaseAnimatedWithPhysicsGameObject* pObj = MakeAnimated(10, 20, 0);
    BaseAnimatedWithPhysicsGameObject* pOther = MakeAnimated(10, 20, 0);
    // The fixed seed makes the random tables the same on each run, so a failing round number can
    // be reproduced.
    std::mt19937 random(0xE7E7);
    // There are 22 kinds, so the first 44 rounds place pObj alone in one slot each, and 400 random
    // rounds follow.
    for (s32 round = 0; round < 2 * kEventKindCount + 400; ++round)
    {
        BaseGameObject* expected[2][kEventKindCount] = {};
        for (s32 half = 0; half < 2; ++half)
        {
            for (s32 kind = 0; kind < kEventKindCount; ++kind)
            {
                BaseGameObject* held = nullptr;
                if (round < 2 * kEventKindCount)
                {
                    // Slots are numbered through both halves: round 25 is half 1, kind 3, since 1
                    // * 22 + 3 = 25. The rest hold pOther, so a search that merely looks for
                    // non-null entries would not pass for a correct one.
                    held = round == half * kEventKindCount + kind ? pObj : pOther;
                }
                else
                {
                    const u32 draw = random() % 4;
                    // On average a quarter of the slots get pObj, a quarter pOther and half stay
                    // empty.
                    held = draw == 0 ? pObj : draw == 1 ? pOther : nullptr;
                }
                sEventPtrs_5BC124.field_0_events[half].field_0_event_ptrs[kind] = held;
                expected[half][kind] = held == pObj ? nullptr : held;
            }
        }
        Event_Cancel_For_Obj_422DF0(pObj);
        for (s32 half = 0; half < 2; ++half)
        {
            for (s32 kind = 0; kind < kEventKindCount; ++kind)
            {
                ASSERT_EQ(expected[half][kind], sEventPtrs_5BC124.field_0_events[half].field_0_event_ptrs[kind])
                    << "round " << round << " half " << half << " kind " << kind;
            }
        }
    }
    sEventPtrs_5BC124 = {};
}

TEST_F(EventsTest, DestroyedSourceLeavesNoEvent)
{
    // Made without MakeAnimated because this test deletes the object itself and mCreated must not
    // hold it.
    auto* pObj = mivo_new<BaseAnimatedWithPhysicsGameObject>();
    pObj->BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    Event_Broadcast_422BC0(kEventLoudNoise, pObj);
    Events_Reset_Active_422DA0();
    // Broadcast again after the swap, so both halves point at the object when it is deleted. The
    // delete alone has to clear them, with no cancel call from the test.
    Event_Broadcast_422BC0(kEventLoudNoise, pObj);
    ASSERT_EQ(pObj, Event_Get_422C00(kEventLoudNoise));

    delete pObj;
    EXPECT_TRUE(TableIsEmpty());
}

TEST_F(EventsTest, VerboseBroadcastsPushADebugMessageExceptForNoises)
{
    BaseAnimatedWithPhysicsGameObject* pObj = MakeAnimated(0, 0, 1);

    Event_Broadcast_422BC0(kEventLoudNoise, pObj);
    EXPECT_TRUE(sDebugConsoleMessages.empty()) << "verbose events are off";

    sVerboseEvents = 1;
    struct Case
    {
        s32 kind;
        const char* message; // null: none
    };
    // The two quieter noise kinds push nothing even with the switch on. Kind 3 is still reported,
    // with no name after the prefix.
    const Case cases[] = {
        {kEventNoise, nullptr},
        {kEventSuspiciousNoise, nullptr},
        {kEventLoudNoise, "Event: LoudNoise"},
        {kEventScreenShake, "Event: ScreenShake"},
        {3, "Event: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Messages pile up from one broadcast to the next, so the list is emptied for the size
        // check and front() to speak of this case alone.
        sDebugConsoleMessages.clear();
        Event_Broadcast_422BC0(c.kind, pObj);
        if (!c.message)
        {
            EXPECT_TRUE(sDebugConsoleMessages.empty());
            continue;
        }
        ASSERT_EQ(1u, sDebugConsoleMessages.size());
        const DebugConsoleMessage& msg = sDebugConsoleMessages.front();
        EXPECT_EQ(c.message, msg.mText);
        EXPECT_EQ(150, msg.mTimer);
        EXPECT_EQ(0, msg.mRed);
        EXPECT_EQ(0, msg.mGreen);
        EXPECT_EQ(127, msg.mBlue);
    }
}

TEST_F(EventsTest, KindsOutsideTheTableAreRefused)
{
    BaseAnimatedWithPhysicsGameObject* pObj = MakeAnimated(10, 20, 0);
    Fixtures::LogCapture log;

    // Covers both sides of the range: -1 lies just below it and kEventKindCount, which is 22, is
    // the first value past the end. 0x7FFF is the largest signed 16-bit value and 100000 does not
    // fit in 16 bits.
    for (s32 kind : {-1, kEventKindCount, 0x7FFF, 100000})
    {
        SCOPED_TRACE(kind);
        Event_Broadcast_422BC0(kind, pObj);
        Events_Reset_Active_422DA0();
        EXPECT_TRUE(TableIsEmpty());
    }
    EXPECT_TRUE(log.Contains("Event_Broadcast_422BC0 [E] event kind 22 is outside 0..21, ignored"));

    // Readers refuse the same kinds as the broadcast does: they return null and log under their
    // own function name.
    EXPECT_EQ(nullptr, Event_Get_422C00(kEventKindCount));
    EXPECT_EQ(nullptr, Event_Get_422C00(-1));
    EXPECT_EQ(nullptr, Event_Is_Event_In_Range_422C30(kEventKindCount, FP_FromInteger(10), FP_FromInteger(20), -1));
    EXPECT_TRUE(log.Contains("Event_Get_422C00 [E] event kind -1 is outside 0..21"));
}

} // namespace

} // namespace EventsTests
