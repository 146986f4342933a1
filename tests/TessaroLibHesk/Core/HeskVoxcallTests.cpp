/*
 * Checks the ring in which spoken commands are kept, from the push of a command through its expiry
 * to the two ways of reading it: matching a sequence and listening for the newest entry. Time is
 * the global frame counter, which the tests move by hand, and an expired command is followed by a
 * pause entry. The last tests cover the plain arithmetic that joins, splits and measures decimal
 * codes.
 */
#include "Core/HeskVoxcall.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Map/HeskMap.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace HeskVoxcallTests {

namespace {

using Hesk::Voxcall;
using Hesk::VoxcallMatch;

Hesk::VoxcallEvents Code(s32 value)
{
    return static_cast<Hesk::VoxcallEvents>(value);
}

// A fresh buffer as start-up makes it; no object list, so it carries kListAddFailed.
class HeskVoxcallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Expiry frames are counted from this global, so it has to start from a known value in
        // each test.
        Hesk::gnFrameCount_507670 = 0;
        mVox = Hesk::hesk_new<Voxcall>();
        mVox->ctor();
        Hesk::pEventSystem_4FF954 = mVox;
    }

    void TearDown() override
    {
        // A test that destroys the buffer itself sets the pointer to null, which keeps it from
        // being destroyed twice.
        if (mVox)
        {
            mVox->Vdtor(1);
        }
    }

    // Pushes through the virtual slot, as the speakers do.
    void Speak(s32 code)
    {
        Hesk::BaseGameObject* base = mVox;
        static_cast<Voxcall*>(base)->VPushEvent(Code(code));
    }

    void RunFramesUntil(s32 frame)
    {
        Hesk::BaseGameObject* base = mVox;
        while (Hesk::gnFrameCount_507670 < frame)
        {
            // The counter moves before the update, so the last update runs with the counter at the
            // requested frame. If that frame is already reached, no update runs.
            ++Hesk::gnFrameCount_507670;
            base->VUpdate();
        }
    }

    Voxcall* mVox = nullptr;
};

TEST_F(HeskVoxcallTest, StartsWithAPauseAtEntryZeroAndOutlivesListClearsAndLevelChanges)
{
    EXPECT_EQ(mVox->mTypeId, Hesk::Types::eVoxcall_24);
    EXPECT_TRUE(mVox->mFlags.Get(Hesk::BaseGameObject::kKeepOnDestroyAll));
    EXPECT_EQ(mVox->mLastWord, -1);
    EXPECT_EQ(mVox->mWritePos, 0);
    EXPECT_EQ(mVox->mRing[0], kVoxcallEmpty);
    // Unused entries hold 0 and not the pause value, which decides how matching behaves on a young
    // ring.
    for (s32 i = 1; i < kVoxcallRingSize; ++i)
    {
        EXPECT_EQ(mVox->mRing[i], 0) << i;
    }

    Hesk::gMap_507BA8.mCurrentLevel = 0;
    Hesk::gMap_507BA8.mCurrentPath = 1;
    Hesk::gMap_507BA8.mCurrentCamera = 10;
    Hesk::gMap_507BA8.mNextLevel = 0;
    Hesk::gMap_507BA8.mNextPath = 1;
    // Level 0 to level 1 is now a pending level change, which the buffer must survive.
    Hesk::gMap_507BA8.mNextLevel = 1;
    mVox->VScreenChanged();
    EXPECT_FALSE(mVox->IsDead());

    mVox->Vdtor(1);
    mVox = nullptr;
    EXPECT_EQ(Hesk::pEventSystem_4FF954, nullptr);
}

TEST_F(HeskVoxcallTest, ACommandLastsSixtyFramesThenAPauseEntersTheRing)
{
    Hesk::gnFrameCount_507670 = 100;
    Speak(6);
    // 100 + 60 = 160. The command is still the last word at frame 160, and the update at 161
    // replaces it.
    EXPECT_EQ(mVox->mExpiryFrame, 160u);
    RunFramesUntil(160);
    EXPECT_EQ(mVox->mLastWord, 6);
    EXPECT_EQ(mVox->mWritePos, 1);
    RunFramesUntil(161);
    EXPECT_EQ(mVox->mLastWord, -1);
    EXPECT_EQ(mVox->mWritePos, 2);
    EXPECT_EQ(mVox->mRing[2], kVoxcallEmpty);
    RunFramesUntil(400);
    EXPECT_EQ(mVox->mWritePos, 2) << "a pause does not expire";
}

TEST_F(HeskVoxcallTest, MatchingSkipsPausesAndTellsAShortRingFromAMismatch)
{
    // Right after start-up the one-code sequence is compared with entry 31, which holds 0.
    const u8 five[] = {5};
    // The pause at entry 0 is skipped and the search wraps round to the ring's end. The 0 there
    // counts as a wrong code, hence no match rather than a partial one.
    EXPECT_EQ(mVox->MatchBuffer_40FAA0(five, 1, -1), VoxcallMatch::eNoMatch_0);

    Speak(1);
    Speak(2);
    Speak(3);
    RunFramesUntil(61);
    Speak(4);
    // Commands pushed in the same frame stand side by side without a pause. Only the expiry at
    // frame 61 puts 255 between 3 and 4.
    EXPECT_EQ((std::vector<u8>(mVox->mRing, mVox->mRing + 6)), (std::vector<u8>{255, 1, 2, 3, 255, 4}));
    const u8 threeFour[] = {3, 4};
    EXPECT_EQ(mVox->MatchBuffer_40FAA0(threeFour, 2, -1), VoxcallMatch::eFullMatch_1);
    const u8 twoFour[] = {2, 4};
    // 3 stands between 2 and 4, and only pauses may be skipped.
    EXPECT_EQ(mVox->MatchBuffer_40FAA0(twoFour, 2, -1), VoxcallMatch::eNoMatch_0);

    // The newest entry a pause, and the start on it: nothing more to compare.
    RunFramesUntil(200);
    ASSERT_EQ(mVox->mRing[mVox->mWritePos], kVoxcallEmpty);
    EXPECT_EQ(mVox->MatchBuffer_40FAA0(threeFour, 2, static_cast<s16>(mVox->mWritePos)), VoxcallMatch::ePartialMatch_2);
}

TEST_F(HeskVoxcallTest, AListenerHearsTheNewCommandOnceThenMinusTwoWhileItLivesAndMinusOneAfter)
{
    // Each listener keeps its own read position, which Listen moves up to the write position.
    s32 seen = mVox->mWritePos;
    EXPECT_EQ(mVox->Listen(seen), -1);
    Hesk::gnFrameCount_507670 = 10;
    Speak(7);
    EXPECT_EQ(mVox->Listen(seen), 7);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(mVox->Listen(seen), -2);
    // Spoken at frame 10, the command lasts to 70, so 71 is the first frame with a pause.
    RunFramesUntil(71);
    // The pause moved the write position: heard once as -1, then -1 again.
    EXPECT_EQ(mVox->Listen(seen), -1);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(mVox->Listen(seen), -1);
}

TEST(HeskVoxcallCodesTest, CodesJoinSplitAndSpellTheirDigits)
{
    // The first number moves left by the digits of the second: 12 * 1000 + 345. A second part of 0
    // has no digits and leaves 7 as it is.
    EXPECT_EQ(Hesk::Code_Convert_476000(12, 345), 12345);
    EXPECT_EQ(Hesk::Code_Convert_476000(7, 0), 7);
    // Digits are counted from the left, starting at 0, so digit 1 of 12345 is 2.
    EXPECT_EQ(Hesk::Code_LookUp_476050(12345, 1, 0), 2);
    EXPECT_EQ(Hesk::Code_LookUp_476050(12345, 4, 5), 5);
    EXPECT_EQ(Hesk::Code_Length_475FD0(0), 0);
    EXPECT_EQ(Hesk::Code_Length_475FD0(12345), 5);

    Voxcall vox;
    u8 codes[10] = {};
    // The return value is the number of digits written, and the zero inside 4021 keeps its place.
    EXPECT_EQ(vox.sub_40FA60(4021, codes), 4);
    EXPECT_EQ((std::vector<u8>(codes, codes + 4)), (std::vector<u8>{4, 0, 2, 1}));
}

TEST(HeskVoxcallCodesTest, ADigitPastTheCodesLengthIsZeroWithAnErrorLine)
{
    Fixtures::LogCapture log;
    EXPECT_EQ(Hesk::Code_LookUp_476050(12345, 5, 0), 0);
    // The code 0 has length 0, so even its digit 0 is past the end.
    EXPECT_EQ(Hesk::Code_LookUp_476050(0, 0, 0), 0);
    EXPECT_TRUE(log.Contains("Hesk::Code_LookUp_476050 [E] digit 5 asked of a code of 5 digits"))
        << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("Hesk::Code_LookUp_476050 [E] digit 0 asked of a code of 0 digits"));
}

} // namespace

} // namespace HeskVoxcallTests
