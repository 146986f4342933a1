/*
 * Feeds hand-built sequence streams to the sequencer and checks the songs, the voices and the
 * device calls they cause. The fixture opens a stream, starts it at the test clock and then moves
 * that clock by hand, so notes sound only when a test ticks. Songs, MIDI time and voices are
 * global state, and the ticks of one test must go forward in time. The device calls land in mLog,
 * which long tests clear between songs to count each one by itself.
 */
#include "MidiTestSupport.hpp"

#include "Sound/MIDI_SeqSong.hpp"
#include "Sound/Sequencer.hpp"
#include "Sound/Sound.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundBank.hpp"

#include <cmath>
#include <deque>

namespace SequencerTests {

namespace {

using Fixtures::SeqWriter;
using MidiTests::FatalOf;

// Sequences over fake device voices; the tick runs on the test clock.
class SequencerTest : public MidiTests::MidiVoiceTest
{
protected:
    void SetUp() override
    {
        MidiVoiceTest::SetUp();
        Tone(0);
    }

    // The song reads the stream in place, so the bytes are stored in mData before their address is
    // handed over; a local copy would leave the read position dangling.
    s16 Open(const SeqWriter& writer, s16 bank = 0)
    {
        const std::vector<u8>& bytes = mData.emplace_back(writer.bytes());
        return SsSeqOpen_4FD6D0(bytes.data(), bank, static_cast<u32>(bytes.size()));
    }

    // Opens and plays at the current time.
    s16 Play(const SeqWriter& writer, s16 repeats = 1)
    {
        const s16 number = Open(writer);
        EXPECT_GE(number, 0);
        // SsSeqPlay_4FD900 is given no time, so the MIDI time is first brought up to the test
        // clock. Otherwise the first delta would count from the time of an earlier tick.
        sMidiTime_BD1CEC = static_cast<s32>(MidiTests::sNow);
        SsSeqPlay_4FD900(static_cast<u16>(number), 1, repeats);
        return number;
    }

    void TickAt(u64 ms)
    {
        MidiTests::sNow = ms;
        SsSeqCalledTbyT_4FDC80();
    }

    // Ticks every 30 ms up to the given time.
    void RunUntil(u64 ms)
    {
        // The first tick falls on the current time, and the clock ends on the last step, not on
        // the limit: from 1000 up to 1500 the last tick is at 1480.
        for (u64 t = MidiTests::sNow; t <= ms; t += 30)
        {
            TickAt(t);
        }
    }

    MIDI_SeqSong& Song(s32 number) { return sMidiSeqSongs_C13400[number]; }

    // A deque, because adding a stream at the end never moves the earlier ones, into which open
    // songs still point.
    std::deque<std::vector<u8>> mData;
};

// One note of 480 ticks (514 ms at the default tempo) and the end of the track.
SeqWriter OneNote()
{
    SeqWriter seq;
    seq.NoteOn(0, 0, 60, 100).NoteOff(480, 0, 60).EndOfTrack(0);
    return seq;
}

TEST_F(SequencerTest, TickLengthsAndHeadersThatOpenOrNot)
{
    struct Case
    {
        u32 tempo, resolution;
        s32 tickLength;
    };
    // The lengths fit 15000 us divided by the whole number of ticks nearest to 15 ms. At 500000 /
    // 480 that is 14.4, so 14 ticks and 15000 / 14 = 1071; at 500000 / 96 it is 2.88, so 3 ticks
    // and 5000. The count and the result are at least 1, and resolution 0 gives 0.
    for (const Case& c : {Case{500000, 480, 1071}, Case{500000, 96, 5000}, Case{500000, 0, 0}, Case{1000000, 1, 15000},
                          Case{12000, 1, 15000}, Case{1, 480, 1}, Case{250000, 480, 517}})
    {
        EXPECT_EQ(MIDI_TickLength(c.tempo, c.resolution), c.tickLength) << c.tempo << " / " << c.resolution;
    }

    {
        const Fixtures::LogCapture log;
        EXPECT_EQ(Open(SeqWriter(480, 500000, 1, "pQEX")), -1);
        EXPECT_EQ(Open(SeqWriter(480, 500000, 2)), -1);
        EXPECT_TRUE(log.Contains("Sequence is not a SEQ stream of version 0 or 1 (version 2)"));
        EXPECT_EQ(Open(SeqWriter(0, 500000, 0)), -1);
        EXPECT_TRUE(log.Contains("Sequence has resolution 0"));
        // The temporary writer lives until the end of the full expression, so its bytes stay valid
        // during the call.
        EXPECT_EQ(SsSeqOpen_4FD6D0(SeqWriter().bytes().data(), 0, 14), -1);
        EXPECT_TRUE(log.Contains("Sequence of 14 bytes has no room for its header"));
    }

    // Number 0 shows that the refused streams above have used up no song.
    EXPECT_EQ(Open(SeqWriter(96, 500000, 0), 2), 0);
    const MIDI_SeqSong& song = Song(0);
    EXPECT_EQ(song.mTickLength, 5000);
    EXPECT_EQ(song.mResolution, 96);
    EXPECT_EQ(song.mVolume, 112);
    EXPECT_EQ(song.mBank, 2);
    EXPECT_EQ(song.mQueuedSequence, -1);
    EXPECT_EQ(song.mRhythmNumerator, 4);
    EXPECT_EQ(song.mRhythmDenominator, 2);
    EXPECT_EQ(song.mChannels[15].mVolume, 112);
    EXPECT_EQ(song.mChannels[15].mPan, 64);
    EXPECT_EQ(song.mReadPos, mData.back().data() + kSeqHeaderSize);
    // A result of 1 means the song is under way; 0 covers both a song that was not started and one
    // that has ended.
    EXPECT_EQ(SsIsEos_4FDA80(0, 0), 0) << "open but not playing";
}

TEST_F(SequencerTest, ThirtyTwoSequencesOpenThenTheFirstIsClosedForTheNext)
{
    for (s16 i = 0; i < kMidiSeqSongCount; ++i)
    {
        ASSERT_EQ(Open(OneNote()), i);
    }
    // Song 0 is started so that the next open has to take it from a playing sequence and leave it
    // stopped.
    SsSeqPlay_4FD900(0, 1, 1);
    EXPECT_EQ(Open(OneNote()), 0);
    EXPECT_EQ(Song(0).mReadPos, mData.back().data() + kSeqHeaderSize);
    EXPECT_EQ(Song(0).mPlayState, kSeqStopped);
    // Closing clears the read position, which makes song 5 free again. The next open takes it and
    // leaves song 0 alone.
    SsSeqClose_4FD8D0(5);
    EXPECT_EQ(Song(5).mReadPos, nullptr);
    EXPECT_EQ(Open(OneNote()), 5);

    EXPECT_EQ(FatalOf([] { SsSeqStop_4FD9C0(32); }), "sMidiSeqSongs out of bounds");
    EXPECT_EQ(FatalOf([] { GetSpuApiVars().sMidiSeqSongs(-1); }), "sMidiSeqSongs out of bounds");
    EXPECT_EQ(FatalOf([] { SsSeqPlay_4FD900(32, 1, 1); }), "") << "play ignores numbers above 31";
}

TEST_F(SequencerTest, RepeatsEndAfterThatManyEndsOfTrackAndZeroRepeatsForEver)
{
    const s16 twice = Play(OneNote(), 2);
    RunUntil(5000);
    EXPECT_EQ(mLog.plays.size(), 2u);
    EXPECT_EQ(SsIsEos_4FDA80(twice, 0), 0);
    EXPECT_EQ(Song(twice).mPlayState, kSeqStopped);
    EXPECT_NE(Song(twice).mReadPos, nullptr) << "a finished sequence stays open";

    mLog.plays.clear();
    const s16 forever = Play(OneNote(), 0);
    // About 25 s of 514 ms passes are some 48 notes; the bound of 40 leaves room for notes that
    // wait for the next 30 ms tick.
    RunUntil(30000);
    EXPECT_GE(mLog.plays.size(), 40u) << "one note per 514 ms for 25 s";
    EXPECT_EQ(SsIsEos_4FDA80(forever, 0), 1);
    EXPECT_EQ(SsIsEos_4FDA80(forever, 1), 0);
}

TEST_F(SequencerTest, TheTickRunsAtMostOncePer30MsAndThenTheEnvelopes)
{
    SeqWriter seq;
    seq.NoteOn(10, 0, 60, 100).EndOfTrack(0); // due 10 * 1071 us after the start
    Play(seq);
    TickAt(1000);
    EXPECT_TRUE(mLog.plays.empty());
    TickAt(1020);
    EXPECT_TRUE(mLog.plays.empty()) << "20 ms after the last tick nothing is parsed";
    // A tick that comes too early still moves the MIDI time but not the last tick time, so the 30
    // ms are counted from the last tick that did its work.
    EXPECT_EQ(sMidiTime_BD1CEC, 1020);
    EXPECT_EQ(sLastTime_578E20, 1000);
    TickAt(1030);
    ASSERT_EQ(mLog.plays.size(), 1u);

    // The envelopes advance in the same tick.
    Voice(5).mEnvelopeState = kEnvelopeRelease;
    // A release of 100 ms that began at 1000 is over at exactly 1100, and that tick is 70 ms after
    // the previous one, so it is not held back.
    Voice(5).mReleaseTime = 100;
    Voice(5).mStageStart = 1000;
    TickAt(1100);
    EXPECT_EQ(Voice(5).mEnvelopeState, kEnvelopeFree);

    sbDisableSeqs_BD1CE4 = 1;
    TickAt(2000);
    EXPECT_EQ(sMidiTime_BD1CEC, 1100) << "disabled: nothing at all";
}

TEST_F(SequencerTest, NotesUseTheChannelAndSequenceVolumesAndRunningStatus)
{
    SeqWriter seq;
    // The second note has no status byte of its own and takes over the note-on for channel 0.
    seq.NoteOn(0, 0, 60, 100).Running(0, 64, 90).EndOfTrack(100);
    const s16 number = Open(seq);
    SsSeqSetVol_4FDAC0(number, 127, 127);
    EXPECT_EQ(Song(number).mVolume, (127 * 112) >> 7);
    sMidiTime_BD1CEC = 1000;
    SsSeqPlay_4FD900(static_cast<u16>(number), 1, 1);
    TickAt(1000);

    ASSERT_EQ(mLog.plays.size(), 2u);
    EXPECT_EQ(Voice(0).mNote, 60);
    EXPECT_EQ(Voice(1).mNote, 64);
    // The owner is song * 16 + channel, which is how a stop or a note-off can find its voices.
    EXPECT_EQ(Voice(0).mOwner, number * 16);
    EXPECT_EQ(Voice(1).mLayerCount, 1);
    // Volume (112 * 111) >> 7 = 97 at pan 64: left 97 * 63 / 64 = 95, right 97.
    EXPECT_EQ(mLog.plays[0].left, (100 * 95 * 127 * 100) >> 21);
    // This comes to 57 on the left and 58 on the right.
    EXPECT_EQ(mLog.plays[0].right, (100 * 97 * 127 * 100) >> 21);
    EXPECT_FLOAT_EQ(mLog.plays[1].ratio, static_cast<float>(std::pow(1.059463094359, 4.0)));
}

TEST_F(SequencerTest, ARepeatedNoteOnLayersAndEachNoteOffReleasesOneLayer)
{
    SeqWriter seq;
    // The note-offs are due 50 and 100 ticks after the start, about 54 and 107 ms, so the ticks at
    // 1060 and 1120 bring one each.
    seq.NoteOn(0, 0, 60, 100).NoteOn(0, 0, 60, 100).NoteOff(50, 0, 60).NoteOn(50, 0, 60, 0).EndOfTrack(1000);
    Play(seq);
    TickAt(1000);
    EXPECT_EQ(Voice(0).mLayerCount, 1);
    EXPECT_EQ(Voice(1).mLayerCount, 2);

    TickAt(1060); // the note-off
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeRelease);
    EXPECT_EQ(Voice(0).mOwner, 0);
    EXPECT_NE(Voice(1).mEnvelopeState, kEnvelopeRelease);
    EXPECT_EQ(Voice(1).mLayerCount, 1);

    TickAt(1120); // velocity 0 is a note-off too
    EXPECT_EQ(Voice(1).mEnvelopeState, kEnvelopeRelease);
}

TEST_F(SequencerTest, PitchBendsAndProgramChangesReachTheChannelsVoices)
{
    Tone(3);
    SeqWriter seq;
    // The bends are due after 10 and 40 ticks, about 11 and 43 ms, so that the ticks at 1030 and
    // 1060 each set one frequency.
    seq.ProgramChange(0, 0, 3).NoteOn(0, 0, 72, 100).PitchBend(10, 0, 0x00, 0x40).PitchBend(30, 0, 0x00, 0x00).EndOfTrack(1000);
    Play(seq);
    TickAt(1000);
    ASSERT_EQ(mLog.plays.size(), 1u);
    EXPECT_EQ(Voice(0).mProgram, 3);
    TickAt(1030);
    TickAt(1060);
    ASSERT_EQ(mLog.frequencies.size(), 2u);
    const float pitch = Voice(0).mPitchRatio;
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    EXPECT_FLOAT_EQ(mLog.frequencies[0].second, pitch) << "0x00 0x40 is no bend";
    // A bend of -1024 lowers the pitch by 8 semitones, 128 units to each. The voice keeps its
    // unbent ratio of 2.0, so bends do not add up.
    EXPECT_FLOAT_EQ(mLog.frequencies[1].second, std::pow(1.0594631f, -8.0f) * pitch) << "0x00 0x00 is -1024";
}

TEST_F(SequencerTest, MarkerLoopsPlayCountPlusOneTimesOr127ForEver)
{
    SeqWriter three;
    three.LoopStart(0, 0, 2).NoteOn(0, 0, 60, 100).NoteOff(100, 0, 60).LoopEnd(0, 0).EndOfTrack(100);
    const s16 number = Play(three);
    RunUntil(3000);
    EXPECT_EQ(mLog.plays.size(), 3u);
    EXPECT_EQ(Song(number).mPlayState, kSeqStopped);

    mLog.plays.clear();
    SeqWriter endless;
    endless.LoopStart(0, 0, 127).NoteOn(0, 0, 60, 100).NoteOff(100, 0, 60).LoopEnd(0, 0).EndOfTrack(100);
    const s16 other = Play(endless);
    RunUntil(20000);
    EXPECT_GE(mLog.plays.size(), 100u);
    EXPECT_EQ(Song(other).mPlayState, kSeqPlaying);
    // A count of 127 is not counted down, so the loop has no last pass.
    EXPECT_EQ(Song(other).mLoopCount, 127);
}

TEST_F(SequencerTest, SysexAndMetaEventsAreSkippedAndATempoEventSetsTheTickLength)
{
    SeqWriter seq;
    // The sysex and meta events carry their own lengths; a wrong skip would misread the tempo
    // event that follows.
    seq.Sysex(0, {1, 2, 0xF7}).Meta(0, 0x03, {'a', 'b'}).Tempo(0, 250000).NoteOn(480, 0, 60, 100).EndOfTrack(0);
    const s16 number = Play(seq);
    TickAt(1000);
    EXPECT_EQ(Song(number).mTickLength, 517);
    EXPECT_TRUE(mLog.plays.empty());
    RunUntil(1240);
    EXPECT_TRUE(mLog.plays.empty()) << "480 ticks of 517 us are 248 ms";
    // The note is due at 1248. With the tick length from before the tempo event it would wait
    // until 1514.
    TickAt(1270);
    EXPECT_EQ(mLog.plays.size(), 1u);
}

TEST_F(SequencerTest, StopKeysOffItsVoicesPausingKeepsThePlaceAndTheQueueAndMarkerAreUsed)
{
    SeqWriter seq;
    seq.NoteOn(0, 0, 60, 100).Marker(0, 0, 33).NoteOn(100, 1, 62, 100).EndOfTrack(10000);
    const s16 number = Play(seq);
    static s32 sMarkerValue = -1;
    // A lambda used as a plain callback cannot capture, so the value goes through a static, which
    // is reset here because its initializer runs just once.
    sMarkerValue = -1;
    Song(number).mMarkerCallback = [](MIDI_SeqSong*, s32, s32 value) { sMarkerValue = value; };
    TickAt(1000);
    EXPECT_EQ(sMarkerValue, 33);
    EXPECT_EQ(sControllerValue_BD1CFC, 0);

    // Pausing a playing sequence sets it back to its start; playing it again goes on from there.
    SsSeqPlay_4FD900(static_cast<u16>(number), 0, 1);
    EXPECT_EQ(SsIsEos_4FDA80(number, 0), 1);
    RunUntil(1500);
    // The note of channel 1 was due at about 1107, so its absence shows that a paused song parses
    // nothing.
    EXPECT_EQ(mLog.plays.size(), 1u);
    SsSeqPlay_4FD900(static_cast<u16>(number), 1, 1);
    TickAt(1530);
    ASSERT_EQ(mLog.plays.size(), 2u);
    EXPECT_EQ(Voice(1).mNote, 60);
    TickAt(1680); // 100 ticks of 1071 us later
    ASSERT_EQ(mLog.plays.size(), 3u);
    EXPECT_EQ(Voice(2).mOwner, number * 16 + 1);

    const s16 queued = Open(OneNote());
    Song(number).mQueuedSequence = queued;
    // Stopping releases the voices of both channels, starts the queued song and empties the queue.
    SsSeqStop_4FD9C0(number);
    EXPECT_EQ(Voice(0).mEnvelopeState, kEnvelopeRelease);
    EXPECT_EQ(Voice(2).mEnvelopeState, kEnvelopeRelease);
    EXPECT_EQ(Voice(2).mOwner, 0);
    EXPECT_EQ(Song(queued).mPlayState, kSeqPlaying);
    EXPECT_EQ(Song(number).mQueuedSequence, -1);
}

TEST_F(SequencerTest, ATickStopsAfterItsEventCountOrTimeBudgetAndTheNextGoesOn)
{
    SeqWriter many;
    for (s32 i = 0; i < kSeqMaxEventsPerParse; ++i)
    {
        many.ProgramChange(0, 0, 0);
    }
    many.NoteOn(0, 0, 60, 100).EndOfTrack(10000);
    Play(many);
    TickAt(1000);
    EXPECT_TRUE(mLog.plays.empty()) << "the note is the event past the limit";
    TickAt(1030);
    EXPECT_EQ(mLog.plays.size(), 1u);

    // Notes of a gap program wait 10 ms each: fifty at once take longer than a tick may.
    mLog.plays.clear();
    Tone(4);
    SeqWriter dense;
    dense.ProgramChange(0, 1, 4);
    for (s32 i = 0; i < 50; ++i)
    {
        dense.NoteOn(0, 1, 60, 100);
    }
    dense.EndOfTrack(10000);
    // The clock now moves while it is being read, so the 10 ms waits and the time budget can run
    // out inside one tick.
    MidiTests::sStepPerRead = 1;
    const s16 number = Play(dense);
    TickAt(2000);
    EXPECT_GE(mLog.plays.size(), 8u);
    EXPECT_LE(mLog.plays.size(), 12u) << "about 100 ms of 10 ms gaps";
    // The ticks are counted from the moving clock, and their number is limited so that a stuck
    // song fails the test instead of hanging it.
    for (s32 tick = 0; tick < 10 && mLog.plays.size() < 50; ++tick)
    {
        TickAt(MidiTests::sNow + 30);
    }
    EXPECT_EQ(mLog.plays.size(), 50u);
    EXPECT_EQ(Song(number).mPlayState, kSeqPlaying);
}

TEST_F(SequencerTest, DataWithoutStatusReturnsZeroAndMalformedStreamsStopWithAnError)
{
    SeqWriter orphan;
    orphan.Byte(0).Byte(0x40).Byte(0x40);
    const s16 first = Play(orphan);
    EXPECT_EQ(MIDI_ParseMidiMessage_4FD100(first), 0);
    // The delta byte and the first data byte have been consumed, hence the 2.
    EXPECT_EQ(Song(first).mReadPos, mData.back().data() + kSeqHeaderSize + 2);
    // Closed here so that the ticks of the cases below do not parse it again.
    SsSeqClose_4FD8D0(first);

    struct Case
    {
        const char* what;
        SeqWriter seq;
        const char* error;
    };
    SeqWriter cut;
    cut.NoteOn(0, 0, 60, 100).Delta(0).Byte(0x90).Byte(61);
    SeqWriter longSysex;
    longSysex.Delta(0).Byte(0xF0).Byte(0x7F).Byte(1).EndOfTrack(0);
    SeqWriter noEnd;
    noEnd.NoteOn(0, 0, 60, 100).NoteOff(10, 0, 60);
    SeqWriter empty;
    SeqWriter timeless;
    // With endless repeats this track would go round for ever inside one tick, since no delta lets
    // time pass.
    timeless.NoteOn(0, 0, 60, 100).NoteOff(0, 0, 60).EndOfTrack(0);
    SeqWriter timelessLoop;
    timelessLoop.LoopStart(0, 0, 127).NoteOn(0, 0, 60, 100).LoopEnd(0, 0).EndOfTrack(10);
    const std::vector<Case> cases = {
        {"a message cut short", cut, "ends before its end of track"},
        {"a sysex longer than the data", longSysex, "ends before its end of track"},
        {"no end of track", noEnd, "ends before its end of track"},
        {"no events at all", empty, "ends before its end of track"},
        {"repeating for ever without time", timeless, "jumps back again with no time passed"},
        {"an endless loop without time", timelessLoop, "jumps back again with no time passed"},
    };
    for (const Case& c : cases)
    {
        const Fixtures::LogCapture log;
        const s16 number = Play(c.seq, 0);
        RunUntil(MidiTests::sNow + 200);
        EXPECT_EQ(Song(number).mPlayState, kSeqStopped) << c.what;
        EXPECT_TRUE(log.Contains("Sequence " + std::to_string(number) + " " + c.error)) << c.what;
        EXPECT_GE(Song(number).mReadPos, mData.back().data()) << c.what;
        // The read position may stand one past the last byte, but not beyond it.
        EXPECT_LE(Song(number).mReadPos, mData.back().data() + mData.back().size()) << c.what;
        SsSeqClose_4FD8D0(number);
    }
}

} // namespace

} // namespace SequencerTests
