#include "Sound/MivoPsxSpuApiVars.hpp"

#include "Errors/Errors.hpp"
#include "Sound/MidiVoices.hpp"
#include "Sound/Sequencer.hpp"

s16 sGlobalVolumeLevel_right_BD1CDE = 0;
s16 sGlobalVolumeLevel_left_BD1CDC = 0;
SoundBank512Bytes s512_byte_C13180 = {};
SoundBankBytes sVagCounts_BE6144 = {};
SoundBankBytes sProgCounts_BDCD64 = {};
SoundBankHeaders spVabHeaders_C13160 = {};
ConvertedVagTable sConvertedVagTable_BEF160 = {};
SoundEntryTable16 sSoundEntryTable16_BE6160 = {};
MidiChannelTable sMidi_Channels_C14080 = {};
MIDI_SeqSong sMidiSeqSongs_C13400[kMidiSeqSongCount] = {};
s32 sMidi_Inited_dword_BD1CF4 = 0;
s32 sMidiTime_BD1CEC = 0;
s32 sSoundDatIsNull_BD1CE8 = 1;
s8 sbDisableSeqs_BD1CE4 = 0;
s32 sLastTime_578E20 = -1;
s32 sMidi_WaitUntil_BD1CF0 = 0;
Sdl::FileStream* sSoundDatFileHandle_BD1CE0 = nullptr;
u8 sControllerValue_BD1CFC = 0;

namespace {
MivoPsxSpuApiVars sMivoVars;
[[maybe_unused]] const bool sInstalledBeforeMain = (Mivo_InstallSpuApiVars(), true);
} // namespace

void Mivo_InstallSpuApiVars()
{
    SetSpuApiVars(&sMivoVars);
}

s16& MivoPsxSpuApiVars::sGlobalVolumeLevel_right()
{
    return sGlobalVolumeLevel_right_BD1CDE;
}

s16& MivoPsxSpuApiVars::sGlobalVolumeLevel_left()
{
    return sGlobalVolumeLevel_left_BD1CDC;
}

SoundBank512Bytes& MivoPsxSpuApiVars::s512_byte()
{
    return s512_byte_C13180;
}

SoundBankBytes& MivoPsxSpuApiVars::sVagCounts()
{
    return sVagCounts_BE6144;
}

SoundBankBytes& MivoPsxSpuApiVars::sProgCounts()
{
    return sProgCounts_BDCD64;
}

SoundBankHeaders& MivoPsxSpuApiVars::spVabHeaders()
{
    return spVabHeaders_C13160;
}

ConvertedVagTable& MivoPsxSpuApiVars::sConvertedVagTable()
{
    return sConvertedVagTable_BEF160;
}

SoundEntryTable16& MivoPsxSpuApiVars::sSoundEntryTable16()
{
    return sSoundEntryTable16_BE6160;
}

MidiChannelTable& MivoPsxSpuApiVars::sMidi_Channels()
{
    return sMidi_Channels_C14080;
}

MIDI_SeqSong& MivoPsxSpuApiVars::sMidiSeqSongs(s32 index)
{
    if (index < 0 || index >= kMidiSeqSongCount)
    {
        Sys_FatalError("sMidiSeqSongs out of bounds");
    }
    return sMidiSeqSongs_C13400[index];
}

s32& MivoPsxSpuApiVars::sMidi_Inited_dword()
{
    return sMidi_Inited_dword_BD1CF4;
}

s32& MivoPsxSpuApiVars::sMidiTime()
{
    return sMidiTime_BD1CEC;
}

s32& MivoPsxSpuApiVars::sSoundDatIsNull()
{
    return sSoundDatIsNull_BD1CE8;
}

s8& MivoPsxSpuApiVars::sbDisableSeqs()
{
    return sbDisableSeqs_BD1CE4;
}

s32& MivoPsxSpuApiVars::sLastTime()
{
    return sLastTime_578E20;
}

s32& MivoPsxSpuApiVars::sMidi_WaitUntil()
{
    return sMidi_WaitUntil_BD1CF0;
}

Sdl::FileStream*& MivoPsxSpuApiVars::sSoundDatFileHandle()
{
    return sSoundDatFileHandle_BD1CE0;
}

u8& MivoPsxSpuApiVars::sControllerValue()
{
    return sControllerValue_BD1CFC;
}

s32 MivoPsxSpuApiVars::MIDI_ParseMidiMessage(s32 sequence)
{
    return MIDI_ParseMidiMessage_4FD100(sequence);
}

s32 MivoPsxSpuApiVars::SsUtKeyOffV(s32 voice)
{
    return SsUtKeyOffV_4FE010(voice);
}
