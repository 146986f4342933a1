/*
 * Drives a MainMenuController one call at a time through its start pages, credits, load page, list
 * pages and demos, and checks what each call returns and leaves in the game's globals. A page
 * answers with a MainMenuNextCam, in which camera 0 means the page stays. Leaving the menu shows
 * up as a change request in gMap_5C3030, which the tests read with PendingRequest; the credits
 * tests also mark it as done with TakeRequest, so that the next camera can be asked for. These
 * globals outlive a test, so SetUp gives them known values and TearDown frees the hero and pause
 * menu that a start makes. Tests that start a game or a demo must first supply the hero's files,
 * and for a demo the archive too.
 */
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Map/PathTables.hpp"
#include "Menus/PauseMenu.hpp"
#include "Menus/Quicksave.hpp"
#include "Menus/SaveFileList.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Sound/Movie.hpp"
#include "TessaroLibMivo/Menus/MainMenu/MainMenuFixture.hpp"
#include "Map/PathDataOverrides.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/CreditsLevel.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/SaveImage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace MainMenuStartPagesTests {

namespace {

using C = MainMenuController;
namespace Cmd = InputCommands;
using Bytes = std::vector<u8>;

// Cameras double as page numbers: a page that answers with camera 13 or 22 sends the menu on to
// the page that starts a game or a demo.
constexpr s16 kStartGameCamera = 13;
constexpr s16 kStartDemoCamera = 22;

// The place written into the good image and also handed to DamagedSaveImages, so good and damaged
// images start from the same level, path and camera.
Fixtures::SaveWorldInfo LoadablePlace()
{
    Fixtures::SaveWorldInfo place;
    place.level = 0;
    place.path = 1;
    place.camera = 1;
    return place;
}

// The object count is a marker: a test passes an unusual number, such as 777, and looks for it
// after the image was restored.
Bytes LoadableImage(u32 objectCount = 0)
{
    Fixtures::SaveImageDesc desc;
    desc.objectCount = objectCount;
    desc.world = LoadablePlace();
    return Fixtures::SaveImage(desc);
}

void WriteBytes(const std::filesystem::path& file, const Bytes& bytes)
{
    // A bare name such as "Good.sav" has an empty parent path, so "." stands in for it;
    // "Levels/vB.lvl" gets its folder made first. The stream is a temporary, so the file is
    // written out and closed when the statement ends.
    std::filesystem::create_directories(file.parent_path().empty() ? "." : file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A demo's save image as the level archive holds it.
Fixtures::ArchiveFile DemoFile(const std::string& name, const Bytes& image)
{
    // The chain holds a single block of type NxtP with the image as its payload. The demo loader
    // looks for that type: a file of the same name with a Bits block is refused.
    return {name, Fixtures::WriteResourceChain({{Fixtures::ResourceType("NxtP"), 0, image, 0, 0}})};
}

// A snapshot of the five request fields, compared as a whole so that one wrong field fails the
// check. GoogleTest finds PrintTo through the argument's type and prints the numbers instead of
// raw bytes.
struct MapRequest
{
    s16 level;
    s16 path;
    s16 camera;
    CameraSwapEffects effect;
    u16 movie;

    bool operator==(const MapRequest&) const = default;
    friend void PrintTo(const MapRequest& r, std::ostream* os)
    {
        *os << "(" << r.level << ", " << r.path << ", " << r.camera << ", effect " << static_cast<s32>(r.effect)
            << ", movie " << r.movie << ")";
    }
};

// Copies the next-place fields whether or not a change is pending, so a caller that must know the
// difference looks at changeState first.
MapRequest PendingRequest()
{
    return {gMap_5C3030.nextLevel, gMap_5C3030.nextPath, gMap_5C3030.nextCamera, gMap_5C3030.swapEffect,
            gMap_5C3030.movieId};
}

// The map as if it had made the change it was asked for; false when none was asked for.
bool TakeRequest()
{
    // State 2 is a change that was asked for. Setting it back to 0 below keeps a loop that polls
    // each frame from counting the same request twice.
    if (gMap_5C3030.changeState != 2)
    {
        return false;
    }
    gMap_5C3030.currentLevel = gMap_5C3030.nextLevel;
    gMap_5C3030.currentPath = gMap_5C3030.nextPath;
    gMap_5C3030.currentCamera = gMap_5C3030.nextCamera;
    gMap_5C3030.changeState = 0;
    return true;
}

class MainMenuStartPagesTest : public MainMenuTest
{
protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        // The credits tests count from this frame: the first credits camera is expected at exactly
        // 1000.
        sGnFrame_5C1B84 = 1000;
        sCurrentControllerIndex_5C1BBE = 0;
        sDoesCreditsControllerExist_5C1B90 = 0;
        word_BB4418 = 0;
        gIsDemoStartedManually_5C1B9C = 0;
        sDemoIdChosenFromDemoMenu_5C1B9E = 0;
        sCurrentDemoIdForIdlingDemoPlayback_5C1BA2 = 0;
        gMap_5C3030.changeState = 0;
        // No expected request holds -1, so a start that asks for nothing cannot pass by matching
        // values left from an earlier test.
        gMap_5C3030.nextLevel = -1;
        gMap_5C3030.nextPath = -1;
        gMap_5C3030.nextCamera = -1;
    }

    void TearDown() override
    {
        // What leaving the menu made.
        if (sActiveHero_5C1B68 != spJex_554D5C)
        {
            // Taken off the object list before it is freed, so that no later walk over the list
            // meets a freed object. spJex_554D5C stands for "no hero made" and must not be
            // deleted.
            gBaseGameObject_list_BB47C4->Remove_Item_40CB60(sActiveHero_5C1B68);
            delete sActiveHero_5C1B68;
        }
        if (pPauseMenu_5C9300)
        {
            gBaseGameObject_list_BB47C4->Remove_Item_40CB60(pPauseMenu_5C9300);
            delete pPauseMenu_5C9300;
            // Cleared because the pointer is global: the next TearDown would otherwise free it
            // again, and the test of the waiting frame expects it to be null.
            pPauseMenu_5C9300 = nullptr;
        }
        mHeroFiles.reset();
        mLoader.reset();
        // Tests write to the path tables, which outlive them: the level-select test installs
        // records of its own and the credits test fills the tables from level archives.
        Path_Init_Tables();
        MainMenuTest::TearDown();
    }

    void UseHeroFiles() { mHeroFiles = std::make_unique<Fixtures::JexResourcesInHeap>(); }

    // The files as the current level archive, in a working folder of their own.
    void UseArchive(const std::vector<Fixtures::ArchiveFile>& files)
    {
        mLoader = std::make_unique<Fixtures::LevelFileLoader>(files);
        ASSERT_TRUE(mLoader->ok);
    }

    // A list page showing the list, its selection at rest on the entry.
    C* ListPage(s16 camera, const MainMenuListEntry* list, s32 count, s16 entry)
    {
        // The list state is set after ShowPage, so the test starts from these values whatever
        // showing the page did to them. The selection and the shown entry are made equal because a
        // difference between them is what starts a scroll.
        C* menu = Make(camera);
        ShowPage(menu, camera, -1);
        pDemosOrFmvs_BB4414 = list;
        sMenuItemCount_561538 = count;
        menu->mMovieListMode = list == sMainMenuMovieList ? 1 : 0;
        menu->mLevelSelectMode = list == sMainMenuLevelSelectList ? 1 : 0;
        menu->mListSelectionOrSpeechKey = entry;
        menu->mListShownEntry = entry;
        return menu;
    }

    // Both are released by hand in TearDown, before the base class tears down; left to the
    // destructor they would outlive that step.
    std::unique_ptr<Fixtures::JexResourcesInHeap> mHeroFiles;
    std::unique_ptr<Fixtures::LevelFileLoader> mLoader;
};

// ---- Start pages ------------------------------------------------------------------------------

TEST_F(MainMenuStartPagesTest, TheStartPagesWaitOneFrameBeforeTheyLeaveTheMenu)
{
    for (const s16 camera : {kStartGameCamera, kStartDemoCamera})
    {
        SCOPED_TRACE(camera);
        C* menu = Make(camera);
        ShowPage(menu, camera, -1);
        // The update is called through the page's own member pointer, so this also checks that
        // cameras 13 and 22 are wired to an update that waits. The first call only sets
        // kMenuStartArmed; other tests set that bit themselves to skip the waiting frame.
        const MainMenuNextCam next = (menu->*menu->CurrentPage().mUpdate)(0);
        EXPECT_EQ(next.mCamera, 0);
        EXPECT_TRUE(menu->mStateWord & C::kMenuStartArmed);
        EXPECT_FALSE(menu->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        EXPECT_EQ(sActiveHero_5C1B68, spJex_554D5C);
        EXPECT_EQ(pPauseMenu_5C9300, nullptr);
    }
}

TEST_F(MainMenuStartPagesTest, ANewGameStartsOnLevelOneBehindItsMoviesWithTheHeroAtItsPlace)
{
    // Needed before the start, which makes a hero.
    UseHeroFiles();
    C* menu = Make(12);
    ShowPage(menu, 12, 1);
    // Reached through the iris, which goes with the menu.
    menu->RequestPage(kStartGameCamera, -1);
    FinishChange(menu);
    ASSERT_EQ(menu->CurrentPage().mCamera, kStartGameCamera);
    ASSERT_NE(menu->mTransition, nullptr);

    // The first call arms the page and the second leaves the menu.
    menu->LoadNewGame_Update_4D0920(0);
    menu->LoadNewGame_Update_4D0920(0);

    EXPECT_EQ(gMap_5C3030.changeState, 2);
    EXPECT_EQ(PendingRequest(), (MapRequest{1, 1, 4, CameraSwapEffects::ePlay1FMV_5, 12402}));
    ASSERT_NE(sActiveHero_5C1B68, spJex_554D5C);
    // The same place as the level select's first entry in the sample game: 2712 less the level's
    // hero start of 1875 gives 837, and 1300 less 0 gives 1300.
    EXPECT_EQ(sActiveHero_5C1B68->mPosX, FP(837));
    EXPECT_EQ(sActiveHero_5C1B68->mPosY, FP(1300));
    EXPECT_EQ(sActiveHero_5C1B68->mLastLineY, FP(1400));
    EXPECT_NE(pPauseMenu_5C9300, nullptr);
    EXPECT_EQ(menu->mResources[C::kSlotJexSpeak], nullptr);
    // Dead is a flag for a later clean-up: the menu and its transition are still allocated, which
    // is why their fields can be read here.
    EXPECT_TRUE(menu->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(menu->mTransition->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(MainMenuStartPagesTest, ALevelSelectEntryStartsThereLessThePathsHeroStartAtItsScale)
{
    // The entries' paths, with hero starts that are not (0, 0); entry 2's path stays missing.
    const PathBlyRec* menuPath = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    // Builds a usable path by copying the menu path's data and changing only the hero's start. The
    // record keeps a pointer to the data, so the copy goes into the level's own array, where it
    // outlives the lambda. The collision info is shared with the menu path.
    const auto install = [menuPath](LevelIds level, u16 path, s16 startX, s16 startY) {
        PathData& data = Path_Get_PathData_Array(level)[path];
        data = *menuPath->pathData;
        data.jexStartX = startX;
        data.jexStartY = startY;
        Path_Get_Level_Record(level)->blyRecords[path] = PathBlyRec{"TEST", &data, menuPath->collisionInfo, 0};
    };
    install(LevelIds::eLevel1_1, 1, 300, 40);
    install(LevelIds::eLevel7_7, 9, 120, 500);

    struct Case
    {
        s16 entry;
        MapRequest request;
        s32 x;
        s32 y;
        FixedPoint spriteScale;
        s16 scale;
        s16 layer;
    };
    // The hero appears at the entry's position less the path's hero start. Entry 0 gives 2712 -
    // 300 = 2412 and 1300 - 40 = 1260 at full size on layer 32; entry 6 gives 1480 and 50 at half
    // size on layer 13. Unlike a new game, neither plays a movie, so the movie is 0 and the effect
    // is an instant change.
    const Case cases[] = {
        {0, {1, 1, 4, CameraSwapEffects::eInstantChange_0, 0}, 2712 - 300, 1300 - 40, FP(1), 1, 32},
        {6, {7, 9, 4, CameraSwapEffects::eInstantChange_0, 0}, 1600 - 120, 550 - 500, FP_FromDouble(0.5), 0, 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        UseHeroFiles();
        C* menu = ListPage(31, sMainMenuLevelSelectList, kMainMenuLevelSelectListCount, c.entry);
        Press(Cmd::eConfirm);
        // Besides naming the next page, a confirmed entry leaves a mark in the state word, by
        // which the start page tells a level-select start from a new game.
        const MainMenuNextCam next = menu->Page_FMV_Level_Update_4D4AB0(Cmd::eConfirm);
        EXPECT_EQ(next.mCamera, kStartGameCamera);
        EXPECT_EQ(next.mButton, -1);

        ShowPage(menu, kStartGameCamera, -1);
        // Armed by hand, so that the single call below already leaves the menu.
        menu->mStateWord |= C::kMenuStartArmed;
        menu->LoadNewGame_Update_4D0920(0);
        // The mark serves one start and is gone once the request is made.
        EXPECT_FALSE(menu->mStateWord & C::kMenuLevelSelectStart);
        EXPECT_EQ(PendingRequest(), c.request);
        Jex* hero = sActiveHero_5C1B68;
        ASSERT_NE(hero, spJex_554D5C);
        EXPECT_EQ(hero->mPosX, FP(c.x));
        EXPECT_EQ(hero->mPosY, FP(c.y));
        EXPECT_EQ(hero->mLastLineY, FP(c.y)) << "his falls are measured from where he starts";
        EXPECT_EQ(hero->mSpriteScale, c.spriteScale);
        EXPECT_EQ(hero->mScale, c.scale);
        EXPECT_EQ(hero->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(hero->UpdateDelay(), 1);

        // Freed within the loop because each round makes a new hero and pause menu, and TearDown
        // sees only the last pair.
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(hero);
        delete hero;
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(pPauseMenu_5C9300);
        delete pPauseMenu_5C9300;
        pPauseMenu_5C9300 = nullptr;
        gMap_5C3030.changeState = 0;
    }

    // An entry whose path the level table lacks is refused where it is chosen.
    Fixtures::LogCapture log;
    C* menu = ListPage(31, sMainMenuLevelSelectList, kMainMenuLevelSelectListCount, 2);
    Press(Cmd::eConfirm);
    // Camera 0 keeps the list page up. The check happens at the choice, so the start page is never
    // reached with a path that has no data.
    EXPECT_EQ(menu->Page_FMV_Level_Update_4D4AB0(Cmd::eConfirm).mCamera, 0);
    EXPECT_FALSE(menu->mStateWord & C::kMenuLevelSelectStart);
    EXPECT_TRUE(log.Contains("cannot start level 2 path 2"));
}

TEST_F(MainMenuStartPagesTest, AMovieEntryWithoutAMovieRecordIsNotPlayed)
{
    Fixtures::LogCapture log;
    // Level 1 has records of its movies 1, 24 and 2 only.
    C* menu = ListPage(6, sMainMenuMovieList, kMainMenuMovieListCount, 7);
    // Entry 7 stands for movie 26 of level 1, which is not among the recorded ones.
    Press(Cmd::eConfirm);
    EXPECT_EQ(menu->Page_FMV_Level_Update_4D4AB0(Cmd::eConfirm).mCamera, 0);
    EXPECT_TRUE(log.Contains("Level 1 has no record of movie 26"));
    // The refusal comes before a movie object is counted.
    EXPECT_EQ(sMovie_ref_count_BB4AE4, 0);
}

// ---- Credits ----------------------------------------------------------------------------------

TEST_F(MainMenuStartPagesTest, TheCreditsShowCameras1To36ThenTheMovieListAgain)
{
    // The last entry of the movie list is not a movie: confirming it starts the credits.
    C* menu = ListPage(6, sMainMenuMovieList, kMainMenuMovieListCount, kMainMenuMovieListCount - 1);
    gMap_5C3030.currentLevel = 0;
    gMap_5C3030.currentPath = 1;
    Press(Cmd::eConfirm);
    menu->Update_4CF010();
    ASSERT_EQ(sDoesCreditsControllerExist_5C1B90, 1);
    // Lets go of confirm, so the slideshow below runs without input.
    Press(0);

    std::vector<std::pair<u32, MapRequest>> shown;
    // Both limits leave room beyond the 37 requests expected, 36 cameras and the return. The last
    // is due at frame 6760 and the loop runs to 6920, so a surplus request would be caught too.
    for (u32 frame = 1000; frame <= 1000 + 160 * 37 && shown.size() < 40; ++frame)
    {
        sGnFrame_5C1B84 = frame;
        // The update for frame 1000 already ran when the entry was confirmed; a second one would
        // count that frame twice.
        if (frame > 1000)
        {
            menu->Update_4CF010();
        }
        if (gMap_5C3030.changeState == 2)
        {
            shown.push_back({frame, PendingRequest()});
        }
        // Carried out after it was recorded, so that the next update finds the map at rest on the
        // camera it asked for.
        TakeRequest();
    }

    std::vector<std::pair<u32, MapRequest>> expected = {{1000, {16, 1, 1, CameraSwapEffects::eInstantChange_0, 0}}};
    for (s16 camera = 2; camera <= 36; ++camera)
    {
        // Each camera stays for 160 frames: camera 2 comes at 1160, camera 36 at 6600, and the
        // return to the movie list at 6760.
        expected.push_back({static_cast<u32>(1000 + 160 * (camera - 1)), {16, 1, camera, CameraSwapEffects::eBottomToTop_3, 0}});
    }
    expected.push_back({1000 + 160 * 36, {0, 1, 6, CameraSwapEffects::eInstantChange_0, 0}});
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(sDoesCreditsControllerExist_5C1B90, 0);
}

TEST_F(MainMenuStartPagesTest, TheCreditsOnPathTwoWrapToPathOneAfterCamera22AndBackLeavesAtOnce)
{
    C* menu = Make(6);
    // Puts the menu in the middle of a running slideshow without starting one. The time equals the
    // first frame of the loop, so a change is due at once, and requests 160 frames apart fall on
    // 1000, 1160 and 1320.
    sDoesCreditsControllerExist_5C1B90 = 1;
    gMap_5C3030.currentLevel = 16;
    gMap_5C3030.currentPath = 2;
    gMap_5C3030.currentCamera = 21;
    menu->mCreditsCamera = 21;
    menu->mCreditsTime = 1000;

    std::vector<MapRequest> shown;
    for (u32 frame = 1000; frame < 1000 + 160 * 3; ++frame)
    {
        sGnFrame_5C1B84 = frame;
        menu->Update_4CF010();
        if (gMap_5C3030.changeState == 2)
        {
            shown.push_back(PendingRequest());
        }
        TakeRequest();
    }
    const std::vector<MapRequest> expected = {{16, 2, 22, CameraSwapEffects::eBottomToTop_3, 0},
                                              {16, 1, 1, CameraSwapEffects::eBottomToTop_3, 0},
                                              {16, 1, 2, CameraSwapEffects::eBottomToTop_3, 0}};
    EXPECT_EQ(shown, expected);

    // Back held goes to the movie list before the camera's time is up.
    Press(Cmd::eBack);
    // The frame counter still stands at 1479, one short of the 1480 at which the next camera is
    // due, so this request comes from the button alone.
    menu->Update_4CF010();
    EXPECT_EQ(sDoesCreditsControllerExist_5C1B90, 0);
    EXPECT_EQ(PendingRequest(), (MapRequest{0, 1, 6, CameraSwapEffects::eInstantChange_0, 0}));
}

TEST_F(MainMenuStartPagesTest, TheCreditsLevelOfTheSampleFoldersHasEveryCameraTheSlideshowShows)
{
    {
        // As the start-up reads the level archives.
        Fixtures::TempDir dir;
        // Declared after the folder and so destroyed before it: the old working directory is back
        // before the folder is removed.
        Fixtures::ScopedWorkingDirectory cwd(dir.path());
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        Fixtures::WriteCreditsLevel(dir.path());
        Path_Set_NewData_FromLvls();
        // Closed while the folder still exists. The path tables filled above remain after this
        // block and are what the checks below read.
        PSX_CD_CloseFile();
    }
    UseArchive(Fixtures::CreditsLevelFiles());
    ResourceManager::LoadResourceFile_49C170(Path_Get_PathBnd_Name(LevelIds::eCredits_16), nullptr);
    for (const auto& [path, cameras] : {std::pair{1, 36}, std::pair{2, 22}})
    {
        SCOPED_TRACE(path);
        const PathBlyRec* record = Path_Get_Bly_Record_460F30(LevelIds::eCredits_16, static_cast<u16>(path));
        ASSERT_NE(record->pathData, nullptr);
        ASSERT_NE(record->collisionInfo, nullptr);
        const PathData& data = *record->pathData;
        // The number of camera cells: columns times rows of the path's grid.
        const s32 cells = ((data.right - data.left) / data.gridWidth) * ((data.bottom - data.top) / data.gridHeight);
        u8** resource = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Path, static_cast<u32>(path), 0, 0);
        ASSERT_NE(resource, nullptr);
        // The table has one 8-byte name per cell, with no terminator between them. It is copied
        // out, so the names stay readable whatever the camera loads below do to the resource heap.
        const std::string table(reinterpret_cast<const char*>(*resource), static_cast<std::size_t>(cells) * 8);
        for (s16 camera = 1; camera <= cameras; ++camera)
        {
            // Room for an eight-letter name, a dot, a three-letter extension and the terminator.
            // Only the first eight characters are compared with the table, which holds no
            // extension.
            char file[13] = {};
            Path_Format_CameraName_460FB0(file, LevelIds::eCredits_16, static_cast<s16>(path), camera);
            bool named = false;
            for (s32 cell = 0; cell < cells; ++cell)
            {
                named = named || table.compare(static_cast<std::size_t>(cell) * 8, 8, file, 8) == 0;
            }
            EXPECT_TRUE(named) << file;
            ResourceManager::LoadResourceFile_49C170(file, nullptr);
            // A camera's picture is found by path times 100 plus camera: path 2, camera 22 is 222.
            EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Bits,
                                                                static_cast<u32>(path * 100 + camera), 0, 0),
                      nullptr)
                << file;
        }
    }
}

// ---- Saved games ------------------------------------------------------------------------------

TEST_F(MainMenuStartPagesTest, OnlyASaveFileThatPassesTheCheckIsTakenEveryDamagedOneIsRefused)
{
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    const Bytes image = LoadableImage(321);
    WriteBytes("Good.sav", image);
    const std::vector<Fixtures::DamagedSaveImage> damaged = Fixtures::DamagedSaveImages(LoadablePlace());
    for (const Fixtures::DamagedSaveImage& c : damaged)
    {
        WriteBytes(c.name + ".sav", c.bytes);
    }
    C* menu = Make(4);
    ShowPage(menu, 4, -1);
    menu->tLoadGame_Load_4D42F0();
    // Damaged files are listed like the good one; the check comes only when an entry is chosen.
    ASSERT_EQ(sTotalSaveFilesCount_BB43E0, static_cast<s32>(damaged.size() + 1));
    // Finds the entry by name, so the test does not depend on the order in which the files were
    // listed.
    const auto choose = [](const std::string& name) {
        for (s32 i = 0; i < sTotalSaveFilesCount_BB43E0; ++i)
        {
            if (sSaveFileRecords_BB31D8[i].mName == name)
            {
                sSavedGameToLoadIdx_BB43FC = i;
            }
        }
    };
    // A known filler shows whether a refused image touched the buffer even in part; after each
    // refusal all of its bytes must still be 0xA5.
    std::memset(sActiveQuicksaveData_BAF7F8, 0xA5, kQuicksaveImageBytes);
    for (const Fixtures::DamagedSaveImage& c : damaged)
    {
        SCOPED_TRACE(c.name);
        choose(c.name);
        Fixtures::LogCapture log;
        const MainMenuNextCam next = menu->tLoadGame_Input_4D3EF0(Cmd::eConfirm);
        EXPECT_TRUE(log.Contains("Quicksave_CheckImage [E] " + c.name + ".sav: the save image is not loaded: " + c.why))
            << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_EQ(next.mCamera, 0) << "the page stays";
        EXPECT_FALSE(menu->mStateWord & C::kMenuSavedGameChosen);
        EXPECT_EQ(Bytes(sActiveQuicksaveData_BAF7F8, sActiveQuicksaveData_BAF7F8 + kQuicksaveImageBytes),
                  Bytes(kQuicksaveImageBytes, 0xA5));
    }
    choose("Good");
    const MainMenuNextCam next = menu->tLoadGame_Input_4D3EF0(Cmd::eConfirm);
    EXPECT_EQ(next.mCamera, kStartGameCamera);
    EXPECT_TRUE(menu->mStateWord & C::kMenuSavedGameChosen);
    // An accepted image reaches the buffer byte for byte, before the start page takes over.
    EXPECT_EQ(Bytes(sActiveQuicksaveData_BAF7F8, sActiveQuicksaveData_BAF7F8 + kQuicksaveImageBytes), image);
}

TEST_F(MainMenuStartPagesTest, LeavingTheLoadPageSaysNotImplementedOnce)
{
    C* menu = Make(4);
    ShowPage(menu, 4, -1);
    Fixtures::LogCapture log;
    menu->tLoadGame_Unload_4D4360();
    menu->tLoadGame_Unload_4D4360();
    s32 warnings = 0;
    for (const std::string& line : log.Lines())
    {
        warnings += line.find("Not implemented") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

// ---- Lists ------------------------------------------------------------------------------------

// Where the list pages and the load page go on back and confirm, and how far page up and page
// down move a selection in the middle of a list (3), each move with sound 52 at 35, pitch 400.
TEST_F(MainMenuStartPagesTest, TheListPagesAnswerTheirButtonsAndPageByThree)
{
    struct Answer
    {
        const char* what;
        s16 camera;
        u32 pressed;
        s16 toCamera;
        s16 toButton;
    };
    // The level select starts only where the sample's tables have the place: its first entry.
    const Answer answers[] = {
        {"demo list, back", 30, Cmd::eBack, 3, 1},      {"movie list, back", 6, Cmd::eBack, 1, 0},
        {"level select, back", 31, Cmd::eBack, 1, 0},   {"level select, confirm", 31, Cmd::eConfirm, 13, -1},
        {"demo list, confirm", 30, Cmd::eConfirm, 22, -1},
    };
    for (const Answer& a : answers)
    {
        SCOPED_TRACE(a.what);
        const MainMenuListEntry* list = a.camera == 30 ? sMainMenuDemoList
                                        : a.camera == 6 ? sMainMenuMovieList
                                                        : sMainMenuLevelSelectList;
        const s32 count = a.camera == 30 ? kMainMenuDemoListCount
                          : a.camera == 6 ? kMainMenuMovieListCount
                                          : kMainMenuLevelSelectListCount;
        // Entry 4 for the demo and movie lists, so the demo number recorded by the confirm can be
        // told from the 0 that SetUp left; the level select needs entry 0.
        C* menu = ListPage(a.camera, list, count, a.camera == 31 ? 0 : 4);
        const MainMenuNextCam next = (menu->*menu->CurrentPage().mUpdate)(a.pressed);
        EXPECT_EQ(next.mCamera, a.toCamera);
        EXPECT_EQ(next.mButton, a.toButton);
    }
    // Left by the demo list's confirm: the start page reads these two to know that the demo was
    // chosen by hand, and which one.
    EXPECT_EQ(gIsDemoStartedManually_5C1B9C, 1);
    EXPECT_EQ(sDemoIdChosenFromDemoMenu_5C1B9E, 4);

    // The load page with no saves: back and confirm return to the front page on "load".
    C* load = Make(4);
    ShowPage(load, 4, -1);
    // Set after the page is shown, so a count made while showing it cannot put entries back. With
    // nothing to choose, confirm acts as back does.
    sTotalSaveFilesCount_BB43E0 = 0;
    for (const u32 pressed : {static_cast<u32>(Cmd::eBack), static_cast<u32>(Cmd::eConfirm)})
    {
        const MainMenuNextCam next = load->tLoadGame_Input_4D3EF0(pressed);
        EXPECT_EQ(next.mCamera, 1);
        EXPECT_EQ(next.mButton, 2);
    }

    struct Page
    {
        s16 camera;
        u32 pressed;
        s16 to;
    };
    // From entry 10, three down is 13 and three up is 7, far enough from both ends that no limit
    // comes into play.
    const Page pages[] = {{6, Cmd::ePageDown, 13}, {6, Cmd::ePageUp, 7}, {31, Cmd::ePageDown, 13},
                          {30, Cmd::ePageDown, 13}, {30, Cmd::ePageUp, 7}};
    for (const Page& p : pages)
    {
        SCOPED_TRACE(testing::Message() << "camera " << p.camera << " pressed " << p.pressed);
        const MainMenuListEntry* list = p.camera == 30 ? sMainMenuDemoList
                                        : p.camera == 6 ? sMainMenuMovieList
                                                        : sMainMenuLevelSelectList;
        const s32 count = p.camera == 30 ? kMainMenuDemoListCount
                          : p.camera == 6 ? kMainMenuMovieListCount
                                          : kMainMenuLevelSelectListCount;
        C* menu = ListPage(p.camera, list, count, 10);
        // Drops any sound made while the page was set up, so exactly one effect must be left by
        // the move itself.
        mSounds->Clear();
        (menu->*menu->CurrentPage().mUpdate)(p.pressed);
        EXPECT_EQ(menu->mListSelectionOrSpeechKey, p.to);
        EXPECT_EQ(mSounds->Effects(), (std::vector<Fixtures::SoundCalls::Effect>{{52, 35, 400, 0x10000}}));
    }
}

TEST_F(MainMenuStartPagesTest, AHeldDirectionMovesOnceThenAfter15FramesThenEvery4)
{
    C* menu = ListPage(30, sMainMenuDemoList, kMainMenuDemoListCount, 0);
    std::vector<s32> movedOn;
    for (s32 frame = 1; frame <= 30; ++frame)
    {
        const u32 pressed = frame == 1 ? static_cast<u32>(Cmd::eDown) : 0u;
        // Down stays held on every frame but counts as pressed on the first only. The game's frame
        // counter is not advanced here, so the repeat has to be timed by the updates themselves.
        Input().mPads[0].mHeld = Cmd::eDown;
        Input().mPads[0].mPressed = pressed;
        const s16 before = menu->mListSelectionOrSpeechKey;
        menu->DemoSelect_Update_4D0E10(pressed);
        if (menu->mListSelectionOrSpeechKey != before)
        {
            movedOn.push_back(frame);
        }
    }
    // The press moves at frame 1, the first repeat comes 15 frames later at 16, then one every 4
    // frames; the next would be 32, past the end of the loop.
    EXPECT_EQ(movedOn, (std::vector<s32>{1, 16, 20, 24, 28}));
}

TEST_F(MainMenuStartPagesTest, AListScrollsToANewSelectionRefusingAnotherUntilItRestsAndHidesDuringTheCredits)
{
    C* menu = ListPage(30, sMainMenuDemoList, kMainMenuDemoListCount, 0);
    // Each render call both draws the list and moves it one step, so one call stands for one frame
    // of scrolling.
    const auto offsets = [this, menu](s32 frames) {
        std::vector<double> seen;
        for (s32 i = 0; i < frames; ++i)
        {
            menu->Demo_And_FMV_List_Render_4D4F30(mOt);
            seen.push_back(FP_GetDouble(menu->mListOffset));
        }
        return seen;
    };
    // Compared with a tolerance because a value such as 14.2 has no exact binary fixed-point form.
    const auto near = [](const std::vector<double>& a, const std::vector<double>& b) {
        bool same = a.size() == b.size();
        for (std::size_t i = 0; same && i < a.size(); ++i)
        {
            same = std::abs(a[i] - b[i]) < 0.001;
        }
        return same;
    };

    menu->mListSelectionOrSpeechKey = 1;
    // Moving one entry down sets the offset to 20 and makes the new entry the shown one at once;
    // the offset then runs back to 0.
    EXPECT_TRUE(near(offsets(1), {20.0}));
    EXPECT_EQ(menu->mListShownEntry, 1);
    menu->mListSelectionOrSpeechKey = 2;
    // The steps shrink by 0.2: 5.8, 5.6 and 5.4 lead from 20 to 3.2. The next, 5.2, would
    // overshoot, so the offset stops at 0.
    EXPECT_TRUE(near(offsets(4), {14.2, 8.6, 3.2, 0.0}));
    EXPECT_EQ(menu->mListSelectionOrSpeechKey, 1) << "refused while the list moved";

    // Nothing moves while the credits run, nor on the frame after them.
    menu->mListSelectionOrSpeechKey = 0;
    sDoesCreditsControllerExist_5C1B90 = 1;
    EXPECT_TRUE(near(offsets(1), {-20.0})) << "the frame the credits start still draws";
    EXPECT_TRUE(near(offsets(2), {-20.0, -20.0}));
    sDoesCreditsControllerExist_5C1B90 = 0;
    // The list follows the credits flag one frame late both ways: it still drew on the frame the
    // flag was set, and it still holds on the first frame after it is cleared. Moving up mirrors
    // moving down, from -20 to -14.2.
    EXPECT_TRUE(near(offsets(2), {-20.0, -14.2}));
}

// ---- Demos ------------------------------------------------------------------------------------

TEST_F(MainMenuStartPagesTest, TheDemoArchiveIsFoundWhereTheLevelLoaderLooksInAnyCase)
{
    struct Case
    {
        const char* file;
        const char* name;
        bool found;
    };
    // The leading backslash and the ";1" are not part of the file name looked for. A plain name is
    // found in the working folder or in Levels, in any case, but not in another folder such as
    // attract unless the name says so.
    const Case cases[] = {
        {"VB.LVL", "\\VB.LVL;1", true},
        {"Levels/vB.lvl", "\\VB.LVL;1", true},
        {"attract/vb.LVL", "ATTRACT\\VB.LVL;1", true},
        {"attract/vb.lvl", "\\VB.LVL;1", false},
        {"VC.LVL", "\\VB.LVL;1", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " for " + c.name);
        Fixtures::TempDir dir;
        Fixtures::ScopedWorkingDirectory cwd(dir.path());
        // Sixteen zero bytes are enough, as only the presence of the file is asked for.
        WriteBytes(c.file, Bytes(16, 0));
        EXPECT_EQ(C::checkIfDemoFileExists_4D1430(c.name) != 0, c.found);
    }
}

TEST_F(MainMenuStartPagesTest, ADemoWhoseImageIsRefusedIsGivenUpAndTheMenuStays)
{
    struct Case
    {
        std::string what;
        std::vector<Fixtures::ArchiveFile> files;
        std::string why;
    };
    std::vector<Case> cases = {
        {"missing", {}, "the level archive holds no such file"},
        {"another block",
         {{"ATTR0000.SAV", Fixtures::WriteResourceChain({{Fixtures::ResourceType("Bits"), 0, Bytes(64, 1), 0, 0}})}},
         "the file holds no \"NxtP\" block"},
    };
    for (const Fixtures::DamagedSaveImage& image : Fixtures::DamagedSaveImages(LoadablePlace()))
    {
        // A block's payload is padded to four bytes: a short image four bytes short.
        Bytes bytes = image.bytes;
        // Taken from the image's own record, except for the short one, where the cut to 8192 - 4 =
        // 8188 bytes changes the reported length.
        std::string why = image.why;
        if (image.name == "short")
        {
            bytes.resize(kQuicksaveImageBytes - 4);
            why = "it holds 8188 of the 8192 bytes of a save image";
        }
        cases.push_back({image.name, {DemoFile("ATTR0000.SAV", bytes)}, why});
    }
    for (const Case& c : cases)
    {
        // The same refusal is met by a demo picked from the list, which goes back to the list on
        // camera 30, and by an idle one, which goes back to the front page.
        for (const bool chosen : {true, false})
        {
            SCOPED_TRACE(c.what + (chosen ? ", chosen" : ", idle"));
            // Comes before the level file is written, because it moves the test into a working
            // folder of its own.
            UseArchive(c.files);
            // Demo 0 is on level 1, whose archive is there.
            WriteBytes("VB.LVL", Bytes(16, 0));
            gIsDemoStartedManually_5C1B9C = chosen ? 1 : 0;
            std::memset(sActiveQuicksaveData_BAF7F8, 0xA5, kQuicksaveImageBytes);
            C* menu = Make(kStartDemoCamera);
            ShowPage(menu, kStartDemoCamera, -1);
            menu->mStateWord |= C::kMenuStartArmed;
            // Any value but 0 would do: it makes the reset of the counter visible.
            menu->mIdleCounter = 99;

            Fixtures::LogCapture log;
            const MainMenuNextCam next = menu->LoadDemo_Update_4D1040(0);
            EXPECT_TRUE(log.Contains("ATTR0000.SAV: the save image is not loaded: " + c.why))
                << (log.Lines().empty() ? "" : log.Lines().back());
            EXPECT_EQ(next.mCamera, chosen ? 30 : 1);
            EXPECT_EQ(next.mButton, 0);
            EXPECT_EQ(menu->mIdleCounter, 0);
            EXPECT_FALSE(menu->mFlags.Get(BaseGameObject::kDead));
            EXPECT_EQ(sActiveHero_5C1B68, spJex_554D5C);
            EXPECT_EQ(gAttract_5C1BA0, 0);
            // A demo that was given up does not move the idle round on.
            EXPECT_EQ(sCurrentDemoIdForIdlingDemoPlayback_5C1BA2, 0);
            EXPECT_EQ(Bytes(sActiveQuicksaveData_BAF7F8, sActiveQuicksaveData_BAF7F8 + kQuicksaveImageBytes),
                      Bytes(kQuicksaveImageBytes, 0xA5));
            // The block found in the archive must not stay behind in the heap when its image is
            // refused.
            for (const ResourceHeapBlock& block : ResourceHeapBlocks())
            {
                EXPECT_NE(block.mType, Fixtures::ResourceType("NxtP")) << "the image's block was released";
            }
            // Released before the next round, since assigning a new loader would build it while
            // the old one still existed.
            mLoader.reset();
        }
    }
}

TEST_F(MainMenuStartPagesTest, ADemoRestoresItsImageAChosenOneWithTheObjectCounterAt1024)
{
    struct Case
    {
        bool chosen;
        s16 demo;
        const char* file;
        const char* levelArchive;
        s32 objectCount;
        u8 nextIdleDemo;
    };
    // Every image holds 777 as its object count. The chosen demo replaces it with 1024 and leaves
    // the idle round at 22; the idle demo keeps 777 and moves the round from 22 back to 0.
    const Case cases[] = {
        {true, 0, "ATTR0000.SAV", "VB.LVL", 1024, 22},
        // The idle demos go round: 22 is the last.
        {false, 22, "ATTR0025.SAV", "VJ.LVL", 777, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        UseArchive({DemoFile(c.file, LoadableImage(777))});
        WriteBytes(c.levelArchive, Bytes(16, 0));
        UseHeroFiles();
        gIsDemoStartedManually_5C1B9C = c.chosen ? 1 : 0;
        sDemoIdChosenFromDemoMenu_5C1B9E = c.demo;
        sCurrentDemoIdForIdlingDemoPlayback_5C1BA2 = c.chosen ? 22 : static_cast<u8>(c.demo);
        // The restore clears the object list of all but what is kept: the menu goes with it.
        mScreenManager->mFlags.Set(BaseGameObject::kKeepOnDestroyAll);
        // The menu is built directly and not through Make, because the restore itself destroys it.
        // The screen manager is flagged above so that it survives the same sweep.
        gMap_5C3030.currentCamera = kStartDemoCamera;
        C* menu = mivo_new<C>();
        menu->ctor_4CE9A0(nullptr, 0);
        ShowPage(menu, kStartDemoCamera, -1);
        menu->mStateWord |= C::kMenuStartArmed;

        // The menu is gone when this returns, so from here on only globals are read and the menu
        // pointer must not be used.
        menu->LoadDemo_Update_4D1040(0);
        EXPECT_EQ(gAttract_5C1BA0, 1);
        EXPECT_EQ(sAccumulatedObjectCount_5C1BF4, c.objectCount);
        EXPECT_EQ(sCurrentDemoIdForIdlingDemoPlayback_5C1BA2, c.nextIdleDemo);
        // The map is given a pointer into the save buffer, not a copy, so the object states have
        // to stay there until they are used.
        EXPECT_EQ(gMap_5C3030.pendingObjectStates, sActiveQuicksaveData_BAF7F8 + kQuicksaveObjectStatesOffset);
        EXPECT_EQ(sCurrentMainMenuController, nullptr) << "the menu was destroyed by the restore";
        EXPECT_NE(sActiveHero_5C1B68, spJex_554D5C);

        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(sActiveHero_5C1B68);
        delete sActiveHero_5C1B68;
        mHeroFiles.reset();
        mLoader.reset();
        // Put back by hand: the fixture's own SetUp and TearDown do not touch these two, and the
        // next round must not start as if a demo were running.
        bSkipGameObjectUpdates_5C2FA0 = 0;
        gAttract_5C1BA0 = 0;
    }
}

} // namespace

} // namespace MainMenuStartPagesTests
