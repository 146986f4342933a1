// The load list of ".sav" files in the working directory: newest first, names as the player can
// give them, regular files only, ties in name order, and the chosen index kept inside the list; and
// the reader of such a file, which refuses what is not one without waiting on it.
#include "Menus/SaveFileList.hpp"

#include "Menus/Quicksave.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/SaveImage.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace SaveFileListTests {

namespace {

// Gives each test an empty directory of its own as the working directory, since that is where both
// the list and the reader look. The list and the chosen index are globals and are not reset here,
// so a test sets the index it starts from where that matters.
class SaveFileListTest : public ::testing::Test
{
protected:
    SaveFileListTest()
        : mCwd(mDir.path())
    {
    }

    // A file written the given number of seconds after a fixed time.
    void File(const std::string& name, s32 seconds)
    {
        const std::filesystem::path path = mDir.path() / name;
        // The stream is a temporary and closes at the end of this statement. Were it still open,
        // its write could come after the time is set below and replace it.
        std::ofstream(path, std::ios::binary) << "x";
        // A day back keeps the times used in these tests, 500 seconds at most, in the past.
        const auto base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        std::filesystem::last_write_time(path, base + std::chrono::seconds(seconds));
    }

    static std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        // Goes by the count alone, so records left beyond it by a longer list do not show.
        for (s32 i = 0; i < sTotalSaveFilesCount_BB43E0; ++i)
        {
            names.emplace_back(sSaveFileRecords_BB31D8[i].mName);
        }
        return names;
    }

    // Has to stay declared before mCwd, which is built from its path. Members are destroyed in
    // reverse, so the working directory is left before the temporary one goes.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
};

TEST_F(SaveFileListTest, TheNewestComesFirstAndEqualTimesGoByName)
{
    File("old.sav", 10);
    File("newest.sav", 300);
    File("b tie.sav", 200);
    File("a tie.sav", 200);
    File("Z-TIE!.sav", 200);
    // The newest of all the files, so it would head the list if the extension were not checked.
    File("notes.txt", 500);
    std::filesystem::create_directory(mDir.path() / "folder.sav");
    // Past the end of a list of five, so the scan has to bring it down to the last index, 4.
    sSavedGameToLoadIdx_BB43FC = 9;
    Quicksave_FindSaves_4D4150();
    // The three files at 200 seconds go by character code, where capitals come before small
    // letters: Z-TIE! stands before a tie.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"newest", "Z-TIE!", "a tie", "b tie", "old"}));
    EXPECT_EQ(sSavedGameToLoadIdx_BB43FC, 4) << "kept inside the list";
    // A newer file has the larger key, and files of the same age share one, which is what lets the
    // name decide.
    EXPECT_GT(sSaveFileRecords_BB31D8[0].mKey, sSaveFileRecords_BB31D8[1].mKey);
    EXPECT_EQ(sSaveFileRecords_BB31D8[1].mKey, sSaveFileRecords_BB31D8[2].mKey);
}

TEST_F(SaveFileListTest, NamesTheListCannotHoldAreLeftOut)
{
    File(".sav", 10);
    // Twenty characters before the extension is the longest name accepted; the next file has 21
    // and is left out.
    File("12345678901234567890.sav", 20);
    File("123456789012345678901.sav", 30);
    File("A much longer name than twenty.sav", 40);
    // Names a player cannot give, and what is no regular file: the reader would refuse them.
    File("dot.in.name.sav", 50);
    File("under_score.sav", 60);
    ASSERT_EQ(::mkfifo((mDir.path() / "pipe.sav").c_str(), 0600), 0);
    // A link, so it is what the link leads to that has to be judged: a device, not a regular file.
    std::filesystem::create_symlink("/dev/zero", mDir.path() / "device.sav");
    // Below the list this time; it has to come up to 0, the only entry.
    sSavedGameToLoadIdx_BB43FC = -3;
    Quicksave_FindSaves_4D4150();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"12345678901234567890"}));
    EXPECT_EQ(sSavedGameToLoadIdx_BB43FC, 0);
}

TEST_F(SaveFileListTest, AtMost128AreListed)
{
    // Two files more than the list can hold. Only the count is checked, not which two are left
    // out.
    for (s32 i = 0; i < 130; ++i)
    {
        File("save" + std::to_string(i) + ".sav", i);
    }
    Quicksave_FindSaves_4D4150();
    EXPECT_EQ(sTotalSaveFilesCount_BB43E0, kMaxSaveFileRecords);
}

TEST_F(SaveFileListTest, NoFileLeavesTheListEmptyAndNothingChosen)
{
    File("one.sav", 10);
    Quicksave_FindSaves_4D4150();
    // Makes sure that the first scan filled the list, so the 0 below shows that the second one
    // emptied it.
    ASSERT_EQ(sTotalSaveFilesCount_BB43E0, 1);
    std::filesystem::remove(mDir.path() / "one.sav");
    // A proper index for a list of one. With no entries there is no index to move it to, so it
    // becomes -1.
    sSavedGameToLoadIdx_BB43FC = 0;
    Quicksave_FindSaves_4D4150();
    EXPECT_EQ(sTotalSaveFilesCount_BB43E0, 0);
    EXPECT_EQ(sSavedGameToLoadIdx_BB43FC, -1);
}

TEST_F(SaveFileListTest, TheReaderRefusesWhatIsNoSaveFileWithoutWaitingOnIt)
{
    Fixtures::SaveWorldInfo place;
    place.level = 0;
    place.path = 1;
    place.camera = 1;
    const std::vector<u8> image = Fixtures::SaveImage(place);
    // Written with a capital extension, while the reader is asked for GOOD and adds a small .sav,
    // so the last check depends on case being ignored.
    std::ofstream(mDir.path() / "GOOD.SAV", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    ASSERT_EQ(::mkfifo((mDir.path() / "pipe.sav").c_str(), 0600), 0);
    std::filesystem::create_directory(mDir.path() / "folder.sav");
    std::filesystem::create_symlink("/dev/zero", mDir.path() / "device.sav");

    struct Case
    {
        // A std::string, because one of the names holds a zero byte, which a plain C string would
        // end at.
        std::string name;
        std::string logged;
    };
    const std::string refused = "Quicksave_ReadSaveFile [E] ";
    const std::string notLoaded = ": the save image is not loaded: ";
    // The name is judged before the disk is looked at: ../up has no file behind it, yet the reason
    // given is the name and not a missing file. The long one has 21 letters, one more than
    // allowed.
    const Case cases[] = {
        {"../up", refused + "../up.sav" + notLoaded + "the name is not one a player can give"},
        {"a/b", refused + "a/b.sav" + notLoaded + "the name is not one a player can give"},
        {"dot.s", refused + "dot.s.sav" + notLoaded + "the name is not one a player can give"},
        {"", refused + ".sav" + notLoaded + "the name is not one a player can give"},
        {"abcdefghijklmnopqrstu", refused + "abcdefghijklmnopqrstu.sav" + notLoaded + "the name is not one a player can give"},
        // Cut at the zero, the name would be another one.
        {std::string("GOOD\0x", 6), refused + "GOOD\\x00x.sav" + notLoaded + "the name is not one a player can give"},
        {"missing", refused + "missing.sav" + notLoaded + "there is no such file"},
        {"pipe", refused + "pipe.sav" + notLoaded + "it is not a regular file"},
        {"folder", refused + "folder.sav" + notLoaded + "it is not a regular file"},
        {"device", refused + "device.sav" + notLoaded + "it is not a regular file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled with a known byte, so that a refusal which had already written part of an image
        // would show.
        std::vector<u8> kept(kQuicksaveImageBytes, 0x42);
        Fixtures::LogCapture log;
        // Returning at all is part of the check for the pipe: opening one to read normally waits
        // for a writer, and here there is none.
        EXPECT_FALSE(Quicksave_ReadSaveFile(c.name, kept.data()));
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_EQ(kept, std::vector<u8>(kQuicksaveImageBytes, 0x42));
    }

    // A save file found whatever the case of its name on disk.
    std::vector<u8> read(kQuicksaveImageBytes, 0x42);
    EXPECT_TRUE(Quicksave_ReadSaveFile("GOOD", read.data()));
    // Vectors compare by length too, so the image has to fill the whole buffer.
    EXPECT_EQ(read, image);
}

TEST(SaveFileListOrderTest, TheComparisonIsATotalOrder)
{
    struct Case
    {
        SaveFileRecord a;
        SaveFileRecord b;
        s32 result;
    };
    // A negative result puts the first record ahead. The larger key wins whatever the names are,
    // so a with 4 comes after b with 5; names count only between equal keys. Swapping a pair flips
    // the sign, and a record compared with its equal gives 0.
    const Case cases[] = {
        {{"a", 5}, {"b", 4}, -1}, {{"a", 4}, {"b", 5}, 1}, {{"a", 4}, {"b", 4}, -1},
        {{"b", 4}, {"a", 4}, 1},  {{"a", 4}, {"a", 4}, 0}, {{"x", -1}, {"y", -2}, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sort_comparitor_4D42C0(&c.a, &c.b), c.result) << c.a.mName << c.a.mKey << c.b.mName << c.b.mKey;
    }
}

} // namespace

} // namespace SaveFileListTests
