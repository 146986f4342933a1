/*
 * Checks the per-level tables behind the Path_Get_ accessors: file names, path and movie records,
 * sound banks and worker counters. Expected values are written out as literals, so a change to the
 * tables shows up here as a difference. The tables are state shared by the whole process and some
 * tests write into them, so the fixture rebuilds them after each test. Levels and paths outside
 * the tables must give empty results and a log line, except in the path record lookup, which ends
 * the process and is therefore run in a child.
 */
#include "Map/PathTables.hpp"

#include "Build/GameDataNames.hpp"
#include "Map/ObjectFactory.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/GameFolder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

namespace PathTablesTests {

namespace {

// Turns a plain number into the enum, so that tests can loop over the levels and also pass numbers
// outside the table, such as 17 or 300.
LevelIds Level(s16 value)
{
    return static_cast<LevelIds>(value);
}

// There is no SetUp: a test relies on the tables as the program start or the previous test's
// TearDown left them. The rebuild is what keeps the tests independent of their order, for example
// after one has stored a path record in level 4 or lowered a counter of level 9.
class PathTablesTest : public ::testing::Test
{
protected:
    // Tests that write into the tables leave them as they were built.
    void TearDown() override { Path_Init_Tables(); }
};

TEST_F(PathTablesTest, CameraNameIsPrefixPathAndCamera)
{
    char name[13];
    // The buffer is filled with a non-zero byte so that a missing terminator shows in the
    // comparison. VAP03C12.CAM has 12 characters, which with the terminator fill the 13 bytes
    // exactly.
    std::memset(name, 'x', sizeof(name));
    Path_Format_CameraName_460FB0(name, LevelIds::eMenu_0, 3, 12);
    EXPECT_STREQ(name, "VAP03C12.CAM");

    Path_Format_CameraName_460FB0(name, LevelIds::eLevel11_11, 1, 5);
    EXPECT_STREQ(name, "VDP01C05.CAM");
}

struct RowCase
{
    s16 level;
    const char* prefix;
    const char* lvlName;
    const char* pathBndName;
    const char* seqName;
    const char* soundHeader;
    const char* soundBody;
    u16 disc;
};

TEST_F(PathTablesTest, RootRowsNameTheLevelsFiles)
{
    // Rows 7 and 14 are second visits: they name sequence and sound files with a 2, as in
    // VESEQ2.BSQ. Row 16 has a prefix of its own yet uses the menu's VASEQ.BSQ, so a sequence name
    // can't be built from the prefix alone.
    const RowCase cases[] = {
        {0, "VA", "\\VA.LVL;1", "VAPATH.BND", "VASEQ.BSQ", "VASNDS.VH", "VASNDS.VB", 0},
        {1, "VB", "\\VB.LVL;1", "VBPATH.BND", "VBSEQ.BSQ", "VBSNDS.VH", "VBSNDS.VB", 1},
        {7, "VE", "\\VE.LVL;1", "VEPATH.BND", "VESEQ2.BSQ", "VESND2.VH", "VESND2.VB", 1},
        {9, "VJ", "\\VJ.LVL;1", "VJPATH.BND", "VJSEQ.BSQ", "VJSNDS.VH", "VJSNDS.VB", 2},
        {14, "VH", "\\VH.LVL;1", "VHPATH.BND", "VHSEQ2.BSQ", "VHSND2.VH", "VHSND2.VB", 2},
        {16, "VM", "\\VM.LVL;1", "VMPATH.BND", "VASEQ.BSQ", "VMSNDS.VH", "VMSNDS.VB", 0},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        const LevelIds level = Level(c.level);
        EXPECT_STREQ(Path_Get_Lvl_Prefix(level), c.prefix);
        EXPECT_STREQ(Path_Get_Lvl_Name(level), c.lvlName);
        EXPECT_STREQ(Path_Get_PathBnd_Name(level), c.pathBndName);
        EXPECT_STREQ(Path_Get_Seq_Name(level), c.seqName);
        EXPECT_EQ(Path_Get_Disc_Number(level), c.disc);

        const SoundBlockInfo* banks = Path_Get_SoundBlockInfo(level);
        // The entries are read below, so a null bank list has to end the test here instead of
        // crashing it.
        ASSERT_NE(banks, nullptr);
        EXPECT_STREQ(banks[0].mHeaderFileName, c.soundHeader);
        EXPECT_STREQ(banks[0].mBodyFileName, c.soundBody);
        EXPECT_EQ(banks[0].mBankId, -1);
        EXPECT_EQ(banks[0].mHeader, nullptr);
        // The entry after the first has no names, so these levels have one named bank and a reader
        // that stops at a null name stops in time.
        EXPECT_EQ(banks[1].mHeaderFileName, nullptr);
        EXPECT_EQ(banks[1].mBodyFileName, nullptr);

        const s16 reverb = Path_Get_Reverb(level);
        EXPECT_TRUE(reverb == 16 || reverb == 24 || reverb == 32) << reverb;
        EXPECT_EQ(Path_Get_Level_Record(level)->reverb, reverb);
    }
    EXPECT_EQ(Path_Get_Levels_Count(), 17);
}

TEST_F(PathTablesTest, TheGamesMarkersAreArchivesOfItsLevels)
{
    // A real data folder always holds the marker archives because they are level archives.
    EXPECT_EQ(Fixtures::LevelArchiveFileName(1), GameDataNames::kMivoMarkerArchive1);
    EXPECT_EQ(Fixtures::LevelArchiveFileName(2), GameDataNames::kMivoMarkerArchive2);
    // The expected form is bare and in lower case: \VA.LVL;1 in the table corresponds to va.lvl
    // here, without the leading backslash and the ;1 suffix.
    EXPECT_EQ(Fixtures::LevelArchiveFileName(0), "va.lvl");
}

TEST_F(PathTablesTest, EveryLevelCountsNinetyNinePaths)
{
    for (s16 level = 0; level < 17; ++level)
    {
        EXPECT_EQ(Path_Get_Paths_Count(Level(level)), 99) << level;
    }
    // The two counts mean different things. The accessor gives the 99 record slots of a level and
    // suits a bounds check; pathCount gives the number of paths filled in, which is 1 for the
    // menu.
    EXPECT_EQ(Path_Get_Level_Record(LevelIds::eMenu_0)->pathCount, 1);
}

TEST_F(PathTablesTest, SecondVisitLevelsShareTheirArraysButNotTheirSound)
{
    // Each pair is the second visit followed by the level whose arrays it uses. The arrays are
    // compared by address, because equal contents in two separate arrays would not show a later
    // change through both levels.
    const s16 pairs[][2] = {{7, 4}, {11, 3}, {12, 5}, {13, 6}, {14, 8}};
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(pair[0]);
        const LevelIds visit = Level(pair[0]);
        const LevelIds first = Level(pair[1]);
        EXPECT_EQ(Path_Get_Level_Record(visit)->blyRecords, Path_Get_Level_Record(first)->blyRecords);
        EXPECT_EQ(Path_Get_Level_Record(visit)->fmvRecords, Path_Get_Level_Record(first)->fmvRecords);
        EXPECT_EQ(Path_Get_PathData_Array(visit), Path_Get_PathData_Array(first));
        EXPECT_EQ(Path_Get_CollisionInfo_Array(visit), Path_Get_CollisionInfo_Array(first));
        EXPECT_STREQ(Path_Get_Lvl_Prefix(visit), Path_Get_Lvl_Prefix(first));
        EXPECT_STREQ(Path_Get_Lvl_Name(visit), Path_Get_Lvl_Name(first));
        EXPECT_STRNE(Path_Get_Seq_Name(visit), Path_Get_Seq_Name(first));
        EXPECT_NE(Path_Get_SoundBlockInfo(visit), Path_Get_SoundBlockInfo(first));
        EXPECT_NE(Path_Get_BackgroundMusicId(visit), Path_Get_BackgroundMusicId(first));
    }
    // Levels with arrays of their own share nothing.
    EXPECT_NE(Path_Get_PathData_Array(LevelIds::eLevel3_3), Path_Get_PathData_Array(LevelIds::eLevel4_4));
    EXPECT_NE(Path_Get_PathData_Array(LevelIds::eMenu_0), Path_Get_PathData_Array(LevelIds::eCredits_16));

    // A path added through level 4 shows through level 7.
    PathData* data = &Path_Get_PathData_Array(LevelIds::eLevel4_4)[5];
    // This writes through the level's own record, so the change lands in the shared array and
    // stays until the tables are rebuilt.
    Path_Get_Level_Record(LevelIds::eLevel4_4)->blyRecords[5].pathData = data;
    Path_Get_Level_Record(LevelIds::eLevel4_4)->blyRecords[5].overlayWord = 100;
    EXPECT_EQ(Path_Get_Bly_Record_460F30(LevelIds::eLevel7_7, 5)->pathData, data);
    EXPECT_EQ(Path_Get_Bly_Record_460F30(LevelIds::eLevel7_7, 5)->overlayWord, 100);
}

TEST_F(PathTablesTest, TheMenuPathAndTheFirstLevelsFirstAreCompiledAndEveryOtherPathIsEmpty)
{
    const PathBlyRec* menu = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    ASSERT_NE(menu->pathData, nullptr);
    ASSERT_NE(menu->collisionInfo, nullptr);
    // The arrays are indexed by path number: path 1 uses slot 1, and slot 0 stays unused.
    EXPECT_EQ(menu->pathData, &Path_Get_PathData_Array(LevelIds::eMenu_0)[1]);
    EXPECT_EQ(menu->collisionInfo, &Path_Get_CollisionInfo_Array(LevelIds::eMenu_0)[1]);

    const PathData& data = *menu->pathData;
    EXPECT_EQ(data.left, 0);
    EXPECT_EQ(data.top, 0);
    EXPECT_EQ(data.right, 5 * 375);
    EXPECT_EQ(data.bottom, 6 * 260);
    EXPECT_EQ(data.gridWidth, 375);
    EXPECT_EQ(data.gridHeight, 260);
    EXPECT_EQ(data.width, 375);
    EXPECT_EQ(data.height, 260);
    const CollisionInfo& collision = *menu->collisionInfo;
    // Lines right after the 30 camera names, records right after the lines.
    EXPECT_EQ(collision.collisionOffset, 30u * 8);
    EXPECT_EQ(data.objectOffset, collision.collisionOffset + collision.lineCount * 20);
    EXPECT_GT(data.indexTableOffset, data.objectOffset);
    EXPECT_EQ(collision.right, data.right);
    EXPECT_EQ(collision.bottom, data.bottom);
    EXPECT_EQ(collision.gridWidth, 375u);
    EXPECT_EQ(collision.gridHeight, 260u);
    for (s32 kind = 0; kind < kFactoryTableSize; ++kind)
    {
        EXPECT_EQ(data.factoryTable[kind], kObjectFactoryTable[kind]) << kind;
    }

    // Level 1's first path holds the new game's start (837, 1300) in the cell (2, 5), below which a
    // row of cells lies; the level select's first entry (2712, 1300), less its hero start, is that place.
    const PathBlyRec* first = Path_Get_Bly_Record_460F30(LevelIds::eLevel1_1, 1);
    ASSERT_NE(first->pathData, nullptr);
    ASSERT_NE(first->collisionInfo, nullptr);
    EXPECT_STREQ(first->blyName, "VBP01.BLY");
    // 837 / 375 gives column 2. 1300 / 260 gives exactly 5, so the start lies on the top edge of
    // row 5, and one more row below it needs the path to reach 7 * 260 = 1820.
    EXPECT_EQ(837 / first->pathData->gridWidth, 2);
    EXPECT_EQ(1300 / first->pathData->gridHeight, 5);
    EXPECT_GE(first->pathData->bottom, 7 * 260);
    // The start values are subtracted from the entry's position: 2712 - 1875 = 837, so jexStartX
    // has to be 1875, and jexStartY has to be 0.
    EXPECT_EQ(2712 - first->pathData->jexStartX, 837);
    EXPECT_EQ(1300 - first->pathData->jexStartY, 1300);
    EXPECT_EQ(Path_Get_Level_Record(LevelIds::eLevel1_1)->pathCount, 1);

    for (s16 level = 0; level < 17; ++level)
    {
        for (u16 path = 0; path < 99; ++path)
        {
            // These two are the compiled paths checked above. The loop stops at 98 because asking
            // for path 99 would abort the process.
            if ((level == 0 || level == 1) && path == 1)
            {
                continue;
            }
            const PathBlyRec* record = Path_Get_Bly_Record_460F30(Level(level), path);
            EXPECT_EQ(record->pathData, nullptr) << level << " " << path;
            EXPECT_EQ(record->collisionInfo, nullptr) << level << " " << path;
        }
        if (level > 1)
        {
            EXPECT_EQ(Path_Get_Level_Record(Level(level))->pathCount, 0) << level;
        }
        // The movie record itself exists, so callers get a pointer, but its file name is null and
        // has to be tested before use.
        const FmvInfo* movie = Path_Get_FMV_Record_460F70(Level(level), 0);
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->fmvFileName, nullptr);
    }
}

TEST_F(PathTablesTest, WorkerCountsAndThresholdsStartFromTheirLevelValues)
{
    // Indexed by level. A second visit starts with the same number as its first visit, for example
    // 14 for levels 4 and 7 and 5 for levels 3 and 11.
    const u16 perLevel[17] = {0, 75, 10, 5, 14, 26, 49, 14, 31, 90, 90, 5, 26, 49, 31, 0, 0};
    for (s16 level = 0; level < 17; ++level)
    {
        for (u16 path = 0; path < 99; ++path)
        {
            // ASSERT ends the test at the first difference; otherwise one wrong level would print
            // a failure for each of its 99 paths.
            ASSERT_EQ(Path_Get_Qels_In_Level(Level(level), path), perLevel[level]) << level << " " << path;
            ASSERT_EQ(Path_Get_TotalQels(Level(level), path), 300);
            ASSERT_EQ(Path_Get_BadEndingQels(Level(level), path), 255);
            ASSERT_EQ(Path_Get_GoodEndingQels(Level(level), path), 150);
        }
    }

    Path_Set_Qels_In_Level(LevelIds::eLevel9_9, 4, 12);
    EXPECT_EQ(Path_Get_Qels_In_Level(LevelIds::eLevel9_9, 4), 12);
    // The neighbouring path keeps its 90, which shows that the setter changes one path and not the
    // whole level.
    EXPECT_EQ(Path_Get_Qels_In_Level(LevelIds::eLevel9_9, 5), 90);
    // The counters are per level even where the path arrays are shared.
    Path_Set_Qels_In_Level(LevelIds::eLevel4_4, 2, 7);
    EXPECT_EQ(Path_Get_Qels_In_Level(LevelIds::eLevel7_7, 2), 14);

    Path_Init_Tables();
    // The rebuild restores counters as well as path records, which is what the fixture's TearDown
    // depends on.
    EXPECT_EQ(Path_Get_Qels_In_Level(LevelIds::eLevel9_9, 4), 90);
}

TEST_F(PathTablesTest, ValuesOutsideTheTablesGiveEmptyResultsAndAnErrorLine)
{
    // The numbers lie on both sides of the valid range 0 to 16: -1 and 17 are the nearest misses,
    // -2 and 300 lie further out. A check of the upper bound alone would let the negative ones
    // through.
    for (const s16 bad : {s16{-2}, s16{-1}, s16{17}, s16{300}})
    {
        SCOPED_TRACE(bad);
        const LevelIds level = Level(bad);
        Fixtures::LogCapture log;
        EXPECT_EQ(Path_Get_Lvl_Name(level), nullptr);
        EXPECT_EQ(Path_Get_Lvl_Prefix(level), nullptr);
        EXPECT_EQ(Path_Get_PathBnd_Name(level), nullptr);
        EXPECT_EQ(Path_Get_Seq_Name(level), nullptr);
        EXPECT_EQ(Path_Get_SoundBlockInfo(level), nullptr);
        EXPECT_EQ(Path_Get_Level_Record(level), nullptr);
        EXPECT_EQ(Path_Get_PathData_Array(level), nullptr);
        EXPECT_EQ(Path_Get_CollisionInfo_Array(level), nullptr);
        EXPECT_EQ(Path_Get_FMV_Record_460F70(level, 0), nullptr);
        EXPECT_EQ(Path_Get_Paths_Count(level), 0);
        EXPECT_EQ(Path_Get_Disc_Number(level), 0);
        EXPECT_EQ(Path_Get_Reverb(level), 0);
        // The empty music id is -1, while the counts, the disc number and the reverb fall back to
        // 0.
        EXPECT_EQ(Path_Get_BackgroundMusicId(level), -1);
        EXPECT_EQ(Path_Get_Qels_In_Level(level, 1), 0);
        EXPECT_EQ(Path_Get_TotalQels(level, 1), 0);
        EXPECT_TRUE(log.Contains("Path_Get_Lvl_Name [E] level " + std::to_string(bad) + " is outside the level table"));
        EXPECT_TRUE(log.Contains("Path_Get_TotalQels [E] level " + std::to_string(bad) + " path 1 is outside the tables"));

        char name[13] = {};
        // Without a level there is no prefix, but the rest of the name is still formatted: path 1
        // and camera 2 give P01C02.CAM. The buffer has to be writable and large enough even in
        // this case.
        Path_Format_CameraName_460FB0(name, level, 1, 2);
        EXPECT_STREQ(name, "P01C02.CAM");
    }

    Fixtures::LogCapture log;
    EXPECT_EQ(Path_Get_Qels_In_Level(LevelIds::eLevel9_9, 99), 0);
    EXPECT_EQ(Path_Get_GoodEndingQels(LevelIds::eLevel9_9, 99), 0);
    Path_Set_Qels_In_Level(LevelIds::eLevel9_9, 99, 1);
    Path_Set_Qels_In_Level(LevelIds::eLevel15_15, 0xFFFF, 1);
    // If the counters are rows of 99 laid end to end, slot 99 of level 9 is slot 0 of level 10.
    // Its unchanged 90 shows that the rejected write did not spill over.
    EXPECT_EQ(Path_Get_Qels_In_Level(LevelIds::eLevel10_10, 0), 90);
    EXPECT_TRUE(log.Contains("Path_Set_Qels_In_Level [E] level 9 path 99 is outside the tables"));

    EXPECT_EQ(Path_Get_FMV_Record_460F70(LevelIds::eLevel1_1, 32), nullptr);
    EXPECT_TRUE(log.Contains("Path_Get_FMV_Record_460F70 [E] movie 32 is outside the movie records of level 1"));
    // A level has 32 movie slots, so 31 is the last valid index and 32 the first that is refused.
    EXPECT_NE(Path_Get_FMV_Record_460F70(LevelIds::eLevel1_1, 31), nullptr);
}

// Unlike the other accessors this one never returns null for a bad index; it logs, shows a message
// box and aborts. Callers may use the result without a null test, but have to make sure of the
// level and path beforehand.
TEST_F(PathTablesTest, APathRecordOutsideTheTablesIsFatal)
{
    struct Case
    {
        s16 level;
        u16 path;
    };
    for (const Case c : {Case{17, 1}, Case{-1, 1}, Case{0, 99}})
    {
        SCOPED_TRACE(c.level);
        Fixtures::TempDir dir;
        // The abort would take the test program with it, so the lookup runs in a child process
        // whose signal and output are examined afterwards.
        const Fixtures::ChildResult child =
            Fixtures::RunInChild(dir.path(), [c] { Path_Get_Bly_Record_460F30(Level(c.level), c.path); });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        const std::vector<std::string> lines = child.Lines();
        const int logged = Fixtures::FindLine(lines, "Path_Get_Bly_Record_460F30 [E] path record not found for lvl " +
                                                         std::to_string(c.level) + " pathId " + std::to_string(c.path));
        ASSERT_GE(logged, 0) << child.output;
        // The search starts at the line found above, so the message box has to come after the log
        // line that names the level and path.
        EXPECT_GE(Fixtures::FindLine(lines, "Message box \"TESSARO Hook fatal error.\": Path record not found", logged), 0)
            << child.output;
    }
}

} // namespace

} // namespace PathTablesTests
