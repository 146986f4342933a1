#pragma once

#include "Core/Types.hpp"
#include "Resources/LvlDirectory.hpp"

// A level archive opened on the emulated CD drive: its directory in a heap block and its base sector.
class LvlArchive
{
public:
    // 1 when the directory was read, else 0. A directory held from an earlier open is released
    // first, whatever the result.
    s32 Open_Archive_432E80(const char* fileName);
    // Always 0; releases the directory block when one is held.
    s32 Free_433130();
    // The record of a file, or null (logged).
    LvlFileRecord* Find_File_Record_433160(const char* fileName);
    s32 Read_File_433070(const char* fileName, void* buffer);
    // The buffer must hold the record's sector count of 2048-byte sectors.
    s32 Read_File_4330A0(LvlFileRecord* record, void* buffer);

    u8** mDirectory = nullptr;
    s32 mBaseSector = 0;
};

extern LvlArchive sLvlArchive_5BC520;
extern LvlArchive stru_5C3110;

// Loose-file mode (the debug console's "PCOpen" setting): files are looked up outside the archive.
extern s32 sbEnable_PCOpen_5CA4B0;
extern LvlFileRecord sOpenFileNames_5BC220[32];
extern s32 sWrappingFileIdx_5BC218;

s32 File_pc_open_4FA2C0(const char* fileName, s32 mode);
s32 File_seek_4FA490(s32 handle, s32 offset, s32 origin);
s32 File_close_4FA530(s32 handle);

// Static initialisation of the two archive objects: each is closed at process exit.
void LvlArchive_Static_init_432E00();
void static_lvl_init_480350();
