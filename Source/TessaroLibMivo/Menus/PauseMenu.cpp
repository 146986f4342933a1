/*
 * Runs the in-game pause menu as a loop inside one object's update: when pause is pressed and the
 * hero's state permits it, Update_48FD80 does not return until a page clears kRunning. Each pass
 * draws the drawable list, reads input and then calls the update function of mActivePage, a
 * working copy of one of the constant page tables. The pages share the menu cursor, the active
 * quicksave image, the save list and the name being typed, so the save page needs a fresh image
 * before it opens and the load page a fresh list. Beside the menu stand the functions that write
 * and delete save files, and the path restart that rebuilds the game from a block within the
 * quicksave image.
 */
#include "Menus/PauseMenu.hpp"

#include "Animation/AnimResources.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/StringUtils.hpp"
#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hero/EvilFart.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Menus/Quicksave.hpp"
#include "Menus/SaveFileList.hpp"
#include "Platform/FileSystem.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Screen/Text.hpp"
#include "Sound/GameSound.hpp"
#include "Sound/SoundApi.hpp"
#include "Sys/SysMessagePump.hpp"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

// Cleared by the destructor when it still points at the object being destroyed, and cleared early
// when the player quits to the main menu.
PauseMenu* pPauseMenu_5C9300 = nullptr;
// Set when the player accepts the overwrite question and consumed by the next kSaveWriting pass,
// so one answer covers one write.
bool bSaveOverwriteConfirmed = false;

// The page tables are copied into mActivePage when a page opens, so pages can change entries and
// selectedIndex without touching these constants. The fields are the update function, the render
// function, the rows, the highlighted row and the red, green and blue of the quad that darkens the
// game picture.
const PauseMenu::PauseMenuPage sPM_Page_Main_5625A0 = {
    &PauseMenu::Page_Main_Update_4903E0, &PauseMenu::Page_Base_Render_490A50, sPauseMenuMainEntries.data(), 0, 100, 100,
    100};
const PauseMenu::PauseMenuPage sPM_Page_Controls_Actions_5625C0 = {&PauseMenu::Page_ControlsActions_Update_48FA60,
                                                                   &PauseMenu::Page_Base_Render_490A50,
                                                                   sControlActionsPages_55DE40[0],
                                                                   0,
                                                                   100,
                                                                   100,
                                                                   100};
// A selected row of -1 matches no row index, so nothing on this page glows.
const PauseMenu::PauseMenuPage sPM_Page_ReallyQuit_5625E0 = {&PauseMenu::Page_ReallyQuit_Update_490930,
                                                             &PauseMenu::Page_Base_Render_490A50,
                                                             sPauseMenuReallyQuitEntries.data(),
                                                             -1,
                                                             100,
                                                             100,
                                                             100};
const PauseMenu::PauseMenuPage sPM_Page_Status_562600 = {&PauseMenu::Page_Status_Update_4916A0,
                                                         &PauseMenu::Page_Status_Render_491710,
                                                         sPauseMenuStatusEntries.data(),
                                                         0,
                                                         100,
                                                         100,
                                                         100};
// The quad is subtracted from the picture, so 160 leaves the load and save pages darker than the
// 100 used elsewhere: a background value of 200 ends at 40 instead of 100.
const PauseMenu::PauseMenuPage sPM_Page_Load_562620 = {&PauseMenu::Page_Load_Update_490D50,
                                                       &PauseMenu::Page_Load_Render_4910A0,
                                                       sPauseMenuLoadEntries.data(),
                                                       0,
                                                       160,
                                                       160,
                                                       160};
const PauseMenu::PauseMenuPage sPM_Page_Save_562640 = {&PauseMenu::Page_Save_Update_491210,
                                                       &PauseMenu::Page_Save_Render_491660,
                                                       sPauseMenuSaveEntries.data(),
                                                       0,
                                                       160,
                                                       160,
                                                       160};

namespace {

constexpr s32 kFontChars = 256;
constexpr s16 kUpdateDelay = 25;
constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;
// The screen width less a margin of kWideTextX on both sides: 640 - 2 * 16 = 608.
constexpr s32 kWideTextWidth = 608;
constexpr s32 kWideTextX = 16;
constexpr s32 kFormattedTextSize = 128;
constexpr u32 kReclaimBudget = 500000;
constexpr s32 kLoadPageStep = 4;
constexpr s16 kLoadSelectedRow = 2;
constexpr std::size_t kSaveNameBytes = 40;
// Characters of the camera name that are kept when a save name is proposed.
constexpr std::size_t kSaveNameFromCamera = 8;
// The name plus the cursor.
constexpr std::size_t kMaxSaveStringLength = kMaxSaveNameCharacters + 1;

constexpr s32 kFaceX = 180;
constexpr s32 kFaceY = 100;
// Records and resource ids share one index, chosen from the hero's mood in ChooseFace. The file
// list below is just loaded from front to back, and its positions do not follow that index.
constexpr s32 kFaceRecords[3] = {521, 522, 523};
constexpr s32 kFaceResourceIds[3] = {203, 202, 201};
constexpr const char* kFaceFiles[3] = {"EMOHAP.BAN", "EMOANGRY.BAN", "EMONORM.BAN"};
constexpr s16 kMoodNormal = 0;
constexpr s16 kMoodAngry = 3;
constexpr s16 kMoodHappy = 5;

// Motions during which the hero cannot be saved or leave the game: the wells, the hand stone, and
// the destroyer form's start and end.
constexpr s16 kFirstWellMotion = 75;
constexpr s16 kLastWellMotion = 83;
constexpr s16 kHandstoneBeginMotion = 86;
constexpr s16 kToVortaalMotion = 119;
constexpr s16 kEndVortaalMotion = 120;
constexpr u16 kLivingBusy = 0x40;
// The controlled character is being teleported.
constexpr BaseGameObject::Flags kControlledBusy = BaseGameObject::kUpdateDuringCameraSwap;

constexpr u16 kKeyBackspace = 8;
constexpr u16 kKeyEnter = 13;
constexpr u16 kKeyShift = 16;
constexpr u16 kKeyEscape = 27;
// Holds no dot and no slash, so a typed name stays a single file name to which ".sav" is added.
constexpr const char kSaveNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 !-";

constexpr s16 kCloseVolume = 40;
constexpr s32 kClosePitch = 2400;
constexpr s32 kRestartPitch = 3400;
constexpr s16 kPageVolume = 90;

enum Sounds : s32
{
    kSoundMenu = 17,
    kSoundKeyTyped = 26,
    kSoundKeyErased = 28,
    kSoundRefused = 39,
    kSoundMove = 52,
    kSoundPage = 84,
};

void PlayPitched(s32 id, s16 volume, s32 pitch)
{
    SFX_Play_46FBA0(static_cast<SoundEffect>(id), volume, pitch, FP_FromInteger(1));
}

void PlayPlain(s32 id, s16 volume)
{
    SFX_Play_46FA90(static_cast<SoundEffect>(id), volume, FP_FromInteger(1));
}

void PlayPageSound()
{
    PlayPlain(kSoundPage, kPageVolume);
}

void PlayCloseSound()
{
    PlayPitched(kSoundMenu, kCloseVolume, kClosePitch);
}

bool Pressed(u32 bits)
{
    return Input().IsPressed(bits);
}

void PlaceholderAfterConstruction()
{
    NOT_IMPLEMENTED();
}

void PlaceholderOnOpening()
{
    NOT_IMPLEMENTED();
}

// Reads the low byte first whatever the host's byte order, and works at odd addresses: the bytes
// 0x34, 0x12 give 0x1234.
u16 LoadU16(const u8* p)
{
    return static_cast<u16>(p[0] | (p[1] << 8));
}

// Why the restart block of the image cannot rebuild a path, or empty when it can.
std::string RestartBlockFault(const u8* pImage)
{
    // The type is checked before the rest of the record so that a block never filled by a continue
    // point gets its own message instead of a complaint about some field.
    const s16 type = static_cast<s16>(LoadU16(pImage + kQuicksaveRestartJexStateOffset));
    if (type != static_cast<s16>(MivoTypes::eJex_69))
    {
        return "no continue point has been reached (the hero record's type is " + std::to_string(type) + ")";
    }
    const std::string heroFault = Quicksave_HeroRecordFault(pImage + kQuicksaveRestartJexStateOffset);
    if (!heroFault.empty())
    {
        return heroFault;
    }
    // The hero record is sound by now, so what remains is whether the world info names a place
    // that can be loaded; its answer, empty or not, becomes the result.
    return Quicksave_WorldInfoPlaceFault(pImage + kQuicksaveRestartWorldInfoOffset);
}

std::string SaveFileName(const char* name)
{
    return std::string(name) + ".sav";
}

} // namespace

std::string PauseMenu_SaveFilePath(const char* name)
{
    return ResolvePath(SaveFileName(name));
}

bool PauseMenu_SaveFileExists(const char* name)
{
    // Asked without opening: a named pipe of that name would hold the game up until written to.
    return ::access(PauseMenu_SaveFilePath(name).c_str(), R_OK) == 0;
}

// Writes the image to a temporary file beside the target and renames it into place once it is
// complete, so a failed write leaves an earlier save of that name untouched. Returns false, with
// the reason logged, on any failure. pImage must hold kQuicksaveImageBytes bytes.
bool PauseMenu_WriteSaveFile(const char* name, const u8* pImage)
{
    if (!SaveNameAllowed(name))
    {
        LOG_ERROR("Save file \"" << (name ? name : "") << ".sav\" not written: the name is not one a player can give");
        return false;
    }
    const std::string target = PauseMenu_SaveFilePath(name);
    const std::string temporary = target + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
    {
        LOG_ERROR("Save file \"" << target << "\" not written: " << std::strerror(errno));
        return false;
    }
    const std::size_t written = std::fwrite(pImage, 1, kQuicksaveImageBytes, file);
    // fwrite may have left data in the stdio buffer, so a full disk can first show up in the flush
    // or the close; both results count as part of the write.
    const bool flushed = std::fflush(file) == 0;
    // Kept before fclose, which may change errno; the message falls back to the later value when
    // this one is zero.
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written != kQuicksaveImageBytes || !flushed || !closed)
    {
        LOG_ERROR("Save file \"" << target << "\" not written: " << written << " of " << kQuicksaveImageBytes
                                 << " bytes written (" << std::strerror(savedErrno ? savedErrno : errno) << ")");
        std::filesystem::remove(temporary, error);
        return false;
    }
    // On POSIX the rename replaces an existing target in one step, so a reader finds either the
    // old save or the new one and no half-written file.
    std::filesystem::rename(temporary, target, error);
    if (error)
    {
        LOG_ERROR("Save file \"" << target << "\" not written: " << error.message());
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool PauseMenu_DeleteSaveFile(const char* name)
{
    if (!SaveNameAllowed(name ? name : ""))
    {
        LOG_ERROR("Save file \"" << (name ? name : "") << ".sav\" not deleted: the name is not one a player can give");
        return false;
    }
    // The file is looked up through the save list's own naming rather than built from the name. An
    // empty result means there is nothing to delete.
    const std::string fileName = ListedSaveFileName(name);
    std::error_code error;
    // remove returns false without setting error when the file does not exist, which is why the
    // message below supplies "no such file" itself. The empty-name case also reaches it with error
    // clear.
    if (fileName.empty() || !std::filesystem::remove(fileName, error))
    {
        LOG_ERROR("Save file \"" << (fileName.empty() ? SaveFileName(name) : fileName)
                                 << "\" not deleted: " << (error ? error.message() : "no such file"));
        return false;
    }
    return true;
}

// Sets up a closed menu: the object joins the drawable list at once, but kDrawable stays clear
// until Update_48FD80 opens the menu. Pending quicksave and quickload requests are dropped.
void PauseMenu::ctor_48FB80()
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    sQuicksave_SaveNextFrame_5CA4D8 = 0;
    sQuicksave_LoadNextFrame_5CA4D9 = 0;
    SetType(MivoTypes::ePauseMenu_95);
    mFlags.Clear(kDrawable);
    mFlags.Set(kKeepOnDestroyAll);
    mMenuFlags = 0;
    SetUpdateDelay(kUpdateDelay);
    // Made from code, not from a record: the record reference stays the object's own id.
    mTlvInfo = mObjectId;
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }
    mGlow = 0;
    mGlowStep = 0;
    mMainIndex = 0;
    mPageId = 0;
    mControlsIndex = 0;
    mSaveState = 0;
    mFontPolyIndex = 0;
    mActivePage = sPM_Page_Main_5625A0;
    mFont.ctor_433590(kFontChars, reinterpret_cast<const u8*>(pal_554474), &sFont1Context_5BC5C8);
    Init_491760();
    sDisableFontFlicker_5C9304 = 0;
    PlaceholderAfterConstruction();
}

void PauseMenu::Init_491760()
{
    // The files are loaded before the resources are asked for by id in the loop below.
    for (const char* file : kFaceFiles)
    {
        ResourceManager::LoadResourceFile_49C170(file, nullptr);
    }
    for (s32 i = 2; i >= 0; --i)
    {
        mFaceResources[i] = Add_Resource_4DC130(ResourceManager::Resource_Anim, kFaceResourceIds[i]);
    }

    // Guards the later uses of mAnimation: without it ChooseFace returns early and the status page
    // draws its text with no face.
    mFaceReady = false;
    const FlatAnimRecord normal = AnimRec_Mivo(kFaceRecords[0]);
    if (mFaceResources[0] && mAnimation.Init_40A030(normal.mFrameTableOffset, gObjList_animations_5C1A24, this,
                                                    normal.mMaxW, normal.mMaxH, mFaceResources[0], 1, 0, 0))
    {
        mAnimation.mRenderLayer = static_cast<s16>(kMenuLayer);
        mAnimation.mSpriteScale = mSpriteScale;
        mAnimation.mRed = 127;
        mAnimation.mGreen = 127;
        mAnimation.mBlue = 127;
        mFaceReady = true;
    }
    else
    {
        // The destructor then leaves the drawable list itself.
        mFlags.Set(kListAddFailed);
    }
}

void PauseMenu::dtor_48FCE0()
{
    // The flag is set when the face animation could not be initialised; in that case this object
    // takes itself out of the list it joined in the constructor, which would otherwise keep a
    // pointer to a destroyed object.
    if (mFlags.Get(kListAddFailed) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
    mFont.dtor_433540();
    if (pPauseMenu_5C9300 == this)
    {
        pPauseMenu_5C9300 = nullptr;
    }
}

// Decides whether the game is in a state that may be saved, loaded over or paused. The hero must
// exist, be alive and not be busy, the controlled character must not be in the middle of a
// teleport or a detonation, and no bird portal may be in use.
bool PauseMenu::HeroAllowsMenu()
{
    Jex* hero = sActiveHero_5C1B68;
    if (!hero || hero->mHealth.fpValue <= 0 || (hero->mLivingFlags & kLivingBusy))
    {
        return false;
    }
    BaseGameObject* controlled = sControlledCharacter_5C1B8C;
    if (controlled && controlled->mFlags.Get(kControlledBusy))
    {
        return false;
    }
    // Refused motions are 75 to 83 inclusive, 86, 119 and 120; motion 84, for example, passes.
    const s16 motion = hero->mCurrentMotion;
    if ((motion >= kFirstWellMotion && motion <= kLastWellMotion) || motion == kHandstoneBeginMotion ||
        motion == kToVortaalMotion || motion == kEndVortaalMotion)
    {
        return false;
    }
    if (controlled && controlled->Type() == MivoTypes::eEvilFart_45 &&
        static_cast<EvilFart*>(controlled)->mState == FartStates::Detonating_2)
    {
        return false;
    }
    // An id of -1 means that the hero is tied to no portal.
    return hero->mBirdPortalId == -1;
}

// Serves pending quicksave and quickload requests, then opens the menu if pause was pressed. While
// the menu is open this call does not return, which is what holds the rest of the game still.
void PauseMenu::Update_48FD80()
{
    // A request made while the hero is busy is not lost: its flag stays set and is tried again on
    // later updates until the hero allows it.
    if (HeroAllowsMenu())
    {
        if (sQuicksave_SaveNextFrame_5CA4D8)
        {
            Quicksave_4C90D0();
        }
        else if (sQuicksave_LoadNextFrame_5CA4D9)
        {
            // A refused image leaves the game as it was, the chant too.
            if (Quicksave_LoadActive_4C9170())
            {
                SND_SEQ_Stop_4CAE60(10);
            }
        }
        // Both flags are cleared whichever was served. If both were set, the save is made and the
        // load is dropped.
        sQuicksave_SaveNextFrame_5CA4D8 = 0;
        sQuicksave_LoadNextFrame_5CA4D9 = 0;
    }

    // The hero is asked about again instead of reusing the first answer, because a save or load
    // may have run in between.
    if (Pressed(InputCommands::ePause) && HeroAllowsMenu())
    {
        PlaceholderOnOpening();
        SND_StopAll_4CB060();
        PlayCloseSound();
        mFlags.Set(kDrawable);
        mMainIndex = 0;
        mPageId = kPageMain;
        mMenuFlags |= kRunning;
        mGlow = kGlowLow;
        mGlowStep = kGlowStep;
        // The location and status texts are built once here; the loop below stops the game, so
        // they cannot go stale while the menu is open.
        BuildPositionText();
        FormatStatusTexts();
        ChooseFace();
        sDisableFontFlicker_5C9304 = 1;
        mActivePage = sPM_Page_Main_5625A0;

        while (mMenuFlags & kRunning)
        {
            RunLoopPass();
        }

        // Input is read once more after the loop so that whatever runs later in this frame works
        // from a new reading and not from the one that closed the menu.
        Input().Update(*GetGameAutoPlayer());
        mFlags.Clear(kDrawable);
    }
    sDisableFontFlicker_5C9304 = 0;
}

// One frame of the open menu, standing in for the main loop while that is held up: resources,
// system events, drawing and input are all served here. Drawing comes before the page update, so a
// change made by a key press is seen in the following pass.
void PauseMenu::RunLoopPass()
{
    if (pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->vUpdate();
    }
    SYS_EventsPump_494580();
    PrimHeader** ot = gPsxDisplay_5C1130.OrderingTable();
    // The menu is itself in this list, so its own Render_490BD0 is reached through this call along
    // with the game objects behind it.
    Game_RenderObjects(gObjList_drawables_5C1124, ot);
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->VRender_40E6E0(ot);
    }
    PSX_DrawSync_4F6280(0);
    ResourceManager::Reclaim_Memory_49C470(kReclaimBudget);
    gPsxDisplay_5C1130.PSX_Display_Render_OT_41DDF0();
    Game_FrameShownForTests();
    Input().Update(*GetGameAutoPlayer());
    UpdateGlow();
    (this->*mActivePage.update)();
}

// Moves the highlight up and down between kGlowLow and kGlowHigh. The sign of mGlowStep is the
// direction; on overshooting a limit the sign flips and the step is undone, so the value does not
// stay outside the range.
void PauseMenu::UpdateGlow()
{
    if (mGlowStep > 0)
    {
        mGlow = static_cast<s16>(mGlow + kGlowStep);
    }
    if (mGlow > kGlowHigh && mGlowStep > 0)
    {
        mGlowStep = static_cast<s16>(-mGlowStep);
        mGlow = static_cast<s16>(mGlow + mGlowStep);
    }
    else if (mGlowStep <= 0)
    {
        mGlow = static_cast<s16>(mGlow - kGlowStep);
        if (mGlow < kGlowLow)
        {
            mGlowStep = static_cast<s16>(-mGlowStep);
            mGlow = static_cast<s16>(mGlow + mGlowStep);
        }
    }
}

void PauseMenu::BuildPositionText()
{
    // Formats the current camera's name and rewrites it for the menu font: the extension is cut at
    // the dot, letters become lower case and digits move to the glyph codes of the font.
    Path_Format_CameraName_460FB0(sScreenStringBuffer_5C92F0, static_cast<LevelIds>(gMap_5C3030.currentLevel),
                                  gMap_5C3030.currentPath, gMap_5C3030.currentCamera);
    sScreenStringBuffer_5C92F0[kPauseMenuLocationTextSize - 1] = '\0';
    for (char* c = sScreenStringBuffer_5C92F0; *c; ++c)
    {
        if (*c == '.')
        {
            *c = '\0';
            break;
        }
        // The conversion to unsigned char is needed because isdigit and tolower are undefined for
        // negative values other than EOF.
        const unsigned char u = static_cast<unsigned char>(*c);
        if (std::isdigit(u))
        {
            // The menu font's digit glyphs sit at 0xF6 to 0xFF.
            *c = static_cast<char>(static_cast<u8>(u - 58));
        }
        else
        {
            *c = static_cast<char>(std::tolower(u));
        }
    }
}

void PauseMenu::FormatStatusTexts()
{
    std::snprintf(sPauseMenu_Of300Talleks_55E718, sizeof(sPauseMenu_Of300Talleks_55E718), "%d OF %d TALLEKS",
                  sRescuedTalleks_5C1BC2,
                  Path_Get_TotalQels(static_cast<LevelIds>(gMap_5C3030.currentLevel),
                                     static_cast<u16>(gMap_5C3030.currentPath)));
    // A count of 1 gives "1 HAS BEEN TERMINATED"; 0 and 2 give "HAVE".
    std::snprintf(sHasBeenTerminated_55E738, sizeof(sHasBeenTerminated_55E738), "%d HA%s BEEN TERMINATED",
                  sKilledTalleks_5C1BC0, sKilledTalleks_5C1BC0 == 1 ? "S" : "VE");
}

void PauseMenu::ChooseFace()
{
    if (!mFaceReady || !sActiveHero_5C1B68)
    {
        return;
    }
    // A mood without a face of its own leaves face at -1, and the animation shown before is kept.
    s32 face = -1;
    switch (sActiveHero_5C1B68->mMood)
    {
        case kMoodNormal:
            face = 0;
            break;
        case kMoodAngry:
            face = 1;
            break;
        case kMoodHappy:
            face = 2;
            break;
        default:
            break;
    }
    if (face >= 0 && mFaceResources[face])
    {
        mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kFaceRecords[face]).mFrameTableOffset, mFaceResources[face]);
    }
    // The palette is loaded after the animation is set, since its offset comes from the first
    // frame of whichever animation is now active.
    mAnimation.Load_Pal_40A530(mAnimation.mAnimRes,
                               static_cast<s32>(mAnimation.FrameHeaderOf(mAnimation.Get_FrameHeader_40B730(0))->mPaletteOffset));
}

// Ends the loop at the close of the current pass and restarts the sound that was stopped on
// opening. Quitting and loading clear kRunning themselves and do not come through here.
void PauseMenu::CloseMenu()
{
    mMenuFlags &= ~kRunning;
    PlayCloseSound();
    GetSoundAPI().mRestart();
}

void PauseMenu::OpenMain()
{
    mPageId = kPageMain;
    mActivePage = sPM_Page_Main_5625A0;
    // The page constant starts at row 0, so the remembered row is put back and the player returns
    // to the entry the subpage was opened from.
    mActivePage.selectedIndex = mMainIndex;
}

void PauseMenu::Render_490BD0(PrimHeader** ppOt)
{
    // Rows draw from one pool of font polygons; DrawString_4337D0 hands back the next free index,
    // and the count starts afresh each frame.
    mFontPolyIndex = 0;
    (this->*mActivePage.render)(ppOt, &mActivePage);

    // There is one quad and one texture page command per display buffer, so the set being filled
    // is not the one the previous frame used.
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    Poly_F4* quad = &mDarkenQuads[buffer];
    PolyF4_Init_4F8830(quad);
    Poly_Set_SemiTrans_4F8A60(&quad->mBase, 1);
    Poly_Set_Blending_4F8A20(&quad->mBase, 0);
    Prim_SetRGB0(quad, mActivePage.bgRed, mActivePage.bgGreen, mActivePage.bgBlue);
    // The corners of a PSX quad go in Z order: top left, top right, bottom left, bottom right.
    // Listing them round the edge would give a crossed shape.
    Prim_SetXY0(quad, 0, 0);
    Prim_SetXY1(quad, kScreenWidth, 0);
    Prim_SetXY2(quad, 0, kScreenHeight);
    Prim_SetXY3(quad, kScreenWidth, kScreenHeight);
    Prim_SetTPage* tpage = &mDarkenTPages[buffer];
    Init_SetTPage_4F5B60(tpage, 0, 0, PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_2, 0, 0));
    PrimHeader** slot = OrderingTable_Layer(ppOt, static_cast<s16>(kMenuLayer));
    // Primitives in one ordering table slot are drawn last added first. The text was added above,
    // so it lands on top of the darkening, and the blend mode command, added after the quad, takes
    // effect before it. Changing this order would darken the text or blend the quad wrongly.
    OrderingTable_Add_4F8AA0(slot, &quad->mBase);
    OrderingTable_Add_4F8AA0(slot, &tpage->mBase);
    if (pScreenManager_5BB5F4)
    {
        // The quad covers the whole screen, so the whole background has to be redrawn; otherwise
        // the darkened picture would stay behind.
        pScreenManager_5BB5F4->InvalidateRect_40EC90(0, 0, kScreenWidth, kScreenHeight,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}

void PauseMenu::Remove_At_Credits_Screen_490D30()
{
    // Looks at the level about to be entered, so the menu is marked dead before the credits begin.
    if (gMap_5C3030.nextLevel == static_cast<s16>(LevelIds::eCredits_16))
    {
        mFlags.Set(kDead);
    }
}

// Draws the rows of a page up to the first one with null text, so each row table must end with
// such an entry. The status, save and load pages prepare their own parts and then use this for the
// text.
void PauseMenu::Page_Base_Render_490A50(PrimHeader** ppOt, PauseMenuPage* pPage)
{
    for (s32 i = 0; pPage->entries[i].text; ++i)
    {
        const PauseMenuPageEntry& row = pPage->entries[i];
        char text[kFormattedTextSize] = {};
        String_FormatString_4969D0(row.text, text, kFormattedTextSize, 1);
        const s16 glow = i == pPage->selectedIndex ? mGlow : 0;
        s32 x = row.x;
        // Alignment says what x stands for. With x at 300 and a text 100 wide, a centred row
        // starts at 250 and a right-aligned one at 200. Texts of 608 or more start at the left
        // margin instead; other rows use x without being measured.
        if (row.alignment == PauseMenuAlign::Centre || row.alignment == PauseMenuAlign::Right)
        {
            const s32 width = mFont.MeasureWidth_433700(text);
            if (width >= kWideTextWidth)
            {
                x = kWideTextX;
            }
            else
            {
                x -= row.alignment == PauseMenuAlign::Centre ? width / 2 : width;
            }
        }
        // The sums are cut to eight bits, so a row colour plus the highest glow must stay at 255
        // or below: 200 + 60 would wrap round to 4 and turn the bright row dark.
        mFontPolyIndex = static_cast<s16>(mFont.DrawString_4337D0(
            ppOt, text, x, row.y, TPageAbr::eBlend_0, 1, 0, kMenuLayer, static_cast<u8>(row.red + glow),
            static_cast<u8>(row.green + glow), static_cast<u8>(row.blue + glow), mFontPolyIndex, FP_FromInteger(1),
            kScreenWidth, 0));
    }
}

void PauseMenu::Page_Status_Render_491710(PrimHeader** ppOt, PauseMenuPage* pPage)
{
    if (mFaceReady)
    {
        mAnimation.mRenderLayer = static_cast<s16>(kMenuLayer);
        mAnimation.vRender_40B820(kFaceX, kFaceY, ppOt, 0, 0);
    }
    Page_Base_Render_490A50(ppOt, pPage);
}

void PauseMenu::Page_Save_Render_491660(PrimHeader** ppOt, PauseMenuPage* pPage)
{
    if (mSaveState == kSaveAsking)
    {
        // The question is drawn from a copy, because pPage points at mActivePage and the typing
        // rows must still be there if the player says no.
        PauseMenuPage question = *pPage;
        question.entries = sPauseMenuOverwriteEntries.data();
        question.selectedIndex = -1;
        Page_Base_Render_490A50(ppOt, &question);
        return;
    }
    Page_Base_Render_490A50(ppOt, pPage);
}

void PauseMenu::Page_Load_Render_4910A0(PrimHeader** ppOt, PauseMenuPage* pPage)
{
    for (s32 row = 0; row < static_cast<s32>(kPauseMenuLoadNameRows); ++row)
    {
        // The list scrolls under a fixed cursor: the selected save is placed in row 2. With save 0
        // selected, rows 0 and 1 ask for -2 and -1 and stay blank, and row 2 shows save 0.
        const s32 index = sSavedGameToLoadIdx_BB43FC - kLoadSelectedRow + row;
        const char* name = index >= 0 && index < sTotalSaveFilesCount_BB43E0 ? sSaveFileRecords_BB31D8[index].mName : "";
        std::snprintf(sPauseMenuLoadRowTexts[row], kPauseMenuLoadRowTextSize, "%s", name);
    }
    char* help = sPauseMenuLoadRowTexts[kPauseMenuLoadNameRows];
    if (sTotalSaveFilesCount_BB43E0 > 0)
    {
        std::snprintf(help, kPauseMenuLoadRowTextSize, "\x01 \x02 Select    Enter Load    Del Delete");
    }
    else
    {
        // With a count of zero the loop above has blanked the name rows, so one of them is free to
        // carry this message.
        std::snprintf(sPauseMenuLoadRowTexts[4], kPauseMenuLoadRowTextSize, "No Saved Games");
        help[0] = '\0';
    }
    pPage->selectedIndex = kLoadSelectedRow;
    Page_Base_Render_490A50(ppOt, pPage);
}

void PauseMenu::Page_Main_Update_4903E0()
{
    if (Pressed(InputCommands::eDown))
    {
        // The cursor wraps at both ends. It is kept in mMainIndex, apart from the page, so that it
        // survives visits to subpages.
        if (++mMainIndex >= kPauseMenuMainSelectableRows)
        {
            mMainIndex = 0;
        }
        PlayPitched(kSoundMove, 45, 400);
    }
    if (Pressed(InputCommands::eUp))
    {
        if (--mMainIndex < 0)
        {
            mMainIndex = kPauseMenuMainSelectableRows - 1;
        }
        PlayPitched(kSoundMove, 45, 400);
    }
    mActivePage.selectedIndex = mMainIndex;

    if (Pressed(InputCommands::eBack))
    {
        CloseMenu();
        return;
    }
    if (!Pressed(InputCommands::eConfirm))
    {
        return;
    }
    switch (mMainIndex)
    {
        case 0:
            CloseMenu();
            break;
        case 1:
            CloseMenu();
            Quicksave_4C90D0();
            break;
        case 2:
            mPageId = kPageControls;
            mActivePage = sPM_Page_Controls_Actions_5625C0;
            mControlsIndex = 0;
            PlayPageSound();
            break;
        case 3:
            mPageId = kPageStatus;
            mActivePage = sPM_Page_Status_562600;
            PlayPageSound();
            break;
        case 4:
        {
            mPageId = kPageSave;
            mActivePage = sPM_Page_Save_562640;
            PlayPageSound();
            mSaveState = kSaveTyping;
            // The image is taken now, before a name is typed; the save page later writes this same
            // image to disk.
            Quicksave_4C90D0();
            char camera[kPauseMenuSaveNameTextSize] = {};
            Path_Format_CameraName_460FB0(camera, static_cast<LevelIds>(gMap_5C3030.currentLevel),
                                          gMap_5C3030.currentPath, gMap_5C3030.currentCamera);
            // Cuts the proposal to its first 8 characters: a camera name of 12 characters loses
            // its last 4. The cursor is then appended and is part of sSaveString_5C931C for as
            // long as the name is being typed.
            camera[kSaveNameFromCamera] = '\0';
            std::snprintf(sSaveString_5C931C, sizeof(sSaveString_5C931C), "%s%s", camera, sArrowStr_55E398);
            setSaveMenuOpen(true);
            break;
        }
        case 5:
            // The list is refreshed before the page opens, because both drawing and choosing index
            // into it.
            Quicksave_FindSaves_4D4150();
            mPageId = kPageLoad;
            mActivePage = sPM_Page_Load_562620;
            PlayPageSound();
            break;
        case 6:
            // A refused restart leaves the menu open on this row, with the reason in the log.
            if (RestartPath())
            {
                mMenuFlags &= ~kRunning;
                PlayPitched(kSoundMenu, kCloseVolume, kRestartPitch);
                GetSoundAPI().mRestart();
            }
            break;
        case 7:
            mPageId = kPageReallyQuit;
            mActivePage = sPM_Page_ReallyQuit_5625E0;
            // Backing out of the question therefore lands on the first row, not on the quit entry.
            mMainIndex = 0;
            PlayPageSound();
            break;
        default:
            break;
    }
}

// Rebuilds the current path from the restart block of the active quicksave image. Returns false,
// with the game unchanged, if the block cannot be used.
bool PauseMenu::RestartPath()
{
    u8* image = sActiveQuicksaveData_BAF7F8;
    // Checked before anything is destroyed, since there is no way back after
    // DestroyObjects_4A1F20.
    const std::string fault = RestartBlockFault(image);
    if (!fault.empty())
    {
        LOG_ERROR("The path cannot be restarted: " << fault);
        return false;
    }
    // This runs inside the menu object, and the caller goes on to use mMenuFlags, so the menu has
    // to outlive this call; the constructor set kKeepOnDestroyAll on it.
    DestroyObjects_4A1F20();
    Quicksave_SaveSwitchResetterStates_4C9870();
    std::memcpy(sSwitchStates_5C1A28.mData, image + kQuicksaveRestartSwitchStatesOffset, kSwitchStatesCount);
    // The length passed is what is left of the image from the hero record to the end, which bounds
    // how far the record can be read.
    Jex::CreateFromSaveState_44D4F0(image + kQuicksaveRestartJexStateOffset,
                                    kQuicksaveImageBytes - kQuicksaveRestartJexStateOffset);
    const u8* info = image + kQuicksaveRestartWorldInfoOffset;
    Quicksave_ReadWorldInfo_4C9490(info);
    const LevelIds level = static_cast<LevelIds>(LoadU16(info + kWorldInfoLevelOffset));
    const s16 path = static_cast<s16>(LoadU16(info + kWorldInfoPathOffset));
    const s16 camera = static_cast<s16>(LoadU16(info + kWorldInfoCameraOffset));
    gMap_5C3030.SetActiveCam_480D30(level, path, camera, CameraSwapEffects::eInstantChange_0, 1, 1);
    gMap_5C3030.forceReload = 1;

    // Read again here because the hero has just been created from the saved state; a pointer taken
    // before the destruction would be stale.
    Jex* hero = sActiveHero_5C1B68;
    if (hero && hero != spJex_554D5C && hero->mThrowableCount)
    {
        LoadRockTypes_49AB30(level, static_cast<u16>(path));
        // The hero may come back carrying throwables, and their count is registered with the
        // shared array, which is created here if it does not exist yet.
        if (!gpThrowableArray_5D1E2C)
        {
            if (ThrowableArray* array = mivo_new<ThrowableArray>())
            {
                array->ctor_49A630();
                gpThrowableArray_5D1E2C = array;
            }
        }
        if (gpThrowableArray_5D1E2C)
        {
            gpThrowableArray_5D1E2C->Add_49A7A0(hero->mThrowableCount);
        }
    }
    return true;
}

void PauseMenu::Page_ControlsActions_Update_48FA60()
{
    if (Pressed(InputCommands::eBack))
    {
        OpenMain();
        PlayCloseSound();
        return;
    }
    if (Pressed(InputCommands::eConfirm))
    {
        // Confirm steps through the control pages, and after the last one it returns to the main
        // page. Just the rows are swapped, so the update and render functions stay the same.
        if (++mControlsIndex > static_cast<s16>(kPauseMenuControlsPages) - 1)
        {
            mControlsIndex = 0;
            OpenMain();
            PlayCloseSound();
            return;
        }
        mActivePage.entries = sControlActionsPages_55DE40[mControlsIndex];
        PlayPageSound();
    }
}

void PauseMenu::Page_Status_Update_4916A0()
{
    if (Pressed(InputCommands::eConfirm) || Pressed(InputCommands::eBack))
    {
        OpenMain();
        PlayCloseSound();
    }
}

void PauseMenu::Page_ReallyQuit_Update_490930()
{
    if (Pressed(InputCommands::eBack))
    {
        OpenMain();
        PlayCloseSound();
        return;
    }
    if (!Pressed(InputCommands::eConfirm))
    {
        return;
    }
    mMenuFlags &= ~kRunning;
    PlayCloseSound();
    // The object is marked dead, not deleted, because Update_48FD80 is still running on it and
    // touches mFlags after the loop. The global pointer is cleared at once so that nothing reaches
    // the dying menu through it.
    mFlags.Set(kDead);
    pPauseMenu_5C9300 = nullptr;
    gMap_5C3030.SetActiveCam_480D30(LevelIds::eMenu_0, 1, 1, CameraSwapEffects::eInstantChange_0, 0, 0);
    gMap_5C3030.freeAnimsOnChange = 1;
    sCurrentControllerIndex_5C1BBE = 0;
}

// Edits the name being typed. The string ends with the cursor character, so a length of 1 means an
// empty name, and the last typed character is at len - 2.
void PauseMenu::SaveKeyTyped(u32 key)
{
    const std::size_t len = std::strlen(sSaveString_5C931C);
    switch (key)
    {
        case kKeyBackspace:
            // Nothing is left to erase when the cursor stands alone.
            if (len < 2)
            {
                PlayPlain(kSoundRefused, 0);
            }
            else
            {
                // The cursor moves back over the last character.
                sSaveString_5C931C[len - 2] = sSaveString_5C931C[len - 1];
                sSaveString_5C931C[len - 1] = '\0';
                PlayPlain(kSoundKeyErased, 0);
            }
            return;
        case kKeyEnter:
            if (len < 2)
            {
                PlayPlain(kSoundRefused, 0);
            }
            else
            {
                PlayPageSound();
                // Takes the cursor off, so that the string is the bare name when kSaveWriting
                // reads it.
                sSaveString_5C931C[len - 1] = '\0';
                mSaveState = kSaveWriting;
                // The overwrite question that may follow also listens for confirm, and the key
                // that finished the name must not answer it.
                Input_Reset_492660();
            }
            return;
        case kKeyShift:
            // Shift arrives as a key of its own; without this case it would reach the refusal
            // sound at the end.
            return;
        case kKeyEscape:
            PlayCloseSound();
            OpenMain();
            Input_Reset_492660();
            return;
        default:
            break;
    }

    // Zero has to be ruled out first, because strchr finds the terminator of the string when asked
    // for it and would accept the key.
    if (key < 256 && key != 0 && std::strchr(kSaveNameCharacters, static_cast<int>(key)))
    {
        // A space is refused at the start of the name and directly after another space.
        if (key == ' ' && (len < 2 || sSaveString_5C931C[len - 2] == ' '))
        {
            PlayPitched(kSoundMenu, 30, 2600);
        }
        else if (len < kMaxSaveStringLength)
        {
            sSaveString_5C931C[len - 1] = static_cast<char>(key);
            sSaveString_5C931C[len] = sArrowStr_55E398[0];
            sSaveString_5C931C[len + 1] = '\0';
            PlayPlain(kSoundKeyTyped, 0);
        }
        else
        {
            PlayPitched(kSoundMenu, 30, 2400);
        }
        return;
    }
    PlayPitched(kSoundMenu, 70, 2200);
}

// Steps the save page through its states: typing leads to writing; writing closes the menu or, if
// the file exists, turns to asking; asking leads back to writing or to typing.
void PauseMenu::Page_Save_Update_491210()
{
    switch (mSaveState)
    {
        case kSaveTyping:
        {
            u32 key = Input_GetLastPressedKey_492610();
            if (key == kKeyEscape || key == kKeyEnter)
            {
                setSaveMenuOpen(false);
            }
            else if (Pressed(InputCommands::eBack))
            {
                // Leaving the page must give the keys back to the game.
                key = kKeyEscape;
                setSaveMenuOpen(false);
            }
            else if (Pressed(InputCommands::eConfirm))
            {
                key = kKeyEnter;
                setSaveMenuOpen(false);
            }
            if (key != 0)
            {
                SaveKeyTyped(key);
            }
            break;
        }
        case kSaveWriting:
        {
            char name[kSaveNameBytes] = {};
            std::snprintf(name, sizeof(name), "%s", sSaveString_5C931C);
            // The file is written if the name is free or the player has agreed to replace it. The
            // agreement is used up at once, so the next existing name asks again.
            if (!PauseMenu_SaveFileExists(name) || bSaveOverwriteConfirmed)
            {
                bSaveOverwriteConfirmed = false;
                if (PauseMenu_WriteSaveFile(name, sActiveQuicksaveData_BAF7F8))
                {
                    // Selects the first entry of the save list for the next visit to the load
                    // page.
                    sSavedGameToLoadIdx_BB43FC = 0;
                }
                // The menu closes even if the write failed; the failure is reported in the log.
                CloseMenu();
            }
            else
            {
                mSaveState = kSaveAsking;
            }
            break;
        }
        case kSaveAsking:
            if (Pressed(InputCommands::eConfirm))
            {
                PlayCloseSound();
                bSaveOverwriteConfirmed = true;
                mSaveState = kSaveWriting;
            }
            else if (Pressed(InputCommands::eBack))
            {
                PlayPageSound();
                mSaveState = kSaveTyping;
                // Puts back the cursor that Enter removed, as typing relies on it being there. The
                // limit given to strncat leaves out the terminator, hence the extra - 1.
                std::strncat(sSaveString_5C931C, sArrowStr_55E398,
                             sizeof(sSaveString_5C931C) - std::strlen(sSaveString_5C931C) - 1);
                setSaveMenuOpen(true);
            }
            break;
        default:
            break;
    }
}

void PauseMenu::Page_Load_Update_490D50()
{
    // A quickload request raised while the menu is open has to be served here, because
    // Update_48FD80 does not get back to its own check until the loop ends.
    if (sQuicksave_LoadNextFrame_5CA4D9)
    {
        sQuicksave_LoadNextFrame_5CA4D9 = 0;
        // A refused image leaves the menu open as it was.
        if (Quicksave_LoadActive_4C9170())
        {
            mMenuFlags &= ~kRunning;
        }
    }

    const s32 last = sTotalSaveFilesCount_BB43E0 - 1;
    // A reference, so moving the cursor changes the shared index that the render function reads.
    s32& index = sSavedGameToLoadIdx_BB43FC;
    if (Pressed(InputCommands::eUp))
    {
        if (index > 0)
        {
            --index;
        }
        PlayPitched(kSoundMove, 35, 400);
    }
    else if (Pressed(InputCommands::eDown))
    {
        if (index < last)
        {
            ++index;
        }
        PlayPitched(kSoundMove, 35, 400);
    }
    else if (Pressed(InputCommands::ePageUp))
    {
        // Page steps stop at the ends and do not wrap: from 2, going up by 4 gives 0.
        index = index - kLoadPageStep < 0 ? 0 : index - kLoadPageStep;
        PlayPitched(kSoundMove, 35, 400);
    }
    else if (Pressed(InputCommands::ePageDown))
    {
        // With 6 saves last is 5, so from 3 a page down gives 5. An empty list gives -1, which the
        // range checks on load, delete and drawing turn away.
        index = index + kLoadPageStep > last ? last : index + kLoadPageStep;
        PlayPitched(kSoundMove, 35, 400);
    }
    else if (Pressed(InputCommands::eConfirm))
    {
        // The main page is restored first, so a save file that cannot be read leaves the player
        // there with the menu still open.
        OpenMain();
        if (sTotalSaveFilesCount_BB43E0 > 0 && index >= 0 && index < sTotalSaveFilesCount_BB43E0)
        {
            if (Quicksave_ReadSaveFile(sSaveFileRecords_BB31D8[index].mName, sActiveQuicksaveData_BAF7F8))
            {
                if (sActiveHero_5C1B68)
                {
                    sActiveHero_5C1B68->mPosX = FP_FromInteger(0);
                    sActiveHero_5C1B68->mPosY = FP_FromInteger(0);
                }
                Quicksave_LoadActive_4C9170();
                mMenuFlags &= ~kRunning;
            }
            PlayPageSound();
        }
    }
    else if (Pressed(InputCommands::eBack))
    {
        OpenMain();
        PlayCloseSound();
    }
    else if (Pressed(InputCommands::eDelete))
    {
        if (sTotalSaveFilesCount_BB43E0 > 0 && index >= 0 && index < sTotalSaveFilesCount_BB43E0)
        {
            PauseMenu_DeleteSaveFile(sSaveFileRecords_BB31D8[index].mName);
            // The list is read again whether or not the deletion worked, so the page shows what is
            // on disk.
            Quicksave_FindSaves_4D4150();
        }
    }
}
