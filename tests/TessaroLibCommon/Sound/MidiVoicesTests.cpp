/*
 * Plays notes through the voice functions on fake device voices and checks both the voice records
 * and what the device was asked to do. A test describes tones with Tone, starts a note, then moves
 * the sequencer clock with EnvelopesAt and reads Voice and mLog. The clock starts at 1000 ms and
 * stands still unless a test moves it, so expected volumes can be computed exactly. Note starts
 * return a bit mask in which bit n stands for voice record n.
 */
#include "MidiTestSupport.hpp"

#include "Sound/Sound.hpp"

#include <cmath>

namespace MidiVoicesTests {

namespace {

using MidiTests::MidiVoiceTest;

TEST_F(MidiVoiceTest, VolumesScaleWithVelocityToneAndMasterAndLoopingTonesStopAt90)
{
    Tone(1);
    ConvertedTone& looping = Tone(2);
    looping.mFlags = kToneLooping;
    ConvertedTone& quiet = Tone(3);
    quiet.mVolume = 1;

    // Each side is velocity * side volume * tone volume * master >> 21. Velocity 96 gives 96 * 127
    // * 127 * 100 >> 21 = 73; velocity 127 would give 97, which the looping tone cuts to 90.
    EXPECT_EQ(MIDI_PlayMidiNote_4FCB30(0, 1, 60 << 8, 127, 127, 96), 1u);
    EXPECT_EQ(MIDI_PlayMidiNote_4FCB30(0, 2, 60 << 8, 127, 127, 127), 2u);
    // 127 * 127 * 1 * 100 >> 21 is 0 on both sides: nothing starts.
    EXPECT_EQ(MIDI_PlayMidiNote_4FCB30(0, 3, 60 << 8, 127, 127, 127), 0u);

    ASSERT_EQ(mLog.plays.size(), 2u);
    EXPECT_EQ(mLog.plays[0].left, 73);
    EXPECT_EQ(mLog.plays[0].right, 73);
    EXPECT_EQ(Voice(0).mPeakVolume, 73);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeNoneOneShot);
    EXPECT_EQ(mLog.plays[1].left, 90);
    EXPECT_EQ(mLog.plays[1].right, 90);
    EXPECT_EQ(mLog.plays[1].loop, 1);
    EXPECT_EQ(Voice(1).mEnvelopeState, kEnvelopeNoneLooping);
}

TEST_F(MidiVoiceTest, ANoteStartsOneVoicePerMatchingToneAndNeverAnEmptyOne)
{
    ConvertedTone& low = Tone(7, 0);
    low.mHighestNote = 59;
    ConvertedTone& high = Tone(7, 1);
    high.mLowestNote = 60;
    high.mSampleIndex = 1;
    Tone(7, 2).mVolume = 0; // empty
    ConvertedTone& both = Tone(7, 3);
    both.mSampleIndex = 3;
    both.mPitchBase = static_cast<s16>((48 * 128 + 64) * 2); // centre 48 and a half semitone

    // Note 60 misses the first tone, whose range ends at 59, and the third has volume 0. The two
    // remaining tones take voice records 0 and 1, so the mask has two bits although four slots are
    // filled.
    EXPECT_EQ(MIDI_PlayMidiNote_4FCB30(0, 7, 60 << 8, 100, 100, 100), 0b11u);
    ASSERT_EQ(mLog.plays.size(), 2u);
    EXPECT_EQ(mLog.plays[0].entry, &sSoundEntryTable16_BE6160[0][1]);
    EXPECT_FLOAT_EQ(mLog.plays[0].ratio, 1.0f);
    EXPECT_EQ(mLog.plays[1].entry, &sSoundEntryTable16_BE6160[0][3]);
    // The pitch base counts 256 units per semitone: (48 * 128 + 64) * 2 = 12416 is 48.5, and 60 -
    // 48.5 leaves 11.5 semitones up.
    EXPECT_FLOAT_EQ(mLog.plays[1].ratio, static_cast<float>(std::pow(1.059463094359, 11.5)));
    EXPECT_EQ(Voice(1).mNote, 60);
    EXPECT_EQ(Voice(1).mProgram, 7);
}

TEST_F(MidiVoiceTest, NothingStartsForBadVolumesVelocitiesOrBanks)
{
    Tone(1);
    struct Case
    {
        s32 bank, left, right, velocity;
    };
    // Bank 1 is refused because only bank 0 was given a sample count by Tone; the fixture's reset
    // left the others at 0.
    for (const Case& c : {Case{0, 0, 0, 100}, Case{0, -1, 100, 100}, Case{0, 100, -1, 100}, Case{0, 100, 100, 0},
                          Case{1, 100, 100, 100}, Case{-1, 100, 100, 100}, Case{4, 100, 100, 100}})
    {
        EXPECT_EQ(MIDI_PlayMidiNote_4FCB30(c.bank, 1, 60 << 8, c.left, c.right, c.velocity), 0u)
            << "bank " << c.bank << " left " << c.left << " right " << c.right << " velocity " << c.velocity;
    }
    // A single note's five-bit bank field: 31 is no bank.
    EXPECT_EQ(SsVoKeyOn_4FCF10((31 << 8) | 1, 60 << 8, 100, 100), 0u);
    EXPECT_TRUE(mLog.plays.empty());
}

TEST_F(MidiVoiceTest, PanSplitsTheVolumeAndNoNoteStartsWithoutSoundsDat)
{
    Tone(1);
    struct Case
    {
        s32 pan, left, right;
    };
    // volume 64, velocity 127: L = 127 * left * 127 * 100 >> 21.
    auto scaled = [](s32 v) { return (127 * v * 127 * 100) >> 21; };
    // Only the side away from the pan is lowered. Pan 32 halves the right side to 32, while pan 64
    // already takes the left from 64 to 63, so the two sides are not quite equal there.
    for (const Case& c : {Case{0, 64, 0}, Case{32, 64, 32}, Case{64, 63, 64}, Case{127, 0, 64}})
    {
        mLog.plays.clear();
        // Emptying the record frees voice 0 again, so each pan starts from the same state.
        Voice(0) = {};
        MIDI_PlayerPlayMidiNote_4FCE80(0, 1, 60 << 8, 64, c.pan, 127);
        ASSERT_EQ(mLog.plays.size(), 1u) << "pan " << c.pan;
        EXPECT_EQ(mLog.plays[0].left, scaled(c.left)) << "pan " << c.pan;
        EXPECT_EQ(mLog.plays[0].right, scaled(c.right)) << "pan " << c.pan;
    }
    sSoundDatIsNull_BD1CE8 = 1;
    EXPECT_EQ(MIDI_PlayerPlayMidiNote_4FCE80(0, 1, 60 << 8, 64, 64, 127), 0u);
}

TEST_F(MidiVoiceTest, WithEveryVoiceBusyANoteStealsTheQuietestUnlessItsPriorityIsLower)
{
    Tone(1).mPriority = 6;
    for (s32 i = 0; i < kMidiVoiceCount; ++i)
    {
        ASSERT_EQ(MIDI_PlayMidiNote_4FCB30(0, 1, 60 << 8, 127, 127, 96), 1u << i);
        // Equal volumes set by hand leave voice 9, lowered below, as the single quietest one.
        Voice(i).mCurrentVolume = 50;
    }
    Voice(9).mCurrentVolume = 10; // the quietest

    Tone(2).mPriority = 5;
    EXPECT_EQ(MIDI_PlayMidiNote_4FCB30(0, 2, 60 << 8, 127, 127, 96), 0u);
    EXPECT_TRUE(mLog.stops.empty());

    Tone(2).mPriority = 6;
    // The handle has to be read before the steal, because starting the new note writes a new
    // handle into the same record.
    const s32 stolenHandle = Voice(9).mHandle;
    EXPECT_EQ(MIDI_PlayMidiNote_4FCB30(0, 2, 60 << 8, 127, 127, 96), 1u << 9);
    EXPECT_EQ(mLog.stops, std::vector<s32>{stolenHandle});
    EXPECT_EQ(Voice(9).mProgram, 2);

    // A voice whose device voice has finished is taken first, whatever the priorities.
    mLog.finished.insert(Voice(17).mHandle);
    // Priority 0 is below the 6 of the voices being played, so this note can only get in through
    // the finished voice 17.
    Tone(3).mPriority = 0;
    EXPECT_EQ(MIDI_PlayMidiNote_4FCB30(0, 3, 60 << 8, 127, 127, 96), 1u << 17);
}

TEST_F(MidiVoiceTest, ANoteOfAGapProgramWaitsTenMillisecondsAfterThePrevious)
{
    Tone(4);
    Tone(4, 1);
    Tone(6);
    // A wait that polls the clock needs it to advance; with the fixture's step of 0 and a pause
    // that does nothing, time would stand still.
    MidiTests::sStepPerRead = 1; // the clock moves 1 ms on each read
    EXPECT_EQ(MIDI_PlayMidiNote_4FCB30(0, 4, 60 << 8, 100, 100, 100), 0b11u);
    ASSERT_EQ(mLog.plays.size(), 2u);
    EXPECT_GE(mLog.plays[1].time, mLog.plays[0].time + 10) << "the second tone is a second note start";

    const u64 before = MidiTests::sNow;
    // Program 6 still has to sit out the gap left by program 4's last note, even though it leaves
    // none of its own.
    EXPECT_NE(MIDI_PlayMidiNote_4FCB30(0, 6, 60 << 8, 100, 100, 100), 0u);
    EXPECT_GE(mLog.plays[2].time, mLog.plays[1].time + 10);
    EXPECT_GE(mLog.plays[2].time, before);
    EXPECT_EQ(sMidi_WaitUntil_BD1CF0, 0) << "program 6 leaves no gap";
}

TEST_F(MidiVoiceTest, TheEnvelopeRisesDecaysToTheSustainLevelAndReleasesOverAtLeast300Ms)
{
    ConvertedTone& tone = Tone(1);
    tone.mAttackTime = 100;
    tone.mDecayTime = 200;
    tone.mSustainLevel = 8;
    tone.mReleaseTime = 100;
    // Velocity 63: attack 100 * 64 / 64 = 100 ms; the voice starts quietly at 2.
    ASSERT_EQ(MIDI_PlayMidiNote_4FCB30(0, 1, 60 << 8, 127, 127, 63), 1u);
    // 63 * 127 * 127 * 100 >> 21 is 48, so the sustain level of 8 sixteenths is 24.
    const s32 peak = (63 * 127 * 127 * 100) >> 21;
    EXPECT_EQ(mLog.plays[0].left, 2);
    EXPECT_EQ(Voice(0).mPeakVolume, peak);
    EXPECT_EQ(Voice(0).mCurrentVolume, 2);

    // Halfway through the attack the curve has already reached three quarters of the peak: 0.75 *
    // 48 = 36.
    EnvelopesAt(1050); // x = 0.5
    EXPECT_EQ(Voice(0).mCurrentVolume, static_cast<s32>(0.75 * peak));
    // The decay is timed from the attack's end at 1100, not from the update that notices it. After
    // 100 of 200 ms a quarter of the drop of 24 is gone: 48 - 6 = 42.
    EnvelopesAt(1200); // decay, halfway: peak - 1/4 of the drop
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeDecay);
    EXPECT_EQ(Voice(0).mCurrentVolume, peak - 100 * 100 * ((8 * peak) >> 4) / (200 * 200));
    EnvelopesAt(1400);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeSustain);
    EXPECT_EQ(Voice(0).mCurrentVolume, peak * 8 >> 4);

    sMidiTime_BD1CEC = 2000;
    SsUtKeyOffV_4FE010(0);
    // The tone asks for 100 ms, which the key-off raises to the minimum of 300.
    EXPECT_EQ(Voice(0).mReleaseTime, 300);
    EnvelopesAt(2150);
    const s32 sustain = peak * 8 >> 4;
    // The fall grows with the square of the time: half of 300 ms costs a quarter of 24, leaving
    // 18.
    EXPECT_EQ(Voice(0).mCurrentVolume, sustain - 150 * 150 * sustain / (300 * 300));
    // One millisecond short of the end the voice is still releasing; the record is freed and the
    // device voice stopped at exactly 300 ms.
    EnvelopesAt(2299);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeRelease);
    EnvelopesAt(2300);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeFree);
    EXPECT_EQ(mLog.stops, std::vector<s32>{Voice(0).mHandle});
}

TEST_F(MidiVoiceTest, ASustainHeldFifteenSecondsReleasesByItself)
{
    ConvertedTone& tone = Tone(1);
    tone.mSustainLevel = 8;
    tone.mReleaseTime = 1000;
    ASSERT_EQ(MIDI_PlayMidiNote_4FCB30(0, 1, 60 << 8, 127, 127, 127), 1u);
    EnvelopesAt(1000); // no attack, decay time 0: straight to the sustain level
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeSustain);
    // The limit is exclusive: 15000 ms is still held, 15001 ms starts the release, and that
    // release is timed from the update that found it.
    EnvelopesAt(1000 + 15000);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeSustain);
    EnvelopesAt(1000 + 15001);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeRelease);
    EXPECT_EQ(Voice(0).mStageStart, 16001);
    EnvelopesAt(16001 + 1000);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeFree);
}

TEST_F(MidiVoiceTest, LongStagesComputeWithoutOverflowAndAGoneDeviceVoiceFreesItsRecord)
{
    ConvertedTone& tone = Tone(1);
    tone.mSustainLevel = 8;
    tone.mReleaseTime = 32767;
    ASSERT_EQ(MIDI_PlayMidiNote_4FCB30(0, 1, 60 << 8, 127, 127, 127), 1u);
    EnvelopesAt(1000);
    sMidiTime_BD1CEC = 2000;
    SsUtKeyOffV_4FE010(0);
    // Read after the key-off, because the expected fall is measured from the value the record
    // holds then.
    const s64 peak = Voice(0).mPeakVolume;
    EnvelopesAt(2000 + 30000); // 30000^2 * peak passes 32 bits
    EXPECT_EQ(Voice(0).mCurrentVolume, static_cast<s32>(peak - s64{30000} * 30000 * peak / (s64{32767} * 32767)));

    // The fake now answers -1 to a volume change for this handle. That alone must free the record,
    // since 31000 of the 32767 ms release have passed.
    mLog.gone.insert(Voice(0).mHandle);
    EnvelopesAt(2000 + 31000);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeFree);
}

TEST_F(MidiVoiceTest, ALoopWithoutEnvelopeIsKeyedOffAfter90Seconds)
{
    Tone(1).mFlags = kToneLooping;
    ASSERT_EQ(MIDI_PlayMidiNote_4FCB30(0, 1, 60 << 8, 127, 127, 127), 1u);
    EnvelopesAt(1000 + 90000);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeNoneLooping);
    EnvelopesAt(1000 + 90001);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeRelease);
    // The tone's release time is 0, so the 300 ms minimum applies here too.
    EXPECT_EQ(Voice(0).mReleaseTime, 300);
}

TEST_F(MidiVoiceTest, ASecondSingleNoteKeysOffTheFirst)
{
    Tone(7, 0, 1);
    const u32 first = SsVoKeyOn_4FCF10((1 << 8) | 7, 60 << 8, 100, 100);
    ASSERT_EQ(first, 1u);
    EXPECT_EQ(Voice(0).mOwner, kMidiSingleNoteOwner);
    EXPECT_EQ(Voice(0).mLayerCount, kMidiSingleNoteLayers);

    // The same bank, program and note as before: the old voice goes into release instead of being
    // cut, so the new one needs record 1.
    const u32 second = SsVoKeyOn_4FCF10((1 << 8) | 7, 60 << 8, 100, 100);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeRelease);
    EXPECT_EQ(Voice(1).mEnvelopeState, kEnvelopeNoneOneShot);

    // Another note of the program leaves both alone.
    SsVoKeyOn_4FCF10((1 << 8) | 7, 62 << 8, 100, 100);
    EXPECT_EQ(Voice(1).mEnvelopeState, kEnvelopeNoneOneShot);
}

TEST_F(MidiVoiceTest, BendsSetEveryVoiceOfTheProgramFromItsOwnPitchAndPitchChangesMultiply)
{
    Tone(1);
    ConvertedTone& up = Tone(1, 1);
    // Centred on note 48, this tone plays note 60 an octave up, at ratio 2.0.
    up.mPitchBase = 48 * 256;
    Tone(2);
    ASSERT_EQ(MIDI_PlayMidiNote_4FCB30(0, 1, 60 << 8, 100, 100, 100), 0b11u);
    ASSERT_EQ(MIDI_PlayMidiNote_4FCB30(0, 2, 60 << 8, 100, 100, 100), 0b100u);

    // A semitone is 128 bend units, so -1024 is 8 semitones down. Two bends on two voices log four
    // absolute ratios, and program 2's voice gets none.
    MIDI_PitchBend_4FDEC0(1, -1024);
    MIDI_PitchBend_4FDEC0(1, -1024); // bends do not accumulate
    const float down = std::pow(1.0594631f, -8.0f);
    ASSERT_EQ(mLog.frequencies.size(), 4u);
    for (s32 i = 0; i < 4; ++i)
    {
        const MIDI_Channel& voice = Voice(i % 2);
        EXPECT_EQ(mLog.frequencies[i].first, voice.mHandle);
        EXPECT_FLOAT_EQ(mLog.frequencies[i].second, down * voice.mPitchRatio);
    }
    EXPECT_FLOAT_EQ(Voice(1).mPitchRatio, 2.0f);

    // From 60 and 0 to 61 and 64, with 128 fine steps to a semitone, is 1.5 semitones up. This
    // goes out as a relative ratio, unlike a bend.
    SsUtChangePitch_4FDF70(2, 0, 2, 60, 0, 61, 64);
    ASSERT_EQ(mLog.multiplied.size(), 1u);
    EXPECT_EQ(mLog.multiplied[0].first, Voice(2).mHandle);
    EXPECT_FLOAT_EQ(mLog.multiplied[0].second, std::pow(1.0594631f, 1.5f));
}

TEST_F(MidiVoiceTest, MasterVolumesAllKeyOffAndStopAll)
{
    SsSetMVol_4FC360(64, 32);
    EXPECT_EQ(sGlobalVolumeLevel_left_BD1CDC, 64);
    EXPECT_EQ(sGlobalVolumeLevel_right_BD1CDE, 32);
    Tone(1);
    ASSERT_EQ(MIDI_PlayMidiNote_4FCB30(0, 1, 60 << 8, 127, 127, 127), 1u);
    // The master volumes act per side: 64 gives 62 on the left and 32 gives 31 on the right.
    EXPECT_EQ(mLog.plays[0].left, (127 * 127 * 127 * 64) >> 21);
    EXPECT_EQ(mLog.plays[0].right, (127 * 127 * 127 * 32) >> 21);

    // Stopping silences the device voice but leaves the record in use, which is why the key-off
    // after it still finds a voice to release.
    SsStopAllVoices();
    EXPECT_EQ(mLog.stops, std::vector<s32>{Voice(0).mHandle});
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeNoneOneShot) << "the record stays";
    SsUtAllKeyOff_4FDFE0(0);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeRelease);
    EXPECT_EQ(Voice(1).mEnvelopeState, kEnvelopeFree);
}

} // namespace

} // namespace MidiVoicesTests
