/*
 * Loads one file from the emulated disc as a state machine: allocate a heap block, seek, read,
 * wait, split the block into resources, call back, finish. It is driven by the per-update call or
 * by a blocking loop, and only the latter counts failures. bLoadingAFile_50768C lets one file at a
 * time past the first state, while gFilesPending_507714 counts objects from construction to
 * destruction and so tells a blocking loop when to stop.
 */
#include "Resources/HeskLoadingFile.hpp"

#include "Core/HeskGameLists.hpp"
#include "Errors/Errors.hpp"
#include "Game/HeskGameRun.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <string>

namespace Hesk {

namespace {
constexpr s8 kCdSetLocation = 2;
constexpr s32 kCdWaitPoll = 1;
} // namespace

LoadingFile* LoadingFile::ctor_41E8A0(s32 absoluteSector, s32 sectorCount, TLoaderFn callback,
                                      void* callbackArgument, DynamicArrayT<u8*>* resources)
{
    ctor_487E10(0);
    gFilesPending_507714++;
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    mTypeId = Types::eLoadingFile_39;

    mSectorCount = sectorCount;
    mCallback = callback;
    mCallbackArgument = callbackArgument;
    mResources = resources;
    mBlock = nullptr;
    mBlockHeader = nullptr;
    PSX_Pos_To_CdLoc_4FADD0(absoluteSector, &mLocation);
    mState = eAllocate_0;
    mFailedSteps = 0;

    if (gLoadingFiles)
    {
        gLoadingFiles->Push_Back(this);
    }
    return this;
}

LoadingFile::~LoadingFile()
{
    dtor_41E870();
}

void LoadingFile::dtor_41E870()
{
    gFilesPending_507714--;
    if (gLoadingFiles)
    {
        gLoadingFiles->Remove_Item(this);
    }
    // A file still in eAllocate_0 never took the flag, which may belong to another file at that
    // moment, so it must leave it alone.
    if (mState != eAllocate_0 && mState != eDone_7)
    {
        bLoadingAFile_50768C = 0;
    }
}

void LoadingFile::DestroyOnState0_41EA50()
{
    // Past this state a block, the loading flag and the pending count are in use, so a started
    // file is left to run to its end.
    if (mState == eAllocate_0)
    {
        SetDead();
    }
}

void LoadingFile::CountFailure(bool inBlockingLoop, const char* what)
{
    // Outside a blocking loop the && skips the increment, so the count stays as it is. Inside one,
    // the 20th failure in a row is fatal; a successful allocation or read sets the count back to
    // 0.
    if (inBlockingLoop && ++mFailedSteps >= kMaxFailedStepsInLoop)
    {
        const std::string text =
            std::string("Resource file ") + (mFileName ? mFileName : "(unnamed)") + " " + what;
        Sys_FatalError(text.c_str());
    }
}

void LoadingFile::Step(bool inBlockingLoop)
{
    switch (mState)
    {
        case eAllocate_0:
        {
            // Waiting for the file ahead is not a failure and is not counted.
            if (bLoadingAFile_50768C)
            {
                return;
            }
            // Multiplied in 64 bits so that a huge sector count cannot wrap to a small size and
            // pass the heap check: with 2048-byte sectors, 0x200000 of them would give 0 in 32
            // bits.
            const u64 bytes = static_cast<u64>(static_cast<u32>(mSectorCount)) * kCdSectorSize;
            mBlock = nullptr;
            if (mSectorCount > 0 && bytes <= ResourceManager::kHeapSize)
            {
                mBlock = ResourceManager::Allocate_New_Block_454FE0(static_cast<s32>(bytes),
                                                                    ResourceManager::eFirstFit);
            }
            if (!mBlock)
            {
                // The state does not change, so the next step tries the allocation again in the
                // reclaimed heap.
                ResourceManager::Reclaim_Memory_455660(ResourceManager::kLoadingFileReclaimBudget);
                // Only a failure with no read pending had the full compaction behind it.
                if (!ResourceManager::Is_Resources_Pending_4557C0())
                {
                    CountFailure(inBlockingLoop, "does not fit in the resource heap");
                }
                return;
            }
            mFailedSteps = 0;
            // The read writes through this raw address, not through the handle. The pending count
            // raised below stays up until eFinish_6 and tells the heap that a read is under way.
            mBlockHeader = ResourceManager::Get_Header_455620(mBlock);
            mBlockHeader->mResourceType = ResourceManager::Resource_Pend;
            ResourceManager::Increment_Pending_Count_4557A0();
            bLoadingAFile_50768C = 1;
            mState = eSeek_1;
            return;
        }

        case eSeek_1:
            if (PSX_CD_File_Seek_4FB1E0(kCdSetLocation, &mLocation))
            {
                mState = eRead_2;
            }
            return;

        case eRead_2:
            // The data lands on the block's header, so the file's own first chunk header replaces
            // the Resource_Pend one.
            if (!PSX_CD_File_Read_4FB210(mSectorCount, mBlockHeader))
            {
                return;
            }
            mState = eWait_3;
            [[fallthrough]];

        case eWait_3:
        {
            const s32 result = PSX_CD_FileIOWait_4FB260(kCdWaitPoll);
            if (result > 0)
            {
                return;
            }
            if (result == -1)
            {
                CountFailure(inBlockingLoop, "could not be read from the disc");
                // The block is kept and the whole read is repeated from the seek.
                mState = eSeek_1;
                return;
            }
            mFailedSteps = 0;
            mState = eSplit_4;
            return;
        }

        case eSplit_4:
            ResourceManager::Move_Resources_To_DArray_455430(mBlock, mResources, mFileName);
            mState = eCallback_5;
            return;

        case eCallback_5:
            // The split is already done, so the callback can find the file's resources in the
            // heap. The flag falls only afterwards, which keeps other files from starting until
            // the callback has returned.
            if (mCallback)
            {
                mCallback(mCallbackArgument);
            }
            bLoadingAFile_50768C = 0;
            mState = eFinish_6;
            return;

        case eFinish_6:
            ResourceManager::Decrement_Pending_Count_4557B0();
            SetDead();
            mState = eDone_7;
            return;

        default:
            return;
    }
}

} // namespace Hesk
