// The music controller over the game sound layer: requests, holders and lapses, volume states,
// pieces and the ambient schedule, on a test clock (music time is 30 units a second).
#include "TessaroLibCommon/Sound/MidiTestSupport.hpp"

#include "Core/ObjectIds.hpp"
#include "Map/Map.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/MivoMidiVars.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/SoundBank.hpp"
#include "fixtures/Mivo/LevelSound.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace GameSoundMusicTests {

namespace {

using RM = ResourceManager;
using Kind = MusicController::MusicTypes;

// One note held for 480 * 600 = 288000 ticks, so that a sequence doesn't reach its end by itself
// while a test is still asking whether it plays.
std::vector<u8> LongSeq()
{
    Fixtures::SeqWriter seq;
    seq.NoteOn(0, 0, 60, 100).NoteOff(480 * 600, 0, 60).EndOfTrack(0);
    return seq.bytes();
}

// Puts six sequence resources in memory, loads them through the sound layer and creates the one
// music controller on level 0. The tests then send requests through the static calls, move the
// clock with After and read the controller's fields. A row is the entry number plus 27: entry 107
// is row 134 and entry 111 is row 138.
class GameMusicTest : public MidiTests::MidiVoiceTest
{
protected:
    void SetUp() override
    {
        MidiVoiceTest::SetUp();
        sResources_Pending_Loading_AB49F4 = 0;
        RM::Init_49BCE0();
        // The object-id table is shared state. It is built here only if nobody has done so, and
        // mOwnIds makes TearDown destroy it only in that case.
        if (sObjectIds_5C1B70.mBucketCount == 0)
        {
            sObjectIds_5C1B70.ctor_449AE0(kObjectIdsBucketCount);
            mOwnIds = true;
        }
        std::fill(std::begin(sSeq_Ids_word_BB2354), std::end(sSeq_Ids_word_BB2354), static_cast<s16>(-1));
        sSeqsPlaying_count_word_BB2E3C = 0;
        sNeedToHashSeqNames_560F40 = 1;
        // The resources have to exist before SND_Load_Seqs_4CAED0 below goes through the table, so
        // they are made first.
        for (int row : {29, 134, 135, 136, 138, 139})
        {
            const std::vector<u8> bytes = LongSeq();
            u8** handle = RM::Alloc_New_Resource_49BED0(kResourceSeq, Fixtures::SeqRowResourceId(row),
                                                         static_cast<u32>(bytes.size()));
            ASSERT_NE(handle, nullptr);
            std::memcpy(*handle, bytes.data(), bytes.size());
            RM::Get_Header_49C410(handle)->mRefCount = 0;
        }
        SND_Load_Seqs_4CAED0(sMivoSeqTable, "TEST.BSQ");
        mSavedLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.currentLevel = 0;
        mList = std::make_unique<Fixtures::ScopedObjectList>(10);
        ASSERT_EQ(MusicController::Create_47FC40(), 1);
        EXPECT_EQ(MusicController::Create_47FC40(), 0) << "only one";
        // The list takes over the controller, so resetting the list in TearDown also destroys it;
        // mMusic is just a borrowed pointer.
        mList->Adopt(pMusicController_5C3020);
        mMusic = pMusicController_5C3020;
    }

    void TearDown() override
    {
        // The controller goes first, while the sequences and the object-id table are still in
        // place.
        mList.reset();
        EXPECT_EQ(pMusicController_5C3020, nullptr);
        gMap_5C3030.currentLevel = mSavedLevel;
        SND_Stop_All_Seqs_4CA850();
        SND_Free_All_Seqs_4C9F40();
        sSeqDataTable_BB2E38 = nullptr;
        if (mOwnIds)
        {
            sObjectIds_5C1B70.Destroy();
        }
        RM::Init_49BCE0();
        MidiVoiceTest::TearDown();
    }

    // Moves the clock on by whole music units and runs one update.
    void After(u32 units)
    {
        // A unit is 100/3 ms. Adding 2 before the division rounds up, so 1 unit moves the clock by
        // 34 ms and 16 units by 534 ms, and a step is not shorter than asked.
        MidiTests::sNow += (units * 100 + 2) / 3;
        mMusic->Update_47F730();
    }

    BaseGameObject* Owner() { return mList->Make<BaseGameObject>(); }

    // Row -1 stands for no piece and is turned away before the cast to unsigned. Despite the
    // query's name, a result of 1 is read here as still playing.
    static bool Plays(s16 row) { return row > 0 && SND_SsIsEos_DeInlined_4CACD0(static_cast<u16>(row)) == 1; }

    std::unique_ptr<Fixtures::ScopedObjectList> mList;
    MusicController* mMusic = nullptr;
    s16 mSavedLevel = -1;
    bool mOwnIds = false;
};

TEST_F(GameMusicTest, LevelZeroPlaysEntries107Or108ForItsFirst2048UnitsThen109)
{
    MusicController::EnableMusic_47FE10(1);
    std::set<s16> early;
    u32 elapsed = 0;
    // 125 steps of 534 ms make 66750 ms, about 2002 units, so the rounding in After doesn't carry
    // the loop past the 2048 units of the first step.
    for (; elapsed < 2000; elapsed += 16)
    {
        After(16);
        early.insert(mMusic->mAmbientRow);
    }
    // -1 is seen whenever no ambient piece is on, which is no error here; the next check makes
    // sure that some piece did play.
    early.erase(-1);
    ASSERT_FALSE(early.empty());
    for (const s16 row : early)
    {
        EXPECT_TRUE(row == 134 || row == 135) << row;
    }
    // Once the schedule's first step is over, the next piece is entry 109.
    for (; elapsed < 2048 + 2048 + 64 && mMusic->mAmbientRow != 136; elapsed += 16)
    {
        After(16);
    }
    EXPECT_EQ(mMusic->mAmbientRow, 136);
    EXPECT_TRUE(Plays(136));
    EXPECT_EQ(mMusic->mMusicRow, -1) << "kind 0 plays no piece";
}

TEST_F(GameMusicTest, AKindLapses160UnitsAfterItsLastRenewal)
{
    MusicController::EnableMusic_47FE10(1);
    After(1);
    BaseGameObject* guard = Owner();
    MusicController::PlayMusic_47FD60(Kind::ePatrol_4, guard, 0, 0);
    After(1);
    EXPECT_EQ(MusicController::GetMusicType_47FDA0(nullptr, nullptr, nullptr), 4);
    EXPECT_EQ(mMusic->mMusicRow, 138) << "level 0's patrol piece, entry 111";
    // The renewal comes 100 units in. After the next 150 units the first request is more than 250
    // units old, so the kind can still hold only because the renewal restarted the count; 15 more
    // make 165, past the limit of 160.
    After(100);
    MusicController::PlayMusic_47FD60(Kind::ePatrol_4, guard, 0, 0);
    After(150);
    EXPECT_EQ(mMusic->mKind, Kind::ePatrol_4) << "renewed 150 units ago";
    After(15);
    EXPECT_EQ(mMusic->mKind, Kind::eNone_0);
    // Kinds 2 and above need an owner.
    MusicController::PlayMusic_47FD60(Kind::eChase_8, nullptr, 0, 0);
    EXPECT_EQ(mMusic->mKind, Kind::eNone_0);
}

TEST_F(GameMusicTest, AHolderWithPriorityKeepsItsKindAndOnlyItsOwnRequestReplacesIt)
{
    BaseGameObject* holder = Owner();
    BaseGameObject* other = Owner();
    // The third argument is the priority flag. PlayMusic_47FD60 decides at once, so the kind can
    // be checked without an update in between.
    MusicController::PlayMusic_47FD60(Kind::eChase_8, holder, 1, 0);
    MusicController::PlayMusic_47FD60(Kind::ePatrol_4, other, 0, 0);
    EXPECT_EQ(mMusic->mKind, Kind::eChase_8);
    MusicController::PlayMusic_47FD60(Kind::eNone_0, nullptr, 1, 0);
    EXPECT_EQ(mMusic->mKind, Kind::eChase_8) << "no owner against a holder";
    // The holder may give up its kind even without the priority flag, as the owner is what counts.
    MusicController::PlayMusic_47FD60(Kind::eNone_0, holder, 0, 0);
    EXPECT_EQ(mMusic->mKind, Kind::eNone_0);
}

TEST_F(GameMusicTest, WithoutPriorityALowerKindFromAnotherOwnerIsRefusedAndAHigherOneAccepted)
{
    BaseGameObject* first = Owner();
    BaseGameObject* second = Owner();
    MusicController::PlayMusic_47FD60(Kind::eChase_8, first, 0, 0);
    MusicController::PlayMusic_47FD60(Kind::ePatrol_4, second, 0, 0);
    EXPECT_EQ(mMusic->mKind, Kind::eChase_8) << "8 -> 4";
    MusicController::PlayMusic_47FD60(Kind::eNone_0, first, 0, 0);
    MusicController::PlayMusic_47FD60(Kind::ePatrol_4, first, 0, 0);
    MusicController::PlayMusic_47FD60(Kind::eChase_8, second, 0, 0);
    EXPECT_EQ(mMusic->mKind, Kind::eChase_8) << "4 -> 8";
    EXPECT_EQ(mMusic->mOwnerId, second->mObjectId);
    // An owner that is gone holds nothing.
    second->mFlags.Set(BaseGameObject::kDead);
    // The controller remembers its owner by object id, so taking the id out of the table ends the
    // hold although the list still has the object. Kind 4 can then replace 8.
    sObjectIds_5C1B70.Remove_449C60(second->mObjectId);
    MusicController::PlayMusic_47FD60(Kind::ePatrol_4, first, 0, 0);
    EXPECT_EQ(mMusic->mKind, Kind::ePatrol_4);
}

TEST_F(GameMusicTest, AStingPlaysRow29OnceAndARepeatedRequestDoesNotRestartIt)
{
    MusicController::EnableMusic_47FE10(1);
    // This update lets the ambient layer start, so that the sting has something to stop.
    After(1);
    BaseGameObject* trigger = Owner();
    MusicController::PlayMusic_47FD60(Kind::eSting_10, trigger, 0, 1);
    After(1);
    ASSERT_EQ(mMusic->mMusicRow, 29);
    EXPECT_TRUE(Plays(29));
    const u32 started = mMusic->mMusicStart;
    EXPECT_EQ(mMusic->mAmbientRow, -1) << "a sting stops the ambient layer";
    MusicController::PlayMusic_47FD60(Kind::eSting_10, trigger, 0, 0);
    After(1);
    // An unchanged start time shows that the second request left the running piece alone.
    EXPECT_EQ(mMusic->mMusicStart, started);
    EXPECT_TRUE(Plays(29));
    // The row's open handle is the index of its song, so the repeat count is read from the song
    // that is playing.
    EXPECT_EQ(sMidiSeqSongs_C13400[sMivoSeqTable[29].mOpenHandle].mRepeatsLeft, 1) << "once";
}

TEST_F(GameMusicTest, DisablingStopsBothRowsAndEnablingRestartsTheSchedule)
{
    MusicController::EnableMusic_47FE10(1);
    After(1);
    ASSERT_TRUE(Plays(mMusic->mAmbientRow));
    // Kept because the controller sets its own field to -1 when it stops the row.
    const s16 ambient = mMusic->mAmbientRow;
    MusicController::EnableMusic_47FE10(0);
    After(1);
    EXPECT_FALSE(Plays(ambient));
    EXPECT_EQ(mMusic->mAmbientRow, -1);
    EXPECT_EQ(mMusic->mCurrentVolume, 0);
    // 3000 units are more than the 2048 of the first step. A schedule that had gone on while
    // disabled would now be past rows 134 and 135.
    After(3000);
    MusicController::EnableMusic_47FE10(1);
    After(1);
    EXPECT_TRUE(mMusic->mAmbientRow == 134 || mMusic->mAmbientRow == 135) << "the first step again";
    EXPECT_EQ(mMusic->mCurrentVolume, 100);
}

TEST_F(GameMusicTest, ALevelOutsideTheTablesHasNoPieceAndNoAmbientLayer)
{
    // The request and the enabling are both accepted as usual; the level alone leaves the
    // controller without a row to start, so the count of playing sequences stays 0.
    gMap_5C3030.currentLevel = 17;
    MusicController::EnableMusic_47FE10(1);
    BaseGameObject* guard = Owner();
    MusicController::PlayMusic_47FD60(Kind::ePatrol_4, guard, 0, 0);
    After(1);
    After(1);
    EXPECT_EQ(mMusic->mMusicRow, -1);
    EXPECT_EQ(mMusic->mAmbientRow, -1);
    EXPECT_EQ(sSeqsPlaying_count_word_BB2E3C, 0);
}

} // namespace

} // namespace GameSoundMusicTests
