#include "Resources/LvlArchive.hpp"

#include "Resources/ResourceManager.hpp"

#include <cstdlib>

LvlArchive sLvlArchive_5BC520;
LvlArchive stru_5C3110;

namespace {
void LvlArchive_static_dtor()
{
    sLvlArchive_5BC520.Free_433130();
}

void static_lvl_dtor()
{
    stru_5C3110.Free_433130();
}
} // namespace

s32 LvlArchive::Open_Archive_432E80(const char* /*fileName*/)
{
    return 0;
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

void LvlArchive_Static_init_432E00()
{
    std::atexit(&LvlArchive_static_dtor);
}

void static_lvl_init_480350()
{
    std::atexit(&static_lvl_dtor);
}
