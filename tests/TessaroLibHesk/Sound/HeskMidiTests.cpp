/*
 * Feeds small hand-written sequences to the first game's MIDI sequencer and checks which device
 * voices it starts, stops and retunes. The fixture installs that game's processor variables,
 * replaces the device calls with recording fakes and drives time by a clock the test sets. Play
 * opens and starts a sequence, TickAt and RunUntil let it advance, and the recorded calls are
 * compared with the voice and song tables. Other tests skip the sequence and call the note or
 * key-off functions directly. Since the tables, the device calls and the clock are global, SetUp
 * must save and replace them and TearDown must put them back.
 */
#include "Sound/HeskMidi.hpp"

#include "Sound/HeskPsxSpuApiVars.hpp"
#include "Sound/MIDI_Channel.hpp"
#include "Sound/MIDI_SeqSong.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/Sequencer.hpp"
#include "Sound/Sound.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundEntry.hpp"
#include "Sys/SysTicks.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundBank.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace HeskMidiTests {

namespace {

using Fixtures::SeqWriter;

// What the voices asked of the device table.
struct Device
{
    // One started voice: the volumes and pitch ratio after the sequencer's own scaling, the index
    // of its channel, and the handle it was given.
    struct Play
    {
        s32 left;
        s32 right;
        float ratio;
        s32 voice;
        s32 loop;
        s32 handle;
    };
    std::vector<Play> plays;
    std::vector<s32> stops;
    std::vector<std::pair<s32, float>> frequencies;
    // Handles count up from 0x100, so each start has its own and cannot be confused with a voice
    // index or with 0 in a cleared channel.
    s32 nextHandle = 0x100;
};

// The fakes are plain functions without a context argument, so they reach the running test's
// device through this pointer. It is valid only between SetUp and TearDown.
Device* sDevice = nullptr;
u64 sNow = 0;

// Time stands still until a test changes sNow, which makes the number of ticks and the due time of
// each event exact.
u64 TestClock()
{
    return sNow;
}

// Stores the handle in the channel, as later stops and frequency changes name the voice by it. The
// voice index is the channel's distance from the start of the first game's table, so the channel
// must lie in that table.
s32 FakePlay(const SoundEntry*, s32 left, s32 right, float ratio, MIDI_Channel* channel, s32 loop, s32)
{
    const s32 handle = sDevice->nextHandle++;
    channel->mHandle = handle;
    sDevice->plays.push_back({left, right, ratio, static_cast<s32>(channel - Hesk::sHeskMidi_Channels), loop, handle});
    return 0;
}

s32 FakeStatus(s32)
{
    return 1;
}

s32 FakeStop(s32 handle)
{
    sDevice->stops.push_back(handle);
    return 0;
}

s32 FakeVolume(s32, s32)
{
    return 0;
}

s32 FakeFrequency(s32 handle, float ratio)
{
    sDevice->frequencies.emplace_back(handle, ratio);
    return 0;
}

// The first game's sequencer in its own processor variables over fake device voices, on a test
// clock from 1000 ms; bank 0 has samples. The second game's variables are installed again after.
class HeskMidiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both saves must come before the replacements below. The API is copied by value because
        // its entries are overwritten in place.
        mSavedVars = &GetSpuApiVars();
        mSavedApi = GetSoundAPI();
        sDevice = &mDevice;
        ResetHeskSpuVars();
        SetSpuApiVars(&Hesk::gHeskPsxSpuApiVars);
        SoundApi& api = GetSoundAPI();
        api.mPlayEx = &FakePlay;
        api.mGetBufferStatus = &FakeStatus;
        api.mStopSampleAtIdx = &FakeStop;
        api.mBufferSetVolume = &FakeVolume;
        api.mBufferSetFrequency = &FakeFrequency;
        sNow = 1000;
        Sys_SetTicksSource(&TestClock);
        Hesk::sHeskGlobalVolumeLevel_left = 100;
        Hesk::sHeskGlobalVolumeLevel_right = 100;
        Hesk::sHeskMidi_Inited_dword = 1;
        Hesk::sHeskLastTime = -1;
        // Sequencer time starts equal to the test clock, so the first tick at 1000 sees no time
        // gone by.
        Hesk::sMidiTime_A89194 = 1000;
        // A bank with a count of 0 plays nothing. Only bank 0 gets a sample, which leaves bank 1
        // as the empty bank of the volume test.
        Hesk::sHeskVagCounts[0] = 1;
    }

    void TearDown() override
    {
        // The second game's variables go back before the first game's tables are cleared, and
        // sDevice is dropped last, once the fakes are no longer installed.
        SetSpuApiVars(mSavedVars);
        GetSoundAPI() = mSavedApi;
        Sys_SetTicksSource(nullptr);
        ResetHeskSpuVars();
        sDevice = nullptr;
    }

    // The first game's processor tables as at start.
    static void ResetHeskSpuVars()
    {
        std::memset(Hesk::sHeskMidi_Channels, 0, sizeof(Hesk::sHeskMidi_Channels));
        std::memset(Hesk::sHeskConvertedVagTable, 0, sizeof(Hesk::sHeskConvertedVagTable));
        std::memset(Hesk::sHeskVagCounts, 0, sizeof(Hesk::sHeskVagCounts));
        for (MIDI_SeqSong& song : Hesk::sHeskMidiSeqSongs)
        {
            song = {};
        }
        Hesk::sHeskGlobalVolumeLevel_left = 0;
        Hesk::sHeskGlobalVolumeLevel_right = 0;
        Hesk::sHeskMidi_Inited_dword = 0;
        Hesk::sHeskLastTime = 0;
        Hesk::sMidiTime_A89194 = 0;
        Hesk::sControllerValue_A8919C = 0;
    }

    // A tone of bank 0 answering every note without envelope.
    ConvertedTone& Tone(s32 program, s32 slot = 0)
    {
        // The slot is cleared first, so flags and envelope times set by an earlier case do not
        // carry over. The pitch base holds the note in its high byte and 256ths of a semitone
        // below it: 60 * 256 plays note 60 at ratio 1.
        ConvertedTone& tone = Hesk::sHeskConvertedVagTable[0][program][slot];
        tone = {};
        tone.mSustainLevel = 16;
        tone.mHighestNote = 127;
        tone.mPitchBase = 60 * 256;
        tone.mVolume = 127;
        tone.mPriority = 64;
        return tone;
    }

    // Opens the bytes as a sequence of bank 0 and starts it; repeats of 0 means for ever. The
    // song's read position points into the bytes, so mData keeps them until the test ends, and its
    // last element is always the sequence started last. The caller closes the number if it needs
    // the slot again.
    s16 Play(const SeqWriter& writer, s16 repeats = 1)
    {
        const std::vector<u8>& bytes = mData.emplace_back(writer.bytes());
        const s16 number = SsSeqOpen_4FD6D0(bytes.data(), 0, static_cast<u32>(bytes.size()));
        EXPECT_GE(number, 0);
        Hesk::sMidiTime_A89194 = static_cast<s32>(sNow);
        SsSeqPlay_4FD900(static_cast<u16>(number), 1, repeats);
        return number;
    }

    void TickAt(u64 ms)
    {
        sNow = ms;
        SsSeqCalledTbyT_4FDC80();
    }

    // Ticks every 30 ms, beginning with the current time and including ms only if a step lands on
    // it. From 1000, RunUntil(3000) makes its last tick at 2980, and the next call carries on from
    // there.
    void RunUntil(u64 ms)
    {
        for (u64 t = sNow; t <= ms; t += 30)
        {
            TickAt(t);
        }
    }

    MIDI_SeqSong& Song(s32 number) { return Hesk::sHeskMidiSeqSongs[number]; }
    MIDI_Channel& Voice(s32 index) { return Hesk::sHeskMidi_Channels[index]; }

    IPsxSpuApiVars* mSavedVars = nullptr;
    SoundApi mSavedApi;
    Device mDevice;
    std::deque<std::vector<u8>> mData;
};

// One note of 480 ticks (514 ms at the default tempo), then the end of the track.
SeqWriter OneNote()
{
    // The first argument of each event is its delta in ticks. The end of track has delta 0, so one
    // pass lasts just the 480 ticks of the note and a repeat begins at once.
    SeqWriter seq;
    seq.NoteOn(0, 0, 60, 100).NoteOff(480, 0, 60).EndOfTrack(0);
    return seq;
}

// The count is the total number of passes: 2 gives two notes, not one and two repeats. With 0 the
// song is still playing after 25 s, which at 514 ms a pass is about 48 notes; the wide bounds of
// 40 and 60 leave room for the 30 ms ticks.
TEST_F(HeskMidiTest, EndOfTrackRepeatsTheCountedTimesOrForEver)
{
    Tone(0);
    struct Case
    {
        s16 repeats;
        u64 until;
        size_t minPlays, maxPlays;
        u8 state;
    };
    for (const Case& c : {Case{2, 5000, 2, 2, kSeqStopped}, Case{1, 3000, 1, 1, kSeqStopped},
                          Case{0, 25000, 40, 60, kSeqPlaying}})
    {
        mDevice.plays.clear();
        const s16 number = Play(OneNote(), c.repeats);
        RunUntil(sNow + c.until);
        EXPECT_GE(mDevice.plays.size(), c.minPlays) << c.repeats;
        EXPECT_LE(mDevice.plays.size(), c.maxPlays) << c.repeats;
        EXPECT_EQ(Song(number).mPlayState, c.state) << c.repeats;
        SsSeqClose_4FD8D0(number);
    }
}

// The count given at the loop start is the number of jumps back, so 2 plays the note three times.
// The loop end is met three times, taking the count from 2 to -1, and the last one falls through.
// A count of 127 is not counted down: at about 107 ms a pass, 20 s leave ample room for the 100
// notes asked for.
TEST_F(HeskMidiTest, LoopEndsJumpBackByTheirCountAnd127ForEverKeepingTheNumber)
{
    Tone(0);
    SeqWriter counted;
    counted.LoopStart(0, 0, 2).NoteOn(0, 0, 60, 100).NoteOff(100, 0, 60).LoopEnd(0, 0).EndOfTrack(100);
    const s16 three = Play(counted);
    RunUntil(3000);
    EXPECT_EQ(mDevice.plays.size(), 3u) << "the first pass and two jumps back";
    EXPECT_EQ(Song(three).mPlayState, kSeqStopped);
    EXPECT_EQ(Hesk::sControllerValue_A8919C, 0);
    EXPECT_EQ(Song(three).mLoopCount, -1);
    SsSeqClose_4FD8D0(three);

    mDevice.plays.clear();
    SeqWriter endless;
    endless.LoopStart(0, 0, 127).NoteOn(0, 0, 60, 100).NoteOff(100, 0, 60).LoopEnd(0, 0).EndOfTrack(100);
    const s16 forEver = Play(endless);
    RunUntil(23000);
    EXPECT_GE(mDevice.plays.size(), 100u);
    EXPECT_EQ(Song(forEver).mPlayState, kSeqPlaying);
    EXPECT_EQ(Song(forEver).mLoopCount, 127);
    EXPECT_EQ(Hesk::sControllerValue_A8919C, 30) << "at 127 the loop end keeps its number";
}

// Controller 99 sets the NRPN number and controller 38 is the data entry that acts on it. After
// the entry, 20 stays set and has stored the 5 as the loop count, 40 stays only while the song has
// no marker callback, and 41 and 30 are cleared.
TEST_F(HeskMidiTest, DataEntryKeepsOrClearsTheNrpnNumber)
{
    struct Case
    {
        u8 number;
        bool loopEndPointer;
        u8 after;
    };
    for (const Case& c : {Case{20, false, 20}, Case{40, false, 40}, Case{40, true, 0}, Case{41, false, 0},
                          Case{30, false, 0}})
    {
        SeqWriter seq;
        seq.Controller(0, 0, 99 | 0x80, c.number).Controller(0, 0, 38, 5).EndOfTrack(100);
        const s16 number = Play(seq);
        if (c.loopEndPointer)
        {
            // The callback does nothing; its being set is what changes the outcome for 40. It is
            // set between Play and the parse because the song's number is known only after
            // opening.
            Song(number).mMarkerCallback = [](MIDI_SeqSong*, s32, s32) {};
        }
        // Both controllers have delta 0, so this one call reads them both without a tick.
        Hesk::MIDI_ParseMidiMessage_49DD30(number);
        EXPECT_EQ(Hesk::sControllerValue_A8919C, c.after) << int(c.number) << " " << c.loopEndPointer;
        if (c.number == 20)
        {
            EXPECT_EQ(Song(number).mLoopCount, 5);
            EXPECT_NE(Song(number).mLoopStart, nullptr);
        }
        SsSeqClose_4FD8D0(number);
    }
}

// A note-on or note-off looks for a voice by note and program, not by the channel that started it.
// Channels 0 and 1 both use program 0 here, so they reach each other's voices, and where two
// voices share a note the lower index is met first.
TEST_F(HeskMidiTest, NotesReleaseTheFirstVoiceOnTheirNoteWhateverStartedIt)
{
    ConvertedTone& tone = Tone(0);
    tone.mFlags = kToneLooping; // voices in state -1, which a key-off releases
    SeqWriter seq;
    seq.NoteOn(0, 0, 60, 100).NoteOn(0, 0, 62, 100).NoteOn(0, 1, 62, 100);
    seq.NoteOff(100, 0, 62).NoteOn(100, 0, 60, 0).EndOfTrack(1000);
    const s16 number = Play(seq);
    TickAt(1000);
    ASSERT_EQ(mDevice.plays.size(), 3u);
    // The third note-on found voice 1 on note 62 of the same program and released it.
    EXPECT_EQ(Voice(1).mEnvelopeState, kEnvelopeRelease);
    EXPECT_EQ(Voice(2).mEnvelopeState, kEnvelopeNoneLooping);
    // The owner packs the song number and the MIDI channel: song * 16 + channel, here channel 1.
    EXPECT_EQ(Voice(2).mOwner, number * 16 + 1);

    // The event is due after 100 ticks, at about 1107. Voice 1 went into its default 125 ms
    // release at 1000, so at 1120 it is still releasing and can be met by the note-off.
    TickAt(1120); // the note-off of channel 0 meets the released voice 1 first and stops it
    EXPECT_EQ(Voice(1).mEnvelopeState, kEnvelopeFree);
    EXPECT_EQ(mDevice.stops, std::vector<s32>{mDevice.plays[1].handle});
    EXPECT_EQ(Voice(2).mEnvelopeState, kEnvelopeNoneLooping);

    TickAt(1240); // velocity 0 releases the voice on note 60 and starts nothing
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeRelease);
    EXPECT_EQ(mDevice.plays.size(), 3u);

    // The engine's stop of the sequence releases what it started.
    SsSeqStop_4FD9C0(number);
    EXPECT_EQ(Voice(2).mEnvelopeState, kEnvelopeRelease);
}

// The running-status note reuses the note-on status and channel 2 of the event before it, and so
// plays program 3 as well. Only program 3 has a tone here, so losing the program change would
// leave both notes silent.
TEST_F(HeskMidiTest, RunningStatusProgramsVolumesAndADataByteWithoutStatus)
{
    Tone(3);
    SeqWriter seq;
    seq.ProgramChange(0, 2, 3).NoteOn(0, 2, 60, 100).Running(0, 64, 90).EndOfTrack(100);
    const s16 number = Play(seq);
    TickAt(1000);
    ASSERT_EQ(mDevice.plays.size(), 2u);
    EXPECT_EQ(Voice(0).mNote, 60);
    EXPECT_EQ(Voice(1).mNote, 64);
    EXPECT_EQ(Voice(1).mProgram, 3);
    // Volume (112 x 112) >> 7 = 98 at pan 64: left 98 x 63 / 64 = 96, right 98; tone 127, master 100.
    EXPECT_EQ(mDevice.plays[0].left, (127 * 100 * 100 * 96) >> 21);
    EXPECT_EQ(mDevice.plays[0].right, (127 * 100 * 100 * 98) >> 21);
    // 1.059463094359 is the ratio of one semitone, the twelfth root of 2. Note 64 lies four above
    // the pitch base of 60.
    EXPECT_FLOAT_EQ(mDevice.plays[1].ratio, static_cast<float>(std::pow(1.059463094359, 4.0)));
    SsSeqClose_4FD8D0(number);

    SeqWriter orphan;
    orphan.Byte(0).Byte(0x40).Byte(0x40).NoteOn(0, 0, 60, 100).EndOfTrack(10);
    // The parser is called directly, without a tick, to see where a single call stops: one byte of
    // delta and the stray byte after the header. The song is not stopped by it.
    const s16 stray = Play(orphan);
    EXPECT_FALSE(Hesk::MIDI_ParseMidiMessage_49DD30(stray));
    EXPECT_EQ(Song(stray).mReadPos, mData.back().data() + kSeqHeaderSize + 2) << "the stray byte is taken";
    EXPECT_EQ(Song(stray).mPlayState, kSeqPlaying);
}

// The sysex and the name meta event come before the tempo, so a wrong skip of either length would
// misread the tempo. At 517 microseconds a tick, 480 ticks are 248 ms: the note is due at 1248,
// still silent at the 1240 tick and heard at 1270.
TEST_F(HeskMidiTest, ATempoEventSetsTheTickLengthAndDeltasAdvanceByIt)
{
    Tone(0);
    SeqWriter seq;
    seq.Sysex(0, {1, 2, 0xF7}).Meta(0, 0x03, {'a', 'b'}).Tempo(0, 250000).NoteOn(480, 0, 60, 100).EndOfTrack(0);
    const s16 number = Play(seq);
    TickAt(1000);
    EXPECT_EQ(Song(number).mTickLength, 517);
    EXPECT_EQ(Song(number).mNextEventTime, 1000u + 480u * 517u / 1000u);
    RunUntil(1240);
    EXPECT_TRUE(mDevice.plays.empty());
    TickAt(1270);
    EXPECT_EQ(mDevice.plays.size(), 1u);
}

// Each stream must end with the song stopped, an error logged and the read position inside its own
// block. Two kinds of fault are covered: data that runs out before an end of track, and jumps back
// that take no time and would otherwise keep the parser in one call for ever.
TEST_F(HeskMidiTest, MalformedStreamsStopWithAnErrorAndNoReadPassesTheirBlock)
{
    Tone(0);
    struct Case
    {
        const char* what;
        SeqWriter seq;
        const char* error;
    };
    // The three cut streams promise more than they hold: a note-on lacks its velocity, a sysex
    // claims 127 bytes and a tempo claims 3 bytes but has 1.
    SeqWriter cut;
    cut.NoteOn(0, 0, 60, 100).Delta(0).Byte(0x90).Byte(61);
    SeqWriter longSysex;
    longSysex.Delta(0).Byte(0xF0).Byte(0x7F).Byte(1).EndOfTrack(0);
    SeqWriter longMeta;
    longMeta.Delta(0).Byte(0xFF).Byte(0x51).Byte(3).Byte(7);
    SeqWriter noEnd;
    noEnd.NoteOn(0, 0, 60, 100).NoteOff(10, 0, 60);
    SeqWriter timeless;
    timeless.NoteOn(0, 0, 60, 100).NoteOff(0, 0, 60).EndOfTrack(0);
    SeqWriter timelessLoop;
    timelessLoop.LoopStart(0, 0, 127).NoteOn(0, 0, 60, 100).LoopEnd(0, 0).EndOfTrack(10);
    const std::vector<Case> cases = {
        {"a message cut short", cut, "ends before its end of track"},
        {"a sysex longer than the data", longSysex, "ends before its end of track"},
        {"a tempo longer than the data", longMeta, "ends before its end of track"},
        {"no end of track", noEnd, "ends before its end of track"},
        {"no events at all", SeqWriter(), "ends before its end of track"},
        {"repeating for ever without time", timeless, "jumps back again with no time passed"},
        {"an endless loop without time", timelessLoop, "jumps back again with no time passed"},
    };
    for (const Case& c : cases)
    {
        const Fixtures::LogCapture log;
        // Repeats is 0 so that the timeless track jumps back at its end; played once, it would
        // simply stop without an error.
        const s16 number = Play(c.seq, 0);
        RunUntil(sNow + 200);
        EXPECT_EQ(Song(number).mPlayState, kSeqStopped) << c.what;
        EXPECT_TRUE(log.Contains("Sequence " + std::to_string(number) + " " + c.error)) << c.what;
        EXPECT_GE(Song(number).mReadPos, mData.back().data()) << c.what;
        // One past the last byte is allowed, as that is where reading stops when the data is used
        // up.
        EXPECT_LE(Song(number).mReadPos, mData.back().data() + mData.back().size()) << c.what;
        SsSeqClose_4FD8D0(number);
    }
}

// Up to pan 63 the left side keeps the full volume and the right gets volume * pan / 64; from 64
// on the right is full and the left gets volume * (127 - pan) / 64. Volume 100 at pan 96 gives 100
// * 31 / 64 = 48 on the left. The centre, 64, is therefore slightly weaker on the left: 98 to 100.
TEST_F(HeskMidiTest, PanSplitsTheVolume)
{
    Tone(0);
    Hesk::sHeskGlobalVolumeLevel_left = 127;
    Hesk::sHeskGlobalVolumeLevel_right = 127;
    struct Case
    {
        s32 volume, pan, left, right;
    };
    for (const Case& c : {Case{100, 0, 100, 0}, Case{100, 32, 100, 50}, Case{100, 63, 100, 98}, Case{100, 64, 98, 100},
                          Case{100, 96, 48, 100}, Case{100, 127, 0, 100}, Case{127, 64, 125, 127}})
    {
        mDevice.plays.clear();
        Hesk::sHeskMidi_Channels[0] = {};
        Hesk::MIDI_PlayerPlayMidiNote_49DAD0(0, 0, 60 << 8, c.volume, c.pan, 127);
        ASSERT_EQ(mDevice.plays.size(), 1u) << c.pan;
        EXPECT_EQ(mDevice.plays[0].left, (127 * 127 * 127 * c.left) >> 21) << c.pan;
        EXPECT_EQ(mDevice.plays[0].right, (127 * 127 * 127 * c.right) >> 21) << c.pan;
    }
}

// Each side is tone volume * master * velocity * side volume, shifted right by 21. All at 127
// gives 124, which a looping tone caps at 90 for each side separately. A note plays if at least
// one side reaches 1: 64 * 64 * 32 * 16 is exactly 1 << 21, while velocity 31 falls just short.
// With master 32767 the product wraps to a negative 32-bit value and nothing plays.
TEST_F(HeskMidiTest, ToneVolumesTheAudibleThresholdAndTheLoopingCap)
{
    struct Case
    {
        const char* what;
        u8 flags;
        u8 toneVolume;
        s16 master;
        s32 left, right, velocity, bank;
        bool plays;
        s32 playedLeft, playedRight;
    };
    const Case cases[] = {
        {"loud plain tone", 0, 127, 127, 127, 127, 127, 0, true, 124, 124},
        {"loud looping tone", kToneLooping, 127, 127, 127, 127, 127, 0, true, 90, 90},
        {"plain tone, one side quieter", 0, 127, 127, 127, 90, 127, 0, true, 124, 87},
        {"looping tone, one side under the cap", kToneLooping, 127, 127, 127, 90, 127, 0, true, 90, 87},
        {"one side over the threshold", 0, 64, 64, 16, 8, 32, 0, true, 1, 0},
        {"both under the threshold", 0, 64, 64, 16, 16, 31, 0, false, 0, 0},
        {"a wrapped product", 0, 127, 32767, 127, 127, 127, 0, false, 0, 0},
        {"both volumes 0", 0, 127, 100, 0, 0, 100, 0, false, 0, 0},
        {"a negative volume", 0, 127, 100, -1, 100, 100, 0, false, 0, 0},
        {"velocity 0", 0, 127, 100, 100, 100, 0, 0, false, 0, 0},
        {"a bank without samples", 0, 127, 100, 100, 100, 100, 1, false, 0, 0},
        {"a bank past the four", 0, 127, 100, 100, 100, 100, 4, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        mDevice.plays.clear();
        Hesk::sHeskMidi_Channels[0] = {};
        ConvertedTone& tone = Tone(0);
        tone.mFlags = c.flags;
        tone.mVolume = c.toneVolume;
        Hesk::sHeskGlobalVolumeLevel_left = c.master;
        Hesk::sHeskGlobalVolumeLevel_right = c.master;
        // The result is a mask of the voices started. Voice 0 was cleared above, so it is the one
        // taken and bit 0 is expected.
        const u32 mask = Hesk::MIDI_PlayerPlayMidiNote_49D730(c.bank, 0, 60 << 8, c.left, c.right, c.velocity);
        EXPECT_EQ(mask, c.plays ? 1u : 0u) << c.what;
        ASSERT_EQ(mDevice.plays.size(), c.plays ? 1u : 0u) << c.what;
        if (c.plays)
        {
            EXPECT_EQ(mDevice.plays[0].left, c.playedLeft) << c.what;
            EXPECT_EQ(mDevice.plays[0].right, c.playedRight) << c.what;
            EXPECT_EQ(Voice(0).mPeakVolume, std::max(c.playedLeft, c.playedRight)) << c.what;
        }
    }
}

// A looping tone gets an envelope, state 1, if it has an attack, a decay, a sustain below 16 or a
// release above 32; otherwise its state is -1. A plain tone is -2 whatever its envelope fields
// say. Velocity 63 gives 127 * 100 * 63 * 100 >> 21 = 38. With an attack the note starts at 2
// instead, except at velocity 127, where the attack time becomes 0 and the full 76 sounds at once.
TEST_F(HeskMidiTest, OnlyLoopingTonesWithAnEnvelopeGetOne)
{
    struct Case
    {
        const char* what;
        u8 flags;
        u16 attack, decay, sustain, release;
        s32 velocity;
        s8 state;
        u16 attackTime;
        s32 startVolume;
    };
    const Case cases[] = {
        {"looping, attack", kToneLooping, 100, 0, 16, 0, 63, 1, 100, 2},
        {"looping, attack at full velocity", kToneLooping, 100, 0, 16, 0, 127, 1, 0, 76},
        {"looping, decay only", kToneLooping, 0, 50, 16, 0, 63, 1, 0, 38},
        {"looping, sustain below 16", kToneLooping, 0, 0, 8, 0, 63, 1, 0, 38},
        {"looping, release over 32", kToneLooping, 0, 0, 16, 33, 63, 1, 0, 38},
        {"looping, release 32 is default", kToneLooping, 0, 0, 16, 32, 63, -1, 0, 38},
        {"plain with an envelope", 0, 100, 50, 8, 200, 63, -2, 0, 38},
    };
    for (const Case& c : cases)
    {
        mDevice.plays.clear();
        Hesk::sHeskMidi_Channels[0] = {};
        // The old release time must not survive: without an envelope it has to become 0, so that a
        // later key-off uses the default.
        Hesk::sHeskMidi_Channels[0].mReleaseTime = 999; // left by a former note
        ConvertedTone& tone = Tone(0);
        tone.mFlags = c.flags;
        tone.mAttackTime = c.attack;
        tone.mDecayTime = c.decay;
        tone.mSustainLevel = c.sustain;
        tone.mReleaseTime = c.release;
        // The base is note 62.5, as 128 is half of 256, so note 60 plays 2.5 semitones below it.
        tone.mPitchBase = 62 * 256 + 128;
        Hesk::sMidiTime_A89194 = 4321;
        Hesk::MIDI_PlayerPlayMidiNote_49D730(0, 0, 60 << 8, 100, 100, c.velocity);
        ASSERT_EQ(mDevice.plays.size(), 1u) << c.what;
        const MIDI_Channel& voice = Voice(0);
        EXPECT_EQ(voice.mEnvelopeState, c.state) << c.what;
        EXPECT_EQ(voice.mAttackTime, c.attackTime) << c.what;
        EXPECT_EQ(voice.mReleaseTime, c.state == 1 ? c.release : 0) << c.what;
        EXPECT_EQ(mDevice.plays[0].left, c.startVolume) << c.what;
        EXPECT_EQ(voice.mCurrentVolume, c.startVolume) << c.what;
        EXPECT_EQ(voice.mLoop, c.flags ? 1 : 0) << c.what;
        EXPECT_EQ(mDevice.plays[0].loop, voice.mLoop) << c.what;
        EXPECT_EQ(voice.mStageStart, 4321) << c.what;
        EXPECT_FLOAT_EQ(voice.mPitchRatio, static_cast<float>(std::pow(1.059463094359, -2.5))) << c.what;
    }
}

// Voices in states 1, 2, 3 and -1 go into release, with 125 ms if their release time is 0. A voice
// already in release is stopped and freed, so a second key-off cuts it short. A plain one-shot,
// -2, plays on to its end, and a free voice is left alone.
TEST_F(HeskMidiTest, KeyOffReleasesEnvelopedVoicesStopsReleasedOnesAndLeavesPlainOnes)
{
    struct Case
    {
        s8 state;
        u16 release;
        s8 stateAfter;
        u16 releaseAfter;
        bool stopped;
    };
    const Case cases[] = {
        {1, 0, 4, 125, false},  {2, 0, 4, 125, false},  {3, 400, 4, 400, false}, {-1, 0, 4, 125, false},
        {4, 300, 0, 300, true}, {-2, 0, -2, 0, false}, {0, 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        mDevice.stops.clear();
        MIDI_Channel& voice = Voice(7);
        voice = {};
        voice.mEnvelopeState = c.state;
        voice.mReleaseTime = c.release;
        voice.mCurrentVolume = 57;
        voice.mPeakVolume = 90;
        voice.mStageStart = 10;
        voice.mHandle = 0x321;
        Hesk::sMidiTime_A89194 = 5000;
        Hesk::SsUtKeyOffV_49EE50(7);
        EXPECT_EQ(voice.mEnvelopeState, c.stateAfter) << int(c.state);
        EXPECT_EQ(voice.mReleaseTime, c.releaseAfter) << int(c.state);
        EXPECT_EQ(mDevice.stops.size(), c.stopped ? 1u : 0u) << int(c.state);
        // On release the fade starts from the volume reached so far, so the current 57 replaces
        // the peak of 90 and the stage begins at the present time, 5000. Otherwise both fields
        // must be untouched.
        const bool released = c.stateAfter == kEnvelopeRelease;
        EXPECT_EQ(voice.mPeakVolume, released ? 57 : 90) << int(c.state);
        EXPECT_EQ(voice.mStageStart, released ? 5000 : 10) << int(c.state);
    }
    // Indexes just outside the table on either side return 0; kMidiVoiceCount is one past the last
    // voice.
    EXPECT_EQ(Hesk::SsUtKeyOffV_49EE50(-1), 0);
    EXPECT_EQ(Hesk::SsUtKeyOffV_49EE50(kMidiVoiceCount), 0);
}

// One step of the high byte is an eighth of a semitone around the centre 0x40: 0x44 is four steps
// up, 0.5, and 0x00 is 64 steps down, -8. The highest bend is 63 steps, 1008 / 128, plus 7 / 128
// from the low byte, so it stays just under 8.
TEST_F(HeskMidiTest, PitchBendsScaleTheBasePitchOfTheProgramsSoundingVoices)
{
    struct Case
    {
        u8 lsb, msb;
        double semitones;
    };
    for (const Case& c : {Case{0x00, 0x40, 0.0}, Case{0x00, 0x00, -8.0}, Case{0x00, 0x44, 0.5}, Case{0x7F, 0x7F, 1015 / 128.0}})
    {
        mDevice.frequencies.clear();
        for (s32 i = 0; i < 3; ++i)
        {
            Voice(i) = {};
            Voice(i).mEnvelopeState = kEnvelopeNoneOneShot;
            Voice(i).mProgram = 5;
            Voice(i).mPitchRatio = 1.5f;
            Voice(i).mHandle = 0x200 + i;
        }
        // Only voice 0 may be retuned: voice 1 plays another program and voice 2 is free. The bend
        // comes on channel 4, whose program the sequence first sets to 5, and finds voices by that
        // program. The new frequency is the bend times the stored ratio of 1.5.
        Voice(1).mProgram = 6;
        Voice(2).mEnvelopeState = kEnvelopeFree;
        SeqWriter seq;
        seq.ProgramChange(0, 4, 5).PitchBend(0, 4, c.lsb, c.msb).EndOfTrack(100);
        const s16 number = Play(seq);
        Hesk::MIDI_ParseMidiMessage_49DD30(number);
        ASSERT_EQ(mDevice.frequencies.size(), 1u) << c.semitones;
        EXPECT_EQ(mDevice.frequencies[0].first, 0x200);
        EXPECT_FLOAT_EQ(mDevice.frequencies[0].second, static_cast<float>(std::pow(1.059463094359, c.semitones) * 1.5))
            << c.semitones;
        SsSeqClose_4FD8D0(number);
    }
}

} // namespace

} // namespace HeskMidiTests
