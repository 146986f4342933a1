// A level archive read the way the game reads one: opened on the emulated CD drive (its directory
// goes into the resource heap), every file the directory names looked up and read whole, a name it
// may not hold looked up, a made-up record read, then all of it again after the level change's
// release of animations and palettes has let another block take the room it frees, and the archive
// closed. What the reads give is compared with the archive's own bytes, and the heap must be empty
// again once the archive is closed.

#include "FuzzSupport.hpp"

#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace level_archive_fuzzer {

namespace {

// The level table's form of a name: leading backslash, version suffix. The drive looks under
// "levels" first, which is where the input is written.
constexpr const char* kArchiveName = "\\FUZZ.LVL;1";
constexpr const char* kArchiveFile = "levels/fuzz.lvl";

constexpr std::size_t kCountOffset = 16;
constexpr std::size_t kRecordsOffset = 32;
constexpr std::size_t kRecordSize = 24;
constexpr std::size_t kNameLength = 12;

// A reader result that contradicts the bytes it read from: a finding, not a rejected input.
[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "level_archive: %s\n", what);
    std::abort();
}

u32 LoadU32(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    if (offset + 4 > size)
    {
        return 0;
    }
    return static_cast<u32>(data[offset]) | static_cast<u32>(data[offset + 1]) << 8 |
           static_cast<u32>(data[offset + 2]) << 16 | static_cast<u32>(data[offset + 3]) << 24;
}

std::size_t SectorsHolding(std::size_t bytes)
{
    return (bytes + kCdSectorSize - 1) / kCdSectorSize;
}

// The bytes a read of sectors from start must give: the file's, then zeros past its end.
void ExpectFileBytes(const std::vector<u8>& read, u32 startSector, const std::uint8_t* data, std::size_t size)
{
    const std::size_t from = static_cast<std::size_t>(startSector) * kCdSectorSize;
    const std::size_t held = from < size ? std::min(size - from, read.size()) : 0;
    if (held > 0 && std::memcmp(read.data(), data + from, held) != 0)
    {
        Broken("a read gave other bytes than the archive holds");
    }
    if (std::any_of(read.begin() + static_cast<std::ptrdiff_t>(held), read.end(), [](u8 b) { return b != 0; }))
    {
        Broken("a read past the end of the archive gave other bytes than zeros");
    }
}

// What the directory search must give for a name: a record of this directory equal to it.
void ExpectDirectoryRecord(const LvlArchive& archive, const LvlFileRecord* record, const char* name)
{
    const u8* records = *archive.mDirectory + (kRecordsOffset - sizeof(ResourceManager::Header));
    const u32 count = *reinterpret_cast<const u32*>(*archive.mDirectory);
    const u8* at = reinterpret_cast<const u8*>(record);
    if (at < records || at >= records + static_cast<std::size_t>(count) * kRecordSize ||
        (at - records) % kRecordSize != 0)
    {
        Broken("a lookup gave a record outside the directory");
    }
    if (std::strncmp(name, record->mFileName, kNameLength) != 0)
    {
        Broken("a lookup gave a record of another name");
    }
}

void ReadRecord(LvlArchive& archive, LvlFileRecord* record, const std::uint8_t* data, std::size_t size)
{
    const u64 end = static_cast<u64>(record->mStartSector) + record->mSectorCount;
    if (record->mSectorCount == 0 || end > SectorsHolding(size) ||
        record->mFileSize > static_cast<u64>(record->mSectorCount) * kCdSectorSize)
    {
        Broken("the directory kept a record that does not fit the archive");
    }
    // Sized as the reader requires: whole sectors, never more.
    std::vector<u8> buffer(static_cast<std::size_t>(record->mSectorCount) * kCdSectorSize, 0xCD);
    if (archive.Read_File_4330A0(record, buffer.data()) != 1)
    {
        Broken("a record the directory holds could not be read");
    }
    ExpectFileBytes(buffer, record->mStartSector, data, size);
}

// A record the caller made up is held to the archive's bounds: one that runs past the end must be
// refused before anything is written to a buffer that holds only one sector.
void ReadForeignRecord(LvlArchive& archive, const std::uint8_t* data, std::size_t size)
{
    if (size < kCdSectorSize + kRecordSize)
    {
        return;
    }
    LvlFileRecord record = {};
    std::memcpy(record.mFileName, "FOREIGN", 7);
    record.mStartSector = LoadU32(data, size, size - 12);
    record.mSectorCount = LoadU32(data, size, size - 8) % 4096;
    record.mFileSize = LoadU32(data, size, size - 4);

    const u64 end = static_cast<u64>(record.mStartSector) + record.mSectorCount;
    const bool inside = record.mSectorCount > 0 && end <= SectorsHolding(size);
    std::vector<u8> buffer(inside ? static_cast<std::size_t>(record.mSectorCount) * kCdSectorSize : kCdSectorSize, 0);
    const s32 result = archive.Read_File_4330A0(&record, buffer.data());
    if (!inside && result != 0)
    {
        Broken("a record past the end of the archive was read");
    }
    if (inside)
    {
        if (result != 1)
        {
            Broken("a record inside the archive could not be read");
        }
        ExpectFileBytes(buffer, record.mStartSector, data, size);
    }
}

void ReadEveryFile(LvlArchive& archive, const std::uint8_t* data, std::size_t size)
{
    const u32 count = LoadU32(data, size, kCountOffset);
    for (u32 i = 0; i < count; ++i)
    {
        const std::size_t at = kRecordsOffset + static_cast<std::size_t>(i) * kRecordSize;
        const char* stored = reinterpret_cast<const char*>(data + at);
        const std::string name(stored, strnlen(stored, kNameLength));

        LvlFileRecord* record = archive.Find_File_Record_433160(name.c_str());
        if (!record)
        {
            Broken("a name the directory holds was not found");
        }
        ExpectDirectoryRecord(archive, record, name.c_str());
        ReadRecord(archive, record, data, size);
    }

    // By name, as the sound-bank loader reads; absent names read nothing.
    const char* const kMaybeAbsent = "ABSENT.BND";
    LvlFileRecord* record = archive.Find_File_Record_433160(kMaybeAbsent);
    if (record)
    {
        ExpectDirectoryRecord(archive, record, kMaybeAbsent);
        std::vector<u8> buffer(static_cast<std::size_t>(record->mSectorCount) * kCdSectorSize, 0);
        if (archive.Read_File_433070(kMaybeAbsent, buffer.data()) != 1)
        {
            Broken("a name the directory holds could not be read");
        }
        ExpectFileBytes(buffer, record->mStartSector, data, size);
    }
    else
    {
        u8 untouched[kCdSectorSize] = {};
        if (archive.Read_File_433070(kMaybeAbsent, untouched) != 0)
        {
            Broken("a name the directory does not hold was read");
        }
    }

    ReadForeignRecord(archive, data, size);
}

// The level change drops every animation and palette while the new level's archive is open, and
// the next file read may take the room they leave: the directory must stay the archive's.
void ReadAfterLevelChangeRelease(LvlArchive& archive, const std::uint8_t* data, std::size_t size)
{
    const u32 directoryBytes = ResourceManager::Get_Header_49C410(archive.mDirectory)->mSize;
    ResourceManager::Free_Resource_Of_Type_49C6B0(ResourceManager::Resource_Anim);
    ResourceManager::Free_Resource_Of_Type_49C6B0(ResourceManager::Resource_Palt);
    ResourceManager::Reclaim_Memory_49C470(0);

    u8** next = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Bits, 1, directoryBytes);
    if (!next)
    {
        Broken("no room for a file beside the directory");
    }
    std::memset(*next, 0xFF, directoryBytes);
    ReadEveryFile(archive, data, size);
    ResourceManager::FreeResource_49C330(next);
}

// Blocks tile the arena in address order; once the archive is closed every one is free.
void ExpectEmptyHeap()
{
    u32 next = 0;
    for (const ResourceHeapBlock& block : ResourceHeapBlocks())
    {
        if (block.mOffset != next || block.mSize < sizeof(ResourceManager::Header) ||
            block.mSize > ResourceManager::kHeapSize - next)
        {
            Broken("the resource heap's blocks do not tile the arena");
        }
        if (block.mType != ResourceManager::Resource_Free)
        {
            Broken("a closed archive left a block in the resource heap");
        }
        next += block.mSize;
    }
    if (next != ResourceManager::kHeapSize)
    {
        Broken("the resource heap's blocks do not reach the end of the arena");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    std::filesystem::create_directories(Fuzz::ScratchFolder() + "/levels");
    // Every place the drive looks is the scratch folder, so nothing outside it can be opened.
    const std::string& folder = Fuzz::ScratchFolder();
    if (PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(folder.c_str(), folder.c_str(), folder.c_str()) != 0)
    {
        Broken("the scratch folder is too long a drive path");
    }
    sbEnable_PCOpen_5CA4B0 = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResourceManager::Init_49BCE0();
    Fuzz::WriteScratchFile(kArchiveFile, data, size);

    LvlArchive archive;
    bool opened = false;
    bool finished = false;
    Fuzz::RunOneInput([&] {
        opened = archive.Open_Archive_432E80(kArchiveName) == 1;
        if (opened)
        {
            ReadEveryFile(archive, data, size);
            ReadAfterLevelChangeRelease(archive, data, size);
        }
        finished = true;
    });

    archive.Free_433130();
    // An archive rejected while its directory was checked leaves the directory's block behind:
    // the game ends there, and the next input starts from a fresh heap.
    if (opened || finished)
    {
        ExpectEmptyHeap();
    }
    PSX_CD_CloseFile();
    return 0;
}

} // namespace level_archive_fuzzer
