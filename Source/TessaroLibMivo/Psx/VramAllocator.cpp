#include "Psx/VramAllocator.hpp"

s16 Pal_Allocate_483110(PSX_RECT& /*out*/, u32 /*colours*/)
{
    // No palette area has rows yet, so every request fails.
    return 0;
}

void Pal_free_483390(PSX_Point /*position*/, s16 /*colours*/)
{
    // Nothing was ever handed out.
}
