/*
 * Checks how a level archive is opened, searched, read and freed, using archives that the tests
 * write to a temporary directory made the working directory. OpenArchive checks the archive's
 * header area and keeps it in a block of the resource heap; Find_File_Record_41BED0 looks a name
 * up there, and Read_File_41BE40 fetches that record's sectors through the emulated CD drive. The
 * drive has one open file shared by the archives, so a lookup depends on the object but a read
 * depends on what was opened last. The heap and the drive are process-wide, which is why the
 * fixture resets both around each test.
 */
#include "Resources/HeskLvlArchive.hpp"

#include "Game/HeskGameRun.hpp"
#include "Map/HeskPathBlock.hpp"
#include "Map/HeskPathTables.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HeskLvlArchiveTests {

namespace {

using Hesk::LvlArchive;
using Hesk::ResourceManager;

// The CD form of the name; the emulated drive finds the file written as hx.lvl under it.
const char* const kArchive = "\\HX.LVL;1";

std::vector<u8> Filled(std::size_t size, u8 value)
{
    return std::vector<u8>(size, value);
}

class HeskLvlArchiveTest : public ::testing::Test
{
protected:
    HeskLvlArchiveTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        // A failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        ResourceManager::Init_454DA0();
    }

    void TearDown() override
    {
        // Tests may leave mArchive open or never open it; freeing a closed archive just returns 0,
        // so no check is needed.
        mArchive.Free_41BEB0();
        PSX_CD_CloseFile();
    }

    void Write(const std::string& name, const std::vector<u8>& bytes) { Fixtures::WriteFile(mDir.path() / name, bytes); }

    // The order matters: mCwd is built from mDir's path, and members are destroyed in reverse, so
    // the working directory is let go before the directory itself.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    LvlArchive mArchive;
};

TEST_F(HeskLvlArchiveTest, AClosedArchiveAnswersAsAnEmptyOne)
{
    Fixtures::LogCapture log;
    EXPECT_EQ(mArchive.Find_File_Record_41BED0("LOADING.BAN"), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't find LOADING.BAN in LVL because the LVL is empty"));
    EXPECT_EQ(mArchive.Free_41BEB0(), 0);
}

TEST_F(HeskLvlArchiveTest, TheStartUpsLoadOfTheIconFindsNoArchiveOpen)
{
    Fixtures::LogCapture log;
    Hesk::Game_Init_LoadingIcon_445E30();
    EXPECT_TRUE(log.Contains("Couldn't find LOADING.BAN in LVL because the LVL is empty"));
    // The failed lookup is only logged, and no animation with id 8010 reaches the heap.
    EXPECT_EQ(ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim, 8010, 0, 0), nullptr);
}

TEST_F(HeskLvlArchiveTest, AMissingArchiveFailsWithoutTakingABlock)
{
    Fixtures::LogCapture log;
    EXPECT_FALSE(mArchive.OpenArchive("\\NONE.LVL;1", 0));
    EXPECT_TRUE(log.Contains("Failed to read first 2048 bytes of \\NONE.LVL;1"));
    EXPECT_EQ(mArchive.mHeaderHandle, nullptr);
    // One block is the single free block that Init_454DA0 leaves, so nothing was allocated for the
    // header.
    EXPECT_EQ(Hesk::HeskResourceHeapBlocks().size(), 1u);
}

TEST_F(HeskLvlArchiveTest, FindsNamesOverTwelveCharactersWithLetterCaseAndReadsTheSectors)
{
    Write("hx.lvl", Fixtures::WriteLevelArchive({{"ABCDEFGHIJKL", Filled(3000, 0x11)}, {"PATH.BND", Filled(10, 0x22)}}));
    ASSERT_TRUE(mArchive.OpenArchive(kArchive, 1234));
    // The 1234 passed to OpenArchive does not become the base sector.
    EXPECT_EQ(mArchive.mBaseSector, 0);

    struct Case
    {
        const char* name;
        bool found;
    };
    Fixtures::LogCapture log;
    // At most twelve characters are compared, so the 13-character name matches the 12-character
    // record. Shorter names must match to their end, which is why PATH does not find PATH.BND.
    for (const Case& c : {Case{"ABCDEFGHIJKLM", true}, Case{"ABCDEFGHIJKL", true}, Case{"PATH.BND", true},
                          Case{"path.bnd", false}, Case{"PATH", false}})
    {
        EXPECT_EQ(mArchive.Find_File_Record_41BED0(c.name) != nullptr, c.found) << c.name;
    }
    EXPECT_TRUE(log.Contains("Couldn't find path.bnd in LVL"));

    const Hesk::LvlFileRecord* record = mArchive.Find_File_Record_41BED0("ABCDEFGHIJKL");
    // Reads work in whole sectors: 3000 bytes take two of 2048, so the buffer needs 4096 although
    // the file's last byte is at index 2999.
    std::vector<u8> buffer(2 * 2048, 0);
    EXPECT_EQ(mArchive.Read_File_41BE40(record, buffer.data()), 1);
    EXPECT_EQ(buffer[2999], 0x11);
    EXPECT_EQ(buffer[3000], 0x00);
    // A null record is refused with 0, so the result of a failed lookup can be passed straight in.
    EXPECT_EQ(mArchive.Read_File_41BE40(nullptr, buffer.data()), 0);
}

TEST_F(HeskLvlArchiveTest, AFourSectorHeaderIsLoggedAndUsed)
{
    Write("hx.lvl", Fixtures::WriteLevelArchive({{"ONE.BAN", Filled(100, 0x33)}}, 4));
    Fixtures::LogCapture log;
    ASSERT_TRUE(mArchive.OpenArchive(kArchive, 0));
    EXPECT_TRUE(log.Contains("Header size in sectors is 4"));
    // The block's size is exactly the header area, 8192 bytes, with nothing added for the heap's
    // own 16-byte header.
    EXPECT_EQ(ResourceManager::Get_Header_455620(mArchive.mHeaderHandle)->mSize, 4u * 2048u);
    EXPECT_NE(mArchive.Find_File_Record_41BED0("ONE.BAN"), nullptr);
}

TEST_F(HeskLvlArchiveTest, ARecordOfZeroSectorsReadsNothingAndSucceeds)
{
    std::vector<u8> bytes = Fixtures::WriteLevelArchive({{"EMPTY.BAN", Filled(100, 0x44)}});
    // Offset 16 of a record is its sector count and offset 20 its byte count. Both are cleared,
    // because a record holding more bytes than its sectors is fatal when the archive is opened.
    Fixtures::PutU32(bytes, Fixtures::ArchiveRecordOffset(0) + 16, 0);
    Fixtures::PutU32(bytes, Fixtures::ArchiveRecordOffset(0) + 20, 0);
    Write("hx.lvl", bytes);
    ASSERT_TRUE(mArchive.OpenArchive(kArchive, 0));

    // One byte is enough of a buffer only because no sector may be written to it.
    u8 untouched = 0xAB;
    EXPECT_EQ(mArchive.Read_File_41BE40(mArchive.Find_File_Record_41BED0("EMPTY.BAN"), &untouched), 1);
    EXPECT_EQ(untouched, 0xAB);
}

TEST_F(HeskLvlArchiveTest, OnlyTheArchiveOpenedLastIsRead)
{
    Write("hx.lvl", Fixtures::WriteLevelArchive({{"SAME.BAN", Filled(100, 0x55)}}));
    Write("hy.lvl", Fixtures::WriteLevelArchive({{"SAME.BAN", Filled(100, 0x66)}}));
    LvlArchive second;
    ASSERT_TRUE(mArchive.OpenArchive(kArchive, 0));
    ASSERT_TRUE(second.OpenArchive("\\HY.LVL;1", 0));

    std::vector<u8> buffer(2048, 0);
    // The record comes from the first archive's directory, but its sector is read from the second
    // archive. Both files have the same layout, so the read succeeds and returns 0x66 instead of
    // 0x55.
    EXPECT_EQ(mArchive.Read_File_41BE40(mArchive.Find_File_Record_41BED0("SAME.BAN"), buffer.data()), 1);
    EXPECT_EQ(buffer[0], 0x66);
    second.Free_41BEB0();
}

TEST_F(HeskLvlArchiveTest, TheHeaderBlockKeepsATypeOfItsOwnThatAFreeByTypeCannotFree)
{
    std::vector<u8> bytes = Fixtures::WriteLevelArchive({{"ONE.BAN", Filled(100, 0x77)}});
    // Offset 8 is where a heap header holds its type. Had the file's bytes decided the type, the
    // free of Anim blocks below would take the directory away.
    Fixtures::PutU32(bytes, 8, Fixtures::ResourceType("Anim"));
    Write("hx.lvl", bytes);
    ASSERT_TRUE(mArchive.OpenArchive(kArchive, 0));
    const ResourceManager::Header* header = ResourceManager::Get_Header_455620(mArchive.mHeaderHandle);
    EXPECT_EQ(header->mResourceType, kLvlDirectoryType);
    EXPECT_EQ(header->mFlags, ResourceManager::kHeaderKept);
    EXPECT_EQ(header->mRefCount, 1);

    ResourceManager::Free_Resource_Of_Type_455810(kLvlDirectoryType);
    ResourceManager::Free_Resource_Of_Type_455810(Fixtures::ResourceType("Anim"));
    EXPECT_NE(mArchive.Find_File_Record_41BED0("ONE.BAN"), nullptr);

    // Opening again gives the old header back to the heap first.
    ASSERT_TRUE(mArchive.OpenArchive(kArchive, 0));
    s32 headers = 0;
    for (const ResourceHeapBlock& block : Hesk::HeskResourceHeapBlocks())
    {
        headers += block.mType == kLvlDirectoryType ? 1 : 0;
    }
    EXPECT_EQ(headers, 1);
}

TEST_F(HeskLvlArchiveTest, AMalformedHeaderIsFatalNamingTheArchiveAndTheFault)
{
    struct Case
    {
        const char* what;
        std::size_t offset;
        u32 value;
        const char* fault;
    };
    const std::size_t record = Fixtures::ArchiveRecordOffset(0);
    // The sound file has 5 header sectors and 1 of data, so a record starting at sector 6 is past
    // its end. A record reaches at least 24 bytes, so 427 need 10,248 of the directory's 10,240.
    // Changing the sector count to 0 or 40 also makes the first word disagree with it, so those
    // two cases also pin that the count is checked first.
    for (const Case& c : {Case{"first word", 0, 4 * 2048, "first word 8192 is not the header area's size of 5 x 2048"},
                          Case{"no header sectors", 20, 0, "header area of 0 sectors"},
                          Case{"header past the file", 20, 40, "header area of 40 sectors is larger than the file"},
                          Case{"count", 16, 427, "427 file records do not fit in a directory of 5 sectors"},
                          Case{"record past the file", record + 12, 6, "runs past the end of the file"},
                          Case{"bytes past the sectors", record + 20, 2049, "holds 2049 bytes in 1 sectors"}})
    {
        SCOPED_TRACE(c.what);
        std::vector<u8> bytes = Fixtures::WriteLevelArchive({{"ONE.BAN", Filled(100, 0x77)}});
        Fixtures::PutU32(bytes, c.offset, c.value);
        Write("hx.lvl", bytes);
        // Each round starts with no file open on the drive and a fresh heap, whatever the fatal
        // open before it left behind.
        PSX_CD_CloseFile();
        ResourceManager::Init_454DA0();
        const std::string fatal = Fixtures::FatalOf([&] { mArchive.OpenArchive(kArchive, 0); });
        EXPECT_NE(fatal.find("Level archive \\HX.LVL;1: "), std::string::npos) << fatal;
        EXPECT_NE(fatal.find(c.fault), std::string::npos) << fatal;
        // The next Init_454DA0 rebuilds the heap, and a handle kept from this round would
        // otherwise be freed by the next open or by TearDown.
        mArchive.mHeaderHandle = nullptr;
    }
}

TEST_F(HeskLvlArchiveTest, TheSampleMenuLevelsPathFileSplitsOutItsPathBlock)
{
    Fixtures::WriteHeskSampleGame(mDir.path());
    // This archive is global and outlives a test, while SetUp has rebuilt the heap, so an old
    // handle must be dropped and not freed.
    Hesk::sLvlArchive_4FFD60.mHeaderHandle = nullptr;
    ASSERT_TRUE(Hesk::sLvlArchive_4FFD60.OpenArchive(Fixtures::HeskLevelArchiveFileName(0).c_str(), 0));

    const std::string pathFile = Fixtures::HeskSampleMenuLevelFiles().at(0).name;
    EXPECT_EQ(ResourceManager::LoadResourceFile_FirstFit(pathFile.c_str(), nullptr), 1);
    u8** path = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Path, 1, 0, 0);
    ASSERT_NE(path, nullptr);
    // 16 bytes of heap header plus the 684 bytes of the path block.
    EXPECT_EQ(ResourceManager::Get_Header_455620(path)->mSize, 16u + 684u);

    // The block passes the check the map runs on it, unchanged, and its grid names the start camera.
    const Hesk::PathBlyRec* row = Hesk::Path_Get_Bly_Record_434650(Hesk::LevelIds::eMenu_0, 1);
    ASSERT_NE(row, nullptr);
    const std::vector<u8> before(*path, *path + 684);
    Hesk::CheckPathBlock(*path, 684, *row->mPathData, *row->mCollisionInfo, Hesk::LevelIds::eMenu_0, 1);
    EXPECT_EQ(std::vector<u8>(*path, *path + 684), before);
    for (const Fixtures::HeskSampleCamera& camera : Fixtures::HeskSampleCameraTable())
    {
        if (camera.level != 0 || camera.path != 1)
        {
            continue;
        }
        // The grid is stored row by row with 8 bytes per entry: if it were 3 cameras across,
        // column 1 of row 2 would be cell 2 * 3 + 1 = 7, at byte 56. The id there is 100 plus the
        // camera number.
        const u32 cell = camera.cellY * static_cast<u32>(Hesk::CamerasAcross(*row->mPathData)) + camera.cellX;
        EXPECT_EQ(Hesk::CameraGridEntryResourceId(*path + cell * 8), 100u + static_cast<u32>(camera.camera)) << camera.camera;
    }
    // The fixture frees only mArchive, so the global archive is freed here.
    Hesk::sLvlArchive_4FFD60.Free_41BEB0();
}

} // namespace

} // namespace HeskLvlArchiveTests
