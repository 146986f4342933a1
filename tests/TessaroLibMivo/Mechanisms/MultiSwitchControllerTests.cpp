/*
 * Drives a MultiSwitchController through frames of switch changes and checks when it operates its
 * output switch, when it clears its inputs and when it dies. Each test lays out a path record,
 * builds the controller from it, sets inputs at chosen frames and steps the update. Controller,
 * helpers and expectations share the global switch table and the global frame counter, so the
 * table-driven tests put both back before each case. The controller alternates between two modes,
 * waiting for all inputs on and then for all off, and a time limit counted from the first change
 * applies in both.
 */
#include "Mechanisms/MultiSwitchController.hpp"

#include "Core/SwitchStates.hpp"
#include "TessaroLibMivo/Mechanisms/SwitchLogicTest.hpp"

#include <gtest/gtest.h>

#include <string>

namespace MultiSwitchControllerTests {

namespace {

constexpr TlvTypes kKind = TlvTypes::MultiSwitchController_96;
constexpr u16 kOutput = 20;
// Three inputs; the other three slots name switch 1.
constexpr u16 kInputA = 10;
constexpr u16 kInputB = 11;
constexpr u16 kInputC = 12;
// Not zero, because zero in mFirstChangeFrame and mAllOnFrame means that no frame is noted; a
// start at frame 0 could not be told from that.
constexpr u32 kStart = 100;

class MultiSwitchControllerTest : public SwitchLogicTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the counter stands at kStart whatever the base
        // leaves in it.
        SwitchLogicTest::SetUp();
        sGnFrame_5C1B84 = kStart;
    }

    // The default action 2 toggles the output, so a first success shows as 0 to 1 and the
    // following one as 1 to 0. The limit is in frames.
    static Fixtures::MultiSwitchControllerFields Puzzle(u16 timeLimit, u16 action = 2)
    {
        Fixtures::MultiSwitchControllerFields fields;
        fields.outputSwitchId = kOutput;
        fields.action = action;
        fields.timeLimit = timeLimit;
        fields.inputSwitchIds = {kInputA, 1, kInputB, 1, kInputC, 1};
        return fields;
    }

    MultiSwitchController* Make(const Fixtures::MultiSwitchControllerFields& fields)
    {
        // The record has to be in the path before Build, which constructs the controller from it.
        World(Fixtures::MultiSwitchControllerRecord(500, 100, 525, 125, fields));
        return Build(kKind, &MultiSwitchController::ctor_4D60E0);
    }

    // Steps until the frame counter reaches the frame, then sets the switch before that frame's
    // update.
    static void OnAt(MultiSwitchController* controller, u32 frame, u16 id, s8 value = 1)
    {
        while (sGnFrame_5C1B84 < frame)
        {
            Step(controller);
        }
        SwitchStates_Set_465FF0(id, value);
    }

    // A clear flag means the other mode, waiting for all on, which is also the state after
    // construction.
    static bool WaitingForAllOff(const MultiSwitchController* controller)
    {
        return controller->mControllerFlags & MultiSwitchController::kWaitingForAllOff;
    }

    // Looks at the three real inputs only, so it says nothing of switch 1. False means that at
    // least one is on, not that all are.
    static bool AllInputsOff()
    {
        return !SwitchStates_Get_466020(kInputA) && !SwitchStates_Get_466020(kInputB) &&
               !SwitchStates_Get_466020(kInputC);
    }

    // The inputs go on at kStart, kStart + 10 and kStart + last, each before that frame's update.
    static void TurnOn(MultiSwitchController* controller, u32 last)
    {
        OnAt(controller, kStart, kInputA);
        OnAt(controller, kStart + 10, kInputB);
        OnAt(controller, kStart + last, kInputC);
    }
};

TEST_F(MultiSwitchControllerTest, ItIsBuiltFromItsRecordWaitingForAllOn)
{
    Fixtures::MultiSwitchControllerFields fields = Puzzle(45, 3);
    // Six different ids make a swapped or repeated slot show, and 700 does not fit in a byte, so a
    // narrowed id would show too.
    fields.inputSwitchIds = {2, 3, 4, 5, 6, 700};
    MultiSwitchController* controller = Make(fields);
    EXPECT_FALSE(controller->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(controller->Type(), MivoTypes::eNone_0);
    EXPECT_EQ(controller->mTlvInfo, Info(kKind));
    EXPECT_EQ(controller->mOutputSwitchId, kOutput);
    EXPECT_EQ(controller->mAction, 3);
    EXPECT_EQ(controller->mTimeLimit, 45);
    const u16 inputs[] = {2, 3, 4, 5, 6, 700};
    for (s32 i = 0; i < MultiSwitchController::kInputCount; ++i)
    {
        EXPECT_EQ(controller->mInputSwitchIds[i], inputs[i]) << i;
    }
    EXPECT_EQ(controller->mFirstChangeFrame, 0);
    EXPECT_EQ(controller->mAllOnFrame, 0);
    EXPECT_FALSE(WaitingForAllOff(controller));
}

TEST_F(MultiSwitchControllerTest, TheLastInputOnInTimeOperatesTheOutputInThatFrameWithTheRecordsAction)
{
    struct Case
    {
        u16 action;
        s8 before;
        s32 after;
    };
    // Each starting value is one that the action changes: action 1 starts from 1, since clearing a
    // 0 would look like doing nothing. Action 2 is tried from both sides, and 3 and 4 start from 5
    // to show a step of one up or down.
    const Case cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 0, 1}, {2, 1, 0}, {3, 5, 6}, {4, 5, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " from " << static_cast<s32>(c.before));
        sGnFrame_5C1B84 = kStart;
        // The inputs stay on after a success, so without a fresh table the next case would begin
        // with its puzzle already solved.
        sSwitchStates_5C1A28 = SwitchStates{};
        SwitchStates_Set_465FF0(kOutput, c.before);
        MultiSwitchController* controller = Make(Puzzle(30, c.action));

        OnAt(controller, kStart, kInputA);
        // Frame 100 is stepped by itself here, so that the noted first frame can be read before
        // the other inputs follow.
        Step(controller);
        EXPECT_EQ(controller->mFirstChangeFrame, static_cast<s32>(kStart)) << "timed from the first input on";
        OnAt(controller, kStart + 10, kInputB);
        // 130 - 100 = 30 equals the limit, which still counts as in time. OnAt has run the updates
        // up to frame 129 only, so the output must be untouched until the next step.
        OnAt(controller, kStart + 30, kInputC);
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), c.before) << "not before the last input is on";
        Step(controller);
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), c.after);
        EXPECT_TRUE(WaitingForAllOff(controller));
        // Both frames go back to zero with the change of mode, so the time for all off starts from
        // its own first change.
        EXPECT_EQ(controller->mFirstChangeFrame, 0);
        EXPECT_EQ(controller->mAllOnFrame, 0);
        EXPECT_FALSE(AllInputsOff()) << "the inputs stay as they are";

        // Nothing more while they stay on.
        for (s32 i = 0; i < 40; ++i)
        {
            // Forty frames are more than the limit of 30, so a timeout or a second operation in
            // this mode would come to light.
            Step(controller);
        }
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), c.after);
        Destroy(controller);
    }
}

TEST_F(MultiSwitchControllerTest, PastTheLimitEveryInputAboveSwitchOneGoesOffInOneFrame)
{
    struct Case
    {
        const char* what;
        // The third input goes on this many frames after the first; none never.
        u32 last;
        bool none;
        // The frame in which the inputs are cleared.
        u32 clearedAt;
    };
    // With the first input on at 100 and a limit of 30, frame 130 is the last good one. If the
    // third is missing, 131 - 100 = 31 is over the limit and frame 131 clears. If it goes on at
    // 131, that update still finds all inputs on, and the clear follows in frame 132.
    const Case cases[] = {
        {"the third never comes", 0, true, kStart + 31},
        // All on one frame too late: that frame notes it, the next clears.
        {"the third one frame too late", 31, false, kStart + 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sGnFrame_5C1B84 = kStart;
        sSwitchStates_5C1A28 = SwitchStates{};
        // Switch 1's slot of the table is never written: a clear would show here.
        sSwitchStates_5C1A28.mData[1] = 7;
        MultiSwitchController* controller = Make(Puzzle(30));
        if (c.none)
        {
            OnAt(controller, kStart, kInputA);
            OnAt(controller, kStart + 10, kInputB);
        }
        else
        {
            TurnOn(controller, c.last);
        }
        while (sGnFrame_5C1B84 < c.clearedAt)
        {
            Step(controller);
            // The step has already moved the counter on, so the frame just updated is one less.
            // Checking after each step pins the clear to clearedAt and not to some earlier frame.
            ASSERT_FALSE(AllInputsOff()) << "frame " << sGnFrame_5C1B84 - 1;
        }
        Step(controller);
        EXPECT_TRUE(AllInputsOff());
        EXPECT_EQ(sSwitchStates_5C1A28.mData[1], 7);
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), 0) << "never operated";
        // A failed try leaves the mode as it was: the controller still waits for all on, with no
        // frame noted.
        EXPECT_FALSE(WaitingForAllOff(controller));
        EXPECT_EQ(controller->mFirstChangeFrame, 0);
        EXPECT_EQ(controller->mAllOnFrame, 0);

        // A fresh try in time works.
        const u32 again = sGnFrame_5C1B84 + 5;
        // In the first case the clear ran in frame 131, so the counter is at 132 and the inputs go
        // on at 137, 138 and 139. Two frames are within the limit, and the toggle takes the output
        // from 0 to 1.
        OnAt(controller, again, kInputA);
        OnAt(controller, again + 1, kInputB);
        OnAt(controller, again + 2, kInputC);
        Step(controller);
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), 1);
        Destroy(controller);
    }
}

TEST_F(MultiSwitchControllerTest, ALimitOfZeroNeedsEveryInputOnInTheSameFrame)
{
    struct Case
    {
        const char* what;
        u32 lastFrame;
        s32 output;
    };
    // Time is the difference between the first and the last change: 100 - 100 = 0 meets a limit of
    // zero, while 101 - 100 = 1 is already over it.
    const Case cases[] = {{"all in one frame", kStart, 1}, {"the last one frame later", kStart + 1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sGnFrame_5C1B84 = kStart;
        sSwitchStates_5C1A28 = SwitchStates{};
        MultiSwitchController* controller = Make(Puzzle(0));
        OnAt(controller, kStart, kInputA);
        OnAt(controller, kStart, kInputB);
        OnAt(controller, c.lastFrame, kInputC);
        Step(controller);
        // The late case needs this second step, because the clear may come one frame after the
        // update that finds all inputs on. For the case in time it shows that the inputs are left
        // alone.
        Step(controller);
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), c.output);
        // The inputs are off exactly when the try failed; after a success they are still on.
        EXPECT_EQ(AllInputsOff(), c.output == 0);
        Destroy(controller);
    }
}

TEST_F(MultiSwitchControllerTest, ThenAllInputsOffInTimeOperateAgainAndSlotsOfSwitchOneCountAsOff)
{
    struct Case
    {
        const char* what;
        // Frames from the first input off to the last.
        u32 spread;
        bool operated;
    };
    const Case cases[] = {{"at the limit", 30, true}, {"one frame too late", 31, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sGnFrame_5C1B84 = kStart;
        sSwitchStates_5C1A28 = SwitchStates{};
        MultiSwitchController* controller = Make(Puzzle(30));
        // Inputs go on at 100, 110 and 120, well within the limit, so that both cases enter the
        // second mode in the same way.
        TurnOn(controller, 20);
        Step(controller);
        ASSERT_EQ(SwitchStates_Get_466020(kOutput), 1);
        ASSERT_TRUE(WaitingForAllOff(controller));

        const u32 off = sGnFrame_5C1B84 + 10;
        // The inputs go off in another order than they went on, so the time must run from
        // whichever changes first and not from a fixed slot. Here the first is off at 131, and the
        // last at 161 or 162.
        OnAt(controller, off, kInputB, 0);
        Step(controller);
        EXPECT_EQ(controller->mFirstChangeFrame, static_cast<s32>(off)) << "timed from the first input off";
        OnAt(controller, off + 5, kInputA, 0);
        OnAt(controller, off + c.spread, kInputC, 0);
        Step(controller);
        // The second toggle takes the output back to 0. That it happens at all shows that the
        // three slots naming switch 1 do not hold up all off, just as they did not hold up all on.
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), c.operated ? 0 : 1);
        EXPECT_EQ(WaitingForAllOff(controller), !c.operated);
        EXPECT_TRUE(AllInputsOff()) << "this mode never writes the inputs";

        if (!c.operated)
        {
            // Off too slowly: it waits until all have been on together again, then off in time.
            for (s32 i = 0; i < 40; ++i)
            {
                // All inputs are off during these frames, yet that alone must not operate the
                // output once the limit was missed.
                Step(controller);
            }
            EXPECT_EQ(SwitchStates_Get_466020(kOutput), 1);
            SwitchStates_Set_465FF0(kInputA, 1);
            SwitchStates_Set_465FF0(kInputB, 1);
            SwitchStates_Set_465FF0(kInputC, 1);
            Step(controller);
            // Having all inputs on again drops the old start. Measured from frame 131, the next
            // change would still be far too late.
            EXPECT_EQ(controller->mFirstChangeFrame, 0);
            // All three go off before the same update, so the spread is zero and the output
            // toggles from 1 to 0.
            SwitchStates_Set_465FF0(kInputA, 0);
            SwitchStates_Set_465FF0(kInputB, 0);
            SwitchStates_Set_465FF0(kInputC, 0);
            Step(controller);
            EXPECT_EQ(SwitchStates_Get_466020(kOutput), 0);
            EXPECT_FALSE(WaitingForAllOff(controller));
        }

        // Waiting for all on again: the puzzle can be solved once more.
        TurnOn(controller, sGnFrame_5C1B84 + 2 - kStart);
        // Frames 100 and 110 are long past, so TurnOn set the first two inputs at once and the
        // third two frames later: from 162, for example, it goes on at 164.
        Step(controller);
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), 1);
        Destroy(controller);
    }
}

TEST_F(MultiSwitchControllerTest, ADeathResetEndsItAfterThisFramesStepAndItLastsWithinItsPath)
{
    MultiSwitchController* controller = Make(Puzzle(30));
    OnAt(controller, kStart, kInputA);
    OnAt(controller, kStart + 1, kInputB);
    OnAt(controller, kStart + 2, kInputC);
    // Raised after OnAt has done its stepping, so that the update that sees the event is also the
    // one that finds all three inputs on.
    RaisedLastFrame(kEventDeathReset, controller);
    controller->vUpdate();
    EXPECT_TRUE(controller->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(SwitchStates_Get_466020(kOutput), 1) << "the step still ran";
    // The first controller is gone after this call, and the pointer is used again for a new one.
    ExpectRecordFreedOnDestroy(controller, kKind);

    controller = Make(Puzzle(30));
    // The level stays the same throughout, so the path alone decides: an equal path keeps the
    // controller alive and a different one ends it.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    controller->vScreenChanged();
    EXPECT_FALSE(controller->mFlags.Get(BaseGameObject::kDead)) << "another camera of the path";
    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    controller->vScreenChanged();
    EXPECT_TRUE(controller->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(MultiSwitchControllerTest, ARecordTooShortForItsLastInputIsFatal)
{
    // 32 bytes: the sixth input at 32 is missing.
    const std::string message = FatalOfShortRecord(Fixtures::MultiSwitchControllerRecord(500, 100, 525, 125, Puzzle(30)),
                                                   16, kKind, &MultiSwitchController::ctor_4D60E0);
    // The 16 payload bytes hold the output, the action, the limit and five inputs at two bytes
    // each. Behind a 16-byte header the sixth input would start at 32, the offset that the message
    // must name.
    EXPECT_NE(message.find("kind 96"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 32"), std::string::npos) << message;
}

} // namespace

} // namespace MultiSwitchControllerTests
