/*
 * Writes the sample game into a temporary directory and reads it back byte by byte, to prove that
 * the engine would find what it needs there. The helpers peel off one layer after another: an
 * archive into files, a file into chunks, and a "Path" chunk into camera grid, collision lines,
 * records and index table. The path tests compare these parts with literal values and pass the
 * block to the engine's own check; others look at pictures, animations and collision loading. A
 * second fixture skips the archives and feeds single records to the engine's factories, replacing
 * global map and archive state around each test.
 */
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include "Animation/AnimResources.hpp"
#include "Build/GameDataNames.hpp"
#include "Core/ByteReader.hpp"
#include "Core/HeskMemory.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskFactoryFileNames.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskLevelNames.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskPathEdge.hpp"
#include "Map/HeskPathHoist.hpp"
#include "Map/HeskPathBlock.hpp"
#include "Map/HeskPathTables.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sound/HeskSeqTable.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskPathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <cstring>
#include <string>
#include <vector>

namespace HeskSampleGameTests {

namespace {

// The archive directory counts positions and lengths in sectors, so its numbers have to be
// multiplied by this to get bytes.
constexpr std::size_t kSector = 2048;

// The files of a level archive by name, read the way the first game's archive reads them: the
// directory's records, each file its sectors from its first sector.
std::map<std::string, std::vector<u8>> ArchiveFiles(const std::vector<u8>& archive)
{
    ByteReader header(archive.data(), archive.size());
    const u32 headerBytes = header.U32();
    // The header has its size in bytes at 0, the number of files at 16 and its size in sectors at
    // 20. The two sizes must agree.
    header.Seek(16);
    const u32 count = header.U32();
    const u32 headerSectors = header.U32();
    EXPECT_EQ(headerBytes, headerSectors * kSector);
    std::map<std::string, std::vector<u8>> files;
    for (u32 i = 0; i < count; ++i)
    {
        // The directory starts at byte 32 with 24 bytes per file: 12 for the name, then first
        // sector and sector count. That makes 20; the last 4 bytes are not read.
        ByteReader record(archive.data() + 32 + 24 * i, 24);
        // A name such as "HAP19C01.CAM" fills all 12 bytes and has no terminator in the archive.
        // The 13th byte stays zero and ends the string.
        char name[13] = {};
        record.Bytes(name, 12);
        const u32 first = record.U32();
        const u32 sectors = record.U32();
        EXPECT_TRUE(record.Ok());
        // EXPECT is used because ASSERT returns without a value and can't be used in a function
        // that returns one.
        EXPECT_LE((first + sectors) * kSector, archive.size()) << name;
        const auto begin = archive.begin() + static_cast<std::ptrdiff_t>(first * kSector);
        // Whole sectors are copied, so a file's data may run on past its real end. Chunks doesn't
        // mind, as it stops at the "End!" chunk and not at the end of the vector.
        files[name] = std::vector<u8>(begin, begin + static_cast<std::ptrdiff_t>(sectors * kSector));
    }
    EXPECT_TRUE(header.Ok());
    return files;
}

// One resource out of a file. The data holds what follows the 16-byte chunk header, so offsets in
// the tests count from the first byte of content.
struct Chunk
{
    u32 type;
    u32 id;
    std::vector<u8> data;
};

// Packs four characters with the first in the lowest byte, so "Path" becomes 0x68746150, the value
// a little-endian read of those bytes gives. The array of 5 is four characters plus the
// terminator, and a tag of another length doesn't compile.
u32 Type(const char (&chars)[5])
{
    return static_cast<u32>(chars[0]) | static_cast<u32>(chars[1]) << 8 | static_cast<u32>(chars[2]) << 16 |
           static_cast<u32>(chars[3]) << 24;
}

// The chunks of a resource file up to its "End!", which must be there.
std::vector<Chunk> Chunks(const std::vector<u8>& file)
{
    std::vector<Chunk> chunks;
    std::size_t at = 0;
    while (true)
    {
        ByteReader header(file.data() + at, file.size() - at);
        const u32 size = header.U32();
        // A chunk header is 16 bytes: size at 0, type at 8 and id at 12. The four bytes at 4 are
        // skipped.
        header.Skip(4);
        const u32 type = header.U32();
        const u32 id = header.U32();
        // The size includes the header, so less than 16 is impossible, and a size of 0 would keep
        // the loop in place forever. A file without "End!" also ends up here, because the next
        // header can't be read once the data runs out.
        if (!header.Ok() || size < 16 || size % 4 != 0 || size > file.size() - at)
        {
            ADD_FAILURE() << "broken chunk at " << at;
            return chunks;
        }
        // Tested after the size check, so the closing chunk needs a valid header of its own.
        if (type == Type("End!"))
        {
            return chunks;
        }
        chunks.push_back({type, id, std::vector<u8>(file.begin() + static_cast<std::ptrdiff_t>(at + 16),
                                                     file.begin() + static_cast<std::ptrdiff_t>(at + size))});
        at += size;
    }
}

// Gives the first match as a copy. The callers pass a temporary vector, so a pointer or reference
// into it would dangle as soon as the call's expression ends.
std::optional<Chunk> Find(const std::vector<Chunk>& chunks, u32 type, u32 id)
{
    for (const Chunk& chunk : chunks)
    {
        if (chunk.type == type && chunk.id == id)
        {
            return chunk;
        }
    }
    return std::nullopt;
}

class HeskSampleGameTest : public ::testing::Test
{
protected:
    // Runs before each test, so every test reads a freshly written game and can't be affected by
    // another.
    void SetUp() override { Fixtures::WriteHeskSampleGame(mDir.path()); }

    std::map<std::string, std::vector<u8>> Archive(const std::string& name)
    {
        return ArchiveFiles(Fixtures::ReadFileBytes(mDir.path() / name));
    }

    // A level's "Path" block with the id of its path.
    std::vector<u8> PathBlock(s16 level, s16 path)
    {
        const auto files = Archive(Fixtures::HeskLevelArchiveFileName(level));
        const std::optional<Chunk> chunk =
            Find(Chunks(files.at(Hesk::kLevelNames[level].mPathFileName)), Type("Path"), static_cast<u32>(path));
        // EXPECT reports the missing chunk and the function hands back an empty vector. The tests
        // then stop at their own check of the block's size or emptiness before they index into it.
        EXPECT_TRUE(chunk) << "level " << level << " path " << path;
        return chunk ? chunk->data : std::vector<u8>{};
    }

    Fixtures::TempDir mDir;
};

// Gives the engine's own table row, so the tests check the written block against the same data the
// engine would use for it.
const Hesk::PathBlyRec& RowOf(s16 level, s16 path)
{
    return *Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(level), static_cast<u16>(path));
}

// The block as the heap holds it (4-byte aligned) passes the check the map runs on it, unchanged.
void ExpectPassesTheBlockCheck(const std::vector<u8>& written, s16 level, s16 path)
{
    const Hesk::PathBlyRec& row = RowOf(level, path);
    // Rounds up to whole u32 values: (684 + 3) / 4 = 171 for the menu's block. A vector of bytes
    // doesn't promise the 4-byte alignment the check is meant to see, while a vector of u32 does.
    std::vector<u32> aligned((written.size() + 3) / 4);
    std::memcpy(aligned.data(), written.data(), written.size());
    u8* block = reinterpret_cast<u8*>(aligned.data());
    EXPECT_EQ(Fixtures::FatalOf([&] {
                  Hesk::CheckPathBlock(block, static_cast<u32>(written.size()), *row.mPathData, *row.mCollisionInfo,
                                       static_cast<Hesk::LevelIds>(level), path);
              }),
              "");
    // The check receives a writable pointer, so comparing with the original bytes afterwards shows
    // that it changed nothing.
    EXPECT_EQ(std::memcmp(block, written.data(), written.size()), 0);
}

// The grid of a block: per cell, its eight bytes as a string ("" for a cell without a camera).
std::vector<std::string> GridOf(const std::vector<u8>& block, std::size_t cells)
{
    std::vector<std::string> grid;
    for (std::size_t cell = 0; cell < cells; ++cell)
    {
        const auto at = block.begin() + static_cast<std::ptrdiff_t>(cell * 8);
        // A name such as "HMP01C10" fills its eight bytes with no terminator, so the string is
        // built from a range. A first byte of zero stands for an empty cell.
        grid.push_back(*at == 0 ? std::string() : std::string(at, at + 8));
    }
    return grid;
}

// The credits level's path file and its cameras 1 to 24.
std::vector<std::string> CreditsArchiveFiles()
{
    // The path file comes first, which puts camera n at index n. The credits tests below rely on
    // that when they pick a name by camera number.
    std::vector<std::string> files = {"HKPATH.BND"};
    for (int camera = 1; camera <= 24; ++camera)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "HKP01C%02d.CAM", camera);
        files.push_back(name);
    }
    return files;
}

// Compares complete lists, so an extra file fails as much as a missing one. An archive that gains
// a file needs its name added here.
TEST_F(HeskSampleGameTest, TheArchivesHoldTheirLevelsPathFileCamerasTheWalkerTheHerosFilesTheMenusIconAndFontAndTheObjectsFiles)
{
    struct Case
    {
        std::string archive;
        // The path file must be the first name, because the test opens front() to read the path
        // ids. The remaining order is free, as a sorted copy is what gets compared.
        std::vector<std::string> files;
        // The ids in the order they stand in the path file, which is not sorted: level 1 has 19
        // first and then 15, 16 and 18. Archive 2 has a path file without any path.
        std::vector<u32> paths;
    };
    const std::vector<Case> cases = {
        {GameDataNames::kHeskMarkerArchive1,
         {"HAPATH.BND", "HAP19C01.CAM", "HAP19C02.CAM", "HAP19C03.CAM", "HAP15C01.CAM", "WALKER.BAN",
          Hesk::kFileDoorA.mName, Hesk::kFileJexDoor.mName, "JEXBSIC.BAN", "JEXBSIC1.BAN", "JEXEDGE.BAN",
          "JEXKNFD.BAN", "JEXOMM.BAN", "JEXKNBK.BAN", "JEXNOYRB.BND", "OMMFLARE.BAN", "SQBSMK.BAN", "BLOODROP.BAN",
          "SHADOW.BAN", "DEADFLR.BAN", "DOVBASIC.BAN", "HAP16C05.CAM", "HAP16C06.CAM", Hesk::kFileLiftA.mName,
          Hesk::kFileRopeA.mName, Hesk::kFileTrapDoorA.mName, "HAP18C01.CAM", "HAP18C02.CAM", "HAP18C03.CAM",
          "HAP18C04.CAM", "HAP18C05.CAM", Hesk::kFileJexHoist.mName, Hesk::kFileHoistRocks.mName, "HASNDS.VH",
          "HASNDS.VB", Hesk::kHeskResidentBankHeaderName, Hesk::kHeskResidentBankBodyName, "HASEQ.BSQ"},
         {19, 15, 16, 18}},
        {GameDataNames::kHeskMarkerArchive2, {"HBPATH.BND"}, {}},
        {Fixtures::HeskLevelArchiveFileName(Hesk::kMenuLevel),
         {"HMPATH.BND", "HMP01C10.CAM", "HMP01C11.CAM", "HMP01C12.CAM", "HMP01C13.CAM", "HMP01C14.CAM", "LOADING.BAN",
          "FONT1.FNT", Hesk::kFileMenu.mName, "HMSNDS.VH", "HMSNDS.VB", Hesk::kHeskResidentBankHeaderName,
          Hesk::kHeskResidentBankBodyName, "HMSEQ.BSQ"},
         {1}},
        {Fixtures::HeskLevelArchiveFileName(Hesk::kCreditsLevel), CreditsArchiveFiles(), {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.archive);
        const auto files = Archive(c.archive);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files)
        {
            names.push_back(name);
        }
        std::vector<std::string> expected = c.files;
        // The names read back come out of a std::map and are already sorted, so the expected ones
        // have to be sorted too.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        std::vector<u32> paths;
        for (const Chunk& chunk : Chunks(files.at(c.files.front())))
        {
            EXPECT_EQ(chunk.type, Type("Path"));
            paths.push_back(chunk.id);
        }
        EXPECT_EQ(paths, c.paths);
    }
}

// A record's head as the block holds it: flags, state, length, type, and its rectangle at 16.
struct Head
{
    u8 flags;
    u16 length;
    s16 type;
    s16 x1, y1, x2, y2;
};

// Reads 1 + 1 + 2 + 2 = 6 bytes and skips 10 to reach the rectangle at 16, which ends the head at
// byte 24. The caller must pass an offset inside the block, since the remaining size is computed
// by subtraction.
void ExpectHeadAt(const std::vector<u8>& block, std::size_t at, const Head& expected)
{
    ByteReader record(block.data() + at, block.size() - at);
    EXPECT_EQ(record.U8(), expected.flags) << "flags";
    EXPECT_EQ(record.U8(), 0) << "state";
    EXPECT_EQ(record.U16(), expected.length) << "length";
    EXPECT_EQ(record.S16(), expected.type) << "type";
    record.Skip(10);
    EXPECT_EQ(record.S16(), expected.x1);
    EXPECT_EQ(record.S16(), expected.y1);
    EXPECT_EQ(record.S16(), expected.x2);
    EXPECT_EQ(record.S16(), expected.y2);
    EXPECT_TRUE(record.Ok());
}

// Follows the block from front to back: 320 bytes of grid, the records up to 524, and the index
// table to the end. The room left after the one record must be zero.
TEST_F(HeskSampleGameTest, TheMenuPathLaysOutItsRowWithTheStartCameraAmongFourNeighboursAndTheMenusRecordInIt)
{
    const std::vector<u8> block = PathBlock(Hesk::kMenuLevel, 1);
    constexpr std::size_t kAcross = 4;
    constexpr std::size_t kCells = kAcross * 10;
    ASSERT_EQ(kCells * 8, 320u) << "no collision lines: the records start where the grid ends";
    // 524 + 40 * 4 = 684 bytes. An ASSERT, because the loops below index the block directly.
    ASSERT_EQ(block.size(), 524 + kCells * 4);
    ExpectPassesTheBlockCheck(block, Hesk::kMenuLevel, 1);

    // The start camera at (1, 1), camera 11 on its right, 12 on its left, 13 above, 14 below; the
    // rest of the grid is empty.
    std::vector<std::string> expected(kCells);
    // A cell's index is its column plus its row times the cells across, so (1, 1) is 1 + 1 * 4 =
    // 5.
    expected[1 + 1 * kAcross] = "HMP01C10";
    expected[2 + 1 * kAcross] = "HMP01C11";
    expected[0 + 1 * kAcross] = "HMP01C12";
    expected[1 + 0 * kAcross] = "HMP01C13";
    expected[1 + 2 * kAcross] = "HMP01C14";
    EXPECT_EQ(GridOf(block, kCells), expected);

    // The start camera's one record: the front-end menu (type 90), 24 bytes over the visible part
    // of its cell (x 256 to 624, y 120 to 360); nothing after it.
    ExpectHeadAt(block, 320, {0x4, 24, 90, 1024 + 256, 480 + 120, 1024 + 624, 480 + 360});
    for (std::size_t i = 320 + 24; i < 524; ++i)
    {
        ASSERT_EQ(block[i], 0) << "at " << i << ": no more records";
    }
    ByteReader index(block.data() + 524, kCells * 4);
    for (std::size_t cell = 0; cell < kCells; ++cell)
    {
        // An entry is the byte offset of the cell's first record, counted from the start of the
        // records, or -1 for a cell that has none. Offset 0 is therefore a valid entry and not an
        // empty one.
        EXPECT_EQ(index.S32(), cell == 1 + 1 * kAcross ? 0 : -1) << "cell " << cell;
    }
    EXPECT_TRUE(index.Ok());
}

TEST_F(HeskSampleGameTest, TheWalkPathHasItsThreeCamerasItsLinesAStartControllerInEachCellAndTheDoor)
{
    const s16 level = Fixtures::kHeskSampleWalkLevel;
    const s16 path = Fixtures::kHeskSampleWalkPath;
    const std::vector<u8> block = PathBlock(level, path);
    // The row: 3 x 1 cells, 4 lines from 24, records at 104, the index table at 1032.
    ASSERT_EQ(block.size(), 1032u + 3 * 4);
    ExpectPassesTheBlockCheck(block, level, path);
    EXPECT_EQ(GridOf(block, 3), (std::vector<std::string>{"HAP19C01", "HAP19C02", "HAP19C03"}));

    // Lines are 20 bytes: four s16 coordinates, a type byte, three skipped bytes, and the previous
    // and next line as s32.
    ByteReader lines(block.data() + 24, 4 * 20);
    struct Line
    {
        s16 x1, y1, x2, y2;
        u8 type;
        s32 previous, next;
    };
    const std::vector<Line> expected = {
        {0, 340, 1024, 340, 0, -1, 1},
        {1024, 340, 2048, 340, 0, 0, 2},
        {2048, 340, 3072, 340, 0, 1, -1},
        {1344, 260, 1560, 260, 0, -1, -1},
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("line " + std::to_string(i));
        const Line& e = expected[i];
        EXPECT_EQ(lines.S16(), e.x1);
        EXPECT_EQ(lines.S16(), e.y1);
        EXPECT_EQ(lines.S16(), e.x2);
        EXPECT_EQ(lines.S16(), e.y2);
        EXPECT_EQ(lines.U8(), e.type);
        lines.Skip(3);
        EXPECT_EQ(lines.S32(), e.previous);
        EXPECT_EQ(lines.S32(), e.next);
    }
    EXPECT_TRUE(lines.Ok());

    // A 24-byte start controller (type 28) per cell at x 420 to 460 of its cell and y 300 to 360
    // across the floor; the middle cell's chain goes on to a 24-byte door (type 6) standing on the
    // floor at x 540 to 580 of the cell. The last of each chain is marked; nothing after them.
    const std::vector<Head> records = {
        {0x4, 24, 28, 420, 300, 460, 360},
        {0x0, 24, 28, 1024 + 420, 300, 1024 + 460, 360},
        {0x4, 24, 6, 1024 + 540, 280, 1024 + 580, 340},
        {0x4, 24, 28, 2048 + 420, 300, 2048 + 460, 360},
    };
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE("record " + std::to_string(i));
        // The four records are 24 bytes apiece, so they stand at 104, 128, 152 and 176, with no
        // space between the cells' chains.
        ExpectHeadAt(block, 104 + 24 * i, records[i]);
    }
    for (std::size_t i = 104 + 4 * 24; i < 1032; ++i)
    {
        ASSERT_EQ(block[i], 0) << "at " << i << ": no more records";
    }
    ByteReader index(block.data() + 1032, 3 * 4);
    // The middle cell has two records, so its chain takes 48 bytes and the third cell's begins at
    // 24 + 48 = 72.
    for (const s32 entry : {0, 24, 72})
    {
        EXPECT_EQ(index.S32(), entry);
    }
    EXPECT_TRUE(index.Ok());
}

// Most of this path's room stays unused, and the test wants that room to be zero: 75 of the 77
// lines, the space after the one record, and 35 of the 36 grid cells.
TEST_F(HeskSampleGameTest, TheHerosStartPathHasCameraOneWithAFloorEndingInAWallTheStartRecordAndTheFidgets)
{
    const s16 level = Fixtures::kHeskSampleHeroLevel;
    const s16 path = Fixtures::kHeskSampleHeroPath;
    const std::vector<u8> block = PathBlock(level, path);
    // The row: 12 x 3 cells, 77 lines from 288, records at 1828, the index table at 11748.
    constexpr std::size_t kCells = 36;
    ASSERT_EQ(block.size(), 11748u + kCells * 4);
    ExpectPassesTheBlockCheck(block, level, path);
    std::vector<std::string> grid(kCells);
    grid[1] = "HAP15C01";
    EXPECT_EQ(GridOf(block, kCells), grid);

    // The floor at 340 from the cell's left edge to x 1590, where a wall (type 1) rises to 240; the
    // other 75 lines are empty.
    ByteReader lines(block.data() + 288, 77 * 20);
    // Four coordinates and the line type. Both lines have -1 on either side, so floor and wall
    // meet at x 1590 without being linked.
    const s16 expected[2][5] = {{1024, 340, 1590, 340, 0}, {1590, 340, 1590, 240, 1}};
    for (const auto& line : expected)
    {
        EXPECT_EQ(lines.S16(), line[0]);
        EXPECT_EQ(lines.S16(), line[1]);
        EXPECT_EQ(lines.S16(), line[2]);
        EXPECT_EQ(lines.S16(), line[3]);
        EXPECT_EQ(lines.U8(), line[4]);
        lines.Skip(3);
        EXPECT_EQ(lines.S32(), -1);
        EXPECT_EQ(lines.S32(), -1);
    }
    // Two lines take 40 bytes, so the empty ones run from 328 to 1828, which is 75 * 20 = 1500
    // bytes.
    for (std::size_t i = 288 + 2 * 20; i < 1828; ++i)
    {
        ASSERT_EQ(block[i], 0) << "at " << i << ": no more lines";
    }

    // Camera 1's one record: the hero's start (type 37, a head alone) with its corner at (1366, 83).
    ExpectHeadAt(block, 1828, {0x4, 24, 37, 1366, 83, 1391, 108});
    for (std::size_t i = 1828 + 24; i < 11748; ++i)
    {
        ASSERT_EQ(block[i], 0) << "at " << i << ": no more records";
    }
    ByteReader index(block.data() + 11748, kCells * 4);
    for (std::size_t cell = 0; cell < kCells; ++cell)
    {
        EXPECT_EQ(index.S32(), cell == 1 ? 0 : -1) << "cell " << cell;
    }

    // The camera's file carries its picture and the level's fidgets.
    const auto files = Archive(Fixtures::HeskLevelArchiveFileName(level));
    std::vector<std::pair<u32, u32>> chunks;
    for (const Chunk& chunk : Chunks(files.at("HAP15C01.CAM")))
    {
        chunks.emplace_back(chunk.type, chunk.id);
    }
    // Compared as a list, so the order counts: the picture first, then the three animations. The
    // picture's id is path * 100 + camera, 15 * 100 + 1 = 1501.
    EXPECT_EQ(chunks, (std::vector<std::pair<u32, u32>>{
                          {Type("Bits"), 1501}, {Type("Anim"), 31}, {Type("Anim"), 32}, {Type("Anim"), 33}}));
}

TEST_F(HeskSampleGameTest, TheRunCoursePathHasItsFiveCamerasFloorsAndLedgesAndTheirRecordsInCellOrder)
{
    const s16 level = Fixtures::kHeskSampleCourseLevel;
    const s16 path = Fixtures::kHeskSampleCoursePath;
    const std::vector<u8> block = PathBlock(level, path);
    // The row: 9 x 3 cells, 32 lines from 216, records at 856, the index table at 6468.
    constexpr std::size_t kCells = 27;
    ASSERT_EQ(block.size(), 6468u + kCells * 4);
    ExpectPassesTheBlockCheck(block, level, path);
    std::vector<std::string> grid(kCells);
    // The path is 9 cells across, so adding 9 goes one row down and adding 18 goes two: this is
    // column 2 of the middle row.
    grid[2 + 9] = "HAP18C01";
    grid[1 + 9] = "HAP18C02";
    grid[0 + 9] = "HAP18C03";
    grid[0] = "HAP18C04";
    grid[0 + 18] = "HAP18C05";
    EXPECT_EQ(GridOf(block, kCells), grid);

    // Floors all: the floor at 820 from camera 1 into camera 2 up to the gap and on beyond it, the
    // ledge at 760 from camera 2 into camera 3, the step, the short ledge, camera 4's ledge and
    // camera 5's floor.
    ByteReader lines(block.data() + 216, 32 * 20);
    const s32 expected[9][6] = {{2048, 820, 3072, 820, 1, -1}, {1554, 820, 2048, 820, -1, 0},
                                {1024, 820, 1504, 820, -1, -1}, {1024, 760, 1324, 760, 4, -1},
                                {500, 760, 1024, 760, -1, 3},   {320, 775, 500, 775, -1, -1},
                                {380, 685, 435, 685, -1, -1},   {300, 300, 400, 300, -1, -1},
                                {0, 1200, 1024, 1200, -1, -1}};
    for (const auto& line : expected)
    {
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(lines.S16(), line[i]);
        }
        EXPECT_EQ(lines.U8(), 0);
        lines.Skip(3);
        EXPECT_EQ(lines.S32(), line[4]);
        EXPECT_EQ(lines.S32(), line[5]);
    }
    EXPECT_TRUE(lines.Ok());

    // Camera 3's hoists (kind 0 and the off-screen kind 2, both grabbed either way), camera 2's
    // edge (grabbed facing left, can grab), camera 1's start and camera 5's soft landing.
    struct Record
    {
        Head head;
        s16 first;
        s16 second;
    };
    const std::vector<Record> records = {
        {{0x0, 28, 3, 380, 685, 435, 775}, 0, 2},     {{0x4, 28, 3, 330, 685, 370, 775}, 2, 2},
        {{0x4, 28, 4, 1294, 760, 1349, 815}, 0, 1},   {{0x4, 24, 37, 2424, 700, 2449, 725}, 0, 0},
        {{0x4, 24, 114, 256, 1100, 624, 1200}, 0, 0},
    };
    // A running offset, because the records differ in length: 28, 28, 28, 24 and 24 bytes put them
    // at 856, 884, 912, 940 and 964, and the unused room starts at 988.
    std::size_t at = 856;
    for (const Record& record : records)
    {
        SCOPED_TRACE("record at " + std::to_string(at));
        ExpectHeadAt(block, at, record.head);
        if (record.head.length > 24)
        {
            ByteReader fields(block.data() + at + 24, 4);
            EXPECT_EQ(fields.S16(), record.first);
            EXPECT_EQ(fields.S16(), record.second);
        }
        at += record.head.length;
    }
    for (std::size_t i = at; i < 6468; ++i)
    {
        ASSERT_EQ(block[i], 0) << "at " << i << ": no more records";
    }
    ByteReader index(block.data() + 6468, kCells * 4);
    // Cell to offset of its chain. Cell 9 owns both hoists, 2 * 28 = 56 bytes, so cell 10 starts
    // at 56, cell 11 at 56 + 28 = 84 and cell 18 at 84 + 24 = 108.
    const std::map<std::size_t, s32> chains = {{9, 0}, {10, 56}, {11, 84}, {18, 108}};
    for (std::size_t cell = 0; cell < kCells; ++cell)
    {
        EXPECT_EQ(index.S32(), chains.count(cell) ? chains.at(cell) : -1) << "cell " << cell;
    }
}

// The cameras fill the grid row by row, so camera 11 is the first cell of the second row and the
// 24 of them end four cells into the third.
TEST_F(HeskSampleGameTest, TheCreditsPathLaysOutItsRowWithItsCamerasInOrderAndTheControllersRecordInCameraOne)
{
    const std::vector<u8> block = PathBlock(Hesk::kCreditsLevel, Fixtures::kHeskSampleCreditsPath);
    // The row: 10 x 10 cells, no lines, the records at 800, the index table at 824.
    constexpr std::size_t kCells = 100;
    ASSERT_EQ(block.size(), 824 + kCells * 4);
    ExpectPassesTheBlockCheck(block, Hesk::kCreditsLevel, Fixtures::kHeskSampleCreditsPath);

    std::vector<std::string> expected(kCells);
    for (std::size_t camera = 1; camera <= 24; ++camera)
    {
        // Camera n goes into cell n - 1, and cutting the file name to eight characters drops the
        // ".CAM" that the grid doesn't store.
        expected[camera - 1] = CreditsArchiveFiles()[camera].substr(0, 8);
    }
    EXPECT_EQ(GridOf(block, kCells), expected);

    // The one record fills the room there is: the credits controller (type 101), a head alone, over
    // the visible part of camera 1's cell.
    ExpectHeadAt(block, 800, {0x4, 24, 101, 256, 120, 624, 360});
    // The record takes exactly 800 to 824, so the index table follows at once and there are no
    // unused bytes to check.
    ByteReader index(block.data() + 824, kCells * 4);
    for (std::size_t cell = 0; cell < kCells; ++cell)
    {
        EXPECT_EQ(index.S32(), cell == 0 ? 0 : -1) << "cell " << cell;
    }
    EXPECT_TRUE(index.Ok());
}

TEST_F(HeskSampleGameTest, EachCreditsCameraIsItsOwnColourInThirtyLineBandsOfTwoShades)
{
    const auto files = Archive(Fixtures::HeskLevelArchiveFileName(Hesk::kCreditsLevel));
    std::set<u16> colours;
    for (s16 camera = 1; camera <= 24; ++camera)
    {
        const std::string name = CreditsArchiveFiles()[static_cast<std::size_t>(camera)];
        SCOPED_TRACE(name);
        // The resource id is path * 100 + camera, and the credits path is 1, so camera 7 has id
        // 107.
        const std::optional<Chunk> bits = Find(Chunks(files.at(name)), Type("Bits"), static_cast<u32>(100 + camera));
        ASSERT_TRUE(bits);
        ByteReader picture(bits->data.data(), bits->data.size());
        for (int strip = 0; strip < 40; ++strip)
        {
            // Each strip starts with its size in bytes: 16 pixels * 240 lines * 2 bytes = 7680.
            // Forty such strips make the picture 640 wide.
            ASSERT_EQ(picture.U16(), 7680) << "strip " << strip;
            for (int y = 0; y < 240; ++y)
            {
                for (int x = 0; x < 16; ++x)
                {
                    // The strips stand side by side, so the picture's x is the strip number times
                    // 16 plus the column: strip 2, column 5 is x 37.
                    ASSERT_EQ(picture.U16(), Fixtures::HeskSampleCreditsPixel(camera, strip * 16 + x, y))
                        << "strip " << strip << " x " << x << " y " << y;
                }
            }
        }
        EXPECT_TRUE(picture.Ok());
        // A shade a band: 30 lines of one, 30 of the other.
        const u16 light = Fixtures::HeskSampleCreditsPixel(camera, 0, 0);
        const u16 dark = Fixtures::HeskSampleCreditsPixel(camera, 0, 30);
        EXPECT_EQ(Fixtures::HeskSampleCreditsPixel(camera, 639, 29), light);
        EXPECT_EQ(Fixtures::HeskSampleCreditsPixel(camera, 0, 239), dark);
        // Both shades go into one set for all 24 cameras, so this also fails if a camera's light
        // and dark shade are equal.
        EXPECT_TRUE(colours.insert(light).second) << "a colour shared with another picture";
        EXPECT_TRUE(colours.insert(dark).second) << "a colour shared with another picture";
    }
}

TEST_F(HeskSampleGameTest, TheWalkerReadsBackAsFourLoopingBoxedFramesThatDiffer)
{
    const auto files = Archive(Fixtures::HeskLevelArchiveFileName(Fixtures::kHeskSampleWalkLevel));
    const std::optional<Chunk> anim = Find(Chunks(files.at(Fixtures::kHeskSampleWalkerFileName)), Type("Anim"),
                                           Fixtures::kHeskSampleWalkerResourceId);
    ASSERT_TRUE(anim);
    const std::vector<u8>& data = anim->data;

    ByteReader table(data.data(), data.size());
    table.Seek(Fixtures::kHeskSampleWalkerFrameTable);
    EXPECT_EQ(table.U16(), 2) << "frame delay";
    EXPECT_EQ(table.U16(), 4) << "frame count";
    EXPECT_EQ(table.U16(), 0) << "loop start";
    EXPECT_EQ(table.U16() & 2, 2) << "loops";
    // Holds each frame's pixels once. Four entries at the end mean that no two frames are the same
    // picture.
    std::set<std::vector<u8>> pictures;
    for (s32 frame = 0; frame < 4; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ByteReader info(data.data(), data.size());
        // The table's 8-byte head is followed by one offset per frame, so each pass takes the next
        // U32 from the shared table reader while the other readers start afresh.
        info.Seek(table.U32());
        const u32 frameHeader = info.U32();
        info.Skip(2);
        EXPECT_EQ(info.S16(), 0) << "callbacks";
        // The picture is 24 by 40, so an offset of -12 and -40 centres it on the origin and puts
        // its lower edge there. The box that follows is narrower, -7 to 7, and ends at the same
        // height.
        EXPECT_EQ(info.S16(), -12) << "x offset";
        EXPECT_EQ(info.S16(), -40) << "y offset";
        EXPECT_EQ(info.S16(), -7);
        EXPECT_EQ(info.S16(), -40);
        EXPECT_EQ(info.S16(), 7);
        EXPECT_EQ(info.S16(), 0);
        ASSERT_TRUE(info.Ok());

        ByteReader header(data.data(), data.size());
        // The four bytes skipped here are the header's first word, which the loading icon's test
        // reads as the offset of its palette.
        header.Seek(frameHeader + 4);
        EXPECT_EQ(header.U8(), 24);
        EXPECT_EQ(header.U8(), 40);
        EXPECT_EQ(header.U8(), 16) << "bits per pixel";
        EXPECT_EQ(header.U8(), 0) << "raw";
        std::vector<u8> picture(24 * 40 * 2);
        header.Bytes(picture.data(), picture.size());
        ASSERT_TRUE(header.Ok());
        pictures.insert(picture);
    }
    EXPECT_TRUE(table.Ok());
    EXPECT_EQ(pictures.size(), 4u) << "the stride moves";
}

TEST_F(HeskSampleGameTest, TheWalkPathsLinesLoadAsFloorsUnderEachCameraChainedFromLeftToRight)
{
    const s16 level = Fixtures::kHeskSampleWalkLevel;
    const s16 path = Fixtures::kHeskSampleWalkPath;
    const std::vector<u8> block = PathBlock(level, path);
    ASSERT_FALSE(block.empty());
    // Loads the lines into the global sCollisions_DArray_504C6C, which the rest of the test uses
    // and has to release at the end.
    Hesk::Collisions::Factory_40CEC0(RowOf(level, path).mCollisionInfo, block.data(), static_cast<u32>(block.size()));
    Hesk::Collisions& set = *Hesk::sCollisions_DArray_504C6C;
    // Turns a line pointer into its index in the loaded array, so results can be compared with the
    // order in the file; null becomes -1.
    const auto slotOf = [&set](const Hesk::PathLine* line) {
        return line ? static_cast<s32>(line - set.mPathLines) : -1;
    };
    EXPECT_EQ(set.mStaticLineCount, 4);

    // Straight down from the top of the view through each camera, the middle one beside the ledge
    // and under it: the first line met and where, for type 0's mask bit. A ray 256 units long
    // keeps the cast's 8.8 parameter exact.
    struct Drop
    {
        s32 x;
        s32 slot;
        s32 y;
    };
    for (const Drop& drop : {Drop{440, 0, 340}, Drop{1024 + 300, 1, 340}, Drop{2048 + 440, 2, 340},
                             Drop{1024 + 440, 3, 260}, Drop{1600, 1, 340}})
    {
        SCOPED_TRACE("x " + std::to_string(drop.x));
        Hesk::PathLine* line = nullptr;
        FixedPoint hitX = {};
        FixedPoint hitY = {};
        // The ray goes from 120 to 376, so the floor at 340 is hit at 220 / 256 of its length and
        // the ledge at 260 at 140 / 256, both exact with eight fractional bits.
        ASSERT_EQ(set.RayCast_40C410(FP_FromInteger(drop.x), FP_FromInteger(120), FP_FromInteger(drop.x),
                                     FP_FromInteger(120 + 256), &line, &hitX, &hitY, 1u),
                  1);
        EXPECT_EQ(slotOf(line), drop.slot);
        EXPECT_EQ(FP_GetExponent(hitY), drop.y);
    }
    // The floor is one chain; the ledge stands alone.
    EXPECT_EQ(slotOf(set.NextLine_40C9B0(&set.mPathLines[0])), 1);
    EXPECT_EQ(slotOf(set.NextLine_40C9B0(&set.mPathLines[1])), 2);
    EXPECT_EQ(slotOf(set.PreviousLine_40C940(&set.mPathLines[2])), 1);
    for (const s32 end : {0, 3})
    {
        EXPECT_EQ(slotOf(set.PreviousLine_40C940(&set.mPathLines[end])), -1) << end;
    }
    for (const s32 end : {2, 3})
    {
        EXPECT_EQ(slotOf(set.NextLine_40C9B0(&set.mPathLines[end])), -1) << end;
    }

    // The order matters: the destructor needs the object, so it runs before the memory is given
    // back, and the global is cleared last so that later code doesn't find a pointer to freed
    // memory.
    set.dtor_40CFB0();
    Hesk::hesk_delete(Hesk::sCollisions_DArray_504C6C);
    Hesk::sCollisions_DArray_504C6C = nullptr;
}

TEST_F(HeskSampleGameTest, EachOneColourCameraIsFortyRawStripsOfAColourOfItsOwn)
{
    std::set<u16> colours;
    for (const Fixtures::HeskSampleCamera& camera : Fixtures::HeskSampleCameraTable())
    {
        // The credits pictures have two shades and a test of their own, and the menu's foreground
        // camera is left out too, so the plain pixel comparison below doesn't apply to them.
        if ((camera.level == Hesk::kMenuLevel && camera.camera == Fixtures::kHeskSampleForegroundCamera) ||
            camera.level == Hesk::kCreditsLevel)
        {
            continue;
        }
        const std::string name = Fixtures::HeskCameraFileName(camera.level, camera.path, camera.camera);
        SCOPED_TRACE(name);
        const auto files = Archive(Fixtures::HeskLevelArchiveFileName(camera.level));
        // Camera 3 of path 19 has id 19 * 100 + 3 = 1903.
        const u32 resourceId = static_cast<u32>(camera.path * 100 + camera.camera);
        const std::optional<Chunk> bits = Find(Chunks(files.at(name)), Type("Bits"), resourceId);
        ASSERT_TRUE(bits);
        const u16 pixel = Fixtures::HeskSampleCameraPixel(camera.level, camera.path, camera.camera);
        EXPECT_TRUE(colours.insert(pixel).second) << "a colour shared with another camera";
        ByteReader picture(bits->data.data(), bits->data.size());
        for (int strip = 0; strip < 40; ++strip)
        {
            ASSERT_EQ(picture.U16(), 7680) << "strip " << strip;
            for (int i = 0; i < 16 * 240; ++i)
            {
                ASSERT_EQ(picture.U16(), pixel) << "strip " << strip << " pixel " << i;
            }
        }
        EXPECT_TRUE(picture.Ok());
    }
    // 4 + 3 + 1 + 1 + 1 + 5 = 15. Without this count, a camera that dropped out of the table would
    // go unnoticed, since the loop would merely run less often.
    EXPECT_EQ(colours.size(), 15u)
        << "the menu's four, the walk's three, the hero's start, the shaft, the trap door and the run course's five";
}

TEST_F(HeskSampleGameTest, TheLoadingIconReadsBackAsItsAnimationRecordsLoopingFrames)
{
    // The engine's animation record supplies the file name, resource id, frame table offset and
    // size, so the written file is checked against what the engine will ask for.
    const FlatAnimRecord record = AnimRec_Hesk(static_cast<s32>(AnimId::Loading_Icon_694));
    const auto files = Archive(Fixtures::HeskLevelArchiveFileName(Hesk::kMenuLevel));
    const std::optional<Chunk> anim =
        Find(Chunks(files.at(record.mBanName)), Type("Anim"), static_cast<u32>(record.mResourceId));
    ASSERT_TRUE(anim);
    const std::vector<u8>& data = anim->data;

    ByteReader table(data.data(), data.size());
    table.Seek(static_cast<std::size_t>(record.mFrameTableOffset));
    table.Skip(2); // frame delay
    EXPECT_EQ(table.U16(), Fixtures::kHeskLoadingIconFrames) << "frame count";
    EXPECT_EQ(table.U16(), 0) << "loop start";
    EXPECT_EQ(table.U16() & 2, 2) << "loops";
    const u32 frameInfo = table.U32();
    ASSERT_TRUE(table.Ok());

    ByteReader info(data.data(), data.size());
    info.Seek(frameInfo);
    const u32 frameHeader = info.U32();
    info.Skip(2);
    EXPECT_EQ(info.S16(), 0) << "callbacks";
    ASSERT_TRUE(info.Ok());

    ByteReader header(data.data(), data.size());
    header.Seek(frameHeader);
    // The frame header's first word is the offset of the palette within the same resource. It is
    // kept for the palette check at the end.
    const u32 palette = header.U32();
    EXPECT_EQ(header.U8(), record.mMaxW);
    EXPECT_EQ(header.U8(), record.mMaxH);
    EXPECT_EQ(header.U8(), 4) << "bits per pixel";
    EXPECT_EQ(header.U8(), 0) << "raw";
    // Raw 4-bit rows of ((w + 7) >> 2 with bit 0 cleared) video-memory units follow the header.
    const std::size_t rowBytes = static_cast<std::size_t>(((record.mMaxW + 7) >> 2) & ~1) * 2;
    EXPECT_TRUE(header.Has(rowBytes * record.mMaxH));
    ASSERT_TRUE(header.Ok());

    ByteReader colours(data.data(), data.size());
    colours.Seek(palette);
    // The palette begins with its number of colours, followed by two bytes per colour, so 32 bytes
    // must be left after the count.
    EXPECT_EQ(colours.U32(), 16u);
    EXPECT_TRUE(colours.Has(16 * 2));
    EXPECT_TRUE(colours.Ok());
}

TEST_F(HeskSampleGameTest, TheObjectsFilesHoldWhatTheEnginesTableSaysAsSmallAnimationsAndPalettes)
{
    struct Case
    {
        s16 level;
        const Hesk::FactoryFile* file;
    };
    for (const Case& c : {Case{Hesk::kMenuLevel, &Hesk::kFileMenu}, Case{1, &Hesk::kFileDoorA},
                          Case{1, &Hesk::kFileJexDoor}})
    {
        SCOPED_TRACE(c.file->mName);
        const auto files = Archive(Fixtures::HeskLevelArchiveFileName(c.level));
        const std::vector<Chunk> chunks = Chunks(files.at(c.file->mName));
        // A file lists its resources in mBundle, or, when that is empty, has just mSingle. The
        // latter is wrapped in a span of one so that a single loop handles both.
        const std::span<const ResourcePair> expected =
            c.file->mBundle.empty() ? std::span(&c.file->mSingle, 1) : c.file->mBundle;
        // An ASSERT, because the loop uses the same index for both lists. The resources must also
        // stand in the table's order.
        ASSERT_EQ(chunks.size(), expected.size());
        for (std::size_t i = 0; i < chunks.size(); ++i)
        {
            SCOPED_TRACE("resource " + std::to_string(expected[i].mResourceId));
            EXPECT_EQ(chunks[i].type, expected[i].mResourceType);
            EXPECT_EQ(chunks[i].id, expected[i].mResourceId);
            ByteReader data(chunks[i].data.data(), chunks[i].data.size());
            if (chunks[i].type == Type("Palt"))
            {
                // A palette has no frame table, so it is checked here and the animation checks are
                // skipped with continue.
                EXPECT_EQ(data.U32(), 16u) << "colours";
                EXPECT_TRUE(data.Has(16 * 2));
                continue;
            }
            // One table at 16 of one 8 x 8 raw 16-bit frame.
            data.Seek(16);
            data.Skip(2);
            EXPECT_EQ(data.U16(), 1) << "frame count";
            // Steps over loop start and flags, which leaves the reader at the first frame's
            // offset.
            data.Skip(4);
            ByteReader info(chunks[i].data.data(), chunks[i].data.size());
            info.Seek(data.U32());
            ByteReader header(chunks[i].data.data(), chunks[i].data.size());
            header.Seek(info.U32() + 4);
            EXPECT_EQ(header.U8(), 8);
            EXPECT_EQ(header.U8(), 8);
            EXPECT_EQ(header.U8(), 16) << "bits per pixel";
            EXPECT_EQ(header.U8(), 0) << "raw";
            EXPECT_TRUE(header.Has(8 * 8 * 2));
            EXPECT_TRUE(data.Ok() && info.Ok() && header.Ok());
        }
    }
}

// The fixture writer's records of each type through the engine's own factories, in cell 0 of level 1's
// path 20 with no level archive open (a request names its file in a warning and queues nothing).
class HeskPathRecordsTest : public ::testing::Test
{
protected:
    // Gives each test an empty map and an empty archive. The current archive is saved first, since
    // the next line overwrites the global one.
    void SetUp() override
    {
        Hesk::ResourceManager::Init_454DA0();
        Hesk::gMap_507BA8 = Hesk::Map{};
        mSavedArchive = Hesk::sLvlArchive_4FFD60;
        Hesk::sLvlArchive_4FFD60 = Hesk::LvlArchive{};
    }

    void TearDown() override
    {
        // Puts the archive back and clears the map, so later tests don't see this test's path
        // block through the globals.
        Hesk::sLvlArchive_4FFD60 = mSavedArchive;
        Hesk::gMap_507BA8 = Hesk::Map{};
    }

    // The record alone in its cell, the map on the cell; the record as the block holds it.
    Hesk::Path_TLV* Load(const Fixtures::HeskPathRecord& record)
    {
        Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, kPath);
        desc.chains = {{record}};
        u8** handle = Fixtures::LoadHeskPathBlock(kLevel, kPath, desc);
        Fixtures::PutHeskMapOnCell(kLevel, kPath, 0, 0);
        return reinterpret_cast<Hesk::Path_TLV*>(*handle + desc.objectOffset);
    }

    // The fatal error of the map's loading pass over the record ("" when none).
    std::string LoadingPassOver(const Fixtures::HeskPathRecord& record)
    {
        Load(record);
        return Fixtures::FatalOf(
            [] { Hesk::gMap_507BA8.Loader_446590(0, 0, Hesk::LoadMode::QueueResources_1, Hesk::TlvTypes::None_m1); });
    }

    static constexpr s16 kLevel = 1;
    static constexpr s16 kPath = 20;
    Hesk::LvlArchive mSavedArchive;
};

// Checks the writer's record lengths from both sides: a record as written must load, and one that
// is two bytes shorter must be refused, which shows that the writer adds no more than the factory
// needs.
TEST_F(HeskPathRecordsTest, EachTypesRecordIsAsLongAsWhatItsFactoryReads)
{
    for (s16 type = 0; type < Hesk::kFactoryTypeCount; ++type)
    {
        // Type 91's factory is fatal in every mode, whatever the record.
        if (type == 91)
        {
            continue;
        }
        SCOPED_TRACE("type " + std::to_string(type));
        Fixtures::HeskPathRecord record = Fixtures::HeskRecordOfType(type, 100, 40, 300, 200);
        EXPECT_EQ(LoadingPassOver(record), "");
        // A field shorter than the factory reads, and it refuses it: the writer's factory fields reach
        // no further than they must. The ring cancel reads its one field only from a record of exactly
        // its length.
        const u16 length = Fixtures::HeskFactoryReadLength(type);
        // A record that is a head alone has no field to cut, and without this test the subtraction
        // below would go under zero.
        if (length > Fixtures::kHeskRecordHeadSize && type != 109)
        {
            // Drops the last 16-bit field: for a read length of 28 and a head of 24, 2 of the 4
            // field bytes are left. The record was loaded in full just before, so the refusal can
            // come from nothing but the cut.
            record.fields.resize(length - Fixtures::kHeskRecordHeadSize - 2);
            EXPECT_NE(LoadingPassOver(record).find("its factory reads " + std::to_string(length)), std::string::npos);
        }
    }
}

TEST_F(HeskPathRecordsTest, FieldsLandWhereTheFactoriesRecordReaderFindsThem)
{
    for (const Fixtures::HeskRecordField& field : Fixtures::HeskRecordFields())
    {
        SCOPED_TRACE("type " + std::to_string(field.type) + " field at " + std::to_string(field.offset));
        Fixtures::HeskPathRecord record = Fixtures::HeskRecordOfType(field.type, 100, 40, 300, 200);
        // The four different bytes of 0x12345678 reveal a wrong order or a field that is too
        // narrow, and the negative value shows whether a 16-bit field is read with its sign.
        const s32 value = field.width == 4 ? 0x12345678 : -0x1234;
        Fixtures::SetHeskRecordField(record, field.offset, value);
        Hesk::Path_TLV* tlv = Load(record);
        // Reads through the same class the factories use, so writer and reader are compared
        // without a second set of offsets in the test.
        const Hesk::FactoryRecord reader(tlv, Hesk::TlvItemInfoUnion::Make(0, kLevel, kPath),
                                         Fixtures::HeskRecordLength(field.type));
        EXPECT_EQ(field.width == 4 ? reader.S32(field.offset) : reader.S16(field.offset), value);
    }
    Fixtures::HeskPathRecord door = Fixtures::HeskRecordOfType(Hesk::TlvTypes::Door_6, 0, 0, 10, 10);
    // The writer refuses an offset that isn't a field of the type, so a mistyped offset in a test
    // fails loudly instead of writing somewhere harmless.
    EXPECT_THROW(Fixtures::SetHeskRecordField(door, 24, 1), std::invalid_argument) << "the door reads no field";
}

// The ledges' and the soft landing's records, byte for byte as the block holds them, and read back
// through the hero's views of them.
TEST_F(HeskPathRecordsTest, TheLedgeAndSoftLandingRecordsAreWrittenByteForByte)
{
    // Copies as many bytes as the record itself claims to have, so a wrong length field also shows
    // up as a difference.
    const auto bytesOf = [](const Hesk::Path_TLV* tlv) {
        const auto* at = reinterpret_cast<const u8*>(tlv);
        return std::vector<u8>(at, at + tlv->mLength);
    };
    // The head: flags (the last of its cell), state, length, type, unused, field 8, unused, the
    // rectangle.
    const auto head = [](u8 length, u8 type) {
        // Lengths and types here are below 256, so their high bytes can be written as 0. The
        // rectangle's 300 needs both: 0x2C, 0x01 is 0x012C.
        return std::vector<u8>{Hesk::Path_TLV::kFlagLastInCell, 0, length, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               100, 0, 40, 0, 0x2C, 0x01, 200, 0};
    };
    const auto with = [](std::vector<u8> bytes, std::initializer_list<u8> fields) {
        bytes.insert(bytes.end(), fields);
        return bytes;
    };

    const Hesk::Path_TLV* tlv = Load(Fixtures::HeskHoistRecord(100, 40, 300, 200, {.kind = 2, .grabDirection = -3}));
    // Kind 2 is stored as 02 00 and -3 as FD FF, low byte first. The hoist view then has to read
    // the same two numbers back.
    EXPECT_EQ(bytesOf(tlv), with(head(28, 3), {0x02, 0x00, 0xFD, 0xFF}));
    const auto* hoist = static_cast<const Hesk::Path_Hoist*>(tlv);
    EXPECT_EQ(hoist->HoistType(), Hesk::Path_Hoist::kOffScreen);
    EXPECT_EQ(hoist->GrabDirection(), -3);

    // A grab direction of 0x0102 has two different bytes, so a swapped order would show both in
    // the raw bytes and in the value read back.
    tlv = Load(Fixtures::HeskEdgeRecord(100, 40, 300, 200, {.grabDirection = 0x0102, .canGrab = 1}));
    EXPECT_EQ(bytesOf(tlv), with(head(28, 4), {0x02, 0x01, 0x01, 0x00}));
    const auto* edge = static_cast<const Hesk::Path_Edge*>(tlv);
    EXPECT_EQ(edge->GrabDirection(), 0x0102);
    EXPECT_TRUE(edge->CanGrab());

    tlv = Load(Fixtures::HeskSoftLandingRecord(100, 40, 300, 200));
    EXPECT_EQ(bytesOf(tlv), head(24, 114));
    // The point (150, 100) lies in the rectangle from (100, 40) to (300, 200). The map must return
    // the loaded record itself, at the same address.
    EXPECT_EQ(Hesk::gMap_507BA8.TLV_Get_At_446260(150, 100, 150, 100, Hesk::TlvTypes::SoftLanding_114), tlv);

    // The hoist's factory reads only its kind: a record cut before the grab word still loads.
    Fixtures::HeskPathRecord cut = Fixtures::HeskHoistRecord(100, 40, 300, 200, {.kind = 0, .grabDirection = 1});
    // Two bytes of fields remain, just the kind. This is the length the factory needs, although
    // the full hoist record is 28 bytes long.
    cut.fields.resize(2);
    EXPECT_EQ(LoadingPassOver(cut), "");
}

} // namespace

} // namespace HeskSampleGameTests
