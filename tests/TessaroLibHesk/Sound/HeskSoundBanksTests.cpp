// The first game's bank loading: the list, the always-loaded bank, the hero's resources when a
// body finds no room, and the inline body records and their guards.
#include "TessaroLibHesk/Sound/HeskSoundTestSupport.hpp"

#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskPathTables.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Sound/SoundBank.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundBank.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskSoundFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HeskSoundBanksTests {

namespace {

using Fixtures::HeskBodyRecord;
using Fixtures::HeskBodySample;
using HeskSoundTests::HeskSoundTest;
using RM = Hesk::ResourceManager;

// The tests write small banks into an archive in a temporary directory, load them through the
// game's own path and look at what reached the sound slots, the converted tone table and the
// resource heap. HeskBankTest covers lists of banks, from reading the archive to freeing the
// bodies. HeskBodyTransferTest skips archive and header and hands raw body bytes to the transfer.
// Both read mSlots, which records the slots created and the samples loaded into them, so a test
// clears its loads before a second round. The archive has to be opened before a list is loaded.
const char* const kTestArchive = "\\HX.LVL;1";
const char* const kBankHeader = "TBANK.VH";
const char* const kBankBody = "TBANK.VB";

// Frame i holds start + 3 * i, so samples with different starts have different bytes and a swapped
// sample is noticed. Ramp(120, -900) runs from -900 to -543.
std::vector<s16> Ramp(std::size_t frames, s16 start)
{
    std::vector<s16> values(frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        values[i] = static_cast<s16>(start + static_cast<s16>(i * 3));
    }
    return values;
}

// Encodes the frames with the same helper that fills the bodies, so expected and loaded bytes
// share one format. The loop mark is passed as false even for looping samples, because it lies
// outside the sample's bytes.
std::vector<u8> BytesOf(const std::vector<s16>& frames)
{
    return HeskBodySample(frames, false).bytes;
}

// The program number goes into two fields of different signedness, which have to agree. Samples
// are counted from 1 here: a bank of two uses 1 and 2.
Fixtures::VabTone ToneOf(std::uint16_t program, std::int16_t sample)
{
    Fixtures::VabTone tone;
    tone.headerProgram = program;
    tone.program = static_cast<std::int16_t>(program);
    tone.sample = sample;
    return tone;
}

// Gives a test its own directory, CD state and archive on top of the common sound set-up.
class HeskBankTest : public HeskSoundTest
{
protected:
    HeskBankTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        HeskSoundTest::SetUp();
        // A fatal failure during set-up keeps the test body from running, so no test goes on with
        // a CD state that was not reset.
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
    }

    void TearDown() override
    {
        // The base fixture is taken down first, then the archive is freed, and the CD file is
        // closed last, after its reader is gone.
        HeskSoundTest::TearDown();
        Hesk::sLvlArchive_4FFD60.Free_41BEB0();
        PSX_CD_CloseFile();
    }

    void OpenArchive(const std::vector<Fixtures::ArchiveFile>& files)
    {
        // The file is written under the name the disc path maps to, inside the temporary
        // directory, which is also the working directory. That is how the disc path given to
        // OpenArchive finds it.
        Fixtures::WriteFile(mDir.path() / Fixtures::DiscFileName(kTestArchive), Fixtures::WriteLevelArchive(files));
        ASSERT_TRUE(Hesk::sLvlArchive_4FFD60.OpenArchive(kTestArchive, 0));
    }

    // A level bank of two samples (the first looping), tone of program 1 with an attack, and the
    // always-loaded bank of one sample, under the test's and the sound front's names.
    std::vector<Fixtures::ArchiveFile> BankFiles()
    {
        // Programs 1 and 2 share sample 2 and the same envelope2. Program 2 alone is given an
        // envelope1 here, so a difference in their release after loading comes from the attack.
        Fixtures::VabTone attacked = ToneOf(2, 2);
        attacked.envelope1 = 0x40F0;
        attacked.envelope2 = 0x0010;
        Fixtures::VabTone plain = ToneOf(1, 2);
        plain.envelope2 = 0x0010;
        // The order matters to the tests that edit this list: entry 1 is the level bank's body,
        // and the always-loaded bank starts at entry 2. The header's 3 and 2 match its three
        // programs and the two records of its body.
        return {
            {kBankHeader, Fixtures::VabHeaderBytes(Fixtures::kHeskLevelBankId, 3, 2, {ToneOf(0, 1), plain, attacked})},
            {kBankBody, Fixtures::HeskVabBodyRecords({HeskBodySample(mLevelSample0, true),
                                                      HeskBodySample(mLevelSample1, false)})},
            {Hesk::kHeskResidentBankHeaderName, Fixtures::VabHeaderBytes(Fixtures::kHeskResidentBankId, 1, 1,
                                                                        {ToneOf(0, 1)})},
            {Hesk::kHeskResidentBankBodyName, Fixtures::HeskVabBodyRecords({HeskBodySample(mResidentSample, true)})},
        };
    }

    // Declared before mCwd, which is built from its path. Members are destroyed in reverse order,
    // so the working directory scope ends before the directory itself goes.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    std::vector<s16> mLevelSample0 = Ramp(300, 5);
    std::vector<s16> mLevelSample1 = Ramp(120, -900);
    std::vector<s16> mResidentSample = Ramp(80, 1000);
    // A bank id of -1 marks a row as not loaded. The empty rows end the list.
    SoundBlockInfo mList[3] = {{kBankHeader, kBankBody, -1, 0, nullptr}, {}, {}};
};

// Follows one load from start to end, then repeats it to see that a list already loaded is not
// loaded again.
TEST_F(HeskBankTest, ALevelsListAndTheAlwaysLoadedBankLoadWithTheirSamplesInline)
{
    OpenArchive(BankFiles());
    Hesk::SND_Load_VABS_477040(mList, 30);

    EXPECT_EQ(Hesk::sLastLoadedSoundBlockInfo_9F1DB8, mList);
    EXPECT_EQ(mList[0].mBankId, Fixtures::kHeskLevelBankId);
    EXPECT_EQ(Hesk::sMonkVh_Vb_4D0008.mBankId, Fixtures::kHeskResidentBankId);
    // Headers stay loaded and locked under the bank's index, bodies are freed.
    u8** levelHeader = RM::GetLoadedResource_4554F0(kResourceVabHeader, 0, 0, 0);
    // The list's first bank keeps its header under id 0 and the always-loaded bank under 32, so
    // the two do not collide.
    u8** residentHeader = RM::GetLoadedResource_4554F0(kResourceVabHeader, 32, 0, 0);
    ASSERT_NE(levelHeader, nullptr);
    ASSERT_NE(residentHeader, nullptr);
    // The row keeps the header's address and not its handle, so the address is good just as long
    // as the block stays in place. This is why the lock is checked below.
    EXPECT_EQ(*levelHeader, mList[0].mHeader);
    EXPECT_EQ(*residentHeader, Hesk::sMonkVh_Vb_4D0008.mHeader);
    EXPECT_NE(RM::Get_Header_455620(levelHeader)->mFlags & RM::kHeaderLocked, 0);
    EXPECT_EQ(RM::GetLoadedResource_4554F0(kResourceVabBody, 0, 0, 0), nullptr);
    EXPECT_EQ(RM::GetLoadedResource_4554F0(kResourceVabBody, 32, 0, 0), nullptr);

    // The always-loaded bank first, then the list's, each sample's bytes as the body holds them.
    ASSERT_EQ(mSlots.loads.size(), 3u);
    // The entry table is indexed by bank id and then by the sample's place in the body, counted
    // from 0.
    EXPECT_EQ(mSlots.loads[0].entry, &Hesk::sHeskSoundEntryTable16[Fixtures::kHeskResidentBankId][0]);
    EXPECT_EQ(mSlots.loads[0].bytes, BytesOf(mResidentSample));
    EXPECT_EQ(mSlots.loads[1].entry, &Hesk::sHeskSoundEntryTable16[Fixtures::kHeskLevelBankId][0]);
    EXPECT_EQ(mSlots.loads[1].bytes, BytesOf(mLevelSample0));
    EXPECT_EQ(mSlots.loads[2].entry, &Hesk::sHeskSoundEntryTable16[Fixtures::kHeskLevelBankId][1]);
    EXPECT_EQ(mSlots.loads[2].frames, 120) << "no doubling of a short one-shot sample";
    EXPECT_EQ(mSlots.loads[2].bytes, BytesOf(mLevelSample1));
    for (const auto& created : mSlots.created)
    {
        EXPECT_EQ(created.rate, 44100);
        EXPECT_EQ(created.bits, 16);
    }

    // Tone marking: looping, a one-shot without attack loses its release, one with keeps it.
    const auto& tones = Hesk::sHeskConvertedVagTable[Fixtures::kHeskLevelBankId];
    // Indexed by program, then by tone. Program 0 plays sample 1, which the body marks as looping,
    // and that mark turns up in the tone.
    EXPECT_EQ(tones[0][0].mFlags, kToneLooping);
    EXPECT_EQ(tones[1][0].mFlags, 0);
    // The header gives this tone the same envelope2 as program 2, whose release below is not 0, so
    // the zero comes from the loading.
    EXPECT_EQ(tones[1][0].mReleaseTime, 0);
    EXPECT_EQ(tones[2][0].mFlags, 0);
    EXPECT_NE(tones[2][0].mAttackTime, 0);
    EXPECT_NE(tones[2][0].mReleaseTime, 0);

    // The same list again: nothing is loaded, and the reload flag is still cleared.
    mSlots.loads.clear();
    // Set by hand, so that the check below can tell a cleared flag from one that was never set.
    Hesk::sSnd_ReloadJexResources_9F1DC4 = 1;
    Hesk::SND_Load_VABS_477040(mList, 30);
    EXPECT_TRUE(mSlots.loads.empty());
    EXPECT_EQ(Hesk::sSnd_ReloadJexResources_9F1DC4, 0);
}

// The list's address is remembered even when it holds no bank, so the remembered pointer says
// which list was asked for, not that a bank is present.
TEST_F(HeskBankTest, ANullFirstRowLoadsNothingAndLeavesTheListMarkedLoaded)
{
    OpenArchive({});
    SoundBlockInfo empty[1] = {};
    Hesk::SND_Load_VABS_477040(empty, 0);
    EXPECT_EQ(Hesk::sLastLoadedSoundBlockInfo_9F1DB8, empty);
    EXPECT_TRUE(mSlots.created.empty());
    EXPECT_EQ(Hesk::sMonkVh_Vb_4D0008.mBankId, -1) << "its files are not in the archive";
    for (const u8 count : Hesk::sHeskVagCounts)
    {
        EXPECT_EQ(count, 0);
    }
    // The remembered list is a local of this test, and the pointer must not outlive it.
    Hesk::sLastLoadedSoundBlockInfo_9F1DB8 = nullptr;
}

// Two failures with different outcomes: a body that is not in the archive ends the list, while a
// header that is refused costs its own row and no other.
TEST_F(HeskBankTest, AMissingBodyStopsTheListAndARefusedHeaderLeavesItsRowClosed)
{
    std::vector<Fixtures::ArchiveFile> files = BankFiles();
    // The file exists and can be read, but its hundred zero bytes are not accepted as a bank
    // header. The body beside it is well formed, so the header alone is the cause.
    files.push_back({"SHORT.VH", std::vector<u8>(100, 0)});
    files.push_back({"SHORT.VB", Fixtures::HeskVabBodyRecords({HeskBodySample(Ramp(10, 0), false)})});
    OpenArchive(files);

    // The second row is a good bank, so its staying closed shows that the loading stopped, not
    // that the row failed.
    SoundBlockInfo missingBody[3] = {{kBankHeader, "NONE.VB", -1, 0, nullptr}, {kBankHeader, kBankBody, -1, 0, nullptr}, {}};
    Hesk::SND_Load_VABS_477040(missingBody, 0);
    EXPECT_EQ(missingBody[0].mBankId, -1);
    EXPECT_NE(missingBody[0].mHeader, nullptr) << "its header stays until the list is freed";
    EXPECT_EQ(missingBody[1].mBankId, -1) << "not loaded: the list stopped at the missing body";
    // Frees the first list's header before the next list loads the same bank.
    Hesk::SND_Reset_476BA0();

    Fixtures::LogCapture log;
    mSlots.loads.clear();
    SoundBlockInfo refused[3] = {{"SHORT.VH", "SHORT.VB", -1, 0, nullptr}, {kBankHeader, kBankBody, -1, 0, nullptr}, {}};
    Hesk::SND_Load_VABS_477040(refused, 0);
    EXPECT_EQ(refused[0].mBankId, -1);
    EXPECT_TRUE(log.Contains("SHORT.VH")) << "the error names the header";
    EXPECT_EQ(RM::GetLoadedResource_4554F0(kResourceVabBody, 0, 0, 0), nullptr) << "the body is freed";
    EXPECT_EQ(refused[1].mBankId, Fixtures::kHeskLevelBankId) << "the list goes on";
    // These are the good bank's two samples. The refused bank adds none, and neither does the
    // always-loaded one.
    EXPECT_EQ(mSlots.loads.size(), 2u);
}

// The heap is filled so that the header fits and the body does not, even after the hero has given
// up his block. The round without a hero shows that the block is then left alone.
TEST_F(HeskBankTest, ABodyWithoutRoomFreesTheHerosResourcesOnceAndReloadsThemAfterTheList)
{
    for (const bool withHero : {true, false})
    {
        SCOPED_TRACE(withHero ? "with the hero" : "without a hero");
        std::vector<Fixtures::ArchiveFile> files = BankFiles();
        // Keeps entries 0 and 1, the level bank's header and body.
        files.erase(files.begin() + 2, files.end()); // no always-loaded bank
        // The two samples hold 420 frames, or 840 bytes, so the rest of the 12288 bytes is zero
        // padding that serves to make the body too large for the hole.
        files[1].bytes.resize(6 * 2048);             // a body of six sectors
        OpenArchive(files);

        // The hero's basic block, which he gives back for the body.
        u8** basic = RM::Alloc_New_Resource_454F20(RM::Resource_Anim, 10, 16);
        ASSERT_NE(basic, nullptr);
        // Locked blocks fill the heap but for a hole that holds the header and not the body.
        std::vector<u8**> small;
        // The work is done in the loop condition: large blocks are taken until one is refused. The
        // next loop fills what remains in steps of 2048, with ids from 100000 on to keep clear of
        // these.
        for (u32 id = 1; RM::Allocate_New_Locked_Resource_454F80(0x6C6C6946, id, 65536); ++id)
        {
        }
        for (u32 id = 100000; u8** block = RM::Allocate_New_Locked_Resource_454F80(0x6C6C6946, id, 2048); ++id)
        {
            small.push_back(block);
        }
        ASSERT_GE(small.size(), 4u);
        // Gives back the four blocks taken last, 4 * 2048 = 8192 bytes. The body needs 12288, and
        // the hero's 16 bytes do not close that gap, so the load fails in both rounds.
        for (std::size_t i = 0; i < 4; ++i)
        {
            RM::FreeResource_455550(small[small.size() - 1 - i]);
        }

        Logging::ForgetNotImplementedWarningsForTests();
        Fixtures::LogCapture log;
        Hesk::Jex hero;
        // The slot is filled in both rounds, so the round without an active hero can show that it
        // is left untouched.
        hero.mAnimResources[0] = basic;
        Hesk::sActiveHero_507678 = withHero ? &hero : nullptr;
        SoundBlockInfo list[2] = {{kBankHeader, kBankBody, -1, 0, nullptr}, {}};
        Hesk::SND_Load_VABS_477040(list, 0);
        // The hero is a local, so the global pointer is cleared as soon as the load returns.
        Hesk::sActiveHero_507678 = nullptr;

        // Set in both rounds: the flag records that room ran out, whether or not there was a hero
        // to free.
        EXPECT_EQ(Hesk::sSnd_ReloadJexResources_9F1DC4, 1);
        EXPECT_EQ(list[0].mBankId, -1);
        EXPECT_NE(list[0].mHeader, nullptr);
        EXPECT_TRUE(mSlots.loads.empty());
        EXPECT_TRUE(log.Contains("No room for the sound bank body TBANK.VB"));
        // With a hero the block goes, and the archive has no "JEXBSIC.BAN" to bring it back from.
        EXPECT_EQ(RM::GetLoadedResource_4554F0(RM::Resource_Anim, 10, 0, 0) == nullptr, withHero);
        // Comparing with withHero covers both rounds: the slot is null after the first and still
        // filled after the second.
        EXPECT_EQ(hero.mAnimResources[0] == nullptr, withHero);

        // The bank's header is released first, then the archive, and the heap is set up anew last.
        // That drops the locked filler blocks, so the second round starts from an empty heap.
        Hesk::SND_Reset_476BA0();
        Hesk::sLvlArchive_4FFD60.Free_41BEB0();
        RM::Init_454DA0();
    }
}

// Takes the list, the reverb and the sequence bundle's name from the menu level's table rather
// than from the test, so the sample files have to match the names that table holds.
TEST_F(HeskBankTest, TheSamplesLevelSoundLoadsThroughTheLevelTableAndEachOfItsSequencesPlays)
{
    OpenArchive(Fixtures::HeskSampleLevelSoundFiles());
    SoundBlockInfo* list = Hesk::Path_Get_SoundBlockInfo(Hesk::LevelIds::eMenu_0);
    Hesk::SND_Load_VABS_477040(list, Hesk::Path_Get_Reverb(Hesk::LevelIds::eMenu_0));
    Hesk::SND_Load_Seqs_477AB0(Hesk::sHeskSeqTable.data(), Hesk::Path_Get_BsqName(Hesk::LevelIds::eMenu_0));

    EXPECT_EQ(list[0].mBankId, Fixtures::kHeskLevelBankId);
    EXPECT_EQ(Hesk::sMonkVh_Vb_4D0008.mBankId, Fixtures::kHeskResidentBankId);
    // One load for each sample tone, and one more for the always-loaded bank.
    EXPECT_EQ(mSlots.loads.size(), std::size(Fixtures::kHeskSampleTones) + 1);
    for (const Fixtures::HeskSampleTone& tone : Fixtures::kHeskSampleTones)
    {
        EXPECT_NE(Hesk::sHeskSeqTable[tone.row].mSeqData, nullptr) << "row " << tone.row;
        EXPECT_EQ(Hesk::SND_SEQ_PlaySeq_4775A0(static_cast<Hesk::SeqId>(tone.row), 0, 0), 1) << "row " << tone.row;
        const auto& program = Hesk::sHeskConvertedVagTable[Fixtures::kHeskLevelBankId][tone.program];
        EXPECT_EQ(program[0].mFlags, kToneLooping) << "program " << tone.program;
    }
    EXPECT_EQ(Hesk::sHeskSeqTable[10].mSeqData, nullptr) << "a row the sample has no sequence for";
    Hesk::SND_Stop_All_Seqs_4774D0();
}

// Bodies handed to the transfer as they are: records in order, each as long as it says.
class HeskBodyTransferTest : public HeskSoundTest
{
protected:
    void Transfer(const std::vector<u8>& body, u8 samples)
    {
        // No header is loaded here to say how many samples the bank has, so the count is set by
        // hand. The transfer goes by this count, not by the number of records in the body.
        Hesk::sHeskVagCounts[0] = samples;
        // An empty body goes in as a null pointer with size 0, which must end in an error message
        // and not in a read.
        Hesk::SsVabTransBody_49D3E0(body.empty() ? nullptr : body.data(), static_cast<u32>(body.size()), 0, "TEST.VB");
    }

    std::vector<s32> LoadedFrames() const
    {
        std::vector<s32> frames;
        for (const HeskSoundTests::SlotLoad& load : mSlots.loads)
        {
            frames.push_back(load.frames);
        }
        return frames;
    }
};

// A good record of 20 frames comes first in the bad bodies, so the expected {20} shows that
// samples loaded before the error are kept. In the odd length case a good third record follows and
// is still not loaded: the transfer ends there instead of going on to the next record.
TEST_F(HeskBodyTransferTest, AMalformedRecordEndsTheTransferNamingTheFileAndKeepsTheSamplesBeforeIt)
{
    const HeskBodyRecord first = HeskBodySample(Ramp(20, 7), false);
    const struct
    {
        const char* name;
        std::vector<u8> body;
        u8 samples;
        std::vector<s32> frames;
        const char* error; // empty: none
    } cases[] = {
        {"two samples", Fixtures::HeskVabBodyRecords({first, HeskBodySample(Ramp(50, 1), true)}), 2, {20, 50}, ""},
        {"an empty sample is skipped", Fixtures::HeskVabBodyRecords({{0, 0, {}}, first}), 2, {20}, ""},
        {"a negative length", Fixtures::HeskVabBodyRecords({first, {-4, 0, {1, 2, 3, 4}}}), 2, {20},
         "not a whole number of 16-bit frames"},
        {"an odd length", Fixtures::HeskVabBodyRecords({first, {3, 0, {1, 2, 3}}, first}), 3, {20},
         "not a whole number of 16-bit frames"},
        {"a length past the end", Fixtures::HeskVabBodyRecords({first, {400, 0, std::vector<u8>(10, 1)}}), 2, {20},
         "past the end of the body"},
        {"a body ending inside a record", Fixtures::HeskVabBodyRecords({first, {8, 0, {}}}), 2, {20}, "ends inside"},
        {"more samples than records", Fixtures::HeskVabBodyRecords({first}), 3, {20}, "ends inside"},
        {"no body", {}, 1, {}, "ends inside"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mSlots.loads.clear();
        Fixtures::LogCapture log;
        std::vector<u8> body = c.body;
        // The cut is tied to the case by its name, so the two strings must stay equal. Without the
        // cut the second head would be whole and claim 8 bytes that are not there, which is a
        // different error.
        if (std::string(c.name) == "a body ending inside a record")
        {
            body.resize(body.size() - 6); // the second record's head is cut
        }
        Transfer(body, c.samples);
        EXPECT_EQ(LoadedFrames(), c.frames);
        if (*c.error)
        {
            EXPECT_TRUE(log.Contains("TEST.VB")) << "names the file";
            EXPECT_TRUE(log.Contains(c.error));
        }
        else
        {
            EXPECT_FALSE(log.Contains("TEST.VB"));
        }
    }
}

// The observer is a plain function without a context argument, so its count has to live outside
// the test.
s32 sHeskTicks = 0;
void CountHeskTick()
{
    ++sHeskTicks;
}

TEST_F(HeskBodyTransferTest, TheSequencerStepsBeforeEveryEighthSampleAndARefusedSlotIsSkipped)
{
    std::vector<HeskBodyRecord> records;
    // 17 samples put the third step right before the last one. Sixteen would give two steps, at
    // samples 0 and 8.
    for (int i = 0; i < 17; ++i)
    {
        records.push_back(HeskBodySample(Ramp(4, static_cast<s16>(i)), false));
    }
    sHeskTicks = 0;
    Sound_SetTickObserverForTests(&CountHeskTick);
    Transfer(Fixtures::HeskVabBodyRecords(records), 17);
    EXPECT_EQ(sHeskTicks, 3) << "before samples 0, 8 and 16";
    EXPECT_EQ(mSlots.loads.size(), 17u);
    // Record 16 starts its ramp at 16, so its frames are 16, 19, 22 and 25, and a shifted record
    // would differ.
    EXPECT_EQ(mSlots.loads[16].bytes, BytesOf(Ramp(4, 16)));

    mSlots.loads.clear();
    mSlots.refuseNew = true;
    sHeskTicks = 0;
    Transfer(Fixtures::HeskVabBodyRecords(records), 17);
    EXPECT_TRUE(mSlots.loads.empty());
    EXPECT_EQ(sHeskTicks, 3) << "every record is still walked";
    // The observer is global and would otherwise go on counting in later tests.
    Sound_SetTickObserverForTests(nullptr);

    Hesk::SsVabTransBody_49D3E0(nullptr, 0, -1, "TEST.VB");
    // The count is still that of the first transfer, so neither the refused round nor this call
    // created a slot.
    EXPECT_TRUE(mSlots.created.size() == 17u) << "a negative bank id does nothing";
}

} // namespace

} // namespace HeskSoundBanksTests
