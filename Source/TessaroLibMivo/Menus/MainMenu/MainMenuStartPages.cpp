// The pages that leave the menu: a new game, a level-select start or a saved game, the attract
// demos, the movie list and the credits slideshow.
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/MainMenuTransition.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Menus/MainMenu/MainMenuTexts.hpp"
#include "Menus/PauseMenu.hpp"
#include "Menus/Quicksave.hpp"
#include "Menus/SaveFileList.hpp"
#include "Platform/FileSystem.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/FullScreenMessage.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/Movie.hpp"
#include "Sound/SoundApi.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

// Index into sMainMenuDemoList of the demo that idling starts next. LoadDemo_Update moves it on
// after such a demo and wraps it at the end; a demo picked from the list leaves it alone.
u8 sCurrentDemoIdForIdlingDemoPlayback_5C1BA2 = 0;
// The credits flag as the list page's last render saw it, kept so that the list stays hidden for
// one more frame after the credits end.
s16 word_BB4418 = 0;
// Set to 1 when Back has already queued the hero's talking file, so that the page's unload does
// not queue it a second time.
s16 word_BB43DC = 0;
// The entry the list is moving to, while sSavedGameToLoadIdx_BB43FC is the one shown. Input
// changes this one, and confirming loads the shown one.
s32 sSelectedSavedGameIdx_BB43E8 = 0;

namespace {

// The titles of the three lists are ours: all of them here, so that others are a change in one
// place.
struct MainMenuListTitles
{
    // Sized by the same constants as the entry lists below. A title too many does not compile; one
    // too few leaves a null pointer, and the list page draws no row for it.
    const char* movies[kMainMenuMovieListCount];
    const char* demos[kMainMenuDemoListCount];
    const char* levels[kMainMenuLevelSelectListCount];
};

// Entries below refer to these titles by index, so a title inserted in the middle shifts the ones
// after it onto the wrong entries.
constexpr MainMenuListTitles kListTitles = {
    {"Logo", "Intro 1", "Intro 2", "Back Story", "Level 1 Movie 1", "Level 1 Movie 24", "Level 1 Movie 2",
     "Level 1 Movie 26", "Level 1 Movie 31", "Level 1 Movie 25", "Level 2 Movie 22", "Level 5 Movie 4",
     "Level 5 Movie 3", "Level 6 Movie 5", "Level 9 Movie 15", "Level 8 Movie 6", "Level 5 Movie 2",
     "Level 5 Movie 1", "Level 6 Movie 4", "Level 6 Movie 3", "Level 8 Movie 4", "Level 8 Movie 5",
     "Level 9 Movie 14", "Level 9 Movie 16", "Level 9 Movie 13", "Level 9 Movie 17", "Level 9 Movie 18", "Credits"},
    {"Level 1 Demo 1", "Level 1 Demo 2", "Level 1 Demo 3", "Level 1 Demo 4", "Level 1 Demo 5", "Level 1 Demo 6",
     "Level 1 Demo 7", "Level 2 Demo 1", "Level 3 Demo 1", "Level 3 Demo 2", "Level 4 Demo 1", "Level 4 Demo 2",
     "Level 5 Demo 1", "Level 5 Demo 2", "Level 12 Demo 1", "Level 6 Demo 1", "Level 6 Demo 2", "Level 8 Demo 1",
     "Level 14 Demo 1", "Level 9 Demo 1", "Level 9 Demo 2", "Level 9 Demo 3", "Level 9 Demo 4"},
    {"Level 1", "Level 1 Path 6", "Level 2", "Level 3", "Level 11", "Level 4", "Level 7", "Level 5", "Level 12",
     "Level 6", "Level 13", "Level 8", "Level 14", "Level 9", "Level 10"},
};

} // namespace

// For movies only the level and the number count: "Level 1 Movie 24" asks level 1 for movie record
// 24. Path, camera and position stay -1 because nothing here reads them. The last entry's number
// of -1 marks the credits, which are shown as cameras and not played as a movie.
const MainMenuListEntry sMainMenuMovieList[kMainMenuMovieListCount] = {
    {kListTitles.movies[0], 0, -1, -1, 3, -1, -1},   {kListTitles.movies[1], 0, -1, -1, 1, -1, -1},
    {kListTitles.movies[2], 0, -1, -1, 5, -1, -1},   {kListTitles.movies[3], 0, -1, -1, 4, -1, -1},
    {kListTitles.movies[4], 1, -1, -1, 1, -1, -1},   {kListTitles.movies[5], 1, -1, -1, 24, -1, -1},
    {kListTitles.movies[6], 1, -1, -1, 2, -1, -1},   {kListTitles.movies[7], 1, -1, -1, 26, -1, -1},
    {kListTitles.movies[8], 1, -1, -1, 31, -1, -1},  {kListTitles.movies[9], 1, -1, -1, 25, -1, -1},
    {kListTitles.movies[10], 2, -1, -1, 22, -1, -1}, {kListTitles.movies[11], 5, -1, -1, 4, -1, -1},
    {kListTitles.movies[12], 5, -1, -1, 3, -1, -1},  {kListTitles.movies[13], 6, -1, -1, 5, -1, -1},
    {kListTitles.movies[14], 9, -1, -1, 15, -1, -1}, {kListTitles.movies[15], 8, -1, -1, 6, -1, -1},
    {kListTitles.movies[16], 5, -1, -1, 2, -1, -1},  {kListTitles.movies[17], 5, -1, -1, 1, -1, -1},
    {kListTitles.movies[18], 6, -1, -1, 4, -1, -1},  {kListTitles.movies[19], 6, -1, -1, 3, -1, -1},
    {kListTitles.movies[20], 8, -1, -1, 4, -1, -1},  {kListTitles.movies[21], 8, -1, -1, 5, -1, -1},
    {kListTitles.movies[22], 9, -1, -1, 14, -1, -1}, {kListTitles.movies[23], 9, -1, -1, 16, -1, -1},
    {kListTitles.movies[24], 9, -1, -1, 13, -1, -1}, {kListTitles.movies[25], 9, -1, -1, 17, -1, -1},
    {kListTitles.movies[26], 9, -1, -1, 18, -1, -1}, {kListTitles.movies[27], 16, -1, -1, -1, -1, -1},
};

// Here the number names the demo's saved image and not its place in the list: the entry at index 3
// has number 4 and reads ATTR0004.SAV, and the one at index 9 has number 27 and reads
// ATTR0027.SAV. The idle demos run through the list in this order.
const MainMenuListEntry sMainMenuDemoList[kMainMenuDemoListCount] = {
    {kListTitles.demos[0], 1, -1, -1, 0, -1, -1},    {kListTitles.demos[1], 1, -1, -1, 1, -1, -1},
    {kListTitles.demos[2], 1, -1, -1, 2, -1, -1},    {kListTitles.demos[3], 1, -1, -1, 4, -1, -1},
    {kListTitles.demos[4], 1, -1, -1, 5, -1, -1},    {kListTitles.demos[5], 1, -1, -1, 3, -1, -1},
    {kListTitles.demos[6], 1, -1, -1, 6, -1, -1},    {kListTitles.demos[7], 2, -1, -1, 7, -1, -1},
    {kListTitles.demos[8], 3, -1, -1, 8, -1, -1},    {kListTitles.demos[9], 3, -1, -1, 27, -1, -1},
    {kListTitles.demos[10], 4, -1, -1, 9, -1, -1},   {kListTitles.demos[11], 4, -1, -1, 10, -1, -1},
    {kListTitles.demos[12], 5, -1, -1, 12, -1, -1},  {kListTitles.demos[13], 5, -1, -1, 14, -1, -1},
    {kListTitles.demos[14], 12, -1, -1, 15, -1, -1}, {kListTitles.demos[15], 6, -1, -1, 16, -1, -1},
    {kListTitles.demos[16], 6, -1, -1, 17, -1, -1},  {kListTitles.demos[17], 8, -1, -1, 18, -1, -1},
    {kListTitles.demos[18], 14, -1, -1, 19, -1, -1}, {kListTitles.demos[19], 9, -1, -1, 22, -1, -1},
    {kListTitles.demos[20], 9, -1, -1, 23, -1, -1},  {kListTitles.demos[21], 9, -1, -1, 24, -1, -1},
    {kListTitles.demos[22], 9, -1, -1, 25, -1, -1},
};

// Here the fields are level, path, camera, scale code and the hero's x and y. "Level 7" alone has
// code -2 and starts him at half scale; the other entries have -1 for full scale.
const MainMenuListEntry sMainMenuLevelSelectList[kMainMenuLevelSelectListCount] = {
    {kListTitles.levels[0], 1, 1, 4, -1, 2712, 1300},    {kListTitles.levels[1], 1, 6, 10, -1, 2935, 2525},
    {kListTitles.levels[2], 2, 2, 1, -1, 2885, 1388},    {kListTitles.levels[3], 3, 1, 1, -1, 110, 917},
    {kListTitles.levels[4], 11, 13, 1, -1, 437, 454},    {kListTitles.levels[5], 4, 6, 3, -1, 836, 873},
    {kListTitles.levels[6], 7, 9, 4, -2, 1600, 550},     {kListTitles.levels[7], 5, 1, 1, -1, 4563, 972},
    {kListTitles.levels[8], 12, 11, 5, -1, 1965, 1650},  {kListTitles.levels[9], 6, 1, 4, -1, 1562, 1651},
    {kListTitles.levels[10], 13, 11, 5, -1, 961, 1132},  {kListTitles.levels[11], 8, 1, 1, -1, 813, 451},
    {kListTitles.levels[12], 14, 14, 10, -1, 810, 710},  {kListTitles.levels[13], 9, 16, 6, -1, 1962, 1232},
    {kListTitles.levels[14], 10, 1, 1, -1, 460, 968},
};

namespace {

using C = MainMenuController;
namespace Cmd = InputCommands;

// What a page returns while it asks for no change of camera.
constexpr MainMenuNextCam kStay = {0, -1};

MainMenuNextCam Go(s16 camera, s16 button)
{
    return MainMenuNextCam{camera, button};
}

constexpr u32 kAnim = ResourceManager::Resource_Anim;
constexpr const char* kJexSpeakFile = "JEXSPEAK.BAN";
constexpr u32 kJexSpeakResource = 130;
constexpr s32 kAnimJexIdle = 535;

// The hero the start pages make: his walk's frame table and the two sizes his constructor is given.
constexpr s32 kAnimJexWalk = 375;
constexpr s32 kJexCtorArg2 = 85;
constexpr s32 kJexCtorArg3 = 57;

constexpr s16 kMenuLevel = 0;
constexpr s16 kMenuPath = 1;
constexpr s16 kFrontPageCamera = 1;
constexpr s16 kOptionsCamera = 3;
constexpr s16 kMovieListCamera = 6;
constexpr s16 kStartGameCamera = 13;
constexpr s16 kStartDemoCamera = 22;
constexpr s16 kDemoListCamera = 30;
constexpr s16 kFrontPageLoadButton = 2;
constexpr s16 kOptionsDemosButton = 1;

// A new game: level 1, path 1, camera 4 behind movies 1, 24 and 2 of level 1.
constexpr s16 kNewGameLevel = 1;
constexpr s16 kNewGamePath = 1;
constexpr s16 kNewGameCamera = 4;
// Three movie numbers packed as decimal digits: 1 * 10000 + 24 * 100 + 2, which gives movies 1, 24
// and 2 in that order.
constexpr s16 kNewGameMovies = 12402;
constexpr s32 kNewGameHeroX = 837;
constexpr s32 kNewGameHeroY = 1300;
// Lies 100 beyond the y at which he is placed, so his first fall is measured from this line and
// not from 1300.
constexpr s32 kNewGameHeroFloorY = 1400;

// Level-select scale codes.
constexpr s16 kScaleFull = -1;
// These codes come from the number field of sMainMenuLevelSelectList. Any other value would leave
// the hero at the scale his constructor gave him.
constexpr s16 kScaleHalf = -2;
constexpr s16 kFullScaleLayer = 32;
constexpr s16 kHalfScaleLayer = 13;

// The level-select start as the controller keeps it.
enum LevelSelectStart : s32
{
    // Indices into mLevelSelectStart. The list page fills all six and LoadNewGame_Update reads
    // them on another page, so both must agree on the order.
    kStartLevel = 0,
    kStartPath = 1,
    kStartCamera = 2,
    kStartX = 3,
    kStartY = 4,
    kStartScale = 5,
};

constexpr u16 kBackStoryMovie = 4;
// The same -1 stands for full scale in the level list; the two never meet, because the page checks
// its mode before it reads the number.
constexpr s16 kCreditsEntry = -1;
// Each credits camera stays this long, so the 36 cameras of path one take 36 * 160 = 5760 frames.
constexpr s32 kCreditsFrames = 160;
constexpr s16 kCreditsLevel = 16;
constexpr s16 kCreditsPathOne = 1;
constexpr s16 kCreditsPathTwo = 2;
constexpr s32 kCreditsPathOneCameras = 36;
constexpr s32 kCreditsPathTwoCameras = 22;

// A held list command repeats after this many frames, then every kRepeatFrames.
constexpr s16 kRepeatDelayFrames = 15;
constexpr s16 kRepeatFrames = 4;
constexpr s32 kListPageStep = 3;

// The list pages' rows: centred in the 368-wide screen, 26 apart around y 117, scrolling in at 6.
constexpr s32 kListRowHeight = 26;
constexpr s32 kListCentreY = 117;
constexpr s32 kListScrollSpeed = 6;
// Two rows above the chosen one and one below it: at rest they stand at y 65, 91, 117 and 143.
constexpr s32 kListFirstRow = -2;
constexpr s32 kListLastRow = 1;

constexpr const char* kNoSavedGames = "No Saved Games";
constexpr s32 kNoSavedGamesX = 120;
constexpr s32 kNoSavedGamesY = 110;

constexpr MainMenuText kListPageTexts[] = {
    {32, 27, "x", MainMenuTextAlign::Centre, 0.75f, 0},
    {331, 204, "esc", MainMenuTextAlign::Centre, 0.75f, 0},
};

// Written over the object count of a chosen demo's image just before the restore; an idle demo
// keeps the count from its file.
constexpr s32 kObjectCountOfChosenDemo = 1024;

// Runs the loading loop for whatever is still queued, and does nothing when there is no resource
// manager.
void FinishPendingLoads()
{
    if (pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(0);
    }
}

// Brings a scroll offset one frame nearer to 0 at its speed, which slows as it goes.
void ScrollTowardsRest(FixedPoint& offset, FixedPoint& speed)
{
    const FixedPoint zero{};
    // A step of 26 at speed 6 passes through 20, 14.2, 8.6 and 3.2 and rests on the fifth frame,
    // when the speed of 5.2 would carry it past 0.
    const FixedPoint slowDown = FP_FromDouble(0.2);
    if (offset > zero)
    {
        offset -= speed;
        // Reaching or passing 0 counts as arrival. Without the clamp the offset would change sign
        // and swing about 0, and the pages that wait for exactly 0 would not take the next step.
        if (offset <= zero)
        {
            offset = zero;
            return;
        }
    }
    else if (offset < zero)
    {
        offset += speed;
        if (offset >= zero)
        {
            offset = zero;
            return;
        }
    }
    else
    {
        return;
    }
    // Kept from going below 0, as a negative speed would push the offset away from rest.
    speed = speed - slowDown < zero ? zero : speed - slowDown;
}

// The path data a level-select entry starts on, or null (with an error) when the tables lack it.
const PathData* LevelSelectPath(s16 level, s16 path)
{
    // The range is checked before the cast and the lookup, so a bad level number in an entry never
    // reaches the level table.
    const LevelRecord* record = level >= 0 && level < kLevelCount ? Path_Get_Level_Record(static_cast<LevelIds>(level))
                                                                  : nullptr;
    // Paths count from 1 and kPathsPerLevel is excluded, so path 0 is refused although the array
    // has an element there.
    const PathBlyRec* bly = record && record->blyRecords && path >= 1 && path < kPathsPerLevel
                                ? &record->blyRecords[path]
                                : nullptr;
    // The name is required as well as the data: a record with either of them missing counts as no
    // path.
    if (!bly || !bly->blyName || !bly->pathData)
    {
        LOG_ERROR("The level select cannot start level " << level << " path " << path
                                                         << ": the level table has no such path");
        return nullptr;
    }
    return bly->pathData;
}

// After a movie: the display back on the game's buffer, the current camera drawn again and the
// sounds that the movie stopped started again.
void RedrawAfterMovie()
{
    gPsxDisplay_5C1130.PutCurrentDispEnv_41DFA0();
    if (pScreenManager_5BB5F4)
    {
        const Camera* current = gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
        if (current && current->cameraImage)
        {
            // Skipped when there is no current camera or its image is not loaded; the steps after
            // it still run.
            pScreenManager_5BB5F4->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(current->cameraImage));
        }
        pScreenManager_5BB5F4->MoveImage_40EB70();
        // Comes after the image is back, so that rendering resumes on the camera picture and not
        // on the movie's last frame.
        pScreenManager_5BB5F4->mScreenFlags |= ScreenManager::kRenderEnabled;
    }
    // The restart hook is optional, so it is tested before the call.
    if (GetSoundAPI().mRestart)
    {
        GetSoundAPI().mRestart();
    }
}

// Writes the low byte first and one byte at a time, so the target needs no alignment and the
// result does not depend on the machine's byte order. 1024 becomes 0, 4, 0, 0.
void PutU32(u8* p, u32 value)
{
    p[0] = static_cast<u8>(value);
    p[1] = static_cast<u8>(value >> 8);
    p[2] = static_cast<u8>(value >> 16);
    p[3] = static_cast<u8>(value >> 24);
}

// Up or left one entry back, down or right one on, each sounding when it moves.
void StepListSelection(s16& selection, s32 count, u32 commands)
{
    // Up and left are tested first, so with opposite directions held together the selection moves
    // back. At either end it stays where it is and makes no sound.
    if (commands & (Cmd::eUp | Cmd::eLeft))
    {
        if (selection > 0)
        {
            --selection;
            MainMenuController::PlayMoveSound();
        }
    }
    else if (commands & (Cmd::eDown | Cmd::eRight))
    {
        if (selection < count - 1)
        {
            ++selection;
            MainMenuController::PlayMoveSound();
        }
    }
}

} // namespace

// ---- Leaving the menu -------------------------------------------------------------------------

Jex* MainMenuController::LeaveMenu(bool withPauseMenu)
{
    // A queued talking file would fill slot 0 after it was emptied.
    if (!mResources[kSlotJexSpeak])
    {
        FinishPendingLoads();
    }
    // The speaker is moved to the other slot's animation before this slot is released; otherwise
    // he would go on drawing from a resource that has been given back.
    SetSpeakerAnimation(kAnimJexIdle, kSlotJexSpeak2);
    ReleaseSlot(kSlotJexSpeak);
    ResourceManager::Reclaim_Memory_49C470(0);

    // A pause menu that already exists is kept, so a second one is never made. The demo start
    // passes false and gets none from here.
    if (withPauseMenu && !pPauseMenu_5C9300)
    {
        if (PauseMenu* menu = mivo_new<PauseMenu>())
        {
            menu->ctor_48FB80();
            pPauseMenu_5C9300 = menu;
        }
    }

    Jex* created = nullptr;
    // spJex_554D5C is the value that stands for no hero, so it is compared with here and by the
    // callers where a null test might be expected.
    if (sActiveHero_5C1B68 == spJex_554D5C)
    {
        created = mivo_new<Jex>();
        if (created)
        {
            created->ctor_44AD10(AnimRec_Mivo(kAnimJexWalk).mFrameTableOffset, kJexCtorArg2, kJexCtorArg3);
            sActiveHero_5C1B68 = created;
        }
        else
        {
            LOG_ERROR("No memory for the hero: the game starts without one");
        }
    }

    if (mTransition)
    {
        mTransition->mFlags.Set(kDead);
    }
    // The controller is only marked, not deleted, so LoadNewGame_Update can still read its
    // level-select start after this returns.
    mFlags.Set(kDead);
    return created;
}

// ---- Start a game -----------------------------------------------------------------------------

MainMenuNextCam MainMenuController::LoadNewGame_Update_4D0920(u32 /*pressed*/)
{
    // The blocking work waits one frame, so that the page is shown first.
    if (!(mStateWord & kMenuStartArmed))
    {
        // The flag stays set, so the next update falls through to the work below.
        mStateWord |= kMenuStartArmed;
        return kStay;
    }

    // The three starts are tested in a fixed order: a saved game comes before a level select, and
    // a new game is what remains when neither flag is set.
    if (mStateWord & kMenuSavedGameChosen)
    {
        LeaveMenu(true);
        if (sActiveHero_5C1B68 != spJex_554D5C)
        {
            // The new hero is put at the origin until the restore supplies the saved state.
            sActiveHero_5C1B68->mPosX = FixedPoint{};
            sActiveHero_5C1B68->mPosY = FixedPoint{};
        }
        // The restore clears the object list, this controller with it: nothing of it is touched after.
        Quicksave_LoadActive_4C9170();
        return kStay;
    }

    if (mStateWord & kMenuLevelSelectStart)
    {
        // Cleared before the path is looked up, so that a refused entry does not leave the flag
        // behind to turn the next new game into a level select.
        mStateWord &= ~kMenuLevelSelectStart;
        const s16 level = mLevelSelectStart[kStartLevel];
        const s16 path = mLevelSelectStart[kStartPath];
        const PathData* data = LevelSelectPath(level, path);
        // Checked before LeaveMenu, because returning to the front page needs the controller and
        // its slots intact.
        if (!data)
        {
            return Go(kFrontPageCamera, 0);
        }
        const s16 heroStartX = data->jexStartX;
        const s16 heroStartY = data->jexStartY;
        LeaveMenu(true);
        gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(level), path, mLevelSelectStart[kStartCamera],
                                        CameraSwapEffects::eInstantChange_0, 0, 0);
        Jex* hero = sActiveHero_5C1B68;
        // LeaveMenu can fail to make a hero. The camera change is already under way by then, so
        // only his placing is skipped.
        if (hero == spJex_554D5C)
        {
            return kStay;
        }
        hero->SetUpdateDelay(1);
        // The entry's position is stored relative to the path's own start point: if that point had
        // x 100, the first entry's 2712 would become 2612.
        hero->mPosX = FP_FromInteger(mLevelSelectStart[kStartX] - heroStartX);
        hero->mPosY = FP_FromInteger(mLevelSelectStart[kStartY] - heroStartY);
        // Falls are measured from where he appears, not from the menu's camera he was made in.
        hero->mLastLineY = hero->mPosY;
        // Sprite size, scale flag and render layer have to change together: 1.0, 1 and layer 32 at
        // full scale, or 0.5, 0 and layer 13 at half.
        if (mLevelSelectStart[kStartScale] == kScaleFull)
        {
            hero->mSpriteScale = FP_FromInteger(1);
            hero->mScale = 1;
            hero->mAnimation.mRenderLayer = kFullScaleLayer;
        }
        else if (mLevelSelectStart[kStartScale] == kScaleHalf)
        {
            hero->mSpriteScale = FP_FromDouble(0.5);
            hero->mScale = 0;
            hero->mAnimation.mRenderLayer = kHalfScaleLayer;
        }
        return kStay;
    }

    LeaveMenu(true);
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(kNewGameLevel), kNewGamePath, kNewGameCamera,
                                    CameraSwapEffects::ePlay1FMV_5, kNewGameMovies, 0);
    if (Jex* hero = sActiveHero_5C1B68; hero != spJex_554D5C)
    {
        hero->mPosX = FP_FromInteger(kNewGameHeroX);
        hero->mPosY = FP_FromInteger(kNewGameHeroY);
        hero->mLastLineY = FP_FromInteger(kNewGameHeroFloorY);
    }
    return kStay;
}

// ---- Back story or new game -------------------------------------------------------------------

void MainMenuController::BackStory_Or_NewGame_Load_4D1BA0()
{
    // The intro animation is done with once this page opens, and giving its slot back leaves room
    // for the movie.
    ReleaseSlot(kSlotJexIntro);
    word_BB43DC = 0;
}

void MainMenuController::BackStory_Or_NewGame_Unload_4D1BE0()
{
    // Zero means that the page was not left with Back, so the hero's talking file has still to be
    // queued here.
    if (!word_BB43DC)
    {
        ResourceManager::Reclaim_Memory_49C470(0);
        QueueJexSpeakLoad();
    }
    // Runs on both ways out, so the queued file is loaded before the next page looks for it.
    FinishPendingLoads();
}

// Button 0 plays the back story and button 1 starts the game. Confirm is handled before Back, so
// pressing both together confirms, and with no button selected confirm does nothing.
MainMenuNextCam MainMenuController::BackStory_Or_NewGame_Update_4D1C60(u32 pressed)
{
    if (pressed & Cmd::eConfirm)
    {
        if (mSelectedButton == 0)
        {
            const FmvInfo* record = Path_Get_FMV_Record_460F70(static_cast<LevelIds>(kMenuLevel), kBackStoryMovie);
            if (record && record->fmvFileName)
            {
                PlayMovieToEnd(record->fmvFileName, record, kMenuLevel);
                RedrawAfterMovie();
            }
            else
            {
                LOG_ERROR("The menu level has no record of movie " << kBackStoryMovie
                                                                   << ": the back story is not played");
            }
            // Moves on to the new game button even when the movie was missing, so that pressing
            // confirm again starts the game and does not repeat the movie.
            mSelectedButton = 1;
            return kStay;
        }
        if (mSelectedButton == 1)
        {
            // Pad 0 plays the game.
            sCurrentControllerIndex_5C1BBE = 0;
            // Notes the frame counter at the moment of choosing, before the start page has done
            // its work.
            sGameStartedFrame_5C1B88 = sGnFrame_5C1B84;
            return Go(kStartGameCamera, -1);
        }
        return kStay;
    }
    if (pressed & Cmd::eBack)
    {
        ResourceManager::Reclaim_Memory_49C470(0);
        QueueJexSpeakLoad();
        word_BB43DC = 1;
        // Makes sure that no earlier level-select choice survives on the way back to the front
        // page.
        mStateWord &= ~kMenuLevelSelectStart;
        return Go(kFrontPageCamera, 0);
    }
    return kStay;
}

void MainMenuController::BackStory_Or_NewGame_Render_4D2630(PrimHeader** ppOt)
{
    DrawMenuTexts(ppOt, kMainMenuBackStoryOrNewGameTexts, static_cast<s32>(std::size(kMainMenuBackStoryOrNewGameTexts)),
                  1);
}

// ---- Load a saved game ------------------------------------------------------------------------

void MainMenuController::tLoadGame_Load_4D42F0()
{
    mListSelectionOrSpeechKey = 0;
    mSelectedButton = -1;
    // The saves are searched for before the selection is copied, and the selection starts on the
    // shown entry so that the list does not scroll as the page opens.
    Quicksave_FindSaves_4D4150();
    sSelectedSavedGameIdx_BB43E8 = sSavedGameToLoadIdx_BB43FC;
    mCreditsTime = 0;
}

MainMenuNextCam MainMenuController::tLoadGame_Input_4D3EF0(u32 pressed)
{
    if (pressed & Cmd::eBack)
    {
        mStateWord &= ~kMenuSavedGameChosen;
        return Go(kFrontPageCamera, kFrontPageLoadButton);
    }

    // Up and down wait until the list has come to rest, so one press moves one entry and cannot
    // run ahead of the scroll.
    const bool still = sTextYPos_BB43F0 == FixedPoint{};
    const s32 count = sTotalSaveFilesCount_BB43E0;
    s32& selected = sSelectedSavedGameIdx_BB43E8;
    bool moved = false;
    if (pressed & Cmd::eUp)
    {
        if (selected > 0 && still)
        {
            --selected;
            moved = true;
        }
    }
    else if (pressed & Cmd::eDown)
    {
        if (selected < count - 1 && still)
        {
            ++selected;
            moved = true;
        }
    }
    else if (pressed & Cmd::ePageUp)
    {
        // A page step while the list still scrolls goes straight to the first entry; at rest,
        // entry 5 goes to 2 and entry 2 to 0.
        selected = selected < kListPageStep || !still ? 0 : selected - kListPageStep;
        moved = true;
    }
    else if (pressed & Cmd::ePageDown)
    {
        // The counterpart of page up: with 10 saves entry 5 goes to 8, and from entry 7 on, or
        // while the list scrolls, it goes to the last one, 9.
        selected = selected >= count - kListPageStep || !still ? count - 1 : selected + kListPageStep;
        moved = true;
    }
    if (moved)
    {
        PlayMoveSound();
    }

    if (!(pressed & Cmd::eConfirm))
    {
        return kStay;
    }
    // With nothing to load, confirm acts as Back and returns to the load button of the front page.
    if (count <= 0)
    {
        mStateWord &= ~kMenuSavedGameChosen;
        return Go(kFrontPageCamera, kFrontPageLoadButton);
    }
    // Takes the shown entry and not the selected one, so during a scroll the game that loads is
    // the one the list has reached.
    const s32 shown = sSavedGameToLoadIdx_BB43FC;
    // A file the reader refuses leaves the page and the image as they were.
    if (shown < 0 || shown >= count ||
        !Quicksave_ReadSaveFile(sSaveFileRecords_BB31D8[shown].mName, sActiveQuicksaveData_BAF7F8))
    {
        return kStay;
    }
    // Set only after the image was read, because LoadNewGame_Update restores whatever image is
    // active without checking it again.
    mStateWord |= kMenuSavedGameChosen;
    return Go(kStartGameCamera, -1);
}

void MainMenuController::tLoadGame_Render_4D44D0(PrimHeader** ppOt)
{
    // One glyph numbering for the whole page, so that no glyph is drawn twice in a frame.
    s32 primIndex = 0;
    // The drawing gets both indices and the scroll offset by address, so the shown entry can
    // follow the selection as the list is drawn.
    MainMenu_DrawScrollingList(ppOt, &sSavedGameToLoadIdx_BB43FC, &sSelectedSavedGameIdx_BB43E8,
                               sTotalSaveFilesCount_BB43E0, &sTextYPos_BB43F0, &dword_BB43E4,
                               reinterpret_cast<const char*>(sSaveFileRecords_BB31D8), &mMenuFont, &primIndex);
    if (sTotalSaveFilesCount_BB43E0 <= 0)
    {
        MainMenu_DrawShadowedText(ppOt, &mMenuFont, kNoSavedGames, kNoSavedGamesX, kNoSavedGamesY, 255, 218, 140,
                                  &primIndex);
    }
    for (const MainMenuText& line : kMainMenuLoadGameTexts)
    {
        DrawMenuText_4D20D0(&line, ppOt, &mMenuFont, &primIndex, 1);
    }
}

void MainMenuController::tLoadGame_Unload_4D4360()
{
    sub_4A2D40();
    // Leaving with Back skips this, so the menu keeps its animations for the front page.
    if (mStateWord & kMenuSavedGameChosen)
    {
        // The game takes the memory; the speaker keeps what it shows until the controller goes.
        for (s32 slot = 0; slot < kSlotCount; ++slot)
        {
            // The slot whose resource the speaker's animation is using is passed over, since
            // releasing it would leave him drawing from freed data.
            if (mResources[slot] && !(mSpeakerReady && mAnimation.mAnimRes == mResources[slot]))
            {
                ReleaseSlot(slot);
            }
        }
    }
}

// ---- The list pages ---------------------------------------------------------------------------

u32 MainMenuController::ListCommands(u32 pressed)
{
    const u32 held = Input().mPads[sCurrentControllerIndex_5C1BBE].mHeld;
    if (held && held == mLastHeldInput)
    {
        if (--mRepeatCountdown <= 0)
        {
            mRepeatCountdown = kRepeatFrames;
            // The whole held mask is returned and not just the directions, so every button that is
            // down repeats together.
            return pressed | held;
        }
        return pressed;
    }
    mRepeatCountdown = kRepeatDelayFrames;
    mLastHeldInput = held;
    return pressed;
}

MainMenuNextCam MainMenuController::Page_FMV_Level_Update_4D4AB0(u32 pressed)
{
    // Both cheat switches are cleared while the page runs, so neither is still on when the page is
    // left.
    sEnableCheatFMV_5C1BEC = 0;
    sEnableCheatLevelSelect_5C1BEE = 0;
    // While a movie is referenced the page takes no input and leaves the repeat countdown where it
    // is.
    if (sMovie_ref_count_BB4AE4 > 0)
    {
        return kStay;
    }

    const u32 commands = ListCommands(pressed);
    const s32 count = sMenuItemCount_561538;
    s16& selection = mListSelectionOrSpeechKey;
    // The selection moves only when the scroll is at rest. Back and confirm below are read at any
    // time.
    if (mListOffset == FixedPoint{})
    {
        StepListSelection(selection, count, commands);
        if (commands & Cmd::ePageUp)
        {
            // From entry 5 to 2, and from 3 or less to 0.
            selection = static_cast<s16>(selection > kListPageStep ? selection - kListPageStep : 0);
            PlayMoveSound();
        }
        else if (commands & Cmd::ePageDown)
        {
            selection = static_cast<s16>(selection < count - kListPageStep ? selection + kListPageStep : count - 1);
            PlayMoveSound();
        }
    }

    if (commands & Cmd::eBack)
    {
        // An entry chosen earlier must not turn the next new game into a level-select start.
        mStateWord &= ~kMenuLevelSelectStart;
        return Go(kFrontPageCamera, 0);
    }
    if (!(commands & Cmd::eConfirm))
    {
        return kStay;
    }
    // Also catches an empty list, where a count of 0 makes every selection too large.
    if (!pDemosOrFmvs_BB4414 || selection < 0 || selection >= count)
    {
        LOG_ERROR("The list has no entry " << selection << " to start");
        return kStay;
    }
    const MainMenuListEntry& entry = pDemosOrFmvs_BB4414[selection];

    // One page serves two lists: with the movie mode off, the entries are level-select starts.
    if (!mMovieListMode)
    {
        // LoadNewGame_Update makes the same lookup later; refusing here keeps the player on the
        // list with the entry still selected.
        if (!LevelSelectPath(entry.mLevel, entry.mPath))
        {
            return kStay;
        }
        mStateWord |= kMenuLevelSelectStart;
        mLevelSelectStart[kStartLevel] = entry.mLevel;
        mLevelSelectStart[kStartPath] = entry.mPath;
        mLevelSelectStart[kStartCamera] = entry.mCamera;
        mLevelSelectStart[kStartX] = entry.mX;
        mLevelSelectStart[kStartY] = entry.mY;
        // In the level list the number field carries the scale code, -1 or -2.
        mLevelSelectStart[kStartScale] = entry.mNumber;
        return Go(kStartGameCamera, -1);
    }

    // The credits ask for no page: the map is sent to the credits level directly, and
    // UpdateCredits takes it from camera 1 onwards.
    if (entry.mNumber == kCreditsEntry)
    {
        sDoesCreditsControllerExist_5C1B90 = 1;
        mCreditsCamera = 1;
        // Camera 1 gets its full 160 frames before the first advance.
        mCreditsTime = static_cast<s32>(sGnFrame_5C1B84) + kCreditsFrames;
        gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(kCreditsLevel), kCreditsPathOne, 1,
                                        CameraSwapEffects::eInstantChange_0, 0, 0);
        return kStay;
    }

    // A negative number is refused before the cast to u16, which would turn it into a large record
    // number.
    const FmvInfo* record = entry.mNumber >= 0
                                ? Path_Get_FMV_Record_460F70(static_cast<LevelIds>(entry.mLevel),
                                                             static_cast<u16>(entry.mNumber))
                                : nullptr;
    if (!record || !record->fmvFileName)
    {
        LOG_ERROR("Level " << entry.mLevel << " has no record of movie " << entry.mNumber << ": it is not played");
        return kStay;
    }
    // Chosen with the confirm key, the movie starts at once: it is not skipped by that key.
    PlayMovieToEnd(record->fmvFileName, record, entry.mLevel, false);
    stru_5C3110.Free_433130();
    RedrawAfterMovie();
    return kStay;
}

void MainMenuController::t_Unload_JexSpeak_Res_4D49F0()
{
    ReleaseSlot(kSlotJexSpeak);
}

void MainMenuController::t_Load_JexSpeak_Res_4D4A20()
{
    ResourceManager::Reclaim_Memory_49C470(0);
    // The 0 asks without taking a reference; the one that the slot keeps is taken below, and only
    // if the slot is empty.
    if (!ResourceManager::GetLoadedResource_49C2A0(kAnim, kJexSpeakResource, 0, 0))
    {
        ResourceManager::LoadResourceFile_49C170(kJexSpeakFile, nullptr);
    }
    if (!mResources[kSlotJexSpeak])
    {
        mResources[kSlotJexSpeak] = ResourceManager::GetLoadedResource_49C2A0(kAnim, kJexSpeakResource, 1, 0);
    }
    // Both list modes are switched off on the way out, so the next list page has to set the one it
    // wants.
    mMovieListMode = 0;
    mLevelSelectMode = 0;
}

MainMenuNextCam MainMenuController::DemoSelect_Update_4D0E10(u32 pressed)
{
    // Cleared on each update and set again only on confirm, so leaving with Back never leaves a
    // demo marked as chosen.
    gAttract_5C1BA0 = 0;
    gIsDemoStartedManually_5C1B9C = 0;

    const u32 commands = ListCommands(pressed);
    const s32 count = sMenuItemCount_561538;
    s16& selection = mListSelectionOrSpeechKey;
    if (mListOffset == FixedPoint{})
    {
        StepListSelection(selection, count, commands);
        if (commands & Cmd::ePageUp)
        {
            // Unlike the movie page, this one tests for the end first, so a page step that cannot
            // move makes no sound.
            if (selection > 0)
            {
                selection = static_cast<s16>(selection > kListPageStep ? selection - kListPageStep : 0);
                PlayMoveSound();
            }
        }
        else if (commands & Cmd::ePageDown)
        {
            if (selection < count - 1)
            {
                // With the 23 demos, entry 18 goes to 21, and entries 19 to 21 go to the last one,
                // 22.
                selection =
                    static_cast<s16>(selection + kListPageStep < count - 1 ? selection + kListPageStep : count - 1);
                PlayMoveSound();
            }
        }
    }

    if (commands & Cmd::eBack)
    {
        return Go(kOptionsCamera, kOptionsDemosButton);
    }
    if (commands & Cmd::eConfirm)
    {
        // Tells LoadDemo_Update to use the chosen index and not the idle one, and to return to
        // this list if the demo cannot start.
        gIsDemoStartedManually_5C1B9C = 1;
        sDemoIdChosenFromDemoMenu_5C1B9E = selection;
        return Go(kStartDemoCamera, -1);
    }
    return kStay;
}

void MainMenuController::Demo_And_FMV_List_Render_4D4F30(PrimHeader** ppOt)
{
    // Nothing shows during the credits, nor on the frame after them.
    const s16 creditsBefore = word_BB4418;
    // Stored before the early return, so the value is renewed on every frame, including those on
    // which nothing is drawn.
    word_BB4418 = sDoesCreditsControllerExist_5C1B90;
    if (creditsBefore)
    {
        return;
    }

    s16& selection = mListSelectionOrSpeechKey;
    // A selection changed in the middle of a scroll is set back to the shown entry, so that the
    // rows never jump.
    if (selection != mListShownEntry && mListOffset != FixedPoint{})
    {
        selection = mListShownEntry;
    }
    else if (selection > mListShownEntry)
    {
        // One entry on starts the rows 26 lower. The step right below already takes off 6, so the
        // new entry is first drawn at y 137 and slides up to 117.
        mListOffset = FP_FromInteger(kListRowHeight);
        mListSpeed = FP_FromInteger(kListScrollSpeed);
        mListShownEntry = selection;
    }
    else if (selection < mListShownEntry)
    {
        // One entry back mirrors this: the rows start 26 higher and slide down. A page step
        // scrolls by one row height too, however many entries it skips.
        mListOffset = FP_FromInteger(-kListRowHeight);
        mListSpeed = FP_FromInteger(kListScrollSpeed);
        mListShownEntry = selection;
    }
    ScrollTowardsRest(mListOffset, mListSpeed);

    // Shared by all the text of the page, so that each glyph gets a primitive of its own in this
    // frame.
    s32 primIndex = 0;
    for (const MainMenuText& line : kListPageTexts)
    {
        DrawMenuText_4D20D0(&line, ppOt, &mMenuFont, &primIndex, 1);
    }

    // Adding a half rounds the offset to the nearest whole pixel, so 8.6 draws at 9.
    const s32 scrollY = FP_GetExponent(mListOffset + FP_FromDouble(0.5));
    for (s32 row = kListFirstRow; row <= kListLastRow; ++row)
    {
        const s32 entry = mListShownEntry + row;
        // Near the ends of the list some of the four rows have no entry: with entry 0 shown, the
        // two rows above it stay blank.
        if (!pDemosOrFmvs_BB4414 || entry < 0 || entry >= sMenuItemCount_561538 || !pDemosOrFmvs_BB4414[entry].mTitle)
        {
            continue;
        }
        const char* title = pDemosOrFmvs_BB4414[entry].mTitle;
        const s32 width = mMenuFont.MeasureWidth_4336C0(title, FP_FromInteger(1));
        // A title 100 wide starts at (368 - 100) / 2 = 134. Wide titles use a fixed x, since
        // centring would push their start towards or past the left edge.
        const s32 x = width < kMainMenuListWideName ? (kMainMenuListScreenWidth - width) / 2 : kMainMenuListWideNameX;
        const s32 y = kListCentreY + kListRowHeight * row + scrollY;
        const bool shown = row == 0;
        MainMenu_DrawShadowedText(ppOt, &mMenuFont, title, x, y, shown ? 255 : 210, shown ? 218 : 150,
                                  shown ? 140 : 80, &primIndex);
    }
}

// ---- Start a demo -----------------------------------------------------------------------------

bool MainMenuController::remove_ISO9660_Suffix_4D1660(char* out, std::size_t outSize, const char* in)
{
    return PSX_CD_Normalize_FileName_4FAD90(out, in, outSize);
}

char MainMenuController::checkIfDemoFileExists_4D1430(const char* name)
{
    // A null name counts as a missing file.
    if (!name)
    {
        return 0;
    }
    // Where the level loader opens an archive: under the "levels" folder or beside it, in the two
    // disc folders or the working directory.
    const std::string candidates[] = {std::string("levels") + name, std::string(name)};
    for (const std::string& candidate : candidates)
    {
        const char* disc = candidate.c_str();
        char file[kCdMaxNormalizedNameLength + 1] = {};
        // The leading backslash is dropped because the folders are put in front of the name below.
        // A name that cannot be normalized into the buffer just moves on to the next candidate.
        if (!remove_ISO9660_Suffix_4D1660(file, sizeof(file), disc[0] == '\\' ? disc + 1 : disc))
        {
            continue;
        }
        const std::string places[] = {std::string(PSX_CD_GetEmulationPath(1)) + file,
                                      std::string(PSX_CD_GetEmulationPath(2)) + file, std::string(file)};
        for (const std::string& place : places)
        {
            std::error_code error;
            // The overload with an error code returns false for a path that cannot be examined,
            // where the other one would throw.
            if (std::filesystem::is_regular_file(ResolvePath(place), error))
            {
                return 1;
            }
        }
    }
    return 0;
}

MainMenuNextCam MainMenuController::LoadDemo_Update_4D1040(u32 /*pressed*/)
{
    // The first update only arms the start, so the page is on screen before the file checks and
    // the restore hold up the game.
    if (!(mStateWord & kMenuStartArmed))
    {
        mStateWord |= kMenuStartArmed;
        return kStay;
    }

    const bool chosen = gIsDemoStartedManually_5C1B9C != 0;
    s32 demo = chosen ? sDemoIdChosenFromDemoMenu_5C1B9E : sCurrentDemoIdForIdlingDemoPlayback_5C1BA2;
    // An index outside the list falls back to the first demo, so the table access below stays in
    // range.
    if (demo < 0 || demo >= kMainMenuDemoListCount)
    {
        demo = 0;
    }
    const MainMenuListEntry& entry = sMainMenuDemoList[demo];
    // Where a failed start leads: back to the demo list if the player chose the demo, else to the
    // front page.
    const MainMenuNextCam givenUp = Go(chosen ? kDemoListCamera : kFrontPageCamera, 0);

    const LevelIds level = static_cast<LevelIds>(entry.mLevel);
    const char* archive = Path_Get_Lvl_Name(level);
    if (!archive)
    {
        // The idle time starts again from 0, so the front page does not set off the same failing
        // demo at once.
        mIdleCounter = 0;
        return givenUp;
    }
    const std::string attractArchive = std::string("ATTRACT") + archive;
    // Either the level's own archive or one with the ATTRACT prefix is enough. While both are
    // missing the blocking message is shown again and again, and each pass looks for the files
    // anew, until one turns up or the message returns false.
    while (!checkIfDemoFileExists_4D1430(archive) && !checkIfDemoFileExists_4D1430(attractArchive.c_str()))
    {
        sLevelId_dword_5CA408 = entry.mLevel;
        if (!Display_Full_Screen_Message_Blocking_465820(Path_Get_Disc_Number(level), MessageType::eSkipDemo_2))
        {
            mIdleCounter = 0;
            return givenUp;
        }
    }

    // Read before anything is torn down: a demo whose image the reader refuses is given up as one
    // without its level, the image as it was.
    char imageFile[16] = {};
    // The number is padded to four digits: 27 gives ATTR0027.SAV, 12 characters and the ending
    // zero, which fits the 16 bytes.
    std::snprintf(imageFile, sizeof(imageFile), "ATTR%04d.SAV", entry.mNumber);
    if (!Quicksave_ReadArchiveImage(imageFile, sActiveQuicksaveData_BAF7F8))
    {
        mIdleCounter = 0;
        return givenUp;
    }

    // Only a hero made by this call is moved to the origin; one that existed before keeps his
    // place until the restore.
    if (Jex* hero = LeaveMenu(false))
    {
        hero->mPosX = FixedPoint{};
        hero->mPosY = FixedPoint{};
    }
    gAttract_5C1BA0 = 1;
    // The idle demos advance only once one is really about to start, so a demo given up above is
    // tried again next time. After index 22 the turn goes back to 0.
    if (!chosen)
    {
        const s32 next = demo + 1;
        sCurrentDemoIdForIdlingDemoPlayback_5C1BA2 = static_cast<u8>(next >= kMainMenuDemoListCount ? 0 : next);
    }
    if (chosen)
    {
        // Has to come after the image is read, which would overwrite it, and before the restore,
        // which uses it.
        PutU32(sActiveQuicksaveData_BAF7F8 + kQuicksaveObjectCountOffset, kObjectCountOfChosenDemo);
    }
    // The restore clears the object list, this controller with it: nothing of it is touched after.
    Quicksave_LoadActive_4C9170();
    return kStay;
}

// ---- Credits ----------------------------------------------------------------------------------

void MainMenuController::UpdateCredits()
{
    // Reads the held buttons and not new presses, so Back that is already down when the credits
    // begin ends them at once.
    if (Input().mPads[sCurrentControllerIndex_5C1BBE].mHeld & Cmd::eBack)
    {
        // Cleared along with the camera change; the list's render then skips one more frame by its
        // own copy of the flag.
        sDoesCreditsControllerExist_5C1B90 = 0;
        gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(kMenuLevel), kMenuPath, kMovieListCamera,
                                        CameraSwapEffects::eInstantChange_0, 0, 0);
        return;
    }
    if (static_cast<s32>(sGnFrame_5C1B84) < mCreditsTime)
    {
        return;
    }
    ++mCreditsCamera;
    // Counted from the current frame and not from the old deadline, so a late update does not
    // shorten the next camera's time.
    mCreditsTime = static_cast<s32>(sGnFrame_5C1B84) + kCreditsFrames;
    const LevelIds credits = static_cast<LevelIds>(kCreditsLevel);
    // The path that the map is on decides which limit applies, because the camera number alone
    // does not tell the two paths apart.
    if (gMap_5C3030.currentPath == kCreditsPathTwo)
    {
        if (mCreditsCamera > kCreditsPathTwoCameras)
        {
            // Path two ends by going round to path one: after camera 22 the count starts again at
            // 1.
            mCreditsCamera = 1;
            gMap_5C3030.SetActiveCam_480D30(credits, kCreditsPathOne, 1, CameraSwapEffects::eBottomToTop_3, 0, 0);
        }
        else
        {
            gMap_5C3030.SetActiveCam_480D30(credits, kCreditsPathTwo, static_cast<s16>(mCreditsCamera),
                                            CameraSwapEffects::eBottomToTop_3, 0, 0);
        }
        return;
    }
    // Path one ends the credits: the step from camera 36 to 37 clears the flag and returns to the
    // movie list.
    if (mCreditsCamera > kCreditsPathOneCameras)
    {
        sDoesCreditsControllerExist_5C1B90 = 0;
        gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(kMenuLevel), kMenuPath, kMovieListCamera,
                                        CameraSwapEffects::eInstantChange_0, 0, 0);
        return;
    }
    gMap_5C3030.SetActiveCam_480D30(credits, kCreditsPathOne, static_cast<s16>(mCreditsCamera),
                                    CameraSwapEffects::eBottomToTop_3, 0, 0);
}

// ---- The pages no camera shows ----------------------------------------------------------------

MainMenuNextCam MainMenuController::PSX_Gamemode_Selection_Update_4D48C0(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

MainMenuNextCam MainMenuController::PSX_Cooperative_Mode_Update_4D49B0(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}
