/*
 * Drives Path_Set_NewData_FromLvls end to end: a test describes path extension records, packs them
 * into a bundle inside a level archive in a temporary folder, runs the procedure, and compares the
 * path tables, LCD message tables and log with what the records said. The path tables outlive a
 * single test, so the fixture resets them before and after each one, and the archive has to be
 * written before the procedure runs. Bundles that must be refused are run in a child process,
 * because the refusal ends in an abort. One test needs no archive and hands
 * PathExtension_SizesToPointers a table built byte by byte.
 */
#include "Map/PathDataOverrides.hpp"

#include "Map/Collisions.hpp"
#include "Map/PathTables.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/PathExtension.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace PathDataOverridesTests {

namespace {

const std::string kFatalBox = "Message box \"TESSARO Hook fatal error.\": ";
// Shared start of the expected refusal messages. It names the bundle and archive of level 0, so
// the tests using it have to write VAPATH.BND to level 0.
const std::string kMenuBundleFault = kFatalBox + "Path bundle VAPATH.BND of \\VA.LVL;1: ";

// The resource id and the path number inside the record both come from desc.path, so the two agree
// in blocks made here.
Fixtures::ChainResource Pxtd(const Fixtures::PathExtensionDesc& desc)
{
    return {ResourceManager::Resource_Pxtd, desc.path, Fixtures::WritePathExtension(desc), 0, 0};
}

// The 40 payload bytes follow a 16-byte block header, which makes the block 56 bytes long. The
// "size 0" case of MalformedBundlesAreFatal relies on that sum for its offset.
Fixtures::ChainResource PathBlock(u32 id)
{
    return {ResourceManager::Resource_Path, id, std::vector<u8>(40, 7), 0, 0};
}

// The lines written by the override procedure, without the archive's own lines.
std::vector<std::string> OverrideLines(const Fixtures::LogCapture& log)
{
    std::vector<std::string> out;
    for (const std::string& line : log.Lines())
    {
        // Lines are chosen by the function name the logger puts in front. Renaming either function
        // would leave this list empty, and the tests that expect no lines would then pass without
        // proving anything.
        if (line.find("Path_Set_NewData_FromLvls") != std::string::npos || line.find("SetAndLog") != std::string::npos)
        {
            out.push_back(line);
        }
    }
    return out;
}

// Index 0 is the slot of the count, so strings start at index 1: index 2 reads bytes 16 to 23. The
// slot must already hold a pointer rather than a size. The text is returned as a std::string, a
// copy that stays valid after the bundle's buffer is released.
std::string TableString(char** table, u64 index)
{
    // Entries may sit off an 8-byte boundary inside the bundle.
    const char* text = nullptr;
    std::memcpy(&text, reinterpret_cast<const u8*>(table) + index * 8, sizeof(text));
    return text;
}

// The count shares the table with the pointers and fills its first 8 bytes. It is copied out
// because the table may be unaligned.
u64 TableCount(char** table)
{
    u64 count = 0;
    std::memcpy(&count, table, sizeof(count));
    return count;
}

// Writes the value lowest byte first: 18 becomes 12 00 00 00 in hex. The at() call throws when an
// offset lies outside the bundle, so a wrong offset in a test cannot silently write elsewhere.
void PutU32(std::vector<u8>& bytes, std::size_t offset, u32 value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes.at(offset + i) = static_cast<u8>(value >> (8 * i));
    }
}

void PutU64(std::vector<u8>& bytes, std::size_t offset, u64 value)
{
    for (int i = 0; i < 8; ++i)
    {
        bytes.at(offset + i) = static_cast<u8>(value >> (8 * i));
    }
}

// mDir must stay declared before mCwd: members are built in declaration order and mCwd is given
// the directory's path. Destruction runs the other way round, so mCwd ends while the directory
// object still exists.
class PathDataOverridesTest : public ::testing::Test
{
protected:
    PathDataOverridesTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        // The CD emulation comes first, as a failed assertion here stops the setup and keeps the
        // test body from running against a half-prepared state.
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        ResourceManager::Init_49BCE0();
        Path_Init_Tables();
    }

    void TearDown() override
    {
        // The open archive is closed while the temporary directory still exists, since the
        // fixture's members are destroyed after TearDown. The tables are then reset so that
        // changed records do not reach the next test.
        PSX_CD_CloseFile();
        Path_Init_Tables();
    }

    // Puts a single bundle into the archive of the given level. A second call for the same level
    // replaces what the procedure will find there, which the repeated runs below depend on.
    void WriteBundle(int level, const std::string& bundleName, const std::vector<u8>& bundle)
    {
        Fixtures::WriteLevelArchiveFile(mDir.path(), level, {{bundleName, bundle}});
    }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
};

TEST_F(PathDataOverridesTest, ChunkEqualToCompiledValuesOnlyLogsApplying)
{
    Fixtures::PathExtensionDesc desc = Fixtures::MenuPathOneExtension();
    desc.lcdMessages = {"FIRST", "SECOND MESSAGE"};
    // The second table must not reach the installed messages: the count checked below is 2, the
    // number of strings in lcdMessages alone.
    desc.secondTable = {"UNUSED"};
    WriteBundle(0, "VAPATH.BND", Fixtures::WriteResourceChain({PathBlock(1), Pxtd(desc)}));

    // The record is copied by value, but its pointers still lead to the live tables. The path data
    // and collision info are therefore copied separately; comparing through the old pointers would
    // compare the tables with themselves.
    const PathBlyRec before = *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    const PathData dataBefore = *before.pathData;
    const CollisionInfo collisionBefore = *before.collisionInfo;
    const u16 countBefore = Path_Get_Level_Record(LevelIds::eMenu_0)->pathCount;

    Fixtures::LogCapture log;
    Path_Set_NewData_FromLvls();

    const std::vector<std::string> lines = OverrideLines(log);
    // One line means that no field was reported as updated: a value equal to the current one
    // produces no SetAndLog line.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
    EXPECT_NE(lines[0].find("Path_Set_NewData_FromLvls [I] Applying VAP01.BLY"), std::string::npos) << lines[0];

    const PathBlyRec& after = *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    // Equal pointers show that the record was updated in place, while the memcmp calls below show
    // that the contents behind them kept their values.
    EXPECT_EQ(after.pathData, before.pathData);
    EXPECT_EQ(after.collisionInfo, before.collisionInfo);
    EXPECT_EQ(after.overlayWord, before.overlayWord);
    EXPECT_STREQ(after.blyName, "VAP01.BLY");
    EXPECT_NE(after.blyName, before.blyName); // now the archive's copy
    EXPECT_EQ(std::memcmp(after.pathData, &dataBefore, sizeof(PathData)), 0);
    EXPECT_EQ(std::memcmp(after.collisionInfo, &collisionBefore, sizeof(CollisionInfo)), 0);
    EXPECT_EQ(Path_Get_Level_Record(LevelIds::eMenu_0)->pathCount, countBefore);

    char** table = LCDMessages::GetMessageTable(0, 1);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(TableCount(table), 2u);
    EXPECT_EQ(TableString(table, 1), "FIRST");
    EXPECT_EQ(TableString(table, 2), "SECOND MESSAGE");
}

// Path 5 of level 1 starts without path data, so all it ends up with must come from the chunk or
// from the values a new path is given. The bounds are products: 15 cells of 375 give 5625 across,
// and 9 cells of 260 give 2340 down.
TEST_F(PathDataOverridesTest, ChunkForMissingPathCreatesIt)
{
    Fixtures::PathExtensionDesc desc;
    desc.name = "VBP05.BLY";
    desc.path = 5;
    desc.cellsAcross = 15;
    desc.cellsDown = 9;
    desc.lineCount = 95;
    desc.collisionOffset = 1080;
    desc.objectOffset = 2980;
    desc.indexTableOffset = 11796;
    desc.gridWidth = 375;
    desc.gridHeight = 260;
    desc.jexStartX = 1875;
    desc.jexStartY = 0;
    desc.qelsInLevel = 80;
    desc.totalQels = 400;
    desc.badEndingQels = 255; // equal: not logged
    desc.goodEndingQels = 120;
    desc.lcdMessages = {"HELLO"};
    WriteBundle(1, "VBPATH.BND", Fixtures::WriteResourceChain({PathBlock(5), Pxtd(desc)}));

    const u16 countBefore = Path_Get_Level_Record(LevelIds::eLevel1_1)->pathCount;
    // Guards the premise of the test: if the tables already had data for path 5, the procedure
    // would be updating a path instead of creating one.
    ASSERT_EQ(Path_Get_Bly_Record_460F30(LevelIds::eLevel1_1, 5)->pathData, nullptr);

    Fixtures::LogCapture log;
    Path_Set_NewData_FromLvls();

    const PathBlyRec& bly = *Path_Get_Bly_Record_460F30(LevelIds::eLevel1_1, 5);
    EXPECT_EQ(Path_Get_Level_Record(LevelIds::eLevel1_1)->pathCount, countBefore + 1);
    EXPECT_EQ(bly.overlayWord, 100);
    EXPECT_STREQ(bly.blyName, "VBP05.BLY");
    // A created path takes the entry of the level's own arrays that has its path number as index,
    // so its data does not depend on the bundle's buffer staying alive.
    ASSERT_EQ(bly.pathData, &Path_Get_PathData_Array(LevelIds::eLevel1_1)[5]);
    ASSERT_EQ(bly.collisionInfo, &Path_Get_CollisionInfo_Array(LevelIds::eLevel1_1)[5]);

    const PathData& data = *bly.pathData;
    EXPECT_EQ(data.left, 0);
    EXPECT_EQ(data.top, 0);
    EXPECT_EQ(data.right, 5625);
    EXPECT_EQ(data.bottom, 2340);
    EXPECT_EQ(data.gridWidth, 375);
    EXPECT_EQ(data.gridHeight, 260);
    EXPECT_EQ(data.width, 375);
    EXPECT_EQ(data.height, 260);
    EXPECT_EQ(data.objectOffset, 2980u);
    EXPECT_EQ(data.indexTableOffset, 11796u);
    EXPECT_EQ(data.jexStartX, 1875);
    EXPECT_EQ(data.jexStartY, 0);

    const CollisionInfo& collision = *bly.collisionInfo;
    // The chunk description names no factory, so this pointer has to be supplied when the path is
    // created.
    EXPECT_EQ(collision.collisionFactory, &Collisions::Factory_4188A0);
    EXPECT_EQ(collision.right, 5625);
    EXPECT_EQ(collision.bottom, 2340);
    EXPECT_EQ(collision.collisionOffset, 1080u);
    EXPECT_EQ(collision.lineCount, 95u);
    EXPECT_EQ(collision.gridWidth, 375u);
    EXPECT_EQ(collision.gridHeight, 260u);

    EXPECT_EQ(Path_Get_Qels_In_Level(LevelIds::eLevel1_1, 5), 80);
    // Path 4 still has 75, which shows that the count of 80 was written to the slot of path 5 and
    // did not spill into its neighbour.
    EXPECT_EQ(Path_Get_Qels_In_Level(LevelIds::eLevel1_1, 4), 75);
    EXPECT_EQ(Path_Get_TotalQels(LevelIds::eLevel1_1, 5), 400);
    EXPECT_EQ(Path_Get_BadEndingQels(LevelIds::eLevel1_1, 5), 255);
    EXPECT_EQ(Path_Get_GoodEndingQels(LevelIds::eLevel1_1, 5), 120);

    const std::vector<std::string> expected = {
        "Path_Set_NewData_FromLvls [I] Applying VBP05.BLY",
        "SetAndLog [I] Update top from 0 to 5625",
        "SetAndLog [I] Update bottom from 0 to 2340",
        "SetAndLog [I] Update grid width from 0 to 375",
        "SetAndLog [I] Update jex start xpos from 0 to 1875",
        "SetAndLog [I] Update top from 0 to 5625",
        "SetAndLog [I] Update collision offset from 0 to 1080",
        "SetAndLog [I] Update num collision items from 0 to 95",
        "SetAndLog [I] Update sTotalQels from 300 to 400",
        "SetAndLog [I] Update sGoodEndingQels from 150 to 120",
        "Path_Set_NewData_FromLvls [I] Set qels in lvl count to 80",
    };
    const std::vector<std::string> lines = OverrideLines(log);
    // The order matters as well as the text: the applying line comes first, then path data,
    // collision info, thresholds, and last the count for the level. An empty result means that
    // nothing in the expected list was missing.
    EXPECT_EQ(Fixtures::FirstMissingInOrder(lines, expected), "");
    // The record asks for 255 and the table already holds 255, so this threshold has to be absent
    // from the log, unlike the total, which goes from 300 to 400.
    EXPECT_EQ(Fixtures::FindLine(lines, "sBadEndingQels"), -1);

    char** table = LCDMessages::GetMessageTable(1, 5);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(TableCount(table), 1u);
    EXPECT_EQ(TableString(table, 1), "HELLO");
}

// A zero in these fields means that the record does not set them, not that the value becomes zero.
// The path is created all the same and keeps 75, 300, 255 and 150.
TEST_F(PathDataOverridesTest, ZeroWorkerFieldsKeepThresholdsAndCounts)
{
    Fixtures::PathExtensionDesc desc = Fixtures::MenuPathOneExtension();
    desc.name = "VBP02.BLY";
    desc.path = 2;
    WriteBundle(1, "VBPATH.BND", Fixtures::WriteResourceChain({Pxtd(desc)}));

    Fixtures::LogCapture log;
    Path_Set_NewData_FromLvls();

    // Proves that the chunk was applied. Without this check the unchanged numbers below could just
    // as well come from a chunk that was skipped.
    ASSERT_NE(Path_Get_Bly_Record_460F30(LevelIds::eLevel1_1, 2)->pathData, nullptr);
    EXPECT_EQ(Path_Get_Qels_In_Level(LevelIds::eLevel1_1, 2), 75);
    EXPECT_EQ(Path_Get_TotalQels(LevelIds::eLevel1_1, 2), 300);
    EXPECT_EQ(Path_Get_BadEndingQels(LevelIds::eLevel1_1, 2), 255);
    EXPECT_EQ(Path_Get_GoodEndingQels(LevelIds::eLevel1_1, 2), 150);
    const std::vector<std::string> lines = OverrideLines(log);
    EXPECT_EQ(Fixtures::FindLine(lines, "Qels"), -1);
    // The line for the count in the level writes "qels" in lower case, so it is looked for
    // separately from names such as sTotalQels.
    EXPECT_EQ(Fixtures::FindLine(lines, "Set qels"), -1);
}

// Skipping a chunk must not end the walk over the chain, so a good chunk is placed behind the two
// skipped ones. An unexpected size is logged as information and an out-of-range path as an error,
// but neither is fatal.
TEST_F(PathDataOverridesTest, WrongSizeAndOutOfRangeChunksAreSkipped)
{
    Fixtures::PathExtensionDesc wrongSize = Fixtures::MenuPathOneExtension();
    wrongSize.name = "OLD.BLY";
    wrongSize.size = 100;
    // Makes a wrongly applied chunk visible: 9 cells of 375 would move the right bound to 3375,
    // while the check at the end expects 5 * 375, or 1875.
    wrongSize.cellsAcross = 9;
    Fixtures::PathExtensionDesc farPath = Fixtures::MenuPathOneExtension();
    farPath.name = "FAR.BLY";
    // The highest path number accepted is 98, so 99 is the first value outside the range.
    farPath.path = 99;
    Fixtures::PathExtensionDesc later = Fixtures::MenuPathOneExtension();
    later.jexStartX = 100;
    WriteBundle(0, "VAPATH.BND", Fixtures::WriteResourceChain({Pxtd(wrongSize), Pxtd(farPath), Pxtd(later)}));

    Fixtures::LogCapture log;
    Path_Set_NewData_FromLvls();

    const std::vector<std::string> lines = OverrideLines(log);
    EXPECT_EQ(Fixtures::FirstMissingInOrder(
                  lines, {"Path_Set_NewData_FromLvls [I] Skip OLD.BLY expected size 116 but got 100",
                          "Path_Set_NewData_FromLvls [E] Skip FAR.BLY: path 99 is outside 0 to 98",
                          "Path_Set_NewData_FromLvls [I] Applying VAP01.BLY",
                          "SetAndLog [I] Update jex start xpos from 937 to 100"}),
              "");
    EXPECT_EQ(Fixtures::FindLine(lines, "Applying OLD.BLY"), -1);
    EXPECT_EQ(Fixtures::FindLine(lines, "Applying FAR.BLY"), -1);
    const PathData& data = *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
    EXPECT_EQ(data.right, 5 * 375);
    EXPECT_EQ(data.jexStartX, 100);
}

// Plain Path blocks are passed over. Even the block with id 2 must not create a path 2, which is
// why that record is checked for missing data at the end.
TEST_F(PathDataOverridesTest, ChainWithoutPxtdBlocksChangesNothing)
{
    WriteBundle(0, "VAPATH.BND", Fixtures::WriteResourceChain({PathBlock(1), PathBlock(2)}));
    const PathBlyRec before = *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    const PathData dataBefore = *before.pathData;
    const u16 countBefore = Path_Get_Level_Record(LevelIds::eMenu_0)->pathCount;

    Fixtures::LogCapture log;
    Path_Set_NewData_FromLvls();

    EXPECT_TRUE(OverrideLines(log).empty());
    const PathBlyRec& after = *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    // The pointers are compared, not the text: the name must still be the one from before the run
    // and not an equal copy out of the archive.
    EXPECT_EQ(after.blyName, before.blyName);
    EXPECT_EQ(std::memcmp(after.pathData, &dataBefore, sizeof(PathData)), 0);
    EXPECT_EQ(Path_Get_Level_Record(LevelIds::eMenu_0)->pathCount, countBefore);
    EXPECT_EQ(Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 2)->pathData, nullptr);
}

// Runs the procedure three times without resetting the tables in between, so any clearing seen
// here is done by the run itself.
TEST_F(PathDataOverridesTest, ARunAgainDropsWhatPointedIntoTheLevelsPreviousBundle)
{
    Fixtures::PathExtensionDesc desc = Fixtures::MenuPathOneExtension();
    desc.lcdMessages = {"FIRST"};
    WriteBundle(0, "VAPATH.BND", Fixtures::WriteResourceChain({Pxtd(desc)}));
    Path_Set_NewData_FromLvls();
    ASSERT_NE(LCDMessages::GetMessageTable(0, 1), nullptr);
    ASSERT_STREQ(Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->blyName, "VAP01.BLY");

    // The level's buffer is refilled with a bundle that no longer extends path 1: the list and the
    // name would otherwise point into the freed buffer.
    WriteBundle(0, "VAPATH.BND", Fixtures::WriteResourceChain({PathBlock(1)}));
    Path_Set_NewData_FromLvls();
    EXPECT_EQ(LCDMessages::GetMessageTable(0, 1), nullptr);
    EXPECT_EQ(Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->blyName, nullptr);
    // Only what lived in the bundle is dropped. The path data belongs to the level's tables and
    // stays usable without the bundle.
    EXPECT_NE(Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData, nullptr);

    // A bundle that extends it again installs them again.
    WriteBundle(0, "VAPATH.BND", Fixtures::WriteResourceChain({Pxtd(desc)}));
    Path_Set_NewData_FromLvls();
    char** table = LCDMessages::GetMessageTable(0, 1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(TableString(table, 1), "FIRST");
    EXPECT_STREQ(Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->blyName, "VAP01.BLY");
}

TEST_F(PathDataOverridesTest, ArchiveWithoutBundleIsPassedBy)
{
    WriteBundle(0, "OTHER.BND", Fixtures::WriteResourceChain({PathBlock(1)}));

    Fixtures::LogCapture log;
    Path_Set_NewData_FromLvls();

    // Only the archive's own lookup says what is missing; nothing is applied.
    EXPECT_TRUE(OverrideLines(log).empty());
    // The unfiltered log is searched here, because OverrideLines leaves out the message of the
    // archive lookup.
    EXPECT_TRUE(log.Contains("Couldn't find VAPATH.BND in LVL"));
}

// The path data holds the grid and the bounds it spans in 16-bit fields.
TEST_F(PathDataOverridesTest, GridsThatDoNotFitSixteenBitsAreFatal)
{
    struct Case
    {
        const char* what;
        u32 cellsAcross;
        u32 gridWidth;
        u32 cellsDown;
        u32 gridHeight;
        std::string fault;
    };
    // Each case changes the grid so that one limit is broken. The limit is 32767, the largest
    // signed 16-bit value: 100 * 375 = 37500 and 300 * 260 = 78000 both exceed it, though each
    // factor fits by itself. In the third case the width alone is too large, 65536 + 375 = 65911.
    // The last product needs 64 bits to be reported in full.
    const Case cases[] = {
        {"span across", 100, 375, 6, 260, "100 cells across of grid width 375 span 37500, which does not fit 16 bits"},
        {"span down", 5, 375, 300, 260, "300 cells down of grid height 260 span 78000, which does not fit 16 bits"},
        // Cut to 16 bits this would be a plausible grid of 375.
        {"grid width", 1, 0x10000 + 375, 6, 260, "grid width 65911 does not fit 16 bits (at most 32767)"},
        // A 32-bit product would wrap, and its low 16 bits would make a bound of 0.
        {"span beyond 32 bits", 5, 375, 0x200000, 0x7FFF,
         "2097152 cells down of grid height 32767 span 68717379584, which does not fit 16 bits"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::PathExtensionDesc desc = Fixtures::MenuPathOneExtension();
        desc.cellsAcross = c.cellsAcross;
        desc.gridWidth = c.gridWidth;
        desc.cellsDown = c.cellsDown;
        desc.gridHeight = c.gridHeight;
        WriteBundle(0, "VAPATH.BND", Fixtures::WriteResourceChain({Pxtd(desc)}));
        // The refusal raises SIGABRT, which would end the whole test program, so it happens in a
        // child whose output and signal are inspected afterwards.
        const Fixtures::ChildResult child = Fixtures::RunInChild(mDir.path(), [] { Path_Set_NewData_FromLvls(); });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        // FindLine gives the index of the line, or -1 when there is none, so 0 or more means
        // found.
        EXPECT_GE(Fixtures::FindLine(child.Lines(), kMenuBundleFault + "the Pxtd block at 0 (path 1): " + c.fault), 0)
            << child.output;
        // Refused before anything of it is applied.
        EXPECT_EQ(Fixtures::FindLine(child.Lines(), "Applying"), -1) << child.output;
    }

    // The largest bound that fits is taken as it is.
    Fixtures::PathExtensionDesc widest = Fixtures::MenuPathOneExtension();
    widest.cellsAcross = 1;
    // One cell of 32767 gives a bound of exactly 32767, so the limit itself is still accepted.
    widest.gridWidth = 0x7FFF;
    WriteBundle(0, "VAPATH.BND", Fixtures::WriteResourceChain({Pxtd(widest)}));
    Path_Set_NewData_FromLvls();
    const PathData& data = *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
    EXPECT_EQ(data.right, 0x7FFF);
    EXPECT_EQ(data.gridWidth, 0x7FFF);
}

// The function turns the size slots into pointers in place and returns the address just behind the
// last string, or null when the table does not fit. Refused tables must be left untouched, so the
// checks have to be finished before the first slot is rewritten.
TEST(PathExtensionTablesTest, ATableIsTurnedIntoPointersOnlyWhenItFitsItsBound)
{
    // Two strings, "AB" and "C", after the count and two size slots.
    std::vector<u8> table(8 + 16 + 5, 0);
    PutU64(table, 0, 2);
    // Sizes include the terminating zero: 3 for "AB" and 2 for "C". With 8 bytes of count and 16
    // of slots the strings begin at 24 and the table ends at 29.
    PutU64(table, 8, 3);
    PutU64(table, 16, 2);
    std::memcpy(table.data() + 24, "AB\0C\0", 5);
    const std::vector<u8> original = table;

    struct Case
    {
        const char* what;
        std::size_t bound;
    };
    // The bounds fall short at three different stages: 4 is less than the 8 bytes of the count, 16
    // is less than the 24 needed with both slots, and 28 is one byte short of the full 29.
    const Case shortCases[] = {{"no room for the count", 4}, {"no room for the slots", 16}, {"last string cut", 28}};
    for (const Case& c : shortCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PathExtension_SizesToPointers(table.data(), table.data() + c.bound), nullptr);
        EXPECT_EQ(table, original);
    }
    std::vector<u8> hugeCount = original;
    // The count is 2^62 - 1. Computed in 64 bits, (count + 1) * 8 wraps to 0 and would seem to
    // fit, so the count must be checked without relying on that product.
    PutU64(hugeCount, 0, ~0ull / 4);
    EXPECT_EQ(PathExtension_SizesToPointers(hugeCount.data(), hugeCount.data() + hugeCount.size()), nullptr);
    std::vector<u8> hugeSize = original;
    // Added to the offset 27 where the second string starts, this size wraps to 26, which lies
    // inside the table. The check has to compare the size with the room that is left.
    PutU64(hugeSize, 16, ~0ull);
    EXPECT_EQ(PathExtension_SizesToPointers(hugeSize.data(), hugeSize.data() + hugeSize.size()), nullptr);

    // This has to come after the refused calls: it overwrites the sizes with pointers, and the
    // table would no longer equal the original.
    EXPECT_EQ(PathExtension_SizesToPointers(table.data(), table.data() + table.size()), table.data() + table.size());
    EXPECT_EQ(TableString(reinterpret_cast<char**>(table.data()), 1), "AB");
    EXPECT_EQ(TableString(reinterpret_cast<char**>(table.data()), 2), "C");
}

// Each case starts from its own copy or its own chain and breaks one thing, so the message can be
// tied to that change. Offsets follow from the layout: 16 header bytes plus a record of 116 put
// the first table at 132.
TEST_F(PathDataOverridesTest, MalformedBundlesAreFatal)
{
    // Offsets inside a bundle whose first block is a Pxtd with one message "HI": payload at 16,
    // first table at 132 (count), 140 (size), 148 (string).
    Fixtures::PathExtensionDesc desc = Fixtures::MenuPathOneExtension();
    desc.lcdMessages = {"HI"};
    const std::vector<u8> good = Fixtures::WriteResourceChain({Pxtd(desc)});

    struct Case
    {
        const char* what;
        std::vector<u8> bundle;
        std::string fault;
    };
    std::vector<Case> cases;
    {
        // The false argument leaves out the closing block. The walk steps over the 56 bytes of the
        // Path block and reads zero padding where the next size should be.
        std::vector<u8> b = Fixtures::WriteResourceChain({PathBlock(1)}, false);
        cases.push_back({"size 0", b, "the block at 56 has the size 0"});
    }
    {
        std::vector<u8> b = good;
        // The first four bytes of a block are its size, so offset 0 changes the size of the first
        // block.
        PutU32(b, 0, 18);
        cases.push_back({"size not a multiple of 4", b, "the block at 0 has the size 18"});
    }
    {
        std::vector<u8> b = good;
        PutU32(b, 0, 0x10000);
        cases.push_back({"size past the file", b, "the block at 0 of size 65536 runs past the end of the file"});
    }
    {
        // Payload and header together fill exactly one sector, so no padding follows. The walk
        // reaches the end of the file instead of a zero size, which separates this case from the
        // first one.
        std::vector<u8> b = Fixtures::WriteResourceChain(
            {{ResourceManager::Resource_Path, 1, std::vector<u8>(Fixtures::kSectorBytes - 16, 0), 0, 0}}, false);
        cases.push_back({"no End!", b, "the block chain ends without an \"End!\" block"});
    }
    {
        std::vector<u8> payload = Fixtures::WritePathExtension(desc);
        // 60 bytes are fewer than the 116 of the record, so the fields behind them cannot be read.
        payload.resize(60);
        std::vector<u8> b = Fixtures::WriteResourceChain({{ResourceManager::Resource_Pxtd, 1, payload, 0, 0}});
        cases.push_back({"record cut short", b, "the Pxtd block at 0 is shorter than its record"});
    }
    {
        std::vector<u8> payload = Fixtures::WritePathExtension(desc);
        // Exactly the record and nothing behind it: the record itself is complete, but there is no
        // count to start the first table.
        payload.resize(116);
        std::vector<u8> b = Fixtures::WriteResourceChain({{ResourceManager::Resource_Pxtd, 1, payload, 0, 0}});
        cases.push_back({"tables missing", b, "the first string table of the Pxtd block at 0 is missing"});
    }
    {
        std::vector<u8> b = good;
        PutU64(b, 132, 1000);
        cases.push_back({"count too large", b, "the first string table of the Pxtd block at 0 counts 1000 strings, more than its block holds"});
    }
    {
        std::vector<u8> b = good;
        PutU64(b, 140, 5000);
        cases.push_back({"string past block", b, "string 0 of the first string table of the Pxtd block at 0 runs past"});
    }
    {
        std::vector<u8> b = good;
        // "HI" lies at 148 and 149, so 150 is its terminating zero. The stored size stays right
        // and only the terminator is gone.
        b.at(150) = 'X';
        cases.push_back({"unterminated string", b, "string 0 of the first string table of the Pxtd block at 0 is not zero-terminated"});
    }
    {
        std::vector<u8> b = good;
        // Overwrites 52 bytes, 20 to 71, so that the name field holds no zero to end it.
        std::memset(b.data() + 20, 'N', 52);
        cases.push_back({"unterminated name", b, "the record name of the Pxtd block at 0 is not zero-terminated"});
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteBundle(0, "VAPATH.BND", c.bundle);
        const Fixtures::ChildResult child = Fixtures::RunInChild(mDir.path(), [] { Path_Set_NewData_FromLvls(); });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        EXPECT_GE(Fixtures::FindLine(child.Lines(), kMenuBundleFault + c.fault), 0) << child.output;
    }

    // The intact bundle applies.
    WriteBundle(0, "VAPATH.BND", good);
    Fixtures::LogCapture log;
    Path_Set_NewData_FromLvls();
    // The same bytes without a change are accepted, so the refusals above come from the changes
    // and not from the way the bundle is built.
    EXPECT_GE(Fixtures::FindLine(OverrideLines(log), "Applying VAP01.BLY"), 0);
}

} // namespace

} // namespace PathDataOverridesTests
