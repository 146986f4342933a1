/*
 * Checks how ToForwardSlashes and ResolvePath turn paths with backslashes and any letter case into
 * the names that exist on disk. Real files are created in a temporary folder, which becomes the
 * working directory for the relative paths. The file system under it must tell names apart by
 * case, since one test needs three files that differ in nothing else.
 */
#include "Platform/FileSystem.hpp"

#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace FileSystemTests {

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file)
{
    // Opening an ofstream does not create folders, so the parents have to exist first.
    fs::create_directories(file.parent_path());
    std::ofstream(file).put('x');
}

} // namespace

TEST(FileSystemTest, BackslashesBecomeSlashes)
{
    EXPECT_EQ(ToForwardSlashes("a\\b\\c.lvl"), "a/b/c.lvl");
    EXPECT_EQ(ToForwardSlashes(".\\x"), "./x");
    EXPECT_EQ(ToForwardSlashes("plain"), "plain");
}

TEST(FileSystemTest, ResolvesEachComponentIgnoringCase)
{
    Fixtures::TempDir dir;
    Touch(dir.path() / "DATA" / "Levels" / "VB.LVL");
    Touch(dir.path() / "jex2.ini");
    // Declared after dir, so it is destroyed before the folder object.
    Fixtures::ScopedWorkingDirectory cwd(dir.path());

    const struct
    {
        const char* input;
        std::string expected;
    } cases[] = {
        {"data\\levels\\vb.lvl", "DATA/Levels/VB.LVL"},
        {".\\Data\\LEVELS\\vb.Lvl", "./DATA/Levels/VB.LVL"},
        {"DATA/Levels/VB.LVL", "DATA/Levels/VB.LVL"},
        {"JEX2.INI", "jex2.ini"},
        // A component with no match at all leaves the name as given, so opening it fails.
        {"data\\missing\\vb.lvl", "data/missing/vb.lvl"},
        {"nothere.lvl", "nothere.lvl"},
    };
    // One missing component undoes the earlier matches: "data" would fit "DATA", yet
    // "data/missing/vb.lvl" keeps it in lower case.
    for (const auto& c : cases)
    {
        EXPECT_EQ(ResolvePath(c.input), c.expected) << c.input;
    }

    const std::string absolute = ResolvePath((dir.path() / "data\\LEVELS\\vb.lvl").string());
    EXPECT_EQ(absolute, (dir.path() / "DATA" / "Levels" / "VB.LVL").string());
}

TEST(FileSystemTest, ExactNameWinsOverOtherCases)
{
    Fixtures::TempDir dir;
    Touch(dir.path() / "save.dat");
    Touch(dir.path() / "SAVE.DAT");
    Touch(dir.path() / "Save.Dat");
    Fixtures::ScopedWorkingDirectory cwd(dir.path());

    EXPECT_EQ(ResolvePath("Save.Dat"), "Save.Dat");
    EXPECT_EQ(ResolvePath("SAVE.DAT"), "SAVE.DAT");
    // No exact match: the choice among the others does not depend on the folder's order.
    EXPECT_EQ(ResolvePath("save.DAT"), "SAVE.DAT");
}

} // namespace FileSystemTests
