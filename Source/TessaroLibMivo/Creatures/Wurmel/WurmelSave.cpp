// The crawler's 180-byte save record: writing it and rebuilding the crawler from it.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"

s32 Wurmel::vGetSaveState_42FF80(u8* /*pBuffer*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s32 Wurmel::CreateFromSaveState_42DD50(const u8* /*pBuffer*/, std::size_t /*bytesLeft*/)
{
    NOT_IMPLEMENTED();
    return kSaveStateSize;
}
