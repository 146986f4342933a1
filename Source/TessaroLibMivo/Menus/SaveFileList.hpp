#pragma once

#include "Core/Types.hpp"

#include <cstddef>
#include <string>
#include <string_view>

// The ".sav" files of the working directory (the save folder): the names a player can give them,
// the list a load page shows, newest first, and the one way such a file is read into a save image.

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

// A name the save page lets a player type: 1 to 20 of letters, digits, blank, '!' and '-'. No
// other name is listed, read, written or deleted, so none leaves the save folder.
bool SaveNameAllowed(std::string_view name);
// The directory entry of a save's name: "<name>.sav", or that name with its extension in another
// case when only such a file is there; a regular file first. Empty when there is none.
std::string ListedSaveFileName(const char* name);

// Rebuilds the list from the directory, regular files with names a player can give only, and keeps
// the chosen index inside it.
void Quicksave_FindSaves_4D4150();
// -1 when a comes first: the later write time first, and between equal times the name first in
// character order, so that the order never depends on the directory's.
s32 Sort_comparitor_4D42C0(const SaveFileRecord* a, const SaveFileRecord* b);

// Reads the save "<name>.sav" into pImage through the image check (Quicksave_TakeImage): a name a
// player cannot give, no such file, one that is not a regular file (checked on the opened file, so
// that a named pipe or a device is never read from) or cannot be read is refused as a damaged image
// is, "<file>: the save image is not loaded: <why>", and pImage stays as it was.
bool Quicksave_ReadSaveFile(std::string_view name, u8* pImage);
