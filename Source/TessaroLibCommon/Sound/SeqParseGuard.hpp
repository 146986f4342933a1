#pragma once

#include "Core/Types.hpp"

#include <vector>

struct MIDI_SeqSong;

// What every game's sequence parse holds to over a stream from a data file: a read past the
// block's end stops the sequence, a jump back that comes round again before any time passed stops
// it, and one parse handles at most kSeqMaxEventsPerParse events and starts no further event once a
// note start finds the tick over its time budget (the rest stays due for the next tick). Sysex and
// meta events, which both games read alike, are read here too; channel messages are each game's.
class SeqParseGuard
{
public:
    enum class Event : u8
    {
        kHandled, // a sysex or meta event was read; its delta time follows
        kEnded,   // the parse ends here
        kOther,   // the first byte is a status or data byte for the game's own rules
    };

    explicit SeqParseGuard(s32 sequence);

    // Milliseconds that delta ticks of tickLength microseconds take, the remainder dropped.
    static u32 TimeOf(u32 delta, s32 tickLength);

    // True, the sequence stopped with an error line, once a read went past the block's end.
    bool EndsEarly();
    // Asked before the current event jumps back: true, the sequence stopped with an error line,
    // when the same jump already came round with no time passed.
    bool JumpComesRoundAgain();
    // Begins the next event: false once the parse has handled its most events or ran over time.
    bool NextEvent();
    // Reads the event's first byte into first, and the whole event when it is sysex or meta.
    Event ReadEvent(u8& first);
    // After a note start: whether the tick has spent its time budget.
    void NoteStarted();
    // After an event: reads its delta time and moves the next event's time on. True when the next
    // event is due in this parse; false when it lies ahead, the sequence stopped or the data ended.
    bool NextEventDue();

private:
    MIDI_SeqSong& mSong;
    s16 mSequence;
    s32 mEvents = 0;
    bool mOverBudget = false;
    const u8* mEventAt = nullptr;
    // Where the stream jumped back since time last passed: the same jump again would go round for ever.
    std::vector<const u8*> mJumpsWithoutTime;
};
