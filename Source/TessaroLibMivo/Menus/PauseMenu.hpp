#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Menus/PauseMenuEntries.hpp"
#include "Psx/Primitives.hpp"
#include "Screen/Font.hpp"

#include <string>

// The in-game menu. Every frame it performs the F5 and F6 requests when the hero may be saved or
// loaded; when pause is pressed it freezes the game and runs its own loop of pages (main, controls,
// status, save, load, quit) until the player leaves. Saving and loading write and read the whole
// save image; ".sav" files are that image byte for byte.
class PauseMenu : public BaseAnimatedWithPhysicsGameObject
{
public:
    struct PauseMenuPage;
    using PageUpdate = void (PauseMenu::*)();
    using PageRender = void (PauseMenu::*)(PrimHeader** ppOt, PauseMenuPage* pPage);

    struct PauseMenuPage
    {
        PageUpdate update;
        PageRender render;
        const PauseMenuPageEntry* entries;
        // -1: no row is highlighted.
        s16 selectedIndex;
        u8 bgRed;
        u8 bgGreen;
        u8 bgBlue;
    };

    enum PageIds : s16
    {
        kPageMain = 0,
        kPageControls = 1,
        kPageReallyQuit = 2,
        kPageStatus = 3,
        kPageLoad = 4,
        kPageSave = 5,
    };

    enum SaveStates : s16
    {
        kSaveTyping = 0,
        kSaveWriting = 4,
        kSaveAsking = 8,
    };

    // mFlags: the menu loop runs.
    static constexpr u16 kRunning = 0x1;
    static constexpr s16 kGlowLow = 40;
    static constexpr s16 kGlowHigh = 120;
    static constexpr s16 kGlowStep = 8;
    static constexpr Layer kMenuLayer = static_cast<Layer>(41);

    ~PauseMenu() override { dtor_48FCE0(); }

    void ctor_48FB80();
    void dtor_48FCE0();
    void Init_491760();

    void vUpdate() override { Update_48FD80(); }
    void vRender(PrimHeader** ppOt) override { Render_490BD0(ppOt); }
    void vScreenChanged() override { Remove_At_Credits_Screen_490D30(); }

    void Update_48FD80();
    void Render_490BD0(PrimHeader** ppOt);
    void Remove_At_Credits_Screen_490D30();

    // Whether the hero may be saved, loaded or paused now.
    static bool HeroAllowsMenu();
    // One pass of the menu loop.
    void RunLoopPass();
    // The highlight's step.
    void UpdateGlow();
    void BuildPositionText();
    void FormatStatusTexts();
    void ChooseFace();
    void CloseMenu();
    void OpenMain();
    // The restart-path restore of the continue point's block: false, with an error, when the block
    // holds no hero record or names no path that the level tables know.
    bool RestartPath();

    void Page_Main_Update_4903E0();
    void Page_ControlsActions_Update_48FA60();
    void Page_ReallyQuit_Update_490930();
    void Page_Status_Update_4916A0();
    void Page_Save_Update_491210();
    void Page_Load_Update_490D50();

    void Page_Base_Render_490A50(PrimHeader** ppOt, PauseMenuPage* pPage);
    void Page_Status_Render_491710(PrimHeader** ppOt, PauseMenuPage* pPage);
    void Page_Save_Render_491660(PrimHeader** ppOt, PauseMenuPage* pPage);
    void Page_Load_Render_4910A0(PrimHeader** ppOt, PauseMenuPage* pPage);

    Tessaro::Font mFont;
    u16 mMenuFlags = 0;
    s16 mGlow = 0;
    s16 mGlowStep = 0;
    s16 mMainIndex = 0;
    s16 mPageId = 0;
    s16 mControlsIndex = 0;
    s16 mSaveState = 0;
    s16 mFontPolyIndex = 0;
    PauseMenuPage mActivePage = {};
    Poly_F4 mDarkenQuads[2] = {};
    Prim_SetTPage mDarkenTPages[2] = {};
    // The faces by mood: normal, angry, happy. Null when the resource is not loaded.
    u8** mFaceResources[3] = {};
    // The face animation is set up; otherwise the status page has no face.
    bool mFaceReady = false;

private:
    void SaveKeyTyped(u32 key);
};

// Built on memory that is not zero-filled.
template <>
struct MivoNewZeroFills<PauseMenu> : std::false_type
{
};

extern PauseMenu* pPauseMenu_5C9300;
// The player confirmed overwriting an existing file.
extern bool bSaveOverwriteConfirmed;

// The pages' fixed parts.
extern const PauseMenu::PauseMenuPage sPM_Page_Main_5625A0;
extern const PauseMenu::PauseMenuPage sPM_Page_Controls_Actions_5625C0;
extern const PauseMenu::PauseMenuPage sPM_Page_ReallyQuit_5625E0;
extern const PauseMenu::PauseMenuPage sPM_Page_Status_562600;
extern const PauseMenu::PauseMenuPage sPM_Page_Load_562620;
extern const PauseMenu::PauseMenuPage sPM_Page_Save_562640;

// The save files: "<name>.sav" in the working directory, the same file whatever the case of the
// name on disk (SaveFileList.hpp reads them). Writing goes through a temporary file beside it that
// replaces the target only when the whole image is written; a failure is logged naming the file and
// leaves an older file alone. The name must be one the player can type (SaveNameAllowed).
// The path the name resolves to: an existing file found ignoring case, else the exact name.
std::string PauseMenu_SaveFilePath(const char* name);
bool PauseMenu_SaveFileExists(const char* name);
bool PauseMenu_WriteSaveFile(const char* name, const u8* pImage);
// Removes the file of exactly that name; a failure is logged.
bool PauseMenu_DeleteSaveFile(const char* name);
