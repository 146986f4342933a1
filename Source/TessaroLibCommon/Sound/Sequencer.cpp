/*
 * Opens SEQ streams into a fixed table of songs, plays and stops them, and turns their events into
 * notes on the shared voices. SsSeqOpen fills a slot, SsSeqPlay sets its due time, and
 * MIDI_ParseMidiMessage then handles what has fallen due by sMidiTime, with SeqParseGuard setting
 * the limits. A non-null mReadPos marks a slot as taken. Voices carry an owner number made of
 * sequence and channel, by which note off and SsSeqStop find them again.
 */
#include "Sound/Sequencer.hpp"

#include "Logging/Logging.hpp"
#include "Sound/MIDI_SeqSong.hpp"
#include "Sound/MidiVoices.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/SeqParseGuard.hpp"
#include "Sound/SoundApi.hpp"
#include "Sys/SysTicks.hpp"

#include <algorithm>
#include <cstring>

namespace {

constexpr u8 kControllerNrpn = 99;
constexpr u8 kControllerDataEntry = 6;
constexpr u8 kControllerDataEntryFine = 38;
constexpr u8 kNrpnLoopStart = 20;
constexpr u8 kNrpnLoopEnd = 30;
constexpr u8 kNrpnMarker = 40;
// A loop count that is not counted down, so the loop goes on until the sequence is stopped.
constexpr s8 kEndlessLoop = 127;

// The bytes 01 E0 give 480; count may be at most 4 for the value to fit.
u32 BigEndian(const u8* bytes, u32 count)
{
    u32 value = 0;
    for (u32 i = 0; i < count; ++i)
    {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Voices answering to this sequence's note on a channel.
bool VoiceMatches(const MIDI_Channel& voice, const MIDI_SeqSong& song, u8 program, u16 owner, u8 note)
{
    return voice.mEnvelopeState != kEnvelopeFree && voice.mBank == song.mBank && voice.mProgram == program &&
           voice.mOwner == owner && voice.mNote == note;
}

} // namespace

// Microseconds per tick, rounded so that a whole number of ticks makes up about 15000 us. Tempo
// 500000 at resolution 480: u = 1041, a = 15520 / 1041 = 14, result 15007 / 14 = 1071. The result
// lies between 1 and 15000, or is 0 for resolution 0.
s32 MIDI_TickLength(u32 tempo, u32 resolution)
{
    if (resolution == 0)
    {
        return 0;
    }
    // A tick longer than 30000 us would divide by zero below; it continues the formula instead.
    const u32 u = std::max<u32>(tempo / resolution, 1);
    const u32 a = std::max<u32>((u / 2 + 15000) / u, 1);
    return static_cast<s32>((a / 2 + 15000) / a);
}

void SSInit_4FC230()
{
    SsSetMVol_4FC360(127, 127);
    GetSoundAPI().mCreateDS(22050, 16, 1);
}

void SpuInitHot_4FC320()
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    vars.sMidi_Inited_dword() = 1;
    // Songs take their start time from sMidiTime, so it must hold the present time before the
    // first one is played.
    vars.sMidiTime() = static_cast<s32>(Sys_GetTicks());
}

void SsEnd_4FC350()
{
    GetSpuApiVars().sMidi_Inited_dword() = 0;
}

// Reverb and timing belong to the SDL sound system here.
void SsSetTableSize_4FE0B0(void* /*table*/, s16 /*maxSequences*/, s16 /*maxTracks*/)
{
}

void SsSetTickMode_4FDC20(s32 /*mode*/)
{
}

void VSyncCallback_4F8C40(void (*/*callback*/)())
{
}

void SND_CallBack_4020A4()
{
}

void SsUtSetReverbDepth_4FE380(s16 /*left*/, s16 /*right*/)
{
}

void SsUtSetReverbType_4FE360(s16 /*type*/)
{
}

void SsUtReverbOn_4FE340()
{
}

void SsUtReverbOff_4FE350()
{
}

void SpuClearReverbWorkArea_4FA690(s32 /*mode*/)
{
}

// At the block's end this returns 0 and leaves the position alone, so callers may finish a group
// of reads and test mReadPastEnd once afterwards.
u8 MIDI_ReadByte_4FD6B0(MIDI_SeqSong* song)
{
    if (song->mReadPos >= song->mEnd)
    {
        song->mReadPastEnd = true;
        return 0;
    }
    return *song->mReadPos++;
}

// Seven bits per byte, high part first, while the top bit is set: 83 60 gives 3 * 128 + 96 = 480.
// The fourth byte ends the value whatever its top bit, which keeps it within 28 bits. A read past
// the end yields 0 and so ends it too.
u32 MIDI_Read_Var_Len_4FD0D0(MIDI_SeqSong* song)
{
    u32 value = 0;
    for (s32 i = 0; i < 4; ++i)
    {
        const u8 b = MIDI_ReadByte_4FD6B0(song);
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80))
        {
            break;
        }
    }
    return value;
}

void MIDI_SkipBytes_4FD6C0(MIDI_SeqSong* song, u32 count)
{
    // Comparing with the bytes left, before moving, keeps mReadPos from ever pointing beyond mEnd.
    const auto left = static_cast<std::size_t>(song->mEnd - song->mReadPos);
    if (count > left)
    {
        song->mReadPos = song->mEnd;
        song->mReadPastEnd = true;
        return;
    }
    song->mReadPos += count;
}

// Does no bounds check; the caller must have made sure that count bytes are there.
void MIDI_Read_SEQ_Header_4FD870(const u8** readPos, u8* header, u32 count)
{
    std::memcpy(header, *readPos, count);
    *readPos += count;
}

// Returns the slot number, or -1 when the header is refused. The stream is not copied: the song
// keeps pointers into data, which must stay valid until the sequence is closed.
s16 SsSeqOpen_4FD6D0(const u8* data, s16 bank, u32 size)
{
    if (!data || size < kSeqHeaderSize)
    {
        LOG_ERROR("Sequence of " << size << " bytes has no room for its header");
        return -1;
    }
    u8 header[kSeqHeaderSize];
    const u8* readPos = data;
    MIDI_Read_SEQ_Header_4FD870(&readPos, header, kSeqHeaderSize);
    // The magic is compared in the machine's own byte order, while the header's other numbers are
    // big-endian.
    u32 magic = 0;
    std::memcpy(&magic, header, 4);
    const u32 version = BigEndian(header + 4, 4);
    if (magic != kSeqMagic || version >= 2)
    {
        LOG_ERROR("Sequence is not a SEQ stream of version 0 or 1 (version " << version << ")");
        return -1;
    }
    const u32 resolution = BigEndian(header + 8, 2);
    if (resolution == 0)
    {
        LOG_ERROR("Sequence has resolution 0");
        return -1;
    }
    const u32 tempo = BigEndian(header + 10, 3);

    IPsxSpuApiVars& vars = GetSpuApiVars();
    s16 number = 0;
    while (number < kMidiSeqSongCount && vars.sMidiSeqSongs(number).mReadPos)
    {
        ++number;
    }
    // With every slot taken, sequence 0 is closed and its number handed to the new stream.
    if (number == kMidiSeqSongCount)
    {
        SsSeqClose_4FD8D0(0);
        number = 0;
    }

    MIDI_SeqSong& song = vars.sMidiSeqSongs(number);
    song = {};
    for (MIDI_SeqChannel& channel : song.mChannels)
    {
        channel.mVolume = kSeqOpenVolume;
        channel.mPan = 64;
    }
    // -1 means nothing is queued, as 0 is a valid sequence number.
    song.mQueuedSequence = -1;
    song.mResolution = static_cast<s32>(resolution);
    song.mRhythmNumerator = header[13];
    song.mRhythmDenominator = header[14];
    song.mTickLength = MIDI_TickLength(tempo, resolution);
    song.mReadPos = readPos;
    // Stays put while mReadPos moves on; replays and repeats go back to it.
    song.mEventsStart = readPos;
    song.mEnd = data + size;
    song.mVolume = kSeqOpenVolume;
    song.mBank = bank;
    return number;
}

// Mode 1 plays, 0 pauses and any other value stops. An unopened or out-of-range sequence is
// ignored.
void SsSeqPlay_4FD900(u16 sequence, s8 mode, s16 repeats)
{
    if (sequence >= kMidiSeqSongCount)
    {
        return;
    }
    IPsxSpuApiVars& vars = GetSpuApiVars();
    MIDI_SeqSong& song = vars.sMidiSeqSongs(sequence);
    if (!song.mReadPos)
    {
        return;
    }
    const u32 now = static_cast<u32>(vars.sMidiTime());
    song.mStartTime = now;
    song.mNextEventTime = now;
    song.mRepeatsLeft = repeats;
    // A paused song keeps its position and running status, and its next event is due at once. Any
    // other state starts over from the first event.
    if (song.mPlayState != kSeqPaused)
    {
        song.mReadPos = song.mEventsStart;
        song.mRunningStatus = 0;
        song.mReadPastEnd = false;
        // The parser expects mReadPos at an event, past its delta time, so the first delta is read
        // here; NextEventDue reads the later ones.
        song.mNextEventTime += SeqParseGuard::TimeOf(MIDI_Read_Var_Len_4FD0D0(&song), song.mTickLength);
    }
    song.mPlayState = mode == 1 ? kSeqPlaying : mode == 0 ? kSeqPaused : kSeqStopped;
}

// Also starts the queued sequence, if there is one, and releases the stopped sequence's voices.
void SsSeqStop_4FD9C0(s16 sequence)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    MIDI_SeqSong& song = vars.sMidiSeqSongs(sequence);
    if (song.mReadPos)
    {
        song.mPlayState = kSeqStopped;
        if (song.mQueuedSequence != -1)
        {
            const s16 queued = song.mQueuedSequence;
            // Cleared before the start, so the queued sequence is started once and not again at
            // the next stop.
            song.mQueuedSequence = -1;
            SsSeqPlay_4FD900(static_cast<u16>(queued), 1, 1);
        }
    }
    MidiChannelTable& voices = vars.sMidi_Channels();
    for (s32 i = 0; i < kMidiVoiceCount; ++i)
    {
        // The low four bits of the owner are the channel: owner 37 is sequence 2, channel 5.
        if ((voices[i].mOwner >> 4) == sequence)
        {
            vars.SsUtKeyOffV(i);
            voices[i].mOwner = 0;
        }
    }
}

void SsSeqClose_4FD8D0(s16 sequence)
{
    // Must come before mReadPos is cleared, since a song without it would keep its play state and
    // its queued sequence would not start.
    SsSeqStop_4FD9C0(sequence);
    MIDI_SeqSong& song = GetSpuApiVars().sMidiSeqSongs(sequence);
    song.mVolume = 0;
    song.mReadPos = nullptr;
    song.mEventsStart = nullptr;
}

// Returns 1 while the sequence is open and playing or paused, and 0 once it is stopped or closed,
// or for a nonzero kind.
s16 SsIsEos_4FDA80(s16 sequence, s16 kind)
{
    if (kind != 0)
    {
        return 0;
    }
    const MIDI_SeqSong& song = GetSpuApiVars().sMidiSeqSongs(sequence);
    return song.mReadPos && song.mPlayState != kSeqStopped ? 1 : 0;
}

void SsSeqSetVol_4FDAC0(s16 sequence, s16 left, s16 right)
{
    MIDI_SeqSong& song = GetSpuApiVars().sMidiSeqSongs(sequence);
    if (song.mReadPos)
    {
        // The mean of both sides scaled by kSeqOpenVolume: left 127 and right 1 give 64, half of
        // it. Notes pick the value up when they start.
        song.mVolume = (((left + right) >> 1) * kSeqOpenVolume) >> 7;
    }
}

// Takes the tick length in microseconds, not a tempo. Due times already worked out are not
// changed.
void MIDI_SetTempo_4FDB80(s16 sequence, s16 kind, s16 tickLength)
{
    if (kind == 0)
    {
        GetSpuApiVars().sMidiSeqSongs(sequence).mTickLength = tickLength;
    }
}

// Returns 0 only for a data byte with no running status before it, otherwise 1. The sequence must
// be open and playing, as neither is tested before the first event.
s32 MIDI_ParseMidiMessage_4FD100(s32 sequence)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    MIDI_SeqSong& song = vars.sMidiSeqSongs(sequence);
    if (song.mNextEventTime > static_cast<u32>(vars.sMidiTime()))
    {
        return 1;
    }
    SeqParseGuard parse(sequence);
    // Catches a first delta time that SsSeqPlay read past the block's end.
    if (parse.EndsEarly())
    {
        return 1;
    }
    while (parse.NextEvent())
    {
        u8 b = 0;
        const SeqParseGuard::Event event = parse.ReadEvent(b);
        if (event == SeqParseGuard::Event::kEnded)
        {
            return 1;
        }
        u8 status = 0;
        u8 data1 = 0;
        u8 data2 = 0;
        bool channelMessage = false;
        if (event == SeqParseGuard::Event::kHandled || b >= 0xF1)
        {
            // System messages carry nothing more.
        }
        else if (b >= 0x80)
        {
            status = b;
            song.mRunningStatus = b;
            data1 = MIDI_ReadByte_4FD6B0(&song);
            channelMessage = true;
        }
        else
        {
            if (song.mRunningStatus == 0)
            {
                // A read past the end also gives 0, which looks like a data byte; that case is an
                // ended sequence, not a malformed one.
                return parse.EndsEarly() ? 1 : 0;
            }
            // Running status: after 90 3C 40, the bytes 3C 00 are another message of status 90,
            // and the byte just read is its first data byte.
            status = song.mRunningStatus;
            data1 = b;
            channelMessage = true;
        }

        if (channelMessage)
        {
            const u8 kind = status & 0xF0;
            // Program change and channel pressure carry a single data byte.
            if (kind != 0xC0 && kind != 0xD0)
            {
                data2 = MIDI_ReadByte_4FD6B0(&song);
            }
            // Tested before the message is acted on, so zeros from beyond the end do not become
            // notes or controllers.
            if (parse.EndsEarly())
            {
                return 1;
            }
            const s32 c = status & 15;
            MIDI_SeqChannel& channel = song.mChannels[c];
            const auto owner = static_cast<u16>(sequence * 16 + c);
            MidiChannelTable& voices = vars.sMidi_Channels();

            if (kind == 0x80 || (kind == 0x90 && data2 == 0))
            {
                for (s32 i = 0; i < kMidiVoiceCount; ++i)
                {
                    // A note started twice has voices with counts 1 and 2. The first note off
                    // brings them to 0 and 1 and releases the older start; the second releases the
                    // newer one.
                    if (VoiceMatches(voices[i], song, channel.mProgram, owner, data1) && --voices[i].mLayerCount == 0)
                    {
                        vars.SsUtKeyOffV(i);
                        voices[i].mOwner = 0;
                    }
                }
            }
            else if (kind == 0x90)
            {
                const s32 volume = (channel.mVolume * song.mVolume) >> 7;
                u8 layers = 0;
                // The highest count is taken before the new note claims its voices, so that the
                // new ones can be set one above it.
                for (const MIDI_Channel& voice : voices)
                {
                    if (VoiceMatches(voice, song, channel.mProgram, owner, data1))
                    {
                        layers = std::max(layers, voice.mLayerCount);
                    }
                }
                const u32 mask =
                    MIDI_PlayerPlayMidiNote_4FCE80(song.mBank, channel.mProgram, data1 * 256, volume, channel.mPan, data2);
                for (s32 i = 0; i < kMidiVoiceCount; ++i)
                {
                    // Bit i of the mask stands for voice i.
                    if (mask & (1u << i))
                    {
                        voices[i].mOwner = owner;
                        voices[i].mLayerCount = static_cast<u8>(layers + 1);
                    }
                }
                // Notes of the gap programs wait 10 ms each.
                parse.NoteStarted();
            }
            else if (kind == 0xB0)
            {
                // One value shared by all sequences and channels: controller 99 sets it, and the
                // next data entry acts on it and clears it.
                u8& pending = vars.sControllerValue();
                if (data1 == kControllerNrpn)
                {
                    pending = data2;
                }
                else if (data1 == kControllerDataEntry || data1 == kControllerDataEntryFine)
                {
                    if (pending == kNrpnLoopStart)
                    {
                        // mReadPos is now at the delta time after this event, so a jump back does
                        // not run the loop start again and the reduced count survives. A later
                        // loop start replaces this one.
                        song.mLoopStart = song.mReadPos;
                        song.mLoopCount = static_cast<s8>(data2);
                    }
                    else if (pending == kNrpnLoopEnd)
                    {
                        // A count of 2 jumps back twice, so the passage is heard three times.
                        if (song.mLoopStart && song.mLoopCount > 0)
                        {
                            if (parse.JumpComesRoundAgain())
                            {
                                return 1;
                            }
                            song.mReadPos = song.mLoopStart;
                            if (song.mLoopCount != kEndlessLoop)
                            {
                                --song.mLoopCount;
                            }
                        }
                    }
                    else if (pending == kNrpnMarker)
                    {
                        if (song.mMarkerCallback)
                        {
                            song.mMarkerCallback(&song, 0, data2);
                        }
                    }
                    pending = 0;
                }
            }
            else if (kind == 0xC0)
            {
                channel.mProgram = data1;
            }
            else if (kind == 0xE0)
            {
                // The second byte counts 256, so 00 40 is the centre: 0x4000 - 0x4000 = 0. 00 00
                // gives -1024 and 7F 7F gives 1015.
                const auto bend = static_cast<s16>(((data1 + data2 * 256) - 0x4000) >> 4);
                MIDI_PitchBend_4FDEC0(channel.mProgram, bend);
            }
        }

        if (!parse.NextEventDue())
        {
            return 1;
        }
    }
    // The event limit or time budget was reached; mNextEventTime is still due, so the next call
    // goes on from mReadPos.
    return 1;
}
