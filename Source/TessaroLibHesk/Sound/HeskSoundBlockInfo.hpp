#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// One sound bank of a level: its header and body files in the level archive. A level's list ends
// at the first entry without a header name. The sound layer fills in the bank id and the loaded
// header.
struct SoundBlockInfo
{
    const char* mHeaderFileName;
    const char* mBodyFileName;
    s32 mBankId; // -1 while the bank is not open
    u8* mHeader; // the loaded header block, null while not loaded
};

} // namespace Hesk
