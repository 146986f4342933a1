/*
 * Turns raw pad words into changes of global switches, a two-step teleport or a movie.
 * Update_415780 drives it: it finishes last frame's teleport, handles flight, prints the position,
 * builds mInput from the other controller and then calls one menu through sQwCheat_FnTable_550F50,
 * which acts on that mInput. Flight, teleport target and movie index live in globals, menu state
 * in the object. The two halves of a teleport are tied together by eTeleportPending. Printed
 * sections add to mTextLines, which tells the last step whether the screen needs redrawing.
 */
#include "Menus/QwCheat.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoTypes.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameMain.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Renderer/DebugFont.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/Movie.hpp"

#include <cstdarg>
#include <cstdio>

s16 sQwCheat_FlyingEnabled_5C2C08 = 0;
s16 gInfiniteGrenades_5C1BDE = 0;
s16 sTweakX_5C1BD0 = 0;
s16 sTweakY_5C1BD4 = 0;
u8 sQwCheat_ShowAI_Info_5C1BD8 = 0;
u8 sQwCheat_AlwaysShow_5BC000 = 0;
// The three start at 0, and the camera test refuses 0, so a target has to be chosen or copied
// before the first teleport.
s16 sTeleport_Level_550F5C = 0;
s16 sTeleport_Path_550F5E = 0;
s16 sTeleport_Cam_550F60 = 0;
s16 sQwCheat_MovieSelectIdx_5BBFF0 = 0;
u32 sQwCheat_PrevDebugInput_5BBFF4 = 0;
s32 sQwCheat_DebugInputDelay_550FA8 = 0;
u8 sScreenshotOnNextFrame_5BC008 = 0;
s16 sDoorsOpen_5C1BE6 = 0;

QwCheatProperty QwCheatProperties_5BBF78[kQwCheatPropertyCount] = {};

// Indexed by mMenuIndex: 0 is the teleport menu, 1 the movie menu. Update_415780 wraps and tests
// the index against a literal 2, so another menu needs a change in both places.
QwCheatMenuFn sQwCheat_FnTable_550F50[2] = {&QwCheat::Menu_Teleport_415E20, &QwCheat::Menu_Movies_416000};

// Ids 0 to 16, the same range in which kHighestLevel keeps the level keys.
const char* const sTeleportLevelNameTable_550F64[kTeleportLevelNameCount] = {
    "Start Screen", "Level 1",  "Level 2",  "Level 3",  "Level 4",  "Level 5",  "Level 6",  "Level 7", "Level 8",
    "Level 9",      "Level 10", "Level 11", "Level 12", "Level 13", "Level 14", "Level 15", "Credits",
};

namespace {

constexpr s32 kDebugStrBufferSize = 1024;
constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;
constexpr s32 kPositionLines = 6;
constexpr s32 kMenuChoiceLines = 4;
constexpr s32 kMenuLines = 6;
// The same number that the fly toggle gives eJex_69.
constexpr s16 kHeroTeleportMotion = 3;
constexpr s16 kMovieIdNone = 0;
constexpr s16 kFirstMovieIndex = 1;

bool LevelInTables(s32 level)
{
    return level >= 0 && level < kLevelCount;
}

const char* LevelPrefix(s32 level)
{
    // A level outside the tables and a missing prefix both end as an empty text, because the
    // result goes straight into a %s.
    const char* prefix = LevelInTables(level) ? Path_Get_Lvl_Prefix(static_cast<LevelIds>(level)) : nullptr;
    return prefix ? prefix : "";
}

// Null while only the placeholder stands in for him.
Jex* ActualHero()
{
    Jex* hero = sActiveHero_5C1B68;
    return hero && hero != spJex_554D5C ? hero : nullptr;
}

BaseZaduzGameObject* ControlledLiving()
{
    BaseGameObject* controlled = sControlledCharacter_5C1B8C;
    // The flag has to be tested before the static_cast below, which checks nothing at run time.
    if (!controlled || !controlled->mFlags.Get(BaseGameObject::kIsZaduzObject))
    {
        return nullptr;
    }
    return static_cast<BaseZaduzGameObject*>(controlled);
}

// Off its platform, falls measured from where it is now.
void DetachControlled()
{
    if (BaseZaduzGameObject* living = ControlledLiving())
    {
        living->vOnTrapDoorOpen();
        living->mLastLineY = living->mPosY;
    }
}

// Acts only when the hero himself is controlled; while another object is controlled, his flags
// stay as they are.
void SoftLandingIfHeroControlled()
{
    Jex* hero = ActualHero();
    if (hero && sControlledCharacter_5C1B8C == hero)
    {
        hero->mJexFlags |= Jex::eSoftLanding;
    }
}

// The movie record at the index, or null when the level or the index has none.
FmvInfo* MovieRecordAt(s16 index)
{
    const s16 level = gMap_5C3030.currentLevel;
    // The range test has to precede the casts: an index of -1 would turn into 65535 as u16.
    if (!LevelInTables(level) || index < 0 || index >= kMovieRecordsPerLevel)
    {
        return nullptr;
    }
    return Path_Get_FMV_Record_460F70(static_cast<LevelIds>(level), static_cast<u16>(index));
}

} // namespace

bool QwCheat_TeleportTargetValid(s16 level, s16 path, s16 camera)
{
    // The camera is tested first, so level 3, path 1, camera 0 is refused without looking up the
    // path.
    return camera >= 1 && camera <= QwCheat::kHighestCamera && LevelHasPath(level, path);
}

void QwCheat_SaveScreenshot_415550()
{
    NOT_IMPLEMENTED();
}

void QwCheat::ctor_4153C0()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    SetType(MivoTypes::eDebugHelper_19);
    mTextLines = 0;
    // Index 0 with cleared flags means that the menu starts hidden and opens on the teleport page.
    mMenuIndex = 0;
    mMenuSelection = 0;
    mInput = 0;
    mDebugFlags = 0;

    // Takes seven of the ten entries. They are appended, so ClearProperties_415390 has to run
    // before a second construction, or the same names are entered again.
    AddPropertyEntry("Doors Open ", QwCheatValueType::eCount_4, &sDoorsOpen_5C1BE6);
    AddPropertyEntry("Tweak X ", QwCheatValueType::eOffset_6, &sTweakX_5C1BD0);
    AddPropertyEntry("Tweak Y ", QwCheatValueType::eOffset_6, &sTweakY_5C1BD4);
    AddPropertyEntry("RescuedTalleks ", QwCheatValueType::eCount_4, &sRescuedTalleks_5C1BC2);
    AddPropertyEntry("Visited Ossiworks ", QwCheatValueType::eFlag_1, &sVisitedOssiworks_5C1C02);
    AddPropertyEntry("Visited Barracks ", QwCheatValueType::eFlag_1, &sVisitedBarracks_5C1C04);
    AddPropertyEntry("Visited Parcelo Ender ", QwCheatValueType::eFlag_1, &sVisitedParceloEnder_5C1C06);

    // Last: the overlay is on whatever the command line said.
    sCommandLine_QwCheatEnabled_5CA4B5 = 1;
}

void QwCheat::dtor_415530()
{
}

void QwCheat::vdtor_415500()
{
    dtor_415530();
}

void QwCheat::ClearProperties_415390()
{
    for (QwCheatProperty& entry : QwCheatProperties_5BBF78)
    {
        // A null name is what marks an entry as free for AddPropertyEntry.
        entry = {};
    }
}

void QwCheat::AddPropertyEntry(const char* name, QwCheatValueType type, QwCheatValue value)
{
    for (QwCheatProperty& entry : QwCheatProperties_5BBF78)
    {
        if (!entry.mName)
        {
            entry = {name, type, value};
            return;
        }
    }
}

void QwCheat::DebugStr_4F5560(const char* format, ...)
{
    char buffer[kDebugStrBufferSize] = {};
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters and still ends in a null.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // Passed as an argument and not as the format, so a percent sign in the finished text, for
    // instance from a file name, is printed as it is.
    DebugFont_Printf_4F8B60(0, "%s", buffer);
}

// The order of the steps matters: the teleport is finished before the keys are read, and mInput is
// complete before a menu uses it. With the overlay disabled nothing runs, so a pending teleport
// waits too.
void QwCheat::Update_415780()
{
    if (!sCommandLine_QwCheatEnabled_5CA4B5)
    {
        return;
    }

    // 1.
    if (sScreenshotOnNextFrame_5BC008)
    {
        QwCheat_SaveScreenshot_415550();
    }
    // Counted afresh each update; the sections below add to it.
    mTextLines = 0;
    // The two references are always different pads: any nonzero controller index picks pad 1 for
    // playing and pad 0 for the menus.
    const InputObject::PadRecord& playing = Input().mPads[sCurrentControllerIndex_5C1BBE ? 1 : 0];
    const InputObject::PadRecord& second = Input().mPads[sCurrentControllerIndex_5C1BBE ? 0 : 1];
    const u32 playingPressed = playing.mPressed;

    // 2. The teleport asked for last frame: the map has changed the camera since.
    if (mDebugFlags & eTeleportPending)
    {
        // Cleared before the hero is looked up, so without an actual hero the request is dropped
        // and not tried again.
        mDebugFlags &= static_cast<u16>(~eTeleportPending);
        if (Jex* hero = ActualHero())
        {
            PSX_Point corner = {};
            gMap_5C3030.GetCurrentCamCoords_480680(&corner);
            // With the camera corner at 1000,480 the hero lands at 1184,540.
            hero->mPosX = FP_FromInteger(corner.x + kTeleportOffsetX);
            hero->mPosY = FP_FromInteger(corner.y + kTeleportOffsetY);
            hero->mCurrentMotion = kHeroTeleportMotion;
            hero->mJexFlags |= Jex::eSoftLanding;
            hero->mLevelId = sTeleport_Level_550F5C;
            hero->mPathId = sTeleport_Path_550F5E;
            // Ends the flight that Menu_Teleport_415E20 switched on for the camera change. The
            // soft landing above and the new fall start below cover the drop that follows.
            sQwCheat_FlyingEnabled_5C2C08 = 0;
            DetachControlled();
            mDebugFlags &= static_cast<u16>(~eMenuShown);
        }
    }

    // 3.
    const s16 level = gMap_5C3030.currentLevel;
    // Flight can be toggled only with an actual hero and on a level other than 0 and -1.
    if (level != 0 && level != -1 && ActualHero() && (playingPressed & kPadFly))
    {
        sQwCheat_FlyingEnabled_5C2C08 = sQwCheat_FlyingEnabled_5C2C08 ? 0 : 1;
        // Leaving flight: the landing is softened and the fall is measured from the present
        // height, so the height flown does not count as a fall.
        if (!sQwCheat_FlyingEnabled_5C2C08)
        {
            SoftLandingIfHeroControlled();
            DetachControlled();
        }
        // Switched off on both entering and leaving flight; it has to be asked for again while
        // flying.
        sQwCheat_ShowAI_Info_5C1BD8 = 0;
        if (BaseZaduzGameObject* living = ControlledLiving())
        {
            // The motion number to set depends on the creature's type, and types not named here
            // keep the motion they have. This runs in both directions of the toggle.
            switch (living->Type())
            {
                case MivoTypes::eBostrel_67:
                case MivoTypes::eGrox_125:
                    living->mCurrentMotion = 7;
                    break;
                case MivoTypes::eJex_69:
                    living->mCurrentMotion = 3;
                    break;
                case MivoTypes::eVorn_112:
                    living->mCurrentMotion = 8;
                    break;
                default:
                    break;
            }
        }
    }

    // 4.
    if (sQwCheat_FlyingEnabled_5C2C08 || sQwCheat_ShowAI_Info_5C1BD8 || sQwCheat_AlwaysShow_5BC000)
    {
        DebugStr_4F5560("\n%sP%dC%d gnframe=%5d", LevelPrefix(level), gMap_5C3030.currentPath,
                        gMap_5C3030.currentCamera, static_cast<s32>(sGnFrame_5C1B84));
        // Without an actual hero the position is printed as 0,0.
        const Jex* hero = ActualHero();
        const s32 heroX = hero ? FP_GetExponent(hero->mPosX) : 0;
        const s32 heroY = hero ? FP_GetExponent(hero->mPosY) : 0;
        DebugStr_4F5560("\nheroxy=%4d,%4d", heroX, heroY);
        mTextLines = kPositionLines;
        if (sQwCheat_FlyingEnabled_5C2C08)
        {
            // Both display switches answer only during flight, so a position display left on can
            // be switched off again only after flight is turned back on.
            if (playingPressed & kPadToggleBrains)
            {
                sQwCheat_ShowAI_Info_5C1BD8 = sQwCheat_ShowAI_Info_5C1BD8 ? 0 : 1;
            }
            if (playingPressed & kPadMenuChoice)
            {
                sQwCheat_AlwaysShow_5BC000 = sQwCheat_AlwaysShow_5BC000 ? 0 : 1;
            }
            // Repeated every flying frame, which keeps the fall start at the current height
            // however the flight ends.
            SoftLandingIfHeroControlled();
            DetachControlled();
        }
    }

    // 5. Auto-repeat of a held word: after kFirstRepeatDelay frames, then every kRepeatDelay.
    mInput = second.mPressed;
    // Compares the whole held word, so adding or releasing one key starts the wait anew. A word
    // first seen in frame 0 repeats in frame 10, then in 12, 14 and so on. An empty word never
    // repeats.
    if (second.mHeld == sQwCheat_PrevDebugInput_5BBFF4 && sQwCheat_PrevDebugInput_5BBFF4 != 0)
    {
        if (--sQwCheat_DebugInputDelay_550FA8 <= 0)
        {
            // The whole held word replaces the pressed one, so keys held together repeat together.
            mInput = second.mHeld;
            sQwCheat_DebugInputDelay_550FA8 = kRepeatDelay;
        }
    }
    else
    {
        sQwCheat_PrevDebugInput_5BBFF4 = second.mHeld;
        sQwCheat_DebugInputDelay_550FA8 = kFirstRepeatDelay;
    }

    // 6.
    if (mInput & kPadToggleMenu)
    {
        mDebugFlags ^= eMenuShown;
    }

    // 7.
    if (mDebugFlags & eMenuShown)
    {
        // Returns to the teleport page at once, but leaves mMenuSelection alone, so the chooser
        // resumes from its own last choice.
        if (second.mHeld & kPadFly)
        {
            mMenuIndex = 0;
        }
        // While this key is held the arrows choose the page and no menu function runs, so they do
        // not also change the path or a movie. The chosen page takes input after the key is
        // released.
        if (second.mHeld & kPadMenuChoice)
        {
            if (mInput & kPadDown)
            {
                mMenuSelection++;
            }
            if (mInput & kPadUp)
            {
                mMenuSelection--;
            }
            // Wraps at both ends: up from 0 gives -1 and then 1, down from 1 gives 2 and then 0.
            if (mMenuSelection < 0)
            {
                mMenuSelection = 1;
            }
            else if (mMenuSelection >= 2)
            {
                mMenuSelection = 0;
            }
            mMenuIndex = mMenuSelection;
            mTextLines += kMenuChoiceLines;
        }
        else if (mMenuIndex >= 0 && mMenuIndex < 2)
        {
            (this->*sQwCheat_FnTable_550F50[mMenuIndex])();
        }
    }

    // 8.
    if (mTextLines != 0 && pScreenManager_5BB5F4)
    {
        // Covers the full drawing area, whatever the number of lines; only a count of 0 skips it.
        pScreenManager_5BB5F4->InvalidateRect_40EC10(0, 0, kScreenWidth, kScreenHeight);
    }
}

void QwCheat::Menu_Teleport_415E20()
{
    // The text is printed before the keys are handled, so a change made now is shown in the next
    // update.
    const s16 shownLevel = sTeleport_Level_550F5C;
    const char* levelName =
        shownLevel >= 0 && shownLevel < kTeleportLevelNameCount ? sTeleportLevelNameTable_550F64[shownLevel] : "";
    DebugStr_4F5560("\n[Teleport]\n");
    DebugStr_4F5560("Level (1,2):         %s\n", levelName);
    DebugStr_4F5560("Path    (Up/Down):   %d\n", sTeleport_Path_550F5E);
    DebugStr_4F5560("Camera (Left/Right): %d\n", sTeleport_Cam_550F60);
    DebugStr_4F5560("Teleport = Enter Reset = Alt\n");
    mTextLines += kMenuLines;

    // One action per update: with several keys down the first match in this chain wins, level keys
    // before arrows and teleport last.
    if (mInput & kPadLevelDown)
    {
        if (sTeleport_Level_550F5C > 0)
        {
            sTeleport_Level_550F5C--;
        }
    }
    else if (mInput & kPadLevelUp)
    {
        if (sTeleport_Level_550F5C < kHighestLevel)
        {
            sTeleport_Level_550F5C++;
        }
    }
    else if (mInput & kPadUp)
    {
        // Path and camera have no upper limit while being edited; an impossible value is caught
        // when the teleport is asked for.
        sTeleport_Path_550F5E++;
    }
    else if (mInput & kPadDown)
    {
        if (sTeleport_Path_550F5E > 1)
        {
            sTeleport_Path_550F5E--;
        }
    }
    else if (mInput & kPadLeft)
    {
        // Left stops at 1, though a camera still at its starting 0 stays there until right is
        // pressed.
        if (sTeleport_Cam_550F60 > 1)
        {
            sTeleport_Cam_550F60--;
        }
    }
    else if (mInput & kPadRight)
    {
        sTeleport_Cam_550F60++;
    }
    else if (mInput & kPadCopyWhereAmI)
    {
        sTeleport_Level_550F5C = gMap_5C3030.currentLevel;
        sTeleport_Path_550F5E = gMap_5C3030.currentPath;
        sTeleport_Cam_550F60 = gMap_5C3030.currentCamera;
    }
    else if (mInput & kPadTeleport)
    {
        // A place the level lacks would end in the map's fatal error.
        if (!QwCheat_TeleportTargetValid(sTeleport_Level_550F5C, sTeleport_Path_550F5E, sTeleport_Cam_550F60))
        {
            LOG_WARNING("No teleport to level " << sTeleport_Level_550F5C << " path " << sTeleport_Path_550F5E
                                                << " camera " << sTeleport_Cam_550F60 << ": no such place");
            // Leaves before flight and the pending flag are touched, so a refused teleport changes
            // nothing.
            return;
        }
        // Flight stays on until the next update has placed the hero.
        sQwCheat_FlyingEnabled_5C2C08 = 1;
        gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(sTeleport_Level_550F5C), sTeleport_Path_550F5E,
                                        sTeleport_Cam_550F60, CameraSwapEffects::eInstantChange_0, 0, 0);
        // Makes the next update run the second half, which reads the target level and path from
        // the same globals.
        mDebugFlags |= eTeleportPending;
    }
}

void QwCheat::Menu_Movies_416000()
{
    // Left and right are tested separately, so both together leave the index where it was.
    if (mInput & kPadLeft)
    {
        sQwCheat_MovieSelectIdx_5BBFF0--;
    }
    if (mInput & kPadRight)
    {
        sQwCheat_MovieSelectIdx_5BBFF0++;
    }
    // An index without a record counts as the empty record.
    FmvInfo* record = MovieRecordAt(sQwCheat_MovieSelectIdx_5BBFF0);
    // Stepping past the last record or onto an empty one goes to index 1; so does stepping left
    // from 0, since -1 has no record.
    if (!record || record->fmvParam1 == kMovieIdNone)
    {
        sQwCheat_MovieSelectIdx_5BBFF0 = kFirstMovieIndex;
        // Can still be null, for a level outside the tables, which is why the code below tests it
        // again.
        record = MovieRecordAt(sQwCheat_MovieSelectIdx_5BBFF0);
    }

    if (record)
    {
        if (mInput & kPadDown)
        {
            // Changes the returned record itself, and the line printed below shows the new number
            // at once. A value of 0 equals kMovieIdNone.
            record->fmvParam1--;
        }
        else if (mInput & kPadUp)
        {
            if (!record->fmvFileName)
            {
                LOG_WARNING("Movie " << sQwCheat_MovieSelectIdx_5BBFF0 << " has no file: it is not played");
            }
            else
            {
                u32 position = 0;
                // Only the position is wanted, so the other outputs are passed as null.
                Get_fmvs_sectors_494460(record->fmvFileName, nullptr, nullptr, &position, nullptr, nullptr);
                sLevelId_dword_5CA408 = gMap_5C3030.currentLevel;
                if (Movie* movie = mivo_new<Movie>())
                {
                    // Of the flags only the lowest bit is handed on: 3 gives 1, 2 gives 0. The
                    // overlay keeps no pointer to the movie.
                    movie->ctor_4DFDE0(record->fmvParam1, position, static_cast<s16>(record->fmvFlags & 1),
                                       record->fmvParam2, record->fmvParam3);
                }
            }
        }
    }

    DebugStr_4F5560("\n<- Movie -> %d %d %s \n", sQwCheat_MovieSelectIdx_5BBFF0, record ? record->fmvParam1 : 0,
                    record && record->fmvFileName ? record->fmvFileName : "");
    mTextLines += kMenuLines;
}
