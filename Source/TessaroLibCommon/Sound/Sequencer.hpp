#pragma once

#include "Core/Types.hpp"

struct MIDI_SeqSong;

// The sequence player of the emulated sound processor: up to 32 open SEQ streams advanced by the
// tick (SsSeqCalledTbyT_4FDC80 in Sound.hpp), and the processor's start and end.

// SEQ header: magic, big-endian version, resolution and 24-bit tempo, rhythm bytes.
inline constexpr u32 kSeqHeaderSize = 15;
inline constexpr u32 kSeqMagic = 0x53455170; // "pQES" read little-endian
inline constexpr s32 kSeqOpenVolume = 112;
inline constexpr s32 kSeqTickMinimumMs = 30;
inline constexpr s32 kSeqParsedCount = 24; // the tick parses sequences 0..23
// Events one parse handles at most, and the live-clock time since the tick began after which a
// parse starts no further note; the rest stays due for the next tick.
inline constexpr s32 kSeqMaxEventsPerParse = 512;
inline constexpr s32 kSeqTickBudgetMs = 100;

void SSInit_4FC230();
void SpuInitHot_4FC320();
void SsEnd_4FC350();

// Console set-up that this engine does not need: each takes its arguments and does nothing.
void SsSetTableSize_4FE0B0(void* table, s16 maxSequences, s16 maxTracks);
void SsSetTickMode_4FDC20(s32 mode);
void VSyncCallback_4F8C40(void (*callback)());
void SND_CallBack_4020A4();
void SsUtSetReverbDepth_4FE380(s16 left, s16 right);
void SsUtSetReverbType_4FE360(s16 type);
void SsUtReverbOn_4FE340();
void SsUtReverbOff_4FE350();
void SpuClearReverbWorkArea_4FA690(s32 mode);

// Opens size bytes of sequence data (its resource block's length); returns the sequence number
// 0..31, or -1 for data that is not a usable SEQ stream.
s16 SsSeqOpen_4FD6D0(const u8* data, s16 bank, u32 size);
void SsSeqPlay_4FD900(u16 sequence, s8 mode, s16 repeats);
void SsSeqStop_4FD9C0(s16 sequence);
void SsSeqClose_4FD8D0(s16 sequence);
s16 SsIsEos_4FDA80(s16 sequence, s16 kind);
void SsSeqSetVol_4FDAC0(s16 sequence, s16 left, s16 right);
void MIDI_SetTempo_4FDB80(s16 sequence, s16 kind, s16 tickLength);
s32 MIDI_ParseMidiMessage_4FD100(s32 sequence);

// Readers over a sequence's stream. Past the end of its block they read 0 and mark the song.
u8 MIDI_ReadByte_4FD6B0(MIDI_SeqSong* song);
u32 MIDI_Read_Var_Len_4FD0D0(MIDI_SeqSong* song);
void MIDI_SkipBytes_4FD6C0(MIDI_SeqSong* song, u32 count);
void MIDI_Read_SEQ_Header_4FD870(const u8** readPos, u8* header, u32 count);

// Microseconds per tick from a tempo and resolution; 0 for resolution 0. Ticks longer than
// 10000 us play as 15000 us.
s32 MIDI_TickLength(u32 tempo, u32 resolution);
