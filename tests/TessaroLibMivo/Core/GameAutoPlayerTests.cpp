/*
 * Pins down the records that Recorder writes for a frame's object states and how Player checks
 * such records against the live objects. MivoObjectStatesTest builds a fixed list of two objects,
 * and Frame() spells out what that list should give: frame number, object count, both types, then
 * the states of the living object. One test compares a recorded file with those bytes; the other
 * plays altered frames and looks at the result, the log and the place where reading stopped.
 */
#include "Core/GameAutoPlayer.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Game/GameLoop.hpp"

#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GameAutoPlayerTests {

namespace {

// Derives from BaseGameObject alone, so a frame holds a type record for it but no living states.
class PlainObject final : public BaseGameObject
{
};

class LivingObject final : public BaseZaduzGameObject
{
};

// A list with a plain object of type 19 and a living object of type 1, at frame 12.
class MivoObjectStatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame number is a global, so it is saved here and put back by TearDown; otherwise
        // later tests would start at frame 12.
        mSavedFrame = sGnFrame_5C1B84;
        sGnFrame_5C1B84 = 12;

        mPlain = mObjects.Make<PlainObject>();
        mPlain->SetType(MivoTypes::eDebugHelper_19);

        mLiving = mObjects.Adopt(mivo_new<LivingObject>());
        mLiving->ctor_408240(0);
        mLiving->SetType(MivoTypes::eAlarm_1);
        mLiving->mPosX.fpValue = 0x10000;
        mLiving->mPosY.fpValue = -0x20000;
        mLiving->mLastLineY.fpValue = 0x30000;
        mLiving->mCurrentMotion = 4;
        mLiving->mNextMotion = 5;
        mLiving->mSavedMotion = -1;
        mLiving->mHealth.fpValue = 0x8000;
    }

    void TearDown() override { sGnFrame_5C1B84 = mSavedFrame; }

    // The frame's records as this list gives them; a sync point follows as the next frame's start.
    static Fixtures::RecordingWriter Frame(u32 frame = 12, u32 count = 2, u16 livingType = 1, s32 x = 0x10000,
                                          s32 health = 0x8000)
    {
        Fixtures::RecordingWriter writer;
        writer.FrameCounter(frame).ObjectCounter(count).ObjectType(19).ObjectType(livingType);
        // The saved motion of -1 is expected as 0xFFFF, its 16-bit pattern.
        writer.LivingObjectStates(x, -0x20000, 0x30000, 4, 5, 0xFFFF, health);
        return writer;
    }

    Fixtures::ScopedObjectList mObjects;
    PlainObject* mPlain = nullptr;
    LivingObject* mLiving = nullptr;
    u32 mSavedFrame = 0;
};

} // namespace

TEST_F(MivoObjectStatesTest, RecordsFrameCountTypesAndLivingStates)
{
    Fixtures::TempDir dir;
    const auto file = (dir.path() / "run.rec").string();
    {
        // The inner block destroys the recorder before the file is read back.
        Recorder recorder;
        recorder.Init(file.c_str(), false);
        recorder.SaveObjectStates();
    }
    EXPECT_EQ(Fixtures::ReadFileBytes(file), Frame().bytes());
}

TEST_F(MivoObjectStatesTest, PlaybackComparesAndStaysAlignedAfterAMismatch)
{
    const struct
    {
        // The count row records 3 objects but still only two types, so the records stay aligned
        // only if no third type is read.
        const char* name;
        Fixtures::RecordingWriter frame;
        bool match;
        std::vector<std::string> lines;
    } cases[] = {
        {"same", Frame(), true, {}},
        {"frame number", Frame(13), false, {}},
        {"object count", Frame(12, 3), false, {"[E] Got 2 objects but expected 3"}},
        {"type", Frame(12, 2, 20), false, {"[E] Got 1 type but expected 20"}},
        {"two fields", Frame(12, 2, 1, 0x50000, 0x10000), false,
         {"[E] Field xpos de-synced", "[E] Field health motion de-synced"}},
    };

    for (const auto& c : cases)
    {
        Fixtures::TempDir dir;
        const auto file = (dir.path() / "run.rec").string();
        auto bytes = c.frame.bytes();
        // The next frame's first record, and the next frame's object states.
        const auto next = Fixtures::RecordingWriter().SyncPoint(4).bytes();
        // The first 4 bytes of the fresh writer's output are left out, so that the sync point's
        // own record directly follows the frame, as PeekNextType must find it.
        bytes.insert(bytes.end(), next.begin() + 4, next.end());
        Fixtures::WriteFileBytes(file, bytes);

        Fixtures::LogCapture log;
        Player player;
        player.Init(file.c_str());
        EXPECT_EQ(player.ValidateObjectStates(), c.match) << c.name;
        EXPECT_EQ(player.PeekNextType(), static_cast<u32>(eSyncPoint)) << c.name << ": the frame's records are consumed";
        for (const std::string& line : c.lines)
        {
            EXPECT_TRUE(log.Contains(line)) << c.name << ": " << line;
        }
        if (c.match)
        {
            EXPECT_FALSE(log.Contains("de-synced")) << c.name;
        }
    }
}

} // namespace GameAutoPlayerTests
