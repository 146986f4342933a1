/*
 * Tests the Voxcall object and the functions that take spoken codes apart. The fixture swaps out
 * the globals the object works with, builds one Voxcall and restores everything afterwards. The
 * tests then follow its starting state, its survival of a screen change, its destruction and the
 * expiry of its last word, driven by setting the frame counter by hand. The code functions need no
 * object and are tested without the fixture.
 */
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

    // The object goes first, because its destruction can clear pEventSystem_5BC11C; restoring the
    // pointer afterwards makes the saved value the one that stays.
    void TearDown() override
    {
        delete mVox;
        pEventSystem_5BC11C = mSavedEventSystem;
        sGnFrame_5C1B84 = mSavedFrame;
        gBaseGameObject_list_BB47C4 = mSavedList;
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
    // Different current and next paths make this a change of path, not just of screen.
    gMap_5C3030.currentPath = 1;
    gMap_5C3030.nextPath = 2;
    BaseGameObject* pBase = mVox;
    pBase->vScreenChanged();
    gMap_5C3030 = savedMap;
    EXPECT_FALSE(mVox->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(VoxcallTest, DestructionClearsTheGlobalPointer)
{
    // A second object is used because TearDown deletes mVox itself.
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
    // Frame 160 is still within the time, as 100 + 60 is the last frame the word is held; 161 is
    // the first on which it expires.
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
    // The expiry frame is still 160 here, so a comparison of frames alone would write another
    // marker; mLastWord being -1 has to prevent it.
    pBase->vUpdate();
    EXPECT_EQ(2, mVox->mWritePos);
}

// The ring, the match and the codes are the shared ones (VoxcallRingTests); these are the second
// game's object and names.
TEST(VoxcallCodesTest, LookUpPastTheLastDigitIsRefused)
{
    Fixtures::LogCapture log;
    // Digits are counted from 0 at the left, so 4213 has digits 0 to 3. Digit 4 gives 0 and an
    // error line, while digit 1 is 2.
    EXPECT_EQ(0, Code_LookUp_4C9E40(4213, 4, 4));
    EXPECT_EQ(2, Code_LookUp_4C9E40(4213, 1, 0));
    EXPECT_EQ(12345, Code_Convert_4C9DF0(12, 345));
    EXPECT_EQ(4, Code_Length_4C9DB0(4213));
    EXPECT_TRUE(log.Contains("Code_LookUp_4C9E40 [E] digit 4 asked of a code of 4 digits"));
}

TEST(VoxcallCodesTest, FillBufferWritesTheDigits)
{
    u8 words[10] = {};
    EXPECT_EQ(4, Voxcall::FillBuffer_421970(4213, words));
    // The digits come out in reading order, highest first, and the return value is their count.
    EXPECT_EQ((std::vector<u8>{4, 2, 1, 3}), std::vector<u8>(words, words + 4));
}

} // namespace

} // namespace VoxcallTests
