#pragma once

#include "Core/Types.hpp"
#include "Sound/SoundBlockInfo.hpp"

class Camera;
struct OpenSeqHandle;

// The game sound layer's globals and the resource operations it needs. The layer reaches them only
// through the active implementation, so that a game can supply its own. Members in slot order; the
// interface is never deleted through, so it has no destructor.
class IMidiVars
{
public:
    virtual s16* sSeq_Ids() = 0;                                           // 0
    virtual s16& sSnd_ReloadJexResources() = 0;                            // 1
    virtual OpenSeqHandle*& sSeqDataTable() = 0;                           // 2
    virtual s16& sSeqsPlaying_count_word() = 0;                            // 3
    virtual SoundBlockInfo*& sLastLoadedSoundBlockInfo() = 0;              // 4
    virtual s16& sSFXPitchVariationEnabled() = 0;                          // 5
    virtual s16& sNeedToHashSeqNames() = 0;                                // 6
    virtual SoundBlockInfo& sResidentVh_Vb() = 0;                          // 7
    virtual s32 SeqTableSize() = 0;                                        // 8
    virtual s16 FreeResource_Impl(u8* data) = 0;                           // 9
    virtual u8** GetLoadedResource(u32 type, u32 id, u16 addUseCount, u16 bLock) = 0; // 10
    virtual s16 FreeResource(u8** handle) = 0;                             // 11
    virtual u8** Allocate_New_Locked_Resource(u32 type, u32 id, u32 size) = 0; // 12
    virtual void LoadingLoop(s16 bShowLoadingIcon) = 0;                    // 13
    virtual void Reclaim_Memory(u32 size) = 0;                             // 14
    virtual u8** Alloc_New_Resource(u32 type, u32 id, u32 size) = 0;       // 15
    virtual s16 LoadResourceFile(const char* fileName, Camera* camera) = 0;  // 16

protected:
    ~IMidiVars() = default;
};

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
    s16 LoadResourceFile(const char* fileName, Camera* camera) override;
};

IMidiVars& GetMidiVars();
// Null restores the second game's implementation.
void SetMidiApiVars(IMidiVars* vars);

inline constexpr s32 kOpenSequenceCount = 16;

// The second game's globals.
extern s16 sSeq_Ids_word_BB2354[kOpenSequenceCount];
extern s16 sSeqsPlaying_count_word_BB2E3C;
extern OpenSeqHandle* sSeqDataTable_BB2E38;
extern SoundBlockInfo* sLastLoadedSoundBlockInfo_BB2E34;
extern s16 sSnd_ReloadJexResources_BB2E3E;
extern s16 sSFXPitchVariationEnabled_560F58;
extern s16 sNeedToHashSeqNames_560F40;
extern SoundBlockInfo sResidentVhVb_560F48;
