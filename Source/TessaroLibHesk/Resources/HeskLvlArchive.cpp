#include "Resources/HeskLvlArchive.hpp"

#include "Core/ByteReader.hpp"
#include "Logging/Logging.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace Hesk {

LvlArchive sLvlArchive_4FFD60;
LvlArchive stru_507C90;

namespace {

constexpr u32 kUsualHeaderSectors = 5;
constexpr s32 kHeaderReadAttempts = 32;
constexpr s8 kCdSetLocation = 2;

void dtor_static_41BBB0()
{
    sLvlArchive_4FFD60.Free_41BEB0();
}

void dtor_static_443E80()
{
    stru_507C90.Free_41BEB0();
}

// The header is read in place: its record count is the first word of the block's data, the
// records follow 16 bytes later.
u32 RecordCount(u8** header)
{
    return header ? *reinterpret_cast<const u32*>(*header) : 0;
}

LvlFileRecord* Records(u8** header)
{
    return reinterpret_cast<LvlFileRecord*>(*header + (kLvlRecordsOffset - sizeof(ResourceHeader)));
}

bool ReadSectorsAt(s32 sector, s32 count, void* buffer)
{
    CdlLOC location = {};
    PSX_Pos_To_CdLoc_4FADD0(sector, &location);
    PSX_CD_File_Seek_4FB1E0(kCdSetLocation, &location);
    PSX_CD_File_Read_4FB210(count, buffer);
    return PSX_CD_FileIOWait_4FB260(0) >= 0;
}

// What the first sector says must agree with itself and with the file before the header area
// is read into the heap: its first word becomes the heap block's size.
void CheckFirstSector(const char* fileName, const u8* firstSector, u64 fileSectors)
{
    ByteReader reader(firstSector, kCdSectorSize);
    const u32 headerBytes = reader.U32();
    reader.Seek(kLvlDirectorySectorsOffset);
    const u32 headerSectors = reader.U32();

    std::ostringstream fault;
    if (headerSectors == 0)
    {
        fault << "header area of 0 sectors";
    }
    else if (headerSectors > fileSectors)
    {
        fault << "header area of " << headerSectors << " sectors is larger than the file (" << fileSectors
              << " sectors)";
    }
    else if (static_cast<u64>(headerSectors) * kCdSectorSize > ResourceManager::kHeapSize)
    {
        fault << "header area of " << headerSectors << " sectors is larger than the resource heap";
    }
    else if (headerBytes != headerSectors * static_cast<u32>(kCdSectorSize))
    {
        fault << "first word " << headerBytes << " is not the header area's size of " << headerSectors << " x "
              << kCdSectorSize << " bytes";
    }
    else
    {
        return;
    }
    LvlArchiveFault(fileName, fault.str());
}

} // namespace

void LvlArchive::ctor_static_41BBA0()
{
    std::atexit(&dtor_static_41BBB0);
}

void LvlArchive::ctor_static_443E70()
{
    std::atexit(&dtor_static_443E80);
}

bool LvlArchive::OpenArchive(const char* fileName, s32 /*position*/)
{
    // The header of an archive opened before would otherwise stay in the heap with no handle left
    // to release it.
    Free_41BEB0();
    if (!fileName)
    {
        return false;
    }

    PSX_CD_OpenFile_4FAE80(fileName, 1);

    u8 firstSector[kCdSectorSize] = {};
    const s64 fileSize = PSX_CD_OpenFileSize();
    // A short first sector reads as zeros, so the read's result alone cannot tell.
    if (!ReadSectorsAt(0, 1, firstSector) || fileSize < kCdSectorSize)
    {
        LOG_ERROR("Failed to read first 2048 bytes of " << fileName);
        return false;
    }

    const u64 fileSectors = LvlSectorsHolding(static_cast<u64>(fileSize));
    CheckFirstSector(fileName, firstSector, fileSectors);
    ByteReader reader(firstSector, sizeof(firstSector));
    reader.Seek(kLvlDirectorySectorsOffset);
    const u32 headerSectors = reader.U32();
    const s32 headerBytes = static_cast<s32>(headerSectors * kCdSectorSize);

    u8** header = ResourceManager::Allocate_New_Block_454FE0(headerBytes, ResourceManager::eFirstFit);
    if (!header)
    {
        LOG_ERROR("No room in the resource heap for the " << headerBytes << "-byte header of " << fileName);
        return false;
    }
    ResourceHeader* blockHeader = ResourceManager::Get_Header_455620(header);
    // The allocator may hand out a few bytes more than asked; the heap must keep its own size.
    const u32 blockSize = blockHeader->mSize;
    RestoreDirectoryHeader(blockHeader, blockSize);
    mHeaderHandle = header;

    if (headerSectors != kUsualHeaderSectors)
    {
        LOG_INFO("Header size in sectors is " << headerSectors);
    }
    mBaseSector = 0;

    for (s32 attempt = 0; attempt < kHeaderReadAttempts; ++attempt)
    {
        const bool read = ReadSectorsAt(0, static_cast<s32>(headerSectors), blockHeader);
        RestoreDirectoryHeader(blockHeader, blockSize);
        if (read)
        {
            ValidateLvlDirectory(fileName, reinterpret_cast<const u8*>(blockHeader), headerSectors, fileSectors,
                                 LvlEmptyRecords::kAllowed);
            return true;
        }
    }
    LOG_ERROR("Exit in OpenArchive_41BC60");
    return false;
}

LvlFileRecord* LvlArchive::Find_File_Record_41BED0(const char* fileName)
{
    const u32 count = RecordCount(mHeaderHandle);
    if (count == 0)
    {
        LOG_ERROR("Couldn't find " << fileName << " in LVL because the LVL is empty");
        return nullptr;
    }
    LvlFileRecord* records = Records(mHeaderHandle);
    for (u32 i = 0; i < count; ++i)
    {
        if (LvlFileRecord_NameMatches(records[i], fileName))
        {
            return &records[i];
        }
    }
    LOG_WARNING("Couldn't find " << fileName << " in LVL");
    return nullptr;
}

s16 LvlArchive::Read_File_41BE40(const LvlFileRecord* record, void* buffer)
{
    if (!record || !buffer)
    {
        return 0;
    }
    // Records were checked against their own archive; the drive may hold another one by now, so
    // the sectors are held to the current file as well.
    const s64 fileSize = PSX_CD_OpenFileSize();
    const u64 end = static_cast<u64>(static_cast<u32>(mBaseSector)) + record->mStartSector + record->mSectorCount;
    if (fileSize < 0)
    {
        return 0;
    }
    if (mBaseSector < 0 || end > LvlSectorsHolding(static_cast<u64>(fileSize)))
    {
        LOG_ERROR("Record " << LvlFileRecord_Name(*record) << " lies outside the current archive file");
        return 0;
    }
    return ReadSectorsAt(mBaseSector + static_cast<s32>(record->mStartSector), static_cast<s32>(record->mSectorCount),
                         buffer)
               ? 1
               : 0;
}

s16 LvlArchive::Free_41BEB0()
{
    if (mHeaderHandle)
    {
        ResourceManager::FreeResource_455550(mHeaderHandle);
        mHeaderHandle = nullptr;
    }
    return 0;
}

} // namespace Hesk
