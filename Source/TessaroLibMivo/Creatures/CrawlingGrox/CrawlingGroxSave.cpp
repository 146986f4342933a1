#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

s32 CrawlingGrox::vGetSaveState_41C9A0(u8* /*pBuffer*/)
{
    return 0;
}

s32 CrawlingGrox::CreateFromSaveState_41AE80(const u8* /*pBuffer*/, std::size_t /*bytesLeft*/)
{
    return kSaveStateSize;
}
