#pragma once

#include "Core/Types.hpp"

// The movie name queue: callers name up to three movies here, then create one movie object per
// movie, each of which plays the next queued name.
inline constexpr s32 kMovieNameSlots = 3;
inline constexpr s32 kMovieNameLength = 64;

extern char sMovieNames_5CA348[kMovieNameSlots][kMovieNameLength];
// Index of the next name to play.
extern u8 sMovieNameIdx_5CA4C4;
// The level whose movie record queued the playing movies.
extern s32 sLevelId_dword_5CA408;

// Stores each non-null name in its slot (at most 63 characters are kept) and gives it the position
// token 0x11111111, 0x22222222 or 0x33333333, which the movie objects turn back into the name.
// Null names and null outputs are allowed.
void Get_fmvs_sectors_494460(const char* name1, const char* name2, const char* name3, u32* pos1, u32* pos2, u32* pos3);
