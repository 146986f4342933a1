#pragma once

#include "Core/Types.hpp"
#include "Sound/PsxSpuApiVars.hpp"

namespace Hesk {

// The first game's emulated sound processor: its own voices, sequence states, tones, sample slots,
// counts, master volumes and clock, and its own sequencer step and key-off. Installed by
// SND_Init_476E40, not before main.
class HeskPsxSpuApiVars final : public IPsxSpuApiVars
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
    // The first game's banks hold their samples inline: there is no sound-data file.
    Sdl::FileStream*& sSoundDatFileHandle() override;
    u8& sControllerValue() override;
    s32 MIDI_ParseMidiMessage(s32 sequence) override;
    s32 SsUtKeyOffV(s32 voice) override;

    // Read by the engine's key-on before a single note: 0, so sound effects always play.
    s32 mSoundDatIsNull = 0;
    // The single-note player's wait, in milliseconds.
    s32 mMidi_WaitUntil = 0;
};

extern HeskPsxSpuApiVars gHeskPsxSpuApiVars;

// The sequencer clock in milliseconds, and the last NRPN number.
extern s32 sMidiTime_A89194;
extern u8 sControllerValue_A8919C;

// The rest of the processor's storage; the Parts name only the two above.
extern s16 sHeskGlobalVolumeLevel_right;
extern s16 sHeskGlobalVolumeLevel_left;
extern SoundBank512Bytes sHesk512_byte;
extern SoundBankBytes sHeskVagCounts;
extern SoundBankBytes sHeskProgCounts;
extern SoundBankHeaders spHeskVabHeaders;
extern ConvertedVagTable sHeskConvertedVagTable;
extern SoundEntryTable16 sHeskSoundEntryTable16;
extern MidiChannelTable sHeskMidi_Channels;
extern MIDI_SeqSong sHeskMidiSeqSongs[kMidiSeqSongCount];
extern s32 sHeskMidi_Inited_dword;
extern s8 sHeskbDisableSeqs;
extern s32 sHeskLastTime;

} // namespace Hesk
