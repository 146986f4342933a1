#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Screen/Font.hpp"

#include <cstddef>
#include <functional>

struct MainMenuText;
struct Path_TLV;
struct FmvInfo;
class MainMenuTransition;
struct PrimHeader;
class Jex;

// The answer of a page's update: the camera to change to (0 stays) and the button to select there.
struct MainMenuNextCam
{
    s16 mCamera = 0;
    s16 mButton = -1;
};

// One button of a page: where its glow is drawn and the glow's frame table in the glow file.
struct MainMenuButton
{
    // 1 a button the glow moves to, 3 a place navigation skips, 0 the end of the list.
    s16 mKind;
    s16 mX;
    s16 mY;
    s32 mGlowFrameTableOffset;
};

inline constexpr s16 kMainMenuButtonEnd = 0;
inline constexpr s16 kMainMenuButtonSelectable = 1;
inline constexpr s16 kMainMenuButtonSkipped = 3;
inline constexpr s32 kMainMenuGlowFrameTable = 13912;
inline constexpr s32 kMainMenuBackGlowFrameTable = 13924;

class MainMenuController;

// One row of the page table: a camera of the menu path and what runs while it is shown.
struct MainMenuPage
{
    using Update = MainMenuNextCam (MainMenuController::*)(u32 pressed);
    using Render = void (MainMenuController::*)(PrimHeader** ppOt);
    using Load = void (MainMenuController::*)();

    s16 mCamera;
    // Frames without input after which the page changes by itself; 0 never.
    s32 mIdleTimeout;
    s16 mTimeoutCamera;
    s16 mTransitionKind;
    s16 mTimeoutButton;
    u8 mShowsSpeaker;
    Update mUpdate;
    Render mRender;
    const MainMenuButton* mButtons;
    Load mLoad;
    Load mUnload;
};

inline constexpr s32 kMainMenuPageCount = 24;
extern const MainMenuPage sMainMenuPages_561960[kMainMenuPageCount];

// One row of the speaker table: an animation of the hero or a creature, the sound it says and the
// row that follows it.
struct MainMenuSpeakerAnim
{
    s32 mAnimId;
    s16 mResourceSlot;
    s16 mSound;
    s16 mNextRow;
    s16 mNextRowFrame;
};

inline constexpr s32 kMainMenuSpeakerAnimCount = 49;
extern const MainMenuSpeakerAnim sMainMenuSpeakerAnims[kMainMenuSpeakerAnimCount];
struct SfxDefinition;
extern const SfxDefinition sVornSpeakSfx[9];
extern const SfxDefinition sSpindrelSpeakSfx[9];

// How a change of page is made.
enum MainMenuChangeKind : s16
{
    kChangeIrisBlend1 = 0,
    kChangePlain = 1,
    kChangeIrisBlend2 = 2,
    kChangeCameraEffect3 = 3,
    kChangeCameraEffect4 = 4,
    kChangeCameraEffect1 = 5,
    kChangeCameraEffect2 = 6,
    kChangeLogoMovies = 7,
};

// The second game's front end: one object on the menu level's cameras that draws the speaker, the
// glow over the selected button and the pages' texts, and changes pages through an iris.
class MainMenuController : public BaseAnimatedWithPhysicsGameObject
{
public:
    // State word bits.
    static constexpr u32 kMenuIntroRunning = 0x10000;
    static constexpr u32 kMenuStartArmed = 0x20000;
    static constexpr u32 kMenuSavedGameChosen = 0x100000;
    static constexpr u32 kMenuSpeakerTalking = 0x200000;
    static constexpr u32 kMenuChantSoundOn = 0x800000;
    static constexpr u32 kMenuLevelSelectStart = 0x1000000;

    // Resource slots.
    enum Slot : s32
    {
        kSlotJexSpeak = 0,
        kSlotJexSpeak2 = 1,
        kSlotJexIntro = 2,
        kSlotDoor = 3,
        kSlotSparkle = 4,
        kSlotEmpty = 5,
        kSlotGlow = 6,
        kSlotGroxSpeak = 7,
        kSlotBostrelSpeak = 8,
        kSlotVornSpeak = 9,
        kSlotSpindrelSpeak = 10,
        kSlotCount = 11,
    };

    static constexpr s16 kGlowLow = 40;
    static constexpr s16 kGlowHigh = 80;
    static constexpr s16 kGlowStep = 8;
    static constexpr s32 kMenuFontChars = 240;
    static constexpr s16 kSpeakerX = 184;
    static constexpr s16 kSpeakerY = 162;

    ~MainMenuController() override { dtor_4CEF30(); }

    void ctor_4CE9A0(Path_TLV* pTlv, s32 tlvInfo);
    void dtor_4CEF30();
    BaseGameObject* vdtor_4CEF00(s32 flags);

    void vUpdate() override { Update_4CF010(); }
    void vRender(PrimHeader** ppOt) override { Render_4CF4C0(ppOt); }
    // The controller lives through every camera, path and level change.
    void vScreenChanged() override {}

    void Update_4CF010();
    void Render_4CF4C0(PrimHeader** ppOt);
    void UpdateMenu();
    void UpdateCredits();

    static s32 GetPageIndexFromCam_4D05A0(s32 camera);
    // One step of a page change; non-zero while a change is in progress.
    s32 ChangeScreenAndIntroLogic_4CF640();
    void UpdateHighliteGlow_4D0630();
    void Load_Anim_Pal_4D06A0(Animation* pAnim);
    static void callback_4D06E0(MainMenuController* pThis);

    // Plays a movie to its end inside this call (the main loop does not advance meanwhile). Unless
    // recording or playing back, it first waits for Enter to be let go when asked to.
    static void PlayMovieToEnd(const char* fileName, const FmvInfo* pRecord, s32 movieLevel,
                               bool waitForEnterRelease = true);
    // The speaker switches to an animation row's frame table on a slot and takes its palette.
    // Sets the speaker up on its first call. False when the slot is empty or the set-up failed.
    bool SetSpeakerAnimation(s32 animId, s32 slot);
    // Menu movie 3 and the logo, then camera 1 behind the intro movies, with the door ready.
    void PlayLogoMovies();
    // Sound 52, as the glow moves.
    static void PlayMoveSound();
    // Marks the rectangle an animation was last drawn in for redrawing.
    static void InvalidateFrameRect(const Animation& anim);
    // Asks for a change to the page of a camera, as the debug console does.
    void RequestPage(s16 camera, s16 button);
    // The glow animation takes the frame table of a button of the current page.
    void SetGlowToButton(s16 button);
    const MainMenuPage& CurrentPage() const { return sMainMenuPages_561960[mCurrentPage]; }

    // The speaker.
    void AnimationAndSoundLogic_4CFE80();
    void Set_Anim_4D05E0(s16 row, s16 startFrame);

    // Front page, options, the hero's motions, quit.
    MainMenuNextCam Page_Front_Update_4D0720(u32 pressed);
    void Page_Front_Render_4D24B0(PrimHeader** ppOt);
    MainMenuNextCam Options_Update_4D1AB0(u32 pressed);
    void Options_Render_4D2540(PrimHeader** ppOt);
    MainMenuNextCam JexMotions_Update_4D1F50(u32 pressed);
    void JexMotions_Render_4D25E0(PrimHeader** ppOt);
    void Game_Force_Quit_Load_4D1A90();

    // The speaker choice and the speech pages.
    MainMenuNextCam Voxcall_Update_4D1FC0(u32 pressed);
    void Voxcall_Render_4D24F0(PrimHeader** ppOt);
    using SpeechCommandHandler = std::function<MainMenuNextCam(u32 command)>;
    MainMenuNextCam HandleSpeechPage(u32 pressed, const SpeechCommandHandler& handler);
    MainMenuNextCam JexSpeak_OnCommand(u32 command);
    MainMenuNextCam GroxSpeak_OnCommand(u32 command);
    MainMenuNextCam BostrelSpeak_OnCommand(u32 command);
    MainMenuNextCam VornSpeak_OnCommand(u32 command);
    MainMenuNextCam SpindrelSpeak_OnCommand(u32 command);
    MainMenuNextCam JexSpeak_Update_4D2D20(u32 pressed);
    void JexSpeak_Render_4D2060(PrimHeader** ppOt);
    MainMenuNextCam GroxSpeak_Update_4D3280(u32 pressed);
    void GroxSpeak_Render_4D2370(PrimHeader** ppOt);
    void GroxSpeak_Load_4D3090();
    void GroxSpeak_Unload_4D3170();
    MainMenuNextCam BostrelSpeak_Update_4D3670(u32 pressed);
    void BostrelSpeak_Render_4D23C0(PrimHeader** ppOt);
    void BostrelSpeak_Load_4D3480();
    void BostrelSpeak_Unload_4D3560();
    MainMenuNextCam VornSpeak_Update_4D3A60(u32 pressed);
    void VornSpeak_Render_4D2410(PrimHeader** ppOt);
    void VornSpeak_Load_4D3870();
    void VornSpeak_Unload_4D3950();
    MainMenuNextCam SpindrelSpeak_Update_4D3D60(u32 pressed);
    void SpindrelSpeak_Render_4D2460(PrimHeader** ppOt);
    void SpindrelSpeak_Load_4D3B70();
    void SpindrelSpeak_Unload_4D3C50();
    void FreeJexSpeakResources();
    void LoadJexSpeakResources();
    void FreeSpeakResource(s32 slot);
    // Queues the hero's talking file unless it is loaded; callback_4D06E0 takes it when it arrives.
    void QueueJexSpeakLoad();
    // Releases a slot's resource and empties it; a speaker still playing it lets go of it first.
    void ReleaseSlot(s32 slot);

    // The controller choice and the key remapping.
    MainMenuNextCam ControllerMenu_Update_4D16D0(u32 pressed);
    void ControllerMenu_Render_Text_4D26C0(PrimHeader** ppOt);
    void ControllerMenu_Load_4D16B0();
    MainMenuNextCam RemapInput_Update_4D1820(u32 pressed);
    void RemapInput_Render_4D2A10(PrimHeader** ppOt);
    void RemapInput_Load_4D17E0();
    // The glow takes the remapping's frame table, its resource kept.
    void SetGlowToRemapFrame();
    bool RemapIrisClosed() const;

    // Game start, saved games, demos, movies, level select and credits.
    MainMenuNextCam tLoadGame_Input_4D3EF0(u32 pressed);
    void tLoadGame_Render_4D44D0(PrimHeader** ppOt);
    void tLoadGame_Load_4D42F0();
    void tLoadGame_Unload_4D4360();
    MainMenuNextCam PSX_Gamemode_Selection_Update_4D48C0(u32 pressed);
    MainMenuNextCam PSX_Cooperative_Mode_Update_4D49B0(u32 pressed);
    MainMenuNextCam Page_FMV_Level_Update_4D4AB0(u32 pressed);
    void Demo_And_FMV_List_Render_4D4F30(PrimHeader** ppOt);
    void t_Unload_JexSpeak_Res_4D49F0();
    void t_Load_JexSpeak_Res_4D4A20();
    MainMenuNextCam DemoSelect_Update_4D0E10(u32 pressed);
    MainMenuNextCam LoadNewGame_Update_4D0920(u32 pressed);
    MainMenuNextCam LoadDemo_Update_4D1040(u32 pressed);
    MainMenuNextCam BackStory_Or_NewGame_Update_4D1C60(u32 pressed);
    void BackStory_Or_NewGame_Render_4D2630(PrimHeader** ppOt);
    void BackStory_Or_NewGame_Load_4D1BA0();
    void BackStory_Or_NewGame_Unload_4D1BE0();
    // What the start pages do before they leave: the speaker back on its idle file, the talking file
    // released, the pause menu (for a game), a hero when there is none, and the controller and its
    // iris dead. Returns the hero it made, or null.
    Jex* LeaveMenu(bool withPauseMenu);
    // The commands a list page acts on: those pressed, or every held one when the held ones have
    // repeated.
    u32 ListCommands(u32 pressed);
    // Whether a level archive is in the game folder or its "levels" folder, in any case.
    static char checkIfDemoFileExists_4D1430(const char* name);
    // The name in lower case up to its version suffix; false, with out empty, when it does not fit.
    static bool remove_ISO9660_Suffix_4D1660(char* out, std::size_t outSize, const char* in);

    // Draws one text line with its key names expanded and advances *pPrimIndex.
    static void DrawMenuText_4D20D0(const MainMenuText* pText, PrimHeader** ppOt, Tessaro::Font* pFont,
                                    s32* pPrimIndex, s8 stripBeforePlus);
    // Draws count lines in the menu font, their glyphs numbered from 0 on.
    void DrawMenuTexts(PrimHeader** ppOt, const MainMenuText* pTexts, s32 count, s8 stripBeforePlus);

    u8** mResources[kSlotCount] = {};
    // Every text line, list and shadowed text of the menu is drawn with it.
    Tessaro::Font mMenuFont;
    // The highlight over the selected button; mGlowReady when it was set up.
    Animation mGlowAnim;
    bool mGlowReady = false;
    s32 mTlvInfo = 0;
    s32 mCreditsTime = 0;
    s32 mIdleCounter = 0;
    s16 mSelectedButton = 0;
    s16 mGlowLevel = kGlowLow;
    s16 mGlowStep = -kGlowStep;
    s16 mRepeatCountdown = 15;
    u32 mLastHeldInput = 0;
    MainMenuTransition* mTransition = nullptr;
    s16 mCurrentPage = 0;
    s16 mPreviousPage = 0;
    s16 mTargetPage = 0;
    s16 mTargetButton = 0;
    s16 mChangeKind = kChangePlain;
    s16 mChangeState = 0;
    // The speaker: its row, when an idle one next gestures, and the row asked for next.
    s16 mSpeakerRow = 1;
    // False when the speaker's animation could not be set up: nothing draws or advances it.
    bool mSpeakerReady = false;
    // The animation the speaker shows, for the faults its data may give.
    s32 mSpeakerAnimId = 0;
    s32 mSpeakerIdleTime = 0;
    s16 mPendingRow = 0;
    s16 mPendingFrame = 0;
    s32 mSpeechCooldown = 0;
    // The selected entry of a list page, or the last voice key of a speech page.
    s16 mListSelectionOrSpeechKey = 0;
    const char* mText = nullptr;
    u32 mStateWord = 0;
    s32 mCreditsCamera = 0;
    s16 mLevelSelectStart[6] = {};
    s16 mListShownEntry = 0;
    FixedPoint mListOffset;
    FixedPoint mListSpeed;
    s16 mMovieListMode = 0;
    s16 mLevelSelectMode = 0;
};

// Number of main-menu controllers alive; the factory builds none while it is non-zero.
extern s32 sMainMenuObjectCounter_BB4400;
// 1 while a credits controller exists (the credits controller and the main menu set it).
extern s16 sDoesCreditsControllerExist_5C1B90;
// Non-zero when the running demo was started from the main menu's demo list.
extern s16 gIsDemoStartedManually_5C1B9C;
// 1 once the menu has loaded font 1.
extern s16 sMainMenuFontLoaded_5C1B92;
// Set by the cheats; the front page then opens the movie list or the level select.
extern s16 sEnableCheatFMV_5C1BEC;
extern s16 sEnableCheatLevelSelect_5C1BEE;
extern s16 sDemoIdChosenFromDemoMenu_5C1B9E;
// The next attract demo of the front page's idle time, 0 to 22.
extern u8 sCurrentDemoIdForIdlingDemoPlayback_5C1BA2;
// The credits flag as the list pages last drew: the list shows only once it was 0 a frame.
extern s16 word_BB4418;
// Set when the back story page was left by back, which has queued the hero's talking file.
extern s16 word_BB43DC;
// The selected entry of the load page's list.
extern s32 sSelectedSavedGameIdx_BB43E8;
// One entry of the movie, demo and level-select lists.
struct MainMenuListEntry
{
    const char* mTitle;
    s16 mLevel;
    s16 mPath;
    s16 mCamera;
    // Movie number, demo file number or scale code.
    s16 mNumber;
    s16 mX;
    s16 mY;
};
inline constexpr s32 kMainMenuMovieListCount = 28;
inline constexpr s32 kMainMenuDemoListCount = 23;
inline constexpr s32 kMainMenuLevelSelectListCount = 15;
extern const MainMenuListEntry sMainMenuMovieList[kMainMenuMovieListCount];
extern const MainMenuListEntry sMainMenuDemoList[kMainMenuDemoListCount];
extern const MainMenuListEntry sMainMenuLevelSelectList[kMainMenuLevelSelectListCount];
// The list a list page shows and its number of entries.
extern const MainMenuListEntry* pDemosOrFmvs_BB4414;
extern s32 sMenuItemCount_561538;
// The controller alive, for the debug console's page command; null when none.
extern MainMenuController* sCurrentMainMenuController;
// The controller list: its shown and selected entries.
extern s32 sControllerEntryToSelect_BB43D8;
extern s32 sSelectedControllerEntry_BB43F4;
// The scroll offset and speed of the controller list and of the load page's list.
extern FixedPoint sTextYPos_BB43F0;
extern FixedPoint dword_BB43E4;
// The key remapping: the selected command and the state (0 choosing, 1 the iris closing with
// confirm still held, 2 confirm released, 3 waiting for the new key or button).
inline constexpr s32 kRemapCommandCount = 8;
extern s32 sButtonToRemapIdx_BB43EC;
extern s32 dword_BB43F8;
// The commands the remapping rebinds, left column then right, and their names.
extern const u32 sRemapCommands[kRemapCommandCount];
extern const char* const sRemapCommandNames[kRemapCommandCount];

// Logs "Not implemented" with the caller's name the first time and does nothing else.
void sub_4A2D40();
// Called at start-up so that the menu's module is linked.
void MainMenu_ForceLink();
