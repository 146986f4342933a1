/*
 * Pins down the matching rules of WildcardMatch and the entries that ListDirectory returns for a
 * pattern. Matching is checked on plain strings from a table. Listing runs on a temporary folder
 * with names in mixed case and a subfolder whose name fits the pattern too, and the names are
 * sorted before comparing, so the folder's own order does not matter.
 */
#include "Platform/DirectoryListing.hpp"

#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>

namespace DirectoryListingTests {

namespace fs = std::filesystem;

TEST(DirectoryListingTest, WildcardMatching)
{
    // Case is ignored and the whole name has to match, so "*.sav" refuses "slot1.sav.bak". A final
    // ".*" also accepts a name without a dot: "save.*" takes "save" but not "saved", and "*.*"
    // takes "README". An empty pattern fits only an empty name.
    const struct
    {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "vb.lvl", true},
        {"*.*", "README", true},
        {"*.*", ".hidden", true},
        {"*.sav", "slot1.sav", true},
        {"*.sav", "SLOT1.SAV", true},
        {"*.sav", "slot1.sav.bak", false},
        {"*.sav", "slot1.savx", false},
        {"save.*", "save", true},
        {"save.*", "save.dat", true},
        {"save.*", "saved", false},
        {"v?.lvl", "vb.lvl", true},
        {"v?.lvl", "vb2.lvl", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b*", "xxbxxaxx", false},
        {"exact.ini", "EXACT.INI", true},
        {"exact.ini", "exact.in", false},
        {"", "", true},
        {"", "a", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
    }
}

TEST(DirectoryListingTest, ListsMatchingEntriesWithTypeAndTime)
{
    Fixtures::TempDir dir;
    std::ofstream(dir.path() / "a.sav").put('1');
    std::ofstream(dir.path() / "B.SAV").put('2');
    std::ofstream(dir.path() / "notes").put('3');
    fs::create_directory(dir.path() / "folder.sav");

    // Access time first, then write time, both a whole number of seconds since 1970, the unit
    // lastWriteTime is compared in.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir.path() / "a.sav").c_str(), times, 0), 0);

    auto names = [](const std::vector<DirectoryEntry>& entries) {
        std::vector<std::string> result;
        for (const DirectoryEntry& e : entries)
        {
            result.push_back(e.name);
        }
        // Byte order puts capitals first, hence "B.SAV" before "a.sav" in the expected lists.
        std::sort(result.begin(), result.end());
        return result;
    };

    const auto saves = ListDirectory(dir.path().string(), "*.sav");
    EXPECT_EQ(names(saves), (std::vector<std::string>{"B.SAV", "a.sav", "folder.sav"}));
    for (const DirectoryEntry& e : saves)
    {
        EXPECT_EQ(e.isDirectory, e.name == "folder.sav") << e.name;
        if (e.name == "a.sav")
        {
            EXPECT_EQ(e.lastWriteTime, 1000000000u);
        }
    }

    // Comparing the full list also shows that "." and ".." are left out.
    EXPECT_EQ(names(ListDirectory(dir.path().string(), "*.*")),
              (std::vector<std::string>{"B.SAV", "a.sav", "folder.sav", "notes"}));
    EXPECT_TRUE(ListDirectory(dir.path().string(), "*.lvl").empty());
    // An absent folder gives an empty list, just like a pattern without matches.
    EXPECT_TRUE(ListDirectory((dir.path() / "absent").string(), "*.*").empty());
}

} // namespace DirectoryListingTests
