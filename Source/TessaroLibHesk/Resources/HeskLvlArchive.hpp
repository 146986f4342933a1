#pragma once

#include "Core/Types.hpp"
#include "Resources/LvlDirectory.hpp"

namespace Hesk {

using LvlFileRecord = ::LvlFileRecord;

// A level archive on the emulated CD: its header area (the directory) in a heap block, and the
// sector the archive starts at. Opening an archive makes its file the drive's current file, so
// only the archive opened last can be read.
class LvlArchive
{
public:
    // Register the exit-time release of sLvlArchive_4FFD60 and of stru_507C90.
    static void ctor_static_41BBA0();
    static void ctor_static_443E70();

    // True when the header is in memory. position is unused. A header held from an earlier open is
    // released first. A malformed header is fatal, naming the archive and the fault.
    bool OpenArchive(const char* fileName, s32 position);
    // The record of that name (at most 12 characters compared, case-sensitively), or null; a
    // closed archive answers as an empty one.
    LvlFileRecord* Find_File_Record_41BED0(const char* fileName);
    // 1 when the record's sectors were read into buffer, which must hold them; else 0.
    s16 Read_File_41BE40(const LvlFileRecord* record, void* buffer);
    s16 Free_41BEB0();

    u8** mHeaderHandle = nullptr;
    s32 mBaseSector = 0;
};

extern LvlArchive sLvlArchive_4FFD60;
extern LvlArchive stru_507C90;

} // namespace Hesk
