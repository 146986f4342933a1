// The web spinner's 120-byte save record: writing it and rebuilding the Spindrel from it.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Logging/Logging.hpp"

s32 Spindrel::vGetSaveState_48F220(u8* /*pBuffer*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s32 Spindrel::CreateFromSaveState_4855A0(const u8* /*pBuffer*/, std::size_t /*bytesLeft*/)
{
    NOT_IMPLEMENTED();
    return kSaveStateSize;
}
