/*
 * Declares the access layer for the emulated sound processor's state, together with the default
 * implementation and its globals. Callers fetch the active implementation with GetSpuApiVars and
 * read or write through the references it returns, so no setters are needed. Message parsing and
 * key-off are virtual as well, which lets a replacement change behaviour along with storage.
 */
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
    // Lets an implementation be deleted through a pointer to the interface. It also takes slot 0,
    // so a virtual function added above or between the others would shift the numbers noted here.
    virtual ~IPsxSpuApiVars() = default;                // 0
    virtual s16& sGlobalVolumeLevel_right() = 0;        // 1
    virtual s16& sGlobalVolumeLevel_left() = 0;         // 2
    // 128 bytes for each bank, returned as a reference to the whole array so that the bounds stay
    // part of the type.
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
    // A reference to the pointer itself, so a caller can put another stream in place or set it to
    // null.
    virtual Sdl::FileStream*& sSoundDatFileHandle() = 0; // 17
    virtual u8& sControllerValue() = 0;                 // 18
    virtual s32 MIDI_ParseMidiMessage(s32 sequence) = 0; // 19
    virtual s32 SsUtKeyOffV(s32 voice) = 0;             // 20
};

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

// A reference kept from before a SetSpuApiVars call does not follow the switch, so fetch it again
// afterwards.
IPsxSpuApiVars& GetSpuApiVars();
// Null restores the second game's implementation.
void SetSpuApiVars(IPsxSpuApiVars* vars);

// The second game's globals.
extern s16 sGlobalVolumeLevel_right_BD1CDE;
// Code that uses these globals directly bypasses the interface and does not see the state of a
// replacement that keeps its own.
extern s16 sGlobalVolumeLevel_left_BD1CDC;
extern SoundBank512Bytes s512_byte_C13180;
extern SoundBankBytes sVagCounts_BE6144;
extern SoundBankBytes sProgCounts_BDCD64;
extern SoundBankHeaders spVabHeaders_C13160;
extern ConvertedVagTable sConvertedVagTable_BEF160;
extern SoundEntryTable16 sSoundEntryTable16_BE6160;
extern MidiChannelTable sMidi_Channels_C14080;
// Indexing this array directly has no range check, unlike the accessor, which ends the program on
// a bad index.
extern MIDI_SeqSong sMidiSeqSongs_C13400[kMidiSeqSongCount];
extern s32 sMidi_Inited_dword_BD1CF4;
extern s32 sMidiTime_BD1CEC;
extern s32 sSoundDatIsNull_BD1CE8;
extern s8 sbDisableSeqs_BD1CE4;
extern s32 sLastTime_578E20;
extern s32 sMidi_WaitUntil_BD1CF0;
extern Sdl::FileStream* sSoundDatFileHandle_BD1CE0;
extern u8 sControllerValue_BD1CFC;
