/*
 * Checks a ring that takes one word per push and the helpers that treat a number as a row of
 * decimal digits. The ring tests begin with an emptied ring, push words oldest first, then look at
 * the slots or match a word list against the newest entries. A push moves mWritePos before it
 * stores, so the first word lands in slot 1 and mWritePos is the slot of the newest entry. The
 * digit helpers need no ring.
 */
#include "Core/VoxcallRing.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace VoxcallRingTests {

namespace {

// A ring as its owner's zero-filled allocation and start leave it.
VoxcallRing FreshRing()
{
    VoxcallRing ring;
    ring.StartEmpty();
    return ring;
}

// Pushes the bytes oldest first; 255 goes in as the silence word.
void PushAll(VoxcallRing& ring, const std::vector<u8>& bytes)
{
    for (u8 b : bytes)
    {
        ring.PushWord(b == kVoxcallEmpty ? -1 : b, 0);
    }
}

// Ring index of the entry `back` places before the newest.
s16 BeforeNewest(const VoxcallRing& ring, s32 back)
{
    // Adding the ring size keeps the left side of % from going negative when back exceeds
    // mWritePos: with mWritePos 3 and back 4 the result is slot 31.
    return static_cast<s16>((ring.mWritePos - back + kVoxcallRingSize) % kVoxcallRingSize);
}

TEST(VoxcallRingTest, PushStoresTheLowByteAndKeepsTheWholeWord)
{
    VoxcallRing ring = FreshRing();
    ring.PushWord(300, 0);
    EXPECT_EQ(44, ring.mRing[1]);
    EXPECT_EQ(300, ring.mLastWord);

    ring.PushWord(-1, 0);
    EXPECT_EQ(kVoxcallEmpty, ring.mRing[2]);
    EXPECT_EQ(-1, ring.mLastWord);
}

TEST(VoxcallRingTest, ThirtyTwoPushesWrapAroundTheRing)
{
    VoxcallRing ring = FreshRing();
    for (s32 i = 0; i < kVoxcallRingSize; ++i)
    {
        ring.PushWord(static_cast<s16>(100 + i), 0);
    }
    EXPECT_EQ(0, ring.mWritePos);
    for (s32 i = 0; i < kVoxcallRingSize; ++i)
    {
        EXPECT_EQ(100 + i, ring.mRing[(i + 1) % kVoxcallRingSize]) << "push " << i;
    }

    ring.PushWord(7, 0);
    EXPECT_EQ(1, ring.mWritePos);
    EXPECT_EQ(7, ring.mRing[1]) << "the oldest entry is overwritten";
}

TEST(VoxcallRingTest, MatchBufferComparesTheNewestWords)
{
    struct Case
    {
        const char* what;
        u32 fillers; // zero words pushed before the tail
        std::vector<u8> tail; // oldest first
        std::vector<u8> words;
        s32 startBack; // entries before the newest; -1: the default start
        VoxcallMatch expected;
    };
    const std::vector<u8> code = {4, 2, 1, 3};
    // A start of -1 means as many entries before the newest as there are words. Matching runs from
    // the start towards the newest entry and skips pauses. In the first case six pushes leave
    // mWritePos at 6, so startBack 4 is slot 2, which holds the 4; the pause in slot 3 is passed
    // over and 2, 1, 3 complete the match. With 30 fillers mWritePos is 35 % 32 = 3, and the
    // default start 3 - 4 wraps to slot 31, the pause. Reaching the newest entry with words left
    // over is a partial match.
    const Case cases[] = {
        {"pause inside the code", 0, {255, 4, 255, 2, 1, 3}, code, 4, VoxcallMatch::eFullMatch_1},
        {"default start at the pause", 0, {255, 4, 2, 1, 3}, code, -1, VoxcallMatch::eFullMatch_1},
        {"default start sees the older word", 0, {7, 4, 2, 1, 3}, code, -1, VoxcallMatch::eNoMatch_0},
        {"default start wraps below 0", 30, {255, 4, 2, 1, 3}, code, -1, VoxcallMatch::eFullMatch_1},
        {"words run out", 0, {255, 4, 2}, code, 1, VoxcallMatch::ePartialMatch_2},
        {"only pauses up to the newest", 0, {255, 255, 255}, code, 2, VoxcallMatch::ePartialMatch_2},
        {"wrong word", 0, {255, 4, 2, 9, 3}, code, -1, VoxcallMatch::eNoMatch_0},
        {"entries of 128 and above never match", 0, {255, 200}, {200}, -1, VoxcallMatch::eNoMatch_0},
        {"one word", 0, {255, 6}, {6}, 0, VoxcallMatch::eFullMatch_1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VoxcallRing ring = FreshRing();
        PushAll(ring, std::vector<u8>(c.fillers, 0));
        PushAll(ring, c.tail);
        const s16 start = c.startBack < 0 ? static_cast<s16>(-1) : BeforeNewest(ring, c.startBack);
        EXPECT_EQ(c.expected, ring.MatchBuffer(c.words.data(), static_cast<s16>(c.words.size()), start));
    }
}

TEST(VoxcallRingTest, MatchBufferRefusesCountsAndStartsOutsideTheRing)
{
    VoxcallRing ring = FreshRing();
    PushAll(ring, {255, 4, 2, 1, 3});
    const u8 words[40] = {4, 2, 1, 3};
    struct Case
    {
        s16 count;
        s16 start;
    };
    // The ring does end in 4, 2, 1, 3, so a count of 4 with start -1 would match; each refusal
    // here comes from the count or the start alone.
    const Case cases[] = {{0, -1}, {-1, -1}, {-32768, 0}, {4, 32}, {4, -2}, {4, 32767}, {4, -32768}, {40, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + " from " + std::to_string(c.start));
        EXPECT_EQ(VoxcallMatch::eNoMatch_0, ring.MatchBuffer(words, c.count, c.start));
    }
}

TEST(VoxcallRingCodesTest, LengthConvertAndLookUp)
{
    const std::pair<u32, s16> lengths[] = {{0, 0}, {7, 1}, {10, 2}, {999999999, 9}, {1000000000, 10}, {4294967295u, 10}};
    for (const auto& [code, length] : lengths)
    {
        EXPECT_EQ(length, CodeLength(code)) << code;
    }

    struct Convert
    {
        u16 a, b;
        s32 joined;
    };
    // The digits of b are appended to those of a: 12 and 345 give 12 * 1000 + 345. A b of 0 has
    // length 0, so a comes back unshifted.
    const Convert converts[] = {{12, 345, 12345}, {12, 0, 12}, {0, 5, 5}, {1, 10, 110}, {65535, 9, 655359}};
    for (const Convert& c : converts)
    {
        EXPECT_EQ(c.joined, CodeConvert(c.a, c.b)) << c.a << ", " << c.b;
    }

    struct LookUp
    {
        u32 code;
        u16 index, length;
        s16 digit;
    };
    // Index 0 is the leading digit, and a length of 0 stands for the code's own length. A greater
    // length pads with leading zeros: 42 taken as 4 digits is 0042, so index 0 gives 0 and index 3
    // gives 2.
    const LookUp lookUps[] = {
        {4213, 0, 0, 4},
        {4213, 3, 4, 3},
        {4213, 1, 0, 2},
        {0, 0, 0, 0},
        {0, 3, 1, 0},
        {0, 1, 3, 0},
        {42, 0, 4, 0},
        {42, 3, 4, 2},
        {4294967295u, 0, 0, 4},
        {4294967295u, 9, 0, 5},
        {5, 0, 12, 0},
    };
    for (const LookUp& c : lookUps)
    {
        EXPECT_EQ(c.digit, CodeLookUp(c.code, c.index, c.length, "TestLookUp")) << c.code << " [" << c.index << "] of " << c.length;
    }
}

TEST(VoxcallRingCodesTest, LookUpPastTheLastDigitIsRefused)
{
    Fixtures::LogCapture log;
    EXPECT_EQ(0, CodeLookUp(4213, 4, 0, "TestLookUp"));
    EXPECT_EQ(0, CodeLookUp(4213, 60000, 4, "TestLookUp"));
    EXPECT_EQ(0, CodeLookUp(0, 0, 0, "TestLookUp"));
    EXPECT_TRUE(log.Contains("TestLookUp [E] digit 4 asked of a code of 4 digits"));
    EXPECT_TRUE(log.Contains("TestLookUp [E] digit 0 asked of a code of 0 digits")) << "code 0 has no digits";
}

TEST(VoxcallRingCodesTest, FillBufferWritesTheDigits)
{
    // Ten entries hold the longest u32, 4294967295. Only the code's own digits are written, so the
    // entry after them keeps its value.
    u8 words[10] = {};
    EXPECT_EQ(4, CodeFillBuffer(4213, words));
    EXPECT_EQ((std::vector<u8>{4, 2, 1, 3, 0}), std::vector<u8>(words, words + 5));

    u8 untouched[2] = {9, 9};
    EXPECT_EQ(0, CodeFillBuffer(0, untouched));
    EXPECT_EQ(9, untouched[0]);

    u8 longest[10] = {};
    EXPECT_EQ(10, CodeFillBuffer(-1, longest)) << "the code is taken unsigned";
    EXPECT_EQ((std::vector<u8>{4, 2, 9, 4, 9, 6, 7, 2, 9, 5}), std::vector<u8>(longest, longest + 10));
}

} // namespace

} // namespace VoxcallRingTests
