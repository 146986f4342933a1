#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskDynamicArray.hpp"
#include "Core/Types.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/ResourceHeader.hpp"

namespace Hesk {

// One asynchronous file read: a game object kept in gLoadingFiles (not in the object list) that
// advances one step per update, reads the file into one block and splits it into its chunks.
class LoadingFile : public BaseGameObject
{
public:
    enum State : s16
    {
        eAllocate_0 = 0,
        eSeek_1 = 1,
        eRead_2 = 2,
        eWait_3 = 3,
        eSplit_4 = 4,
        eCallback_5 = 5,
        eFinish_6 = 6,
        eDone_7 = 7,
    };

    // Failed allocations (after a full compaction) or reads in a row that a blocking loop allows
    // before it ends the program: nothing else runs there that could change the outcome.
    static constexpr s32 kMaxFailedStepsInLoop = 20;

    using TLoaderFn = void (*)(void*);

    LoadingFile* ctor_41E8A0(s32 absoluteSector, s32 sectorCount, TLoaderFn callback, void* callbackArgument,
                             DynamicArrayT<u8*>* resources);
    ~LoadingFile() override;
    void dtor_41E870();
    BaseGameObject* Vdtor_41EBB0(s32 flags) { return Vdtor(flags); }

    void VUpdate() override { VUpdate_41E900(); }
    void VUpdate_41E900() { Step(false); }
    // One step inside a blocking loop, where a bounded run of failures is fatal.
    void Step_InBlockingLoop() { Step(true); }
    void DestroyOnState0_41EA50();

    s32 mSectorCount = 0;
    TLoaderFn mCallback = nullptr;
    void* mCallbackArgument = nullptr;
    DynamicArrayT<u8*>* mResources = nullptr;
    u8** mBlock = nullptr;
    ResourceHeader* mBlockHeader = nullptr;
    CdlLOC mLocation = {};
    s16 mState = eAllocate_0;

    // Our own bookkeeping: the file's name for error messages, and the failures in a row.
    const char* mFileName = nullptr;
    s32 mFailedSteps = 0;

private:
    void Step(bool inBlockingLoop);
    void CountFailure(bool inBlockingLoop, const char* what);
};

} // namespace Hesk
