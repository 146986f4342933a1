#include "Sound/Movie.hpp"

#include <cstring>

char sMovieNames_5CA348[kMovieNameSlots][kMovieNameLength] = {};
u8 sMovieNameIdx_5CA4C4 = 0;
s32 sLevelId_dword_5CA408 = 0;

namespace {
constexpr u32 kPositionTokens[kMovieNameSlots] = {0x11111111, 0x22222222, 0x33333333};

void QueueName(s32 slot, const char* name, u32* pos)
{
    if (!name)
    {
        return;
    }
    std::strncpy(sMovieNames_5CA348[slot], name, kMovieNameLength - 1);
    sMovieNames_5CA348[slot][kMovieNameLength - 1] = '\0';
    if (pos)
    {
        *pos = kPositionTokens[slot];
    }
}
} // namespace

void Get_fmvs_sectors_494460(const char* name1, const char* name2, const char* name3, u32* pos1, u32* pos2, u32* pos3)
{
    sMovieNameIdx_5CA4C4 = 0;
    QueueName(0, name1, pos1);
    QueueName(1, name2, pos2);
    QueueName(2, name3, pos3);
}
