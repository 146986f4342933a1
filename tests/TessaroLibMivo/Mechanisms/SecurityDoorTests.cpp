#include "Mechanisms/SecurityDoor.hpp"

#include "Core/SwitchStates.hpp"
#include "TessaroLibMivo/Mechanisms/VoicePanelTest.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SecurityDoorTests {

namespace {

using namespace VoicePanelTesting;
using Fixtures::FatalOf;
using LivingWorld::TableOf;

constexpr u16 kSwitch = 40;

// Built in frame 0 with the character inside: shown in frame 11, greets in frame 12.
constexpr s32 kShownFrame = kStartDelay + 1;
constexpr s32 kGreetingFrame = kShownFrame + 1;
// From the frame the guards' greeting is heard to the first digit, and from digit to digit.
constexpr s32 kToFirstDigit = 33;
constexpr s32 kDigitSpacing = 32;
// From the last digit to the refusal of an answer that never came.
constexpr s32 kUnansweredRefusal = 77;
// The two refusal sounds, and the greeting that starts again.
constexpr s32 kSecondRefusal = 16;
constexpr s32 kGreetingAgain = kSecondRefusal + 16 + 92;

const std::string kGreeting = GuardWord(0, -200);
const std::string kRefusal = Effect(38, 60, -720);
const std::string kSecondRefusalSound = Effect(87, 127, -1000);
const std::string kOpening = Effect(88, 127, -700);
const std::string kOpenedTune = Sequence(31);

std::string Digit(s32 guardWord)
{
    return GuardWord(guardWord, -100);
}

Fixtures::SecurityDoorFields Code(u16 part1, u16 part2 = 0)
{
    Fixtures::SecurityDoorFields f;
    f.switchId = kSwitch;
    f.codePart1 = part1;
    f.codePart2 = part2;
    return f;
}

class SecurityDoorTest : public VoicePanelTest
{
protected:
    SecurityDoor* Build(const Fixtures::SecurityDoorFields& fields, u8 state = 0)
    {
        Fixtures::PathRecordDesc record = Fixtures::SecurityDoorRecord(kX1, kY1, kX2, kY2, fields);
        record.state = state;
        World(record);
        return Enter();
    }

    SecurityDoor* Enter() { return VoicePanelTest::Enter<SecurityDoor>(TlvTypes::SecurityDoor_58, &Factory_SecurityDoor_4DA150); }
    Path_TLV* DoorRecord() { return Record(TlvTypes::SecurityDoor_58); }

    // Greeted in its frame, then answered with the guards' greeting; the frame of the first digit.
    s32 GreetAndRecite(SecurityDoor* door, s32 greetedAt = kGreetingFrame + 5)
    {
        SayAt(greetedAt, 27);
        StepUntil(door, greetedAt + kToFirstDigit);
        return greetedAt + kToFirstDigit;
    }

    // The camera changes: the door dies and goes, as the change destroys it.
    void LeaveCamera(SecurityDoor* door)
    {
        door->vScreenChanged();
        EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kDead));
        Destroy(door);
    }
};

TEST_F(SecurityDoorTest, ADoorStandsWhereItsRecordSaysAtItsSizeHiddenOnLayer22)
{
    struct Case
    {
        s16 scale;
        s16 x, y;
        s32 expectX, expectY;
        s32 scaleRaw;
        s16 plane;
    };
    // The hero start is (100, 50); a point of 0 or less is the middle of the rectangle.
    const Case cases[] = {
        {1, 0, 0, (kX1 + kX2) / 2, (kY1 + kY2) / 2, 0x8000, 0},
        {0, -3, 600, (kX1 + kX2) / 2, 550, 0x10000, 1},
        {2, 700, -1, 600, (kY1 + kY2) / 2, 0x10000, 1},
    };
    mData.jexStartX = 100;
    mData.jexStartY = 50;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        Fixtures::SecurityDoorFields f = Code(57, 78);
        f.scale = c.scale;
        f.x = c.x;
        f.y = c.y;
        SecurityDoor* door = Build(f);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(FP_GetExponent(door->mPosX), c.expectX);
        EXPECT_EQ(FP_GetExponent(door->mPosY), c.expectY);
        EXPECT_EQ(door->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(door->mScale, c.plane);
        EXPECT_EQ(door->mAnimation.mRenderLayer, 22);
        EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(817));
        EXPECT_FALSE(Shown(door));
        EXPECT_EQ(door->mCode, 5778);
        EXPECT_EQ(door->mCodeLength, 4);
        Destroy(door);
    }
}

// The controlled character's whole position in the rectangle, edges included, shows the door once
// 10 frames have passed since it was built; the greeting follows in the next frame.
TEST_F(SecurityDoorTest, ACharacterInTheRectangleIsGreetedOnlyAfterTenFrames)
{
    struct Case
    {
        const char* where;
        s16 x, y;
        bool greeted;
    };
    const Case cases[] = {
        {"inside", kInsideX, kInsideY, true},   {"left edge", kX1, kInsideY, true},
        {"right edge", kX2, kInsideY, true},    {"top edge", kInsideX, kY1, true},
        {"bottom edge", kInsideX, kY2, true},   {"left of it", kX1 - 1, kInsideY, false},
        {"right of it", kX2 + 1, kInsideY, false}, {"above it", kInsideX, kY1 - 1, false},
        {"below it", kInsideX, kY2 + 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        Restart();
        PutCharacter(c.x, c.y);
        SecurityDoor* door = Build(Code(5));
        const s32 shownAt = StepUntilHolds(door, [&] { return Shown(door); }, 40);
        EXPECT_EQ(shownAt, c.greeted ? kShownFrame : -1);
        StepUntil(door, 40);
        if (c.greeted)
        {
            EXPECT_EQ(HeardFrom(0), (std::vector<Heard>{{kGreetingFrame, kGreeting}}));
            EXPECT_EQ(door->mAnimation.mFrameTableOffset, TableOf(818));
        }
        else
        {
            EXPECT_TRUE(HeardFrom(0).empty());
        }
        Destroy(door);
    }

    // Nobody to greet: no controlled character.
    Restart();
    sControlledCharacter_5C1B8C = nullptr;
    SecurityDoor* door = Build(Code(5));
    StepUntil(door, 40);
    EXPECT_FALSE(Shown(door));
    EXPECT_TRUE(HeardFrom(0).empty());
}

// Only the guards' greeting (27) leads to the recital. Any other word is refused with two sounds 15
// frames apart, and the door starts again 90 frames later; a greeting left unanswered for 150
// frames is said again.
TEST_F(SecurityDoorTest, OnlyTheGuardsGreetingLeadsToTheRecital)
{
    constexpr s32 kWordAt = 40;
    struct Case
    {
        s16 word; // -1: nothing said
        std::vector<Heard> heard;
    };
    const std::vector<Heard> refused = {{kWordAt + kSecondRefusal, kRefusal},
                                        {kWordAt + kSecondRefusal + 16, kSecondRefusalSound},
                                        {kWordAt + kGreetingAgain, kGreeting}};
    const Case cases[] = {
        {27, {{kWordAt + kToFirstDigit, Digit(5)}}},
        {5, refused},
        {7, refused},
        {8, refused},
        {28, refused},
        {29, refused},
        {33, refused},
        {9, refused},
        {21, refused},
        {36, refused},
        {-1, {{kGreetingFrame + 153, kGreeting}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        Restart();
        SecurityDoor* door = Build(Code(5));
        if (c.word >= 0)
        {
            SayAt(kWordAt, c.word);
        }
        StepUntil(door, kWordAt);
        EXPECT_EQ(door->mState, SecurityDoor::eWaitForGreeting_3);
        StepUntil(door, c.heard.back().frame + 1);
        EXPECT_EQ(HeardFrom(kWordAt), c.heard);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
        Destroy(door);
    }
}

// The code is the digits of part 1 followed by those of part 2, one word every 32 frames: 5 and 7
// in the guards' own words, 8 as their word 3, any other digit silent. An answer that never comes
// is refused 77 frames after the last digit.
TEST_F(SecurityDoorTest, TheCodeIsRecitedDigitByDigitAndAnUnansweredRecitalIsRefused)
{
    struct Case
    {
        u16 part1, part2;
        std::vector<s32> words; // the guard word of each digit, -1 silent
    };
    const Case cases[] = {
        {5787, 0, {5, 7, 3, 7}},
        {57, 8, {5, 7, 3}},
        {5, 0, {5}}, // a code of one part
        {0, 75, {7, 5}},
        {512, 0, {5, -1, -1}},
        {12, 5, {-1, -1, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.part1) + " " + std::to_string(c.part2));
        Restart();
        SecurityDoor* door = Build(Code(c.part1, c.part2));
        const s32 first = GreetAndRecite(door);
        std::vector<Heard> expected;
        for (std::size_t i = 0; i < c.words.size(); ++i)
        {
            if (c.words[i] >= 0)
            {
                expected.push_back({first + static_cast<s32>(i) * kDigitSpacing, Digit(c.words[i])});
            }
        }
        const s32 last = first + static_cast<s32>(c.words.size() - 1) * kDigitSpacing;
        expected.push_back({last + kUnansweredRefusal, kRefusal});
        expected.push_back({last + kUnansweredRefusal + 16, kSecondRefusalSound});
        StepUntil(door, last + kUnansweredRefusal + 17);
        EXPECT_EQ(HeardFrom(first), expected);
        EXPECT_EQ(door->mState, SecurityDoor::eClosed_0);
        Destroy(door);
    }
}

// The code's words said back (within 60 frames of the last digit, each within 60 frames of the
// one before) open the door: the switch on, the panel hidden, the opening sound, and 15 frames
// later the tune. A pause long enough for the buffer's silence mark is refused at once, and so is
// a wrong word.
TEST_F(SecurityDoorTest, TheRightAnswerOpensTheDoorAndAWrongOrPausedOneIsRefused)
{
    constexpr s32 kLastDigit = kGreetingFrame + 5 + kToFirstDigit + kDigitSpacing;
    constexpr s32 kAnswerAt = kLastDigit + 5;
    struct Case
    {
        const char* what;
        std::vector<s16> answer;
        s32 gap;
        s32 answerAt;
        bool opens;
        s32 decidedAt; // the frame the verdict's first sound is heard
    };
    const Case cases[] = {
        {"quickly", {5, 7}, 10, kAnswerAt, true, kAnswerAt + 10 + 16},
        {"with a pause the silence mark does not reach", {5, 7}, 60, kAnswerAt, true, kAnswerAt + 60 + 16},
        {"with a pause the silence mark reaches", {5, 7}, 62, kAnswerAt, false, kAnswerAt + 62},
        {"a wrong second word", {5, 8}, 10, kAnswerAt, false, kAnswerAt + 10 + 16},
        {"a wrong first word", {7, 5}, 10, kAnswerAt, false, kAnswerAt + 1 + 16},
        {"begun after the answer's time", {5, 7}, 10, kLastDigit + 62, false, kLastDigit + kUnansweredRefusal},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Restart();
        SecurityDoor* door = Build(Code(57));
        GreetAndRecite(door);
        SayFrom(c.answerAt, c.answer, c.gap);
        StepUntil(door, c.decidedAt + 20);
        const std::vector<Heard> expected =
            c.opens ? std::vector<Heard>{{c.decidedAt, kOpening}, {c.decidedAt + 15, kOpenedTune}}
                    : std::vector<Heard>{{c.decidedAt, kRefusal}, {c.decidedAt + 16, kSecondRefusalSound}};
        EXPECT_EQ(HeardFrom(kLastDigit + 1), expected);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.opens ? 1 : 0);
        EXPECT_EQ(Shown(door), !c.opens);
        EXPECT_EQ(door->mState, c.opens ? SecurityDoor::eOpened_1 : SecurityDoor::eClosed_0);
        Destroy(door);
        SwitchStates_Set_465FF0(kSwitch, 0);
    }
}

// A code of two five-digit parts has ten digits: all held and all matched while it fits 32 bits.
TEST_F(SecurityDoorTest, ATenDigitCodeIsRecitedAndMatchedWhole)
{
    SecurityDoor* door = Build(Code(42949, 65535));
    EXPECT_EQ(static_cast<u32>(door->mCode), 4294965535u);
    EXPECT_EQ(door->mCodeLength, 10);
    const s32 first = GreetAndRecite(door);
    const s32 last = first + 9 * kDigitSpacing;
    StepUntil(door, last + 1);
    // Of 4294965535 only the fives are pronounced.
    EXPECT_EQ(HeardFrom(first), (std::vector<Heard>{{first + 6 * kDigitSpacing, Digit(5)},
                                                    {first + 7 * kDigitSpacing, Digit(5)},
                                                    {last, Digit(5)}}));
    const std::vector<u8> digits = {4, 2, 9, 4, 9, 6, 5, 5, 3, 5};
    EXPECT_EQ(std::vector<u8>(door->mCodeBuffer, door->mCodeBuffer + 10), digits);
    SayFrom(last + 3, std::vector<s16>(digits.begin(), digits.end()), 4);
    StepUntil(door, last + 3 + 9 * 4 + 17);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
    EXPECT_EQ(door->mState, SecurityDoor::eOpened_1);
}

TEST_F(SecurityDoorTest, AMalformedRecordIsFatalNamingTheRecord)
{
    struct Case
    {
        const char* what;
        Fixtures::SecurityDoorFields fields;
        std::size_t payload;
        u8 state;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"no payload", Code(5), 0, 0, {"kind 58 at (500, 100)", "too short for its field at 16"}},
        // Records keep a four-byte size.
        {"cut before the point", Code(5), 8, 0, {"kind 58 at (500, 100)", "too short for its field at 24"}},
        {"a code past 32 bits", Code(42950, 10000), 12, 0,
         {"kind 58 at (500, 100)", "42950 and 10000", "4295010000", "too long for the 32-bit code"}},
        {"the longest parts", Code(65535, 65535), 12, 0, {"65535 and 65535", "too long for the 32-bit code"}},
        {"a state past the last", Code(5), 12, 15, {"kind 58 at (500, 100)", "state byte 15"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::PathRecordDesc record = Fixtures::SecurityDoorRecord(kX1, kY1, kX2, kY2, c.fields);
        record.payload.resize(c.payload);
        record.state = c.state;
        World(record);
        const std::size_t before = Fixtures::ObjectsOfClass<SecurityDoor>().size();
        auto* bare = mivo_new<SecurityDoor>();
        const std::string message =
            FatalOf([&] { bare->ctor_4ABFC0(DoorRecord(), static_cast<s32>(Info(TlvTypes::SecurityDoor_58))); });
        for (const std::string& part : c.named)
        {
            EXPECT_NE(message.find(part), std::string::npos) << message;
        }
        EXPECT_EQ(Fixtures::ObjectsOfClass<SecurityDoor>().size(), before) << "nothing joined the list";
        mivo_delete_free_495540(bare);
    }

    // The largest state the record may hold is the last one plus one.
    Fixtures::PathRecordDesc record = Fixtures::SecurityDoorRecord(kX1, kY1, kX2, kY2, Code(5));
    record.state = 14;
    World(record);
    SecurityDoor* door = Enter();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->mState, SecurityDoor::eRefuseSecond_13);
}

// The door's record keeps only whether it was opened: an opened door comes back opened, hidden and
// silent even with the character in front of it, and any other comes back closed.
TEST_F(SecurityDoorTest, AnOpenedDoorComesBackOpenAndSilent)
{
    SecurityDoor* door = Build(Code(5));
    const s32 first = GreetAndRecite(door);
    SayAt(first + 4, 5);
    StepUntil(door, first + 40);
    ASSERT_EQ(door->mState, SecurityDoor::eOpened_1);
    LeaveCamera(door);
    EXPECT_EQ(DoorRecord()->mTlvState, 2);
    EXPECT_EQ(DoorRecord()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);

    // The switch may be turned off meanwhile: the door does not set it again.
    SwitchStates_Set_465FF0(kSwitch, 0);
    mHeard.clear();
    const s32 back = static_cast<s32>(sGnFrame_5C1B84);
    door = Enter();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->mState, SecurityDoor::eOpened_1);
    SayFrom(back + 20, {27, 5, 27}, 40);
    StepUntil(door, back + 400);
    EXPECT_TRUE(HeardFrom(0).empty());
    EXPECT_FALSE(Shown(door));
    EXPECT_EQ(door->mState, SecurityDoor::eOpened_1);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
    LeaveCamera(door);
    EXPECT_EQ(DoorRecord()->mTlvState, 2);

    // Any state but opened is stored as closed, and the door greets again 10 frames after it is back.
    for (const s16 state : {SecurityDoor::eClosed_0, SecurityDoor::eWaitForGreeting_3, SecurityDoor::eBetweenDigits_7,
                            SecurityDoor::eWaitForAnswer_9, SecurityDoor::eAccept_11, SecurityDoor::eRefuseSecond_13})
    {
        SCOPED_TRACE(state);
        DoorRecord()->mTlvState = 0;
        door = Enter();
        door->mState = state;
        LeaveCamera(door);
        EXPECT_EQ(DoorRecord()->mTlvState, 1);
        const s32 builtAt = static_cast<s32>(sGnFrame_5C1B84);
        door = Enter();
        EXPECT_EQ(door->mState, SecurityDoor::eClosed_0);
        EXPECT_EQ(StepUntilHolds(door, [&] { return Shown(door); }, 40), builtAt + kShownFrame);
        LeaveCamera(door);
    }
}

TEST_F(SecurityDoorTest, TheDeathResetRemovesTheDoor)
{
    SecurityDoor* door = Build(Code(5));
    RaisedLastFrame(kEventDeathReset, door);
    door->vUpdate();
    EXPECT_TRUE(door->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace SecurityDoorTests
