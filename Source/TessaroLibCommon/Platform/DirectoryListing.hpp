#pragma once

#include "Core/Types.hpp"

#include <string>
#include <vector>

struct DirectoryEntry
{
    std::string name;
    bool isDirectory = false;
    // Last write time, seconds since 1970, low 32 bits.
    u32 lastWriteTime = 0;
};

// Find-style wildcard match, ignoring (ASCII) case: '*' is any run of characters, '?' exactly one.
// As with the games' own listings, a pattern ending in ".*" also matches the name without that
// extension ("*.*" matches everything, "save.*" matches "save").
bool WildcardMatch(const char* pattern, const char* name);

// The entries of a folder (files and folders, without "." and "..") whose names match the
// pattern, in the order the system returns them. An unreadable folder gives no entries.
std::vector<DirectoryEntry> ListDirectory(const std::string& folder, const char* pattern);
