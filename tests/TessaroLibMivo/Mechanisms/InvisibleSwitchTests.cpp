/*
 * Tests InvisibleSwitch, a rectangle that waits for the controlled character and, after a delay,
 * changes a switch and may raise an alarm. Make lays out a path with one such record and builds
 * the area, Character or Hero places whoever is controlled, and Step runs one update and moves on
 * the frame counter that the delay is measured by. The area goes from watching to waiting and back
 * to watching once it has fired. The switch, frame counter, controlled character, map and alarm
 * variables are global, so tests set or reset those they depend on between cases.
 */
#include "Mechanisms/InvisibleSwitch.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace InvisibleSwitchTests {

namespace {

using Fixtures::FatalOf;

// The area, in the camera's cell (1, 0).
constexpr s16 kX1 = 450;
constexpr s16 kY1 = 100;
constexpr s16 kX2 = 550;
constexpr s16 kY2 = 150;
constexpr s32 kInsideX = 500;
constexpr s32 kInsideY = 120;

constexpr u16 kSwitch = 40;

class InvisibleSwitchTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // Firing can create alarms, which use these two globals, so their values are kept for the
        // teardown.
        mSavedAlarms = alarmInstanceCount_5C1BB4;
        mSavedAlarmId = sAlarmObjId_550D70;
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        // Restored after the base teardown, so that nothing it does to leftover objects can change
        // the values again.
        alarmInstanceCount_5C1BB4 = mSavedAlarms;
        sAlarmObjId_550D70 = mSavedAlarmId;
    }

    void World(const Fixtures::PathRecordDesc& area)
    {
        UseWorld({}, {{}, {area}});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::InvisibleSwitch_48, 0); }
    s32 Info() { return static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Record())); }

    // The defaults, no alarm and a filter that accepts any size, keep both features out of tests
    // that are not about them.
    InvisibleSwitch* Make(u16 action, s16 delay, s16 alarm = 0, s16 filter = InvisibleSwitch::eAny_2)
    {
        World(Fixtures::InvisibleSwitchRecord(kX1, kY1, kX2, kY2, kSwitch, action, delay, alarm, filter));
        auto* area = mivo_new<InvisibleSwitch>();
        area->ctor_45FA70(Record(), Info());
        return area;
    }

    // The controlled character, at the point.
    LivingWorld::Living* Character(s32 x, s32 y, FixedPoint scale = FP(1))
    {
        // The base class has to be named, because this class's own Make hides the inherited one.
        LivingWorld::Living* character = LivingWorldTest::Make(FP(x), FP(y), scale);
        sControlledCharacter_5C1B8C = character;
        return character;
    }

    Jex* Hero(s32 x, s32 y, s16 motion)
    {
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        hero->mSpriteScale = FP(1);
        hero->mPosX = FP(x);
        hero->mPosY = FP(y);
        hero->mCurrentMotion = motion;
        sActiveHero_5C1B68 = hero;
        // The hero is made both the active hero and the controlled character. A test that wants
        // another creature in control must call Character afterwards, which replaces the second
        // pointer alone.
        sControlledCharacter_5C1B8C = hero;
        return hero;
    }

    // One frame: the area's update, then the frame counter moves on.
    static void Step(InvisibleSwitch* area)
    {
        Frame(area);
        ++sGnFrame_5C1B84;
    }

    static std::vector<Alarm*> Alarms() { return Fixtures::ObjectsOfType<Alarm>(MivoTypes::eAlarm_1); }

private:
    s16 mSavedAlarms = 0;
    s32 mSavedAlarmId = -1;
};

TEST_F(InvisibleSwitchTest, AnAreaKeepsItsRecordsFields)
{
    // The action, delay and alarm differ from their usual values in the other tests, so a field
    // left unread would show.
    InvisibleSwitch* area = Make(3, 7, 1, InvisibleSwitch::eFull_1);
    EXPECT_EQ(area->mSwitchId, kSwitch);
    EXPECT_EQ(area->mAction, 3);
    EXPECT_EQ(area->mDelay, 7);
    EXPECT_EQ(area->mSetOffAlarm, 1);
    EXPECT_EQ(area->mScale, InvisibleSwitch::eFull_1);
    EXPECT_EQ(area->mX1, kX1);
    EXPECT_EQ(area->mY1, kY1);
    EXPECT_EQ(area->mX2, kX2);
    EXPECT_EQ(area->mY2, kY2);
    EXPECT_EQ(area->mState, InvisibleSwitch::eWaitForTrigger_0);
    EXPECT_EQ(area->mTlvInfo, Info());
    EXPECT_FALSE(area->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(area->mFlags.Get(BaseGameObject::kDrawable));
}

TEST_F(InvisibleSwitchTest, ARecordTooShortForItsLastFieldIsFatalAndBuildsNothing)
{
    Fixtures::PathRecordDesc shortRecord = Fixtures::InvisibleSwitchRecord(kX1, kY1, kX2, kY2, kSwitch, 0, 0);
    // The record is cut to 8 bytes after its head, so it ends at byte 24, just where the last
    // field, the scale filter, would start.
    shortRecord.payload.resize(8);
    World(shortRecord);
    auto* bare = mivo_new<InvisibleSwitch>();
    const std::string message = FatalOf([&] { bare->ctor_45FA70(Record(), Info()); });
    EXPECT_NE(message.find("Path record of kind 48"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    // The object list must still be empty: a constructor that fails halfway may not leave a partly
    // built area to be updated later.
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 0) << "nothing was built";
    mivo_delete_free_495540(bare);
}

TEST_F(InvisibleSwitchTest, TheAreaIncludesItsEdges)
{
    struct Case
    {
        s32 x;
        s32 y;
        bool triggers;
    };
    // All four corners count as inside, and one unit beyond any side is outside. With x from 450
    // to 550, both 450 and 550 trigger, while 449 and 551 do not.
    const Case cases[] = {
        {kX1, kY1, true},     {kX2, kY2, true},     {kX1, kY2, true},     {kX2, kY1, true},
        {kX1 - 1, kInsideY, false}, {kX2 + 1, kInsideY, false}, {kInsideX, kY1 - 1, false},
        {kInsideX, kY2 + 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // A delay of 5 keeps the area in its waiting state after a single step, so a trigger can
        // be read from the state before anything fires.
        InvisibleSwitch* area = Make(0, 5);
        LivingWorld::Living* character = Character(c.x, c.y);
        Step(area);
        EXPECT_EQ(area->mState, c.triggers ? InvisibleSwitch::eWaitForDelayTimer_1 : InvisibleSwitch::eWaitForTrigger_0);
        Destroy(character);
        Destroy(area);
    }

    // A fraction past the edge is outside.
    InvisibleSwitch* area = Make(0, 5);
    LivingWorld::Living* character = Character(kX2, kInsideY);
    // One raw unit is the smallest step a fixed-point number can take. The position must be
    // compared in full: cut down to whole units it would still read 550 and trigger.
    character->mPosX = FP_FromRaw(FP(kX2).fpValue + 1);
    Step(area);
    EXPECT_EQ(area->mState, InvisibleSwitch::eWaitForTrigger_0);
    Destroy(character);
    Destroy(area);
}

TEST_F(InvisibleSwitchTest, TheScaleFilterPicksTheCharactersItAnswersTo)
{
    struct Case
    {
        s16 filter;
        FixedPoint scale;
        bool triggers;
    };
    // Filter 0 takes half size, 1 takes full size and 2 takes both. A value of 3 matches nothing
    // and is not treated as any.
    const Case cases[] = {
        {0, LivingWorld::Half(), true}, {0, FP(1), false},
        {1, LivingWorld::Half(), false}, {1, FP(1), true},
        {2, LivingWorld::Half(), true}, {2, FP(1), true},
        {3, LivingWorld::Half(), false}, {3, FP(1), false},
        // Nothing between the two sizes passes a filter of one.
        {0, FP_FromDouble(0.75), false}, {1, FP_FromDouble(0.75), false}, {2, FP_FromDouble(0.75), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.filter << " " << c.scale.fpValue);
        InvisibleSwitch* area = Make(0, 5, 0, c.filter);
        LivingWorld::Living* character = Character(kInsideX, kInsideY, c.scale);
        Step(area);
        // An outside position cannot be the cause of a refusal, as the character always stands at
        // the inside point. Scale is all that varies.
        EXPECT_EQ(area->mState == InvisibleSwitch::eWaitForDelayTimer_1, c.triggers);
        Destroy(character);
        Destroy(area);
    }
}

TEST_F(InvisibleSwitchTest, TheHeroWalkingThroughADoorDoesNotTriggerIt)
{
    struct Case
    {
        s16 motion;
        // Otherwise a creature in that motion is controlled, the hero elsewhere walking through a door.
        bool heroControlled;
        bool triggers;
    };
    // Motions 114 and 115 are the ones that block the trigger, with 113 and 116 marking the limits
    // on either side. The last two cases show that the motion counts only when it is the hero who
    // is controlled.
    const Case cases[] = {
        {114, true, false}, {115, true, false}, {0, true, true}, {113, true, true}, {116, true, true},
        {114, false, true}, {115, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.motion << (c.heroControlled ? " hero" : " creature"));
        InvisibleSwitch* area = Make(0, 5);
        // When a creature is in control the hero stands at x 800, outside the area, in a blocked
        // motion. That proves the check looks at the controlled character and not at the active
        // hero.
        Jex* hero = Hero(c.heroControlled ? kInsideX : kInsideX + 300, kInsideY, c.heroControlled ? c.motion : 114);
        LivingWorld::Living* creature = nullptr;
        if (!c.heroControlled)
        {
            creature = Character(kInsideX, kInsideY);
            creature->mCurrentMotion = c.motion;
        }
        Step(area);
        EXPECT_EQ(area->mState == InvisibleSwitch::eWaitForDelayTimer_1, c.triggers);
        if (creature)
        {
            Destroy(creature);
        }
        Destroy(hero);
        Destroy(area);
    }
}

TEST_F(InvisibleSwitchTest, NoControlledCharacterTriggersNothing)
{
    // A null controlled character must be tolerated in each frame. The delay is 0, so any trigger
    // would reach the switch within the three steps.
    InvisibleSwitch* area = Make(0, 0);
    sControlledCharacter_5C1B8C = nullptr;
    for (s32 i = 0; i < 3; ++i)
    {
        Step(area);
    }
    EXPECT_EQ(area->mState, InvisibleSwitch::eWaitForTrigger_0);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
}

TEST_F(InvisibleSwitchTest, AnAreaThatSwitchesOffLeavesASwitchThatIsOffAlone)
{
    struct Case
    {
        u16 action;
        s8 before;
        bool starts;
        s32 after;
    };
    // Read as action, value before, whether it starts, value after. Action 1 over 0 never starts,
    // since there is nothing to turn off, but over 5 it gives 0. Action 3 adds one, and action 4
    // takes one away: 3 becomes 2 and 0 becomes -1.
    const Case cases[] = {
        {1, 0, false, 0}, {1, 1, true, 0}, {1, 5, true, 0}, {0, 0, true, 1}, {2, 0, true, 1},
        {3, 0, true, 1},  {4, 0, true, -1}, {4, 3, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " over " << static_cast<s32>(c.before));
        SwitchStates_Set_465FF0(kSwitch, c.before);
        InvisibleSwitch* area = Make(c.action, 0);
        LivingWorld::Living* character = Character(kInsideX, kInsideY);
        // Stops as soon as the area starts waiting. In the case that must not start, all ten steps
        // run, which shows that the refusal lasts and is not just a late start.
        for (s32 i = 0; i < 10 && area->mState == InvisibleSwitch::eWaitForTrigger_0; ++i)
        {
            Step(area);
        }
        EXPECT_EQ(area->mState == InvisibleSwitch::eWaitForDelayTimer_1, c.starts);
        // Triggering and firing take separate updates even with no delay, so one more step is
        // needed for the switch to change.
        Step(area);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), static_cast<s32>(static_cast<s8>(c.after)));
        Destroy(character);
        Destroy(area);
    }
}

TEST_F(InvisibleSwitchTest, WhileTheCharacterStaysItFiresEveryDelayPlusOneFramesAndNeverLessThanTwo)
{
    struct Case
    {
        s16 delay;
        s32 firstFire;
        s32 interval;
    };
    // Frames counted from the one that sees the character, whose update starts the delay.
    const Case cases[] = {{0, 1, 2}, {1, 1, 2}, {2, 2, 3}, {5, 5, 6}, {-4, 1, 2}};
    // Delay 5 traced: seen in frame 0, fired in 5, seen again in 6 and fired in 11, an interval of
    // 6. Delays of 1 or less, -4 included, fire in frame 1 and then every second frame, because
    // the update that sees the character cannot also fire.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delay);
        sGnFrame_5C1B84 = 1000;
        // Action 3 adds one at each firing, so every firing changes the switch. With an action
        // that sets a fixed value the second firing would be invisible.
        InvisibleSwitch* area = Make(3, c.delay);
        LivingWorld::Living* character = Character(kInsideX, kInsideY);
        std::vector<s32> fired;
        s32 last = SwitchStates_Get_466020(kSwitch);
        for (s32 frame = 0; frame < 20; ++frame)
        {
            Step(area);
            const s32 now = SwitchStates_Get_466020(kSwitch);
            if (now != last)
            {
                fired.push_back(frame);
                last = now;
            }
        }
        // The first element is read next, so the test must stop here if nothing fired.
        ASSERT_FALSE(fired.empty());
        EXPECT_EQ(fired[0], c.firstFire);
        for (std::size_t i = 1; i < fired.size(); ++i)
        {
            EXPECT_EQ(fired[i] - fired[i - 1], c.interval) << i;
        }

        // Gone from the area: what is waiting still fires, then no more.
        character->mPosX = FP(kX2 + 50);
        for (s32 frame = 0; frame < 20; ++frame)
        {
            Step(area);
        }
        EXPECT_EQ(area->mState, InvisibleSwitch::eWaitForTrigger_0);
        const s32 settled = SwitchStates_Get_466020(kSwitch);
        // One further step with nobody inside must not change the value, which confirms that no
        // operation is still waiting.
        Step(area);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), settled);
        Destroy(character);
        Destroy(area);
        // The action counts upwards from whatever it finds, so the next case is started again from
        // 0.
        SwitchStates_Set_465FF0(kSwitch, 0);
    }
}

TEST_F(InvisibleSwitchTest, FiringRaisesTheAlarmWhenTheRecordSaysOne)
{
    struct Case
    {
        s16 alarm;
        bool raises;
    };
    // Exactly 1 raises the alarm. As the cases with 2 and -1 show, other values that are not zero
    // do not.
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alarm);
        sGnFrame_5C1B84 = 200;
        InvisibleSwitch* area = Make(0, 3, c.alarm);
        LivingWorld::Living* character = Character(kInsideX, kInsideY);
        Step(area);
        EXPECT_TRUE(Alarms().empty()) << "not before it fires";
        // Leaving the area does not cancel the waiting operation, and with the character outside
        // it cannot start a second one. The steps below run frames 201 to 203, and the last of
        // them fires.
        character->mPosX = FP(kX2 + 50);
        for (s32 i = 0; i < 3; ++i)
        {
            Step(area);
        }
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
        const std::vector<Alarm*> alarms = Alarms();
        // The alarm list is checked as a whole, so a second alarm would fail the test. The ASSERT
        // also protects the access to the first element below.
        ASSERT_EQ(alarms.size(), c.raises ? 1u : 0u);
        if (c.raises)
        {
            // Fired at frame 203: the alarm waits 30 frames and lasts 150, with no switch.
            const Alarm* alarm = alarms[0];
            EXPECT_EQ(alarm->mDuration, 150);
            EXPECT_EQ(alarm->mSwitchId, 0);
            EXPECT_EQ(alarm->mTimerFrame, 203 + 30);
            EXPECT_EQ(alarm->mEndFrame, 203 + 30 + 150);
            EXPECT_EQ(static_cast<s16>(alarm->mEffectLayer), 39);
            EXPECT_FALSE(alarm->mFlags.Get(BaseGameObject::kDead));
            // Removed by hand, because the next case expects to start with no alarms. The cast is
            // needed as the local pointer is const.
            Destroy(const_cast<Alarm*>(alarm));
        }
        Destroy(character);
        Destroy(area);
        SwitchStates_Set_465FF0(kSwitch, 0);
    }
}

TEST_F(InvisibleSwitchTest, AWaitingOperationOutlivesACameraChangeWithinThePath)
{
    struct Case
    {
        bool waiting;
        s16 nextLevel;
        s16 nextPath;
        bool dies;
    };
    // The world is level 0, path 1. An area that is still watching dies at any camera change; one
    // with an operation waiting survives if both the level and the path stay the same.
    const Case cases[] = {
        {false, 0, 1, true}, {true, 0, 1, false}, {true, 0, 2, true}, {true, 1, 1, true}, {false, 0, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.waiting ? "waiting" : "watching") << " to " << c.nextLevel << " "
                                        << c.nextPath);
        sGnFrame_5C1B84 = 0;
        InvisibleSwitch* area = Make(0, 10);
        // For the watching cases the character stands 50 units past the right edge, so the step
        // below leaves the area untriggered.
        LivingWorld::Living* character = Character(c.waiting ? kInsideX : kX2 + 50, kInsideY);
        Step(area);
        ASSERT_EQ(area->mState == InvisibleSwitch::eWaitForDelayTimer_1, c.waiting);

        // The character goes on into the next camera.
        character->mPosX = FP(kX2 + 400);
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        area->vScreenChanged();
        // Put back at once, so that the second camera change further down is again a change within
        // the same path.
        gMap_5C3030.nextLevel = 0;
        gMap_5C3030.nextPath = 1;
        EXPECT_EQ(area->mFlags.Get(BaseGameObject::kDead), c.dies);
        if (!c.dies)
        {
            // The trigger came in frame 0 with a delay of 10. These ten steps run frames 1 to 10,
            // and the last of them sets the switch.
            for (s32 i = 0; i < 10; ++i)
            {
                Step(area);
            }
            EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1) << "ran after the change";
            // Same destination as the change it survived before. What differs is that no operation
            // is waiting any more, so this time the area dies.
            area->vScreenChanged();
            EXPECT_TRUE(area->mFlags.Get(BaseGameObject::kDead)) << "done, it goes with the next change";
        }

        // Gone, its record is built again when its camera comes back.
        Record()->mFlags |= 0x3;
        // The two low flags were set by hand just above, so that the clearing done when the area
        // is destroyed can be seen.
        Destroy(area);
        EXPECT_EQ(Record()->mFlags & 0x3, 0);
        Destroy(character);
        SwitchStates_Set_465FF0(kSwitch, 0);
    }
}

TEST_F(InvisibleSwitchTest, AHeroDeathEndsItAfterThatFramesStep)
{
    InvisibleSwitch* area = Make(0, 0);
    LivingWorld::Living* character = Character(kInsideX, kInsideY);
    RaisedLastFrame(kEventDeathReset, area);
    // The update is called directly after the event is raised, without moving the frame counter.
    // The area must both notice the character and end itself in this one call.
    area->vUpdate();
    EXPECT_TRUE(area->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(area->mState, InvisibleSwitch::eWaitForDelayTimer_1) << "the step ran first";
    Destroy(character);
}

} // namespace

} // namespace InvisibleSwitchTests
