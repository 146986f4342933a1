/*
 * Runs the main menu from a table of pages, each tied to a camera and giving its timeout, buttons
 * and member functions. An update moves the glow, advances a pending page change, steps animation
 * and sound, and then handles idle time and input. A page leaves by returning another camera; the
 * change then passes through numbered states, and the new row becomes current once the camera swap
 * is over. Graphics are held in resource slots that go back through ReleaseSlot. Load callbacks
 * check the global controller pointer before touching the object.
 */
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/MainMenuTransition.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Input/Input.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Menus/MainMenu/MainMenuTexts.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/Movie.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <string>

s32 sMainMenuObjectCounter_BB4400 = 0;
s16 sDoesCreditsControllerExist_5C1B90 = 0;
s16 gIsDemoStartedManually_5C1B9C = 0;
s16 sMainMenuFontLoaded_5C1B92 = 0;
s16 sEnableCheatFMV_5C1BEC = 0;
s16 sEnableCheatLevelSelect_5C1BEE = 0;
s16 sDemoIdChosenFromDemoMenu_5C1B9E = 0;
// The list on show; sMenuItemCount_561538 is its length. The constructor sets the two together,
// and code that changes one has to change the other.
const MainMenuListEntry* pDemosOrFmvs_BB4414 = nullptr;
s32 sMenuItemCount_561538 = 0;
// Set by each constructor to the newest controller, and cleared by a destructor if it still names
// that object.
MainMenuController* sCurrentMainMenuController = nullptr;

namespace {

using C = MainMenuController;

constexpr u16 kMenuFontPalette[16] = {0x0000, 0x8421, 0x8842, 0x8C63, 0x9084, 0x94A5, 0x9CE7, 0x2108,
                                      0x2529, 0x294A, 0x2D6B, 0x318C, 0x35AD, 0x3DEF, 0x4210, 0x4E73};

constexpr u32 kAnim = ResourceManager::Resource_Anim;
// Indexed by slot number, so the order has to match the kSlot constants.
constexpr s32 kSlotResourceIds[C::kSlotCount] = {130, 132, 131, 8001, 367, 0, 8002, 140, 150, 170, 160};

constexpr s32 kAnimDoor = 528;
constexpr s32 kAnimJexIdle = 535;
// A row of the hero's talking file.
constexpr s32 kAnimJexTalk = 538;
constexpr s32 kAnimGlow = 525;
constexpr s16 kGlowLayer = 38;
// The layer a full-size animated object draws on.
constexpr s16 kSpeakerLayer = 27;
constexpr Layer kTransitionLayer = static_cast<Layer>(40);
constexpr s16 kTransitionSpeed = 16;
constexpr s16 kMoveSound = 52;
constexpr s16 kMoveSoundVolume = 35;
constexpr s32 kMoveSoundPitch = 400;

constexpr s16 kMenuLevel = 0;
constexpr s16 kMenuPath = 1;
constexpr u16 kLogoMovieRecord = 3;
constexpr const char* kLogoMovieFile = "QWLOGO.STR";
constexpr s16 kIntroMovies = 10502;
constexpr s32 kEnterKey = 13;

constexpr s32 kDoorRow = 9;

constexpr MainMenuButton B(s16 kind, s16 x, s16 y, s32 glow = kMainMenuGlowFrameTable)
{
    return MainMenuButton{kind, x, y, glow};
}
// The steps through a button table stop or wrap at this entry; a table without it would be read
// past its end.
constexpr MainMenuButton kEnd = {kMainMenuButtonEnd, 0, 0, 0};

constexpr MainMenuButton kFrontPageButtons[] = {B(1, 33, 82), B(1, 32, 104), B(1, 337, 219), B(1, 337, 239),
                                                B(1, 33, 62), kEnd};
constexpr MainMenuButton kListButtons[] = {B(3, 34, 65), kEnd};
constexpr MainMenuButton kBackStoryButtons[] = {B(1, 59, 199), B(1, 248, 199), B(3, 180, 240), kEnd};
constexpr MainMenuButton kSpeakerChoiceButtons[] = {B(1, 153, 122), B(1, 153, 143), B(1, 153, 164),
                                                    B(1, 153, 184), B(1, 153, 205),
                                                    B(3, 313, 240, kMainMenuBackGlowFrameTable), kEnd};
constexpr MainMenuButton kOptionsButtons[] = {B(1, 33, 62), B(1, 336, 61), B(3, 332, 240), kEnd};
constexpr MainMenuButton kRow8Buttons[] = {B(1, 33, 62), B(1, 336, 60), B(3, 331, 240), kEnd};
constexpr MainMenuButton kRow9Buttons[] = {B(1, 31, 62), B(3, 331, 240), kEnd};
constexpr MainMenuButton kLoadGameButtons[] = {B(1, 32, 62), B(3, 331, 239), kEnd};

// Music by camera: the options and quit screens and the load page have their own, the back story
// and start pages another.
MusicController::MusicTypes MusicForCamera(s16 camera)
{
    switch (camera)
    {
        case 5:
        case 11:
        case 4:
            return MusicController::MusicTypes::ePatrol_4;
        case 12:
        case 13:
            return MusicController::MusicTypes::eChase_8;
        default:
            return MusicController::MusicTypes::eNone_0;
    }
}

// "<what>, animation <id> of "<file>"" for the animation reader's faults.
std::string AnimationLabel(const char* what, s32 animId)
{
    return std::string(what) + ", animation " + std::to_string(animId) + " of \"" + AnimRec_Mivo(animId).mBanName +
           "\"";
}

// The queued hero's talking file reports here; a controller destroyed meanwhile is not touched.
void OnJexSpeakLoaded(Camera* argument)
{
    // The loader's callback takes a Camera pointer, so QueueJexSpeakLoad passes the controller
    // cast to that type. It is cast back here and compared before anything is read through it.
    MainMenuController* controller = reinterpret_cast<MainMenuController*>(argument);
    if (controller && controller == sCurrentMainMenuController)
    {
        MainMenuController::callback_4D06E0(controller);
    }
}

} // namespace

// Row order matters: a lookup by camera takes the first match. Cameras 23, 5 and 11 have two rows
// each, and the lookup gives rows 0, 1 and 2 for them. The kChangeLogoMovies kind in the row of
// camera 25 is what makes a change away from that page play the logo movies.
const MainMenuPage sMainMenuPages_561960[kMainMenuPageCount] = {
    {23, 0, 0, -1, 0, 0, &C::ControllerMenu_Update_4D16D0, &C::ControllerMenu_Render_Text_4D26C0, nullptr,
     &C::ControllerMenu_Load_4D16B0, nullptr},
    {5, 0, 0, -1, 0, 0, &C::RemapInput_Update_4D1820, &C::RemapInput_Render_4D2A10, nullptr, &C::RemapInput_Load_4D17E0,
     nullptr},
    {11, 0, 0, -1, 0, 0, nullptr, nullptr, nullptr, &C::Game_Force_Quit_Load_4D1A90, nullptr},
    {1, 0, 0, -1, -1, 1, &C::Page_Front_Update_4D0720, &C::Page_Front_Render_4D24B0, kFrontPageButtons, nullptr,
     nullptr},
    {2, 900, 1, 0, 4, 0, &C::Voxcall_Update_4D1FC0, &C::Voxcall_Render_4D24F0, kSpeakerChoiceButtons, nullptr,
     nullptr},
    {3, 900, 1, 0, 3, 1, &C::Options_Update_4D1AB0, &C::Options_Render_4D2540, kOptionsButtons, nullptr, nullptr},
    {9, 1600, 3, 0, 0, 0, &C::JexMotions_Update_4D1F50, &C::JexMotions_Render_4D25E0, nullptr, nullptr, nullptr},
    {4, 1000, 1, 0, 2, 0, &C::tLoadGame_Input_4D3EF0, &C::tLoadGame_Render_4D44D0, kLoadGameButtons,
     &C::tLoadGame_Load_4D42F0, &C::tLoadGame_Unload_4D4360},
    {5, 900, 1, 0, 0, 1, &C::PSX_Gamemode_Selection_Update_4D48C0, nullptr, kRow8Buttons, nullptr, nullptr},
    {11, 1800, 5, 0, 1, 0, &C::PSX_Cooperative_Mode_Update_4D49B0, nullptr, kRow9Buttons, nullptr, nullptr},
    {6, 0, 1, 0, 0, 0, &C::Page_FMV_Level_Update_4D4AB0, &C::Demo_And_FMV_List_Render_4D4F30, kListButtons,
     &C::t_Unload_JexSpeak_Res_4D49F0, &C::t_Load_JexSpeak_Res_4D4A20},
    {31, 0, 1, 0, 0, 0, &C::Page_FMV_Level_Update_4D4AB0, &C::Demo_And_FMV_List_Render_4D4F30, kListButtons, nullptr,
     nullptr},
    {30, 0, 1, 0, 1, 0, &C::DemoSelect_Update_4D0E10, &C::Demo_And_FMV_List_Render_4D4F30, nullptr, nullptr,
     nullptr},
    {13, 0, 0, -1, -1, 0, &C::LoadNewGame_Update_4D0920, nullptr, nullptr, nullptr, nullptr},
    {22, 0, 0, -1, -1, 0, &C::LoadDemo_Update_4D1040, nullptr, nullptr, nullptr, nullptr},
    {20, 150, 25, 1, -1, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {25, 150, 1, kChangeLogoMovies, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {23, 150, 25, 1, -1, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {14, 1600, 2, 0, 0, 1, &C::JexSpeak_Update_4D2D20, &C::JexSpeak_Render_4D2060, nullptr, nullptr, nullptr},
    {15, 1600, 2, 0, 1, 1, &C::GroxSpeak_Update_4D3280, &C::GroxSpeak_Render_4D2370, nullptr, &C::GroxSpeak_Load_4D3090,
     &C::GroxSpeak_Unload_4D3170},
    {16, 1600, 2, 0, 2, 1, &C::BostrelSpeak_Update_4D3670, &C::BostrelSpeak_Render_4D23C0, nullptr,
     &C::BostrelSpeak_Load_4D3480, &C::BostrelSpeak_Unload_4D3560},
    {17, 1600, 2, 0, 3, 1, &C::VornSpeak_Update_4D3A60, &C::VornSpeak_Render_4D2410, nullptr, &C::VornSpeak_Load_4D3870,
     &C::VornSpeak_Unload_4D3950},
    {18, 1600, 2, 0, 4, 1, &C::SpindrelSpeak_Update_4D3D60, &C::SpindrelSpeak_Render_4D2460, nullptr,
     &C::SpindrelSpeak_Load_4D3B70, &C::SpindrelSpeak_Unload_4D3C50},
    {12, 900, 1, 0, 0, 0, &C::BackStory_Or_NewGame_Update_4D1C60, &C::BackStory_Or_NewGame_Render_4D2630,
     kBackStoryButtons, &C::BackStory_Or_NewGame_Load_4D1BA0, &C::BackStory_Or_NewGame_Unload_4D1BE0},
};

// ---- Life ------------------------------------------------------------------------------------

void MainMenuController::ctor_4CE9A0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    ++sMainMenuObjectCounter_BB4400;
    // Page changes need this: state 4 waits, update by update, for the camera swappers to finish.
    mFlags.Set(kUpdateDuringCameraSwap);
    // Registered before any file is queued, since the load callback turns away a controller that
    // is not the current one.
    sCurrentMainMenuController = this;
    // Drawn whether or not its speaker can be set up: the glow and the texts are its own.
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }

    // The font context is shared between controllers. The destructor leaves the flag set, so the
    // next menu does not load the font again.
    if (!sMainMenuFontLoaded_5C1B92)
    {
        sFont1Context_5BC5C8.LoadFontType_433400(kFontResourceId1);
        sMainMenuFontLoaded_5C1B92 = 1;
    }
    mMenuFont.ctor_433590(kMenuFontChars, reinterpret_cast<const u8*>(kMenuFontPalette), &sFont1Context_5BC5C8);

    // Cleared before any slot is filled, so that ReleaseSlot can tell the unused ones by their
    // null.
    for (u8**& slot : mResources)
    {
        slot = nullptr;
    }
    // Lookups whose result is kept in a slot pass 1 and are paired with the free in ReleaseSlot.
    // Those that just test whether a resource is present pass 0.
    mResources[kSlotJexSpeak2] = ResourceManager::GetLoadedResource_49C2A0(kAnim, kSlotResourceIds[kSlotJexSpeak2], 1, 0);
    mResources[kSlotSparkle] = ResourceManager::GetLoadedResource_49C2A0(kAnim, kSlotResourceIds[kSlotSparkle], 1, 0);

    // Makes the next SetSpeakerAnimation set the animation up rather than switch its data.
    mSpeakerReady = false;
    if (gMap_5C3030.currentCamera == 6)
    {
        SetSpeakerAnimation(kAnimJexIdle, kSlotJexSpeak2);
    }
    else
    {
        // Both files are loaded before the two slots below are filled from them.
        ResourceManager::LoadResourceFile_49C170(AnimRec_Mivo(529).mBanName, nullptr);
        ResourceManager::LoadResourceFile_49C170(AnimRec_Mivo(kAnimDoor).mBanName, nullptr);
        mResources[kSlotJexIntro] = ResourceManager::GetLoadedResource_49C2A0(kAnim, kSlotResourceIds[kSlotJexIntro], 1, 0);
        mResources[kSlotDoor] = ResourceManager::GetLoadedResource_49C2A0(kAnim, kSlotResourceIds[kSlotDoor], 1, 0);
        SetSpeakerAnimation(kAnimDoor, kSlotDoor);
    }
    mRed = 127;
    mGreen = 127;
    mBlue = 127;

    mResources[kSlotGlow] = ResourceManager::GetLoadedResource_49C2A0(kAnim, kSlotResourceIds[kSlotGlow], 1, 0);
    const FlatAnimRecord glow = AnimRec_Mivo(kAnimGlow);
    mGlowReady = false;
    // The menu works without its glow: mGlowReady stays false, and drawing and button changes then
    // leave mGlowAnim alone.
    if (!mResources[kSlotGlow])
    {
        LOG_ERROR("The menu's glow cannot be set up: \"" << glow.mBanName << "\" (resource "
                                                         << kSlotResourceIds[kSlotGlow] << ") is not loaded");
    }
    else if (AnimationFaultContext context(AnimationLabel("The menu's glow", kAnimGlow));
             mGlowAnim.Init_40A030(glow.mFrameTableOffset, gObjList_animations_5C1A24, this, glow.mMaxW, glow.mMaxH,
                                   mResources[kSlotGlow], 1, 0, 0))
    {
        mGlowAnim.mSpriteScale = mSpriteScale;
        mGlowAnim.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit16_Blending);
        mGlowAnim.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
        mGlowAnim.mRenderLayer = kGlowLayer;
        mGlowAnim.mBlendMode = 1;
        mGlowReady = true;
    }
    else
    {
        LOG_ERROR("The menu's glow cannot be set up from \"" << glow.mBanName << "\"");
    }

    mGlowLevel = kGlowLow;
    // The level starts at its low end with a falling step, so the first update turns the step
    // round and the second begins the rise.
    mGlowStep = -kGlowStep;
    mTlvInfo = tlvInfo;
    // With all three page numbers equal and the change state 0, no page change is pending. A
    // camera that has no row gives row 0.
    mCurrentPage = static_cast<s16>(GetPageIndexFromCam_4D05A0(gMap_5C3030.currentCamera));
    mPreviousPage = mCurrentPage;
    mTargetPage = mCurrentPage;
    mChangeKind = kChangePlain;
    mChangeState = 0;
    mIdleCounter = 0;
    mSpeakerRow = 1;
    mSpeakerIdleTime = 0;
    mPendingRow = 0;
    mPendingFrame = 0;
    mSpeechCooldown = 0;
    mListSelectionOrSpeechKey = 0;
    mRepeatCountdown = 15;
    mLastHeldInput = 0;

    mStateWord &= ~(kMenuIntroRunning | kMenuStartArmed | kMenuSpeakerTalking | kMenuChantSoundOn);
    if (gMap_5C3030.currentCamera == 1)
    {
        // On the start camera the door plays first; while kMenuIntroRunning is set UpdateMenu
        // returns before idle time and input.
        Set_Anim_4D05E0(kDoorRow, 0);
        mStateWord |= kMenuIntroRunning;
    }
    mStateWord &= ~(kMenuSavedGameChosen | kMenuLevelSelectStart);
    mSelectedButton = 0;
    mTransition = nullptr;
    mMovieListMode = 0;
    mLevelSelectMode = 0;

    // Entering the menu drops the progress of the last game: the saved, live and restart counts
    // and both cheat flags.
    std::memset(sSavedKilledQelsPerHollet_5C1B50, 0, sizeof(sSavedKilledQelsPerHollet_5C1B50));
    sEnableCheatFMV_5C1BEC = 0;
    sEnableCheatLevelSelect_5C1BEE = 0;
    sKilledTalleks_5C1BC0 = 0;
    sRescuedTalleks_5C1BC2 = 0;
    gAttract_5C1BA0 = 0;
    sParcelo_Restart_KilledQelCount_5C1BC6 = 0;
    sParceloRestart_SavedQelCount_5C1BC8 = 0;

    if (gMap_5C3030.currentCamera == 6)
    {
        mSelectedButton = 0;
        mListShownEntry = 0;
        mListOffset = FixedPoint{};
        mListSpeed = FixedPoint{};
        mMovieListMode = 1;
        pDemosOrFmvs_BB4414 = sMainMenuMovieList;
        sMenuItemCount_561538 = kMainMenuMovieListCount;
        // When the speaker was set up above, this call goes through the switching path. The
        // palette is read from the animation's resource, so it is loaded once the call has
        // succeeded.
        if (SetSpeakerAnimation(kAnimJexIdle, kSlotJexSpeak2))
        {
            Load_Anim_Pal_4D06A0(&mAnimation);
        }
    }
    else if (gMap_5C3030.currentCamera == 30)
    {
        ResourceManager::Reclaim_Memory_49C470(0);
        if (!ResourceManager::GetLoadedResource_49C2A0(kAnim, kSlotResourceIds[kSlotJexSpeak], 0, 0))
        {
            QueueJexSpeakLoad();
            // The queued file is worked off here and now instead of in later updates; its callback
            // can then fill the talking slot.
            if (pResourceManager_5C1BB0)
            {
                pResourceManager_5C1BB0->LoadingLoop_465590(0);
            }
        }
        mSelectedButton = 0;
        // The list opens again at the demo that was chosen last.
        mListShownEntry = sDemoIdChosenFromDemoMenu_5C1B9E;
        mListOffset = FixedPoint{};
        mListSpeed = FixedPoint{};
        pDemosOrFmvs_BB4414 = sMainMenuDemoList;
        sMenuItemCount_561538 = kMainMenuDemoListCount;
        mListSelectionOrSpeechKey = sDemoIdChosenFromDemoMenu_5C1B9E;
        if (SetSpeakerAnimation(kAnimJexIdle, kSlotJexSpeak2))
        {
            Load_Anim_Pal_4D06A0(&mAnimation);
        }
    }
}

// The order matters: the glow is cleaned up while its resource is still held, and then the slots
// are released. The speaker needs no such step, because ReleaseSlot detaches it.
void MainMenuController::dtor_4CEF30()
{
    Path::TLV_Reset_4DB8E0(mTlvInfo, -1, 0, 0);
    if (mGlowReady)
    {
        mGlowAnim.vCleanUp_40C630();
        mGlowReady = false;
    }
    for (s32 slot = 0; slot < kSlotCount; ++slot)
    {
        ReleaseSlot(slot);
    }
    --sMainMenuObjectCounter_BB4400;
    mMenuFont.dtor_433540();
    // A newer controller may have registered itself meanwhile; its entry has to stay.
    if (sCurrentMainMenuController == this)
    {
        sCurrentMainMenuController = nullptr;
    }
}

// With bit 0 set the object is deleted, and the pointer returned is then no more than an address.
// Without it the teardown runs and the storage stays with the caller.
BaseGameObject* MainMenuController::vdtor_4CEF00(s32 flags)
{
    if (flags & 1)
    {
        delete this;
        return this;
    }
    dtor_4CEF30();
    return this;
}

// The first successful call sets the animation up; later ones switch its frame table and resource.
// On false mSpeakerAnimId keeps its old value, so it names the last animation that was taken.
bool MainMenuController::SetSpeakerAnimation(s32 animId, s32 slot)
{
    const FlatAnimRecord record = AnimRec_Mivo(animId);
    u8** resource = mResources[slot];
    if (!resource)
    {
        LOG_ERROR("The menu's speaker cannot show animation " << animId << ": \"" << record.mBanName
                                                               << "\" is not loaded");
        return false;
    }
    // Lives to the end of the method, so a fault in either path below is reported with the
    // animation and its file.
    const AnimationFaultContext context(AnimationLabel("The menu's speaker", animId));
    if (!mSpeakerReady)
    {
        // Set up here rather than through the base, which would end the whole menu when it fails.
        if (!mAnimation.Init_40A030(record.mFrameTableOffset, gObjList_animations_5C1A24, this, record.mMaxW,
                                    record.mMaxH, resource, 1, 0, 0))
        {
            LOG_ERROR("The menu's speaker cannot be set up from \"" << record.mBanName << "\"");
            return false;
        }
        mAnimation.mRenderLayer = kSpeakerLayer;
        mAnimation.mBlendMode = 0;
        mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit16_Blending);
        mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
        // Set after success alone: a failed set-up is tried again in full by the next call.
        mSpeakerReady = true;
        mSpeakerAnimId = animId;
        return true;
    }
    if (!mAnimation.Set_Animation_Data_409C80(record.mFrameTableOffset, resource))
    {
        return false;
    }
    mSpeakerAnimId = animId;
    return true;
}

// Marks the animation's frame rectangle for redrawing on the current layer. Render calls it
// straight after drawing each animation.
void MainMenuController::InvalidateFrameRect(const Animation& anim)
{
    if (!pScreenManager_5BB5F4)
    {
        return;
    }
    PSX_RECT rect = {};
    anim.Get_Frame_Rect_409E10(&rect);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
}

void MainMenuController::callback_4D06E0(MainMenuController* pThis)
{
    // A slot that is already filled is left alone, so a second report does not take the resource
    // twice.
    if (!pThis->mResources[kSlotJexSpeak])
    {
        pThis->mResources[kSlotJexSpeak] =
            ResourceManager::GetLoadedResource_49C2A0(kAnim, kSlotResourceIds[kSlotJexSpeak], 1, 0);
    }
}

// When the file is already loaded nothing is queued and no callback follows; the slot then stays
// as it was.
void MainMenuController::QueueJexSpeakLoad()
{
    if (!ResourceManager::GetLoadedResource_49C2A0(kAnim, kSlotResourceIds[kSlotJexSpeak], 0, 0))
    {
        ResourceManager::LoadResourceFile_49C130(AnimRec_Mivo(kAnimJexTalk).mBanName, &OnJexSpeakLoaded,
                                                 reinterpret_cast<Camera*>(this), nullptr);
    }
}

// An empty slot is skipped. The speaker is the one animation detached here, so any other user of a
// slot, such as the glow, has to be cleaned up before the call.
void MainMenuController::ReleaseSlot(s32 slot)
{
    u8** resource = mResources[slot];
    if (!resource)
    {
        return;
    }
    // A released block may be moved over or reused: the speaker must not draw or step it.
    if (mSpeakerReady && mAnimation.mAnimRes == resource)
    {
        mAnimation.mAnimRes = nullptr;
    }
    ResourceManager::FreeResource_49C330(resource);
    // Clearing the slot turns a second release into a no-op.
    mResources[slot] = nullptr;
}

void MainMenuController::Load_Anim_Pal_4D06A0(Animation* pAnim)
{
    // ReleaseSlot may have detached the resource. The pointer is double because the block can
    // move, so the inner one is read afresh when needed.
    if (!pAnim->mAnimRes || !*pAnim->mAnimRes)
    {
        return;
    }
    // The palette's offset is the first word of frame 0's pixel header; the frame table was checked
    // when the animation took it, and the palette block is checked against the resource.
    const FrameInfoHeader* info = pAnim->Get_FrameHeader_40B730(0);
    if (!info)
    {
        return;
    }
    u32 paletteOffset = 0;
    std::memcpy(&paletteOffset, *pAnim->mAnimRes + info->mFrameHeaderOffset, sizeof(paletteOffset));
    // The label takes its number from mSpeakerAnimId, so this method is meant for the speaker's
    // animation.
    const AnimationFaultContext context(AnimationLabel("The menu's palette", mSpeakerAnimId));
    pAnim->Load_Pal_40A530(pAnim->mAnimRes, static_cast<s32>(paletteOffset));
}

// ---- Frame -----------------------------------------------------------------------------------

void MainMenuController::Update_4CF010()
{
    // With a credits controller present the object runs the credits, and none of the menu's own
    // steps happen.
    if (sDoesCreditsControllerExist_5C1B90)
    {
        UpdateCredits();
        return;
    }
    UpdateMenu();
}

void MainMenuController::UpdateMenu()
{
    MusicController::PlayMusic_47FD60(MusicForCamera(gMap_5C3030.currentCamera), this, 1, 0);
    UpdateHighliteGlow_4D0630();

    // A change in progress takes the whole update: animation and sound go on, but idle time and
    // input are not looked at.
    if (ChangeScreenAndIntroLogic_4CF640())
    {
        AnimationAndSoundLogic_4CFE80();
        return;
    }
    AnimationAndSoundLogic_4CFE80();
    if (mStateWord & kMenuIntroRunning)
    {
        return;
    }

    // Taken after the page change step, which may have made another row current.
    const MainMenuPage& page = CurrentPage();
    const InputObject::PadRecord& pad = sInputObject_5BD4E0.mPads[0];
    // On cameras 25, 20 and 23 held input does not reset the count, so those pages time out even
    // with a button down.
    if (pad.mHeld && page.mCamera != 25 && page.mCamera != 20 && page.mCamera != 23)
    {
        mIdleCounter = 0;
    }
    else
    {
        ++mIdleCounter;
    }

    // A timeout or camera of 0 turns this off. With a timeout of 900 the change starts at the
    // 901st idle update in a row, as the count has to exceed the limit.
    if (page.mIdleTimeout > 0 && page.mTimeoutCamera > 0 && mIdleCounter > page.mIdleTimeout)
    {
        mIdleCounter = 0;
        mTargetPage = static_cast<s16>(GetPageIndexFromCam_4D05A0(page.mTimeoutCamera));
        mTargetButton = page.mTimeoutButton;
        mChangeKind = page.mTransitionKind;
        mChangeState = 1;
        return;
    }

    const u32 pressed = pad.mPressed;
    // A selection of -1 means that no button is selected, and the direction keys then do nothing
    // here.
    if (page.mButtons && mSelectedButton != -1)
    {
        const bool back = pressed & (InputCommands::eUp | InputCommands::eLeft);
        // When directions both ways are pressed in one update, back wins.
        const bool forward = !back && (pressed & (InputCommands::eDown | InputCommands::eRight));
        if (back || forward)
        {
            // On camera 4 the selection stays put, but the glow is still refreshed and the sound
            // still played.
            if (page.mCamera != 4)
            {
                const MainMenuButton* buttons = page.mButtons;
                if (back)
                {
                    // Back from the first entry wraps to the last of the leading buttons.
                    do
                    {
                        // With three leading selectable buttons firstOther stops at 3, and the
                        // decrement below gives 2, the last of them.
                        if (mSelectedButton <= 0)
                        {
                            s16 firstOther = 0;
                            while (buttons[firstOther].mKind == kMainMenuButtonSelectable)
                            {
                                ++firstOther;
                            }
                            mSelectedButton = firstOther;
                        }
                        --mSelectedButton;
                    } while (mSelectedButton < 0 || buttons[mSelectedButton].mKind != kMainMenuButtonSelectable);
                }
                else
                {
                    do
                    {
                        ++mSelectedButton;
                        // The end entry sends the selection to 0, and the loop then tests that
                        // entry's kind as well.
                        if (buttons[mSelectedButton].mKind == kMainMenuButtonEnd)
                        {
                            mSelectedButton = 0;
                        }
                    } while (buttons[mSelectedButton].mKind != kMainMenuButtonSelectable);
                }
            }
            SetGlowToButton(mSelectedButton);
            PlayMoveSound();
        }
    }

    // The page's own update waits while a change is pending or the speaker talks. It runs after
    // the selection moved, so it sees the new button together with the same press.
    if (mChangeState != 0 || (mStateWord & kMenuSpeakerTalking) || !page.mUpdate)
    {
        return;
    }
    const MainMenuNextCam next = (this->*page.mUpdate)(pressed);
    // Camera 0 or the camera already shown means stay on this page.
    if (next.mCamera != 0 && next.mCamera != gMap_5C3030.currentCamera)
    {
        mTargetPage = static_cast<s16>(GetPageIndexFromCam_4D05A0(next.mCamera));
        mTargetButton = next.mButton;
        mChangeKind = kChangeIrisBlend1;
        mChangeState = 1;
    }
}

void MainMenuController::PlayMoveSound()
{
    SFX_Play_46FBA0(static_cast<SoundEffect>(kMoveSound), kMoveSoundVolume, kMoveSoundPitch, FP(1));
}

// Starts the same change that UpdateMenu makes from a page's answer, but without its test for the
// current camera.
void MainMenuController::RequestPage(s16 camera, s16 button)
{
    mTargetPage = static_cast<s16>(GetPageIndexFromCam_4D05A0(camera));
    mTargetButton = button;
    mChangeKind = kChangeIrisBlend1;
    mChangeState = 1;
}

// The button has to be an index into the current page's table, so a page change makes the new row
// current before it calls this.
void MainMenuController::SetGlowToButton(s16 button)
{
    const MainMenuButton* buttons = CurrentPage().mButtons;
    if (!mGlowReady || !buttons || button < 0)
    {
        return;
    }
    const s32 frameTable = buttons[button].mGlowFrameTableOffset;
    const AnimationFaultContext context("The menu's glow, frame table " + std::to_string(frameTable) + " of \"" +
                                        AnimRec_Mivo(kAnimGlow).mBanName + "\"");
    mGlowAnim.Set_Animation_Data_409C80(frameTable, nullptr);
}

// A camera that is in no row gives 0, which callers cannot tell from a real match with the first
// row.
s32 MainMenuController::GetPageIndexFromCam_4D05A0(s32 camera)
{
    for (s32 row = 0; row < kMainMenuPageCount; ++row)
    {
        if (sMainMenuPages_561960[row].mCamera == camera)
        {
            return row;
        }
    }
    return 0;
}

// Moves the level up and down between its limits without passing them; an update that turns the
// step round leaves the level alone. With limits 40 and 46 and a step of 4 it goes 40, 44, 44, 40,
// 40, 44. Equal channels keep the tint grey.
void MainMenuController::UpdateHighliteGlow_4D0630()
{
    const s16 next = static_cast<s16>(mGlowLevel + mGlowStep);
    if (next < kGlowLow || next > kGlowHigh)
    {
        mGlowStep = static_cast<s16>(-mGlowStep);
    }
    else
    {
        mGlowLevel = next;
    }
    mGlowAnim.mRed = static_cast<u8>(mGlowLevel);
    mGlowAnim.mGreen = static_cast<u8>(mGlowLevel);
    mGlowAnim.mBlue = static_cast<u8>(mGlowLevel);
}

// ---- Page change -----------------------------------------------------------------------------

namespace {

bool IsIrisKind(s16 kind)
{
    return kind == kChangeIrisBlend1 || kind == kChangeIrisBlend2;
}

// The iris kinds fall to the default: the iris covers the picture, so the camera itself can change
// at once.
CameraSwapEffects EffectOfKind(s16 kind)
{
    switch (kind)
    {
        case kChangeCameraEffect3:
            return CameraSwapEffects::eBottomToTop_3;
        case kChangeCameraEffect4:
            return CameraSwapEffects::eTopToBottom_4;
        case kChangeCameraEffect1:
            return CameraSwapEffects::eRightToLeft_1;
        case kChangeCameraEffect2:
            return CameraSwapEffects::eLeftToRight_2;
        default:
            return CameraSwapEffects::eInstantChange_0;
    }
}

} // namespace

// Takes a page change one state further per call and returns 1 while it claims the update. 1
// starts the iris, 2 asks for the camera, 3 unloads the old page, 4 makes the new page current,
// and 5 lets the iris finish.
s32 MainMenuController::ChangeScreenAndIntroLogic_4CF640()
{
    // A talking speaker or a pending row holds the change where it is; the state is kept and taken
    // up again later.
    if (mChangeState == 0 || (mStateWord & kMenuSpeakerTalking) || mPendingRow)
    {
        return 0;
    }
    // Without an iris (none could be made) a change goes on as if it had finished.
    const bool irisDone = !mTransition || mTransition->mDone;
    switch (mChangeState)
    {
        case 1:
            if (IsIrisKind(mChangeKind))
            {
                // The iris object is made at the first such change and started again for later
                // ones.
                if (mTransition)
                {
                    mTransition->StartTrans_464370(kTransitionLayer, 1, 0, kTransitionSpeed);
                }
                else if ((mTransition = mivo_new<MainMenuTransition>()) != nullptr)
                {
                    mTransition->ctor_464110(kTransitionLayer, 1, 0, kTransitionSpeed,
                                             mChangeKind == kChangeIrisBlend1 ? TPageAbr::eBlend_1
                                                                              : TPageAbr::eBlend_2);
                }
            }
            mChangeState = 2;
            return 1;

        case 2:
        {
            // This looks at the page being left, not at mChangeKind. PlayLogoMovies asks for its
            // own camera, so the ordinary request below is skipped.
            if (CurrentPage().mTransitionKind == kChangeLogoMovies)
            {
                PlayLogoMovies();
                mChangeState = 3;
                return 1;
            }
            // The camera is not asked for until the iris has finished its first run.
            if (IsIrisKind(mChangeKind) && !irisDone)
            {
                return 1;
            }
            gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(kMenuLevel), kMenuPath,
                                            sMainMenuPages_561960[mTargetPage].mCamera, EffectOfKind(mChangeKind), 0,
                                            0);
            // The speaker is neither drawn nor stepped while the camera changes.
            mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit3_Render | AnimationBase::eBit2_Animate);
            mChangeState = 3;
            return 1;
        }

        case 3:
            // Runs while the old row is still current, so the unload belongs to the page being
            // left.
            if (const MainMenuPage::Load unload = CurrentPage().mUnload)
            {
                (this->*unload)();
            }
            mChangeState = 4;
            return 1;

        case 4:
        {
            // The page number must not move on before the swap is over, or the new page's buttons
            // and texts would be drawn during it.
            if (sNum_CamSwappers_5C1B66 > 0)
            {
                return 1;
            }
            if (IsIrisKind(mChangeKind) && mTransition)
            {
                mTransition->StartTrans_464370(kTransitionLayer, 0, 0, kTransitionSpeed);
            }
            mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
            mPreviousPage = mCurrentPage;
            mCurrentPage = mTargetPage;
            mChangeState = 5;
            if (CurrentPage().mButtons)
            {
                // A page without buttons leaves the old selection in place.
                mSelectedButton = mTargetButton;
                if (mSelectedButton != -1)
                {
                    SetGlowToButton(mSelectedButton);
                }
            }
            // The row has changed by now, so this is the new page's load, and it can rely on the
            // new page and selection.
            if (const MainMenuPage::Load load = CurrentPage().mLoad)
            {
                (this->*load)();
            }
            return 1;
        }

        case 5:
            if (mChangeKind != kChangeLogoMovies)
            {
                // State 4 gave back the render flag alone. Render asks for both flags, so after an
                // ordinary change the speaker shows again from here.
                mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
            }
            if (IsIrisKind(mChangeKind) && !irisDone)
            {
                return 1;
            }
            mChangeState = 0;
            // The change is over and 0 is returned, so the new page can take input in this same
            // update.
            return 0;

        default:
            mChangeState = 0;
            return 0;
    }
}

// Plays two movies to their end and then asks for camera 1 with the door animation and the intro
// flag set. The second movie has its own file name but uses the record's parameters. Without the
// record both are left out and the rest still happens.
void MainMenuController::PlayLogoMovies()
{
    const FmvInfo* record = Path_Get_FMV_Record_460F70(static_cast<LevelIds>(kMenuLevel), kLogoMovieRecord);
    if (record)
    {
        PlayMovieToEnd(record->fmvFileName, record, kMenuLevel);
        PlayMovieToEnd(kLogoMovieFile, record, kMenuLevel);
    }
    else
    {
        LOG_ERROR("The menu level has no record of movie " << kLogoMovieRecord << ": the logo movies are not played");
    }
    gPsxDisplay_5C1130.PutCurrentDispEnv_41DFA0();
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(kMenuLevel), kMenuPath, 1, CameraSwapEffects::ePlay1FMV_5,
                                    kIntroMovies, 0);
    if (SetSpeakerAnimation(kAnimDoor, kSlotDoor))
    {
        Load_Anim_Pal_4D06A0(&mAnimation);
    }
    mStateWord |= kMenuIntroRunning;
    mSpeakerRow = kDoorRow;
    // A row left pending would hold the page change at its next call.
    mPendingRow = 0;
}

// Blocks until the movie is over: the movie is updated from a loop here and not by the game's own
// loop.
void MainMenuController::PlayMovieToEnd(const char* fileName, const FmvInfo* pRecord, s32 movieLevel,
                                        bool waitForEnterRelease)
{
    BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    // The wait is left out while the auto player is recording or playing.
    if (waitForEnterRelease && (!autoPlayer || (!autoPlayer->IsRecording() && !autoPlayer->IsPlaying())))
    {
        // The key that chose the movie must not skip it.
        while (Input_IsVKPressed_4EDD40(kEnterKey))
        {
            // Events have to be pumped here for the release of the key to be noticed.
            SYS_EventsPump_494580();
        }
    }

    // The start position is the one result asked for; it stays 0 if the lookup writes nothing.
    u32 position = 0;
    Get_fmvs_sectors_494460(fileName, nullptr, nullptr, &position, nullptr, nullptr);
    sLevelId_dword_5CA408 = movieLevel;

    Movie* movie = mivo_new<Movie>();
    if (!movie)
    {
        return;
    }
    movie->ctor_4DFDE0(pRecord->fmvParam1, position, static_cast<s16>(pRecord->fmvFlags & 1), pRecord->fmvParam2,
                       pRecord->fmvParam3);
    // Nothing else advances while this loop runs: a movie that died, cannot update or waits for a
    // camera swap would hold it for good.
    while (sMovie_ref_count_BB4AE4 > 0 && !movie->mFlags.Get(kDead) && movie->mFlags.Get(kUpdatable) &&
           (sNum_CamSwappers_5C1B66 == 0 || movie->mFlags.Get(kUpdateDuringCameraSwap)))
    {
        movie->vUpdate();
    }
}

// ---- Render ----------------------------------------------------------------------------------

void MainMenuController::Render_4CF4C0(PrimHeader** ppOt)
{
    const MainMenuPage& page = CurrentPage();
    constexpr u32 kShown = AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
    // Both flags are needed, so clearing them in state 2 of a page change hides the speaker.
    if (mSpeakerReady && page.mShowsSpeaker && (mAnimation.mAnimFlags & kShown) == kShown)
    {
        // Drawn in the object's own colour, without the shadow-zone light the base would add.
        mAnimation.mRed = static_cast<u8>(mRed);
        mAnimation.mGreen = static_cast<u8>(mGreen);
        mAnimation.mBlue = static_cast<u8>(mBlue);
        mAnimation.vRender_40B820(kSpeakerX, kSpeakerY, ppOt, 0, 0);
        InvalidateFrameRect(mAnimation);
    }
    // The selection indexes the page's table directly, so -1 has to be ruled out first. During the
    // intro no button is lit.
    if (mGlowReady && page.mButtons && !(mStateWord & kMenuIntroRunning) && mSelectedButton != -1)
    {
        const MainMenuButton& button = page.mButtons[mSelectedButton];
        mGlowAnim.vRender_40B820(button.mX, button.mY, ppOt, 0, 0);
        InvalidateFrameRect(mGlowAnim);
    }
    if (page.mRender)
    {
        (this->*page.mRender)(ppOt);
    }
}

// ---- Small pages -----------------------------------------------------------------------------

void sub_4A2D40()
{
    NOT_IMPLEMENTED();
}

// Empty on purpose of use by reference: naming it elsewhere makes a linker take this object file
// out of a static library.
void MainMenu_ForceLink() {}
