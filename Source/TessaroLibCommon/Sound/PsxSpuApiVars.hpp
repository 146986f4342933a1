#pragma once

#include "Core/Types.hpp"
#include "Sound/MIDI_Channel.hpp"
#include "Sound/MIDI_SeqSong.hpp"
#include "Sound/SoundBank.hpp"
#include "Sound/SoundEntry.hpp"
#include "Sdl/SdlFileStream.hpp"

using SoundBankHeaders = u8* [kSoundBankCount];
using SoundBankBytes = u8[kSoundBankCount];
using SoundBank512Bytes = u8[kSoundBankCount][128];
using SoundEntryTable16 = SoundEntry[kSoundBankCount][kBankSamples];
using MidiChannelTable = MIDI_Channel[kMidiVoiceCount];

// The emulated sound processor's variables. Banks, voices and the sequencer reach every table and
// counter through the active implementation, so a game can supply its own. Members in slot order.
class IPsxSpuApiVars
{
public:
    virtual ~IPsxSpuApiVars() = default;                // 0
    virtual s16& sGlobalVolumeLevel_right() = 0;        // 1
    virtual s16& sGlobalVolumeLevel_left() = 0;         // 2
    virtual SoundBank512Bytes& s512_byte() = 0;         // 3
    virtual SoundBankBytes& sVagCounts() = 0;           // 4
    virtual SoundBankBytes& sProgCounts() = 0;          // 5
    virtual SoundBankHeaders& spVabHeaders() = 0;       // 6
    virtual ConvertedVagTable& sConvertedVagTable() = 0; // 7
    virtual SoundEntryTable16& sSoundEntryTable16() = 0; // 8
    virtual MidiChannelTable& sMidi_Channels() = 0;     // 9
    // Ends the program for an index outside 0..31.
    virtual MIDI_SeqSong& sMidiSeqSongs(s32 index) = 0; // 10
    virtual s32& sMidi_Inited_dword() = 0;              // 11
    virtual s32& sMidiTime() = 0;                       // 12
    virtual s32& sSoundDatIsNull() = 0;                 // 13
    virtual s8& sbDisableSeqs() = 0;                    // 14
    virtual s32& sLastTime() = 0;                       // 15
    virtual s32& sMidi_WaitUntil() = 0;                 // 16
    virtual Sdl::FileStream*& sSoundDatFileHandle() = 0; // 17
    virtual u8& sControllerValue() = 0;                 // 18
    virtual s32 MIDI_ParseMidiMessage(s32 sequence) = 0; // 19
    virtual s32 SsUtKeyOffV(s32 voice) = 0;             // 20
};

IPsxSpuApiVars& GetSpuApiVars();
// Installs a game's implementation (each game installs its own at start-up). The engine's sound
// code reaches the tables only through the installed one; with none installed it ends the program.
void SetSpuApiVars(IPsxSpuApiVars* vars);
