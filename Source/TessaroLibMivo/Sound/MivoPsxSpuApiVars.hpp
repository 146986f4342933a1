#pragma once

#include "Sound/PsxSpuApiVars.hpp"

// The second game's implementation: its globals and its parser and key-off.
class MivoPsxSpuApiVars final : public IPsxSpuApiVars
{
public:
    s16& sGlobalVolumeLevel_right() override;
    s16& sGlobalVolumeLevel_left() override;
    SoundBank512Bytes& s512_byte() override;
    SoundBankBytes& sVagCounts() override;
    SoundBankBytes& sProgCounts() override;
    SoundBankHeaders& spVabHeaders() override;
    ConvertedVagTable& sConvertedVagTable() override;
    SoundEntryTable16& sSoundEntryTable16() override;
    MidiChannelTable& sMidi_Channels() override;
    MIDI_SeqSong& sMidiSeqSongs(s32 index) override;
    s32& sMidi_Inited_dword() override;
    s32& sMidiTime() override;
    s32& sSoundDatIsNull() override;
    s8& sbDisableSeqs() override;
    s32& sLastTime() override;
    s32& sMidi_WaitUntil() override;
    Sdl::FileStream*& sSoundDatFileHandle() override;
    u8& sControllerValue() override;
    s32 MIDI_ParseMidiMessage(s32 sequence) override;
    s32 SsUtKeyOffV(s32 voice) override;
};

// Installs the second game's implementation. It is installed before main, so that every program
// that links the second game's sound layer has it; the second game's start-up installs it again.
void Mivo_InstallSpuApiVars();

// The second game's globals.
extern s16 sGlobalVolumeLevel_right_BD1CDE;
extern s16 sGlobalVolumeLevel_left_BD1CDC;
extern SoundBank512Bytes s512_byte_C13180;
extern SoundBankBytes sVagCounts_BE6144;
extern SoundBankBytes sProgCounts_BDCD64;
extern SoundBankHeaders spVabHeaders_C13160;
extern ConvertedVagTable sConvertedVagTable_BEF160;
extern SoundEntryTable16 sSoundEntryTable16_BE6160;
extern MidiChannelTable sMidi_Channels_C14080;
extern MIDI_SeqSong sMidiSeqSongs_C13400[kMidiSeqSongCount];
extern s32 sMidi_Inited_dword_BD1CF4;
extern s32 sMidiTime_BD1CEC;
extern s32 sSoundDatIsNull_BD1CE8;
extern s8 sbDisableSeqs_BD1CE4;
extern s32 sLastTime_578E20;
extern s32 sMidi_WaitUntil_BD1CF0;
extern Sdl::FileStream* sSoundDatFileHandle_BD1CE0;
extern u8 sControllerValue_BD1CFC;
