#include "Core/Voxcall.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace VoxcallTests {

namespace {

VoxcallEvents Word(s32 value)
{
    return static_cast<VoxcallEvents>(value);
}

// A fresh buffer per test, made without an object list (it carries kListAddFailed).
class VoxcallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static_ObjectIds_init_43EC30();
        mSavedList = gBaseGameObject_list_BB47C4;
        gBaseGameObject_list_BB47C4 = nullptr;
        mSavedFrame = sGnFrame_5C1B84;
        mSavedEventSystem = pEventSystem_5BC11C;
        mVox = mivo_new<Voxcall>();
        mVox->ctor_421820();
    }

    void TearDown() override
    {
        delete mVox;
        pEventSystem_5BC11C = mSavedEventSystem;
        sGnFrame_5C1B84 = mSavedFrame;
        gBaseGameObject_list_BB47C4 = mSavedList;
    }

    // Pushes the bytes oldest first; 255 goes in as the silence word.
    void PushAll(const std::vector<u8>& bytes)
    {
        for (u8 b : bytes)
        {
            mVox->PushEvent_4218D0(Word(b == kVoxcallEmpty ? -1 : b));
        }
    }

    // Ring index of the entry `back` places before the newest.
    s16 BeforeNewest(s32 back) const
    {
        return static_cast<s16>((mVox->mWritePos - back + kVoxcallRingSize) % kVoxcallRingSize);
    }

    Voxcall* mVox = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedList = nullptr;
    u32 mSavedFrame = 0;
    Voxcall* mSavedEventSystem = nullptr;
};

TEST_F(VoxcallTest, StartsEmptyAndSurvivesListClears)
{
    EXPECT_EQ(MivoTypes::eVoxcall_38, mVox->Type());
    EXPECT_TRUE(mVox->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(mVox->mFlags.Get(BaseGameObject::kUpdatable));
    EXPECT_EQ(-1, mVox->mLastWord);
    EXPECT_EQ(0, mVox->mWritePos);
    EXPECT_EQ(kVoxcallEmpty, mVox->mRing[0]);
    for (s32 i = 1; i < kVoxcallRingSize; ++i)
    {
        EXPECT_EQ(0, mVox->mRing[i]) << "entry " << i;
    }
}

TEST_F(VoxcallTest, ScreenChangesDoNotEndIt)
{
    const Map savedMap = gMap_5C3030;
    gMap_5C3030.currentPath = 1;
    gMap_5C3030.nextPath = 2;
    BaseGameObject* pBase = mVox;
    pBase->vScreenChanged();
    gMap_5C3030 = savedMap;
    EXPECT_FALSE(mVox->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(VoxcallTest, DestructionClearsTheGlobalPointer)
{
    Voxcall* pVox = mivo_new<Voxcall>();
    pVox->ctor_421820();
    pEventSystem_5BC11C = pVox;
    delete pVox;
    EXPECT_EQ(nullptr, pEventSystem_5BC11C);
}

TEST_F(VoxcallTest, LastWordExpiresSixtyFramesAfterThePush)
{
    sGnFrame_5C1B84 = 100;
    mVox->PushEvent_4218D0(Word(4));
    EXPECT_EQ(160u, mVox->mExpiryFrame);

    BaseGameObject* pBase = mVox;
    for (u32 frame = 100; frame <= 160; ++frame)
    {
        sGnFrame_5C1B84 = frame;
        pBase->vUpdate();
        ASSERT_EQ(4, mVox->mLastWord) << "frame " << frame;
        ASSERT_EQ(1, mVox->mWritePos);
    }

    sGnFrame_5C1B84 = 161;
    pBase->vUpdate();
    EXPECT_EQ(-1, mVox->mLastWord);
    EXPECT_EQ(2, mVox->mWritePos) << "the pause marker moves the write position";
    EXPECT_EQ(kVoxcallEmpty, mVox->mRing[2]);
    EXPECT_EQ(160u, mVox->mExpiryFrame);

    // Silence does not expire again.
    sGnFrame_5C1B84 = 500;
    pBase->vUpdate();
    EXPECT_EQ(2, mVox->mWritePos);
}

TEST_F(VoxcallTest, PushStoresTheLowByteAndKeepsTheWholeWord)
{
    mVox->PushEvent_4218D0(Word(300));
    EXPECT_EQ(44, mVox->mRing[1]);
    EXPECT_EQ(300, mVox->mLastWord);

    mVox->PushEvent_4218D0(Word(-1));
    EXPECT_EQ(kVoxcallEmpty, mVox->mRing[2]);
    EXPECT_EQ(-1, mVox->mLastWord);
}

TEST_F(VoxcallTest, ThirtyTwoPushesWrapAroundTheRing)
{
    for (s32 i = 0; i < kVoxcallRingSize; ++i)
    {
        mVox->PushEvent_4218D0(Word(100 + i));
    }
    EXPECT_EQ(0, mVox->mWritePos);
    for (s32 i = 0; i < kVoxcallRingSize; ++i)
    {
        EXPECT_EQ(100 + i, mVox->mRing[(i + 1) % kVoxcallRingSize]) << "push " << i;
    }

    mVox->PushEvent_4218D0(Word(7));
    EXPECT_EQ(1, mVox->mWritePos);
    EXPECT_EQ(7, mVox->mRing[1]) << "the oldest entry is overwritten";
}

TEST(VoxcallCodesTest, LengthConvertAndLookUp)
{
    const std::pair<u32, s16> lengths[] = {{0, 0}, {7, 1}, {10, 2}, {999999999, 9}, {1000000000, 10}, {4294967295u, 10}};
    for (const auto& [code, length] : lengths)
    {
        EXPECT_EQ(length, Code_Length_4C9DB0(code)) << code;
    }

    struct Convert
    {
        u16 a, b;
        s32 joined;
    };
    const Convert converts[] = {{12, 345, 12345}, {12, 0, 12}, {0, 5, 5}, {1, 10, 110}, {65535, 9, 655359}};
    for (const Convert& c : converts)
    {
        EXPECT_EQ(c.joined, Code_Convert_4C9DF0(c.a, c.b)) << c.a << ", " << c.b;
    }

    struct LookUp
    {
        u32 code;
        u16 index, length;
        s16 digit;
    };
    const LookUp lookUps[] = {
        {4213, 0, 0, 4},
        {4213, 3, 4, 3},
        {4213, 1, 0, 2},
        {0, 0, 0, 0},
        {0, 3, 1, 0},
        {42, 0, 4, 0},
        {42, 3, 4, 2},
        {4294967295u, 0, 0, 4},
        {4294967295u, 9, 0, 5},
        {5, 0, 12, 0},
    };
    for (const LookUp& c : lookUps)
    {
        EXPECT_EQ(c.digit, Code_LookUp_4C9E40(c.code, c.index, c.length)) << c.code << " [" << c.index << "] of " << c.length;
    }
}

TEST(VoxcallCodesTest, LookUpPastTheLastDigitIsRefused)
{
    Fixtures::LogCapture log;
    EXPECT_EQ(0, Code_LookUp_4C9E40(4213, 4, 4));
    EXPECT_EQ(0, Code_LookUp_4C9E40(4213, 4, 0));
    EXPECT_EQ(0, Code_LookUp_4C9E40(4213, 60000, 4));
    EXPECT_TRUE(log.Contains("Code_LookUp_4C9E40 [E] digit 4 asked of a code of 4 digits"));
}

TEST(VoxcallCodesTest, FillBufferWritesTheDigits)
{
    u8 words[10] = {};
    EXPECT_EQ(4, Voxcall::FillBuffer_421970(4213, words));
    EXPECT_EQ((std::vector<u8>{4, 2, 1, 3, 0}), std::vector<u8>(words, words + 5));

    u8 untouched[2] = {9, 9};
    EXPECT_EQ(0, Voxcall::FillBuffer_421970(0, untouched));
    EXPECT_EQ(9, untouched[0]);

    u8 longest[10] = {};
    EXPECT_EQ(10, Voxcall::FillBuffer_421970(-1, longest)) << "the code is taken unsigned";
    EXPECT_EQ((std::vector<u8>{4, 2, 9, 4, 9, 6, 7, 2, 9, 5}), std::vector<u8>(longest, longest + 10));
}

TEST_F(VoxcallTest, MatchBufferComparesTheNewestWords)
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
        delete mVox;
        mVox = mivo_new<Voxcall>();
        mVox->ctor_421820();
        PushAll(std::vector<u8>(c.fillers, 0));
        PushAll(c.tail);
        const s16 start = c.startBack < 0 ? static_cast<s16>(-1) : BeforeNewest(c.startBack);
        EXPECT_EQ(c.expected, mVox->MatchBuffer_4219E0(c.words.data(), static_cast<s16>(c.words.size()), start));
    }
}

TEST_F(VoxcallTest, MatchBufferRefusesCountsAndStartsOutsideTheRing)
{
    PushAll({255, 4, 2, 1, 3});
    const u8 words[40] = {4, 2, 1, 3};
    struct Case
    {
        s16 count;
        s16 start;
    };
    const Case cases[] = {{0, -1}, {-1, -1}, {-32768, 0}, {4, 32}, {4, -2}, {4, 32767}, {4, -32768}, {40, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + " from " + std::to_string(c.start));
        EXPECT_EQ(VoxcallMatch::eNoMatch_0, mVox->MatchBuffer_4219E0(words, c.count, c.start));
    }
}

} // namespace

} // namespace VoxcallTests
