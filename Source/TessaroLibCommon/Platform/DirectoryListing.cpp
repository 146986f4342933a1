/*
 * Lists the entries of a folder whose names match a wildcard pattern, with filesystem errors
 * showing up as absent entries or default values. ListDirectory walks the folder and passes each
 * name to WildcardMatch, which runs the matcher once and, for a pattern ending in ".*", a second
 * time with a dot added to the name. No state is kept between calls.
 */
#include "Platform/DirectoryListing.hpp"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Iterative match with single-star backtracking: linear in practice, no recursion depth.
bool Match(const char* pattern, const char* name)
{
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name)
    {
        if (*pattern == '*')
        {
            starPattern = ++pattern;
            starName = name;
        }
        else if (*pattern == '?' || (*pattern && Lower(*pattern) == Lower(*name)))
        {
            ++pattern;
            ++name;
        }
        else if (starPattern)
        {
            // The latest star takes one more character and matching resumes just after it: with
            // "a*c" against "abcbc" the star first takes "b", then grows to "bcb" once the first c
            // turns out not to end the name.
            pattern = starPattern;
            name = ++starName;
        }
        else
        {
            return false;
        }
    }
    // Stars left over can match nothing, so "ab*" accepts "ab".
    while (*pattern == '*')
    {
        ++pattern;
    }
    return *pattern == '\0';
}

} // namespace

bool WildcardMatch(const char* pattern, const char* name)
{
    if (!pattern || !name)
    {
        return false;
    }
    if (Match(pattern, name))
    {
        return true;
    }

    // "name.*" also matches "name": try again with an empty extension.
    const std::string p = pattern;
    const std::string n = name;
    if (p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0)
    {
        return Match(pattern, (n + ".").c_str());
    }
    return false;
}

std::vector<DirectoryEntry> ListDirectory(const std::string& folder, const char* pattern)
{
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    // An empty folder name means the current directory. A read error midway ends the walk and
    // keeps the entries found so far.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
         !ec && it != end; it.increment(ec))
    {
        DirectoryEntry entry;
        entry.name = it->path().filename().string();
        if (!WildcardMatch(pattern, entry.name.c_str()))
        {
            continue;
        }
        std::error_code typeError;
        entry.isDirectory = it->is_directory(typeError);

        struct stat info{};
        // When stat fails, as for a dangling link, the entry is still listed, with time 0.
        if (::stat(it->path().c_str(), &info) == 0)
        {
            entry.lastWriteTime = static_cast<u32>(static_cast<u64>(info.st_mtime));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
