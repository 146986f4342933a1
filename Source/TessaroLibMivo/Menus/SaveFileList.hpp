#pragma once

#include "Core/Types.hpp"

#include <cstddef>

// The ".sav" files of the working directory that a load list shows, newest first.

struct SaveFileRecord
{
    char mName[32]; // the file's name without ".sav", NUL-terminated
    s32 mKey;       // the low 32 bits of the file's last-write time
};
static_assert(sizeof(SaveFileRecord) == 36);

inline constexpr s32 kMaxSaveFileRecords = 128;
// A name the player can give is at most this long; a longer one is not listed, since a cut name
// would open or delete another file.
inline constexpr std::size_t kMaxSaveNameCharacters = 20;

extern SaveFileRecord sSaveFileRecords_BB31D8[kMaxSaveFileRecords];
extern s32 sTotalSaveFilesCount_BB43E0;
// The record chosen in a load list: kept inside the list, -1 when the list is empty.
extern s32 sSavedGameToLoadIdx_BB43FC;

// Rebuilds the list from the directory and keeps the chosen index inside it.
void Quicksave_FindSaves_4D4150();
// -1 when a comes first: the later write time first, and between equal times the name first in
// character order, so that the order never depends on the directory's.
s32 Sort_comparitor_4D42C0(const SaveFileRecord* a, const SaveFileRecord* b);
