// The game sound layer over the real sequencer, voices and resource heap, with the device voices
// faked (MidiTestSupport): table rows, sound effects and creature ambience.
#include "TessaroLibCommon/Sound/MidiTestSupport.hpp"

#include "Core/MivoTypes.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/BackgroundMusic.hpp"
#include "Sound/MivoMidiVars.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/ScopedSeq.hpp"
#include "Sound/Sequencer.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/SoundBank.hpp"
#include "fixtures/Mivo/LevelSound.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace GameSoundLayerTests {

namespace {

using RM = ResourceManager;

// One note held for 4800 ticks, so a started row still counts as playing when a test looks at it.
std::vector<u8> ShortSeq(u8 note = 60)
{
    Fixtures::SeqWriter seq;
    seq.NoteOn(0, 0, note, 100).NoteOff(4800, 0, note).EndOfTrack(0);
    return seq.bytes();
}

// The sequencer's volume for a left and right pair.
s32 SeqVolume(s32 left, s32 right)
{
    // The average rounds down: 55 and 15 give 35, 10 and 127 give 68. A pair and its mirror image
    // give the same number, so a check against mVolume cannot tell left from right.
    return (((left + right) >> 1) * kSeqOpenVolume) >> 7;
}

// Puts the sound layer's globals into a known state around each test: an empty heap, no open
// sequences and no ambience. Tests call LoadRows to give chosen table rows their data, then start
// them through the layer's own functions and read the sequencer's songs and the layer's counters.
class GameSoundTest : public MidiTests::MidiVoiceTest
{
protected:
    void SetUp() override
    {
        MidiVoiceTest::SetUp();
        sResources_Pending_Loading_AB49F4 = 0;
        RM::Init_49BCE0();
        // An id of -1 marks a free sequence slot. The ids and the playing count describe the same
        // slots, so they are reset together.
        std::fill(std::begin(sSeq_Ids_word_BB2354), std::end(sSeq_Ids_word_BB2354), static_cast<s16>(-1));
        sSeqsPlaying_count_word_BB2E3C = 0;
        sNeedToHashSeqNames_560F40 = 1;
        SND_Init_Ambiance_4CB480();
    }

    void TearDown() override
    {
        // The order matters here. Deleting an ambience stops its row, which needs the table;
        // sequences must be closed before their data is released; and the table pointer is cleared
        // before the heap beneath it is set up again.
        SND_Reset_Ambiance_4CB4B0();
        SND_Stop_All_Seqs_4CA850();
        SND_Free_All_Seqs_4C9F40();
        sSeqDataTable_BB2E38 = nullptr;
        sLastLoadedSoundBlockInfo_BB2E34 = nullptr;
        RM::Init_49BCE0();
        MidiVoiceTest::TearDown();
    }

    // Stores each row's sequence as the archive would, then loads the table (there is no resource
    // manager, so the archive itself is not read: the resources are already in the heap).
    void LoadRows(const std::vector<Fixtures::SeqRow>& rows)
    {
        for (const Fixtures::SeqRow& row : rows)
        {
            u8** handle = RM::Alloc_New_Resource_49BED0(kResourceSeq, Fixtures::SeqRowResourceId(row.row),
                                                         static_cast<u32>(row.bytes.size()));
            // A failed ASSERT returns from LoadRows only, so the calling test would carry on with
            // the rows loaded so far.
            ASSERT_NE(handle, nullptr);
            std::memcpy(*handle, row.bytes.data(), row.bytes.size());
            // With the count at 0, the reference the table takes while loading is the only one. It
            // becomes 1 after the load and 0 again once the table is freed.
            RM::Get_Header_49C410(handle)->mRefCount = 0;
        }
        SND_Load_Seqs_4CAED0(sMivoSeqTable, "TEST.BSQ");
    }

    static const MIDI_SeqSong& SongOf(int row)
    {
        // The row must be open: a closed one has a handle of -1, which is no valid index into the
        // songs.
        return sMidiSeqSongs_C13400[sMivoSeqTable[row].mOpenHandle];
    }
};

TEST(GameSoundTableTest, RowsHashToTheirOwnIdsExceptTheTwoThatShareAFile)
{
    std::vector<s32> ids;
    for (int row = 0; row < kMivoSeqTableRows; ++row)
    {
        ids.push_back(RM::SEQ_HashName_49BE30(kMivoSeqTableNames[row]));
    }
    EXPECT_EQ(ids[142], ids[143]);
    // The last row is left out because it is 143, which repeats the id of 142. After sorting,
    // equal ids would be neighbours, so one adjacent_find covers every remaining pair.
    std::vector<s32> sorted(ids.begin(), ids.end() - 1);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "two rows share an id";
    // At most eight characters and never the last one: these names differ only after them.
    EXPECT_EQ(RM::SEQ_HashName_49BE30("ABCDEFGHX"), RM::SEQ_HashName_49BE30("ABCDEFGHY"));
    EXPECT_EQ(RM::SEQ_HashName_49BE30("AB1"), RM::SEQ_HashName_49BE30("AB2"));
    // With an X added the digit is no longer the last character, so it counts towards the hash.
    EXPECT_NE(RM::SEQ_HashName_49BE30("AB1X"), RM::SEQ_HashName_49BE30("AB2X"));
}

TEST(GameSoundTableTest, RowVolumesAreTheGroupsVolumes)
{
    const struct
    {
        int row;
        int volume;
    } cases[] = {{0, 60}, {4, 90}, {5, 40}, {8, 80}, {9, 40}, {12, 55}, {13, 45}, {14, 127}, {16, 40}, {18, 100},
                 {19, 127}, {20, 127}, {21, 60}, {25, 35}, {26, 60}, {27, 60}, {32, 60}, {33, 100}, {106, 127},
                 {132, 115}, {143, 100}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(sMivoSeqTable[c.row].mVolume, c.volume) << "row " << c.row;
        EXPECT_EQ(sMivoSeqTable[c.row].mBankIndex, 0) << "row " << c.row;
    }
    // The table has one entry past its last row, with a null name to mark the end, so this index
    // is still inside the array.
    EXPECT_EQ(sMivoSeqTable[kMivoSeqTableRows].mSeqName, nullptr);
}

TEST_F(GameSoundTest, SixteenRowsOpenAndTheSeventeenthWaitsUntilOneHasFinished)
{
    std::vector<Fixtures::SeqRow> rows;
    for (int row = 33; row < 50; ++row)
    {
        rows.push_back({row, ShortSeq()});
    }
    LoadRows(rows);
    for (u16 row = 33; row < 49; ++row)
    {
        ASSERT_EQ(SND_SEQ_PlaySeq_4CA960(row, 1, 0), 1) << row;
    }
    EXPECT_EQ(sSeqsPlaying_count_word_BB2E3C, 16);
    // All 16 slots are taken, so the call returns 0 and the row stays closed rather than pushing
    // out another.
    EXPECT_EQ(SND_SEQ_PlaySeq_4CA960(49, 1, 0), 0);
    EXPECT_EQ(sMivoSeqTable[49].mOpenHandle, -1);

    // Kept before the stop because row 40's handle is -1 by the end, and the test needs to show
    // that row 49 received this very slot.
    const s16 freed = sMivoSeqTable[40].mOpenHandle;
    SND_SEQ_Stop_4CAE60(40);
    EXPECT_EQ(SND_SsIsEos_DeInlined_4CACD0(40), 0);
    EXPECT_EQ(SND_SEQ_PlaySeq_4CA960(49, 1, 0), 1);
    EXPECT_EQ(sMivoSeqTable[40].mOpenHandle, -1);
    EXPECT_EQ(sMivoSeqTable[49].mOpenHandle, freed);
    // sSeq_Ids maps a handle back to its row, the reverse of mOpenHandle, so both must change when
    // a slot passes from one row to another.
    EXPECT_EQ(sSeq_Ids_word_BB2354[freed], 49);
    // One row left and one came in, so the count is 16 again.
    EXPECT_EQ(sSeqsPlaying_count_word_BB2E3C, 16);
}

TEST_F(GameSoundTest, RowsWithoutDataOutsideTheTableOrRefusedPlayNothingAndAreNotCounted)
{
    std::vector<u8> wrongMagic = ShortSeq();
    // Row 34 has data, but its spoilt header makes the player refuse to open it, which is a
    // different path from row 35, where there is nothing to open.
    wrongMagic[0] = 'x';
    LoadRows({{33, ShortSeq()}, {34, wrongMagic}});
    EXPECT_EQ(SND_SEQ_PlaySeq_4CA960(35, 0, 0), 0) << "no data";
    EXPECT_EQ(SND_SEQ_PlaySeq_4CA960(kMivoSeqTableRows, 0, 0), 0) << "the end row";
    EXPECT_EQ(SND_SEQ_Play_4CAB10(60000, 0, 50, 50), 0);
    // Stopping or setting the volume of a row outside the table has to return without touching any
    // entry.
    SND_SEQ_Stop_4CAE60(60000);
    SND_SEQ_SetVol_4CAD20(-1, 10, 10);
    EXPECT_EQ(SND_SEQ_PlaySeq_4CA960(34, 0, 0), 0) << "refused by the player";
    EXPECT_EQ(sMivoSeqTable[34].mOpenHandle, -1);
    EXPECT_EQ(sSeqsPlaying_count_word_BB2E3C, 0);
    // A refused open must give back its slot and leave the count alone; otherwise failed plays
    // would use up the 16 slots one by one.
    EXPECT_EQ(std::count(std::begin(sSeq_Ids_word_BB2354), std::end(sSeq_Ids_word_BB2354), -1), 16);
    EXPECT_EQ(SND_SEQ_PlaySeq_4CA960(33, 0, 0), 1);
}

TEST_F(GameSoundTest, VolumesAreLimitedToTenAndOneHundredTwentySeven)
{
    LoadRows({{33, ShortSeq()}});
    // Puts the row's own volume below the floor, so playing it must give 10 on both sides.
    sMivoSeqTable[33].mVolume = 5;
    ASSERT_EQ(SND_SEQ_PlaySeq_4CA960(33, 0, 0), 1);
    EXPECT_EQ(SongOf(33).mVolume, SeqVolume(10, 10));

    const struct
    {
        s16 left;
        s16 right;
        s32 volume;
    } cases[] = {{200, 200, SeqVolume(127, 127)}, {0, 127, SeqVolume(10, 127)}, {55, 15, SeqVolume(55, 15)},
                 {-5, 300, SeqVolume(10, 127)}};
    // The limits apply to each side before averaging: -5 and 300 become 10 and 127, the same pair
    // that 0 and 127 give. SND_SEQ_Play_4CAB10 starts over even while the row plays, so each case
    // can reuse row 33.
    for (const auto& c : cases)
    {
        ASSERT_EQ(SND_SEQ_Play_4CAB10(33, 0, c.left, c.right), 1);
        EXPECT_EQ(SongOf(33).mVolume, c.volume) << c.left << "/" << c.right;
    }
    SND_SEQ_SetVol_4CAD20(33, 40, 40);
    EXPECT_EQ(SongOf(33).mVolume, SeqVolume(40, 40)) << "set as given";
}

TEST_F(GameSoundTest, APlayingRowRestartsOnlyWhenAsked)
{
    LoadRows({{33, ShortSeq()}});
    ASSERT_EQ(SND_SEQ_PlaySeq_4CA960(33, 0, 0), 1);
    const u32 started = SongOf(33).mStartTime;
    // Moving the clock by hand makes a restart visible as a later mStartTime, while a refused one
    // keeps the old value.
    sMidiTime_BD1CEC += 5000;
    EXPECT_EQ(SND_SEQ_PlaySeq_4CA960(33, 0, 0), 0);
    EXPECT_EQ(SongOf(33).mStartTime, started);
    EXPECT_EQ(SND_SsIsEos_DeInlined_4CACD0(33), 1);
    // The third argument asks for the restart; with 0, as above, a row that is already playing is
    // left alone and the call returns 0.
    EXPECT_EQ(SND_SEQ_PlaySeq_4CA960(33, 0, 1), 1);
    EXPECT_EQ(SongOf(33).mStartTime, started + 5000);
    // The other player always starts over.
    sMidiTime_BD1CEC += 5000;
    EXPECT_EQ(SND_SEQ_Play_4CAB10(33, 0, 50, 50), 1);
    EXPECT_EQ(SongOf(33).mStartTime, started + 10000);
}

TEST_F(GameSoundTest, StopAllClosesEveryRowAndReleasingTheTableFreesItsResources)
{
    LoadRows({{33, ShortSeq()}, {34, ShortSeq()}});
    ASSERT_EQ(SND_SEQ_PlaySeq_4CA960(33, 0, 0), 1);
    ASSERT_EQ(SND_SEQ_PlaySeq_4CA960(34, 0, 0), 1);
    // This lookup must not take a reference itself, or the count of 1 below would not be the
    // table's alone.
    u8** handle = RM::GetLoadedResource_49C2A0(kResourceSeq, Fixtures::SeqRowResourceId(33), 0, 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(RM::Get_Header_49C410(handle)->mRefCount, 1) << "the table holds one reference";
    // Closing and releasing are separate steps: this one gives back the sequence slots, and
    // SND_Free_All_Seqs_4C9F40 then drops each row's data pointer and its reference.
    SND_Stop_All_Seqs_4CA850();
    EXPECT_EQ(sSeqsPlaying_count_word_BB2E3C, 0);
    EXPECT_EQ(sMivoSeqTable[33].mOpenHandle, -1);
    EXPECT_EQ(std::count(std::begin(sSeq_Ids_word_BB2354), std::end(sSeq_Ids_word_BB2354), -1), 16);
    SND_Free_All_Seqs_4C9F40();
    EXPECT_EQ(sMivoSeqTable[33].mSeqData, nullptr);
    EXPECT_EQ(RM::Get_Header_49C410(handle)->mRefCount, 0);
}

// The callback is a plain function without arguments, so it can report back only through a
// variable at this level.
s32 sStopAllCalls = 0;
void CountStopAll()
{
    ++sStopAllCalls;
}

TEST_F(GameSoundTest, AStopAllCallbackRunsAlone)
{
    LoadRows({{33, ShortSeq()}});
    SND_Init_4CA1F0();
    ASSERT_EQ(SND_SEQ_PlaySeq_4CA960(33, 0, 0), 1);
    sStopAllCalls = 0;
    SND_StopAll_SetCallBack(&CountStopAll);
    SND_StopAll_4CB060();
    // The callback is cleared before the second stop-all, which then takes the layer's own path
    // and really stops row 33. Left in place, it would also carry over into later tests.
    SND_StopAll_SetCallBack(nullptr);
    EXPECT_EQ(sStopAllCalls, 1);
    EXPECT_EQ(SND_SsIsEos_DeInlined_4CACD0(33), 1) << "the layer's own stop-all did not run";
    SND_StopAll_4CB060();
    EXPECT_EQ(SND_SsIsEos_DeInlined_4CACD0(33), 0);
    EXPECT_EQ(sSeqsPlaying_count_word_BB2E3C, 0);
    SND_Shutdown_4CA280();
}

TEST_F(GameSoundTest, StopAllThenRestartPlaysTheBackgroundLoopAgain)
{
    LoadRows({{33, ShortSeq()}});
    SND_Init_4CA1F0();
    // Makes row 33 the background loop. Stop-all silences it but leaves this id set, which is how
    // the restart knows what to play.
    sBackgroundMusic_seq_id_560F78 = 33;
    BackgroundMusic::Play_4CB030();
    ASSERT_EQ(SND_SsIsEos_DeInlined_4CACD0(33), 1);
    SND_StopAll_4CB060();
    EXPECT_EQ(SND_SsIsEos_DeInlined_4CACD0(33), 0);
    SND_Restart_4CB0E0();
    EXPECT_EQ(SND_SsIsEos_DeInlined_4CACD0(33), 1);
    EXPECT_EQ(SongOf(33).mVolume, SeqVolume(100, 100));
    // Back to no background loop, so that a later restart does not try to play row 33.
    sBackgroundMusic_seq_id_560F78 = -1;
    EXPECT_EQ(MusicController::GetMusicType_47FDA0(nullptr, nullptr, nullptr), -1) << "no controller";
    SND_Shutdown_4CA280();
}

// ---- Sound effects -------------------------------------------------------------------------

class SoundEffectTest : public GameSoundTest
{
protected:
    void SetUp() override
    {
        GameSoundTest::SetUp();
        // One loaded bank, then an empty entry that ends the list. Bank index 0 can therefore
        // play, and index 1 is already past the end.
        sBanks[0] = SoundBlockInfo{"L.VH", "L.VB", 0, 0, nullptr};
        sBanks[1] = SoundBlockInfo{};
        sLastLoadedSoundBlockInfo_BB2E34 = sBanks;
        // A note of another program waits for the clock to move.
        MidiTests::sStepPerRead = 1;
        // Table entry 0 and the empty guard speech row play program 0, and guard speech word 2
        // plays program 25.
        for (s32 program : {0, 25})
        {
            Tone(program);
        }
    }

    // What the device was asked for by the voices the call started.
    std::vector<MidiTests::DeviceLog::Play> PlaysOf(u32 (*call)())
    {
        mLog.plays.clear();
        call();
        // The log is copied before the voices are keyed off, so the result holds only what the
        // call itself asked for.
        std::vector<MidiTests::DeviceLog::Play> plays = mLog.plays;
        SsUtAllKeyOff_4FDFE0(0);
        for (MIDI_Channel& voice : sMidi_Channels_C14080)
        {
            // A keyed-off voice may still be fading. Marking each one free lets the next call
            // start from the same state, which matters because an effect and its reference key-on
            // are compared play by play.
            voice.mEnvelopeState = kEnvelopeFree;
        }
        return plays;
    }

    // Static because sLastLoadedSoundBlockInfo_BB2E34 points at it; the base TearDown clears that
    // pointer.
    static inline SoundBlockInfo sBanks[2];
};

// The device plays of a plain key-on (program of bank 0, note, left, right).
#define KEY_ON(program, note, left, right) \
    PlaysOf([]() -> u32 { return static_cast<u32>(MIDI_Play_Single_Note_4CA1B0(program, (note) * 256, left, right)); })
// PlaysOf takes a plain function pointer, so these lambdas cannot capture. The expression may use
// constants and statics but no ordinary locals, which is why the definitions passed in are static.
#define PLAYS(expr) PlaysOf([]() -> u32 { return static_cast<u32>(expr); })

void ExpectSamePlays(const std::vector<MidiTests::DeviceLog::Play>& actual,
                     const std::vector<MidiTests::DeviceLog::Play>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    // Two empty logs would compare as equal, so an effect that plays nothing has to fail here.
    ASSERT_FALSE(actual.empty()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_EQ(actual[i].left, expected[i].left) << what;
        EXPECT_EQ(actual[i].right, expected[i].right) << what;
        EXPECT_FLOAT_EQ(actual[i].ratio, expected[i].ratio) << what;
    }
}

TEST_F(SoundEffectTest, TableEntriesPlayTheirNoteAtTheVolumeTheirScaleAndDirectionGive)
{
    ExpectSamePlays(PLAYS(SFX_Play_46FA90(static_cast<SoundEffect>(0), 0, FP_FromInteger(1))), KEY_ON(0, 66, 75, 75),
                    "entry 0 at its default");
    // 0x8000 is one half in 16.16 fixed point. Here it takes the default 75 down to 25, while the
    // fixed-pitch call below only drops 90 to 60.
    ExpectSamePlays(PLAYS(SFX_Play_46FA90(static_cast<SoundEffect>(0), 0, FP_FromRaw(0x8000))),
                    KEY_ON(0, 66, 25, 25), "half scale: a third");
    ExpectSamePlays(PLAYS(SFX_Play_46FBA0(static_cast<SoundEffect>(0), 90, 0, FP_FromRaw(0x8000))),
                    KEY_ON(0, 66, 60, 60), "fixed pitch at half scale: volume / 1.5");
    // At full scale, 90 becomes 60 on the side where the camera lies and a third of that, 20, on
    // the other. A camera above gives 60 on both sides.
    ExpectSamePlays(PLAYS(SFX_Play_46FC20(static_cast<SoundEffect>(0), 90, CameraPos::eCamLeft_3, FP_FromInteger(1))),
                    KEY_ON(0, 66, 60, 20), "left camera");
    ExpectSamePlays(PLAYS(SFX_Play_46FC20(static_cast<SoundEffect>(0), 90, CameraPos::eCamRight_4, FP_FromInteger(1))),
                    KEY_ON(0, 66, 20, 60), "right camera");
    ExpectSamePlays(PLAYS(SFX_Play_46FC20(static_cast<SoundEffect>(0), 90, CameraPos::eCamTop_1, FP_FromInteger(1))),
                    KEY_ON(0, 66, 60, 60), "camera above");
    EXPECT_TRUE(PLAYS(SFX_Play_46FC20(static_cast<SoundEffect>(0), 90, CameraPos::eCamNone_5, FP_FromInteger(1))).empty());
    // kSoundEffectCount is one past the last valid effect, so it has to be turned away without a
    // sound.
    EXPECT_TRUE(PLAYS(SFX_Play_46FA90(static_cast<SoundEffect>(kSoundEffectCount), 0, FP_FromInteger(1))).empty());
}

TEST_F(SoundEffectTest, SeparateVolumesAreRaisedToTenAndLimitedTo127)
{
    // The definition's own volume of 50 plays no part, because this call is given one volume for
    // each side.
    static const SfxDefinition def{0, 0, 60, 50, 0, 0};
    ExpectSamePlays(PLAYS(SFX_SfxDefinition_Play_4CA700(&def, 0, 200, 0, 0)), KEY_ON(0, 60, 10, 127), "0 and 200");
}

TEST_F(SoundEffectTest, ABankIndexPastTheListOrAnUnloadedBankPlaysNothing)
{
    static const SfxDefinition pastTheList{1, 0, 60, 50, 0, 0};
    EXPECT_TRUE(PLAYS(SFX_SfxDefinition_Play_4CA420(&pastTheList, 0, 0, 0)).empty());
    // A bank id of -1 marks a bank that is not loaded. Changing it here does not affect other
    // tests, since SetUp fills sBanks again.
    sBanks[0].mBankId = -1;
    static const SfxDefinition unloaded{0, 0, 60, 50, 0, 0};
    EXPECT_TRUE(PLAYS(SFX_SfxDefinition_Play_4CA420(&unloaded, 0, 0, 0)).empty());
}

TEST_F(SoundEffectTest, RepitchingSplitsTheOffsetIntoSemitonesAndFractions)
{
    static const SfxDefinition def{0, 0, 60, 100, 0, 0};
    const struct
    {
        s16 offset;
        double semitones;
    } cases[] = {{-1, -2.0 / 128}, {-128, -129.0 / 128}, {128, 1.0}, {0, 0.0}, {64, 0.5}};
    // 128 steps make one semitone, so 64 raises the pitch by half of one, a ratio of about 1.029.
    // Negative offsets land one step lower than plain division would give: -1 counts as -2/128 and
    // -128 as -129/128, a ratio of about 0.943.
    for (const auto& c : cases)
    {
        mLog.multiplied.clear();
        mLog.frequencies.clear();
        mLog.plays.clear();
        // The mask names the voices the effect started, and SFX_SetPitch_4CA510 uses it to find
        // them; 0 would mean that nothing played.
        const s32 mask = SFX_SfxDefinition_Play_4CA420(&def, 0, 0, 0);
        ASSERT_NE(mask, 0);
        EXPECT_TRUE(mLog.multiplied.empty()) << "a range of 0..0 is not re-pitched";
        SFX_SetPitch_4CA510(&def, mask, c.offset);
        ASSERT_EQ(mLog.multiplied.size(), 1u) << c.offset;
        // 1.0594631 is the twelfth root of two, the frequency ratio of one semitone.
        EXPECT_NEAR(mLog.multiplied.back().second, std::pow(1.0594631, c.semitones), 1e-4) << c.offset;
        SsUtAllKeyOff_4FDFE0(0);
        for (MIDI_Channel& voice : sMidi_Channels_C14080)
        {
            // Frees the voices so that the next offset is tried on a fresh note instead of one
            // that is still fading.
            voice.mEnvelopeState = kEnvelopeFree;
        }
    }
}

TEST_F(SoundEffectTest, GuardSpeechOutsideTheTableIsFatalAndAnEmptyRowPlaysAtTen)
{
    for (const s8 word : {21, 127, -1})
    {
        // The text must match the failed condition word for word, so renaming the index or the
        // table in that check means changing it here too. A word of -1 can fail an upper limit
        // only after conversion to a large unsigned index.
        EXPECT_EQ(MidiTests::FatalOf([&] { Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(word), 0, 0, nullptr); }),
                  "idx < TESSARO_COUNTOF(sGroxVoxcallEntries_560868)")
            << static_cast<s32>(word);
    }
    // A row without contents still sounds: its zero volume is raised to the floor of 10, with
    // program 0 and note 0.
    ExpectSamePlays(PLAYS(Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(15), 0, 0, nullptr)), KEY_ON(0, 0, 10, 10),
                    "empty row");
    ExpectSamePlays(PLAYS(Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(2), 0, 0, nullptr)), KEY_ON(25, 61, 115, 115),
                    "word 2 without an object");
}

// ---- Creature ambience ---------------------------------------------------------------------

// A path record of the given type with 16-bit fields at 18, 20 and 32.
struct Record
{
    // Aligned so that the bytes can be read as a Path_TLV, and long enough to hold the field at
    // 32.
    alignas(4) u8 bytes[36] = {};
    Record(s16 type, s16 at18, s16 at20 = 0, s16 at32 = 0)
    {
        Path_TLV tlv{};
        tlv.mLength = sizeof(bytes);
        tlv.mTlvType = static_cast<TlvTypes>(type);
        // The header goes in first, so it cannot overwrite the fields placed after it.
        std::memcpy(bytes, &tlv, sizeof(tlv));
        std::memcpy(bytes + 18, &at18, 2);
        std::memcpy(bytes + 20, &at20, 2);
        std::memcpy(bytes + 32, &at32, 2);
    }
    Path_TLV* tlv() { return reinterpret_cast<Path_TLV*>(bytes); }
};

TEST_F(GameSoundTest, CreatureRecordsFillOneAmbienceSlotPerKindAndSide)
{
    LoadRows({{21, ShortSeq()}, {22, ShortSeq()}, {23, ShortSeq()}, {24, ShortSeq()}, {25, ShortSeq()},
              {26, ShortSeq()}});
    const struct
    {
        s16 type;
        s16 at18;
        s16 at20;
        s16 at32;
        int slot; // -1 none
    } cases[] = {
        {15, 1, 0, 0, 1}, {15, 2, 0, 0, 0}, {15, 0, 0, 0, -1}, {16, 0, 1, 0, 3}, {16, 0, 0, 0, 2}, {26, 0, 0, 0, 5},
        {41, 0, 0, 0, 6}, {83, 0, 1, 0, 4},  {83, 0, 0, 1, 4}, {83, 0, 0, 0, -1}, {22, 2, 1, 1, -1},
    };
    for (const auto& c : cases)
    {
        // Empties the slots between cases; otherwise one filled by an earlier record would still
        // be there and fail the check.
        SND_Reset_Ambiance_4CB4B0();
        Record record(c.type, c.at18, c.at20, c.at32);
        Start_Sounds_for_TLV_4CB530(CameraPos::eCamRight_4, record.tlv());
        for (int slot = 0; slot < kAmbianceSlots; ++slot)
        {
            // Every slot is checked, not just the expected one, so a record that fills an extra
            // slot fails too. An expected slot of -1 requires all of them to be empty.
            EXPECT_EQ(sRightAmbiance_BB30D8[slot] != nullptr, slot == c.slot) << "type " << c.type << " slot " << slot;
        }
    }
    SND_Reset_Ambiance_4CB4B0();
    // Closes whatever the cases above left open, so the counts that follow speak only for the
    // beast and the guard.
    SND_Stop_All_Seqs_4CA850();
    // The territorial beast's slot holds an ambience that plays nothing.
    Record beast(41, 0);
    Start_Sounds_for_TLV_4CB530(CameraPos::eCamTop_1, beast.tlv());
    ASSERT_NE(sTopBottomAmbiance_BB3078[6], nullptr);
    EXPECT_EQ(sTopBottomAmbiance_BB3078[6]->mRow, -1);
    EXPECT_EQ(sSeqsPlaying_count_word_BB2E3C, 0);
    // No table for the current camera.
    Record guard(15, 2);
    Start_Sounds_for_TLV_4CB530(CameraPos::eCamCurrent_0, guard.tlv());
    EXPECT_EQ(sSeqsPlaying_count_word_BB2E3C, 0);
}

TEST_F(GameSoundTest, TwoSleepingGuardsToTheLeftGiveOneAmbienceAtFiftyFiveAndFifteen)
{
    LoadRows({{22, ShortSeq()}});
    Record first(15, 2);
    Record second(15, 2);
    Start_Sounds_for_TLV_4CB530(CameraPos::eCamLeft_3, first.tlv());
    // The second guard finds slot 0 already filled, so no further ambience is made and the playing
    // count stays at 1.
    Start_Sounds_for_TLV_4CB530(CameraPos::eCamLeft_3, second.tlv());
    ASSERT_NE(sLeftAmbiance_BB3138[0], nullptr);
    EXPECT_EQ(sLeftAmbiance_BB3138[0]->mRow, 22);
    EXPECT_EQ(sSeqsPlaying_count_word_BB2E3C, 1);
    EXPECT_EQ(SND_SsIsEos_DeInlined_4CACD0(22), 1);
    EXPECT_EQ(SongOf(22).mVolume, SeqVolume(55, 15));
    SND_Reset_Ambiance_4CB4B0();
    EXPECT_EQ(sLeftAmbiance_BB3138[0], nullptr);
    EXPECT_EQ(SND_SsIsEos_DeInlined_4CACD0(22), 0) << "deleting the ambience stops its row";
    // A short record has no state field: nothing starts.
    Record shortRecord(15, 2);
    // A length of 16 ends before the state field at offset 18. The value 2 is still in memory
    // there, so only a check of the length keeps it from being used.
    shortRecord.tlv()->mLength = 16;
    Start_Sounds_for_TLV_4CB530(CameraPos::eCamLeft_3, shortRecord.tlv());
    EXPECT_EQ(sLeftAmbiance_BB3138[0], nullptr);
}

} // namespace

} // namespace GameSoundLayerTests
