/*
 * Opens a level archive and reads files out of it by name. Opening checks the first sector, loads
 * the whole directory into one resource heap block and keeps its handle; lookups then search that
 * block in place, and reads turn a record into a sector range of the drive's current file. Reads
 * therefore depend on the archive still being the file open on the drive. Freeing the directory
 * ends the use of any record pointer taken from it.
 */
#include "Resources/LvlArchive.hpp"

#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlDirectory.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <strings.h>

LvlArchive sLvlArchive_5BC520;
LvlArchive stru_5C3110;

s32 sbEnable_PCOpen_5CA4B0 = 0;
// Records made for loose files live here rather than in a directory. The ring has 32 slots, so a
// returned pointer keeps its contents only until 32 more such lookups have been made.
LvlFileRecord sOpenFileNames_5BC220[32] = {};
s32 sWrappingFileIdx_5BC218 = 0;

namespace {

constexpr u32 kUsualDirectorySectors = 5;
constexpr u32 kOpenFileRingSize = 32;

constexpr s8 kCdSetLocation = 2;

void LvlArchive_static_dtor()
{
    sLvlArchive_5BC520.Free_433130();
}

void static_lvl_dtor()
{
    stru_5C3110.Free_433130();
}

// Records live in the directory block, read in place; the records are validated at open.
u32 RecordCount(u8** directory)
{
    // No directory counts as no records, so a search on a closed archive ends before Records would
    // follow a null handle.
    return directory ? *reinterpret_cast<const u32*>(*directory) : 0;
}

LvlFileRecord* Records(u8** directory)
{
    // The record offset counts from the start of the file, but the handle points just past the
    // block header, which covers the file's first bytes. The header's size is taken off to make up
    // for that.
    return reinterpret_cast<LvlFileRecord*>(*directory + (kLvlRecordsOffset - sizeof(ResourceManager::Header)));
}

} // namespace

s32 LvlArchive::Open_Archive_432E80(const char* fileName)
{
    // The directory of an archive opened before would otherwise stay in the heap with no handle
    // left to release it; its archive is no longer the drive's current file either.
    Free_433130();
    if (!fileName)
    {
        return 0;
    }
    // No separator is added, so the name must bring its own: "/A.LVL" is tried as "levels/A.LVL"
    // first and then as given.
    const std::string underLevels = std::string("levels") + fileName;
    if (!PSX_CD_OpenFile_4FAE80(underLevels.c_str(), 1) && !PSX_CD_OpenFile_4FAE80(fileName, 1))
    {
        return 0;
    }

    u8 firstSector[kCdSectorSize] = {};
    CdlLOC location = {};
    PSX_Pos_To_CdLoc_4FADD0(0, &location);
    PSX_CD_File_Seek_4FB1E0(kCdSetLocation, &location);
    const s32 firstRead = PSX_CD_File_Read_4FB210(1, firstSector);
    // A short first sector reads as zeros, so the read's result alone cannot tell.
    const s64 fileSize = PSX_CD_OpenFileSize();
    if (!firstRead || PSX_CD_FileIOWait_4FB260(0) < 0 || fileSize < kCdSectorSize)
    {
        LOG_ERROR("Failed to read first 2048 bytes of " << fileName);
        return 0;
    }

    ByteReader header(firstSector, sizeof(firstSector));
    header.Seek(kLvlDirectorySectorsOffset);
    const u32 directorySectors = header.U32();
    if (directorySectors != kUsualDirectorySectors)
    {
        LOG_INFO("Header size in sectors is " << directorySectors);
    }

    const u64 fileSectors = LvlSectorsHolding(static_cast<u64>(fileSize));
    if (directorySectors == 0)
    {
        LvlArchiveFault(fileName, "directory length of 0 sectors");
    }
    if (directorySectors > fileSectors)
    {
        std::ostringstream fault;
        fault << "directory of " << directorySectors << " sectors is larger than the file (" << fileSectors
              << " sectors)";
        LvlArchiveFault(fileName, fault.str());
    }

    // Multiplied in 64 bits so that a huge sector count cannot wrap to a small size. The usual 5
    // sectors make 10240 bytes. The heap limit is tested before the size is narrowed for the
    // allocator.
    const u64 directoryBytes = static_cast<u64>(directorySectors) * kCdSectorSize;
    u8** directory = nullptr;
    if (directoryBytes <= ResourceManager::kHeapSize)
    {
        directory =
            ResourceManager::Allocate_New_Block_49BFB0(static_cast<s32>(directoryBytes), ResourceManager::eFirstFit);
    }
    if (!directory)
    {
        LOG_ERROR("No room in the resource heap for the " << directoryBytes << "-byte directory of " << fileName);
        return 0;
    }

    ResourceManager::Header* blockHeader = ResourceManager::Get_Header_49C410(directory);
    // The allocator may hand out a few bytes more than asked; the heap must keep its own size.
    const u32 blockSize = blockHeader->mSize;

    PSX_Pos_To_CdLoc_4FADD0(0, &location);
    // Record start sectors count from this position.
    mBaseSector = PSX_CdLoc_To_Pos_4FAE40(&location);
    PSX_CD_File_Seek_4FB1E0(kCdSetLocation, &location);
    // The read starts at the block header and not at its data, which lets the directory fill the
    // block from its first byte without a second buffer.
    const s32 result = PSX_CD_File_Read_4FB210(static_cast<s32>(directorySectors), blockHeader);
    const bool waited = PSX_CD_FileIOWait_4FB260(0) >= 0;
    // The header is restored before the result is looked at: the failure path frees the block, and
    // the heap needs a valid header for that.
    RestoreDirectoryHeader(blockHeader, blockSize);
    if (!waited)
    {
        ResourceManager::FreeResource_49C330(directory);
        return 0;
    }

    ValidateLvlDirectory(fileName, reinterpret_cast<const u8*>(blockHeader), directorySectors, fileSectors,
                         LvlEmptyRecords::kRefused);
    // The handle is stored only after validation, so lookups do not see an unchecked directory.
    mDirectory = directory;
    return result;
}

LvlFileRecord* LvlArchive::Find_File_Record_433160(const char* fileName)
{
    if (!fileName)
    {
        return nullptr;
    }

    const std::size_t length = std::strlen(fileName);
    // The suffix is compared without regard to case. Streams are looked up in the archive even
    // when loose files are enabled.
    const bool isStream = length >= 4 && strcasecmp(fileName + length - 4, ".STR") == 0;
    if (!isStream && sbEnable_PCOpen_5CA4B0)
    {
        const s32 handle = File_pc_open_4FA2C0(fileName, 0);
        if (handle < 0)
        {
            return nullptr;
        }
        // The counter runs on and wraps as unsigned, and the remainder picks the slot: lookup 33
        // reuses slot 0.
        LvlFileRecord* slot = &sOpenFileNames_5BC220[static_cast<u32>(sWrappingFileIdx_5BC218) % kOpenFileRingSize];
        sWrappingFileIdx_5BC218 = static_cast<s32>(static_cast<u32>(sWrappingFileIdx_5BC218) + 1);
        // A name that fills the whole field is stored without a terminating zero, so the field
        // must be read with its length in mind.
        std::strncpy(slot->mFileName, fileName, sizeof(slot->mFileName));
        slot->mStartSector = 0;
        const s32 bytes = File_seek_4FA490(handle, 0, 2);
        // A failed seek is a file of nothing.
        slot->mFileSize = bytes > 0 ? static_cast<u32>(bytes) : 0;
        slot->mSectorCount = static_cast<u32>(LvlSectorsHolding(slot->mFileSize));
        File_close_4FA530(handle);
        return slot;
    }

    const u32 count = RecordCount(mDirectory);
    for (u32 i = 0; i < count; ++i)
    {
        LvlFileRecord& record = Records(mDirectory)[i];
        if (LvlFileRecord_NameMatches(record, fileName))
        {
            return &record;
        }
    }
    LOG_ERROR("Couldn't find " << fileName << " in LVL");
    return nullptr;
}

s32 LvlArchive::Read_File_433070(const char* fileName, void* buffer)
{
    // A name that is not found gives a null record, which the other overload turns into 0.
    return Read_File_4330A0(Find_File_Record_433160(fileName), buffer);
}

s32 LvlArchive::Read_File_4330A0(LvlFileRecord* record, void* buffer)
{
    if (!record || !buffer || !mDirectory || record->mSectorCount == 0)
    {
        return 0;
    }
    // Directory records were checked against the file at open; a record from elsewhere is held
    // to the same bounds.
    const s64 fileSize = PSX_CD_OpenFileSize();
    // Added in 64 bits so that large values cannot wrap past the check. With base 0, start 10 and
    // 3 sectors the end is 13, and the file must hold at least 13 sectors.
    const u64 end = static_cast<u64>(static_cast<u32>(mBaseSector)) + record->mStartSector + record->mSectorCount;
    if (fileSize < 0 || mBaseSector < 0 || end > LvlSectorsHolding(static_cast<u64>(fileSize)))
    {
        LOG_ERROR("Record " << LvlFileRecord_Name(*record) << " lies outside the open archive");
        return 0;
    }

    CdlLOC location = {};
    PSX_Pos_To_CdLoc_4FADD0(static_cast<s32>(mBaseSector + record->mStartSector), &location);
    PSX_CD_File_Seek_4FB1E0(kCdSetLocation, &location);
    // Whole sectors are read, so the buffer needs room for mSectorCount times the sector size,
    // which can exceed mFileSize.
    const s32 result = PSX_CD_File_Read_4FB210(static_cast<s32>(record->mSectorCount), buffer);
    if (PSX_CD_FileIOWait_4FB260(0) < 0)
    {
        return 0;
    }
    return result;
}

// Clearing the handle makes a repeated call harmless, which matters because both reopening and the
// exit handlers call this.
s32 LvlArchive::Free_433130()
{
    if (mDirectory)
    {
        ResourceManager::FreeResource_49C330(mDirectory);
        mDirectory = nullptr;
    }
    return 0;
}

s32 File_pc_open_4FA2C0(const char* /*fileName*/, s32 /*mode*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s32 File_seek_4FA490(s32 /*handle*/, s32 /*offset*/, s32 /*origin*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s32 File_close_4FA530(s32 /*handle*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

void LvlArchive_Static_init_432E00()
{
    // Registers the release of this archive's directory for normal program exit. Each call
    // registers it once more.
    std::atexit(&LvlArchive_static_dtor);
}

void static_lvl_init_480350()
{
    std::atexit(&static_lvl_dtor);
}
