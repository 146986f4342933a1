/*
 * Steps through a sequence's stream event by event and decides whether the parse may go on. The
 * caller asks NextEvent, then ReadEvent, handles a channel message itself, reports a started note
 * to NoteStarted and closes the round with NextEventDue. Read position and due time live in the
 * MIDI_SeqSong and outlast the parse; the event count, budget flag and jump list start afresh with
 * each guard.
 */
#include "Sound/SeqParseGuard.hpp"

#include "Logging/Logging.hpp"
#include "Sound/MIDI_SeqSong.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/Sequencer.hpp"
#include "Sys/SysTicks.hpp"

#include <algorithm>

namespace {

constexpr u8 kMetaTypeEndOfTrack = 0x2F;
constexpr u8 kMetaTypeTempo = 0x51;

} // namespace

SeqParseGuard::SeqParseGuard(s32 sequence)
    : mSong(GetSpuApiVars().sMidiSeqSongs(sequence)), mSequence(static_cast<s16>(sequence))
{
}

u32 SeqParseGuard::TimeOf(u32 delta, s32 tickLength)
{
    // The product needs 64 bits, as a delta can have 28. 480 ticks of 1071 us: 514080 / 1000 = 514
    // ms.
    return static_cast<u32>(static_cast<u64>(delta) * static_cast<u32>(tickLength) / 1000);
}

bool SeqParseGuard::EndsEarly()
{
    if (!mSong.mReadPastEnd)
    {
        return false;
    }
    LOG_ERROR("Sequence " << mSequence << " ends before its end of track; it is stopped");
    SsSeqStop_4FD9C0(mSequence);
    return true;
}

bool SeqParseGuard::JumpComesRoundAgain()
{
    // A jump is known by the address of the event that makes it, so two different jumps may each
    // be taken once.
    if (std::find(mJumpsWithoutTime.begin(), mJumpsWithoutTime.end(), mEventAt) != mJumpsWithoutTime.end())
    {
        LOG_ERROR("Sequence " << mSequence << " jumps back again with no time passed; it is stopped");
        SsSeqStop_4FD9C0(mSequence);
        return true;
    }
    mJumpsWithoutTime.push_back(mEventAt);
    return false;
}

bool SeqParseGuard::NextEvent()
{
    // A stream denser than the notes can start would fall further behind with every tick and the
    // ticks would grow without end.
    if (mEvents == kSeqMaxEventsPerParse || mOverBudget)
    {
        // The event is still unread and already due, so the next parse takes it up here.
        return false;
    }
    ++mEvents;
    mEventAt = mSong.mReadPos;
    return true;
}

SeqParseGuard::Event SeqParseGuard::ReadEvent(u8& first)
{
    first = MIDI_ReadByte_4FD6B0(&mSong);
    if (first == 0xF0 || first == 0xF7)
    {
        MIDI_SkipBytes_4FD6C0(&mSong, MIDI_Read_Var_Len_4FD0D0(&mSong));
        return Event::kHandled;
    }
    if (first != 0xFF)
    {
        return Event::kOther;
    }

    const u8 type = MIDI_ReadByte_4FD6B0(&mSong);
    if (EndsEarly())
    {
        return Event::kEnded;
    }
    if (type == kMetaTypeEndOfTrack)
    {
        // No length byte follows. A repeat count of 0 plays for ever.
        if (mSong.mRepeatsLeft != 0 && --mSong.mRepeatsLeft == 0)
        {
            // With mRepeatsLeft at 2, the first end of track leaves 1 and jumps back; the second
            // leaves 0 and stops here.
            SsSeqStop_4FD9C0(mSequence);
            return Event::kEnded;
        }
        if (JumpComesRoundAgain())
        {
            return Event::kEnded;
        }
        mSong.mReadPos = mSong.mEventsStart;
        return Event::kHandled;
    }

    const u32 length = MIDI_Read_Var_Len_4FD0D0(&mSong);
    if (length == 0)
    {
        return Event::kHandled;
    }
    if (type == kMetaTypeTempo)
    {
        const u32 t1 = MIDI_ReadByte_4FD6B0(&mSong);
        const u32 t2 = MIDI_ReadByte_4FD6B0(&mSong);
        const u32 t3 = MIDI_ReadByte_4FD6B0(&mSong);
        const u32 tempo = (t1 << 16) | (t2 << 8) | t3;
        // MIDI_TickLength returns at most 15000, which fits s16.
        MIDI_SetTempo_4FDB80(mSequence, 0,
                             static_cast<s16>(MIDI_TickLength(tempo, static_cast<u32>(mSong.mResolution))));
    }
    else
    {
        MIDI_SkipBytes_4FD6C0(&mSong, length);
    }
    return Event::kHandled;
}

void SeqParseGuard::NoteStarted()
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    const u32 spent = static_cast<u32>(Sys_GetTicks()) - static_cast<u32>(vars.sMidiTime());
    mOverBudget = static_cast<s32>(spent) >= kSeqTickBudgetMs;
}

bool SeqParseGuard::NextEventDue()
{
    // A stop from inside (a marker callback, a queued sequence) ends this parse.
    if (!mSong.mReadPos || mSong.mPlayState != kSeqPlaying)
    {
        return false;
    }
    const u32 delta = MIDI_Read_Var_Len_4FD0D0(&mSong);
    if (EndsEarly())
    {
        return false;
    }
    if (delta == 0)
    {
        return true;
    }
    const u32 step = TimeOf(delta, mSong.mTickLength);
    // A nonzero delta can still take no time: 1 tick of 500 us gives 0 ms, and the jumps stay on
    // the list.
    if (step != 0)
    {
        mJumpsWithoutTime.clear();
    }
    // Counted from the previous due time, not the clock, so a late tick does not delay later
    // events.
    mSong.mNextEventTime += step;
    return mSong.mNextEventTime <= static_cast<u32>(GetSpuApiVars().sMidiTime());
}
