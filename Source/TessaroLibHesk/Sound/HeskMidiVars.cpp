/*
 * Gives the shared sound code access to this game's sequence state and resource manager through
 * one object. The state accessors return references or pointers to the globals defined here, so a
 * caller's writes change the globals themselves. The resource methods keep no state and forward to
 * the static resource manager functions.
 */
#include "Sound/HeskMidiVars.hpp"

#include "Map/HeskCamera.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sound/HeskSeqTable.hpp"

namespace Hesk {

s16 sSeq_Ids_word_9F12D8[kOpenSequenceCount] = {};
s16 sSnd_ReloadJexResources_9F1DC4 = 0;
OpenSeqHandle* sSeqDataTable_9F1DBC = nullptr;
s16 sSeqsPlaying_count_word_9F1DC0 = 0;
SoundBlockInfo* sLastLoadedSoundBlockInfo_9F1DB8 = nullptr;
s16 sSFXPitchVariationEnabled_4D0018 = 1;
// This flag and the pitch variation flag start at 1; the other plain flags and counts start at 0.
s16 sNeedToHashSeqNames_4D0000 = 1;
SoundBlockInfo sMonkVh_Vb_4D0008 = {kHeskResidentBankHeaderName, kHeskResidentBankBodyName, -1, 0, nullptr};

HeskMidiVars gHeskMidiVars;

s16* HeskMidiVars::sSeq_Ids()
{
    return sSeq_Ids_word_9F12D8;
}

s16& HeskMidiVars::sSnd_ReloadJexResources()
{
    return sSnd_ReloadJexResources_9F1DC4;
}

// A reference to the pointer, so the caller can install or replace the table itself, not just its
// entries.
OpenSeqHandle*& HeskMidiVars::sSeqDataTable()
{
    return sSeqDataTable_9F1DBC;
}

s16& HeskMidiVars::sSeqsPlaying_count_word()
{
    return sSeqsPlaying_count_word_9F1DC0;
}

SoundBlockInfo*& HeskMidiVars::sLastLoadedSoundBlockInfo()
{
    return sLastLoadedSoundBlockInfo_9F1DB8;
}

s16& HeskMidiVars::sSFXPitchVariationEnabled()
{
    return sSFXPitchVariationEnabled_4D0018;
}

s16& HeskMidiVars::sNeedToHashSeqNames()
{
    return sNeedToHashSeqNames_4D0000;
}

SoundBlockInfo& HeskMidiVars::sResidentVh_Vb()
{
    return sMonkVh_Vb_4D0008;
}

s32 HeskMidiVars::SeqTableSize()
{
    return kHeskSeqTableRows;
}

s16 HeskMidiVars::FreeResource_Impl(u8* data)
{
    return ResourceManager::FreeResource_Impl_4555B0(data);
}

// The last two arguments narrow from u16 to s16, so only values up to 32767 arrive unchanged.
u8** HeskMidiVars::GetLoadedResource(u32 type, u32 id, u16 addUseCount, u16 bLock)
{
    return ResourceManager::GetLoadedResource_4554F0(type, id, static_cast<s16>(addUseCount), static_cast<s16>(bLock));
}

s16 HeskMidiVars::FreeResource(u8** handle)
{
    return ResourceManager::FreeResource_455550(handle);
}

u8** HeskMidiVars::Allocate_New_Locked_Resource(u32 type, u32 id, u32 size)
{
    return ResourceManager::Allocate_New_Locked_Resource_454F80(type, id, size);
}

void HeskMidiVars::LoadingLoop(s16 bShowLoadingIcon)
{
    ResourceManager::LoadingLoop_41EAD0(bShowLoadingIcon);
}

void HeskMidiVars::Reclaim_Memory(u32 size)
{
    ResourceManager::Reclaim_Memory_455660(size);
}

u8** HeskMidiVars::Alloc_New_Resource(u32 type, u32 id, u32 size)
{
    return ResourceManager::Alloc_New_Resource_454F20(type, id, size);
}

// The untyped pointer is cast without a check: it must be null or point to this namespace's
// Camera, as another camera type would be misread.
s16 HeskMidiVars::LoadResourceFile(const char* fileName, void* camera)
{
    return ResourceManager::LoadResourceFile_FirstFit(fileName, static_cast<Camera*>(camera));
}

} // namespace Hesk
