#include "Resources/LvlArchive.hpp"

#include "Game/GameMain.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/LevelArchive.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace LvlArchiveTests {

namespace fs = std::filesystem;

namespace {

constexpr const char* kArchiveName = "\\VA.LVL;1";
const std::string kFatalBox = "Message box \"TESSARO Hook fatal error.\": Level archive \\VA.LVL;1: ";

std::vector<u8> Pattern(std::size_t size, u8 seed)
{
    std::vector<u8> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<u8>(seed + i * 7 + i / 251);
    }
    return bytes;
}

void PutU16(std::vector<u8>& bytes, std::size_t offset, u16 value)
{
    bytes.at(offset) = static_cast<u8>(value);
    bytes.at(offset + 1) = static_cast<u8>(value >> 8);
}

void PutHeader(std::vector<u8>& bytes, u32 size, s16 refCount, u16 flags, u32 type, u32 id)
{
    Fixtures::PutU32(bytes, 0, size);
    PutU16(bytes, 4, static_cast<u16>(refCount));
    PutU16(bytes, 6, flags);
    Fixtures::PutU32(bytes, 8, type);
    Fixtures::PutU32(bytes, 12, id);
}

std::string Name12(const LvlFileRecord& record)
{
    return std::string(record.mFileName, strnlen(record.mFileName, sizeof(record.mFileName)));
}

// A fresh heap and drive in a folder of the test's own, with the drive's first path there.
class LvlArchiveTest : public ::testing::Test
{
protected:
    LvlArchiveTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        PrepareDrive();
        sbEnable_PCOpen_5CA4B0 = 0;
        sWrappingFileIdx_5BC218 = 0;
    }

    void TearDown() override
    {
        mArchive.Free_433130();
        PSX_CD_CloseFile();
        sbEnable_PCOpen_5CA4B0 = 0;
    }

    static void PrepareDrive()
    {
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        sResources_Pending_Loading_AB49F4 = 0;
        ResourceManager::Init_49BCE0();
    }

    // Writes the archive under levels/ (where the game keeps them).
    void WriteArchive(const std::vector<u8>& bytes, const fs::path& at = "levels/VA.LVL")
    {
        Fixtures::WriteFile(mDir.path() / at, bytes);
    }

    // A used block of the given size (the allocator writes only the size).
    static u8** Occupy(u32 size)
    {
        u8** handle = ResourceManager::Allocate_New_Block_49BFB0(static_cast<s32>(size), ResourceManager::eFirstFit);
        if (handle)
        {
            ResourceManager::Header* header = ResourceManager::Get_Header_49C410(handle);
            header->mRefCount = 1;
            header->mFlags = 0;
            header->mResourceType = Fixtures::ResourceType("Anim");
            header->mResourceId = 1;
        }
        return handle;
    }

    ResourceManager::Header* DirectoryHeader() { return ResourceManager::Get_Header_49C410(mArchive.mDirectory); }

    // Reads a file by name into a buffer of its whole sectors (pre-filled with 0xCD).
    std::vector<u8> ReadWhole(const char* name, s32* result = nullptr)
    {
        LvlFileRecord* record = mArchive.Find_File_Record_433160(name);
        EXPECT_NE(record, nullptr) << name;
        if (!record)
        {
            return {};
        }
        std::vector<u8> buffer(static_cast<std::size_t>(record->mSectorCount) * kCdSectorSize, 0xCD);
        const s32 read = mArchive.Read_File_4330A0(record, buffer.data());
        if (result)
        {
            *result = read;
        }
        buffer.resize(record->mFileSize);
        return buffer;
    }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    LvlArchive mArchive;
};

const std::vector<Fixtures::ArchiveFile> kThreeFiles = {
    {"PATH.BND", Pattern(3000, 1)},
    {"VA01C01.CAM", Pattern(2048, 2)},
    {"SHORT.BAN", Pattern(5, 3)},
};

} // namespace

TEST(LevelArchiveFixture, WritesResourceChainsAndArchivesInTheStoredLayout)
{
    const std::vector<u8> chain = Fixtures::WriteResourceChain(
        {{Fixtures::ResourceType("Anim"), 7, {1, 2, 3, 4, 5}, 2, 4}, {Fixtures::ResourceType("Palt"), 9, {}}});
    ASSERT_EQ(chain.size(), 2048u);
    const std::vector<u8> expectedStart = {
        24, 0, 0, 0, 2, 0, 4, 0, 'A', 'n', 'i', 'm', 7, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0,  // Anim 7, padded
        16, 0, 0, 0, 1, 0, 0, 0, 'P', 'a', 'l', 't', 9, 0, 0, 0,                          // Palt 9, empty
        16, 0, 0, 0, 0, 0, 0, 0, 'E', 'n', 'd', '!', 0, 0, 0, 0,                          // End!
    };
    EXPECT_EQ(std::vector<u8>(chain.begin(), chain.begin() + expectedStart.size()), expectedStart);
    EXPECT_EQ(std::count(chain.begin() + expectedStart.size(), chain.end(), 0),
              static_cast<long>(chain.size() - expectedStart.size()));
    EXPECT_EQ(Fixtures::WriteResourceChain({}, false).size(), 0u);

    const std::vector<u8> archive = Fixtures::WriteLevelArchive(kThreeFiles);
    ASSERT_EQ(archive.size(), (5u + 2 + 1 + 1) * 2048);
    EXPECT_EQ(Fixtures::GetU32(archive, 0), 5u * 2048);
    for (std::size_t offset : {4, 8, 12, 24, 28})
    {
        EXPECT_EQ(Fixtures::GetU32(archive, offset), 0u) << offset;
    }
    EXPECT_EQ(Fixtures::GetU32(archive, 16), 3u);
    EXPECT_EQ(Fixtures::GetU32(archive, 20), 5u);
    const u32 expected[3][3] = {{5, 2, 3000}, {7, 1, 2048}, {8, 1, 5}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const std::size_t at = Fixtures::ArchiveRecordOffset(i);
        const char* name = reinterpret_cast<const char*>(&archive[at]);
        EXPECT_EQ(std::string(name, strnlen(name, 12)), kThreeFiles[i].name);
        EXPECT_EQ(Fixtures::GetU32(archive, at + 12), expected[i][0]);
        EXPECT_EQ(Fixtures::GetU32(archive, at + 16), expected[i][1]);
        EXPECT_EQ(Fixtures::GetU32(archive, at + 20), expected[i][2]);
        const std::size_t data = expected[i][0] * 2048;
        EXPECT_TRUE(std::equal(kThreeFiles[i].bytes.begin(), kThreeFiles[i].bytes.end(), archive.begin() + data)) << i;
    }
}

TEST_F(LvlArchiveTest, OpensFindsAndReadsFiles)
{
    const std::vector<u8> chain =
        Fixtures::WriteResourceChain({{Fixtures::ResourceType("Anim"), 412, Pattern(3000, 9)}});
    std::vector<Fixtures::ArchiveFile> files = kThreeFiles;
    files.push_back({"S1.BAN", chain});
    std::vector<u8> archive = Fixtures::WriteLevelArchive(files);
    // An archive whose last sector is short still holds whole sectors as far as records go.
    archive.resize(archive.size() - 100);
    WriteArchive(archive);

    Fixtures::LogCapture log;
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    ASSERT_NE(mArchive.mDirectory, nullptr);
    EXPECT_EQ(mArchive.mBaseSector, 0);
    EXPECT_FALSE(log.Contains("Header size in sectors is"));
    EXPECT_EQ(DirectoryHeader()->mSize, 5u * 2048);
    EXPECT_EQ(DirectoryHeader()->mRefCount, 1);
    EXPECT_EQ(DirectoryHeader()->mFlags, ResourceManager::kHeaderKept);

    LvlFileRecord* cam = mArchive.Find_File_Record_433160("VA01C01.CAM");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(Name12(*cam), "VA01C01.CAM");
    EXPECT_EQ(cam->mStartSector, 7u);
    EXPECT_EQ(cam->mSectorCount, 1u);
    EXPECT_EQ(cam->mFileSize, 2048u);

    for (const Fixtures::ArchiveFile& file : kThreeFiles)
    {
        s32 result = 0;
        EXPECT_EQ(ReadWhole(file.name.c_str(), &result), file.bytes) << file.name;
        EXPECT_EQ(result, 1) << file.name;
    }

    // The last file ends inside its last sector: the buffer holds zeros there, not its old bytes.
    std::vector<u8> buffer(chain.size(), 0xCD);
    EXPECT_EQ(mArchive.Read_File_433070("S1.BAN", buffer.data()), 1);
    EXPECT_EQ(buffer, chain);
}

TEST_F(LvlArchiveTest, NamesMatchOnTheirFirstTwelveCharactersCaseSensitively)
{
    WriteArchive(Fixtures::WriteLevelArchive({
        {"ABCDEFGHIJKL", Pattern(10, 1)},
        {"DUP.BAN", Pattern(10, 2)},
        {"DUP.BAN", Pattern(10, 3)},
        {"VA.CAM", Pattern(10, 4)},
    }));
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    LvlFileRecord* records = mArchive.Find_File_Record_433160("ABCDEFGHIJKL");
    ASSERT_NE(records, nullptr);

    struct Case
    {
        const char* name;
        int record; // index in the directory, -1: not found
    };
    const Case cases[] = {
        {"ABCDEFGHIJKL", 0}, {"ABCDEFGHIJKLM", 0}, {"ABCDEFGHIJKLMNOP", 0}, {"abcdefghijkl", -1},
        {"ABCDEFGHIJK", -1}, {"DUP.BAN", 1},        {"dup.ban", -1},          {"VA.CA", -1},
        {"VA.CAMX", -1},     {"", -1},
    };
    for (const Case& c : cases)
    {
        Fixtures::LogCapture log;
        LvlFileRecord* found = mArchive.Find_File_Record_433160(c.name);
        if (c.record < 0)
        {
            EXPECT_EQ(found, nullptr) << c.name;
            EXPECT_TRUE(log.Contains(std::string("LvlArchive::Find_File_Record_433160 [E] Couldn't find ") + c.name +
                                     " in LVL"))
                << c.name;
        }
        else
        {
            EXPECT_EQ(found, records + c.record) << c.name;
            EXPECT_TRUE(log.Lines().empty()) << c.name;
        }
    }
    // The first of two equal names wins.
    EXPECT_EQ(ReadWhole("DUP.BAN"), Pattern(10, 2));
}

TEST_F(LvlArchiveTest, LooseFileModeGivesRingRecordsExceptForStreams)
{
    WriteArchive(Fixtures::WriteLevelArchive(
        {{"A.STR", Pattern(10, 1)}, {"b.str", Pattern(10, 2)}, {"VA.CAM", Pattern(10, 3)}}));
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    LvlFileRecord* records = mArchive.Find_File_Record_433160("A.STR");
    ASSERT_NE(records, nullptr);

    sbEnable_PCOpen_5CA4B0 = 1;
    EXPECT_EQ(mArchive.Find_File_Record_433160("A.STR"), records);
    EXPECT_EQ(mArchive.Find_File_Record_433160("b.str"), records + 1);
    {
        // The extension test ignores case, the directory search does not.
        Fixtures::LogCapture log;
        EXPECT_EQ(mArchive.Find_File_Record_433160("B.STR"), nullptr);
        EXPECT_TRUE(log.Contains("Couldn't find B.STR in LVL"));
    }

    sWrappingFileIdx_5BC218 = 30;
    LvlFileRecord* loose = mArchive.Find_File_Record_433160("VA.CAM");
    EXPECT_EQ(loose, &sOpenFileNames_5BC220[30]);
    EXPECT_EQ(Name12(*loose), "VA.CAM");
    EXPECT_EQ(loose->mStartSector, 0u);
    EXPECT_EQ(loose->mSectorCount, 0u);
    EXPECT_EQ(loose->mFileSize, 0u);
    EXPECT_EQ(mArchive.Find_File_Record_433160("ABCDEFGHIJKLMN"), &sOpenFileNames_5BC220[31]);
    EXPECT_EQ(Name12(sOpenFileNames_5BC220[31]), "ABCDEFGHIJKL");
    EXPECT_EQ(mArchive.Find_File_Record_433160("X.BAN"), &sOpenFileNames_5BC220[0]);

    // A record of no sectors reads nothing.
    std::vector<u8> buffer(2048, 0xCD);
    EXPECT_EQ(mArchive.Read_File_4330A0(loose, buffer.data()), 0);
    EXPECT_EQ(buffer, std::vector<u8>(2048, 0xCD));
}

TEST_F(LvlArchiveTest, UnusualDirectoryLengthIsLoggedAndAccepted)
{
    WriteArchive(Fixtures::WriteLevelArchive(kThreeFiles, 6));
    Fixtures::LogCapture log;
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    EXPECT_TRUE(log.Contains("LvlArchive::Open_Archive_432E80 [I] Header size in sectors is 6"));
    EXPECT_EQ(DirectoryHeader()->mSize, 12288u);
    LvlFileRecord* first = mArchive.Find_File_Record_433160("PATH.BND");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mStartSector, 6u);
    EXPECT_EQ(ReadWhole("SHORT.BAN"), kThreeFiles[2].bytes);
}

TEST_F(LvlArchiveTest, ShortOrMissingArchivesDoNotOpen)
{
    struct Case
    {
        std::size_t size; // bytes of a valid archive kept; npos: no file
        const char* line;
    };
    const Case cases[] = {
        {2047, "LvlArchive::Open_Archive_432E80 [E] Failed to read first 2048 bytes of \\VA.LVL;1"},
        {0, "LvlArchive::Open_Archive_432E80 [E] Failed to read first 2048 bytes of \\VA.LVL;1"},
        {std::string::npos, nullptr},
    };
    for (const Case& c : cases)
    {
        // The drive keeps a file open under its name, so each case starts with none.
        PSX_CD_CloseFile();
        fs::remove_all(mDir.path() / "levels");
        if (c.size != std::string::npos)
        {
            std::vector<u8> archive = Fixtures::WriteLevelArchive({});
            archive.resize(c.size);
            WriteArchive(archive);
        }
        Fixtures::LogCapture log;
        EXPECT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 0) << c.size;
        EXPECT_EQ(mArchive.mDirectory, nullptr) << c.size;
        if (c.line)
        {
            EXPECT_TRUE(log.Contains(c.line)) << c.size;
        }
        else
        {
            EXPECT_TRUE(log.Lines().empty()) << c.size;
        }
    }
}

TEST_F(LvlArchiveTest, TheLevelsFolderIsTriedBeforeTheBareName)
{
    WriteArchive(Fixtures::WriteLevelArchive({{"IN.LEVELS", Pattern(10, 1)}}));
    WriteArchive(Fixtures::WriteLevelArchive({{"IN.ROOT", Pattern(10, 2)}}), "VA.LVL");

    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    EXPECT_EQ(ReadWhole("IN.LEVELS"), Pattern(10, 1));
    mArchive.Free_433130();

    PSX_CD_CloseFile();
    fs::remove_all(mDir.path() / "levels");
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    EXPECT_EQ(ReadWhole("IN.ROOT"), Pattern(10, 2));
}

TEST_F(LvlArchiveTest, FreeReleasesTheDirectoryOnceAndAClosedArchiveFindsNothing)
{
    EXPECT_EQ(mArchive.Free_433130(), 0);
    {
        Fixtures::LogCapture log;
        EXPECT_EQ(mArchive.Find_File_Record_433160("PATH.BND"), nullptr);
        EXPECT_TRUE(log.Contains("Couldn't find PATH.BND in LVL"));
    }

    WriteArchive(Fixtures::WriteLevelArchive(kThreeFiles));
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    LvlFileRecord* record = mArchive.Find_File_Record_433160("PATH.BND");
    ASSERT_NE(record, nullptr);
    const LvlFileRecord copy = *record;
    ResourceManager::Header* header = DirectoryHeader();
    const u32 usedBefore = sManagedMemoryUsedSize_AB4A04;

    EXPECT_EQ(mArchive.Free_433130(), 0);
    EXPECT_EQ(mArchive.mDirectory, nullptr);
    EXPECT_EQ(header->mResourceType, static_cast<u32>(ResourceManager::Resource_Free));
    EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore - 5 * 2048);
    EXPECT_EQ(mArchive.Free_433130(), 0);
    EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore - 5 * 2048);

    // Reads go through an open archive only.
    LvlFileRecord kept = copy;
    std::vector<u8> buffer(2 * 2048, 0xCD);
    EXPECT_EQ(mArchive.Read_File_4330A0(&kept, buffer.data()), 0);
    EXPECT_EQ(buffer, std::vector<u8>(2 * 2048, 0xCD));
}

// An archive opened while another is open takes the other's place: the earlier directory is
// released first, so the heap holds one directory block whatever the order of opens.
TEST_F(LvlArchiveTest, OpeningAnotherArchiveReleasesTheDirectoryHeldBefore)
{
    const u32 directoryType = Fixtures::ResourceType("LvlD");
    const auto directoryBlocks = [&] {
        std::vector<ResourceHeapBlock> found;
        for (const ResourceHeapBlock& block : ResourceHeapBlocks())
        {
            if (block.mType == directoryType)
            {
                found.push_back(block);
            }
        }
        return found;
    };
    WriteArchive(Fixtures::WriteLevelArchive(kThreeFiles));
    WriteArchive(Fixtures::WriteLevelArchive({{"OTHER.BAN", Pattern(100, 4)}}, 6), "levels/VB.LVL");
    const u32 usedBefore = sManagedMemoryUsedSize_AB4A04;

    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    ASSERT_EQ(directoryBlocks().size(), 1u);
    ASSERT_EQ(mArchive.Open_Archive_432E80("\\VB.LVL;1"), 1);
    std::vector<ResourceHeapBlock> blocks = directoryBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].mHandle, mArchive.mDirectory);
    EXPECT_EQ(blocks[0].mSize, 6u * 2048);
    EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore + 6 * 2048);
    EXPECT_EQ(ReadWhole("OTHER.BAN"), Pattern(100, 4));
    {
        Fixtures::LogCapture log;
        EXPECT_EQ(mArchive.Find_File_Record_433160("PATH.BND"), nullptr);
    }

    // The same archive again, and then one that does not open: no open leaves a block behind.
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    EXPECT_EQ(directoryBlocks().size(), 1u);
    EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore + 5 * 2048);
    EXPECT_EQ(mArchive.Open_Archive_432E80("\\NONE.LVL;1"), 0);
    EXPECT_EQ(mArchive.mDirectory, nullptr);
    EXPECT_TRUE(directoryBlocks().empty());
    EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore);
}

TEST_F(LvlArchiveTest, ReadRefusesMissingArgumentsAndRecordsOutsideTheArchive)
{
    WriteArchive(Fixtures::WriteLevelArchive(kThreeFiles));
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    LvlFileRecord* record = mArchive.Find_File_Record_433160("PATH.BND");
    ASSERT_NE(record, nullptr);
    std::vector<u8> buffer(4 * 2048, 0xCD);
    EXPECT_EQ(mArchive.Read_File_4330A0(nullptr, buffer.data()), 0);
    EXPECT_EQ(mArchive.Read_File_4330A0(record, nullptr), 0);
    EXPECT_EQ(mArchive.Read_File_433070("NONE.BAN", buffer.data()), 0);

    // The archive has 9 sectors.
    LvlFileRecord outside = *record;
    outside.mStartSector = 8;
    outside.mSectorCount = 2;
    Fixtures::LogCapture log;
    EXPECT_EQ(mArchive.Read_File_4330A0(&outside, buffer.data()), 0);
    EXPECT_TRUE(log.Contains("lies outside the open archive"));
    EXPECT_EQ(buffer, std::vector<u8>(4 * 2048, 0xCD));
    outside.mSectorCount = 1;
    EXPECT_EQ(mArchive.Read_File_4330A0(&outside, buffer.data()), 1);
    EXPECT_TRUE(std::equal(kThreeFiles[2].bytes.begin(), kThreeFiles[2].bytes.end(), buffer.begin()));
}

TEST_F(LvlArchiveTest, StoredHeaderIsReplacedByTheHeapsBookkeeping)
{
    // Whatever type the archive stores, the block is the directory's own and kept.
    const u32 ownType = Fixtures::ResourceType("LvlD");
    for (const u32 storedType : {Fixtures::ResourceType("Free"), Fixtures::ResourceType("Pend"),
                                 Fixtures::ResourceType("End!"), Fixtures::ResourceType("Anim"), 0u})
    {
        ResourceManager::Init_49BCE0();
        std::vector<u8> archive = Fixtures::WriteLevelArchive(kThreeFiles);
        PutHeader(archive, 12345, 7, ResourceManager::kHeaderLocked | ResourceManager::kHeaderMoveHeaderOnly,
                  storedType, 99);
        WriteArchive(archive);
        ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1) << storedType;
        const ResourceManager::Header* header = DirectoryHeader();
        EXPECT_EQ(header->mSize, 5u * 2048) << storedType;
        EXPECT_EQ(header->mRefCount, 1) << storedType;
        EXPECT_EQ(header->mFlags, ResourceManager::kHeaderKept) << storedType;
        EXPECT_EQ(header->mResourceType, ownType) << storedType;
        EXPECT_EQ(header->mResourceId, 99u) << storedType;
        mArchive.Free_433130();
        PSX_CD_CloseFile();
    }
}

// Under its stored type the directory was handed out by lookups, and the level change's release
// of that type freed it while the archive stayed open: the next file read into the heap became the
// "directory" whose records the lookups walked, past the heap's end.
TEST_F(LvlArchiveTest, TheDirectoryIsNeitherFoundNorReleasedAsAResource)
{
    // The fixture writer's type 0, and the two types the level change releases.
    for (const u32 storedType : {0u, Fixtures::ResourceType("Anim"), Fixtures::ResourceType("Palt")})
    {
        SCOPED_TRACE(storedType);
        ResourceManager::Init_49BCE0();
        std::vector<u8> archive = Fixtures::WriteLevelArchive(kThreeFiles);
        PutHeader(archive, 5 * 2048, 0, 0, storedType, 3);
        WriteArchive(archive);
        ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
        EXPECT_EQ(ResourceManager::GetLoadedResource_49C2A0(storedType, 3, 1, 0), nullptr);

        ResourceManager::Free_Resource_Of_Type_49C6B0(storedType);
        ResourceManager::Reclaim_Memory_49C470(0);
        // The next file read takes the first room free.
        u8** next = ResourceManager::Allocate_New_Block_49BFB0(5 * 2048, ResourceManager::eFirstFit);
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, mArchive.mDirectory);
        std::memset(*next, 0xFF, 5 * 2048 - sizeof(ResourceManager::Header));

        for (const Fixtures::ArchiveFile& file : kThreeFiles)
        {
            EXPECT_EQ(ReadWhole(file.name.c_str()), file.bytes) << file.name;
        }
        mArchive.Free_433130();
        PSX_CD_CloseFile();
    }
}

TEST_F(LvlArchiveTest, DirectorySurvivesCompaction)
{
    // A stored flag that would let a move copy only the block's header.
    std::vector<u8> archive = Fixtures::WriteLevelArchive(kThreeFiles);
    PutHeader(archive, 5 * 2048, 0, ResourceManager::kHeaderMoveHeaderOnly, Fixtures::ResourceType("Anim"), 3);
    WriteArchive(archive);

    u8** below = Occupy(4096);
    ASSERT_NE(below, nullptr);
    // Whatever a move leaves behind must not pass for a directory.
    std::memset(*below, 0xEE, 4096 - sizeof(ResourceManager::Header));
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    u8* const before = *mArchive.mDirectory;

    ASSERT_EQ(ResourceManager::FreeResource_49C330(below), 1);
    ResourceManager::Reclaim_Memory_49C470(0);
    ASSERT_NE(*mArchive.mDirectory, before);
    EXPECT_EQ(reinterpret_cast<u8*>(DirectoryHeader()), sResourceHeap_5D29F4);

    for (const Fixtures::ArchiveFile& file : kThreeFiles)
    {
        EXPECT_EQ(ReadWhole(file.name.c_str()), file.bytes) << file.name;
    }
    // The heap behind the moved directory is whole again.
    u8** rest = ResourceManager::Allocate_New_Block_49BFB0(static_cast<s32>(ResourceManager::kHeapSize - 5 * 2048),
                                                          ResourceManager::eFirstFit);
    EXPECT_NE(rest, nullptr);
}

TEST_F(LvlArchiveTest, NoHeapRoomForTheDirectoryLeavesTheArchiveClosed)
{
    WriteArchive(Fixtures::WriteLevelArchive(kThreeFiles));
    ASSERT_NE(Occupy(ResourceManager::kHeapSize - 4096), nullptr);
    Fixtures::LogCapture log;
    EXPECT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 0);
    EXPECT_EQ(mArchive.mDirectory, nullptr);
    EXPECT_TRUE(log.Contains("LvlArchive::Open_Archive_432E80 [E] No room in the resource heap for the 10240-byte "
                             "directory of \\VA.LVL;1"));
}

TEST_F(LvlArchiveTest, ADirectoryInASlightlyLargerBlockKeepsTheBlocksSize)
{
    // 8 bytes over are too few to split off, so the block comes whole.
    WriteArchive(Fixtures::WriteLevelArchive(kThreeFiles));
    ASSERT_NE(Occupy(ResourceManager::kHeapSize - 5 * 2048 - 8), nullptr);
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    EXPECT_EQ(DirectoryHeader()->mSize, 5u * 2048 + 8);

    u64 tiled = 0;
    for (const ResourceHeapBlock& block : ResourceHeapBlocks())
    {
        tiled += block.mSize;
    }
    EXPECT_EQ(tiled, ResourceManager::kHeapSize);
    EXPECT_EQ(ReadWhole("SHORT.BAN"), kThreeFiles[2].bytes);
}

TEST_F(LvlArchiveTest, MalformedDirectoriesEndWithTheirOwnFatalError)
{
    struct Case
    {
        const char* what;
        std::function<void(std::vector<u8>&)> patch;
        const char* fault;
    };
    const std::size_t record1 = Fixtures::ArchiveRecordOffset(1);
    const Case cases[] = {
        {"no directory", [](std::vector<u8>& a) { Fixtures::PutU32(a, 20, 0); }, "directory length of 0 sectors"},
        {"directory past the end", [](std::vector<u8>& a) { Fixtures::PutU32(a, 20, 10); },
         "directory of 10 sectors is larger than the file (9 sectors)"},
        {"too many records", [](std::vector<u8>& a) { Fixtures::PutU32(a, 16, 426); },
         "426 file records do not fit in a directory of 5 sectors"},
        {"record past the end", [=](std::vector<u8>& a) { Fixtures::PutU32(a, record1 + 16, 3); },
         "record 1 (VA01C01.CAM) runs past the end of the file: sectors 7 to 10 of 9"},
        {"record starting past the end", [=](std::vector<u8>& a) { Fixtures::PutU32(a, record1 + 12, 0xFFFFFFFF); },
         "record 1 (VA01C01.CAM) runs past the end of the file: sectors 4294967295 to 4294967296 of 9"},
        {"record of no sectors", [=](std::vector<u8>& a) { Fixtures::PutU32(a, record1 + 16, 0); },
         "record 1 (VA01C01.CAM) has 0 sectors"},
        {"record longer than its sectors", [=](std::vector<u8>& a) { Fixtures::PutU32(a, record1 + 20, 2049); },
         "record 1 (VA01C01.CAM) holds 2049 bytes in 1 sectors"},
    };
    for (const Case& c : cases)
    {
        std::vector<u8> archive = Fixtures::WriteLevelArchive(kThreeFiles);
        c.patch(archive);
        WriteArchive(archive);
        const Fixtures::ChildResult child = Fixtures::RunInChild(mDir.path(), [] {
            PrepareDrive();
            LvlArchive archive;
            archive.Open_Archive_432E80(kArchiveName);
        });
        EXPECT_TRUE(child.signalled && child.signal == SIGABRT) << c.what << "\n" << child.output;
        EXPECT_NE(child.output.find(kFatalBox + c.fault), std::string::npos) << c.what << "\n" << child.output;
    }

    // A directory filled to its last record opens.
    std::vector<Fixtures::ArchiveFile> full;
    for (int i = 0; i < 425; ++i)
    {
        char name[13];
        std::snprintf(name, sizeof(name), "F%03d.BAN", i);
        full.push_back({name, {static_cast<u8>(i)}});
    }
    WriteArchive(Fixtures::WriteLevelArchive(full));
    ASSERT_EQ(mArchive.Open_Archive_432E80(kArchiveName), 1);
    EXPECT_EQ(ReadWhole("F424.BAN"), std::vector<u8>{static_cast<u8>(424)});
}

} // namespace LvlArchiveTests
