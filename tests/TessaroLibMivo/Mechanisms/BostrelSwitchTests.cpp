/*
 * Drives a voice-operated switch panel through a small world, one frame at a time, and checks its
 * states, sprite, sounds, the two switches it writes and its path record. The fixture puts a
 * record into the world, has the factory build the panel from it, and logs each change of state
 * with its frame. Words are scheduled by frame number before the stepping starts, so the timed
 * cases compare absolute frames and need a fresh start each time. The remaining cases cover
 * placement, rebuilding from the record, malformed records and the death reset.
 */
#include "Mechanisms/BostrelSwitch.hpp"

#include "Core/SwitchStates.hpp"
#include "TessaroLibMivo/Mechanisms/VoicePanelTest.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BostrelSwitchTests {

namespace {

using namespace VoicePanelTesting;
using Fixtures::FatalOf;
using LivingWorld::TableOf;

// Two different ids, so that a write to the wrong switch shows in the other one's value.
constexpr u16 kSuccess = 40;
constexpr u16 kFailure = 41;

// Built in frame 0 with the character inside: shown in frame 11, greets in frame 12 and listens
// until frame 162.
constexpr s32 kShownFrame = kStartDelay + 1;
constexpr s32 kGreetingFrame = kShownFrame + 1;
// Eight frames into listening, well before the panel gives up at frame 163.
constexpr s32 kFirstWordAt = kGreetingFrame + 8;
// The boss's first word is answered 31 frames later, and the panel then waits 60 frames for the
// second word.
constexpr s32 kAskedAt = kFirstWordAt + 31;
// Nine frames into the wait for the second word. With the panel shown in frame 11, the chain runs
// 12 (greeting), 20 (first word), 51 (question), 60 (second word).
constexpr s32 kSecondWordAt = kAskedAt + 9;

// The expected sounds have the same form as the entries HeardFrom returns, so a case compares its
// whole log, frames included, at once.
const std::string kAccepted = Effect(88, 127, -700);
const std::string kDoneTune = Sequence(31);
// The boss's own speech, at full volume and pitch -200.
const std::string kGreets = BossWord(0, -200);
const std::string kAsks = BossWord(11, -200);
const std::string kAccepts = BossWord(7, -200);
// Heard after a refusal and after an alarm alike; the state, the delay (15 or 30 frames) and the
// failure switch tell the two apart.
const std::string kRefuses = BossWord(5, -200);

// Sets the scale and both switch ids; x and y keep the fixture's defaults unless a case sets them.
Fixtures::BostrelSwitchFields Switches(s16 scale = 1)
{
    Fixtures::BostrelSwitchFields f;
    f.scale = scale;
    f.successSwitchId = kSuccess;
    f.failureSwitchId = kFailure;
    return f;
}

// Fixes the record kind and the factory for the shared panel fixture, so a case gives only the
// fields and, if it needs one, a state byte.
class BostrelSwitchTest : public VoicePanelTest
{
protected:
    // The record has to be in the world before Enter runs, since the panel is built from it. The
    // state byte is not one of the fields, so it is set on the record separately; 0 gives an idle
    // panel.
    BostrelSwitch* Build(const Fixtures::BostrelSwitchFields& fields, u8 state = 0)
    {
        Fixtures::PathRecordDesc record = Fixtures::BostrelSwitchRecord(kX1, kY1, kX2, kY2, fields);
        record.state = state;
        World(record);
        return Enter();
    }

    BostrelSwitch* Enter()
    {
        // The base class must be named here: this class's own Enter hides the template of the same
        // name.
        return VoicePanelTest::Enter<BostrelSwitch>(TlvTypes::BostrelSwitch_108, &Factory_BostrelSwitch_4DA670);
    }
    // Looks the record up in the world, not through the panel, so it also works once the panel is
    // destroyed.
    Path_TLV* SwitchRecord() { return Record(TlvTypes::BostrelSwitch_108); }

    // The states the panel passes through, each with the frame it was entered in.
    std::vector<std::pair<s32, s16>> Trail(BostrelSwitch* panel, s32 until)
    {
        std::vector<std::pair<s32, s16>> trail;
        // The starting state is not logged, only changes from it. A panel that never leaves its
        // state gives an empty trail.
        s16 last = panel->mState;
        // Ends only because Step moves the frame counter on; the frame numbered until is not run.
        while (static_cast<s32>(sGnFrame_5C1B84) < until)
        {
            // Read before the step, so that a change is logged under the frame in which it
            // happened and not the one after.
            const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
            Step(panel);
            // The state is compared once a step, so if it changed twice within one update only the
            // later state would be logged.
            if (panel->mState != last)
            {
                last = panel->mState;
                trail.emplace_back(frame, last);
            }
        }
        return trail;
    }
};

TEST_F(BostrelSwitchTest, ASwitchStandsWhereItsRecordSaysAtItsSizeHiddenOnLayer22)
{
    struct Case
    {
        s16 scale;
        u16 x, y;
        s32 expectX, expectY;
        s32 scaleRaw;
        s16 plane;
    };
    // The hero start is (100, 50); a point of 0 is the middle of the rectangle. The scale's code
    // is the opposite of the security door's.
    const Case cases[] = {
        {1, 0, 0, (kX1 + kX2) / 2, (kY1 + kY2) / 2, 0x10000, 1},
        {0, 700, 0, 600, (kY1 + kY2) / 2, 0x8000, 0},
        {2, 0, 600, (kX1 + kX2) / 2, 550, 0x8000, 0},
    };
    // A nonzero point is given relative to the path's origin, so the hero start is taken off it:
    // 700 - 100 = 600 across and 600 - 50 = 550 down. Each axis is handled on its own, as the
    // second and third cases mix a point with a 0.
    mData.jexStartX = 100;
    mData.jexStartY = 50;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        Fixtures::BostrelSwitchFields f = Switches(c.scale);
        f.x = c.x;
        f.y = c.y;
        BostrelSwitch* panel = Build(f);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Type(), MivoTypes::eBostrelSwitch_68);
        EXPECT_EQ(FP_GetExponent(panel->mPosX), c.expectX);
        EXPECT_EQ(FP_GetExponent(panel->mPosY), c.expectY);
        // Only code 1 gives full size (0x10000) and plane 1; codes 0 and 2 both give half size
        // (0x8000) and plane 0.
        EXPECT_EQ(panel->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(panel->mScale, c.plane);
        EXPECT_EQ(panel->mAnimation.mRenderLayer, 22);
        EXPECT_EQ(panel->mAnimation.mFrameTableOffset, TableOf(817));
        EXPECT_FALSE(Shown(panel));
        Destroy(panel);
    }
}

TEST_F(BostrelSwitchTest, ACharacterInTheRectangleIsGreetedOnlyAfterTenFrames)
{
    struct Case
    {
        const char* where;
        s16 x, y;
        bool greeted;
    };
    // The edges belong to the rectangle: standing exactly on the left or bottom edge is greeted,
    // while one unit past the right edge or above the top is not.
    const Case cases[] = {
        {"inside", kInsideX, kInsideY, true},    {"left edge", kX1, kInsideY, true},
        {"bottom edge", kInsideX, kY2, true},    {"right of it", kX2 + 1, kInsideY, false},
        {"above it", kInsideX, kY1 - 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        // The expected frames count from 0, so each case has to start the world over.
        Restart();
        PutCharacter(c.x, c.y);
        BostrelSwitch* panel = Build(Switches());
        std::vector<std::pair<s32, s16>> expected;
        if (c.greeted)
        {
            expected = {{kShownFrame, BostrelSwitch::eGreet_2}, {kGreetingFrame, BostrelSwitch::eListen_3}};
        }
        // Runs up to and including the greeting frame, 12, the first in which the panel can be
        // seen listening. Outside the rectangle the trail must stay empty.
        EXPECT_EQ(Trail(panel, kGreetingFrame + 1), expected);
        EXPECT_EQ(Shown(panel), c.greeted);
        // Being shown also changes the animation: 817 is the one the panel is built with, 818 the
        // one it has once it has greeted.
        EXPECT_EQ(panel->mAnimation.mFrameTableOffset, TableOf(c.greeted ? 818 : 817));
        Destroy(panel);
    }
}

// The boss's first word and then its second toggle the success switch; a word below the boss's
// (the hero's, a guard's) raises the failure switch; any other word, or none, is refused. The panel
// greets, asks for the command and answers in the boss's voice.
TEST_F(BostrelSwitchTest, TheBossesTwoWordsToggleTheSwitchAndAnotherSpeakersWordRaisesTheAlarm)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<s32, s16>> words;
        std::vector<std::pair<s32, s16>> trail;
        s32 success, failure;
        std::vector<Heard> heard;
    };
    using S = BostrelSwitch;
    // Word 36 is the boss's first and 37 the second; 9 and 21 are the hero's, 27 a guard's, and 40
    // lies above the boss's. After a refusal or an alarm the panel rests in idle for 91 frames
    // before it greets again: refused at 60, it is idle at 75 and greets at 166. When nobody says
    // a valid first word it goes idle at 163 and greets in the very next frame.
    const Case cases[] = {
        {"the boss's two words",
         {{kFirstWordAt, 36}, {kSecondWordAt, 37}},
         {{kFirstWordAt, S::eAskForCommand_4}, {kAskedAt, S::eWaitForCommand_5}, {kSecondWordAt, S::eAccept_6},
          {kSecondWordAt + 30, S::eDone_1}},
         1, 0,
         {{kGreetingFrame, kGreets}, {kAskedAt, kAsks}, {kSecondWordAt + 30, kAccepts},
          {kSecondWordAt + 30, kAccepted}, {kSecondWordAt + 45, kDoneTune}}},
        {"the first word twice",
         {{kFirstWordAt, 36}, {kSecondWordAt, 36}},
         {{kFirstWordAt, S::eAskForCommand_4}, {kAskedAt, S::eWaitForCommand_5}, {kSecondWordAt, S::eRefuse_7},
          {kSecondWordAt + 15, S::eIdle_0}, {kSecondWordAt + 106, S::eGreet_2}, {kSecondWordAt + 107, S::eListen_3}},
         0, 0,
         {{kGreetingFrame, kGreets}, {kAskedAt, kAsks}, {kSecondWordAt + 15, kRefuses},
          {kSecondWordAt + 107, kGreets}}},
        {"a word above the boss's after the first",
         {{kFirstWordAt, 36}, {kSecondWordAt, 40}},
         {{kFirstWordAt, S::eAskForCommand_4}, {kAskedAt, S::eWaitForCommand_5}, {kSecondWordAt, S::eRefuse_7},
          {kSecondWordAt + 15, S::eIdle_0}, {kSecondWordAt + 106, S::eGreet_2}, {kSecondWordAt + 107, S::eListen_3}},
         0, 0,
         {{kGreetingFrame, kGreets}, {kAskedAt, kAsks}, {kSecondWordAt + 15, kRefuses},
          {kSecondWordAt + 107, kGreets}}},
        {"no second word",
         {{kFirstWordAt, 36}},
         {{kFirstWordAt, S::eAskForCommand_4}, {kAskedAt, S::eWaitForCommand_5}, {kAskedAt + 61, S::eRefuse_7},
          {kAskedAt + 76, S::eIdle_0}},
         0, 0,
         {{kGreetingFrame, kGreets}, {kAskedAt, kAsks}, {kAskedAt + 76, kRefuses}}},
        {"the hero's word after the first",
         {{kFirstWordAt, 36}, {kSecondWordAt, 9}},
         {{kFirstWordAt, S::eAskForCommand_4}, {kAskedAt, S::eWaitForCommand_5}, {kSecondWordAt, S::eAlarm_8},
          {kSecondWordAt + 30, S::eIdle_0}},
         0, 1,
         {{kGreetingFrame, kGreets}, {kAskedAt, kAsks}, {kSecondWordAt + 30, kRefuses}}},
        {"the hero's word at once",
         {{kFirstWordAt, 21}},
         {{kFirstWordAt, S::eAlarm_8}, {kFirstWordAt + 30, S::eIdle_0}, {kFirstWordAt + 121, S::eGreet_2},
          {kFirstWordAt + 122, S::eListen_3}},
         0, 1,
         {{kGreetingFrame, kGreets}, {kFirstWordAt + 30, kRefuses}, {kFirstWordAt + 122, kGreets}}},
        {"a guard's greeting at once",
         {{kFirstWordAt, 27}},
         {{kFirstWordAt, S::eAlarm_8}, {kFirstWordAt + 30, S::eIdle_0}, {kFirstWordAt + 121, S::eGreet_2},
          {kFirstWordAt + 122, S::eListen_3}},
         0, 1,
         {{kGreetingFrame, kGreets}, {kFirstWordAt + 30, kRefuses}, {kFirstWordAt + 122, kGreets}}},
        {"the second word first",
         {{kFirstWordAt, 37}},
         {{kGreetingFrame + 151, S::eIdle_0}, {kGreetingFrame + 152, S::eGreet_2}, {kGreetingFrame + 153, S::eListen_3}},
         0, 0, {{kGreetingFrame, kGreets}, {kGreetingFrame + 153, kGreets}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Restart();
        // Both switches start at 0, so a toggle of the success switch reads as 1.
        SwitchStates_Set_465FF0(kSuccess, 0);
        SwitchStates_Set_465FF0(kFailure, 0);
        BostrelSwitch* panel = Build(Switches());
        for (const auto& [frame, word] : c.words)
        {
            SayAt(frame, word);
        }
        // The words are scheduled by now, but none has been said. Stopping here leaves the
        // greeting's own state changes out of the trail, while the sounds are still compared from
        // frame 0.
        StepUntil(panel, kFirstWordAt);
        ASSERT_EQ(panel->mState, BostrelSwitch::eListen_3);
        // Ends before frame 172. That is why the trail without a second word stops at idle: idle
        // from 127, its next greeting would only come at 218.
        EXPECT_EQ(Trail(panel, kGreetingFrame + 160), c.trail);
        EXPECT_EQ(SwitchStates_Get_466020(kSuccess), c.success);
        EXPECT_EQ(SwitchStates_Get_466020(kFailure), c.failure);
        EXPECT_EQ(HeardFrom(0), c.heard);
        Destroy(panel);
    }
}

// Each completed pair toggles the success switch, so a second pair puts it back. After a pair the
// panel waits for the character to leave before it greets again.
TEST_F(BostrelSwitchTest, TwoPairsRestoreTheSwitch)
{
    for (const s8 start : {0, 1})
    {
        // The cast makes the trace print a number; an s8 would be streamed as a character.
        SCOPED_TRACE(static_cast<s32>(start));
        Restart();
        PutCharacter(kInsideX, kInsideY);
        SwitchStates_Set_465FF0(kSuccess, start);
        BostrelSwitch* panel = Build(Switches());
        SayAt(kFirstWordAt, 36);
        SayAt(kSecondWordAt, 37);
        // Frame 160. The panel has been done since frame 90, so 70 frames with the character still
        // inside must not make it greet again.
        StepUntil(panel, kSecondWordAt + 100);
        EXPECT_EQ(SwitchStates_Get_466020(kSuccess), start ? 0 : 1);
        EXPECT_EQ(panel->mState, BostrelSwitch::eDone_1) << "stays done while the character stays";

        PutCharacter(kOutsideX, kInsideY);
        Step(panel);
        EXPECT_EQ(panel->mState, BostrelSwitch::eIdle_0);
        PutCharacter(kInsideX, kInsideY);
        const s32 back = static_cast<s32>(sGnFrame_5C1B84);
        const s32 greetedAt = StepUntilHolds(panel, [&] { return panel->mState == BostrelSwitch::eListen_3; });
        // Coming back after a completed pair has no 91-frame rest: the greeting is in the frame of
        // the return and listening in the next.
        ASSERT_EQ(greetedAt, back + 1);
        SayAt(greetedAt + 8, 36);
        // The same spacing as in the first round, where the words come in frames 20 and 60.
        SayAt(greetedAt + 8 + 40, 37);
        StepUntil(panel, greetedAt + 150);
        // The second toggle has undone the first: 0 went to 1 and back, or 1 to 0 and back.
        EXPECT_EQ(SwitchStates_Get_466020(kSuccess), start);
        EXPECT_EQ(SwitchStates_Get_466020(kFailure), 0);
        Destroy(panel);
    }
}

// Leaving the rectangle while it listens drops the panel to idle, hidden; coming back greets again
// in the next frame.
TEST_F(BostrelSwitchTest, LeavingWhileItListensDropsItToIdleAndItGreetsAgainOnReturn)
{
    struct Case
    {
        const char* what;
        std::vector<s16> words; // said from kFirstWordAt on
        BostrelSwitch::States listening;
    };
    const Case cases[] = {{"for the first word", {}, BostrelSwitch::eListen_3},
                          {"for the second word", {36}, BostrelSwitch::eWaitForCommand_5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Restart();
        PutCharacter(kInsideX, kInsideY);
        BostrelSwitch* panel = Build(Switches());
        // With an empty list nothing is said, and the panel is still waiting for its first word.
        SayFrom(kFirstWordAt, c.words, 10);
        // Frame 56 suits both cases: listening for the first word lasts until 162, and the wait
        // for the second runs from 51 to 111.
        StepUntil(panel, kAskedAt + 5);
        ASSERT_EQ(panel->mState, c.listening);

        // One unit below the bottom edge, which itself still counts as inside.
        PutCharacter(kInsideX, kY2 + 1);
        Step(panel);
        EXPECT_EQ(panel->mState, BostrelSwitch::eIdle_0);
        // The first step only changes the state; the sprite is checked after idle has had an
        // update of its own.
        Step(panel);
        EXPECT_FALSE(Shown(panel));

        PutCharacter(kInsideX, kInsideY);
        const s32 back = static_cast<s32>(sGnFrame_5C1B84);
        EXPECT_EQ(Trail(panel, back + 2), (std::vector<std::pair<s32, s16>>{{back, BostrelSwitch::eGreet_2},
                                                                            {back + 1, BostrelSwitch::eListen_3}}));
        EXPECT_TRUE(Shown(panel));
        Destroy(panel);
    }
}

// The switch writes nothing into its record: it comes back in the state its record's byte gives.
TEST_F(BostrelSwitchTest, ItComesBackInTheStateItsRecordGives)
{
    struct Case
    {
        u8 stateByte;
        s16 state;
    };
    // Above 0 the byte is the state's number plus one: 2 gives state 1 and 9 gives state 8. A byte
    // of 0 gives idle.
    for (const Case& c : {Case{0, BostrelSwitch::eIdle_0}, Case{2, BostrelSwitch::eDone_1},
                          Case{9, BostrelSwitch::eAlarm_8}})
    {
        SCOPED_TRACE(static_cast<s32>(c.stateByte));
        Restart();
        BostrelSwitch* panel = Build(Switches(), c.stateByte);
        EXPECT_EQ(panel->mState, c.state);
        // Gives the panel 51 frames in which to change state, so that an unchanged byte below
        // means it really did not write its state back.
        StepUntil(panel, kShownFrame + 40);
        panel->vScreenChanged();
        EXPECT_TRUE(panel->mFlags.Get(BaseGameObject::kDead));
        Destroy(panel);
        EXPECT_EQ(SwitchRecord()->mTlvState, c.stateByte);
        // With both flags clear the record can build the panel again.
        EXPECT_EQ(SwitchRecord()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
    }
}

TEST_F(BostrelSwitchTest, AMalformedRecordIsFatalNamingTheRecord)
{
    struct Case
    {
        const char* what;
        std::size_t payload;
        u8 state;
        std::vector<std::string> named;
    };
    // The record's own fields start at offset 16, so no payload fails at 16 and 8 bytes of it fail
    // at 24, where y begins. The last record is long enough for its fields, which leaves the state
    // byte as the fault: 10 would mean state 9, one past the alarm.
    const Case cases[] = {
        {"no payload", 0, 0, {"kind 108 at (500, 100)", "too short for its field at 16"}},
        {"cut before y", 8, 0, {"kind 108 at (500, 100)", "too short for its field at 24"}},
        {"a state past the last", 12, 10, {"kind 108 at (500, 100)", "state byte 10"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::PathRecordDesc record = Fixtures::BostrelSwitchRecord(kX1, kY1, kX2, kY2, Switches());
        record.payload.resize(c.payload);
        record.state = c.state;
        World(record);
        // Allocated by hand rather than through the factory, so that the test still holds the
        // memory when the constructor fails.
        auto* bare = mivo_new<BostrelSwitch>();
        const std::string message = FatalOf(
            [&] { bare->ctor_444E60(SwitchRecord(), static_cast<s32>(Info(TlvTypes::BostrelSwitch_108))); });
        for (const std::string& part : c.named)
        {
            EXPECT_NE(message.find(part), std::string::npos) << message;
        }
        // The failed constructor must not leave a half-built panel among the live objects.
        EXPECT_TRUE(Fixtures::ObjectsOfType<BostrelSwitch>(MivoTypes::eBostrelSwitch_68).empty());
        mivo_delete_free_495540(bare);
    }
}

TEST_F(BostrelSwitchTest, TheDeathResetRemovesTheSwitch)
{
    BostrelSwitch* panel = Build(Switches());
    RaisedLastFrame(kEventDeathReset, panel);
    // A single direct update has to set the flag; the object is not destroyed yet, so it can still
    // be read.
    panel->vUpdate();
    EXPECT_TRUE(panel->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace BostrelSwitchTests
