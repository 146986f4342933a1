/*
 * Checks the file layer on real files in a temporary folder: opening by mode bits, finding names
 * whatever their case or slash, reading, seeking, closing and listing. The same files are reached
 * through several sets of calls that report differently. IO_Read_4F23A0 gives 0 or -1 and
 * IO_Seek_4F2490 gives the new position, while the synchronous set and the handle set answer 1 for
 * success and 0 for failure. A handle also remembers the result of its last read, which
 * IO_fwait_4942F0 turns into 1 or 0.
 */
#include "IO/FileIO.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace FileIOTests {

namespace fs = std::filesystem;

namespace {

// Every test runs in a fresh folder of its own as the working directory.
class FileIOTest : public ::testing::Test
{
protected:
    static void Write(const fs::path& path, const std::string& content)
    {
        // A bare name such as a.sav has an empty parent path, and there is no folder to create for
        // it.
        if (path.has_parent_path())
        {
            fs::create_directories(path.parent_path());
        }
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the content is in the file before the code under test opens it. Existing content is
        // replaced.
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::string Contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Bytes 0, 1, 2... wrapping at 251 so that no two nearby offsets hold the same value.
    static std::string Counting(std::size_t size)
    {
        std::string s(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
        {
            s[i] = static_cast<char>(i % 251);
        }
        return s;
    }

    static void SetWriteTime(const fs::path& path, time_t seconds)
    {
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    }

    // Declared before mCwd because members are built in order and mCwd takes its path from here.
    // They are destroyed in reverse, so the working directory object goes before the folder does.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd{mDir.path()};
};

} // namespace

TEST_F(FileIOTest, ModeBitsChooseReadWriteOrBoth)
{
    // Bit 0 asks for reading and bit 1 for writing, so 5 (4 + 1) only reads and 0x13 (16 + 3) does
    // both.
    const struct
    {
        s32 flags;
        bool reads;
        bool writes;
        const char* contentAfter;
    } cases[] = {
        {1, true, false, "abcdefgh"},
        {5, true, false, "abcdefgh"}, // bits above bit 1 change nothing
        {2, false, true, "XY"},       // created afresh
        {3, true, true, "XYcdefgh"},  // the existing content is kept and overwritten in place
        {0x13, true, true, "XYcdefgh"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        Write("file.bin", "abcdefgh");

        IO_Handle* handle = IO_Open_4F2320("file.bin", c.flags);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->mFlags, static_cast<u32>(c.flags));
        ASSERT_NE(handle->mStream, nullptr);

        char buffer[4] = {};
        EXPECT_EQ(IO_Read_4F23A0(handle, buffer, sizeof(buffer)), c.reads ? 0 : -1);
        if (c.reads)
        {
            EXPECT_EQ(std::string(buffer, 4), "abcd");
        }
        // Four bytes have been read by now where reading is allowed, and writing from there would
        // give abcdXYgh. A stream open for both also needs a seek between a read and a write.
        EXPECT_EQ(IO_Seek_4F2490(handle, 0, 0), 0);
        EXPECT_EQ(Sdl::WriteFile(handle->mStream, "XY", 2), c.writes ? 2u : 0u);
        IO_fclose_4F24E0(handle);

        EXPECT_EQ(Contents("file.bin"), c.contentAfter);
    }
}

TEST_F(FileIOTest, OnlyWriteOnlyCreatesAMissingFile)
{
    EXPECT_EQ(IO_Open_4F2320("absent.bin", 1), nullptr);
    EXPECT_EQ(IO_Open_4F2320("absent.bin", 3), nullptr);
    EXPECT_FALSE(fs::exists("absent.bin"));

    IO_Handle* handle = IO_Open_4F2320("absent.bin", 2);
    ASSERT_NE(handle, nullptr);
    IO_fclose_4F24E0(handle);
    EXPECT_TRUE(fs::exists("absent.bin"));
}

TEST_F(FileIOTest, NoModeBitIsFatal)
{
    for (const s32 flags : {0, 4})
    {
        SCOPED_TRACE(flags);
        // The open ends in abort, so each value runs in a child process. Neither 0 nor 4 has bit 0
        // or bit 1 set.
        const Fixtures::ChildResult child =
            Fixtures::RunInChild(mDir.path(), [flags] { IO_Open_4F2320("file.bin", flags); });

        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        const std::vector<std::string> lines = child.Lines();
        const int logged = Fixtures::FindLine(lines, "IO_Open_4F2320 [E] Unknown mode flag " + std::to_string(flags));
        ASSERT_GE(logged, 0) << child.output;
        // The search starts at the line found above, so the box must come after the log entry.
        EXPECT_GE(Fixtures::FindLine(lines, "Message box \"TESSARO Hook fatal error.\": Unknown mode flag", logged), 0)
            << child.output;
        EXPECT_FALSE(fs::exists(mDir.path() / "file.bin"));
    }
}

TEST_F(FileIOTest, NamesAreFoundIgnoringCaseAndSlashKind)
{
    Write("TOP.DAT", "top");
    Write("LEVEL/VB.LVL", "vb");

    const struct
    {
        const char* name;
        const char* content; // null: the open fails
    } cases[] = {
        {"TOP.DAT", "top"},
        {"top.dat", "top"},
        {"./top.dat", "top"},
        {".\\Top.Dat", "top"},
        {"level\\vb.lvl", "vb"},
        {"./LeVeL/vb.LVL", "vb"},
        {".\\level\\VB.lvl", "vb"},
        // Too short to lose its "./"; it names the folder itself, which is not a file.
        {"./", nullptr},
        {".\\", nullptr},
        {"level", nullptr},
        {"missing.dat", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sdl::FileStream* stream = IO_OpenSdlFile(c.name, "rb");
        if (!c.content)
        {
            EXPECT_EQ(stream, nullptr);
            // Closes a stream that was opened against expectation; a null one is accepted and
            // gives -1.
            IO_CloseSdlFile(stream);
            continue;
        }
        ASSERT_NE(stream, nullptr);
        // Zero-filled and larger than the contents in the table, so the bytes read form a
        // terminated string. The read asks for 8 items of 1 byte and returns how many it got, 3
        // for top and 2 for vb.
        char buffer[8] = {};
        EXPECT_EQ(IO_ReadSdlFile(stream, buffer, 1, sizeof(buffer)), std::string(c.content).size());
        EXPECT_EQ(std::string(buffer), c.content);
        EXPECT_EQ(IO_CloseSdlFile(stream), 0);
    }
    EXPECT_EQ(IO_CloseSdlFile(nullptr), -1);
}

TEST_F(FileIOTest, WritesLandOnTheExistingFolderAndName)
{
    Write("SAVES/SLOT1.SAV", "old");

    // The first name exists in other letters and is overwritten. The second is new, so only its
    // folder is matched and the file keeps the letters given. On a case-sensitive file system a
    // second folder would appear if the existing one were not looked up.
    for (const auto& [name, text] : {std::pair{"saves\\slot1.sav", "new"}, std::pair{"./Saves/slot2.sav", "two"}})
    {
        Sdl::FileStream* stream = IO_OpenSdlFile(name, "wb");
        ASSERT_NE(stream, nullptr) << name;
        EXPECT_EQ(Sdl::WriteFile(stream, text, 3), 3u);
        EXPECT_EQ(IO_CloseSdlFile(stream), 0);
    }

    EXPECT_EQ(Contents("SAVES/SLOT1.SAV"), "new");
    EXPECT_EQ(Contents("SAVES/slot2.sav"), "two");
    EXPECT_FALSE(fs::exists("saves"));
    EXPECT_FALSE(fs::exists("Saves"));
}

TEST_F(FileIOTest, ShortReadFailsUntilTheNextCompleteRead)
{
    const std::string data = Counting(4096);
    Write("CD.BIN", data);

    IO_Handle* handle = IO_Open_4F2320("cd.bin", 1);
    ASSERT_NE(handle, nullptr);

    std::vector<char> buffer(2048);
    // From here 1000 bytes are left, fewer than the 2048 asked for: the read counts as failed but
    // still delivers them.
    ASSERT_EQ(IO_Seek_4F2490(handle, 4096 - 1000, 0), 4096 - 1000);
    EXPECT_EQ(IO_Read_4F23A0(handle, buffer.data(), 2048), -1);
    EXPECT_EQ(handle->mReadResult, -1);
    EXPECT_EQ(std::string(buffer.data(), 1000), data.substr(4096 - 1000)) << "the bytes that were there are read";

    // Seeking and waiting leave the result alone; the handle-set wait reports it.
    IO_Seek_4F2490(handle, 16, 0);
    IO_WaitForComplete_4F2510(handle);
    EXPECT_EQ(handle->mReadResult, -1);
    EXPECT_EQ(IO_fwait_4942F0(handle), 0);

    // The seek to 16 took effect in spite of the failed read before it, and a complete read
    // replaces the stored -1 with 0.
    EXPECT_EQ(IO_Read_4F23A0(handle, buffer.data(), 32), 0);
    EXPECT_EQ(handle->mReadResult, 0);
    EXPECT_EQ(std::string(buffer.data(), 32), data.substr(16, 32));
    EXPECT_EQ(IO_fwait_4942F0(handle), 1);

    IO_fclose_4F24E0(handle);
}

TEST_F(FileIOTest, NullHandlesAreHarmless)
{
    char buffer[4];
    EXPECT_EQ(IO_Read_4F23A0(nullptr, buffer, 4), -1);
    EXPECT_EQ(IO_Seek_4F2490(nullptr, 10, 0), 0);
    EXPECT_EQ(IO_fwait_4942F0(nullptr), 0);
    EXPECT_EQ(IO_request_fread_4942C0(nullptr, buffer, 4), 0);
    IO_WaitForComplete_4F2510(nullptr);
    IO_fclose_4F24E0(nullptr);
    IO_fclose_4942A0(nullptr);
    IO_Close_Sync_4EAD90(nullptr);
    EXPECT_EQ(IO_Read_Sync_4EAF50(nullptr, buffer, 4), 0);
    EXPECT_EQ(IO_Seek_Sync_4EAFC0(nullptr, 0, 0), 0);
    EXPECT_EQ(IO_OpenSdlFile(nullptr, "rb"), nullptr);
}

TEST_F(FileIOTest, SeekOriginsOtherThanCurrentAndEndSeekFromTheStart)
{
    const std::string data = Counting(100);
    Write("seek.bin", data);
    IO_Handle* handle = IO_Open_4F2320("seek.bin", 1);
    ASSERT_NE(handle, nullptr);

    const struct
    {
        s32 offset;
        s32 origin;
        s32 position;
    } steps[] = {
        {10, 0, 10}, {5, 1, 15}, {-10, 2, 90}, {7, 7, 7}, {3, -1, 3}, {-2, 1, 1}, {0, 2, 100},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(::testing::Message() << s.offset << " from " << s.origin);
        ASSERT_EQ(IO_Seek_4F2490(handle, s.offset, s.origin), s.position);
        char byte = 0;
        if (s.position < 100)
        {
            ASSERT_EQ(IO_Read_4F23A0(handle, &byte, 1), 0);
            EXPECT_EQ(byte, data[s.position]);
            // Undoes the one-byte read, so that the next relative step counts from the position in
            // the table: 5 from 10 is 15, where without this it would be 16.
            IO_Seek_4F2490(handle, -1, 1);
        }
    }
    // The stream helper passes origins through, so an unknown one fails there.
    EXPECT_EQ(IO_SeekSdlFile(handle->mStream, 3, 7), -1);
    IO_fclose_4F24E0(handle);
}

TEST_F(FileIOTest, SynchronousSetReportsThroughItsResults)
{
    Write("MOVIE.DDV", Counting(100));
    void* stream = IO_Open_Sync_4EAEB0("movie.ddv");
    ASSERT_NE(stream, nullptr);

    EXPECT_EQ(IO_Wait_Sync_4EAD30(stream), 1);
    // Position 0 reads as failure although the seek worked.
    EXPECT_EQ(IO_Seek_Sync_4EAFC0(stream, 0, 0), 0);
    // A resulting position above 0 counts as success, so 40 and the 90 that lies 10 before the end
    // both give 1.
    EXPECT_EQ(IO_Seek_Sync_4EAFC0(stream, 40, 0), 1);
    EXPECT_EQ(IO_Seek_Sync_4EAFC0(stream, -10, 2), 1);
    // A seek before the start fails and is reported as a failure.
    EXPECT_EQ(IO_Seek_Sync_4EAFC0(stream, -1, 0), 0);

    char buffer[100];
    EXPECT_EQ(IO_Seek_Sync_4EAFC0(stream, 0, 0), 0);
    EXPECT_EQ(IO_Read_Sync_4EAF50(stream, buffer, 60), 1);
    EXPECT_EQ(buffer[59], 59);
    EXPECT_EQ(IO_Read_Sync_4EAF50(stream, buffer, 60), 0) << "only 40 bytes remain";
    IO_Close_Sync_4EAD90(stream);

    EXPECT_EQ(IO_Open_Sync_4EAEB0("absent.ddv"), nullptr);
}

TEST_F(FileIOTest, HandleSetReadsWithReadOnlyHandles)
{
    Write("clip.str", Counting(50));
    void* stream = IO_fopen_494280("CLIP.STR");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(static_cast<IO_Handle*>(stream)->mFlags, 5u);

    char buffer[40];
    EXPECT_EQ(IO_request_fread_4942C0(stream, buffer, 40), 1);
    EXPECT_EQ(IO_fwait_4942F0(stream), 1);
    // Only 10 of the 50 bytes remain, so the request itself reports the failure and the wait
    // repeats it.
    EXPECT_EQ(IO_request_fread_4942C0(stream, buffer, 40), 0);
    EXPECT_EQ(IO_fwait_4942F0(stream), 0);
    IO_fclose_4942A0(stream);

    EXPECT_EQ(IO_fopen_494280("absent.str"), nullptr);
}

TEST_F(FileIOTest, MovieTableUsesTheSynchronousSetAfterInit)
{
    // The table is checked after this call, which has to come before a movie uses the table.
    IO_Init_494230();
    const IO_FunctionTable& io = Get_Movie_IO();
    EXPECT_EQ(&io, &Get_Movie_IO());
    EXPECT_EQ(io.mClose, &IO_Close_Sync_4EAD90);
    EXPECT_EQ(io.mWait, &IO_Wait_Sync_4EAD30);
    EXPECT_EQ(io.mSeek, &IO_Seek_Sync_4EAFC0);
    EXPECT_EQ(io.mOpen, &IO_Open_Sync_4EAEB0);
    EXPECT_EQ(io.mRead, &IO_Read_Sync_4EAF50);

    // A movie reads its sectors through the table.
    const std::string data = Counting(2336 * 2);
    Write("FMV/INTRO.DDV", data);
    void* stream = io.mOpen("fmv\\intro.ddv");
    ASSERT_NE(stream, nullptr);
    std::vector<char> sector(2336);
    // The second sector begins with 2336 % 251 = 77 and the first with 0, so reading the wrong one
    // would not pass.
    EXPECT_EQ(io.mSeek(stream, 2336, 0), 1);
    EXPECT_EQ(io.mRead(stream, sector.data(), 2336), 1);
    EXPECT_EQ(io.mWait(stream), 1);
    EXPECT_EQ(std::string(sector.begin(), sector.end()), data.substr(2336));
    io.mClose(stream);

    EXPECT_TRUE(IO_StartUp());
}

TEST_F(FileIOTest, EnumerationReportsMatchingFilesWithTheirTimes)
{
    Write("a.sav", "1");
    Write("B.SAV", "2");
    Write("notes.txt", "3");
    Write("SUB/x.sav", "4");
    fs::create_directory("old.sav");
    // Times are set once the files have been written, since a later write would replace them.
    SetWriteTime("a.sav", 1000000000);
    SetWriteTime("B.SAV", 1234567890);
    SetWriteTime("notes.txt", 42);
    SetWriteTime("SUB/x.sav", 7);

    using Found = std::vector<std::pair<std::string, u32>>;
    auto enumerate = [](const char* pattern) {
        Found found;
        // The name is copied into a string here, so the pointer need not stay valid after the
        // callback returns.
        IO_EnumerateDirectory(pattern, [&found](const char* name, u32 time) { found.emplace_back(name, time); });
        // The test does not rely on the order of the listing; sorting fixes it, with B (0x42)
        // before a (0x61).
        std::sort(found.begin(), found.end());
        return found;
    };

    // Only the folder named by the pattern is searched, so SUB/x.sav is absent here, and the
    // search in that folder gives its name without the folder.
    EXPECT_EQ(enumerate("*.sav"), (Found{{"B.SAV", 1234567890u}, {"a.sav", 1000000000u}}));
    EXPECT_EQ(enumerate("*.*"), (Found{{"B.SAV", 1234567890u}, {"a.sav", 1000000000u}, {"notes.txt", 42u}}));
    EXPECT_EQ(enumerate("sub\\*.SAV"), (Found{{"x.sav", 7u}}));
    EXPECT_TRUE(enumerate("*.zip").empty());
    EXPECT_TRUE(enumerate("old.sav").empty()) << "folders are not reported";
}

TEST_F(FileIOTest, MatchExistsForFilesAndFolders)
{
    Write("a.sav", "1");
    Write("SUB/x.sav", "2");
    fs::create_directory("old.dir");

    // Unlike the enumeration, folders count here: old.* matches old.dir and sub matches SUB. A
    // pattern inside a folder that does not exist gives false.
    const struct
    {
        const char* pattern;
        bool exists;
    } cases[] = {
        {"*.sav", true}, {"A.SAV", true},     {"*.zip", false}, {"old.*", true},
        {"sub", true},   {"sub\\x.*", true}, {"sub/y.*", false}, {"none\\*.*", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IO_FileMatchExists(c.pattern), c.exists) << c.pattern;
    }
}

TEST_F(FileIOTest, ReadWholeFile)
{
    // Larger than one read chunk, with zero bytes in it.
    const std::string big = Counting(150000);
    Write("DATA/BIG.BIN", big);
    Write("empty.bin", "");
    fs::create_directory("folder");

    const std::vector<u8> content = IO_ReadWholeFile("data\\big.bin");
    EXPECT_EQ(std::string(content.begin(), content.end()), big);

    // A missing file, a file without content, a folder and an empty name all give an empty result,
    // so a caller cannot tell them apart by it.
    for (const char* name : {"absent.bin", "empty.bin", "folder", ""})
    {
        EXPECT_TRUE(IO_ReadWholeFile(name).empty()) << name;
    }
}

} // namespace FileIOTests
