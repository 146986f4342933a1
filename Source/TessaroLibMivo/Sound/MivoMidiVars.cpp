#include "Sound/MivoMidiVars.hpp"

#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

s16 sSeq_Ids_word_BB2354[kOpenSequenceCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
s16 sSeqsPlaying_count_word_BB2E3C = 0;
OpenSeqHandle* sSeqDataTable_BB2E38 = nullptr;
SoundBlockInfo* sLastLoadedSoundBlockInfo_BB2E34 = nullptr;
s16 sSnd_ReloadJexResources_BB2E3E = 0;
s16 sSFXPitchVariationEnabled_560F58 = 1;
s16 sNeedToHashSeqNames_560F40 = 1;
SoundBlockInfo sResidentVhVb_560F48 = {kResidentBankHeaderName, kResidentBankBodyName, -1, 0, nullptr};

namespace {
MivoMidiVars sMivoMidiVars;
[[maybe_unused]] const bool sInstalledBeforeMain = (Mivo_InstallMidiVars(), true);
} // namespace

void Mivo_InstallMidiVars()
{
    SetMidiApiVars(&sMivoMidiVars);
}

s16* MivoMidiVars::sSeq_Ids()
{
    return sSeq_Ids_word_BB2354;
}

s16& MivoMidiVars::sSnd_ReloadJexResources()
{
    return sSnd_ReloadJexResources_BB2E3E;
}

OpenSeqHandle*& MivoMidiVars::sSeqDataTable()
{
    return sSeqDataTable_BB2E38;
}

s16& MivoMidiVars::sSeqsPlaying_count_word()
{
    return sSeqsPlaying_count_word_BB2E3C;
}

SoundBlockInfo*& MivoMidiVars::sLastLoadedSoundBlockInfo()
{
    return sLastLoadedSoundBlockInfo_BB2E34;
}

s16& MivoMidiVars::sSFXPitchVariationEnabled()
{
    return sSFXPitchVariationEnabled_560F58;
}

s16& MivoMidiVars::sNeedToHashSeqNames()
{
    return sNeedToHashSeqNames_560F40;
}

SoundBlockInfo& MivoMidiVars::sResidentVh_Vb()
{
    return sResidentVhVb_560F48;
}

s32 MivoMidiVars::SeqTableSize()
{
    return kMivoSeqTableRows;
}

s16 MivoMidiVars::FreeResource_Impl(u8* data)
{
    return ResourceManager::FreeResource_Impl_49C360(data);
}

u8** MivoMidiVars::GetLoadedResource(u32 type, u32 id, u16 addUseCount, u16 bLock)
{
    return ResourceManager::GetLoadedResource_49C2A0(type, id, addUseCount, bLock);
}

s16 MivoMidiVars::FreeResource(u8** handle)
{
    return ResourceManager::FreeResource_49C330(handle);
}

u8** MivoMidiVars::Allocate_New_Locked_Resource(u32 type, u32 id, u32 size)
{
    return ResourceManager::Allocate_New_Locked_Resource_49BF40(type, id, size);
}

void MivoMidiVars::LoadingLoop(s16 bShowLoadingIcon)
{
    if (pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(bShowLoadingIcon);
    }
}

void MivoMidiVars::Reclaim_Memory(u32 size)
{
    ResourceManager::Reclaim_Memory_49C470(size);
}

u8** MivoMidiVars::Alloc_New_Resource(u32 type, u32 id, u32 size)
{
    return ResourceManager::Alloc_New_Resource_49BED0(type, id, size);
}

s16 MivoMidiVars::LoadResourceFile(const char* fileName, void* camera)
{
    return ResourceManager::LoadResourceFile_49C170(fileName, static_cast<Camera*>(camera));
}
