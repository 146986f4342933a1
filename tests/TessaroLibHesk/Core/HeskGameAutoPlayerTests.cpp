#include "Core/HeskGameAutoPlayer.hpp"

#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HeskGameAutoPlayerTests {

namespace {

std::vector<Hesk::ObjectState> sLiveObjects;

std::vector<Hesk::ObjectState> LiveObjects()
{
    return sLiveObjects;
}

Hesk::ObjectState Hero()
{
    Hesk::ObjectState hero;
    hero.mTypeId = 43;
    hero.mLiving = true;
    hero.mPosX = 0x100000;
    hero.mPosY = 0x200000;
    hero.mLastLineY = 0x200000;
    hero.mCurrentMotion = 3;
    hero.mNextMotion = 4;
    hero.mQueuedMotion = 5;
    hero.mHealth = 0x10000;
    return hero;
}

Hesk::ObjectState Lever()
{
    Hesk::ObjectState lever;
    lever.mTypeId = 12;
    return lever;
}

Hesk::ObjectState LoadingFile()
{
    Hesk::ObjectState loading;
    loading.mTypeId = Hesk::kLoadingFileTypeId;
    return loading;
}

// An untagged entry as the first game writes it.
void Entry(Fixtures::RecordingWriter& writer, const Hesk::ObjectState& obj)
{
    writer.U16(obj.mTypeId).U32(obj.mLiving ? 1 : 0);
    if (obj.mLiving)
    {
        writer.U32(static_cast<u32>(obj.mPosX)).U32(static_cast<u32>(obj.mPosY)).U32(static_cast<u32>(obj.mLastLineY));
        writer.U16(obj.mCurrentMotion).U16(obj.mNextMotion).U16(obj.mQueuedMotion).U32(static_cast<u32>(obj.mHealth));
    }
}

constexpr u32 kSentinel = 0x5E5E5E5E;

class HeskObjectStatesTest : public ::testing::Test
{
protected:
    void SetUp() override { mSavedSource = Hesk::SetObjectStateSource(&LiveObjects); }
    void TearDown() override
    {
        // The frame loop's own source, for the runs of later tests.
        Hesk::SetObjectStateSource(mSavedSource);
        sLiveObjects.clear();
    }

    // Plays the record back against the live objects; returns the result and checks that the whole
    // record was consumed (the sentinel after it comes next).
    bool Play(const Fixtures::RecordingWriter& record)
    {
        const auto file = (mDir.path() / "run.rec").string();
        Fixtures::RecordingWriter withSentinel = record;
        withSentinel.U32(kSentinel);
        Fixtures::WriteFileBytes(file, withSentinel.bytes());

        Hesk::Player player;
        player.Init(file.c_str());
        const bool result = player.ValidateObjectStates();
        u32 next = 0;
        EXPECT_TRUE(AutoFILE::TryRead_U32(player.File(), next));
        EXPECT_EQ(next, kSentinel) << "the record was not consumed exactly";
        return result;
    }

    Fixtures::TempDir mDir;
    Hesk::ObjectStateSource mSavedSource = nullptr;
};

} // namespace

TEST_F(HeskObjectStatesTest, RecordIsUntaggedAndLeavesOutTheLoadingFile)
{
    sLiveObjects = {Hero(), LoadingFile(), Lever()};
    const auto file = (mDir.path() / "run.rec").string();
    {
        Hesk::Recorder recorder;
        recorder.Init(file.c_str(), false);
        recorder.SaveObjectStates();
    }
    const auto bytes = Fixtures::ReadFileBytes(file);
    ASSERT_EQ(bytes.size(), 4u + 38u);

    Fixtures::RecordingWriter expected;
    expected.U32(2);
    Entry(expected, Hero());
    Entry(expected, Lever());
    EXPECT_EQ(bytes, expected.bytes());
    EXPECT_EQ(Hesk::CountObjectsForStates(), 2);
}

TEST_F(HeskObjectStatesTest, PlaybackMatchesAndMismatches)
{
    Fixtures::RecordingWriter same;
    same.U32(2);
    Entry(same, Hero());
    Entry(same, Lever());

    Fixtures::RecordingWriter twoRecorded = same;

    Hesk::ObjectState movedHero = Hero();
    movedHero.mPosX += 1;
    movedHero.mHealth = 0;
    Fixtures::RecordingWriter twoFields;
    twoFields.U32(2);
    Entry(twoFields, movedHero);
    Entry(twoFields, Lever());

    Hesk::ObjectState livingLever = Hero();
    livingLever.mTypeId = Lever().mTypeId;
    Fixtures::RecordingWriter leverRecordedLiving;
    leverRecordedLiving.U32(2);
    Entry(leverRecordedLiving, Hero());
    Entry(leverRecordedLiving, livingLever);

    const struct
    {
        const char* name;
        std::vector<Hesk::ObjectState> live;
        Fixtures::RecordingWriter record;
        bool match;
        std::vector<std::string> lines;
        int fieldLines;
    } cases[] = {
        {"same", {Hero(), Lever()}, same, true, {}, 0},
        {"three live, two recorded", {Hero(), Lever(), Lever()}, twoRecorded, false, {"[E] Got 3 objects but expected 2"}, 0},
        {"two fields", {Hero(), Lever()}, twoFields, false, {"[E] Field xpos de-synced", "[E] Field health de-synced"}, 2},
        {"recorded living, live not", {Hero(), Lever()}, leverRecordedLiving, false,
         {"[W] Object is not base zaduz game object, skip"}, 0},
    };

    for (const auto& c : cases)
    {
        sLiveObjects = c.live;
        Fixtures::LogCapture log;
        EXPECT_EQ(Play(c.record), c.match) << c.name;
        for (const std::string& line : c.lines)
        {
            EXPECT_TRUE(log.Contains(line)) << c.name << ": " << line;
        }
        int fieldLines = 0;
        for (const std::string& line : log.Lines())
        {
            fieldLines += line.find("Field ") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(fieldLines, c.fieldLines) << c.name;
    }
}

} // namespace HeskGameAutoPlayerTests
