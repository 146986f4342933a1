/*
 * Checks how sound bank headers and bodies become tone records and playable sample slots, from the
 * envelope arithmetic up to notes that must not start. The envelope conversions are tested alone;
 * the other tests share a fixture that resets global bank state and opens the sound device around
 * each case. A typical case builds header bytes in memory, opens them to fill the tone table, then
 * transfers a body whose entries point into a sounds.dat in the working directory. That order
 * matters, because the transfer fills the bank that the open set up and rewrites some of its tone
 * records. Results are read straight from the global tables.
 */
#include "MidiTestSupport.hpp"

#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/Sound.hpp"
#include "Sound/SoundBank.hpp"
#include "Sound/SoundEntry.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundBank.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"

namespace SoundBankTests {

namespace {

using Fixtures::SoundsDat;
using Fixtures::VabSample;
using Fixtures::VabTone;
using MidiTests::FatalOf;

TEST(SoundBankConversionTest, EnvelopeWordsGiveTheRunTimeTimes)
{
    // Eight rate steps multiply the time by four and fractions are dropped, so 64 gives 5898 and
    // 72 gives 23592. The result stops at 32767, the largest signed 16-bit value, which rate 74
    // already reaches.
    const std::vector<std::pair<u16, u16>> attacks = {{0, 0},     {8, 0},     {16, 1},     {24, 5},     {32, 23},
                                                      {40, 92},   {48, 368},  {56, 1474},  {64, 5898},  {72, 23592},
                                                      {74, 32767}, {100, 32767}, {127, 32767}};
    for (const auto& [rate, ms] : attacks)
    {
        // The attack rate sits in the high byte of the envelope word, hence the shift by 8.
        EXPECT_EQ(Vab_AttackTime(static_cast<u16>(rate << 8)), ms) << "attack rate " << rate;
    }
    // One release step doubles the time: 16 gives 2949 and 19 gives 2949 * 8 = 23592. Rate 20
    // would double that to 47184, so it is held at 32767.
    const std::vector<std::pair<u16, u16>> releases = {{4, 0}, {8, 11}, {12, 184}, {16, 2949}, {19, 23592}, {20, 32767}, {31, 32767}};
    for (const auto& [rate, ms] : releases)
    {
        EXPECT_EQ(Vab_ReleaseTime(rate), ms) << "release rate " << rate;
    }
    // Bits 4-7 are the sustain level, bits 0-3 the decay.
    struct Case
    {
        u16 envelope1, sustain, decay;
    };
    // A level nibble of 15 reads as 16, full volume, which leaves nothing to decay and gives 0 ms.
    // Below that, each decay step takes 80 ms off 1200: 0x81 gives 1120 and 0x0F gives 1200 - 15 *
    // 80 = 0. The last case has attack bits set to show that they do not leak into either result.
    for (const Case& c : {Case{0x00F0, 16, 0}, Case{0x00FF, 16, 0}, Case{0x0080, 8, 1200}, Case{0x0081, 8, 1120},
                          Case{0x000F, 0, 0}, Case{0x00E0, 14, 1200}, Case{0x7F10, 1, 1200}})
    {
        EXPECT_EQ(Vab_SustainLevel(c.envelope1), c.sustain) << std::hex << c.envelope1;
        EXPECT_EQ(Vab_DecayTime(c.envelope1), c.decay) << std::hex << c.envelope1;
    }
}

// Banks over the real device table (dummy audio driver) in a folder of the test's own.
class SoundBankTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MidiTests::ResetSpuVars();
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_EQ(GetSoundAPI().mCreateDS(22050, 16, 1), 0);
    }

    void TearDown() override
    {
        // Banks are closed before the sound system quits, so their buffers are released while the
        // device still exists.
        SsVabCloseAll();
        GetSoundAPI().mSsQuit();
        MidiTests::ResetSpuVars();
    }

    // The bank table keeps a pointer to these bytes instead of a copy, so the caller's vector must
    // stay alive and unresized while the bank is in use. Taking a non-const reference rules out
    // temporaries.
    s16 Open(std::vector<u8>& header) { return SsVabOpenHead_4FC620(header.data(), static_cast<u32>(header.size())); }

    void Transfer(const std::vector<u8>& body, s16 bank)
    {
        SsVabTransBody_4FC840(body.data(), static_cast<u32>(body.size()), bank);
    }

    SoundEntry& Slot(s32 bank, s32 sample) { return sSoundEntryTable16_BE6160[bank][sample]; }

    s32 SlotFrames(s32 bank, s32 sample)
    {
        const SoundEntry& entry = Slot(bank, sample);
        // A slot that was never filled has a block align of 0; it counts as 0 frames instead of
        // dividing by zero.
        return entry.mBlockAlign ? entry.mBufferLength / entry.mBlockAlign : 0;
    }

    std::vector<s16> SlotData(s32 bank, s32 sample)
    {
        const SoundEntry& entry = Slot(bank, sample);
        // mCopyLength counts bytes, so a slot of 2000 mono 16-bit frames has 4000 of them and
        // yields 2000 values.
        std::vector<s16> data(static_cast<std::size_t>(entry.mCopyLength / 2));
        std::memcpy(data.data(), entry.mDataCopy, data.size() * 2);
        return data;
    }

    Fixtures::TempDir mDir;
    // Must be declared after mDir, whose path it takes. Members are destroyed in reverse order, so
    // this one ends before the folder does.
    Fixtures::ScopedWorkingDirectory mCwd{mDir.path()};
};

TEST_F(SoundBankTest, OpeningConvertsEachToneIntoItsOwnProgramsRecord)
{
    VabTone tone;
    tone.headerProgram = 0;
    tone.slot = 3;
    tone.priority = 9;
    tone.volume = 100;
    tone.pan = 20;
    tone.centre = 61;
    tone.fine = 5;
    tone.lowest = 40;
    tone.highest = 70;
    tone.envelope1 = (40 << 8) | 0x80; // attack 92 ms, sustain 8, decay 1200 ms
    tone.envelope2 = 12;               // release 184 ms
    tone.program = 17;                 // stored under its own program, not its header position
    tone.sample = 3;
    VabTone empty = tone;
    empty.slot = 4;
    empty.volume = 0x80; // negative as a signed byte: empty
    VabTone stray = tone;
    stray.headerProgram = 1;
    stray.program = 128; // no such program
    std::vector<u8> header = Fixtures::VabHeaderBytes(2, 2, 300, {tone, empty, stray});

    EXPECT_EQ(Open(header), 2);
    EXPECT_EQ(sVagCounts_BE6144[2], 255) << "300 samples open as 255";
    EXPECT_EQ(sProgCounts_BDCD64[2], 2);
    EXPECT_EQ(spVabHeaders_C13160[2], header.data());

    const ConvertedTone& record = sConvertedVagTable_BEF160[2][17][3];
    EXPECT_EQ(record.mAttackTime, 92);
    EXPECT_EQ(record.mDecayTime, 1200);
    EXPECT_EQ(record.mSustainLevel, 8);
    EXPECT_EQ(record.mReleaseTime, 184);
    EXPECT_EQ(record.mLowestNote, 40);
    EXPECT_EQ(record.mHighestNote, 70);
    // Pitch is held in 1/256 of a semitone while fine tuning counts 1/128, hence the doubling: (61
    // * 128 + 5) * 2 = 15626.
    EXPECT_EQ(record.mPitchBase, (61 * 128 + 5) * 2);
    EXPECT_EQ(record.mFlags, 0);
    EXPECT_EQ(record.mVolume, 100);
    EXPECT_EQ(record.mPriority, 9);
    EXPECT_EQ(record.mProgram, 17);
    // Tones number samples from 1 and the slot table from 0, so sample 3 becomes index 2.
    EXPECT_EQ(record.mSampleIndex, 2);
    EXPECT_EQ(record.mPan, 20);
    // A volume of 0 marks a record without a tone. The second check looks under header position 0,
    // where the tone would have landed had its own program number been ignored.
    EXPECT_EQ(sConvertedVagTable_BEF160[2][17][4].mVolume, 0);
    EXPECT_EQ(sConvertedVagTable_BEF160[2][0][3].mVolume, 0);

    // Reopening clears what the id held.
    std::vector<u8> other = Fixtures::VabHeaderBytes(2, 1, 1, {});
    EXPECT_EQ(Open(other), 2);
    EXPECT_EQ(sConvertedVagTable_BEF160[2][17][3].mVolume, 0);
    EXPECT_EQ(sVagCounts_BE6144[2], 1);
}

TEST_F(SoundBankTest, HeadersTooShortOrWithoutABankAreRefused)
{
    const Fixtures::SoundCalls calls;
    EXPECT_EQ(SsVabOpenHead_4FC620(nullptr, 0), -1);
    // The null header returns before the sequencer tick, so only the two short headers below are
    // counted.
    EXPECT_EQ(calls.Ticks(), 0u);

    std::vector<u8> header = Fixtures::VabHeaderBytes(1, 3, 1, {});
    {
        const Fixtures::LogCapture log;
        // One byte under the full 3616 is the nearest length that must fail.
        EXPECT_EQ(SsVabOpenHead_4FC620(header.data(), static_cast<u32>(header.size() - 1)), -1);
        EXPECT_TRUE(log.Contains("Bank 1 header of 3615 bytes is too short for its 3 programs"));
        // With 20 bytes the counts themselves cannot be read, so this message names no bank.
        EXPECT_EQ(SsVabOpenHead_4FC620(header.data(), 20), -1);
        EXPECT_TRUE(log.Contains("Bank header of 20 bytes is shorter than its counts"));
    }
    EXPECT_EQ(calls.Ticks(), 2u) << "each open ticks the sequencer";
    EXPECT_EQ(sVagCounts_BE6144[1], 0);

    // These are the nearest ids outside 0 to 3. The same condition must stop -1 as well, which a
    // plain signed comparison with 4 would let through.
    for (s32 id : {4, -1})
    {
        std::vector<u8> bad = Fixtures::VabHeaderBytes(id, 0, 1, {});
        EXPECT_EQ(FatalOf([&] { Open(bad); }), "vab_id < 4") << id;
    }
}

TEST_F(SoundBankTest, TransferCreatesSlotsFromSoundsDatDoublingShortOneShots)
{
    SoundsDat dat;
    std::vector<s16> oneShot(1000);
    for (std::size_t i = 0; i < oneShot.size(); ++i)
    {
        // Every frame gets a different value, so a shifted or repeated copy would show up in the
        // comparison.
        oneShot[i] = static_cast<s16>(i + 1);
    }
    const VabSample shortOne = dat.Add(oneShot);
    const VabSample looping = dat.Add(std::vector<s16>(1000, -7), true);
    const VabSample longOne = dat.Add(std::vector<s16>(4000, 3));
    const VabSample none{400, 0, kSoundDatNoData};
    dat.WriteInto(mDir.path());

    VabTone a; // attack 0 and a release: the one-shot's release goes
    a.envelope1 = 0x0080;
    a.envelope2 = 12;
    a.sample = 1;
    // Both tones carry the same envelope, so any difference after the transfer comes from their
    // samples: one-shot for a, looping for b.
    VabTone b = a;
    b.slot = 1;
    b.sample = 2;
    std::vector<u8> header = Fixtures::VabHeaderBytes(0, 1, 4, {a, b});
    ASSERT_EQ(Open(header), 0);
    Transfer(Fixtures::VabBodyBytes({shortOne, looping, longOne, none}), 0);

    EXPECT_EQ(sSoundDatIsNull_BD1CE8, 0);
    EXPECT_EQ(sSoundDatFileHandle_BD1CE0, nullptr) << "closed after the transfer";
    // Only short one-shots are doubled, with silence in the added half: 1000 frames become 2000,
    // while the looping 1000 and the long 4000 keep their length.
    EXPECT_EQ(SlotFrames(0, 0), 2000);
    EXPECT_EQ(SlotFrames(0, 1), 1000);
    EXPECT_EQ(SlotFrames(0, 2), 4000);
    EXPECT_EQ(SlotFrames(0, 3), 400) << "no data: a silent slot of the doubled length";

    std::vector<s16> expected = oneShot;
    expected.resize(2000, 0);
    EXPECT_EQ(SlotData(0, 0), expected);
    EXPECT_EQ(SlotData(0, 1), std::vector<s16>(1000, -7));
    EXPECT_EQ(SlotData(0, 3), std::vector<s16>(400, 0));

    const ConvertedTone& oneShotTone = sConvertedVagTable_BEF160[0][0][0];
    const ConvertedTone& loopingTone = sConvertedVagTable_BEF160[0][0][1];
    EXPECT_EQ(oneShotTone.mFlags, 0);
    EXPECT_EQ(oneShotTone.mReleaseTime, 0);
    // The looping flag is set by the transfer, from the sample's body entry; opening leaves mFlags
    // at 0.
    EXPECT_EQ(loopingTone.mFlags, kToneLooping);
    EXPECT_EQ(loopingTone.mReleaseTime, 184);

    const s32 loaded = sLoadedSoundsCount_BBC394;
    SsVabClose_4FC5B0(0);
    EXPECT_EQ(sVagCounts_BE6144[0], 0);
    // The silent slot counts as loaded too, so closing gives back all four.
    EXPECT_EQ(sLoadedSoundsCount_BBC394, loaded - 4);
    EXPECT_EQ(Slot(0, 0).mDeviceBuffer, nullptr);
}

TEST_F(SoundBankTest, TransferTicksEveryEighthSampleAndASecondTransferKeepsNoStaleSlot)
{
    SoundsDat dat;
    std::vector<VabSample> samples;
    // Nine is the smallest count that reaches a second tick, at index 8.
    for (s32 i = 0; i < 9; ++i)
    {
        samples.push_back(dat.Add(std::vector<s16>(10, static_cast<s16>(i))));
    }
    dat.WriteInto(mDir.path());
    std::vector<u8> header = Fixtures::VabHeaderBytes(3, 0, 9, {});
    ASSERT_EQ(Open(header), 3);
    const std::vector<u8> body = Fixtures::VabBodyBytes(samples);
    const s32 before = sLoadedSoundsCount_BBC394;
    {
        const Fixtures::SoundCalls calls;
        Transfer(body, 3);
        EXPECT_EQ(calls.Ticks(), 2u) << "samples 0 and 8";
    }
    Transfer(body, 3);
    // The second transfer replaces the nine slots, so the total rises by 9 and not 18.
    EXPECT_EQ(sLoadedSoundsCount_BBC394, before + 9);
    EXPECT_EQ(SlotData(3, 8), (std::vector<s16>{8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SoundBankTest, MalformedBodiesAndSamplesPastTheFileStaySilentOrAreRefused)
{
    SoundsDat dat;
    const VabSample whole = dat.Add(std::vector<s16>(100, 5));
    dat.WriteInto(mDir.path());
    VabSample pastEnd = whole;
    // Offsets and lengths are in bytes: 200 bytes starting at 100 in a 200-byte file leave 100
    // readable, which is 50 frames.
    pastEnd.offset = 100; // the last 50 frames are not in the file
    VabSample beyond = whole;
    beyond.offset = 1000;
    VabSample tooLong = whole;
    tooLong.lengthBytes = 0x7FFFFFF0;
    VabSample negative = whole;
    negative.lengthBytes = -20;

    std::vector<u8> header = Fixtures::VabHeaderBytes(0, 0, 5, {});
    ASSERT_EQ(Open(header), 0);
    // The valid sample comes last to show that the transfer carries on after the entries it skips.
    const std::vector<u8> body = Fixtures::VabBodyBytes({pastEnd, beyond, tooLong, negative, whole});
    {
        const Fixtures::LogCapture log;
        // Five entries of 12 bytes need 60, so 59 is refused as a whole and no slot is created.
        SsVabTransBody_4FC840(body.data(), static_cast<u32>(body.size() - 1), 0);
        EXPECT_TRUE(log.Contains("Bank 0 body of 59 bytes is too short for its 5 samples"));
    }
    EXPECT_EQ(Slot(0, 0).mDeviceBuffer, nullptr);

    const Fixtures::LogCapture log;
    Transfer(body, 0);
    std::vector<s16> expected(100, 5);
    std::fill(expected.begin() + 50, expected.end(), 0);
    expected.resize(200, 0);
    EXPECT_EQ(SlotData(0, 0), expected);
    EXPECT_TRUE(log.Contains("Sample 0 at 100 passes the end of \"sounds.dat\": 100 of its 200 bytes stay silent"));
    // A sample starting past the end still gets its slot, all silence, unlike the two with
    // impossible lengths, which get none.
    EXPECT_EQ(SlotData(0, 1), std::vector<s16>(200, 0));
    EXPECT_EQ(Slot(0, 2).mDeviceBuffer, nullptr);
    EXPECT_TRUE(log.Contains("Bank 0 sample 2 is 2147483632 bytes long, more than \"sounds.dat\" holds; it is skipped"));
    EXPECT_EQ(Slot(0, 3).mDeviceBuffer, nullptr);
    EXPECT_EQ(SlotFrames(0, 4), 200);

    EXPECT_EQ(FatalOf([&] { Transfer(body, 4); }), "vabId < 4");
    EXPECT_EQ(sSoundDatFileHandle_BD1CE0, nullptr);
}

TEST_F(SoundBankTest, WithoutSoundsDatSlotsAreSilentAndNoNoteStarts)
{
    VabTone tone;
    std::vector<u8> header = Fixtures::VabHeaderBytes(1, 1, 1, {tone});
    ASSERT_EQ(Open(header), 1);
    // No sounds.dat was written to the folder, yet the 100-frame sample still gets its doubled
    // slot of 200 silent frames.
    Transfer(Fixtures::VabBodyBytes({{200, 0, 0}}), 1);
    EXPECT_EQ(sSoundDatIsNull_BD1CE8, 1);
    EXPECT_EQ(SlotData(1, 0), std::vector<s16>(200, 0));
    EXPECT_EQ(MIDI_PlayerPlayMidiNote_4FCE80(1, 0, 60 << 8, 100, 64, 100), 0u);
    // The first argument packs the bank into the high byte and the program into the low one. Both
    // entry points return 0, meaning no voice was started.
    EXPECT_EQ(SsVoKeyOn_4FCF10((1 << 8) | 0, 60 << 8, 100, 100), 0u);

    // The accessors stay inside the header's samples.
    const std::vector<u8> body = Fixtures::VabBodyBytes({{200, INT32_MIN, 0}});
    // This reports the stored length, 200 bytes as 100 frames, without the doubling applied to
    // slots.
    EXPECT_EQ(SND_SoundsDat_Get_Sample_Len_4FC400(header.data(), body.data(), 0), 100);
    // INT32_MIN has only the top bit set, which is enough to mark the sample as looping.
    EXPECT_EQ(SND_SoundsDat_Get_Sample_Looping(header.data(), body.data(), 0), 1);
    // Index 1 equals the header's sample count and is the first one out of range.
    EXPECT_EQ(SND_SoundsDat_Get_Sample_Len_4FC400(header.data(), body.data(), 1), -1);
    EXPECT_EQ(SND_SoundsDat_Get_Sample_Len_4FC400(header.data(), body.data(), -1), -1);
    EXPECT_EQ(SND_SoundsDat_Get_Sample_Offset_4FC3D0(nullptr, body.data(), 0), nullptr);
    // The offset is the third 4-byte field of an entry, so sample 0 has it at byte 8.
    EXPECT_EQ(SND_SoundsDat_Get_Sample_Offset_4FC3D0(header.data(), body.data(), 0), body.data() + 8);
}

} // namespace

} // namespace SoundBankTests
