#pragma once

#include "Core/Types.hpp"
#include "Resources/ResourceHeader.hpp"

#include <string>

// What both games' level archives share: the 24-byte file record, its name comparison, the check
// of a directory read into the heap, and the heap header the directory block keeps.

// One file of a level archive's directory, 24 bytes as stored.
struct LvlFileRecord
{
    char mFileName[12]; // NUL-padded, not terminated at 12 characters
    u32 mStartSector;   // relative to the archive's first sector
    u32 mSectorCount;
    u32 mFileSize;
};
static_assert(sizeof(LvlFileRecord) == 24);

// The directory's layout: a resource header, the record count, the directory's sector count, then
// the records.
inline constexpr u32 kLvlRecordCountOffset = 16;
inline constexpr u32 kLvlDirectorySectorsOffset = 20;
inline constexpr u32 kLvlRecordsOffset = 32;

// Type of every directory block, whatever the archive stores there.
inline constexpr u32 kLvlDirectoryType = 0x446C764C; // "LvlD"

// Whole 2048-byte sectors needed for bytes.
inline u64 LvlSectorsHolding(u64 bytes)
{
    return (bytes + 2047) / 2048;
}

// Compares at most the record's 12 characters, case-sensitively: a longer name matches on its
// first 12.
bool LvlFileRecord_NameMatches(const LvlFileRecord& record, const char* name);
std::string LvlFileRecord_Name(const LvlFileRecord& record);

// Ends the program through the fatal-error box naming the archive and the fault.
[[noreturn]] void LvlArchiveFault(const char* archiveName, const std::string& fault);

enum class LvlEmptyRecords
{
    kRefused,
    kAllowed,
};

// Everything later lookups and reads rely on, checked once against the file: the records are
// walked in place and their sectors read with no further checks. Fatal on any fault.
void ValidateLvlDirectory(const char* archiveName, const u8* directory, u32 directorySectors, u64 fileSectors,
                          LvlEmptyRecords emptyRecords);

// The heap keeps its bookkeeping in the block's header, which the read has just overwritten
// with the archive's first 16 bytes. The directory is no resource: under a stored type such as
// "Anim" lookups would hand it out and the level change's release by type would free it while
// the archive still reads its records, so it always gets a type of its own and the kept flag.
void RestoreDirectoryHeader(ResourceHeader* header, u32 blockSize);
