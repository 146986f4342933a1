#include "Core/StringUtils.hpp"

#include "Input/Input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace StringFormatTests {

namespace {

using Bytes = std::vector<u8>;

// Placeholder bytes are a command's bit number plus 1.
constexpr u8 kJumpPlaceholder = 9;
constexpr u8 kFartPlaceholder = 10;
constexpr s32 kJumpBit = 8;
constexpr s32 kFartBit = 9;
constexpr s32 kCapacity = 128;
constexpr char kUntouched = '\x7F';

class StringFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memcpy(mSavedKeyboardNames, sKeyboardDisplayKeyNames_5C9E30, sizeof(mSavedKeyboardNames));
        std::memcpy(mSavedGamepadNames, sGamepadDisplayKeyNames_5C9798, sizeof(mSavedGamepadNames));
        mSavedJoystickEnabled = sJoystickEnabled_5C9F70;

        std::memset(sKeyboardDisplayKeyNames_5C9E30, 0, sizeof(mSavedKeyboardNames));
        std::memset(sGamepadDisplayKeyNames_5C9798, 0, sizeof(mSavedGamepadNames));
        std::strcpy(sKeyboardDisplayKeyNames_5C9E30[kJumpBit], "Space");
        std::strcpy(sGamepadDisplayKeyNames_5C9798[kJumpBit], "Pad A");
        std::strcpy(sKeyboardDisplayKeyNames_5C9E30[kFartBit], "Z");
        sJoystickEnabled_5C9F70 = 0;
    }

    void TearDown() override
    {
        std::memcpy(sKeyboardDisplayKeyNames_5C9E30, mSavedKeyboardNames, sizeof(mSavedKeyboardNames));
        std::memcpy(sGamepadDisplayKeyNames_5C9798, mSavedGamepadNames, sizeof(mSavedGamepadNames));
        sJoystickEnabled_5C9F70 = mSavedJoystickEnabled;
    }

    // The output up to and including its first terminator, written into a buffer one byte
    // larger than the capacity so that a write past it shows.
    static Bytes Format(const Bytes& input, s32 capacity = kCapacity, s8 fallback = 0)
    {
        std::vector<char> text(input.begin(), input.end());
        text.push_back('\0');
        std::vector<char> out(static_cast<std::size_t>(capacity > 0 ? capacity : 0) + 1, kUntouched);
        String_FormatString_4969D0(text.data(), out.data(), capacity, fallback);
        EXPECT_EQ(kUntouched, out.back()) << "wrote past the capacity";

        const auto end = std::find(out.begin(), out.end() - 1, '\0');
        EXPECT_NE(out.end() - 1, end) << "no terminator";
        Bytes result(out.begin(), end == out.end() - 1 ? end : end + 1);
        return result;
    }

    static Bytes Text(const std::string& s)
    {
        Bytes bytes(s.begin(), s.end());
        bytes.push_back(0);
        return bytes;
    }

    char mSavedKeyboardNames[32][kDisplayNameSize];
    char mSavedGamepadNames[32][kDisplayNameSize];
    s32 mSavedJoystickEnabled = 0;
};

TEST_F(StringFormatTest, FixedGlyphsAndOrdinaryBytes)
{
    EXPECT_EQ((Bytes{65, 21, 66, 20, 0}), Format({65, 26, 66, 27}));
    // Bytes from 28 to 223 are copied as they are.
    EXPECT_EQ((Bytes{28, 'a', 127, 128, 223, 0}), Format({28, 'a', 127, 128, 223}));
    EXPECT_EQ((Bytes{0}), Format({}));
}

TEST_F(StringFormatTest, HighBytesMoveToTheLowCodes)
{
    // 224 becomes 0, so start with 225 to see the rest of the range.
    Bytes input;
    Bytes expected;
    for (s32 b = 225; b <= 255; ++b)
    {
        input.push_back(static_cast<u8>(b));
        expected.push_back(static_cast<u8>(b - 224));
    }
    expected.push_back(0);
    EXPECT_EQ(expected, Format(input));

    // 224 is written as 0 and the copy goes on past it.
    std::vector<char> out(8, kUntouched);
    const char input224[] = {'A', static_cast<char>(224), 'B', '\0'};
    String_FormatString_4969D0(input224, out.data(), static_cast<s32>(out.size()), 0);
    EXPECT_EQ((std::vector<char>{'A', '\0', 'B', '\0', kUntouched}), std::vector<char>(out.begin(), out.begin() + 5));
}

TEST_F(StringFormatTest, PlaceholderTakesTheKeyboardNameWithoutAGamepad)
{
    EXPECT_EQ(Text("Press Space!"), Format({'P', 'r', 'e', 's', 's', ' ', kJumpPlaceholder, '!'}));
    // The gamepad flag means nothing while the keyboard is the controller.
    EXPECT_EQ(Text("[Space][Z]"), Format({'[', kJumpPlaceholder, ']', '[', kFartPlaceholder, ']'}, kCapacity, 1));
    // A command with no name leaves nothing behind, not even the placeholder byte.
    EXPECT_EQ(Text("ab"), Format({'a', 1, 25, 'b'}));
}

TEST_F(StringFormatTest, GamepadNamesWhenAGamepadIsInUse)
{
    sJoystickEnabled_5C9F70 = 1;
    for (const s8 fallback : {0, 1})
    {
        EXPECT_EQ(Text("Pad A"), Format({kJumpPlaceholder}, kCapacity, fallback)) << "fallback " << int(fallback);
    }
    // Fart has no button: dropped without the fallback, the key name with it.
    EXPECT_EQ(Text("()"), Format({'(', kFartPlaceholder, ')'}, kCapacity, 0));
    EXPECT_EQ(Text("(Z)"), Format({'(', kFartPlaceholder, ')'}, kCapacity, 1));
}

TEST_F(StringFormatTest, NeverWritesBeyondTheCapacity)
{
    const struct
    {
        Bytes input;
        s32 capacity;
        Bytes expected;
    } cases[] = {
        {{'a', 'b', 'c'}, 4, Text("abc")},
        {{'a', 'b', 'c', 'd'}, 4, Text("abc")},
        {{'a', 'b', 'c'}, 1, Text("")},
        // A name that does not fit is cut, and nothing after it is copied.
        {{'>', kJumpPlaceholder, '<'}, 4, Text(">Sp")},
        {{'>', kJumpPlaceholder, '<'}, 7, Text(">Space")},
        {{'>', kJumpPlaceholder, '<'}, 8, Text(">Space<")},
        {{'>', kJumpPlaceholder, 26}, 3, Text(">S")},
        {{26, 224, 27}, 2, Bytes{21, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.expected, Format(c.input, c.capacity)) << "capacity " << c.capacity;
    }
}

TEST_F(StringFormatTest, NoCapacityWritesNothing)
{
    for (const s32 capacity : {0, -1})
    {
        char out = kUntouched;
        String_FormatString_4969D0("abc", &out, capacity, 0);
        EXPECT_EQ(kUntouched, out);
    }
}

} // namespace

} // namespace StringFormatTests
