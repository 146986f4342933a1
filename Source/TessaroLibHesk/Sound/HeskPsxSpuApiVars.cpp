/*
 * Holds the first game's state for the emulated sound processor and hands it to the shared sound
 * engine through the accessors of one object. Most accessors return references to variables with
 * static storage, so what the engine writes stays in place between calls and is seen by code that
 * uses the variables directly. Sequencer stepping and key-off are passed on to this game's own
 * functions instead.
 */
#include "Sound/HeskPsxSpuApiVars.hpp"

#include "Errors/Errors.hpp"
#include "Sound/HeskMidi.hpp"

#include <stdexcept>

namespace Hesk {

s32 sMidiTime_A89194 = 0;
u8 sControllerValue_A8919C = 0;

s16 sHeskGlobalVolumeLevel_right = 0;
s16 sHeskGlobalVolumeLevel_left = 0;
SoundBank512Bytes sHesk512_byte = {};
SoundBankBytes sHeskVagCounts = {};
SoundBankBytes sHeskProgCounts = {};
SoundBankHeaders spHeskVabHeaders = {};
ConvertedVagTable sHeskConvertedVagTable = {};
SoundEntryTable16 sHeskSoundEntryTable16 = {};
MidiChannelTable sHeskMidi_Channels = {};
MIDI_SeqSong sHeskMidiSeqSongs[kMidiSeqSongCount] = {};
s32 sHeskMidi_Inited_dword = 0;
s8 sHeskbDisableSeqs = 0;
s32 sHeskLastTime = 0;

HeskPsxSpuApiVars gHeskPsxSpuApiVars;

s16& HeskPsxSpuApiVars::sGlobalVolumeLevel_right()
{
    return sHeskGlobalVolumeLevel_right;
}

s16& HeskPsxSpuApiVars::sGlobalVolumeLevel_left()
{
    return sHeskGlobalVolumeLevel_left;
}

SoundBank512Bytes& HeskPsxSpuApiVars::s512_byte()
{
    return sHesk512_byte;
}

SoundBankBytes& HeskPsxSpuApiVars::sVagCounts()
{
    return sHeskVagCounts;
}

SoundBankBytes& HeskPsxSpuApiVars::sProgCounts()
{
    return sHeskProgCounts;
}

SoundBankHeaders& HeskPsxSpuApiVars::spVabHeaders()
{
    return spHeskVabHeaders;
}

ConvertedVagTable& HeskPsxSpuApiVars::sConvertedVagTable()
{
    return sHeskConvertedVagTable;
}

SoundEntryTable16& HeskPsxSpuApiVars::sSoundEntryTable16()
{
    return sHeskSoundEntryTable16;
}

MidiChannelTable& HeskPsxSpuApiVars::sMidi_Channels()
{
    return sHeskMidi_Channels;
}

MIDI_SeqSong& HeskPsxSpuApiVars::sMidiSeqSongs(s32 index)
{
    // Checked before indexing because a reference to a slot outside the array would let the engine
    // overwrite neighbouring state.
    if (index < 0 || index >= kMidiSeqSongCount)
    {
        Sys_FatalError("sMidiSeqSongs out of bounds");
    }
    return sHeskMidiSeqSongs[index];
}

s32& HeskPsxSpuApiVars::sMidi_Inited_dword()
{
    return sHeskMidi_Inited_dword;
}

s32& HeskPsxSpuApiVars::sMidiTime()
{
    return sMidiTime_A89194;
}

s32& HeskPsxSpuApiVars::sSoundDatIsNull()
{
    // Kept in the object, like the wait below, rather than in a variable of the namespace.
    return mSoundDatIsNull;
}

s8& HeskPsxSpuApiVars::sbDisableSeqs()
{
    return sHeskbDisableSeqs;
}

s32& HeskPsxSpuApiVars::sLastTime()
{
    return sHeskLastTime;
}

s32& HeskPsxSpuApiVars::sMidi_WaitUntil()
{
    return mMidi_WaitUntil;
}

Sdl::FileStream*& HeskPsxSpuApiVars::sSoundDatFileHandle()
{
    // There is no handle to refer to, so any call throws; engine code used with this object must
    // not ask for the file.
    throw std::logic_error("The method or operation is not implemented.");
}

u8& HeskPsxSpuApiVars::sControllerValue()
{
    return sControllerValue_A8919C;
}

s32 HeskPsxSpuApiVars::MIDI_ParseMidiMessage(s32 sequence)
{
    // Any nonzero result is reduced to 1, so callers learn only whether it was zero.
    return MIDI_ParseMidiMessage_49DD30(sequence) ? 1 : 0;
}

s32 HeskPsxSpuApiVars::SsUtKeyOffV(s32 voice)
{
    return SsUtKeyOffV_49EE50(voice);
}

} // namespace Hesk
