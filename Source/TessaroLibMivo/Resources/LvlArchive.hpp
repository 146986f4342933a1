#pragma once

#include "Core/Types.hpp"

// A level archive. Reading archives is not built yet: no archive opens.
class LvlArchive
{
public:
    // 1 when the archive's directory was read, else 0 (here: always 0).
    s32 Open_Archive_432E80(const char* fileName);
    s32 Free_433130();

    u8** mDirectory = nullptr;
};

extern LvlArchive sLvlArchive_5BC520;
extern LvlArchive stru_5C3110;

// Static initialisation of the two archive objects: each is closed at process exit.
void LvlArchive_Static_init_432E00();
void static_lvl_init_480350();
