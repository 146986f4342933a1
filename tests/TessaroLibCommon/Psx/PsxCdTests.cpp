#include "Psx/PsxCd.hpp"

#include "Game/GameMain.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace PsxCdTests {

namespace fs = std::filesystem;

namespace {

// Runs in a fresh working directory with no disc file open and no CD-ROM drives.
class PsxCdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
    }

    void TearDown() override
    {
        PSX_CD_CloseFile();
        std::memset(sCdRomDrives_5CA488, 0, sizeof(sCdRomDrives_5CA488));
    }

    // A file of whole sectors, every byte of sector i being tag + i.
    static void WriteSectors(const fs::path& path, char tag, s32 sectors)
    {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        for (s32 i = 0; i < sectors; ++i)
        {
            out << std::string(kCdSectorSize, static_cast<char>(tag + i));
        }
    }

    // The first byte of the next sector read from the open file (0 when nothing was read).
    static char ReadSectorTag()
    {
        std::vector<char> sector(kCdSectorSize, 0);
        EXPECT_EQ(PSX_CD_File_Read_4FB210(1, sector.data()), 1);
        return sector[0];
    }

    static std::string Prefix(const fs::path& folder) { return folder.string(); }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd{mDir.path()};
};

} // namespace

TEST(PsxCdLocTest, SectorsAndDiscPositionsConvertBothWays)
{
    struct Case
    {
        s32 sector;
        u8 minute;
        u8 second;
        u8 sectorInSecond;
    };
    const Case cases[] = {
        {0, 2, 0, 0}, {4574, 3, 0, 74}, {74, 2, 0, 74}, {75, 2, 1, 0}, {4499, 2, 59, 74}, {4500, 3, 0, 0},
        {123456, 29, 26, 6},
    };
    for (const Case& c : cases)
    {
        CdlLOC loc = {0xFF, 0xFF, 0xFF, 0xFF};
        EXPECT_EQ(PSX_Pos_To_CdLoc_4FADD0(c.sector, &loc), &loc);
        EXPECT_EQ(loc.mMinute, c.minute) << c.sector;
        EXPECT_EQ(loc.mSecond, c.second) << c.sector;
        EXPECT_EQ(loc.mSector, c.sectorInSecond) << c.sector;
        EXPECT_EQ(loc.mSpare, 0) << c.sector;
        EXPECT_EQ(PSX_CdLoc_To_Pos_4FAE40(&loc), c.sector);
    }

    // Before minute 2 counts as minute 2.
    const CdlLOC early = {0, 1, 5, 0};
    EXPECT_EQ(PSX_CdLoc_To_Pos_4FAE40(&early), 80);
    const CdlLOC minuteOne = {1, 0, 3, 0};
    EXPECT_EQ(PSX_CdLoc_To_Pos_4FAE40(&minuteOne), 3);
}

TEST(PsxCdNameTest, NormalizingLowersAndCutsAtTheVersionSuffix)
{
    struct Case
    {
        const char* name;
        const char* normalized;
    };
    const Case cases[] = {
        {"LEVELS\\VB.LVL;1", "levels\\vb.lvl"}, {"Movie.Str", "movie.str"}, {";1", ""}, {"a;b;c", "a"}, {"", ""},
    };
    for (const Case& c : cases)
    {
        char out[32] = "garbage";
        EXPECT_TRUE(PSX_CD_Normalize_FileName_4FAD90(out, c.name, sizeof(out))) << c.name;
        EXPECT_STREQ(out, c.normalized) << c.name;
    }

    // Exactly filling the buffer is fine; one more character is refused, never cut.
    char small[4];
    EXPECT_TRUE(PSX_CD_Normalize_FileName_4FAD90(small, "ABC;1", sizeof(small)));
    EXPECT_STREQ(small, "abc");
    EXPECT_FALSE(PSX_CD_Normalize_FileName_4FAD90(small, "ABCD", sizeof(small)));
    EXPECT_STREQ(small, "");
}

TEST_F(PsxCdTest, PathsOfUpTo127StoredCharactersAreAccepted)
{
    const std::string base126(126, 'p');
    struct Case
    {
        std::string path;
        bool accepted;
        std::string stored;
    };
    const Case cases[] = {
        {base126 + "q", false, ""},                  // 127 without backslash: no room for one
        {base126 + "\\", true, base126 + "\\"},    // 127 ending in a backslash
        {base126, true, base126 + "\\"},           // 126: the backslash is added
        {base126 + "q\\", false, ""},                // 128
        {"dir\\", true, "dir\\"},
        {"", true, "\\"},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(PSX_EMU_Set_Cd_Emulation_Paths_4FAA70("one", "two", "three"), 0);
        EXPECT_EQ(PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(c.path.c_str(), nullptr, nullptr), c.accepted ? 0 : -1)
            << c.path.size();
        EXPECT_EQ(PSX_CD_GetEmulationPath(1), c.accepted ? c.stored : std::string("one\\")) << c.path.size();
    }

    // A refused path stops there: the ones before it stay set, the ones after are not looked at.
    const std::string tooLong(127, 'x');
    EXPECT_EQ(PSX_EMU_Set_Cd_Emulation_Paths_4FAA70("a", tooLong.c_str(), "c"), -2);
    EXPECT_STREQ(PSX_CD_GetEmulationPath(1), "a\\");
    EXPECT_STREQ(PSX_CD_GetEmulationPath(2), "two\\");
    EXPECT_STREQ(PSX_CD_GetEmulationPath(3), "three\\");
    EXPECT_EQ(PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(nullptr, "b", tooLong.c_str()), -3);
    EXPECT_STREQ(PSX_CD_GetEmulationPath(1), "a\\");
    EXPECT_STREQ(PSX_CD_GetEmulationPath(2), "b\\");
    EXPECT_STREQ(PSX_CD_GetEmulationPath(3), "three\\");
}

TEST_F(PsxCdTest, SearchTriesPrefixOnePrefixTwoThenTheBareName)
{
    const fs::path first = mDir.path() / "first";
    const fs::path second = mDir.path() / "second";
    // Game folders hold upper-case names; disc names are looked up in lower case.
    WriteSectors(first / "DATA.BIN", 'a', 1);
    WriteSectors(second / "DATA.BIN", 'b', 1);
    WriteSectors(mDir.path() / "DATA.BIN", 'c', 1);
    ASSERT_EQ(PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(Prefix(first).c_str(), Prefix(second).c_str(), "C:"), 0);

    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("\\DATA.BIN;1", 1), 1);
    EXPECT_EQ(ReadSectorTag(), 'a');

    fs::remove(first / "DATA.BIN");
    PSX_CD_CloseFile();
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("\\DATA.BIN;1", 1), 1);
    EXPECT_EQ(ReadSectorTag(), 'b');

    fs::remove(second / "DATA.BIN");
    PSX_CD_CloseFile();
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("\\DATA.BIN;1", 1), 1);
    EXPECT_EQ(ReadSectorTag(), 'c');
    // Found under the bare name, it is not remembered: asking again opens it afresh.
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("\\DATA.BIN;1", 1), 1);
    EXPECT_EQ(ReadSectorTag(), 'c');

    // With no CD-ROM drive there is nothing further to try.
    fs::remove(mDir.path() / "DATA.BIN");
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("\\DATA.BIN;1", 1), 0);
    EXPECT_EQ(PSX_CD_FileIOWait_4FB260(0), -1) << "no file is open after a failed search";
}

TEST_F(PsxCdTest, SearchFinallyTriesPrefixThreeOnEachOtherDrive)
{
    // Drive letters stand for the first character of prefix 3; here they pick folders.
    WriteSectors(mDir.path() / "Adisc" / "DATA.BIN", 'a', 1);
    WriteSectors(mDir.path() / "Bdisc" / "DATA.BIN", 'b', 2);
    WriteSectors(mDir.path() / "Cdisc" / "DATA.BIN", 'c', 1);
    std::strcpy(sCdRomDrives_5CA488, "ABC");
    ASSERT_EQ(PSX_EMU_Set_Cd_Emulation_Paths_4FAA70("none", "Anone", "Xdisc"), 0);

    // A is prefix 2's drive and is skipped; B is the first other drive with the file.
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("DATA.BIN", 1), 1);
    EXPECT_EQ(ReadSectorTag(), 'b');
    EXPECT_STREQ(PSX_CD_GetEmulationPath(2), "Bnone\\") << "prefix 2 moves to the drive that had it";
    EXPECT_STREQ(PSX_CD_GetEmulationPath(3), "Xdisc\\");

    // The name was remembered: the file is kept at its position.
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("data.bin", 1), 1);
    EXPECT_EQ(ReadSectorTag(), 'c');
}

TEST_F(PsxCdTest, ReopeningTheOpenNameInAnyCaseKeepsThePosition)
{
    WriteSectors(mDir.path() / "MOVIE.STR", '0', 4);
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("\\MOVIE.STR;1", 0), 1);

    CdlLOC loc = {};
    EXPECT_EQ(PSX_CD_File_Seek_4FB1E0(2, PSX_Pos_To_CdLoc_4FADD0(1, &loc)), 1);
    EXPECT_EQ(ReadSectorTag(), '1');

    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("\\movie.str;1", 0), 1);
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("\\Movie.Str;1", 1), 1);
    EXPECT_EQ(ReadSectorTag(), '2');

    // Another spelling of the name is another name: it opens afresh at sector 0.
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("MOVIE.STR", 0), 1);
    EXPECT_EQ(ReadSectorTag(), '0');
}

TEST_F(PsxCdTest, WithoutSearchOnlyPrefixOneIsTriedAndAFailureKeepsTheOpenFile)
{
    const fs::path second = mDir.path() / "second";
    WriteSectors(mDir.path() / "ONE.BIN", '1', 2);
    WriteSectors(second / "TWO.BIN", '2', 1);
    ASSERT_EQ(PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(".", Prefix(second).c_str(), nullptr), 0);

    ASSERT_EQ(PSX_CD_OpenFile_4FAE80("ONE.BIN", 0), 1);
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("TWO.BIN", 0), 0);
    EXPECT_EQ(PSX_CD_FileIOWait_4FB260(0), 0);
    // The position was reset by the attempt; the previous file is still the one read.
    EXPECT_EQ(ReadSectorTag(), '1');
    EXPECT_EQ(ReadSectorTag(), '2');

    EXPECT_EQ(PSX_CD_OpenFile_4FAE80("TWO.BIN", 1), 1);
    EXPECT_EQ(ReadSectorTag(), '2');
}

TEST_F(PsxCdTest, SeekHonoursOnlySetLocationAndReadsMoveOn)
{
    WriteSectors(mDir.path() / "FILE.BIN", 'A', 6);
    ASSERT_EQ(PSX_CD_OpenFile_4FAE80("FILE.BIN", 1), 1);

    CdlLOC loc = {};
    PSX_Pos_To_CdLoc_4FADD0(3, &loc);
    for (s8 command : {0, 1, 3, 0x15, -2})
    {
        EXPECT_EQ(PSX_CD_File_Seek_4FB1E0(command, &loc), 0) << static_cast<int>(command);
    }
    EXPECT_EQ(ReadSectorTag(), 'A');

    ASSERT_EQ(PSX_CD_File_Seek_4FB1E0(2, &loc), 1);
    std::vector<char> two(2 * kCdSectorSize + 1, '#');
    EXPECT_EQ(PSX_CD_File_Read_4FB210(2, two.data()), 1);
    EXPECT_EQ(two[0], 'D');
    EXPECT_EQ(two[kCdSectorSize - 1], 'D');
    EXPECT_EQ(two[kCdSectorSize], 'E');
    EXPECT_EQ(two[2 * kCdSectorSize - 1], 'E');
    EXPECT_EQ(two[2 * kCdSectorSize], '#') << "exactly the sectors asked for";
    EXPECT_EQ(ReadSectorTag(), 'F');
    EXPECT_EQ(PSX_CD_FileIOWait_4FB260(1), 0);
}

TEST_F(PsxCdTest, NamesBeyondTheLimitsAreRefusedAndChangeNothing)
{
    WriteSectors(mDir.path() / "KEEP.BIN", 'k', 2);
    ASSERT_EQ(PSX_CD_OpenFile_4FAE80("KEEP.BIN", 1), 1);
    EXPECT_EQ(ReadSectorTag(), 'k');

    const std::string longNormalized(256, 'n');
    const std::string longName = "x;" + std::string(1022, 'v');
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80(longNormalized.c_str(), 1), 0);
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80(longName.c_str(), 1), 0);
    EXPECT_EQ(ReadSectorTag(), 'l') << "the open file and its position stay";

    // At the limits the names are used.
    const std::string atLimit = "\\" + std::string(255, 'm') + ";" + std::string(1023 - 257, '1');
    EXPECT_EQ(PSX_CD_OpenFile_4FAE80(atLimit.c_str(), 1), 0) << "not found, but looked for";
    EXPECT_EQ(PSX_CD_FileIOWait_4FB260(0), -1);
}

TEST_F(PsxCdTest, NoOpenFileReadsNothing)
{
    EXPECT_EQ(PSX_CD_FileIOWait_4FB260(0), -1);
    std::vector<char> sector(kCdSectorSize, '#');
    EXPECT_EQ(PSX_CD_File_Read_4FB210(1, sector.data()), 1);
    EXPECT_EQ(sector, std::vector<char>(kCdSectorSize, '#'));
}

TEST_F(PsxCdTest, AReadPastTheEndOfTheFileGivesZerosAndTheSizeTellsWhy)
{
    EXPECT_EQ(PSX_CD_OpenFileSize(), -1);
    {
        std::ofstream out(mDir.path() / "SHORT.BIN", std::ios::binary);
        out << std::string(kCdSectorSize + 100, 'S');
    }
    ASSERT_EQ(PSX_CD_OpenFile_4FAE80("SHORT.BIN", 1), 1);
    EXPECT_EQ(PSX_CD_OpenFileSize(), kCdSectorSize + 100);

    std::vector<char> three(3 * kCdSectorSize, '#');
    EXPECT_EQ(PSX_CD_File_Read_4FB210(3, three.data()), 1);
    EXPECT_EQ(std::string(three.data(), kCdSectorSize + 100), std::string(kCdSectorSize + 100, 'S'));
    EXPECT_EQ(std::string(three.data() + kCdSectorSize + 100, 2 * kCdSectorSize - 100),
              std::string(2 * kCdSectorSize - 100, '\0'))
        << "nothing of what the buffer held before is left";
}

} // namespace PsxCdTests
