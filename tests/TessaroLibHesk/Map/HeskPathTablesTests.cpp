/*
 * Compares the level and path tables with literal expected values, mostly through their accessor
 * functions. kPathRows holds the expected contents of the paths that exist: the first test checks
 * them against the path records, path data and collision info and expects the remaining slots to
 * be empty, and the overlay test reads the same rows again. Other tests cover the level records,
 * shared movie lists, worker counts, camera file names and the CD table. The last test passes
 * levels, paths and movies outside the tables and expects a fatal error that names the accessor
 * and the refused number.
 */
#include "Map/HeskPathTables.hpp"

#include "Map/HeskLevelNames.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace HeskPathTablesTests {

namespace {

using namespace Hesk;

// Casts without a range check on purpose of its callers: the fatal-error test needs values such as
// 16 and -2 that no level has, and the loops need to turn a plain counter into an id.
LevelIds Level(s16 id)
{
    return static_cast<LevelIds>(id);
}

// Building a std::string from a null pointer is undefined, so a missing name becomes a visible
// "(null)" that fails the comparison instead of ending the test run.
std::string Text(const char* text)
{
    return text ? text : "(null)";
}

// One expected path. Sizes are counted in camera cells of 1024 by 480 units and the two offsets
// are byte positions in the path's block, so several fields depend on each other and have to be
// changed together.
struct PathRow
{
    s16 level;
    s16 path;
    // Index of a row in sOverlayTable_4C5AA8; the overlay test requires that row to name an .OVL
    // file.
    u16 overlay;
    s16 across;
    s16 down;
    s16 field10;
    s16 field12;
    // Number of collision lines, 20 bytes apiece, stored between the camera grid and the records.
    // Level 1 path 15 has 12 * 3 * 8 = 288 bytes of grid and 77 * 20 = 1540 bytes of lines, which
    // gives its object offset of 1828.
    u32 lines;
    s32 objectOffset;
    // Start of the table with one s32 per cell, which closes the block. Level 1 path 19 has it at
    // 1032 and has 3 cells, so its block is 1032 + 3 * 4 = 1044 bytes long.
    s32 indexTableOffset;
};

// Every built-in path of the first game.
const std::vector<PathRow> kPathRows = {
    {0, 1, 0, 4, 10, 1024, 480, 0, 320, 524},
    {1, 15, 3, 12, 3, 1024, 480, 77, 1828, 11748},
    {1, 16, 3, 10, 3, 1024, 480, 31, 860, 6100},
    {1, 18, 3, 9, 3, 1024, 480, 32, 856, 6468},
    {1, 19, 3, 3, 1, 1024, 480, 4, 104, 1032},
    {1, 20, 3, 3, 3, 1024, 480, 30, 672, 3592},
    {2, 1, 11, 12, 3, 1024, 480, 48, 1248, 4792},
    {2, 2, 11, 8, 3, 1024, 480, 38, 952, 3084},
    {2, 3, 13, 3, 2, 1024, 480, 3, 108, 580},
    {2, 5, 13, 3, 2, 1024, 480, 12, 288, 1236},
    {2, 6, 13, 7, 2, 1024, 480, 12, 352, 1948},
    {3, 1, 15, 4, 4, 360, 280, 9, 308, 1696},
    {3, 2, 15, 6, 3, 360, 280, 24, 624, 2800},
    {3, 5, 15, 9, 5, 360, 280, 30, 960, 4316},
    {3, 6, 15, 1, 4, 360, 280, 20, 432, 1472},
    {3, 7, 15, 1, 2, 360, 280, 15, 316, 1056},
    {3, 8, 15, 4, 3, 360, 280, 19, 476, 1968},
    {3, 9, 15, 2, 1, 360, 280, 5, 116, 1172},
    {4, 1, 18, 5, 4, 360, 280, 64, 1440, 3276},
    {4, 2, 20, 9, 5, 360, 280, 72, 1800, 5472},
    {4, 3, 18, 3, 2, 360, 280, 46, 968, 2316},
    {4, 4, 20, 5, 4, 360, 280, 33, 820, 2508},
    {4, 5, 20, 5, 3, 360, 280, 14, 400, 1476},
    {4, 6, 20, 2, 6, 360, 280, 29, 676, 2928},
    {4, 7, 18, 5, 1, 360, 280, 34, 720, 2364},
    {4, 8, 20, 5, 3, 1024, 480, 7, 260, 1712},
    {5, 1, 6, 6, 3, 360, 280, 64, 1424, 5212},
    {5, 2, 6, 6, 2, 1024, 480, 130, 2696, 6760},
    {5, 3, 6, 5, 2, 1024, 480, 136, 2800, 6576},
    {5, 4, 9, 7, 3, 1024, 480, 94, 2048, 5428},
    {5, 6, 8, 6, 3, 1024, 480, 78, 1704, 7092},
    {6, 2, 36, 3, 2, 1024, 480, 14, 328, 2028},
    {6, 3, 36, 5, 2, 1024, 480, 34, 760, 2420},
    {6, 4, 36, 5, 2, 1024, 480, 57, 1220, 3096},
    {8, 1, 24, 5, 4, 360, 280, 23, 620, 2704},
    {8, 2, 24, 3, 4, 360, 280, 40, 896, 2564},
    {8, 3, 24, 4, 1, 360, 280, 36, 752, 2200},
    {8, 4, 24, 8, 4, 360, 280, 39, 1036, 3000},
    {8, 6, 24, 7, 4, 360, 280, 79, 1804, 4628},
    {8, 7, 24, 9, 5, 360, 280, 107, 2500, 5328},
    {8, 8, 24, 6, 1, 360, 280, 27, 588, 2448},
    {8, 9, 26, 5, 3, 360, 280, 41, 940, 2696},
    {9, 1, 32, 9, 1, 360, 280, 106, 2192, 5620},
    {9, 2, 30, 3, 3, 360, 280, 43, 932, 2388},
    {9, 3, 27, 4, 3, 360, 280, 57, 1236, 3308},
    {9, 4, 30, 5, 3, 360, 280, 25, 620, 2648},
    {9, 5, 30, 7, 3, 360, 280, 69, 1548, 3296},
    {9, 6, 30, 8, 3, 360, 280, 66, 1512, 4224},
    {9, 7, 30, 5, 2, 360, 280, 20, 480, 1792},
    {9, 8, 30, 8, 2, 360, 280, 42, 968, 4000},
    {9, 9, 30, 2, 3, 360, 280, 30, 648, 2392},
    {9, 10, 30, 5, 3, 360, 280, 9, 300, 2104},
    {10, 1, 0, 10, 10, 1024, 480, 0, 800, 824},
    {12, 6, 49, 3, 6, 1024, 480, 41, 964, 6052},
    {13, 1, 42, 6, 2, 1024, 480, 20, 496, 2800},
    {13, 2, 43, 7, 2, 1024, 480, 57, 1252, 4524},
    {13, 3, 43, 4, 2, 1024, 480, 14, 344, 2480},
    {13, 4, 43, 7, 2, 1024, 480, 20, 512, 5292},
    {13, 5, 43, 3, 2, 1024, 480, 26, 568, 2580},
    {13, 7, 43, 6, 3, 1024, 480, 64, 1424, 6556},
    {13, 8, 45, 5, 3, 1024, 480, 16, 440, 3004},
    {13, 9, 41, 6, 2, 1024, 480, 13, 356, 3000},
    {13, 10, 41, 5, 3, 1024, 480, 18, 480, 2940},
    {13, 11, 46, 5, 1, 1024, 480, 16, 360, 3080},
    {13, 12, 43, 3, 1, 1024, 480, 13, 284, 2484},
    {13, 13, 42, 3, 4, 1024, 480, 26, 616, 3512},
    {13, 14, 42, 3, 2, 1024, 480, 19, 428, 2936},
    {13, 15, 39, 9, 3, 1024, 480, 77, 1756, 10644},
    {13, 16, 47, 10, 4, 1024, 480, 36, 1040, 7764},
    {13, 18, 44, 10, 4, 1024, 480, 36, 1040, 6440},
    {13, 19, 43, 3, 3, 1024, 480, 4, 152, 1200},
    {13, 20, 43, 3, 3, 1024, 480, 12, 312, 1436},
    {14, 9, 22, 5, 6, 1024, 480, 103, 2300, 7092},
    {15, 11, 34, 8, 5, 1024, 480, 90, 2120, 7216},
};

// Works in two passes. The first compares the expected rows and remembers their level and path;
// the second walks the slots of all 16 levels and wants the ones not remembered to be empty. A
// path added to the tables therefore fails here until kPathRows and the count of 74 are updated
// with it.
TEST(HeskPathTablesTest, EveryBuiltInPathHasItsRowAndEveryOtherSlotIsAbsent)
{
    std::set<std::pair<s16, s16>> present;
    for (const PathRow& row : kPathRows)
    {
        SCOPED_TRACE("level " + std::to_string(row.level) + " path " + std::to_string(row.path));
        present.insert({row.level, row.path});
        const PathBlyRec* slot = Path_Get_Bly_Record_434650(Level(row.level), static_cast<u16>(row.path));
        // The path number is written without padding here, so path 1 ends in "P1.BLY", unlike the
        // camera file names, which pad it to two digits.
        EXPECT_EQ(Text(slot->mBlyName), std::string(kLevelNames[row.level].mPrefix) + "P" + std::to_string(row.path) + ".BLY");
        EXPECT_EQ(slot->mOverlayId, row.overlay);
        EXPECT_EQ(slot->mReserved, 0);
        // The slot must point into the level's own array, at the element whose index is the path
        // number itself. These two checks are ASSERTs because the pointers are dereferenced below,
        // and a null one would crash the run.
        ASSERT_EQ(slot->mPathData, &Path_Get_PathDatas(Level(row.level))[row.path]);
        ASSERT_EQ(slot->mCollisionInfo, &Path_Get_CollisionInfos(Level(row.level))[row.path]);

        const PathData& data = *slot->mPathData;
        // The widest row is 12 cells, 12 * 1024 = 12288, and the tallest 10 cells, 10 * 480 =
        // 4800. Both fit an s16; a row wider than 31 cells would not survive the cast.
        const s16 right = static_cast<s16>(row.across * 1024);
        const s16 bottom = static_cast<s16>(row.down * 480);
        EXPECT_EQ(data.mLeft, 0);
        EXPECT_EQ(data.mTop, 0);
        EXPECT_EQ(data.mRight, right);
        EXPECT_EQ(data.mBottom, bottom);
        // The camera size stays 1024 by 480 even in rows whose field10 and field12 are 360 and
        // 280, so it can't be taken from those two fields.
        EXPECT_EQ(data.mCameraWidth, 1024);
        EXPECT_EQ(data.mCameraHeight, 480);
        EXPECT_EQ(data.mField10, row.field10);
        EXPECT_EQ(data.mField12, row.field12);
        EXPECT_EQ(data.mObjectOffset, row.objectOffset);
        EXPECT_EQ(data.mIndexTableOffset, row.indexTableOffset);
        EXPECT_EQ(CamerasAcross(data), row.across);
        EXPECT_EQ(CamerasDown(data), row.down);
        for (s32 i = 0; i < kFactoryTableSize; ++i)
        {
            // An ASSERT stops the whole test at the first wrong entry. With EXPECT, one shifted
            // table would report an error for nearly every entry of every path.
            ASSERT_EQ(data.mObjectFuncs[i], sFactoryTable[i]) << "factory " << i;
        }

        const CollisionInfo& collision = *slot->mCollisionInfo;
        EXPECT_EQ(collision.mLeft, 0);
        EXPECT_EQ(collision.mTop, 0);
        EXPECT_EQ(collision.mRight, right);
        EXPECT_EQ(collision.mBottom, bottom);
        // The lines start right after the camera grid, which takes eight bytes per cell: 12 * 3 *
        // 8 = 288 for level 1 path 15.
        EXPECT_EQ(collision.mCollisionOffset, static_cast<u32>(row.across * row.down * 8));
        EXPECT_EQ(collision.mNumCollisionItems, row.lines);
        EXPECT_EQ(collision.mGridWidth, 1024u);
        EXPECT_EQ(collision.mGridHeight, 480u);
    }
    // The set drops repeated pairs, so 74 also proves that no row of kPathRows was entered twice.
    // It has to hold before the next loop, which trusts the set to tell present slots from empty
    // ones.
    ASSERT_EQ(present.size(), 74u);

    for (s16 level = 0; level < 16; ++level)
    {
        // Starts at 0, although no row uses path 0: the arrays are indexed by the path number, so
        // that slot exists and has to be empty like the other unused ones.
        for (s16 path = 0; path < Path_Get_Paths_Count(Level(level)); ++path)
        {
            if (present.count({level, path}))
            {
                continue;
            }
            SCOPED_TRACE("level " + std::to_string(level) + " path " + std::to_string(path));
            const PathBlyRec* slot = Path_Get_Bly_Record_434650(Level(level), static_cast<u16>(path));
            EXPECT_EQ(slot->mBlyName, nullptr);
            EXPECT_EQ(slot->mPathData, nullptr);
            EXPECT_EQ(slot->mCollisionInfo, nullptr);
            EXPECT_EQ(slot->mOverlayId, 0);
            // Read through the level's arrays, as the slot's own pointers were just expected to be
            // null. Levels 7 and 11 pass through here too, so their arrays must be readable
            // although those levels have no paths.
            EXPECT_EQ(Path_Get_PathDatas(Level(level))[path].mObjectOffset, 0);
            EXPECT_EQ(Path_Get_PathDatas(Level(level))[path].mObjectFuncs[0], nullptr);
            EXPECT_EQ(Path_Get_CollisionInfos(Level(level))[path].mCollisionOffset, 0u);
        }
    }
}

// Looks at the places where an off-by-one in the tables would show first: the neighbours of the
// two unused numbers inside level 13's range, and the two paths that have no collision lines.
TEST(HeskPathTablesTest, TheSlotsAroundLevelThirteensGapsAndTheMenuPathWithoutLines)
{
    struct Case
    {
        s16 path;
        bool present;
    };
    // Paths 6 and 17 are the gaps, and the numbers on both sides of them are present. Entries
    // packed together without the gaps would put a path into slot 6.
    for (const Case c : {Case{5, true}, Case{6, false}, Case{7, true}, Case{16, true}, Case{17, false}, Case{18, true}})
    {
        const PathBlyRec* slot = Path_Get_Bly_Record_434650(LevelIds::eLevel13_13, static_cast<u16>(c.path));
        EXPECT_EQ(slot->mPathData != nullptr, c.present) << "path " << c.path;
        EXPECT_EQ(slot->mBlyName != nullptr, c.present) << "path " << c.path;
    }

    const PathBlyRec* menu = Path_Get_Bly_Record_434650(LevelIds::eMenu_0, 1);
    // With no lines, the offset of the lines and the offset of the records are the same: 4 * 10
    // cells * 8 bytes = 320. The credits path below has 10 * 10 * 8 = 800 for the same reason.
    EXPECT_EQ(menu->mCollisionInfo->mCollisionOffset, 320u);
    EXPECT_EQ(menu->mPathData->mObjectOffset, 320);
    const PathBlyRec* credits = Path_Get_Bly_Record_434650(LevelIds::eCredits_10, 1);
    EXPECT_EQ(credits->mCollisionInfo->mCollisionOffset, 800u);
    EXPECT_EQ(credits->mPathData->mObjectOffset, 800);
}

struct LevelRow
{
    s16 reverb;
    s16 music;
    s32 archiveTableIndex;
};

// Compares the level accessors with literal numbers and with kLevelNames. The name checks come
// before the branch for levels 7 and 11, so those two must answer them as well.
TEST(HeskPathTablesTest, EachLevelHasItsReverbMusicArchiveRowFilesAndOneSoundBank)
{
    // Indexed by level id. The all-zero entries at 7 and 11 belong to the levels without content
    // and are expected values like the others.
    const LevelRow rows[16] = {
        {16, 9, 1},  {16, 8, 4},  {23, 7, 12}, {16, 5, 16}, {23, 6, 19}, {16, 2, 7},  {23, 3, 37}, {0, 0, 0},
        {16, 0, 25}, {23, 1, 31}, {16, 9, 52}, {0, 0, 0},   {16, 8, 50}, {16, 8, 40}, {23, 6, 23}, {23, 1, 35},
    };
    ASSERT_EQ(Path_Get_Levels_Count(), 16);
    for (s16 id = 0; id < 16; ++id)
    {
        SCOPED_TRACE("level " + std::to_string(id));
        const LevelIds level = Level(id);
        EXPECT_EQ(Path_Get_Reverb(level), rows[id].reverb);
        EXPECT_EQ(Path_Get_MusicId(level), rows[id].music);
        EXPECT_EQ(Path_Get_ArchiveTableIndex(level), rows[id].archiveTableIndex);
        EXPECT_EQ(Path_Get_Paths_Count(level), 99);

        const LevelNames& names = kLevelNames[id];
        EXPECT_EQ(Path_Get_Lvl_Prefix(level), names.mPrefix);
        EXPECT_EQ(Path_Get_Lvl_Name(level), names.mArchiveName);
        EXPECT_EQ(Path_Get_BndName(level), names.mPathFileName);
        EXPECT_EQ(Path_Get_BsqName(level), names.mSequenceBundleName);

        const LevelRecord* record = Path_Get_LevelRecord(level);
        const SoundBlockInfo* banks = Path_Get_SoundBlockInfo(level);
        EXPECT_EQ(record->mSoundBlocks, banks);
        // These two levels have null record tables, yet asking for a path record must still return
        // a slot that can be read, one with null path data, rather than a null pointer. The
        // continue keeps the bank checks below from reading through a null pointer.
        if (id == 7 || id == 11)
        {
            EXPECT_EQ(record->mBlyRecords, nullptr);
            EXPECT_EQ(record->mFmvRecords, nullptr);
            EXPECT_EQ(banks, nullptr);
            EXPECT_EQ(Path_Get_Bly_Record_434650(level, 1)->mPathData, nullptr);
            continue;
        }
        ASSERT_NE(banks, nullptr);
        EXPECT_EQ(banks[0].mHeaderFileName, names.mSoundHeaderName);
        EXPECT_EQ(banks[0].mBodyFileName, names.mSoundBodyName);
        // The first entry has file names but no header yet, with -1 as its bank id. The entry
        // after it has null names, and that shows the level has a single bank.
        EXPECT_EQ(banks[0].mBankId, -1);
        EXPECT_EQ(banks[0].mHeader, nullptr);
        EXPECT_EQ(banks[1].mHeaderFileName, nullptr);
        EXPECT_EQ(banks[1].mBodyFileName, nullptr);
        EXPECT_EQ(banks[1].mBankId, 0);
    }
}

// The accessor returns pointers, so equal results mean the two levels use the very same records in
// memory and not copies with equal contents.
TEST(HeskPathTablesTest, LevelsThatShareAMovieListGiveTheSameRecords)
{
    struct Case
    {
        LevelIds level;
        LevelIds owner;
    };
    for (const Case c : {Case{LevelIds::eLevel13_13, LevelIds::eLevel12_12}, Case{LevelIds::eLevel14_14, LevelIds::eLevel4_4},
                         Case{LevelIds::eLevel15_15, LevelIds::eLevel9_9}})
    {
        for (u16 id = 0; id < 3; ++id)
        {
            EXPECT_EQ(Path_Get_FMV_Record_434680(c.level, id), Path_Get_FMV_Record_434680(c.owner, id))
                << static_cast<int>(c.level) << " movie " << id;
        }
    }
    // The counterpart to the loop above: levels with lists of their own must give different
    // addresses, otherwise an accessor that ignored the level would pass.
    EXPECT_NE(Path_Get_FMV_Record_434680(LevelIds::eLevel1_1, 1), Path_Get_FMV_Record_434680(LevelIds::eLevel2_2, 1));

    for (s16 id = 0; id < 16; ++id)
    {
        if (id == 7 || id == 11)
        {
            continue;
        }
        // Movie 0 is a record with an empty name, so the first real movie of a level has id 1.
        // Levels 7 and 11 are skipped because asking them even for movie 0 is fatal.
        const FmvInfo* empty = Path_Get_FMV_Record_434680(Level(id), 0);
        EXPECT_STREQ(empty->mName, "") << "level " << id;
        const FmvInfo* first = Path_Get_FMV_Record_434680(Level(id), 1);
        EXPECT_EQ(first->mVolume, 127) << "level " << id;
        EXPECT_TRUE(first->mMode == 1 || first->mMode == 2) << "level " << id;
    }
    // The menu's five.
    EXPECT_NE(Path_Get_FMV_Record_434680(LevelIds::eMenu_0, 4)->mName, nullptr);
}

// The three totals are the same for all 16 * 99 = 1584 combinations, including paths that don't
// exist and levels 7 and 11. ASSERT keeps one wrong constant from printing thousands of failures.
TEST(HeskPathTablesTest, EveryPathCountsNinetyNineSeventyFiveAndFiftyWorkers)
{
    for (s16 level = 0; level < 16; ++level)
    {
        for (s16 path = 0; path < 99; ++path)
        {
            ASSERT_EQ(Path_GetTotalQels(Level(level), path), 99) << level << " " << path;
            ASSERT_EQ(Path_GetBadEndingQels(Level(level), path), 75) << level << " " << path;
            ASSERT_EQ(Path_GetGoodEndingQels(Level(level), path), 50) << level << " " << path;
        }
    }
}

// The last case gives the longest numbers an s16 can produce. The full name would be 20
// characters, but the buffer has 20 bytes including the terminator, so 19 remain and the extension
// ends as ".CA".
TEST(HeskPathTablesTest, CameraNamesHaveTwoDigitsAtLeastAndFitTheCallersBuffer)
{
    struct Case
    {
        LevelIds level;
        s16 path;
        s16 camera;
        const char* name;
    };
    for (const Case& c : {Case{LevelIds::eMenu_0, 1, 10, "HMP01C10.CAM"}, Case{LevelIds::eLevel1_1, 9, 3, "HAP09C03.CAM"},
                          Case{LevelIds::eLevel13_13, 9, 123, "HNP09C123.CAM"},
                          Case{LevelIds::eLevel2_2, -32768, -32768, "HBP-32768C-32768.CA"}})
    {
        // The four extra bytes are filled with 'x' and lie behind the size the formatter may use,
        // so a write past the end lands in them and is seen.
        char buffer[kCameraNameBufferSize + 4];
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        const s32 written = Path_Format_CameraName_4346B0(buffer, c.level, c.path, c.camera);
        EXPECT_STREQ(buffer, c.name);
        // The result is the length of the text that was kept, 19 for the cut name, and not the
        // length the full name would have needed.
        EXPECT_EQ(written, static_cast<s32>(std::string(c.name).size())) << c.name;
        EXPECT_EQ(buffer[kCameraNameBufferSize], 'x') << "written past the caller's 20 bytes";
    }
}

TEST(HeskPathTablesTest, TheCdTableNamesEachLevelsArchiveAndEveryPathsOverlay)
{
    std::set<std::string> names;
    for (const OverlayRecord& row : sOverlayTable_4C5AA8)
    {
        const std::string name = Text(row.mFileName);
        // A backslash, two letters, a four-character extension and ";1" make 1 + 2 + 4 + 2 = 9. It
        // is an ASSERT because substr(7) below throws on a string shorter than 7.
        ASSERT_EQ(name.size(), 9u) << name;
        EXPECT_EQ(name[0], '\\') << name;
        EXPECT_EQ(name.substr(7), ";1") << name;
        const std::string extension = name.substr(3, 4);
        EXPECT_TRUE(extension == ".OVL" || extension == ".LVL" || extension == ".MOV") << name;
        // insert reports false in second when the name is already in the set, so two rows with the
        // same file fail here.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    for (s16 id = 0; id < 16; ++id)
    {
        if (id == 7 || id == 11)
        {
            continue;
        }
        const std::string archive = Path_Get_Lvl_Name(Level(id));
        const std::string row = sOverlayTable_4C5AA8[Path_Get_ArchiveTableIndex(Level(id))].mFileName;
        // Some archive names may already begin with a backslash while the table rows must have
        // one, so it is added just where it is lacking before the two are compared.
        EXPECT_EQ(row, archive[0] == '\\' ? archive : "\\" + archive) << "level " << id;
    }
    for (const PathRow& path : kPathRows)
    {
        const std::string row = sOverlayTable_4C5AA8[path.overlay].mFileName;
        EXPECT_EQ(row.substr(3, 4), ".OVL") << "level " << path.level << " path " << path.path;
    }
}

// Each case must stop with a message that holds both the accessor's name and the refused value.
// Where a limit is tested, the first value beyond it is used: level 16 after 15, path 99 after 98,
// movie 5 after the menu's last, 4.
TEST(HeskPathTablesTest, ALevelPathOrMovieOutsideTheTablesEndsTheProgramNamingTheAccessor)
{
    struct Case
    {
        const char* accessor;
        // Wrapped in a function so that building the list runs nothing; the call happens inside
        // FatalOf, which catches the error and returns its text.
        std::function<void()> call;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"Path_Get_Bly_Record_434650", [] { Path_Get_Bly_Record_434650(Level(16), 1); }, "level 16"},
        {"Path_Get_Bly_Record_434650", [] { Path_Get_Bly_Record_434650(LevelIds::eMenu_0, 99); }, "path 99"},
        {"Path_Get_FMV_Record_434680", [] { Path_Get_FMV_Record_434680(LevelIds::eMenu_0, 5); }, "movie 5"},
        {"Path_Get_FMV_Record_434680", [] { Path_Get_FMV_Record_434680(LevelIds::eEmpty_7, 0); }, "movie 0"},
        {"Path_Get_FMV_Record_434680", [] { Path_Get_FMV_Record_434680(LevelIds::eLevel13_13, 7); }, "movie 7"},
        {"Path_Get_Lvl_Prefix", [] { Path_Get_Lvl_Prefix(LevelIds::eNone_m1); }, "level -1"},
        {"Path_Get_Lvl_Name", [] { Path_Get_Lvl_Name(Level(16)); }, "level 16"},
        {"Path_Get_BndName", [] { Path_Get_BndName(Level(16)); }, "level 16"},
        {"Path_Get_BsqName", [] { Path_Get_BsqName(Level(16)); }, "level 16"},
        {"Path_Get_SoundBlockInfo", [] { Path_Get_SoundBlockInfo(Level(16)); }, "level 16"},
        {"Path_Get_Reverb", [] { Path_Get_Reverb(Level(16)); }, "level 16"},
        {"Path_Get_MusicId", [] { Path_Get_MusicId(Level(-2)); }, "level -2"},
        {"Path_Get_ArchiveTableIndex", [] { Path_Get_ArchiveTableIndex(Level(16)); }, "level 16"},
        {"Path_Get_LevelRecord", [] { Path_Get_LevelRecord(Level(16)); }, "level 16"},
        {"Path_Get_PathDatas", [] { Path_Get_PathDatas(Level(16)); }, "level 16"},
        {"Path_Get_CollisionInfos", [] { Path_Get_CollisionInfos(Level(16)); }, "level 16"},
        {"Path_Get_Paths_Count", [] { Path_Get_Paths_Count(Level(16)); }, "level 16"},
        {"Path_GetTotalQels", [] { Path_GetTotalQels(LevelIds::eLevel1_1, 99); }, "path 99"},
        {"Path_GetBadEndingQels", [] { Path_GetBadEndingQels(LevelIds::eLevel1_1, -1); }, "path -1"},
        {"Path_GetGoodEndingQels", [] { Path_GetGoodEndingQels(Level(16), 1); }, "level 16"},
        {"Path_Get_Lvl_Prefix", [] {
             char name[kCameraNameBufferSize];
             // The formatter is expected to report a bad level under Path_Get_Lvl_Prefix, so
             // changing how it gets the prefix changes the message this case looks for.
             Path_Format_CameraName_4346B0(name, Level(16), 1, 1);
         }, "level 16"},
    };
    for (const Case& c : cases)
    {
        const std::string message = Fixtures::FatalOf(c.call);
        EXPECT_NE(message.find(c.accessor), std::string::npos) << c.accessor << ": " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.accessor << ": " << message;
    }
    // The last movie of the table is still known to the list that runs into it.
    EXPECT_TRUE(Fixtures::FatalOf([] { Path_Get_FMV_Record_434680(LevelIds::eLevel13_13, 6); }).empty());
    // FatalOf returns an empty string when the call ends normally. Together with the refused movie
    // 7 above, movie 6 being accepted fixes the exact end of level 13's list.
    EXPECT_TRUE(Fixtures::FatalOf([] { Path_Get_FMV_Record_434680(LevelIds::eLevel1_1, 39); }).empty());
}

} // namespace

} // namespace HeskPathTablesTests
