#pragma once

#include "Core/Types.hpp"
#include "Sound/HeskSoundBlockInfo.hpp"
#include "Sound/MidiVars.hpp"

struct OpenSeqHandle;

namespace Hesk {

// The first game's sound globals and resource operations, as the shared sound engine reaches them.
// Installed by SND_Init_476E40, not before main.
class HeskMidiVars final : public IMidiVars
{
public:
    s16* sSeq_Ids() override;
    s16& sSnd_ReloadJexResources() override;
    OpenSeqHandle*& sSeqDataTable() override;
    s16& sSeqsPlaying_count_word() override;
    SoundBlockInfo*& sLastLoadedSoundBlockInfo() override;
    s16& sSFXPitchVariationEnabled() override;
    s16& sNeedToHashSeqNames() override;
    SoundBlockInfo& sResidentVh_Vb() override;
    s32 SeqTableSize() override;
    s16 FreeResource_Impl(u8* data) override;
    u8** GetLoadedResource(u32 type, u32 id, u16 addUseCount, u16 bLock) override;
    s16 FreeResource(u8** handle) override;
    u8** Allocate_New_Locked_Resource(u32 type, u32 id, u32 size) override;
    void LoadingLoop(s16 bShowLoadingIcon) override;
    void Reclaim_Memory(u32 size) override;
    u8** Alloc_New_Resource(u32 type, u32 id, u32 size) override;
    s16 LoadResourceFile(const char* fileName, void* camera) override;
};

extern HeskMidiVars gHeskMidiVars;

// The sequence-table index playing in each of the engine's 16 sequence slots (-1 free).
extern s16 sSeq_Ids_word_9F12D8[kOpenSequenceCount];
// Set when the hero's resources were freed to make room for a bank.
extern s16 sSnd_ReloadJexResources_9F1DC4;
extern OpenSeqHandle* sSeqDataTable_9F1DBC;
extern s16 sSeqsPlaying_count_word_9F1DC0;
extern SoundBlockInfo* sLastLoadedSoundBlockInfo_9F1DB8;
extern s16 sSFXPitchVariationEnabled_4D0018;
extern s16 sNeedToHashSeqNames_4D0000;
// The bank that stays loaded across levels.
extern SoundBlockInfo sMonkVh_Vb_4D0008;

} // namespace Hesk
