#pragma once

#include "Core/Types.hpp"

struct OpenSeqHandle;

namespace Hesk {

struct SoundBlockInfo;

// The first game's sound front over the shared sound engine. Not built yet: the first game plays
// no sound, so starting, stopping and playing do nothing.
void SND_Init_476E40();
void SND_Shutdown_476EC0();
s16 SND_SEQ_PlaySeq_4775A0(u16 sequenceId, s16 repeatCount, s16 restart);
// A level change's sound work: all notes off, the engine reset, the new level's banks and
// sequences. Not built yet: they do nothing, and the first game has no sequence table to install.
void SsUtAllKeyOff_49EDE0(s32 mode);
void SND_Reset_476BA0();
void SND_Load_VABS_477040(SoundBlockInfo* banks, s32 reverb);
void SND_Load_Seqs_477AB0(OpenSeqHandle* sequences, const char* archiveName);

// After a pause or a movie: music on again, the background sequence again, and the sounds of
// the objects in and near the current camera.
void SND_Restart_476340();

} // namespace Hesk
