#pragma once

#include "Core/Types.hpp"

struct MIDI_SeqSong;

// Called by the data-entry marker with the sequence, 0 and the entry's value.
using MIDI_SeqMarkerCallback = void (*)(MIDI_SeqSong* song, s32 zero, s32 value);

struct MIDI_SeqChannel
{
    u8 mProgram;
    u8 mVolume;
    u8 mPan;
};

// One open sequence: a MIDI event stream read in place from its resource block.
struct MIDI_SeqSong
{
    const u8* mReadPos;   // next byte of the event stream; null = slot not open
    u32 mNextEventTime;   // sMidiTime at which the next event is due
    u32 mStartTime;
    s32 mVolume;
    s32 mResolution;      // ticks per quarter note
    s32 mTickLength;      // microseconds per tick
    s32 mRepeatsLeft;     // 0 = for ever
    const u8* mEventsStart;
    MIDI_SeqMarkerCallback mMarkerCallback;
    const u8* mLoopStart;
    s16 mBank;
    u8 mRunningStatus;    // 0 = none
    u8 mPlayState;        // MidiPlayState
    s8 mLoopCount;        // 127 = endless
    s16 mQueuedSequence;  // -1 = none
    u8 mRhythmNumerator;
    u8 mRhythmDenominator;
    MIDI_SeqChannel mChannels[16];

    // The block ends here: no read passes it. Set when a read wanted a byte past it.
    const u8* mEnd;
    bool mReadPastEnd;
};

enum MidiPlayState : u8
{
    kSeqStopped = 0,
    kSeqPlaying = 1,
    kSeqPaused = 255,
};

inline constexpr s32 kMidiSeqSongCount = 32;
