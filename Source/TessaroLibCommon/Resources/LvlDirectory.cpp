/*
 * Checks the directory of a level archive against the sizes of the directory and the file, and
 * reports the first bad record as a fatal error naming the archive. Small helpers compare and
 * extract record names, and another rewrites the resource header of a directory block.
 */
#include "Resources/LvlDirectory.hpp"

#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/ResourceHeap.hpp"

#include <cstring>
#include <sstream>

bool LvlFileRecord_NameMatches(const LvlFileRecord& record, const char* name)
{
    // Compares at most the field's length, so a name filling the field needs no terminator, and a
    // longer name matches if its leading part does. Case matters.
    return std::strncmp(name, record.mFileName, sizeof(record.mFileName)) == 0;
}

std::string LvlFileRecord_Name(const LvlFileRecord& record)
{
    return std::string(record.mFileName, strnlen(record.mFileName, sizeof(record.mFileName)));
}

void LvlArchiveFault(const char* archiveName, const std::string& fault)
{
    const std::string text = std::string("Level archive ") + archiveName + ": " + fault;
    Sys_FatalError(text.c_str());
}

void ValidateLvlDirectory(const char* archiveName, const u8* directory, u32 directorySectors, u64 fileSectors,
                          LvlEmptyRecords emptyRecords)
{
    const u64 directoryBytes = static_cast<u64>(directorySectors) * kCdSectorSize;
    ByteReader reader(directory, static_cast<std::size_t>(directoryBytes));
    reader.Seek(kLvlRecordCountOffset);
    const u32 count = reader.U32();
    // Widened to 64 bits so that a huge count cannot wrap round and pass. This bound keeps the
    // reads below inside the directory; a count of 0 passes and checks no records.
    if (kLvlRecordsOffset + static_cast<u64>(count) * sizeof(LvlFileRecord) > directoryBytes)
    {
        std::ostringstream fault;
        fault << count << " file records do not fit in a directory of " << directorySectors << " sectors";
        LvlArchiveFault(archiveName, fault.str());
    }

    reader.Seek(kLvlRecordsOffset);
    for (u32 i = 0; i < count; ++i)
    {
        LvlFileRecord record;
        // These reads follow the stored field order and must stay in step with
        // sizeof(LvlFileRecord), which the bound above uses.
        reader.Bytes(record.mFileName, sizeof(record.mFileName));
        record.mStartSector = reader.U32();
        record.mSectorCount = reader.U32();
        record.mFileSize = reader.U32();

        std::ostringstream fault;
        fault << "record " << i << " (" << LvlFileRecord_Name(record) << ") ";
        if (record.mSectorCount == 0 && emptyRecords == LvlEmptyRecords::kRefused)
        {
            fault << "has 0 sectors";
            LvlArchiveFault(archiveName, fault.str());
        }
        // The end is exclusive: in a file of 100 sectors, start 90 with 10 sectors passes and
        // start 91 fails.
        if (static_cast<u64>(record.mStartSector) + record.mSectorCount > fileSectors)
        {
            fault << "runs past the end of the file: sectors " << record.mStartSector << " to "
                  << static_cast<u64>(record.mStartSector) + record.mSectorCount << " of " << fileSectors;
            LvlArchiveFault(archiveName, fault.str());
        }
        // The last sector may be partly filled, but a record with 0 sectors, where allowed, must
        // also have size 0.
        if (record.mFileSize > static_cast<u64>(record.mSectorCount) * kCdSectorSize)
        {
            fault << "holds " << record.mFileSize << " bytes in " << record.mSectorCount << " sectors";
            LvlArchiveFault(archiveName, fault.str());
        }
    }
}

void RestoreDirectoryHeader(ResourceHeader* header, u32 blockSize)
{
    header->mSize = blockSize;
    header->mRefCount = 1;
    // Assigned rather than combined, so earlier flags are lost.
    header->mFlags = kResourceHeaderKept;
    header->mResourceType = kLvlDirectoryType;
}
