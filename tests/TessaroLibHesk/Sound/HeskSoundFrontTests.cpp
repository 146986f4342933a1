// The first game's sound variables, its sequence table, start-up and the sequence operations.
#include "TessaroLibHesk/Sound/HeskSoundTestSupport.hpp"

#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Resources/SequenceNameHash.hpp"
#include "Sound/HeskMusicController.hpp"
#include "Sound/MivoMidiVars.hpp"
#include "Sound/MivoPsxSpuApiVars.hpp"
#include "Sound/Sequencer.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundBank.hpp"
#include "fixtures/Hesk/HeskSoundFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace HeskSoundFrontTests {

namespace {

using HeskSoundTests::HeskSoundTest;
using RM = Hesk::ResourceManager;

// The tests check that the shared sound engine works on the first game's own storage, that its
// sequence table is filled in correctly, and that start-up, playing, volume and stopping change
// the expected state. The variable and table tests run without a fixture and read globals
// directly. HeskSeqPlayTest puts this short sequence into the resource heap for chosen rows and
// then loads the table, which must happen before a row can play. The note is held for 4800 ticks,
// so a started sequence is still playing when a test asks.
std::vector<u8> HeskShortSeq()
{
    Fixtures::SeqWriter seq;
    seq.NoteOn(0, 0, 60, 100).NoteOff(4800, 0, 60).EndOfTrack(0);
    return seq.bytes();
}

// The sequencer's volume for a left and right pair.
s32 HeskSeqVolume(s32 left, s32 right)
{
    // The average is rounded down before it is scaled, and the order matters for odd sums: 10 and
    // 127 give 137, then 68, and 68 is what gets multiplied and shifted.
    return (((left + right) >> 1) * kSeqOpenVolume) >> 7;
}

// Compares addresses rather than values, so a copy holding the same number would not pass. What
// the engine writes through the interface has to land in the first game's own variables.
TEST(HeskSoundVarsTest, TheVariablesAnswerWithTheFirstGamesOwnStorage)
{
    IMidiVars& midi = Hesk::gHeskMidiVars;
    EXPECT_EQ(midi.SeqTableSize(), 164);
    EXPECT_EQ(midi.sSeq_Ids(), Hesk::sSeq_Ids_word_9F12D8);
    EXPECT_EQ(&midi.sSnd_ReloadJexResources(), &Hesk::sSnd_ReloadJexResources_9F1DC4);
    EXPECT_EQ(&midi.sSeqDataTable(), &Hesk::sSeqDataTable_9F1DBC);
    EXPECT_EQ(&midi.sSeqsPlaying_count_word(), &Hesk::sSeqsPlaying_count_word_9F1DC0);
    EXPECT_EQ(&midi.sLastLoadedSoundBlockInfo(), &Hesk::sLastLoadedSoundBlockInfo_9F1DB8);
    EXPECT_EQ(&midi.sSFXPitchVariationEnabled(), &Hesk::sSFXPitchVariationEnabled_4D0018);
    EXPECT_EQ(&midi.sNeedToHashSeqNames(), &Hesk::sNeedToHashSeqNames_4D0000);
    EXPECT_EQ(&midi.sResidentVh_Vb(), &Hesk::sMonkVh_Vb_4D0008);
    EXPECT_EQ(Hesk::sSFXPitchVariationEnabled_4D0018, 1);
    EXPECT_EQ(Hesk::sNeedToHashSeqNames_4D0000, 1);
    EXPECT_EQ(Hesk::sMonkVh_Vb_4D0008.mBankId, -1);
    EXPECT_STREQ(Hesk::sMonkVh_Vb_4D0008.mHeaderFileName, Hesk::kHeskResidentBankHeaderName);
    EXPECT_STREQ(Hesk::sMonkVh_Vb_4D0008.mBodyFileName, Hesk::kHeskResidentBankBodyName);

    IPsxSpuApiVars& spu = Hesk::gHeskPsxSpuApiVars;
    EXPECT_EQ(&spu.sMidiTime(), &Hesk::sMidiTime_A89194);
    EXPECT_EQ(&spu.sControllerValue(), &Hesk::sControllerValue_A8919C);
    EXPECT_EQ(&spu.sMidi_Channels(), &Hesk::sHeskMidi_Channels);
    // The other game has a table of the same type, and the two must stay apart.
    EXPECT_NE(&spu.sMidi_Channels(), &sMidi_Channels_C14080);
    EXPECT_EQ(&spu.sConvertedVagTable(), &Hesk::sHeskConvertedVagTable);
    EXPECT_NE(&spu.sConvertedVagTable(), &sConvertedVagTable_BEF160);
    EXPECT_EQ(&spu.sMidiSeqSongs(31), &Hesk::sHeskMidiSeqSongs[31]);
    EXPECT_EQ(&spu.sSoundDatIsNull(), &Hesk::gHeskPsxSpuApiVars.mSoundDatIsNull);
    EXPECT_EQ(spu.sSoundDatIsNull(), 0) << "sound effects always play";
    EXPECT_EQ(&spu.sMidi_WaitUntil(), &Hesk::gHeskPsxSpuApiVars.mMidi_WaitUntil);
}

TEST(HeskSoundVarsTest, SequenceStatesOutsideTheTableAreFatalAndTheSoundFileIsNotSupported)
{
    IPsxSpuApiVars& spu = Hesk::gHeskPsxSpuApiVars;
    // The valid states are 0 to 31: -1 and 32 lie just outside on either side, and 1000 lies far
    // beyond.
    for (const s32 index : {-1, 32, 1000})
    {
        EXPECT_EQ(Fixtures::FatalOf([&] { spu.sMidiSeqSongs(index); }), "sMidiSeqSongs out of bounds") << index;
    }
    // Caught by hand because the message is checked as well as the type. Reaching the line after
    // the call means that nothing was thrown.
    try
    {
        spu.sSoundDatFileHandle();
        ADD_FAILURE() << "no logic error";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "The method or operation is not implemented.");
    }
}

TEST(HeskSeqTableTest, RowsHaveTheirVolumesAndNamesOfTheirOwn)
{
    const struct
    {
        int row;
        int volume;
    } cases[] = {{0, 100}, {5, 60},  {8, 70},    {10, 40},   {13, 127},  {14, 85},  {17, 45},
                 {22, 127}, {25, 90}, {30, 35},  {31, 35},   {41, 60},   {74, 90},  {147, 90},
                 {148, 60}, {155, 60}, {156, 90}, {163, 90}};
    for (const auto& c : cases)
    {
        const Hesk::OpenSeqHandleMivo& row = Hesk::sHeskSeqTable[c.row];
        EXPECT_EQ(row.mVolume, c.volume) << "row " << c.row;
        EXPECT_EQ(row.mBankIndex, 0) << "row " << c.row;
        EXPECT_EQ(row.mOpenHandle, -1) << "row " << c.row;
        EXPECT_EQ(row.mSeqData, nullptr) << "row " << c.row;
    }
    // A set keeps equal values once, so its size matches the number of rows just when no two names
    // hash to the same id.
    std::set<s32> ids;
    for (int row = 0; row < Hesk::kHeskSeqTableRows; ++row)
    {
        EXPECT_STREQ(Hesk::sHeskSeqTable[row].mSeqName, Hesk::kHeskSeqTableNames[row]);
        ids.insert(SequenceNameHash(Hesk::kHeskSeqTableNames[row]));
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(Hesk::kHeskSeqTableRows)) << "two rows share an id";
}

// Every value checked here is one that start-up has to set, including the forwarders through which
// the engine reaches the first game's sound functions.
TEST_F(HeskSoundTest, StartUpInstallsTheFirstGamesVariablesForwardersAndCallbacks)
{
    // The other game's variables are installed first, so the checks below fail if start-up does
    // not replace them.
    SetMidiApiVars(mSecondGameMidiVars);
    SetSpuApiVars(mSecondGameSpuVars);
    // A count other than 0, so that the reset can be seen.
    Hesk::sSeqsPlaying_count_word_9F1DC0 = 3;
    Hesk::SND_Init_476E40();
    EXPECT_EQ(&GetMidiVars(), &Hesk::gHeskMidiVars);
    EXPECT_EQ(&GetSpuApiVars(), &Hesk::gHeskPsxSpuApiVars);
    const SoundApi& api = GetSoundAPI();
    EXPECT_EQ(api.mLoad, &Hesk::SND_Load_492F40);
    EXPECT_EQ(api.mPlayEx, &Hesk::SND_PlayEx_493040);
    EXPECT_EQ(api.mGetBufferStatus, &Hesk::SND_Get_Buffer_Status_491D40);
    EXPECT_EQ(api.mStopSampleAtIdx, &Hesk::SND_Stop_Sample_At_Idx_493570);
    EXPECT_EQ(api.mBufferSetFrequency, &Hesk::SND_Buffer_Set_Frequency_493790);
    EXPECT_EQ(SND_StopAll_GetCallBack(), &Hesk::SND_StopAll_4762D0);
    EXPECT_EQ(SND_Restart_GetCallBack(), &Hesk::SND_Restart_476340);
    // -1 marks a free entry, and 16 of them are expected after start-up.
    EXPECT_EQ(std::count(std::begin(Hesk::sSeq_Ids_word_9F12D8), std::end(Hesk::sSeq_Ids_word_9F12D8), -1), 16);
    EXPECT_EQ(Hesk::sSeqsPlaying_count_word_9F1DC0, 0);
    EXPECT_EQ(Hesk::sHeskGlobalVolumeLevel_left, 100);
    EXPECT_EQ(Hesk::sHeskGlobalVolumeLevel_right, 100);
    EXPECT_EQ(Hesk::sHeskMidi_Inited_dword, 1);
    Hesk::SND_Shutdown_476EC0();
    EXPECT_EQ(Hesk::sHeskMidi_Inited_dword, 0);
    // The callbacks are global, so they are taken out again before other tests run.
    SND_StopAll_SetCallBack(nullptr);
    SND_Restart_SetCallBack(nullptr);
}

// Plays real table rows from sequences the test put into the heap itself.
class HeskSeqPlayTest : public HeskSoundTest
{
protected:
    // Stores each row's sequence as the bundle would, then loads the table (no archive is open, so
    // the bundle is not read: the resources are in the heap already).
    void LoadRows(const std::vector<int>& rows)
    {
        for (const int row : rows)
        {
            const std::vector<u8> bytes = HeskShortSeq();
            // The id has to be the one the table load looks up for this row, otherwise the row
            // stays without data.
            u8** handle = RM::Alloc_New_Resource_454F20(kResourceSeq, Fixtures::HeskSeqRowResourceId(row),
                                                        static_cast<u32>(bytes.size()));
            ASSERT_NE(handle, nullptr);
            std::memcpy(*handle, bytes.data(), bytes.size());
            // The test's own allocation is not left counted as a user of the resource.
            RM::Get_Header_455620(handle)->mRefCount = 0;
        }
        Hesk::SND_Load_Seqs_477AB0(Hesk::sHeskSeqTable.data(), "TEST.BSQ");
    }

    // Good just for a row that has been opened. Before that its handle is -1, which is no valid
    // index.
    static const MIDI_SeqSong& SongOf(int row)
    {
        return Hesk::sHeskMidiSeqSongs[Hesk::sHeskSeqTable[row].mOpenHandle];
    }
};

// One call as the observer was told of it, with the volumes still as the caller gave them.
struct SeenPlay
{
    u16 row;
    s16 repeats;
    s16 left;
    s16 right;
};
// The observer has no context argument, so it reaches the test's local list through this pointer.
// It must be set before the observer is installed and cleared after the observer is removed.
std::vector<SeenPlay>* sSeenPlays = nullptr;

void SeePlay(u16 row, s16 repeats, s16 left, s16 right)
{
    sSeenPlays->push_back({row, repeats, left, right});
}

// The limits apply to each side before the average is taken: -5 and 126 count as 10 and 126, and
// 11 and 300 as 11 and 127. The pairs within the range, such as 127 and 10, pass unchanged.
TEST_F(HeskSeqPlayTest, PlayAtVolumesHoldsEachToTenAndOneHundredTwentySeven)
{
    LoadRows({10, 148});
    std::vector<SeenPlay> seen;
    sSeenPlays = &seen;
    Sound_SetSequenceObserverForTests(&SeePlay);
    const struct
    {
        s16 left;
        s16 right;
        s32 volume;
    } cases[] = {{0, 200, HeskSeqVolume(10, 127)},
                 {55, 15, HeskSeqVolume(55, 15)},
                 {127, 10, HeskSeqVolume(127, 10)},
                 {-5, 126, HeskSeqVolume(10, 126)},
                 {11, 300, HeskSeqVolume(11, 127)}};
    for (const auto& c : cases)
    {
        seen.clear();
        ASSERT_EQ(Hesk::SND_SEQ_Play_477760(148, 2, c.left, c.right), 1);
        EXPECT_EQ(SongOf(148).mVolume, c.volume) << c.left << "/" << c.right;
        ASSERT_EQ(seen.size(), 1u) << "told once, before the limits";
        EXPECT_EQ(seen[0].left, c.left);
        EXPECT_EQ(seen[0].right, c.right);
        EXPECT_EQ(seen[0].repeats, 2);
        EXPECT_EQ(Hesk::SND_SsIsEos_DeInlined_477930(148), true);
    }
    // Row 11 was not loaded, so the play is refused with 0, yet the observer is still told: it is
    // called before the row's data is looked at.
    seen.clear();
    EXPECT_EQ(Hesk::SND_SEQ_Play_477760(11, 0, 50, 50), 0) << "a row without data";
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(Hesk::SND_SEQ_Play_477760(Hesk::kHeskSeqTableRows, 0, 50, 50), 0) << "past the table";
    Sound_SetSequenceObserverForTests(nullptr);
    sSeenPlays = nullptr;

    // This call takes no volumes and falls back on the row's own, 40 on both sides for row 10.
    ASSERT_EQ(Hesk::SND_SEQ_PlaySeq_4775A0(10, 0, 0), 1);
    EXPECT_EQ(SongOf(10).mVolume, HeskSeqVolume(40, 40)) << "row 10's own volume";
    Hesk::SND_SEQ_SetVol_477970(10, 90, 90);
    EXPECT_EQ(SongOf(10).mVolume, HeskSeqVolume(90, 90));
    // Stops row 10 alone. Row 148 is left to the call that stops everything, which also brings the
    // count of playing sequences back to 0.
    Hesk::SND_Seq_Stop_477A60(10);
    EXPECT_FALSE(Hesk::SND_SsIsEos_DeInlined_477930(10));
    Hesk::SND_Stop_All_Seqs_4774D0();
    EXPECT_FALSE(Hesk::SND_SsIsEos_DeInlined_477930(148));
    EXPECT_EQ(Hesk::sSeqsPlaying_count_word_9F1DC0, 0);
}

// An object that counts the stops of its sounds.
class HeskQuietObject final : public Hesk::BaseGameObject
{
public:
    void VStopAudio() override { ++mStops; }
    s32 mStops = 0;
};

// Covers both halves of the stop: the sequences, with one of them set as the background music, and
// the objects, of which the dead one is passed over.
TEST_F(HeskSeqPlayTest, StopAllStopsTheSequencesAndTheLiveObjectsUpToTheFirstEmptyEntry)
{
    LoadRows({9, 26});
    ASSERT_EQ(Hesk::SND_SEQ_PlaySeq_4775A0(9, 0, 0), 1);
    ASSERT_EQ(Hesk::SND_SEQ_Play_477760(26, 0, 60, 60), 1);
    const s16 savedBackground = Hesk::sBackgroundMusic_seq_id_4CFFF8;
    // Makes one of the two playing rows the background music, so the test shows that it is stopped
    // along with the other. The old value is put back at the end.
    Hesk::sBackgroundMusic_seq_id_4CFFF8 = 9;

    HeskQuietObject live;
    HeskQuietObject dead;
    dead.SetDead();
    HeskQuietObject alsoLive;
    HeskQuietObject afterTheGap;
    Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(8);
    // The last object is added twice because entry 3 is emptied below. Its copy at entry 4 then
    // lies behind the gap, and its count of 0 shows that the walk ended there rather than skipping
    // the empty entry.
    for (Hesk::BaseGameObject* object :
         std::initializer_list<Hesk::BaseGameObject*>{&live, &dead, &alsoLive, &afterTheGap, &afterTheGap})
    {
        Hesk::gBaseGameObject_list_9F2DF0->Push_Back(object);
    }
    Hesk::gBaseGameObject_list_9F2DF0->mItems[3] = nullptr; // an empty entry inside the list

    Hesk::SND_StopAll_4762D0();
    EXPECT_EQ(live.mStops, 1);
    EXPECT_EQ(dead.mStops, 0);
    EXPECT_EQ(alsoLive.mStops, 1);
    EXPECT_EQ(afterTheGap.mStops, 0);
    EXPECT_FALSE(Hesk::SND_SsIsEos_DeInlined_477930(9));
    EXPECT_FALSE(Hesk::SND_SsIsEos_DeInlined_477930(26));
    EXPECT_EQ(Hesk::sSeqsPlaying_count_word_9F1DC0, 0);
    EXPECT_EQ(std::count(std::begin(Hesk::sSeq_Ids_word_9F12D8), std::end(Hesk::sSeq_Ids_word_9F12D8), -1), 16);

    // The list points at locals of this test, so it is deleted while they still exist.
    Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
    Hesk::sBackgroundMusic_seq_id_4CFFF8 = savedBackground;
}

} // namespace

} // namespace HeskSoundFrontTests
