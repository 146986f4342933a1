#pragma once

#include "Core/Types.hpp"

// One sound bank of a level: its header (.VH) and body (.VB) files in the level archive. A level's
// list ends with an all-zero entry. The sound layer fills in the bank id and the loaded header.
struct SoundBlockInfo
{
    const char* mHeaderFileName;
    const char* mBodyFileName;
    s32 mBankId; // -1 while the bank is not loaded
    u32 mSpare;
    u8* mHeader; // the loaded header's data, null while not loaded
};
