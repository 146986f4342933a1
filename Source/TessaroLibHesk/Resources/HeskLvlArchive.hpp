#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The first game's level archives. Opening and reading them is not built yet: the two static
// archives never hold a block, so their exit-time releases find nothing.
class LvlArchive
{
public:
    // Register the exit-time release of sLvlArchive_4FFD60 and of stru_507C90.
    static void ctor_static_41BBA0();
    static void ctor_static_443E70();

    void Free_41BEB0();

    u8** mHeaderHandle = nullptr;
    s32 mBaseSector = 0;
};

extern LvlArchive sLvlArchive_4FFD60;
extern LvlArchive stru_507C90;

} // namespace Hesk
