#pragma once

#include "Core/Types.hpp"
#include "Sound/SoundBlockInfo.hpp"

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
    // The camera is the game's own camera object, or null.
    virtual s16 LoadResourceFile(const char* fileName, void* camera) = 0;   // 16

protected:
    ~IMidiVars() = default;
};

IMidiVars& GetMidiVars();
// Installs a game's implementation (each game installs its own at start-up); with none installed
// the engine's sound layer ends the program.
void SetMidiApiVars(IMidiVars* vars);

inline constexpr s32 kOpenSequenceCount = 16;
