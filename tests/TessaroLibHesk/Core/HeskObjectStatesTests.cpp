/*
 * Writes the states of the global object list to a file with a Recorder, then has a Player compare
 * that file with the live objects. The fixture builds the lists and three objects, and keeps the
 * file in a temporary directory. The test reads the bytes first, then plays them back against
 * unchanged objects and again after two fields have changed, so one recording serves both the
 * matching and the failing case.
 */
#include "Core/HeskObjectStates.hpp"

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskRecording.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HeskObjectStatesTests {

namespace {

using Hesk::BaseGameObject;
using Hesk::Types;

// Adds no members, so what is recorded of it comes from the base class.
class Living : public Hesk::BaseZaduzGameObject
{
};

// The states of the first game's real object list: a living object between a plain one and a
// loading file, which the record leaves out.
class HeskObjectListStatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing here adds the objects to a list, yet TearDown and the recording find them there:
        // construction enters them. The lists therefore have to exist before the first object is
        // made.
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<BaseGameObject>(10);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<BaseGameObject>(10);
        Hesk::gBaseZaduzGameObjects_4FC8A0 = Hesk::NewObjectList<BaseGameObject>(10);

        mLever = Plain(static_cast<Types>(12));
        mHero = Hesk::hesk_new<Living>();
        mHero->ctor_401090();
        mHero->mTypeId = Types::eJex_43;
        // The four bytes all differ, so a swapped or cut-off value would not compare equal.
        mHero->mPosX = FP_FromRaw(0x01234567);
        mHero->mPosY = FP_FromRaw(-0x00018000);
        mHero->mLastLineY = FP_FromRaw(0x0154C000);
        mHero->mCurrentMotion = 7;
        mHero->mNextMotion = -1;
        mHero->mQueuedMotion = 0x1234;
        mHero->mQueuedMotionFrame = 99;
        mHero->mHealth = FP_FromRaw(0xC000);
        Plain(Types::eLoadingFile_39);
        mFile = (mDir.path() / "run.rec").string();
    }

    void TearDown() override
    {
        // Taking item 0 until the list is empty needs no running index, which removal would upset.
        // The lists themselves are deleted only after the objects are gone.
        while (Hesk::gBaseGameObject_list_9F2DF0->Size() > 0)
        {
            BaseGameObject* obj = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0);
            Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(obj);
            obj->Vdtor(1);
        }
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        Hesk::DeleteObjectList(Hesk::gBaseZaduzGameObjects_4FC8A0);
    }

    // The caller does not own the result: TearDown destroys it through the object list.
    static BaseGameObject* Plain(Types type)
    {
        auto* obj = Hesk::hesk_new<BaseGameObject>();
        obj->ctor_487E10(1);
        obj->mTypeId = type;
        return obj;
    }

    void Record()
    {
        // The recorder is local, so it is destroyed before the test opens the file.
        Hesk::Recorder recorder;
        recorder.Init(mFile.c_str(), false);
        recorder.SaveObjectStates();
    }

    bool PlayBack()
    {
        // A new player for each call reads the file from its start, which lets one recording be
        // validated twice.
        Hesk::Player player;
        player.Init(mFile.c_str());
        return player.ValidateObjectStates();
    }

    BaseGameObject* mLever = nullptr;
    Living* mHero = nullptr;
    Fixtures::TempDir mDir;
    std::string mFile;
};

} // namespace

TEST_F(HeskObjectListStatesTest, ALivingObjectRecordsItsFieldsInOrderAndPlaysBackAgainstThem)
{
    Record();

    const std::vector<u8> bytes = Fixtures::ReadFileBytes(mFile);
    // Two four-byte words come before the entries. One plain and one living entry follow, and the
    // loading file adds no bytes.
    EXPECT_EQ(bytes.size(), 4u + 4u + Fixtures::kHeskObjectEntrySize + Fixtures::kHeskLivingEntrySize);
    bool complete = false;
    const std::vector<Fixtures::RecordAt> records = Fixtures::ReadHeskRecords(bytes, &complete);
    EXPECT_TRUE(complete);
    ASSERT_EQ(records.size(), 1u);
    const std::vector<Fixtures::HeskObjectEntry> entries = Fixtures::HeskObjectEntries(bytes, records[0]);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, 12);
    EXPECT_FALSE(entries[0].living);
    const Fixtures::HeskObjectEntry& hero = entries[1];
    EXPECT_EQ(hero.type, 43);
    EXPECT_TRUE(hero.living);
    EXPECT_EQ(hero.x, 0x01234567);
    EXPECT_EQ(hero.y, -0x00018000);
    EXPECT_EQ(hero.lastLineY, 0x0154C000);
    EXPECT_EQ(hero.currentMotion, 7);
    // The motion was set to -1; the entry holds it as an unsigned 16-bit value, hence 0xFFFF.
    EXPECT_EQ(hero.nextMotion, 0xFFFF);
    EXPECT_EQ(hero.previousMotion, 0x1234) << "the queued motion, not its frame";
    EXPECT_EQ(hero.health, 0xC000);

    {
        Fixtures::LogCapture log;
        EXPECT_TRUE(PlayBack());
        EXPECT_FALSE(log.Contains("de-synced"));
    }

    // One raw unit away from the recorded -0x18000, so the comparison has to be exact. With a
    // second field changed as well, both must be reported: validation does not stop at the first
    // mismatch.
    mHero->mPosY = FP_FromRaw(-0x00017FFF);
    mHero->mNextMotion = 2;
    Fixtures::LogCapture log;
    EXPECT_FALSE(PlayBack());
    EXPECT_TRUE(log.Contains("Field ypos de-synced"));
    EXPECT_TRUE(log.Contains("Field next motion de-synced"));
    EXPECT_FALSE(log.Contains("Field xpos de-synced"));
}

} // namespace HeskObjectStatesTests
