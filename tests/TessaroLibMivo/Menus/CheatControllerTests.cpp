// The hidden button sequences: what counts as the next code, which entries listen on which level,
// and the two toggles the menu level's sequences flip on its first camera.
#include "Menus/CheatController.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Menus/Quicksave.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathSkipFiles.hpp"
#include "fixtures/Mivo/SaveImage.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace CheatControllerTests {

namespace {

using Cmd = InputCommands::Enum;

// The levels are picked for their bits in an entry's levelMask. Level 0 is bit 0, which 0x1 has
// and 0xFFFFFFFE lacks; level 3 is bit 3 (0x8), where it is the other way round.
constexpr s16 kMenuLevel = 0;
constexpr s16 kOtherLevel = 3;

// The watcher reads and writes globals: the pads, the map's level and camera, the two cheat flags
// and the progress kept in sCheatTable. SetUp saves them and sets a known start, TearDown puts
// them back. Progress is the exception: it is zeroed both times instead of being saved.
class CheatControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedPads[0] = Input().mPads[0];
        mSavedPads[1] = Input().mPads[1];
        mSavedIndex = sCurrentControllerIndex_5C1BBE;
        mSavedLevel = gMap_5C3030.currentLevel;
        mSavedCamera = gMap_5C3030.currentCamera;
        mSavedFmv = sEnableCheatFMV_5C1BEC;
        mSavedLevelSelect = sEnableCheatLevelSelect_5C1BEE;
        sCurrentControllerIndex_5C1BBE = 0;
        sEnableCheatFMV_5C1BEC = 0;
        sEnableCheatLevelSelect_5C1BEE = 0;
        // Progress lives in the table and not in the controller, so the new mController of each
        // test would otherwise go on from wherever the last one stopped.
        ResetProgress();
        At(kMenuLevel, 1);
    }

    void TearDown() override
    {
        Input().mPads[0] = mSavedPads[0];
        Input().mPads[1] = mSavedPads[1];
        sCurrentControllerIndex_5C1BBE = mSavedIndex;
        gMap_5C3030.currentLevel = mSavedLevel;
        gMap_5C3030.currentCamera = mSavedCamera;
        sEnableCheatFMV_5C1BEC = mSavedFmv;
        sEnableCheatLevelSelect_5C1BEE = mSavedLevelSelect;
        ResetProgress();
    }

    static void ResetProgress()
    {
        for (CheatEntry& entry : sCheatTable)
        {
            entry.progress = 0;
        }
    }

    // Only the two map fields are written and no level is loaded; they are what the watcher goes
    // by when it picks the listening entries and when a menu sequence takes effect.
    static void At(s16 level, s16 camera)
    {
        gMap_5C3030.currentLevel = level;
        gMap_5C3030.currentCamera = camera;
    }

    // One frame of the watcher with these words on the current pad.
    void Frame(u32 pressed, u32 held)
    {
        // mPressed holds what went down in this frame and mHeld what is down at all. Both are
        // written by hand because the watcher is called directly, with no input poll in between to
        // derive one from the other.
        Input().mPads[sCurrentControllerIndex_5C1BBE].mPressed = pressed;
        Input().mPads[sCurrentControllerIndex_5C1BBE].mHeld = held;
        mController.Update_421C70();
    }

    // Run is in the held word of each frame and never in the pressed one, as if it went down
    // earlier. No empty frame is needed between two equal codes, because the pressed word is set
    // afresh each time.
    void Type(const u32* codes, s32 count)
    {
        for (s32 i = 0; i < count; ++i)
        {
            Frame(codes[i], codes[i] | Cmd::eRun);
        }
    }

    static s32 Progress(s32 entry) { return sCheatTable[entry].progress; }

    CheatController mController;
    InputObject::PadRecord mSavedPads[2];
    u16 mSavedIndex = 0;
    s16 mSavedLevel = 0;
    s16 mSavedCamera = 0;
    s16 mSavedFmv = 0;
    s16 mSavedLevelSelect = 0;
};

TEST_F(CheatControllerTest, TheTableHoldsThreeSequencesOfDirectionCodes)
{
    // The array is sized by kCheatEntryCount, so a new table entry without a row here meets a
    // zeroed row and fails, and a row too many does not compile.
    const struct
    {
        u32 mask;
        s32 length;
        void (*action)();
    } expected[kCheatEntryCount] = {
        {0x1, 8, CheatController_Cheat_FMV_421AD0},
        {0x1, 8, CheatController_Cheat_LevelSelect_421B00},
        {0xFFFFFFFE, 6, CheatController_Cheat_PathSkip_421B30},
    };
    for (s32 i = 0; i < kCheatEntryCount; ++i)
    {
        SCOPED_TRACE(i);
        const CheatEntry& entry = sCheatTable[i];
        // The mask has one bit for each level: 0x1 is level 0 alone, and 0xFFFFFFFE is each level
        // from 1 to 31.
        EXPECT_EQ(entry.levelMask, expected[i].mask);
        EXPECT_EQ(entry.length, expected[i].length);
        EXPECT_EQ(entry.action, expected[i].action);
        for (s32 c = 0; c < entry.length; ++c)
        {
            // Each code must equal a single direction. A combination of two would fail here, and
            // could never be typed either, as two buttons in one frame reset the progress.
            const u32 code = entry.codes[c];
            EXPECT_TRUE(code == Cmd::eUp || code == Cmd::eDown || code == Cmd::eLeft || code == Cmd::eRight) << c;
        }
    }
    // The two menu sequences differ from their first code, so one never walks the other.
    EXPECT_NE(kCheatFmvCodes[0], kCheatLevelSelectCodes[0]);
}

TEST_F(CheatControllerTest, EachMenuSequenceTogglesItsFlagOnTheFirstCameraOnly)
{
    Type(kCheatFmvCodes, kCheatFmvLength);
    EXPECT_EQ(sEnableCheatFMV_5C1BEC, 1);
    EXPECT_EQ(sEnableCheatLevelSelect_5C1BEE, 0);
    EXPECT_EQ(Progress(kCheatFmvEntry), 0) << "a completed sequence starts over";
    // This second run works only because the first left the progress at 0; the flag then goes from
    // 1 back to 0, which shows a toggle and not a plain set.
    Type(kCheatFmvCodes, kCheatFmvLength);
    EXPECT_EQ(sEnableCheatFMV_5C1BEC, 0) << "a second time turns it off";

    Type(kCheatLevelSelectCodes, kCheatLevelSelectLength);
    EXPECT_EQ(sEnableCheatLevelSelect_5C1BEE, 1);
    EXPECT_EQ(sEnableCheatFMV_5C1BEC, 0);

    // On another camera of the menu level the completed sequence is used up without effect.
    At(kMenuLevel, 2);
    Type(kCheatFmvCodes, kCheatFmvLength);
    Type(kCheatLevelSelectCodes, kCheatLevelSelectLength);
    // The flags keep the values they had before the camera change, 0 and 1. Had the sequences
    // taken effect on camera 2 as well, they would read 1 and 0.
    EXPECT_EQ(sEnableCheatFMV_5C1BEC, 0);
    EXPECT_EQ(sEnableCheatLevelSelect_5C1BEE, 1);
    EXPECT_EQ(Progress(kCheatFmvEntry), 0);
    EXPECT_EQ(Progress(kCheatLevelSelectEntry), 0);
}

TEST_F(CheatControllerTest, OnlyTheEntriesOfTheCurrentLevelListenAndProgressOutlivesALevelChange)
{
    // On the menu level the path skip never advances, whatever is typed.
    Type(kCheatPathSkipCodes, kCheatPathSkipLength);
    EXPECT_EQ(Progress(kCheatPathSkipEntry), 0);
    // The menu entries were listening while the path skip's codes were typed and may have been
    // left partway, so they are zeroed before the next count.
    ResetProgress();
    // Three of the eight codes: enough to tell kept progress from progress that was reset or
    // completed.
    Type(kCheatLevelSelectCodes, 3);
    ASSERT_EQ(Progress(kCheatLevelSelectEntry), 3);

    // Elsewhere the menu sequences neither advance nor reset; the path skip advances.
    At(kOtherLevel, 1);
    Type(kCheatFmvCodes, 1);
    EXPECT_EQ(Progress(kCheatFmvEntry), 0);
    // One code short on purpose: the sixth would run the skip itself, which this fixture has no
    // archive for, and would put the progress back to 0.
    Type(kCheatPathSkipCodes, kCheatPathSkipLength - 1);
    EXPECT_EQ(Progress(kCheatPathSkipEntry), kCheatPathSkipLength - 1);
    EXPECT_EQ(Progress(kCheatFmvEntry), 0);
    EXPECT_EQ(Progress(kCheatLevelSelectEntry), 3) << "kept through the level that does not listen";

    // Back on the menu level the kept progress goes on.
    At(kMenuLevel, 1);
    // The typing resumes at index 3 with the five codes left, 3 + 5 = 8, so the flag flips only if
    // the earlier three still count.
    Type(kCheatLevelSelectCodes + 3, kCheatLevelSelectLength - 3);
    EXPECT_EQ(sEnableCheatLevelSelect_5C1BEE, 1);
}

TEST_F(CheatControllerTest, WhatAdvancesAndWhatResetsTheProgress)
{
    struct Case
    {
        const char* what;
        u32 pressed;
        u32 held;
        s32 progressAfter;
    };
    // Each case starts with two codes typed, so the third is the one due. It must not be up, or
    // the two-button case below would collapse into a single correct press.
    const u32 next = kCheatFmvCodes[2];
    // A direction sure to differ from the one due: right if that is left, and left otherwise.
    const u32 wrong = next == Cmd::eLeft ? Cmd::eRight : Cmd::eLeft;
    // The rule behind the rows: the pressed word must equal the code due, with run in the held
    // word, to advance. The right code without run, or a frame with nothing pressed, changes
    // nothing. Any other press sets the progress to 0, run's own press included.
    const Case cases[] = {
        {"the next code with run held", next, next | Cmd::eRun, 3},
        {"the next code without run", next, next, 2},
        {"nothing pressed while run is held", 0, Cmd::eRun, 2},
        {"run released, nothing pressed", 0, 0, 2},
        {"two buttons in one frame", next | Cmd::eUp, next | Cmd::eUp | Cmd::eRun, 0},
        {"the next code with another button pressed", next | Cmd::eJump, next | Cmd::eJump | Cmd::eRun, 0},
        {"another direction with run held", wrong, wrong | Cmd::eRun, 0},
        {"another button with run held", Cmd::eJump, Cmd::eJump | Cmd::eRun, 0},
        {"run itself pressed", Cmd::eRun, Cmd::eRun, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetProgress();
        // Starting from 2 keeps the three outcomes apart: 3 is an advance, 2 is no change and 0 is
        // a reset. Starting from 0, a reset could not be told from no change.
        Type(kCheatFmvCodes, 2);
        ASSERT_EQ(Progress(kCheatFmvEntry), 2);
        Frame(c.pressed, c.held);
        EXPECT_EQ(Progress(kCheatFmvEntry), c.progressAfter);
    }

    // The mismatching press does not start a new attempt, even when it is the first code.
    ResetProgress();
    Type(kCheatFmvCodes, 2);
    const u32 first = kCheatFmvCodes[0];
    // If the first code were also the third, the press below would be correct and advance to 3,
    // and the test would say nothing about a mismatch.
    ASSERT_NE(first, kCheatFmvCodes[2]);
    Frame(first, first | Cmd::eRun);
    // The answer is 0 and not 1: the press that breaks an attempt is used up by the reset, and the
    // first code has to be pressed again.
    EXPECT_EQ(Progress(kCheatFmvEntry), 0);
}

TEST_F(CheatControllerTest, TheSecondPadIsWatchedWhenItIsTheCurrentOne)
{
    sCurrentControllerIndex_5C1BBE = 1;
    // Pad 0 is emptied, while Frame writes to the pad of the current index, here 1, so the
    // sequence can only have been read from the second pad.
    Input().mPads[0] = {};
    Type(kCheatFmvCodes, kCheatFmvLength);
    EXPECT_EQ(sEnableCheatFMV_5C1BEC, 1);
}

// The path skip's refusals, in a level archive of the test's own: each leaves the running game, the
// active image and the heap as they were.
class PathSkipRefusalTest : public ::testing::Test
{
protected:
    PathSkipRefusalTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        std::memcpy(mSavedImage, sActiveQuicksaveData_BAF7F8, sizeof(mSavedImage));
        std::memset(sActiveQuicksaveData_BAF7F8, 0, sizeof(mSavedImage));
        mSavedNextCamera = gMap_5C3030.nextCamera;
        // -1 is the mark for no camera asked for; the test looks for it after each refusal.
        gMap_5C3030.nextCamera = -1;
        // The images name the menu level's path 1 as the map's own level with no path loaded, so
        // that what an earlier test left of the level bundles plays no part in their check.
        mSavedLevel = gMap_5C3030.currentLevel;
        mSavedPathResource = gMap_5C3030.pathResources[1];
        gMap_5C3030.currentLevel = 0;
        gMap_5C3030.pathResources[1] = nullptr;
        // The CD emulation and the resource heap are reset before the manager is made and an
        // archive is opened, so nothing left by an earlier test is found in either.
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        ResourceManager::Init_49BCE0();
        sbEnable_PCOpen_5CA4B0 = 0;
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(GetMivoGameAutoPlayer());
        // The manager goes into the list first and the marker second, which gives the two items,
        // with the marker at index 1, that the test counts on.
        mManager = mObjects.Adopt(mivo_new<ResourceManager>());
        mManager->ctor_464910();
        pResourceManager_5C1BB0 = mManager;
        mMarker = mObjects.Make<BaseGameObject>();
    }

    void TearDown() override
    {
        // The manager is shut down before the archive is freed and the CD file closed, and all
        // three happen before the members go, which removes the folder the archive lies in.
        mManager->Shutdown_465610();
        sLvlArchive_5BC520.Free_433130();
        PSX_CD_CloseFile();
        // The manager belongs to this fixture's object list, so the global must not go on pointing
        // at it after the test.
        pResourceManager_5C1BB0 = nullptr;
        SetGameAutoPlayer(mSavedAutoPlayer);
        gMap_5C3030.nextCamera = mSavedNextCamera;
        gMap_5C3030.currentLevel = mSavedLevel;
        gMap_5C3030.pathResources[1] = mSavedPathResource;
        std::memcpy(sActiveQuicksaveData_BAF7F8, mSavedImage, sizeof(mSavedImage));
    }

    // The archive is written under levels in the working folder and then opened by its disc name,
    // with the leading backslash and the ;1 ending. It has to be complete before it is opened.
    void OpenArchive(const std::vector<Fixtures::ArchiveFile>& files)
    {
        Fixtures::WriteFile(mDir.path() / "levels" / "PS.LVL", Fixtures::WriteLevelArchive(files));
        ASSERT_EQ(sLvlArchive_5BC520.Open_Archive_432E80("\\PS.LVL;1"), 1);
    }

    static void SetSaveId(s16 id)
    {
        sActiveQuicksaveData_BAF7F8[kQuicksaveWorldInfoOffset + kWorldInfoSaveFileIdOffset] = static_cast<u8>(id);
        // The id goes in low byte first. It is made unsigned before the shift so that no sign bits
        // come along: -3 is 0xFFFD and is stored as 0xFD, 0xFF.
        sActiveQuicksaveData_BAF7F8[kQuicksaveWorldInfoOffset + kWorldInfoSaveFileIdOffset + 1] =
            static_cast<u8>(static_cast<u16>(id) >> 8);
    }

    // mDir has to stand before mCwd: members are built in this order, so the folder exists when it
    // becomes the working one, and destroyed in reverse, so the old working folder is back before
    // this one is removed.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Fixtures::ScopedObjectList mObjects;
    ResourceManager* mManager = nullptr;
    BaseGameObject* mMarker = nullptr;
    u8 mSavedImage[kQuicksaveImageBytes] = {};
    s16 mSavedNextCamera = -1;
    s16 mSavedLevel = -1;
    u8** mSavedPathResource = nullptr;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
};

TEST_F(PathSkipRefusalTest, AFileThatHoldsNoLoadableImageLeavesTheGameAsItWas)
{
    struct Case
    {
        s16 saveId;
        std::string what;
        std::string logged;
    };
    // The id fills four places in the file name, and a minus sign takes one of them: 2 gives 0002
    // and -3 gives -003.
    std::vector<Case> cases = {
        {2, "missing", "NXTP0002.SAV: the save image is not loaded: the level archive holds no such file"},
        {5, "another block", "NXTP0005.SAV: the save image is not loaded: the file holds no \"NxtP\" block"},
        // The id is signed: a negative one names its own file.
        {-3, "negative id", "NXTP-003.SAV: the save image is not loaded: the level archive holds no such file"},
    };
    // Id 5 has a file, but its only block is of type Bits, so the file is found and the search for
    // the image's block inside it fails.
    std::vector<Fixtures::ArchiveFile> files = {
        {Fixtures::PathSkipFileName(5),
         Fixtures::WriteResourceChain({{Fixtures::ResourceType("Bits"), 0, std::vector<u8>(64, 1), 0, 0}})}};
    Fixtures::SaveWorldInfo place;
    // Level 0 and path 1 agree with the current level and the emptied path resource from SetUp, so
    // each image is refused for its own damage and not for the place it names.
    place.level = 0;
    place.path = 1;
    place.camera = 1;
    // Ids from 10 up stay clear of 2, which must be missing, and 5, which is taken above.
    s16 saveId = 10;
    for (const Fixtures::DamagedSaveImage& image : Fixtures::DamagedSaveImages(place))
    {
        // A block's payload is padded to four bytes: a short image four bytes short.
        std::vector<u8> bytes = image.bytes;
        std::string why = image.why;
        // The shared short image cannot be used as it is, since padding would change its length.
        // Cut to 8192 - 4 = 8188 bytes, already a multiple of four, it keeps its length, and the
        // expected reason is replaced to match.
        if (image.name == "short")
        {
            bytes.resize(kQuicksaveImageBytes - 4);
            why = "it holds 8188 of the 8192 bytes of a save image";
        }
        // The file and its case are added in the same pass under the same id, so a new kind of
        // damage in the shared list is covered here without further work.
        files.push_back(Fixtures::PathSkipFile(saveId, bytes));
        cases.push_back({saveId, image.name,
                         "Quicksave_CheckImage [E] " + Fixtures::PathSkipFileName(saveId) +
                             ": the save image is not loaded: " + why});
        ++saveId;
    }
    OpenArchive(files);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetSaveId(c.saveId);
        // The copy is taken after the id is set, because the id is itself part of the image that
        // must stay unchanged.
        std::vector<u8> before(sActiveQuicksaveData_BAF7F8, sActiveQuicksaveData_BAF7F8 + kQuicksaveImageBytes);
        Fixtures::LogCapture log;
        // The action is called directly, without typing the sequence, so no watcher, level mask or
        // frame loop plays a part.
        CheatController_Cheat_PathSkip_421B30();
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_EQ(mObjects.list()->Size(), 2) << "nothing was destroyed";
        EXPECT_EQ(mObjects.list()->ItemAt(1), mMarker);
        EXPECT_FALSE(mMarker->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(std::memcmp(before.data(), sActiveQuicksaveData_BAF7F8, kQuicksaveImageBytes), 0);
        EXPECT_EQ(gMap_5C3030.nextCamera, -1) << "no camera change was asked for";
        // The whole heap is walked, since a block left behind by a refusal would not show in the
        // object list or the image.
        for (const ResourceHeapBlock& block : ResourceHeapBlocks())
        {
            EXPECT_NE(block.mType, Fixtures::ResourceType("NxtP")) << "the image's block was released";
        }
    }
}

} // namespace

} // namespace CheatControllerTests
