/*
 * Drives the debug console from typed text to its effects and compares what it leaves in globals:
 * flags, switch states, the map's requested camera, key binds, the active save image and the
 * message list. Some tests send a whole line through DebugConsole_ExecuteLine, which splits it,
 * finds the command and checks the argument count; others take a handler from the table and pass
 * it arguments directly. Replies are read from sDebugConsoleMessages, where the newest line is at
 * the front. The fixture empties that list and clears the controlled character around its tests,
 * so a test that changes other globals has to deal with them itself.
 */
#include "Menus/DebugConsoleCommands.hpp"

#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameMain.hpp"
#include "Hero/Jex.hpp"
#include "Input/SoundSettings.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/DebugMsg.hpp"
#include "Menus/PauseMenu.hpp"
#include "Menus/Quicksave.hpp"
#include "Resources/LvlArchive.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/SaveImage.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace DebugConsoleCommandsTests {

namespace {

// An argument count of -1 means the count is not checked: test runs with none, one or two. A count
// of 0 or more must be met exactly, so event is refused both with nothing and with two arguments.
struct ExpectedCommand
{
    const char* name;
    s32 arguments;
    const char* help;
};

// One list serves the table test and both help tests, so a new command needs only one new row
// here, at the same position as in the console's own table.
const std::vector<ExpectedCommand>& Expected()
{
    static const std::vector<ExpectedCommand> commands = {
        {"help", -1, "Shows what you're looking at"},
        {"test", -1, "Is this thing on?"},
        {"die", -1, "Kills you."},
        {"murder", -1, "Kill everything around you."},
        {"qwcheat", -1, "Toggle QwCheat"},
        {"object_id", -1, "Shows object id's on screen"},
        {"no_frame_skip", -1, "Toggle No Frame Skip"},
        {"fps", -1, "Toggle FPS"},
        {"reverb", -1, "Toggle Reverb (New Sound Engine)"},
        {"music", -1, "Disable In Game Music"},
        {"raycast", -1, "Toggle Raycast Debug"},
        {"verbose_events", -1, "Toggle Verbose Events"},
        {"open_doors", -1, "Open all doors."},
        {"teleport", 3, "Teleport to a cam. (LEVEL, PATH, CAM)"},
        {"event", 1, "Broadcast's an event (EVENT ID)"},
        {"motion", 1, "Sets currently controlled objects motion."},
        {"qwv", 1, "Plays a qwv"},
        {"spawn", 1, "Spawns an object"},
        {"loadsave", 1, "Loads a Save"},
        {"bind", -1, "Binds a key to a command"},
        {"ring", 1, "Emits a ring"},
        {"midi1", 1, "Play sound using midi func 1"},
        {"path_lines", -1, "Renders path lines on screen"},
        {"grid", -1, "Renders grid on screen"},
        {"pcopen", -1, "Toggles PCOpen"},
    };
    return commands;
}

// Gives a test the handler itself, past the line splitting and the argument count check, so it can
// pass arguments that a typed line could not produce, such as an empty one. The caller has to keep
// to the count the handler expects.
const DebugConsoleHandler& DebugCommandHandler(const std::string& name)
{
    for (const DebugConsoleCommand& command : sDebugConsoleCommands)
    {
        if (command.mName == name)
        {
            return command.mHandler;
        }
    }
    // A reference has to be returned even when the name is unknown, so the failure is recorded and
    // the first command's handler stands in; the test goes on, but is already marked as failed.
    ADD_FAILURE() << name;
    return sDebugConsoleCommands[0].mHandler;
}

TEST(DebugConsoleCommandsTest, TableHoldsTheCommandsInOrder)
{
    // The sizes are asserted and not just expected, because the loop runs over the console's table
    // and uses the same index in the expected list.
    ASSERT_EQ(Expected().size(), sDebugConsoleCommands.size());
    for (std::size_t i = 0; i < sDebugConsoleCommands.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Expected()[i].name, sDebugConsoleCommands[i].mName);
        EXPECT_EQ(Expected()[i].arguments, sDebugConsoleCommands[i].mArgumentCount);
        EXPECT_EQ(Expected()[i].help, sDebugConsoleCommands[i].mHelpText);
        // A handler that was left empty would otherwise go unnoticed until somebody typed its
        // command.
        EXPECT_TRUE(static_cast<bool>(sDebugConsoleCommands[i].mHandler));
    }
}

// Builds one heading line and then one line for each command, so the 25 commands make 26 lines,
// the second being "help - Shows what you're looking at".
std::vector<std::string> ExpectedHelp()
{
    std::vector<std::string> lines = {"You can call the following: "};
    for (const ExpectedCommand& c : Expected())
    {
        lines.push_back(std::string(c.name) + " - " + c.help);
    }
    return lines;
}

TEST(DebugConsoleCommandsTest, HelpListsEveryCommandInOrder)
{
    EXPECT_EQ(ExpectedHelp(), DebugConsole_HelpLines());
}

TEST(DebugConsoleCommandsTest, HelpCommandShowsItsLinesOnTheMessageList)
{
    // This test does not use the fixture, so it empties the list itself, before for a true
    // comparison and afterwards for the tests that follow.
    sDebugConsoleMessages.clear();
    // Index 0 is help, which the table test pins down by its order.
    sDebugConsoleCommands[0].mHandler({});

    // The list keeps the newest line first.
    std::vector<std::string> shown;
    for (auto it = sDebugConsoleMessages.rbegin(); it != sDebugConsoleMessages.rend(); ++it)
    {
        shown.push_back(it->mText);
        EXPECT_EQ(180, it->mTimer);
        EXPECT_EQ(255, it->mRed);
        EXPECT_EQ(255, it->mGreen);
        EXPECT_EQ(255, it->mBlue);
    }
    EXPECT_EQ(ExpectedHelp(), shown);
    sDebugConsoleMessages.clear();
}

// A clean message list and no controlled character around every test.
class DebugConsoleTest : public ::testing::Test
{
protected:
    // The list and the controlled character are shared by the whole program. The character is
    // saved and set to null, so that no command finds a hero left by an earlier test.
    void SetUp() override
    {
        sDebugConsoleMessages.clear();
        savedControlled = sControlledCharacter_5C1B8C;
        sControlledCharacter_5C1B8C = nullptr;
    }
    void TearDown() override
    {
        sDebugConsoleMessages.clear();
        sControlledCharacter_5C1B8C = savedControlled;
    }

    // Oldest first, as they were pushed.
    static std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        for (auto it = sDebugConsoleMessages.rbegin(); it != sDebugConsoleMessages.rend(); ++it)
        {
            shown.push_back(it->mText);
        }
        return shown;
    }

    // Looks at the front message alone, so a test that cares about the number of messages has to
    // check that as well. The assertion on an empty list leaves only this helper, and the calling
    // test carries on.
    static void ExpectNewest(const std::string& text, s32 timer, s32 r, s32 g, s32 b)
    {
        ASSERT_FALSE(sDebugConsoleMessages.empty());
        const DebugConsoleMessage& msg = sDebugConsoleMessages.front();
        EXPECT_EQ(text, msg.mText);
        EXPECT_EQ(timer, msg.mTimer);
        EXPECT_EQ(r, msg.mRed);
        EXPECT_EQ(g, msg.mGreen);
        EXPECT_EQ(b, msg.mBlue);
    }

    BaseGameObject* savedControlled = nullptr;
};

TEST_F(DebugConsoleTest, TogglesFlipTheirFlagAndSayItsState)
{
    // The state is read through a function because the flags are of different kinds, with reverb
    // read by load(). The label of music is turned round: its flag is sDebugConsole_MusicOff, so
    // "Disable Music is now On" means that the music is off.
    const struct
    {
        const char* command;
        std::function<bool()> on;
        const char* label;
    } toggles[] = {
        {"qwcheat", [] { return sCommandLine_QwCheatEnabled_5CA4B5 != 0; }, "QwCheat"},
        {"object_id", [] { return sDebugConsole_ObjectIdDisplay != 0; }, "Object ID Debugger"},
        {"no_frame_skip", [] { return sCommandLine_NoFrameSkip_5CA4D1 != 0; }, "No Frame Skip"},
        {"fps", [] { return sCommandLine_ShowFps_5CA4D0 != 0; }, "FPS"},
        {"reverb", [] { return Settings::reverb.load(); }, "Reverb"},
        {"music", [] { return sDebugConsole_MusicOff != 0; }, "Disable Music"},
        {"raycast", [] { return sDebugConsole_RaycastDisplay != 0; }, "Raycast Debug"},
        {"verbose_events", [] { return sVerboseEvents != 0; }, "Verbose Events"},
        {"path_lines", [] { return sDebugConsole_PathLines != 0; }, "Path Lines"},
        {"grid", [] { return sDebugConsole_Grid != 0; }, "Grid"},
        {"pcopen", [] { return sbEnable_PCOpen_5CA4B0 != 0; }, "PCOpen"},
    };
    for (const auto& t : toggles)
    {
        SCOPED_TRACE(t.command);
        // The starting state is read and not assumed. With fps off at first, the replies are "FPS
        // is now On" and then "FPS is now Off"; the second run also puts the flag back for later
        // tests.
        const bool before = t.on();
        DebugConsole_ExecuteLine(t.command);
        EXPECT_NE(before, t.on());
        ExpectNewest(std::string(t.label) + " is now " + (before ? "Off" : "On"), 180, 255, 255, 255);
        DebugConsole_ExecuteLine(t.command);
        EXPECT_EQ(before, t.on());
        ExpectNewest(std::string(t.label) + " is now " + (before ? "On" : "Off"), 180, 255, 255, 255);
    }
}

TEST_F(DebugConsoleTest, LinesAreSplitAtBlanksAndMatchedExactly)
{
    // Blanks and tabs in a row count as one separator and those at the ends are dropped, so "
    // test   a\tb  " is the command and two arguments. A line with no word gives no message at
    // all. Case matters, a shortened name is not accepted, and an unprintable byte is shown as an
    // escape.
    const struct
    {
        const char* line;
        std::vector<std::string> shown;
    } cases[] = {
        {"test", {"You called this with 0 arguments"}},
        {"  test   a\tb  ", {"You called this with 2 arguments"}},
        {"", {}},
        {" \t ", {}},
        {"Test", {"Unknown command: Test"}},
        {"tes", {"Unknown command: tes"}},
        {"bad\x1b", {"Unknown command: bad\\x1b"}},
        {"teleport 1 1", {"teleport takes 3 arguments"}},
        {"event", {"event takes 1 arguments"}},
        {"event 1 2", {"event takes 1 arguments"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        sDebugConsoleMessages.clear();
        DebugConsole_ExecuteLine(c.line);
        EXPECT_EQ(c.shown, Shown());
    }
    sDebugConsoleMessages.clear();
    // The table above compares only texts; these two lines add the time and colour, white for a
    // reply and red for an unknown command.
    DebugConsole_ExecuteLine("test a");
    ExpectNewest("You called this with 1 arguments", 150, 255, 255, 255);
    DebugConsole_ExecuteLine("Test");
    ExpectNewest("Unknown command: Test", 180, 255, 0, 0);
}

TEST_F(DebugConsoleTest, OpenDoorsSetsEverySwitchTheStatesTake)
{
    // All 256 switches are cleared first, so a 1 found afterwards was set by the command and not
    // by an earlier test.
    for (u16 id = 0; id < 256; ++id)
    {
        SwitchStates_Set_465FF0(id, 0);
    }
    DebugConsole_ExecuteLine("open_doors");
    // Switch 0 always reads off (and 1 on), whatever is stored.
    EXPECT_EQ(0, SwitchStates_Get_466020(0));
    // The samples take the first two ordinary ids, one in the middle and the last, 255, where a
    // loop that ends too early would show.
    for (u16 id : {2, 3, 100, 255})
    {
        EXPECT_EQ(1, SwitchStates_Get_466020(id)) << id;
    }
    ExpectNewest("(CHEAT) All doors opened", 120, 255, 255, 255);
}

TEST_F(DebugConsoleTest, TeleportAsksTheMapForTheCameraOfALevelByNumberOrPrefix)
{
    // A level is given by number or by its letters in either case: vb, VB and 1 all lead to level
    // 1, and Va to level 0. Letters that match no level are reported, yet the teleport still goes
    // ahead, to level 0.
    const struct
    {
        const char* line;
        s16 level;
        s16 path;
        s16 camera;
        bool levelUnknown;
    } cases[] = {
        {"teleport vb 1 3", 1, 1, 3, false},
        {"teleport VB 1 7", 1, 1, 7, false},
        {"teleport 1 1 99", 1, 1, 99, false},
        {"teleport vb 1 1", 1, 1, 1, false},
        {"teleport Va 1 2", 0, 1, 2, false},
        {"teleport zz 1 4", 0, 1, 4, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        sDebugConsoleMessages.clear();
        gMap_5C3030.changeState = 0;
        // -1 is no level, so the 0 expected in two of the rows can only have been written by the
        // command.
        gMap_5C3030.nextLevel = -1;
        sDebugConsole_TeleportPending = 0;
        DebugConsole_ExecuteLine(c.line);
        EXPECT_EQ(2, gMap_5C3030.changeState);
        EXPECT_EQ(c.level, gMap_5C3030.nextLevel);
        EXPECT_EQ(c.path, gMap_5C3030.nextPath);
        EXPECT_EQ(c.camera, gMap_5C3030.nextCamera);
        EXPECT_EQ(CameraSwapEffects::ePlay1FMV_5, gMap_5C3030.swapEffect);
        EXPECT_EQ(0, gMap_5C3030.movieId);
        EXPECT_EQ(1, sDebugConsole_TeleportPending);
        std::vector<std::string> expected = {"Teleported"};
        if (c.levelUnknown)
        {
            // The complaint comes before "Teleported", and Shown lists the oldest message first,
            // so it is put at the front.
            expected.insert(expected.begin(), "Cannot find level specified!");
        }
        EXPECT_EQ(expected, Shown());
    }

    // Not forced: asked for the camera shown, the map is asked for nothing.
    const Map before = gMap_5C3030;
    gMap_5C3030.currentLevel = 1;
    gMap_5C3030.currentPath = 1;
    gMap_5C3030.currentCamera = 5;
    gMap_5C3030.changeState = 0;
    // Level, path and camera all equal the ones set as current, so changeState has to stay at the
    // 0 it was given.
    DebugConsole_ExecuteLine("teleport vb 1 5");
    EXPECT_EQ(0, gMap_5C3030.changeState);
    gMap_5C3030 = before;
}

TEST_F(DebugConsoleTest, TeleportRefusesWhatTheLevelDoesNotHave)
{
    // Unlike unknown letters, a number out of range stops the teleport. With 17 levels the highest
    // number is 16. 99999999999 does not fit in 32 bits, and 3x shows that the whole word has to
    // be a number.
    const char* refused[] = {
        "teleport vb 2 1",           // no such path in the level
        "teleport vb 0 1",           // nor path 0
        "teleport vb 1 0",           // cameras are 1-99
        "teleport vb 1 100",         //
        "teleport 17 1 1",           // 17 levels
        "teleport 99999999999 1 1",  //
        "teleport vb -1 1",          //
        "teleport vb x 1",           //
        "teleport vb 1 3x",          //
    };
    for (const char* line : refused)
    {
        SCOPED_TRACE(line);
        sDebugConsoleMessages.clear();
        gMap_5C3030.changeState = 0;
        sDebugConsole_TeleportPending = 0;
        DebugConsole_ExecuteLine(line);
        // changeState and the pending mark are set before each line and must both be untouched, so
        // the refusal comes before any part of the request is written.
        EXPECT_EQ(0, gMap_5C3030.changeState);
        EXPECT_EQ(0, sDebugConsole_TeleportPending);
        ASSERT_EQ(1u, sDebugConsoleMessages.size());
        EXPECT_EQ(255, sDebugConsoleMessages.front().mRed);
        EXPECT_EQ(0, sDebugConsoleMessages.front().mGreen);
    }
}

TEST_F(DebugConsoleTest, EventBroadcastsKnownIdsAndRefusesOthersInRed)
{
    // 22 is just past the last id, as 21 is accepted below. 4294967297 is 2^32 + 1 and would turn
    // into 1 if it were cut to 32 bits, so it shows that the number is checked before it is
    // narrowed. The empty text can only be passed to the handler directly.
    for (const char* id : {"22", "-1", "x", "", "4294967297"})
    {
        SCOPED_TRACE(id);
        sDebugConsoleMessages.clear();
        DebugCommandHandler("event")({id});
        ASSERT_EQ(1u, sDebugConsoleMessages.size());
        ExpectNewest("Invalid event id", 180, 127, 0, 0);
    }
    // The broadcast shows itself through verbose events.
    sVerboseEvents = 1;
    sDebugConsoleMessages.clear();
    DebugConsole_ExecuteLine("event 21");
    ASSERT_EQ(1u, sDebugConsoleMessages.size());
    // Only the start of the text is compared, as the rest depends on the event.
    EXPECT_TRUE(String_StartsWith(sDebugConsoleMessages.front().mText, "Event: "));
    // The fixture does not restore this flag; left on, it would let later broadcasts add messages
    // to the list that other tests count.
    sVerboseEvents = 0;
}

TEST_F(DebugConsoleTest, MotionIsOnlyForTheHero)
{
    // The fixture has set the controlled character to null, so this also shows that the command
    // copes with there being none and refuses it like any object other than the hero.
    DebugConsole_ExecuteLine("motion 3");
    ExpectNewest("Setting motion not supported on this object (only allowed for jex)!", 180, 255, 0, 0);
}

TEST_F(DebugConsoleTest, SpawnMakesTheRecordTheFactoriesRead)
{
    // The box is laid out from the point 300, 200: its top is 200 - 5 = 195, its right side 300 +
    // 50 = 350 and its bottom 200 + 30 = 230, while the left side stays at 300.
    const auto grox = DebugConsole_MakeSpawnRecord(static_cast<s16>(TlvTypes::Grox_15), 300, 200, 12345);
    // The record comes back as plain bytes and is viewed through the header type the map's own
    // records use; the pointer is good only as long as the vector lives.
    const Path_TLV* head = reinterpret_cast<const Path_TLV*>(grox.data());
    EXPECT_EQ(512, head->mLength);
    EXPECT_EQ(TlvTypes::Grox_15, head->mTlvType);
    EXPECT_EQ(300, head->mTopLeft.x);
    EXPECT_EQ(195, head->mTopLeft.y);
    EXPECT_EQ(350, head->mBottomRight.x);
    EXPECT_EQ(230, head->mBottomRight.y);
    // The common header takes the first 16 bytes and the type's own fields follow. They are all
    // zero for this type, so the draw of 12345 leaves no trace in it.
    for (std::size_t i = 16; i < grox.size(); ++i)
    {
        ASSERT_EQ(0, grox[i]) << "byte " << i;
    }

    const struct
    {
        s32 draw;
        s16 value;
    } draws[] = {{0, -600}, {1499, 899}, {1500, -600}, {2100, 0}};
    // The value is the draw modulo 1500, less 600, so it runs from -600 to 899: 1499 gives 899,
    // 1500 wraps round to -600, and 2100 leaves 600, which gives 0.
    for (const auto& d : draws)
    {
        const auto qel = DebugConsole_MakeSpawnRecord(static_cast<s16>(TlvTypes::Tallek_49), -10, 40, d.draw);
        EXPECT_EQ(0, ReadRecordField<u16>(reinterpret_cast<const Path_TLV*>(qel.data()), 16));
        EXPECT_EQ(1, ReadRecordField<u16>(reinterpret_cast<const Path_TLV*>(qel.data()), 18));
        EXPECT_EQ(d.value, ReadRecordField<s16>(reinterpret_cast<const Path_TLV*>(qel.data()), 22)) << d.draw;
        // The x of -10 comes back unchanged, so a place left of the origin keeps its sign in the
        // record.
        EXPECT_EQ(-10, reinterpret_cast<const Path_TLV*>(qel.data())->mTopLeft.x);
    }
}

TEST_F(DebugConsoleTest, SpawnSaysWhatItCannotMake)
{
    DebugConsole_ExecuteLine("spawn teapot");
    // The message ends in a line feed, so its last line is empty.
    EXPECT_EQ((std::vector<std::string>{"Unsupported object: teapot", ""}), Shown());
    // The text is split into two messages at the line feed and the empty one is the newest, so the
    // one to look at is at the back of the list, not at the front where ExpectNewest would look.
    EXPECT_EQ(150, sDebugConsoleMessages.back().mTimer);
    EXPECT_EQ(127, sDebugConsoleMessages.back().mRed);
    EXPECT_EQ(127, sDebugConsoleMessages.back().mGreen);
    EXPECT_EQ(0, sDebugConsoleMessages.back().mBlue);
}

TEST_F(DebugConsoleTest, TypedFileNamesStayInTheWorkingFolder)
{
    // Separators of both kinds, a dot, a name of 21 letters, a tilde and a control byte are all
    // refused. Both commands that take a file name go through the same list, so the rule holds for
    // saves and movies alike.
    const char* names[] = {"../save", "a/b", "a\\b", "x.sav", "abcdefghijklmnopqrstu", "~", "\x01"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        sDebugConsoleMessages.clear();
        DebugCommandHandler("loadsave")({name});
        // The name is shown in escaped form, so the control byte reaches the screen as readable
        // text.
        ExpectNewest("Failed to load save " + String_Escape(name), 150, 127, 127, 0);
        EXPECT_EQ(nullptr, pPauseMenu_5C9300) << "refused before anything is made";

        sDebugConsoleMessages.clear();
        DebugCommandHandler("qwv")({name});
        ExpectNewest("Invalid movie name: " + String_Escape(name), 180, 255, 0, 0);
    }
}

TEST_F(DebugConsoleTest, LoadsaveRefusesEveryDamagedFileBeforeAnythingIsMade)
{
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    Fixtures::SaveWorldInfo place;
    place.level = 0;
    place.path = 1;
    place.camera = 1;
    std::vector<u8> saved(sActiveQuicksaveData_BAF7F8, sActiveQuicksaveData_BAF7F8 + kQuicksaveImageBytes);
    // The active image is filled with one value that is not zero, so that even a partial copy from
    // a refused file, or a clearing of the buffer, would show in the comparison below.
    std::memset(sActiveQuicksaveData_BAF7F8, 0x5A, kQuicksaveImageBytes);
    for (const Fixtures::DamagedSaveImage& image : Fixtures::DamagedSaveImages(place))
    {
        SCOPED_TRACE(image.name);
        // The files are written with the .sav ending but the command gets the bare name: it adds
        // the ending itself, and a typed dot would be refused.
        Fixtures::WriteFile(dir.path() / (image.name + ".sav"), image.bytes);
        sDebugConsoleMessages.clear();
        Fixtures::LogCapture log;
        DebugCommandHandler("loadsave")({image.name});
        // The exact reason goes to the log only; the console says just that the load failed, so
        // both have to be checked.
        EXPECT_TRUE(log.Contains("Quicksave_CheckImage [E] " + image.name + ".sav: the save image is not loaded: " +
                                 image.why))
            << (log.Lines().empty() ? "" : log.Lines().back());
        ExpectNewest("Failed to load save " + image.name, 150, 127, 127, 0);
        EXPECT_EQ(nullptr, pPauseMenu_5C9300) << "refused before anything is made";
        EXPECT_EQ(std::vector<u8>(sActiveQuicksaveData_BAF7F8, sActiveQuicksaveData_BAF7F8 + kQuicksaveImageBytes),
                  std::vector<u8>(kQuicksaveImageBytes, 0x5A));
    }
    // The loop uses no assertion that would leave the test early, so this is reached even after a
    // failed check and later tests get their image back.
    std::memcpy(sActiveQuicksaveData_BAF7F8, saved.data(), saved.size());
}

TEST_F(DebugConsoleTest, BindKeepsTheKeyAndTheJoinedCommand)
{
    sDebugConsoleBinds.clear();
    // The first argument is the key and the rest are joined with single blanks, so the two blanks
    // after teleport come out as one in the stored command.
    DebugConsole_ExecuteLine("bind F5 teleport  vb 1 3");
    ASSERT_EQ(1u, sDebugConsoleBinds.size());
    EXPECT_EQ("F5", sDebugConsoleBinds[0].mKey);
    EXPECT_EQ("teleport vb 1 3", sDebugConsoleBinds[0].mCommand);
    ExpectNewest("Added bind for key F5 for command: 'teleport vb 1 3'", 150, 127, 127, 0);
    // The table does not check the argument count of bind, so the handler itself has to cope with
    // none; the list must stay at the one bind.
    DebugConsole_ExecuteLine("bind");
    EXPECT_EQ(1u, sDebugConsoleBinds.size());
    sDebugConsoleBinds.clear();
}

TEST_F(DebugConsoleTest, RingAndSoundNumbersAreRangeChecked)
{
    // For both commands a number that is too high, a negative one and a word that is no whole
    // number are refused. 1e3 shows that the exponent form is not read as 1000, nor cut short to
    // 1.
    for (const char* line : {"ring 15", "ring -1", "ring x", "midi1 122", "midi1 -1", "midi1 1e3"})
    {
        SCOPED_TRACE(line);
        sDebugConsoleMessages.clear();
        DebugConsole_ExecuteLine(line);
        // Exactly one message may appear: the refusal ends the command, with no reply of success
        // after it.
        ASSERT_EQ(1u, sDebugConsoleMessages.size());
        EXPECT_TRUE(String_StartsWith(sDebugConsoleMessages.front().mText, "Invalid number: "));
    }
}

} // namespace

} // namespace DebugConsoleCommandsTests
