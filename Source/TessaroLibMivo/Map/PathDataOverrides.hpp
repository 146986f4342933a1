#pragma once

#include "Core/Types.hpp"

#include <vector>

// Path data overrides from the level archives: at start-up every "Pxtd" block of a level's path
// bundle replaces the compiled values of its path (bounds, grid, offsets, hero start, collision
// information, record file name, worker counters, wall-display messages) or adds the path.
// A malformed bundle is fatal, naming the bundle and the fault.
void Path_Set_NewData_FromLvls();
// The level's path bundle as that read took it from the archive (a chain of resource blocks), or
// null when no bundle of the level was read.
const std::vector<u8>* Path_LevelBundle(s16 level);
// How many levels' bundles are kept, and (for tests) forgetting them, as a fresh process has none.
s32 Path_LevelBundleCount();
void Path_ForgetLevelBundles();

// Turns a counted string table (u64 count n, n u64 sizes, the n strings) in place into a table of
// pointers: each size slot gets the address of its string. Returns the address after the last
// string, or null, with nothing changed, when the table does not lie within [table, end).
u8* PathExtension_SizesToPointers(u8* table, const u8* end);

// Store the value and log "Update <name> from <old> to <new>" when it differs from the field.
void SetAndLog(const char* name, s16& field, s16 value);
void SetAndLog(const char* name, u32& field, u32 value);
void SetAndLog(const char* name, s32& field, s32 value);
