#pragma once

#include "Core/Types.hpp"
#include "Sound/Sound.hpp"
#include "Sound/HeskSeqTable.hpp"
#include "Sound/HeskSoundBlockInfo.hpp"

struct MIDI_Channel;
struct SoundEntry;

namespace Hesk {

// The first game's sound front over the shared sound engine: its variables, its sequence table,
// loading of a level's banks and sequences, sequence play, stop and volume, and the stop-all and
// restart paths.

// The row index of the first game's sequence table.
using SeqId = u16;

// Installs the first game's variables into the engine (the first step of SND_Init_476E40).
void SND_InstallVars();

// Sets up sound once at start-up and ends it at shutdown.
void SND_Init_476E40();
void SND_Shutdown_476EC0();
// Stops and frees every sequence and bank of the current list; master volume 100/100.
void SND_Reset_476BA0();

// Loads a level's bank list (and the always-loaded bank the first time); a list already loaded
// is not loaded again.
void SND_Load_VABS_477040(SoundBlockInfo* banks, s32 reverb);
// Loads one bank of the list as the given index: 1 on success, 0 at the list's end or on failure.
s16 SND_VAB_Load_476CB0(SoundBlockInfo* bank, s16 index);
// Turns the records of a bank's body (bodySize bytes, read from the file named) into its sample
// slots. A record with a negative or odd length, or one that passes the body's end, ends the
// transfer with an error naming the file; the samples before it stay loaded.
void SsVabTransBody_49D3E0(const u8* body, u32 bodySize, s16 bankId, const char* fileName);
// Installs the level's sequence table and looks its rows up in the level's sequence archive.
void SND_Load_Seqs_477AB0(OpenSeqHandle* sequences, const char* archiveName);

// Sequence rows. Each row outside the table does nothing (and answers 0).
s16 SND_SEQ_PlaySeq_4775A0(SeqId id, s16 repeatCount, s16 restart);
// Plays the row at the given volumes, each held to 10..127.
s16 SND_SEQ_Play_477760(SeqId id, s16 repeatCount, s16 left, s16 right);
void SND_Seq_Stop_477A60(SeqId id);
void SND_SEQ_SetVol_477970(SeqId id, s16 left, s16 right);
bool SND_SsIsEos_DeInlined_477930(SeqId id);
void SND_Stop_All_Seqs_4774D0();
void SND_Stop_Channels_Mask_4774A0(u32 mask);
void SsUtAllKeyOff_49EDE0(s32 mode);

// Stops all music, ambience, sequences and object sounds; also the engine's stop-all.
void SND_StopAll_4762D0();
// After a pause or a movie: music on again, the background sequence again, and the sounds of
// the objects in and near the current camera.
void SND_Restart_476340();

// Forwarders to the engine operations of the same name.
void SsSeqCalledTbyT_49E9F0();
void SsSeqStop_49E6E0(s16 sequence);
void MIDI_SetTempo_49E8F0(s16 sequence, s16 kind, s16 tickLength);
s32 MIDI_Allocate_Channel_49D660(s32 volume, s32 priority);
s16 SsVabOpenHead_49CFB0(u8* header, u32 headerSize);
s32 SND_New_492790(SoundEntry* entry, s32 frames, s32 rate, s32 bits, s32 flags);
s32 SND_Load_492F40(SoundEntry* entry, const void* data, s32 frames);
s32 SND_PlayEx_493040(const SoundEntry* entry, s32 left, s32 right, float ratio, MIDI_Channel* channel, s32 loop,
                      s32 priority);
s32 SND_Get_Buffer_Status_491D40(s32 handle);
s32 SND_Stop_Sample_At_Idx_493570(s32 handle);
s32 SND_Buffer_Set_Frequency_493820(s32 handle, float ratio);
s32 SND_Buffer_Set_Frequency_493790(s32 handle, float ratio);

} // namespace Hesk
