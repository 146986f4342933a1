/*
 * Loads resource files from the emulated CD into the resource heap, one at a time, and hands the
 * resulting handles to whoever asked. Requests wait in mFilesPendingLoading as file records, each
 * holding one part record per requester and resource. A state machine takes the first record
 * through reserving a block, seeking, reading, checking, splitting and delivering, either a step
 * per update or repeatedly inside the blocking loop. The record stays queued until delivery ends,
 * so later requests can still join it, and the current file, block and header must stay valid
 * between steps.
 */
#include "Resources/ResourceManager.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"
#include "Game/GameLoop.hpp"
#include "Logging/Logging.hpp"
#include "Map/Camera.hpp"
#include "Map/LoadingIcon.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Resources/LvlArchive.hpp"

#include <algorithm>
#include <cstring>
#include <string>

ResourceManager* pResourceManager_5C1BB0 = nullptr;

namespace {

constexpr s16 kQueueCapacity = 3;
constexpr s16 kLoadedPartsCapacity = 3;
constexpr s16 kFilePartsCapacity = 3;

// The order matters: abandoning a load treats the range from eSeek_2 to eSplit_5 as the states in
// which an unsplit block is reserved.
enum LoadState : s16
{
    eIdle_0 = 0,
    eReserve_1 = 1,
    eSeek_2 = 2,
    eRead_3 = 3,
    eWait_4 = 4,
    eSplit_5 = 5,
    eDeliver_6 = 6,
};

// Seek command "set location".
constexpr s8 kCdSeekSetLocation = 2;
// The first 20 failed seeks are only counted; from the 21st on, the error hook runs before a
// second try in the same step.
constexpr u8 kMaxSeekRetries = 20;
// Loading-loop rounds before the icon is worth showing.
constexpr s32 kLoadingIconDelayTicks = 180;

// What one step may compact while a file waits for room: other objects keep running meanwhile.
constexpr u32 kReclaimBudgetPerStep = 200'000;
// Inside the loading loop nothing can free memory: once the per-step compactions have covered
// the whole arena, one full compaction and one more try decide.
constexpr s32 kReserveStepsToCoverHeap =
    static_cast<s32>((ResourceManager::kHeapSize + kReclaimBudgetPerStep - 1) / kReclaimBudgetPerStep);
// Inside the loading loop a read that keeps failing means no disc file is open; nothing will open one.
constexpr s32 kMaxFailedReadsInLoop = 20;

// Rounded down, so a file that passes this limit occupies no more bytes than the whole arena.
constexpr u32 kMaxSectorsInHeap = ResourceManager::kHeapSize / kCdSectorSize;

void OnCdError()
{
    NOT_IMPLEMENTED();
}

// The result is never null: running out of memory ends the program here, so callers use the object
// without a check.
template <class T>
T* NewZeroed()
{
    T* object = mivo_new<T>();
    if (!object)
    {
        Sys_FatalError("Out of memory for a resource request");
    }
    return object;
}

template <class T>
void DeleteObject(T* object)
{
    // The memory comes from the game's own allocator, so the destructor is run by hand before the
    // block is given back.
    object->~T();
    mivo_delete_free_495540(object);
}

char* CopyName(const char* fileName)
{
    // The terminator is copied too: a name of 8 characters takes 9 bytes. The record owns this
    // copy, so the caller's string may go away while the request waits.
    const std::size_t length = std::strlen(fileName);
    char* name = static_cast<char*>(mivo_new_malloc_4954D0(length + 1));
    if (!name)
    {
        Sys_FatalError("Out of memory for a resource request");
    }
    std::memcpy(name, fileName, length + 1);
    return name;
}

using FileRecord = ResourceManager::ResourceManager_FileRecord;
using FilePartRecord = ResourceManager::ResourceManager_FilePartRecord;

// Unlike the name, the list is kept by pointer, so it has to outlive the request: later requests
// search it while the record is queued. A null list with type and id both 0 stands for a request
// for a whole file.
FileRecord* NewFileRecord(const char* fileName, ResourceManager::ResourcesToLoadList* list, u32 type, u32 id)
{
    FileRecord* record = NewZeroed<FileRecord>();
    record->mFileName = CopyName(fileName);
    record->mResourcesList = list;
    record->mResourceType = type;
    record->mResourceId = id;
    record->mFileParts.ctor_40CA60(kFilePartsCapacity);
    return record;
}

// Adds one requester to a file. Type and id both 0 ask for every resource in the file; any other
// pair asks for that one resource.
void AddPartRecord(FileRecord* record, u32 type, u32 id, Camera* target, Camera* callbackArgument,
                   ResourceManager::TLoaderFn callback, s16 addUseCount)
{
    FilePartRecord* part = NewZeroed<FilePartRecord>();
    part->mResourceType = type;
    part->mResourceId = id;
    part->mTarget = target;
    part->mCallbackArgument = callbackArgument;
    part->mCallback = callback;
    part->mAddUseCount = addUseCount;
    if (!record->mFileParts.Push_Back(part))
    {
        DeleteObject(part);
        Sys_FatalError("Out of memory for a resource request");
    }
}

// Frees the parts, then the name, the part array and the record itself. The queue is not touched,
// so a queued record must be taken out before this call or the queue would keep a dangling
// pointer.
void DeleteFileRecord(FileRecord* record)
{
    for (s32 i = 0; i < record->mFileParts.Size(); ++i)
    {
        if (FilePartRecord* part = record->mFileParts.ItemAt(i))
        {
            DeleteObject(part);
        }
    }
    mivo_delete_free_495540(record->mFileName);
    record->mFileName = nullptr;
    record->dtor_464EA0();
    DeleteObject(record);
}

bool ListHolds(const ResourceManager::ResourcesToLoadList* list, u32 type, u32 id)
{
    for (s32 i = 0; i < list->mCount; ++i)
    {
        if (list->mItems[i].mResourceType == type && list->mItems[i].mResourceId == id)
        {
            return true;
        }
    }
    return false;
}

// One delivered resource: a reference for the requester when it asked for one, and the handle in
// its camera's array when it named one.
void HandOver(const FilePartRecord& part, u8** handle)
{
    // Splitting a file adds no references, so without this step the resource keeps the count
    // stored in the file.
    if (part.mAddUseCount)
    {
        ResourceManager::Inc_Ref_Count_49C310(handle);
    }
    if (part.mTarget)
    {
        part.mTarget->cameraResources.Push_Back(handle);
    }
}

[[noreturn]] void ChainFault(const char* fileName, const char* fault)
{
    const std::string text = std::string("Resource file ") + fileName + ": " + fault;
    Sys_FatalError(text.c_str());
}

} // namespace

void ResourceManager::ResourceManager_FileRecord::dtor_464EA0()
{
    mFileParts.dtor_40CAD0();
}

ResourceManager::ResourceManager() = default;

// The global pointer is cleared only when it names this object, so destroying another manager
// leaves the active one reachable.
ResourceManager::~ResourceManager()
{
    dtor_4649E0();
    if (pResourceManager_5C1BB0 == this)
    {
        pResourceManager_5C1BB0 = nullptr;
    }
}

// Does the real setup, as the C++ constructor is defaulted. The base setup comes first, then the
// arrays, and the state machine starts idle with no file or block.
void ResourceManager::ctor_464910()
{
    BaseGameObject_ctor_4DBFA0(1, 0);

    mFilesPendingLoading.ctor_40CA60(kQueueCapacity);
    mLoadedParts.ctor_40CA60(kLoadedPartsCapacity);

    // A full clear of the object list spares the manager, and it keeps loading during camera swaps.
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    SetType(MivoTypes::eResourceManager_79);

    mCurrentFile = nullptr;
    mCurrentPosition = 0;
    mCurrentSectorCount = 0;
    mCurrentBlock = nullptr;
    mCurrentBlockHeader = nullptr;
    mSeekRetries = 0;
    mState = eIdle_0;
    mLocation = {};
    mFailedReserveSteps = 0;
    mFailedReads = 0;
}

void ResourceManager::dtor_4649E0()
{
    // Must precede the release of the arrays, because it walks the queue and resets the list of
    // loaded parts.
    Shutdown_465610();
    mLoadedParts.dtor_40CAD0();
    mFilesPendingLoading.dtor_40CAD0();
}

void ResourceManager::VScreenChanged_464EC0()
{
    // Camera and level changes never end the manager.
}

// Three outcomes are possible: the resource is in the heap and is handed over now, a queued file
// will bring it and gains a requester, or a new record is queued. In the first case the callback
// runs before this function returns, so the caller must be ready for it at the time of the call.
void ResourceManager::LoadResource_464EE0(const char* fileName, u32 type, u32 id, Camera* target,
                                          Camera* callbackArgument, TLoaderFn callback, s16 addUseCount)
{
    // What is in the heap already is handed out at once, always with a reference.
    if (u8** loaded = GetLoadedResource_49C2A0(type, id, 1, 0))
    {
        if (target)
        {
            target->cameraResources.Push_Back(loaded);
        }
        if (callback)
        {
            callback(callbackArgument);
        }
        return;
    }

    // A queued file that will bring the pair takes one more requester; the names are not compared.
    for (s32 i = 0; i < mFilesPendingLoading.Size(); ++i)
    {
        FileRecord* record = mFilesPendingLoading.ItemAt(i);
        if (!record)
        {
            break;
        }
        // A record made from a list matches when the pair is in that list; otherwise its own type
        // and id decide. A whole-file record carries 0 and 0, so it does not match an ordinary
        // pair even if its file contains it.
        const bool brings = record->mResourcesList
                                ? record->mResourcesList->mCount >= 1 && ListHolds(record->mResourcesList, type, id)
                                : record->mResourceType == type && record->mResourceId == id;
        if (brings)
        {
            // The record may be the one being read at this moment; it is still queued, and the new
            // part is served when that read is delivered.
            AddPartRecord(record, type, id, target, callbackArgument, callback, addUseCount);
            return;
        }
    }

    FileRecord* record = NewFileRecord(fileName, nullptr, type, id);
    AddPartRecord(record, type, id, target, callbackArgument, callback, addUseCount);
    if (!mFilesPendingLoading.Push_Back(record))
    {
        DeleteFileRecord(record);
        Sys_FatalError("Out of memory for a resource request");
    }
}

// Queues one part for each list entry, all on a single record per file name. A list of three
// entries therefore gives three parts, and on delivery the callback runs three times, once after
// each resource.
void ResourceManager::LoadResourcesFromList_465150(const char* fileName, ResourcesToLoadList* list, Camera* target,
                                                   Camera* callbackArgument, TLoaderFn callback, s16 addUseCount)
{
    if (!list || list->mCount <= 0)
    {
        return;
    }

    if (target)
    {
        bool allLoaded = true;
        for (s32 i = 0; i < list->mCount && allLoaded; ++i)
        {
            // This pass only looks and takes no reference, so a list that is partly loaded leaves
            // the counts unchanged. References are taken in the second pass, once every entry is
            // known to be present.
            allLoaded = GetLoadedResource_49C2A0(list->mItems[i].mResourceType, list->mItems[i].mResourceId, 0, 0) !=
                        nullptr;
        }
        if (allLoaded)
        {
            for (s32 i = 0; i < list->mCount; ++i)
            {
                u8** handle = GetLoadedResource_49C2A0(list->mItems[i].mResourceType, list->mItems[i].mResourceId,
                                                       static_cast<u16>(addUseCount), 0);
                target->cameraResources.Push_Back(handle);
            }
            return;
        }
    }

    FileRecord* record = nullptr;
    for (s32 i = 0; i < mFilesPendingLoading.Size(); ++i)
    {
        FileRecord* queued = mFilesPendingLoading.ItemAt(i);
        if (!queued)
        {
            break;
        }
        // Here the name decides, not the list. A record that is joined keeps its own list, and the
        // added parts are matched by type and id at delivery, so the file has to contain every
        // pair named here.
        if (std::strcmp(queued->mFileName, fileName) == 0)
        {
            record = queued;
            break;
        }
    }

    const bool isNew = record == nullptr;
    if (isNew)
    {
        record = NewFileRecord(fileName, list, 0, 0);
    }
    for (s32 i = 0; i < list->mCount; ++i)
    {
        AddPartRecord(record, list->mItems[i].mResourceType, list->mItems[i].mResourceId, target, callbackArgument,
                      callback, addUseCount);
    }
    // A joined record is in the queue already; pushing it again would have it loaded and deleted
    // twice.
    if (isNew && !mFilesPendingLoading.Push_Back(record))
    {
        DeleteFileRecord(record);
        Sys_FatalError("Out of memory for a resource request");
    }
}

// Asks for every resource of a file. Neither the heap nor the queue is searched first, so two
// calls with the same name make two records and two reads.
void ResourceManager::LoadResourceFile_465460(const char* fileName, Camera* target, Camera* callbackArgument,
                                              TLoaderFn callback, s16 addUseCount)
{
    FileRecord* record = NewFileRecord(fileName, nullptr, 0, 0);
    AddPartRecord(record, 0, 0, target, callbackArgument, callback, addUseCount);
    if (!mFilesPendingLoading.Push_Back(record))
    {
        DeleteFileRecord(record);
        Sys_FatalError("Out of memory for a resource request");
    }
}

s32 ResourceManager::LoadResourceFile_49C130(const char* fileName, TLoaderFn callback, Camera* callbackArgument,
                                             Camera* target)
{
    if (!pResourceManager_5C1BB0)
    {
        LOG_ERROR("No resource manager to load " << fileName);
        return 0;
    }
    // A reference is requested only when there is a camera to keep the handles. The call just
    // queues the file; the callback reports when it has arrived.
    pResourceManager_5C1BB0->LoadResourceFile_465460(fileName, target, callbackArgument, callback, target ? 1 : 0);
    return 0;
}

s16 ResourceManager::LoadResourceFile_49C170(const char* fileName, Camera* target)
{
    if (!pResourceManager_5C1BB0)
    {
        LOG_ERROR("No resource manager to load " << fileName);
        return 1;
    }
    pResourceManager_5C1BB0->LoadResourceFile_465460(fileName, target, nullptr, nullptr, target ? 1 : 0);
    // Waits for the whole queue, so files requested earlier are loaded and delivered too before
    // this returns.
    pResourceManager_5C1BB0->LoadingLoop_465590(0);
    return 1;
}

void ResourceManager::LoadingLoop_465590(s16 bShowLoadingIcon)
{
    // Nothing is recorded or played back while the game waits for files.
    BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    if (autoPlayer)
    {
        autoPlayer->Disable();
    }
    // Each loop starts with a full allowance of failures before it gives up.
    mFailedReserveSteps = 0;
    mFailedReads = 0;

    // A record leaves the queue only when it is delivered or dropped, so the loop cannot end with
    // a file half read. Files queued by a callback during the loop are loaded as well.
    while (!mFilesPendingLoading.IsEmpty())
    {
        SYS_EventsPump_494580();
        StepLoadStateMachine(true);
        PSX_VSync_4F6170(0);
        ++loading_ticks_5C1BAC;
        // The icon is first drawn when the counter reaches 181, and then on every later round.
        if (bShowLoadingIcon && !bHideLoadingIcon_5C1BAA && loading_ticks_5C1BAC > kLoadingIconDelayTicks)
        {
            Game_ShowLoadingIcon_482D80();
        }
    }

    if (autoPlayer)
    {
        autoPlayer->Enable();
    }
}

void ResourceManager::Shutdown_465610()
{
    // The request being read goes with the others, so its load must let go of it first.
    AbandonCurrentLoad();

    while (!mFilesPendingLoading.IsEmpty())
    {
        FileRecord* record = mFilesPendingLoading.ItemAt(0);
        // Taken out of the queue before it is deleted, so the queue never holds a freed record. A
        // null entry is simply removed.
        mFilesPendingLoading.RemoveAt(0);
        if (record)
        {
            DeleteFileRecord(record);
        }
    }
}

// Cancels waiting requests whose callback argument is the given camera, and drops a file once
// nobody wants it. Requests of other cameras for the same file stay.
void ResourceManager::Free_Resources_For_Camera_4656F0(const Camera* camera)
{
    for (s32 i = 0; i < mFilesPendingLoading.Size(); ++i)
    {
        FileRecord* record = mFilesPendingLoading.ItemAt(i);
        if (!record)
        {
            break;
        }
        // The state machine holds a pointer to this record and may be partway through its read or
        // delivery, so its parts are left alone.
        if (record == mCurrentFile)
        {
            continue;
        }

        DynamicArrayIterT<FilePartRecord> parts(&record->mFileParts);
        while (FilePartRecord* part = parts.Next())
        {
            if (part->mCallbackArgument == camera)
            {
                // Removal goes through the iterator so that the walk can continue; the part is
                // deleted only after the array has let go of it.
                parts.Remove_At_Iter_40CCA0();
                DeleteObject(part);
            }
        }

        if (record->mFileParts.IsEmpty())
        {
            // Removing an entry moves the later ones, so the loop goes on from the index the
            // removal returns.
            i = mFilesPendingLoading.RemoveAt(i);
            DeleteFileRecord(record);
        }
    }
}

void ResourceManager::vLoadFile_StateMachine_464A70()
{
    // Outside the loading loop, failed reservations and reads are not counted towards a fatal
    // error; they are tried again on later updates, since other objects may free memory or open a
    // disc file meanwhile.
    StepLoadStateMachine(false);
}

// Does the work of one state per call, except that a read that starts goes straight on to its
// first wait. What one state needs from another is kept in members, as other objects can run
// between calls.
void ResourceManager::StepLoadStateMachine(bool insideLoadingLoop)
{
    switch (mState)
    {
        case eIdle_0:
        {
            if (mFilesPendingLoading.IsEmpty())
            {
                return;
            }
            FileRecord* record = mFilesPendingLoading.ItemAt(0);
            if (!record)
            {
                return;
            }

            const LvlFileRecord* found = sLvlArchive_5BC520.Find_File_Record_433160(record->mFileName);
            // A name the archive does not hold (it has said so) or an empty record (nothing can be
            // read into a block of no size): the request goes, nobody is called back.
            if (!found || found->mSectorCount == 0)
            {
                if (found)
                {
                    LOG_ERROR("Resource file " << record->mFileName << " has 0 sectors; request dropped");
                }
                mFilesPendingLoading.Remove_Item_40CB60(record);
                DeleteFileRecord(record);
                return;
            }

            // Without this check such a file would fail to reserve a block on every step. It also
            // keeps the byte size computed in the next state within the arena size; the message
            // multiplies in 64 bits because the count is still unbounded there.
            if (found->mSectorCount > kMaxSectorsInHeap)
            {
                const std::string text = std::string("Resource file ") + record->mFileName + " of " +
                                         std::to_string(static_cast<u64>(found->mSectorCount) * kCdSectorSize) +
                                         " bytes is larger than the resource heap";
                Sys_FatalError(text.c_str());
            }
            mCurrentFile = record;
            // Directory sectors count from the start of the archive: with a base of 100, a file at
            // sector 20 is read from disc sector 120.
            mCurrentPosition = sLvlArchive_5BC520.mBaseSector + static_cast<s32>(found->mStartSector);
            mCurrentSectorCount = static_cast<s32>(found->mSectorCount);
            PSX_Pos_To_CdLoc_4FADD0(mCurrentPosition, &mLocation);
            mState = eReserve_1;
            return;
        }

        case eReserve_1:
        {
            // Whole sectors are reserved because the read delivers whole sectors: 3 sectors of
            // 2048 bytes need 6144, even if the file ends earlier.
            const s32 blockSize = mCurrentSectorCount * kCdSectorSize;
            u8** block = Allocate_New_Block_49BFB0(blockSize, eFirstFit);
            // The step limit is the arena size divided by the per-step budget, rounded up: an
            // arena of 500,000 bytes would give 3. After that many failed steps, compaction
            // without a budget and one last attempt settle whether the file fits.
            if (!block && insideLoadingLoop && mFailedReserveSteps >= kReserveStepsToCoverHeap)
            {
                Reclaim_Memory_49C470(0);
                block = Allocate_New_Block_49BFB0(blockSize, eFirstFit);
                if (!block)
                {
                    const std::string text = std::string("Resource file ") + mCurrentFile->mFileName + " of " +
                                             std::to_string(blockSize) + " bytes does not fit in the resource heap";
                    Sys_FatalError(text.c_str());
                }
            }
            if (!block)
            {
                if (insideLoadingLoop)
                {
                    ++mFailedReserveSteps;
                }
                // Compacts a limited amount now; the allocation is tried again on the next step,
                // in the same state.
                Reclaim_Memory_49C470(kReclaimBudgetPerStep);
                return;
            }

            mFailedReserveSteps = 0;
            mCurrentBlock = block;
            mCurrentBlockHeader = Get_Header_49C410(block);
            // Marks the block as a file being read, neither free nor a resource. This is set
            // before the step ends, because other code may use the heap before the read begins.
            mCurrentBlockHeader->mResourceType = Resource_Pend;
            Increment_Pending_Count_49C5F0();
            mState = eSeek_2;
            return;
        }

        case eSeek_2:
        {
            if (!PSX_CD_File_Seek_4FB1E0(kCdSeekSetLocation, &mLocation))
            {
                if (mSeekRetries < kMaxSeekRetries)
                {
                    ++mSeekRetries;
                    return;
                }
                // Past the retries the hook is told and the seek is tried again on every step.
                OnCdError();
                if (!PSX_CD_File_Seek_4FB1E0(kCdSeekSetLocation, &mLocation))
                {
                    return;
                }
            }
            mSeekRetries = 0;
            mState = eRead_3;
            return;
        }

        case eRead_3:
        {
            // The whole block, header included: the file's first header becomes the block's.
            if (!PSX_CD_File_Read_4FB210(mCurrentSectorCount, mCurrentBlockHeader))
            {
                RetryAfterFailedRead(insideLoadingLoop);
                return;
            }
            // A started read is polled in the same step; if it is still running, later steps enter
            // at the wait and do not issue the read again.
            mState = eWait_4;
            [[fallthrough]];
        }

        case eWait_4:
        {
            const s32 result = PSX_CD_FileIOWait_4FB260(1);
            // A positive result means the read is still running and -1 that it failed; anything
            // else counts as finished.
            if (result > 0)
            {
                return;
            }
            if (result == -1)
            {
                RetryAfterFailedRead(insideLoadingLoop);
                return;
            }
            // Only failures in a row count towards the limit, so one completed read clears them.
            mFailedReads = 0;
            mState = eSplit_5;
            return;
        }

        case eSplit_5:
        {
            // Comes before the split, which follows the sizes stored in the file and would write
            // headers at wrong places if one were bad.
            ValidateLoadedChain();
            Move_Resources_To_DArray_49C1C0(mCurrentBlock, &mLoadedParts);
            mState = eDeliver_6;
            return;
        }

        case eDeliver_6:
        {
            OnResourceLoaded_464CE0();
            // Delivery reads the handles from this array, so it is emptied only afterwards, ready
            // for the next file.
            mLoadedParts.mCount = 0;
            Decrement_Pending_Count_49C610();
            mCurrentBlock = nullptr;
            mCurrentBlockHeader = nullptr;
            mState = eIdle_0;
            return;
        }

        default:
            return;
    }
}

// Back to the seek; inside the loading loop, where nothing can open a disc file, a read that
// keeps failing ends the program.
void ResourceManager::RetryAfterFailedRead(bool insideLoadingLoop)
{
    // The counter moves only inside the loading loop, since the left side is tested first.
    // Failures 1 to 19 in a row go back to the seek and the 20th is fatal.
    if (insideLoadingLoop && ++mFailedReads >= kMaxFailedReadsInLoop)
    {
        const std::string text = std::string("Resource file ") + mCurrentFile->mFileName + " could not be read from the disc";
        Sys_FatalError(text.c_str());
    }
    mState = eSeek_2;
}

// Walks the headers from the start of the block, each size leading to the next header, until the
// End resource. With sizes 100 and 48, headers are read at offsets 0, 100 and 148, where End must
// stand. A fault ends the program with the file's name.
void ResourceManager::ValidateLoadedChain() const
{
    const char* fileName = mCurrentFile->mFileName;
    // Only the block bounds the walk: what lies past the file's end was read as zeros, which ends
    // a chain as a zero-length resource, so the directory's byte length need not be trusted.
    const u32 limit = static_cast<u32>(mCurrentSectorCount) * kCdSectorSize;

    ByteReader reader(mCurrentBlockHeader, limit);
    u32 offset = 0;
    for (;;)
    {
        // The subtraction cannot wrap: a size is accepted only if it fits in the remaining bytes,
        // so the offset never exceeds the limit.
        if (limit - offset < sizeof(Header))
        {
            ChainFault(fileName, "chain without End!");
        }
        reader.Seek(offset);
        const u32 size = reader.U32();
        reader.Skip(sizeof(s16) + sizeof(u16));
        const u32 type = reader.U32();

        // Tested before the size checks, so the size field of the End resource is not looked at
        // and may be 0.
        if (type == Resource_End)
        {
            return;
        }
        // In the heap these types mean free space and a file being read, never a resource.
        if (type == Resource_Free || type == Resource_Pend)
        {
            ChainFault(fileName, "resource of type Free or Pend");
        }
        // A size of 0 would leave the offset where it is and the walk would never end.
        if (size == 0)
        {
            ChainFault(fileName, "zero-length resource");
        }
        // Keeps every following header on a 4-byte boundary within the block.
        if (size % 4 != 0)
        {
            ChainFault(fileName, "resource size not a multiple of 4");
        }
        if (size < sizeof(Header))
        {
            ChainFault(fileName, "resource shorter than its header");
        }
        // Compares with what is left instead of adding to the offset, since the sum could overflow
        // for a huge size.
        if (size > limit - offset)
        {
            ChainFault(fileName, "resource past the end of the file");
        }
        offset += size;
    }
}

// Releases what the current load holds, according to its state. Before a block is reserved there
// is nothing to give back; between seek and split the block is freed; after the split only the
// pending count is lowered. The file record stays in the queue, so the caller has to delete it or
// it will be loaded again from the start.
void ResourceManager::AbandonCurrentLoad()
{
    if (mState >= eSeek_2 && mState <= eSplit_5 && mCurrentBlock)
    {
        // After the read the block's header is the file's first one, so a whole free header is
        // written, spanning to the next block as the split would.
        const auto* item = reinterpret_cast<const ResourceHeapItem*>(mCurrentBlock);
        u8* const blockStart = reinterpret_cast<u8*>(mCurrentBlockHeader);
        // The end is the next block's header or, for the last block, the end of the arena. With
        // 16-byte headers, a block starting at 1000 whose successor's data is at 9016 ends at 9000
        // and gets the size 8000.
        u8* const blockEnd = item->mNext ? item->mNext->mData - sizeof(Header) : spResourceHeapEnd_AB49F8;
        mCurrentBlockHeader->mSize = static_cast<u32>(blockEnd - blockStart);
        mCurrentBlockHeader->mRefCount = 0;
        mCurrentBlockHeader->mFlags = 0;
        mCurrentBlockHeader->mResourceType = Resource_Free;
        mCurrentBlockHeader->mResourceId = 0;

        const u32 reserved = static_cast<u32>(mCurrentSectorCount) * kCdSectorSize;
        // The used size is unsigned, so the subtraction is capped: 4000 in use less 6144 reserved
        // gives 0, not a huge number.
        sManagedMemoryUsedSize_AB4A04 -= std::min(sManagedMemoryUsedSize_AB4A04, reserved);
        Decrement_Pending_Count_49C610();
    }
    else if (mState == eDeliver_6)
    {
        // Split already: the resources stay in the heap with the counts stored in the file, as
        // after a load that nobody receives.
        Decrement_Pending_Count_49C610();
    }

    mLoadedParts.mCount = 0;
    mCurrentBlock = nullptr;
    mCurrentBlockHeader = nullptr;
    mSeekRetries = 0;
    mFailedReserveSteps = 0;
    mFailedReads = 0;
    mCurrentFile = nullptr;
    mState = eIdle_0;
}

// Serves each part of the current file from the loaded handles, then deletes the record. Each part
// is handed its resources, called back, taken out and deleted, in that order.
void ResourceManager::OnResourceLoaded_464CE0()
{
    FileRecord* file = mCurrentFile;
    if (!file)
    {
        return;
    }

    DynamicArrayIterT<FilePartRecord> parts(&file->mFileParts);
    while (FilePartRecord* part = parts.Next())
    {
        // Only a pair with both values 0 asks for the whole file; one nonzero value is enough to
        // search for a single resource.
        if (part->mResourceType != 0 || part->mResourceId != 0)
        {
            u8** found = nullptr;
            for (s32 i = 0; i < mLoadedParts.Size() && !found; ++i)
            {
                u8** handle = mLoadedParts.ItemAt(i);
                const Header* header = Get_Header_49C410(handle);
                // The search stops at the first match, so if the file holds the same pair twice,
                // the earlier one is delivered.
                if (header->mResourceType == part->mResourceType && header->mResourceId == part->mResourceId)
                {
                    found = handle;
                }
            }
            if (!found)
            {
                LOG_ERROR("File part not found id " << part->mResourceId << " type " << part->mResourceType);
                Sys_FatalError("File part not found");
            }
            HandOver(*part, found);
        }
        else
        {
            // The requester gets every handle in file order first, and its callback then runs once
            // for the whole file.
            for (s32 i = 0; i < mLoadedParts.Size(); ++i)
            {
                HandOver(*part, mLoadedParts.ItemAt(i));
            }
        }
        if (part->mCallback)
        {
            // Runs after the hand-over, so the camera already has its handles. The record is still
            // the current file here, so if the callback cancels a camera's requests, the parts
            // being walked are not deleted.
            part->mCallback(part->mCallbackArgument);
        }

        // The callback and its argument are read from the part, so it is removed and deleted only
        // after the call.
        parts.Remove_At_Iter_40CCA0();
        DeleteObject(part);
    }

    // Removed by pointer, not by position, and before the deletion, so the queue is left without a
    // reference to the freed record.
    mFilesPendingLoading.Remove_Item_40CB60(file);
    DeleteFileRecord(file);
    mCurrentFile = nullptr;
}
