#include "Resources/LvlArchive.hpp"

#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <strings.h>

LvlArchive sLvlArchive_5BC520;
LvlArchive stru_5C3110;

s32 sbEnable_PCOpen_5CA4B0 = 0;
LvlFileRecord sOpenFileNames_5BC220[32] = {};
s32 sWrappingFileIdx_5BC218 = 0;

namespace {

// The archive's directory layout: a resource header, then these fields.
constexpr u32 kRecordCountOffset = 16;
constexpr u32 kDirectorySectorsOffset = 20;
constexpr u32 kRecordsOffset = 32;
constexpr u32 kUsualDirectorySectors = 5;
constexpr u32 kOpenFileRingSize = 32;

// Type of every directory block, whatever the archive stores there.
constexpr u32 kLvlDirectoryType = 0x446C764C; // "LvlD"

constexpr s8 kCdSetLocation = 2;

void LvlArchive_static_dtor()
{
    sLvlArchive_5BC520.Free_433130();
}

void static_lvl_dtor()
{
    stru_5C3110.Free_433130();
}

u64 SectorsHolding(u64 bytes)
{
    return (bytes + kCdSectorSize - 1) / kCdSectorSize;
}

// Records live in the directory block, read in place; the records are validated at open.
u32 RecordCount(u8** directory)
{
    return directory ? *reinterpret_cast<const u32*>(*directory) : 0;
}

LvlFileRecord* Records(u8** directory)
{
    return reinterpret_cast<LvlFileRecord*>(*directory + (kRecordsOffset - sizeof(ResourceManager::Header)));
}

std::string RecordName(const LvlFileRecord& record)
{
    return std::string(record.mFileName, strnlen(record.mFileName, sizeof(record.mFileName)));
}

[[noreturn]] void ArchiveFault(const char* archiveName, const std::string& fault)
{
    const std::string text = std::string("Level archive ") + archiveName + ": " + fault;
    Sys_FatalError(text.c_str());
}

// Everything later lookups and reads rely on, checked once against the file: the records are
// walked in place and their sectors read with no further checks.
void ValidateDirectory(const char* archiveName, const u8* directory, u32 directorySectors, u64 fileSectors)
{
    const u64 directoryBytes = static_cast<u64>(directorySectors) * kCdSectorSize;
    ByteReader reader(directory, static_cast<std::size_t>(directoryBytes));
    reader.Seek(kRecordCountOffset);
    const u32 count = reader.U32();
    if (kRecordsOffset + static_cast<u64>(count) * sizeof(LvlFileRecord) > directoryBytes)
    {
        std::ostringstream fault;
        fault << count << " file records do not fit in a directory of " << directorySectors << " sectors";
        ArchiveFault(archiveName, fault.str());
    }

    reader.Seek(kRecordsOffset);
    for (u32 i = 0; i < count; ++i)
    {
        LvlFileRecord record;
        reader.Bytes(record.mFileName, sizeof(record.mFileName));
        record.mStartSector = reader.U32();
        record.mSectorCount = reader.U32();
        record.mFileSize = reader.U32();

        std::ostringstream fault;
        fault << "record " << i << " (" << RecordName(record) << ") ";
        if (record.mSectorCount == 0)
        {
            fault << "has 0 sectors";
            ArchiveFault(archiveName, fault.str());
        }
        if (static_cast<u64>(record.mStartSector) + record.mSectorCount > fileSectors)
        {
            fault << "runs past the end of the file: sectors " << record.mStartSector << " to "
                  << static_cast<u64>(record.mStartSector) + record.mSectorCount << " of " << fileSectors;
            ArchiveFault(archiveName, fault.str());
        }
        if (record.mFileSize > static_cast<u64>(record.mSectorCount) * kCdSectorSize)
        {
            fault << "holds " << record.mFileSize << " bytes in " << record.mSectorCount << " sectors";
            ArchiveFault(archiveName, fault.str());
        }
    }
}

// The heap keeps its bookkeeping in the block's header, which the read has just overwritten
// with the archive's first 16 bytes. The directory is no resource: under a stored type such as
// "Anim" lookups would hand it out and the level change's release by type would free it while
// the archive still reads its records, so it always gets a type of its own and the kept flag.
void RestoreDirectoryHeader(ResourceManager::Header* header, u32 blockSize)
{
    header->mSize = blockSize;
    header->mRefCount = 1;
    header->mFlags = ResourceManager::kHeaderKept;
    header->mResourceType = kLvlDirectoryType;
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
    header.Seek(kDirectorySectorsOffset);
    const u32 directorySectors = header.U32();
    if (directorySectors != kUsualDirectorySectors)
    {
        LOG_INFO("Header size in sectors is " << directorySectors);
    }

    const u64 fileSectors = SectorsHolding(static_cast<u64>(fileSize));
    if (directorySectors == 0)
    {
        ArchiveFault(fileName, "directory length of 0 sectors");
    }
    if (directorySectors > fileSectors)
    {
        std::ostringstream fault;
        fault << "directory of " << directorySectors << " sectors is larger than the file (" << fileSectors
              << " sectors)";
        ArchiveFault(fileName, fault.str());
    }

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
    mBaseSector = PSX_CdLoc_To_Pos_4FAE40(&location);
    PSX_CD_File_Seek_4FB1E0(kCdSetLocation, &location);
    const s32 result = PSX_CD_File_Read_4FB210(static_cast<s32>(directorySectors), blockHeader);
    const bool waited = PSX_CD_FileIOWait_4FB260(0) >= 0;
    RestoreDirectoryHeader(blockHeader, blockSize);
    if (!waited)
    {
        ResourceManager::FreeResource_49C330(directory);
        return 0;
    }

    ValidateDirectory(fileName, reinterpret_cast<const u8*>(blockHeader), directorySectors, fileSectors);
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
    const bool isStream = length >= 4 && strcasecmp(fileName + length - 4, ".STR") == 0;
    if (!isStream && sbEnable_PCOpen_5CA4B0)
    {
        const s32 handle = File_pc_open_4FA2C0(fileName, 0);
        if (handle < 0)
        {
            return nullptr;
        }
        LvlFileRecord* slot = &sOpenFileNames_5BC220[static_cast<u32>(sWrappingFileIdx_5BC218) % kOpenFileRingSize];
        sWrappingFileIdx_5BC218 = static_cast<s32>(static_cast<u32>(sWrappingFileIdx_5BC218) + 1);
        std::strncpy(slot->mFileName, fileName, sizeof(slot->mFileName));
        slot->mStartSector = 0;
        const s32 bytes = File_seek_4FA490(handle, 0, 2);
        // A failed seek is a file of nothing.
        slot->mFileSize = bytes > 0 ? static_cast<u32>(bytes) : 0;
        slot->mSectorCount = static_cast<u32>(SectorsHolding(slot->mFileSize));
        File_close_4FA530(handle);
        return slot;
    }

    const u32 count = RecordCount(mDirectory);
    for (u32 i = 0; i < count; ++i)
    {
        LvlFileRecord& record = Records(mDirectory)[i];
        if (std::strncmp(fileName, record.mFileName, sizeof(record.mFileName)) == 0)
        {
            return &record;
        }
    }
    LOG_ERROR("Couldn't find " << fileName << " in LVL");
    return nullptr;
}

s32 LvlArchive::Read_File_433070(const char* fileName, void* buffer)
{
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
    const u64 end = static_cast<u64>(static_cast<u32>(mBaseSector)) + record->mStartSector + record->mSectorCount;
    if (fileSize < 0 || mBaseSector < 0 || end > SectorsHolding(static_cast<u64>(fileSize)))
    {
        LOG_ERROR("Record " << RecordName(*record) << " lies outside the open archive");
        return 0;
    }

    CdlLOC location = {};
    PSX_Pos_To_CdLoc_4FADD0(static_cast<s32>(mBaseSector + record->mStartSector), &location);
    PSX_CD_File_Seek_4FB1E0(kCdSetLocation, &location);
    const s32 result = PSX_CD_File_Read_4FB210(static_cast<s32>(record->mSectorCount), buffer);
    if (PSX_CD_FileIOWait_4FB260(0) < 0)
    {
        return 0;
    }
    return result;
}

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
    std::atexit(&LvlArchive_static_dtor);
}

void static_lvl_init_480350()
{
    std::atexit(&static_lvl_dtor);
}
