// A resource file loaded the way the game loads one: the input is the one file of a level archive,
// requested whole for a camera and read by the resource manager's state machine (one step per
// update, as the frame loop drives it) into the resource heap, where it is checked and split.
// Then the lookups the game makes: every delivered resource by type and id, pairs that are not
// there, a list request that is satisfied at once; then the level change's release (free by type,
// full compaction) and a second load of one resource into the heap that is left. The heap's blocks
// must tile the arena after each step that changes them.

#include "FuzzSupport.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Map/Camera.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace resource_chain_fuzzer {

namespace {

constexpr const char* kArchiveName = "\\CHAIN.LVL;1";
constexpr const char* kArchiveFile = "levels/chain.lvl";
constexpr const char* kFileName = "FUZZ.BAN";

// A directory of one sector with one record; the file starts at sector 1.
constexpr std::size_t kDirectoryBytes = kCdSectorSize;
constexpr std::size_t kRecordsOffset = 32;

// A file read from the archive takes six steps from idle back to idle; a load that the heap has
// room for never needs more.
constexpr int kStepsPerLoad = 6;

using Header = ResourceManager::Header;

ResourceManager* sManager = nullptr;
int sCallbacks = 0;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "resource_chain: %s\n", what);
    std::abort();
}

void PutU32(std::vector<u8>& out, std::size_t offset, u32 value)
{
    for (int i = 0; i < 4; ++i)
    {
        out[offset + static_cast<std::size_t>(i)] = static_cast<u8>(value >> (8 * i));
    }
}

// The input as the only file of an archive, in the stored layout.
void WriteArchive(const std::uint8_t* data, std::size_t size)
{
    static std::vector<u8> archive;
    const std::size_t sectors = (size + kCdSectorSize - 1) / kCdSectorSize;
    archive.assign(kDirectoryBytes + sectors * kCdSectorSize, 0);
    PutU32(archive, 0, static_cast<u32>(kDirectoryBytes));
    PutU32(archive, 16, 1);
    PutU32(archive, 20, static_cast<u32>(kDirectoryBytes / kCdSectorSize));
    std::memcpy(archive.data() + kRecordsOffset, kFileName, std::strlen(kFileName));
    PutU32(archive, kRecordsOffset + 12, 1);
    PutU32(archive, kRecordsOffset + 16, static_cast<u32>(sectors));
    PutU32(archive, kRecordsOffset + 20, static_cast<u32>(size));
    std::memcpy(archive.data() + kDirectoryBytes, data, size);
    Fuzz::WriteScratchFile(kArchiveFile, archive.data(), archive.size());
}

void CountCallback(Camera*)
{
    ++sCallbacks;
}

// A camera as the map keeps one; its destructor releases what it was given.
struct ScopedCamera
{
    ScopedCamera() { camera.ctor_480DD0(); }
    ~ScopedCamera() { camera.dtor_480E00(); }
    Camera camera;
};

// Blocks lie in address order, each inside the arena, each ending where the next begins.
void ExpectTiledHeap(const char* after)
{
    u32 next = 0;
    const std::vector<ResourceHeapBlock> blocks = ResourceHeapBlocks();
    if (blocks.size() > static_cast<std::size_t>(ResourceManager::kHeapItemCount))
    {
        std::fprintf(stderr, "after %s: ", after);
        Broken("more blocks than list items");
    }
    for (const ResourceHeapBlock& block : blocks)
    {
        if (block.mOffset != next || block.mSize < sizeof(Header) || block.mSize % 4 != 0 ||
            block.mSize > ResourceManager::kHeapSize - next)
        {
            std::fprintf(stderr, "after %s: block at %u of %u bytes, expected at %u: ", after, block.mOffset,
                         block.mSize, next);
            Broken("the resource heap's blocks do not tile the arena");
        }
        next += block.mSize;
    }
    if (next != ResourceManager::kHeapSize)
    {
        std::fprintf(stderr, "after %s: blocks end at %u: ", after, next);
        Broken("the resource heap's blocks do not reach the end of the arena");
    }
}

// Runs the queue dry as the update pass does; the heap has room, so it must empty in time.
void LoadQueued(int files)
{
    for (int i = 0; i < kStepsPerLoad * files + 1 && !sManager->mFilesPendingLoading.IsEmpty(); ++i)
    {
        sManager->vUpdate();
    }
    if (!sManager->mFilesPendingLoading.IsEmpty() || sManager->mState != 0)
    {
        Broken("a file the heap has room for did not load");
    }
}

void ExpectFound(u32 type, u32 id)
{
    u8** found = ResourceManager::GetLoadedResource_49C2A0(type, id, 0, 0);
    if (!found)
    {
        Broken("a delivered resource is not found by its type and id");
    }
    const Header* header = ResourceManager::Get_Header_49C410(found);
    if (header->mResourceType != type || header->mResourceId != id)
    {
        Broken("a lookup gave a resource of another type or id");
    }
}

void ExpectAbsentOrExact(u32 type, u32 id)
{
    if (u8** found = ResourceManager::GetLoadedResource_49C2A0(type, id, 0, 0))
    {
        const Header* header = ResourceManager::Get_Header_49C410(found);
        if (header->mResourceType != type || header->mResourceId != id)
        {
            Broken("a lookup gave a resource of another type or id");
        }
    }
}

// Four pairs and the stored count, as the factories keep their lists.
struct PairList
{
    s32 mCount = 0;
    ResourceManager::ResourcesToLoadList_Entry mItems[4] = {};
};

void LoadAndWalk()
{
    if (sLvlArchive_5BC520.Open_Archive_432E80(kArchiveName) != 1)
    {
        Broken("the archive around the input did not open");
    }

    ScopedCamera first;
    sCallbacks = 0;
    sManager->LoadResourceFile_465460(kFileName, &first.camera, &first.camera, &CountCallback, 1);
    LoadQueued(1);
    ExpectTiledHeap("the load");
    if (sCallbacks != 1)
    {
        Broken("a whole-file request was not called back once");
    }

    // Every delivered handle names a block of the heap that lookups find.
    std::set<u32> types;
    PairList list;
    const s32 delivered = first.camera.cameraResources.Size();
    for (s32 i = 0; i < delivered; ++i)
    {
        u8** handle = first.camera.cameraResources.ItemAt(i);
        const Header* header = ResourceManager::Get_Header_49C410(handle);
        const u8* at = reinterpret_cast<const u8*>(header);
        if (at < sResourceHeap_5D29F4 || at + sizeof(Header) > spResourceHeapEnd_AB49F8 ||
            header->mSize > static_cast<std::size_t>(spResourceHeapEnd_AB49F8 - at))
        {
            Broken("a delivered resource lies outside the heap");
        }
        ExpectFound(header->mResourceType, header->mResourceId);
        ExpectAbsentOrExact(header->mResourceType, header->mResourceId ^ 0x80000000u);
        types.insert(header->mResourceType);
        if (list.mCount < 4)
        {
            list.mItems[list.mCount++] = {header->mResourceType, header->mResourceId};
        }
    }
    // The heap's own markers never survive a completed load.
    for (u32 marker : {u32{ResourceManager::Resource_End}, u32{ResourceManager::Resource_Pend}})
    {
        for (u32 id : {0u, 1u})
        {
            if (ResourceManager::GetLoadedResource_49C2A0(marker, id, 0, 0))
            {
                Broken("a heap marker is found as a resource after a load");
            }
        }
    }
    for (u32 type : {u32{ResourceManager::Resource_Anim}, u32{ResourceManager::Resource_Palt},
                     u32{ResourceManager::Resource_Bits}, u32{ResourceManager::Resource_Font}})
    {
        ExpectAbsentOrExact(type, 0);
        ExpectAbsentOrExact(type, 0xFFFFFFFFu);
    }

    // A list of loaded pairs with a target only fills the target.
    ScopedCamera second;
    if (list.mCount > 0)
    {
        sManager->LoadResourcesFromList_465150(kFileName, reinterpret_cast<ResourceManager::ResourcesToLoadList*>(&list),
                                               &second.camera, &second.camera, &CountCallback, 1);
        if (!sManager->mFilesPendingLoading.IsEmpty() || second.camera.cameraResources.Size() != list.mCount)
        {
            Broken("a list of loaded pairs did not fill its target at once");
        }
    }

    // The level change: references go with the cameras, the types are dropped, the heap compacted.
    first.camera.dtor_480E00();
    first.camera.ctor_480DD0();
    second.camera.dtor_480E00();
    second.camera.ctor_480DD0();
    for (u32 type : types)
    {
        ResourceManager::Free_Resource_Of_Type_49C6B0(type);
    }
    ResourceManager::Reclaim_Memory_49C470(0);
    ExpectTiledHeap("the release and compaction");

    // A second load into what the first one left (kept blocks stay where they are). A pair of
    // type 0 and id 0 would ask for the whole file.
    const ResourceManager::ResourcesToLoadList_Entry pair = list.mItems[0];
    if (pair.mResourceType != 0 || pair.mResourceId != 0)
    {
        ScopedCamera third;
        sManager->LoadResource_464EE0(kFileName, pair.mResourceType, pair.mResourceId, &third.camera, nullptr,
                                      nullptr, 1);
        LoadQueued(1);
        ExpectTiledHeap("the second load");
        if (third.camera.cameraResources.Size() != 1)
        {
            Broken("a requested resource was not delivered");
        }
        ExpectFound(pair.mResourceType, pair.mResourceId);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    std::filesystem::create_directories(Fuzz::ScratchFolder() + "/levels");
    const std::string& folder = Fuzz::ScratchFolder();
    if (PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(folder.c_str(), folder.c_str(), folder.c_str()) != 0)
    {
        Broken("the scratch folder is too long a drive path");
    }
    sbEnable_PCOpen_5CA4B0 = 0;

    // The one manager of a game run, outside any object list: only its own steps are driven here.
    static_ObjectIds_init_43EC30();
    ResourceManager::Init_49BCE0();
    sManager = mivo_new<ResourceManager>();
    sManager->ctor_464910();
    pResourceManager_5C1BB0 = sManager;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty file has no sectors: the directory would refuse it before any chain is read.
    if (size == 0)
    {
        return 0;
    }
    ResourceManager::Init_49BCE0();
    WriteArchive(data, size);

    Fuzz::RunOneInput([] { LoadAndWalk(); });

    // A rejected load leaves its request, and perhaps a half-split block, behind: the queue is
    // emptied here and the heap starts afresh with the next input.
    sManager->Shutdown_465610();
    sLvlArchive_5BC520.Free_433130();
    PSX_CD_CloseFile();
    return 0;
}

} // namespace resource_chain_fuzzer
