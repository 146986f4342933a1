#pragma once

#include "Sound/MidiVars.hpp"

// The second game's implementation: its globals, and the resource manager.
class MivoMidiVars final : public IMidiVars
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

// Installs the second game's implementation. It is installed before main, so that every program
// that links the second game's sound layer has it; the second game's start-up installs it again.
void Mivo_InstallMidiVars();

// The second game's globals.
extern s16 sSeq_Ids_word_BB2354[kOpenSequenceCount];
extern s16 sSeqsPlaying_count_word_BB2E3C;
extern OpenSeqHandle* sSeqDataTable_BB2E38;
extern SoundBlockInfo* sLastLoadedSoundBlockInfo_BB2E34;
extern s16 sSnd_ReloadJexResources_BB2E3E;
extern s16 sSFXPitchVariationEnabled_560F58;
extern s16 sNeedToHashSeqNames_560F40;
extern SoundBlockInfo sResidentVhVb_560F48;
