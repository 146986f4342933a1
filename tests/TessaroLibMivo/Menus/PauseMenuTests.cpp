/*
 * Drives a PauseMenu without the game loop: a test presses pad bits, types a key or sets a page by
 * hand, calls an update or render method, then reads the menu's fields, the game's globals,
 * recorded sounds, log lines or the primitives in the ordering table. PauseMenuTest puts its own
 * hero, drawables list and pads into the globals and restores the map, hero and save image
 * afterwards, because these outlive a test. PauseMenuFilesTest adds a temporary working directory,
 * since save files are found by relative name. Calls inside a test build on one another, so their
 * order matters.
 */
#include "Menus/PauseMenu.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Game/GameRun.hpp"
#include "Hero/EvilFart.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Psx/Psx.hpp"
#include "Menus/Quicksave.hpp"
#include "Menus/SaveFileList.hpp"
#include "Screen/Text.hpp"
#include "Sound/GameSound.hpp"
#include "Sys/SysMessagePump.hpp"
#include "TessaroLibMivo/Screen/FontFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SaveImage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace PauseMenuTests {

namespace {

namespace fs = std::filesystem;
using Effect = Fixtures::SoundCalls::Effect;

// One in 16.16 fixed point. It serves as the health of a living hero and as the last value of the
// expected sound effects.
constexpr s32 kOne = 0x10000;

// A hero the menu only reads: built by the implicit constructor, never destroyed.
Jex* ReadOnlyHero()
{
    alignas(Jex) static unsigned char storage[sizeof(Jex)];
    // Built once, on the first call, so the tests share one hero and whatever a test changes in it
    // stays until SetUp sets those fields again.
    static Jex* hero = new (storage) Jex;
    return hero;
}

// A file that cannot be opened reads as no bytes, so a comparison with expected contents fails
// instead of stopping the run.
std::vector<u8> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces a file that is already there. Binary mode keeps a byte such as 0x0A from being changed
// on Windows, and the stream closes on return, so the code under test can open the file at once.
void WriteFile(const fs::path& path, const std::vector<u8>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class PauseMenuTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        mSavedMap = gMap_5C3030;
        mSavedHero = sActiveHero_5C1B68;
        mSavedControlled = sControlledCharacter_5C1B8C;
        mSavedDrawables = gObjList_drawables_5C1124;
        // Has to be in place before the menu is built, because the menu puts itself into whichever
        // drawables list is current then.
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(10);
        std::memcpy(mSavedImage, sActiveQuicksaveData_BAF7F8, sizeof(mSavedImage));

        mHero = ReadOnlyHero();
        // These values let the menu work: health above 0, no living flags, motion 0 and no bird
        // portal. Tests that block the menu change one of them at a time.
        mHero->mHealth.fpValue = kOne;
        mHero->mLivingFlags = 0;
        mHero->mCurrentMotion = 0;
        mHero->mBirdPortalId = -1;
        mHero->mMood = 0;
        sActiveHero_5C1B68 = mHero;
        sControlledCharacter_5C1B8C = mHero;
        // This flag counts as teleporting and would hold back the save and load requests.
        mHero->mFlags.Clear(BaseGameObject::kUpdateDuringCameraSwap);

        // The menu is made in two steps: mivo_new gives the object, and ctor_48FB80 puts it into
        // its starting state and into the drawables list.
        mMenu = mivo_new<PauseMenu>();
        mMenu->ctor_48FB80();
        Input().mPads[0] = {};
        // A request left over from an earlier test would be carried out by the first Update_48FD80
        // of this one.
        sQuicksave_SaveNextFrame_5CA4D8 = 0;
        sQuicksave_LoadNextFrame_5CA4D9 = 0;
        bSaveOverwriteConfirmed = false;
        setSaveMenuOpen(false);
    }

    void TearDown() override
    {
        setSaveMenuOpen(false);
        // Some tests load a font into this global context, so it is emptied after each test,
        // before the base fixture takes down what lies beneath it.
        sFont1Context_5BC5C8.dtor_433510();
        // The menu leaves the object list before it is deleted, otherwise the list would hold a
        // pointer to freed memory.
        mObjects.list()->Remove_Item_40CB60(mMenu);
        delete mMenu;
        // The global still points at the test's own list here. Putting the saved pointer back
        // first would delete the game's list instead.
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        gObjList_drawables_5C1124 = mSavedDrawables;
        std::memcpy(sActiveQuicksaveData_BAF7F8, mSavedImage, sizeof(mSavedImage));
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
        gMap_5C3030 = mSavedMap;
        sTotalSaveFilesCount_BB43E0 = 0;
        sSavedGameToLoadIdx_BB43FC = 0;
        Input().mPads[0] = {};
        FontTest::TearDown();
    }

    // Replaces the pressed bits instead of adding to them, and they stay until the next Press.
    // Several updates in a row therefore each see a new press of the same button.
    static void Press(u32 bits) { Input().mPads[0].mPressed = bits; }

    // Sets the two globals through which the save page gets a typed key, then runs one update of
    // that page, so one call handles one key.
    void Type(u32 key)
    {
        sLastPressedKey_BD30A0 = static_cast<s32>(key);
        sIsAKeyDown_BD309C = 1;
        mMenu->Page_Save_Update_491210();
    }

    // Goes straight to the typing state without passing the main page. While a name is typed the
    // cursor is part of the string, so "game" is stored as "game" followed by sArrowStr_55E398.
    // The open flag is set so that a test can see it being cleared.
    void StartSaveName(const char* name)
    {
        mMenu->mPageId = PauseMenu::kPageSave;
        mMenu->mActivePage = sPM_Page_Save_562640;
        mMenu->mSaveState = PauseMenu::kSaveTyping;
        std::snprintf(sSaveString_5C931C, sizeof(sSaveString_5C931C), "%s%s", name, sArrowStr_55E398);
        setSaveMenuOpen(true);
    }

    // As a member it exists before SetUp runs and is destroyed after TearDown, so the object list
    // is there for the menu's whole life.
    Fixtures::ScopedObjectList mObjects{20};
    PauseMenu* mMenu = nullptr;
    Jex* mHero = nullptr;

private:
    // A full copy, since tests write the current and the next level, path and camera as well as
    // the swap fields.
    Map mSavedMap;
    Jex* mSavedHero = nullptr;
    BaseGameObject* mSavedControlled = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
    u8 mSavedImage[kQuicksaveImageBytes] = {};
};

TEST_F(PauseMenuTest, IsBuiltAsAKeptMenuThatWaitsAndDrawsNothingUntilOpened)
{
    EXPECT_EQ(mMenu->Type(), MivoTypes::ePauseMenu_95);
    EXPECT_TRUE(mMenu->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    // The menu is in the drawables list from the start, but without this flag it is not drawn.
    // Being listed and being shown are separate things.
    EXPECT_FALSE(mMenu->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_FALSE(mMenu->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(mMenu->UpdateDelay(), 25);
    EXPECT_NE(gObjList_drawables_5C1124->Size(), 0);
    EXPECT_EQ(gObjList_drawables_5C1124->ItemAt(0), mMenu);
    // The face files are not loaded here: the menu lives on without a face.
    EXPECT_FALSE(mMenu->mFaceReady);
}

// The menu font's 16 colours, compared in video memory's form with the same colours put into a
// spare corner of it.
TEST_F(PauseMenuTest, TheFontTakesTheMenusSixteenColours)
{
    const u16 palette[16] = {0x0000, 0x8421, 0x8842, 0x8C63, 0x9084, 0x14A5, 0x1CE7, 0x2108,
                             0x2529, 0x294A, 0x2D6B, 0x318C, 0x35AD, 0x3DEF, 0x4210, 0x4E73};
    const PSX_RECT spare{1000, 500, 16, 1};
    PSX_LoadImage16_4F5E20(&spare, reinterpret_cast<const u8*>(palette));
    const PSX_RECT& at = mMenu->mFont.mPalRect;
    for (s32 i = 0; i < 16; ++i)
    {
        EXPECT_EQ(Pixel(at.x + i, at.y), Pixel(spare.x + i, spare.y)) << "colour " << i;
    }
}

// Each case sets one reason for refusal, asks for a save and a load together, and expects both
// requests to be still waiting after an update. The hero is then made acceptable again, so that a
// case cannot pass thanks to the one before it.
TEST_F(PauseMenuTest, FunctionKeyRequestsWaitWhileTheHeroCannotBeSaved)
{
    alignas(EvilFart) static unsigned char fartStorage[sizeof(EvilFart)];
    // Static for two reasons: the object is built once in raw storage and not destroyed, and the
    // lambda further down can use it without capturing it.
    static EvilFart* fart = new (fartStorage) EvilFart;
    fart->SetType(MivoTypes::eEvilFart_45);

    const struct
    {
        const char* what;
        // A plain function pointer, to which a lambda converts only if it captures nothing.
        void (*block)(Jex* hero);
    } cases[] = {
        {"dead", [](Jex* h) { h->mHealth.fpValue = 0; }},
        {"living flag 0x40", [](Jex* h) { h->mLivingFlags = 0x40; }},
        {"teleporting", [](Jex* h) { h->mFlags.Set(BaseGameObject::kUpdateDuringCameraSwap); }},
        {"well 75", [](Jex* h) { h->mCurrentMotion = 75; }},
        {"well 83", [](Jex* h) { h->mCurrentMotion = 83; }},
        {"hand stone", [](Jex* h) { h->mCurrentMotion = 86; }},
        {"to destroyer", [](Jex* h) { h->mCurrentMotion = 119; }},
        {"end destroyer", [](Jex* h) { h->mCurrentMotion = 120; }},
        {"bird portal", [](Jex* h) { h->mBirdPortalId = 7; }},
        {"gas cloud detonating",
         [](Jex*) {
             fart->mState = FartStates::Detonating_2;
             // It takes both to block, a detonating cloud and that cloud being the controlled
             // character. The steered cloud near the end of the test covers the other state.
             sControlledCharacter_5C1B8C = fart;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.block(mHero);
        sQuicksave_SaveNextFrame_5CA4D8 = 1;
        sQuicksave_LoadNextFrame_5CA4D9 = 1;
        mMenu->Update_48FD80();
        EXPECT_EQ(sQuicksave_SaveNextFrame_5CA4D8, 1);
        EXPECT_EQ(sQuicksave_LoadNextFrame_5CA4D9, 1);
        // Allowed again.
        mHero->mHealth.fpValue = kOne;
        mHero->mLivingFlags = 0;
        mHero->mFlags.Clear(BaseGameObject::kUpdateDuringCameraSwap);
        mHero->mCurrentMotion = 0;
        mHero->mBirdPortalId = -1;
        sControlledCharacter_5C1B8C = mHero;
    }
    // Next to the blocking motions, and living flags other than 0x40, the requests are taken.
    for (const s16 motion : {74, 84, 85, 87, 118, 121})
    {
        // These motions stand right beside the blocked 75, 83, 86, 119 and 120, so a bound that is
        // off by one shows here.
        mHero->mCurrentMotion = motion;
        EXPECT_TRUE(PauseMenu::HeroAllowsMenu()) << "motion " << motion;
    }
    mHero->mCurrentMotion = 0;
    // 0x3F sets the six bits below 0x40. It is the one bit that blocks, not living flags in
    // general.
    mHero->mLivingFlags = 0x3F;
    EXPECT_TRUE(PauseMenu::HeroAllowsMenu());
    mHero->mLivingFlags = 0;

    // A gas cloud that is only steered does not block.
    fart->mState = FartStates::Steered_1;
    sControlledCharacter_5C1B8C = fart;
    EXPECT_TRUE(PauseMenu::HeroAllowsMenu());
    sControlledCharacter_5C1B8C = mHero;

    // The load runs as soon as it may: the zero image is refused, and both requests are gone.
    sQuicksave_SaveNextFrame_5CA4D8 = 0;
    sQuicksave_LoadNextFrame_5CA4D9 = 1;
    Fixtures::LogCapture log;
    mMenu->Update_48FD80();
    // A refused load still uses up its request, so it is not tried again on each following frame.
    EXPECT_EQ(sQuicksave_LoadNextFrame_5CA4D9, 0);
    EXPECT_TRUE(log.Contains("active image: the save image is not loaded"));
}

TEST_F(PauseMenuTest, HighlightRisesToItsTopHoldsThenFallsToItsBottom)
{
    // Starting at 40 with a step of 8, the tenth call reaches 120 and the eleventh stays there
    // while the direction turns. The 21st is back at 40, the 22nd stays, and the last two rise
    // again. The 24 calls thus cover one full cycle of 22 and the start of the next.
    mMenu->mGlow = 40;
    mMenu->mGlowStep = 8;
    std::vector<s16> seen;
    for (s32 i = 0; i < 24; ++i)
    {
        mMenu->UpdateGlow();
        seen.push_back(mMenu->mGlow);
    }
    const std::vector<s16> expected = {48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 120, 112,
                                       104, 96, 88, 80, 72, 64, 56, 48, 40, 40, 48, 56};
    EXPECT_EQ(seen, expected);
}

// The last check splits its literal in front of the c, because c is also a hexadecimal digit and
// would otherwise be read as part of the escape before it.
TEST_F(PauseMenuTest, PositionTextShowsDigitsAsTheFontsGlyphs)
{
    gMap_5C3030.currentLevel = 0;
    gMap_5C3030.currentPath = 1;
    gMap_5C3030.currentCamera = 1;
    char name[32] = {};
    // The expected name comes from the game's own formatter, so the test need not know how a
    // level's name is spelled.
    Path_Format_CameraName_460FB0(name, LevelIds::eMenu_0, 1, 1);
    mMenu->BuildPositionText();

    const std::string text = sScreenStringBuffer_5C92F0;
    const std::string full = name;
    // The shown text ends before the dot of the name's extension. The lengths are asserted first
    // because the loop uses positions of the one string to read the other.
    ASSERT_EQ(text.size(), full.find('.'));
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(full[i]);
        const unsigned char shown = static_cast<unsigned char>(text[i]);
        // The ten digits take the last ten byte values: '0' is 0xF6, '7' is 0xFD and '9' is 0xFF.
        // Both characters are unsigned here, since a plain char above 0x7F may be negative.
        if (c >= '0' && c <= '9')
        {
            EXPECT_EQ(shown, 0xF6 + (c - '0')) << i;
        }
        else
        {
            EXPECT_EQ(shown, std::tolower(c)) << i;
        }
    }
    // "P01C01": the digits 0 and 1 are glyphs 0xF6 and 0xF7.
    EXPECT_NE(text.find("p\xF6\xF7" "c\xF6\xF7"), std::string::npos);
}

TEST_F(PauseMenuTest, StatusTextsCountRescuesAndKills)
{
    const struct
    {
        s16 killed;
        // Only a count of exactly 1 takes HAS. Zero goes with the plural.
        const char* text;
    } cases[] = {{0, "0 HAVE BEEN TERMINATED"}, {1, "1 HAS BEEN TERMINATED"}, {2, "2 HAVE BEEN TERMINATED"}};
    for (const auto& c : cases)
    {
        sKilledTalleks_5C1BC0 = c.killed;
        mMenu->FormatStatusTexts();
        EXPECT_STREQ(sHasBeenTerminated_55E738, c.text);
    }
    // The fixture does not save this counter, so the test puts it back itself.
    sKilledTalleks_5C1BC0 = 0;
}

TEST_F(PauseMenuTest, MainSelectionWrapsBothWaysWithItsSound)
{
    Fixtures::SoundCalls sounds;
    Press(InputCommands::eUp);
    mMenu->Page_Main_Update_4903E0();
    EXPECT_EQ(mMenu->mMainIndex, 7) << "up from continue is quit";
    // mMainIndex remembers the row and selectedIndex tells the renderer which row to light, so the
    // two have to move together.
    EXPECT_EQ(mMenu->mActivePage.selectedIndex, 7);
    Press(InputCommands::eDown);
    mMenu->Page_Main_Update_4903E0();
    EXPECT_EQ(mMenu->mMainIndex, 0) << "down from quit is continue";
    // Down is still pressed from before, so each call moves one row further, from 0 to 7.
    for (s32 i = 1; i < 8; ++i)
    {
        mMenu->Page_Main_Update_4903E0();
        EXPECT_EQ(mMenu->mMainIndex, i);
    }
    // One move up, one down and seven in the loop make nine, and a wrap sounds the same as an
    // ordinary step.
    ASSERT_EQ(sounds.Effects().size(), 9u);
    for (const Effect& effect : sounds.Effects())
    {
        EXPECT_EQ(effect, (Effect{52, 45, 400, kOne}));
    }
    // Both in one frame: down, then up.
    Press(InputCommands::eUp | InputCommands::eDown);
    // The loop ended on 7: down wraps to 0 and up wraps back to 7, so the row is the same as
    // before.
    mMenu->Page_Main_Update_4903E0();
    EXPECT_EQ(mMenu->mMainIndex, 7);
    // Up from a row in the middle steps back one.
    mMenu->mMainIndex = 3;
    Press(InputCommands::eUp);
    mMenu->Page_Main_Update_4903E0();
    EXPECT_EQ(mMenu->mMainIndex, 2);
}

TEST_F(PauseMenuTest, PagesOpenAndCloseWithTheirSounds)
{
    Fixtures::SoundCalls sounds;
    // Set by hand because the menu is not opened the usual way here. It shows that leaving a page
    // keeps the menu running, while back on the main page stops it.
    mMenu->mMenuFlags = PauseMenu::kRunning;
    const struct
    {
        s16 row;
        s16 page;
    } cases[] = {{2, PauseMenu::kPageControls}, {3, PauseMenu::kPageStatus}, {7, PauseMenu::kPageReallyQuit}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        sounds.Clear();
        mMenu->OpenMain();
        mMenu->mMainIndex = c.row;
        Press(InputCommands::eConfirm);
        mMenu->Page_Main_Update_4903E0();
        EXPECT_EQ(mMenu->mPageId, c.page);
        ASSERT_EQ(sounds.Definitions().size(), 1u);
        // The definition is compared by address, so it must be this very entry of the sound table
        // and not one with equal values.
        EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[84]);
        EXPECT_EQ(sounds.Definitions()[0].left, 90);
        // Back returns with the closing sound.
        sounds.Clear();
        // Each page carries its own update as a member pointer, and the call below goes through
        // it, so the loop need not know which method belongs to which page.
        Press(InputCommands::eBack);
        (mMenu->*mMenu->mActivePage.update)();
        EXPECT_EQ(mMenu->mPageId, PauseMenu::kPageMain);
        ASSERT_EQ(sounds.Effects().size(), 1u);
        EXPECT_EQ(sounds.Effects()[0], (Effect{17, 40, 2400, kOne}));
    }
    EXPECT_TRUE(mMenu->mMenuFlags & PauseMenu::kRunning);

    // Confirm walks the six controls pages, then the main page comes back.
    mMenu->mMainIndex = 2;
    Press(InputCommands::eConfirm);
    mMenu->Page_Main_Update_4903E0();
    // Page 0 was opened by the confirm above, so the loop begins at 1. Confirm stays pressed and
    // each call goes one page on, until the call after the last page returns to the main page and
    // sets the index back to 0 for the next visit.
    for (std::size_t page = 1; page < kPauseMenuControlsPages; ++page)
    {
        mMenu->Page_ControlsActions_Update_48FA60();
        EXPECT_EQ(mMenu->mActivePage.entries, sControlActionsPages_55DE40[page]);
    }
    mMenu->Page_ControlsActions_Update_48FA60();
    EXPECT_EQ(mMenu->mPageId, PauseMenu::kPageMain);
    EXPECT_EQ(mMenu->mControlsIndex, 0);

    // Back on the main page closes the menu.
    Press(InputCommands::eBack);
    mMenu->Page_Main_Update_4903E0();
    EXPECT_FALSE(mMenu->mMenuFlags & PauseMenu::kRunning);
}

TEST_F(PauseMenuTest, QuitAsksThenGoesToTheMainMenuLevel)
{
    // Quitting clears this global, so it has to point at the menu first for the change to be seen.
    pPauseMenu_5C9300 = mMenu;
    mMenu->mMenuFlags = PauseMenu::kRunning;
    mMenu->mMainIndex = 7;
    sCurrentControllerIndex_5C1BBE = 0;
    Press(InputCommands::eConfirm);
    mMenu->Page_Main_Update_4903E0();
    ASSERT_EQ(mMenu->mPageId, PauseMenu::kPageReallyQuit);
    // Opening the question already moves the main page's choice back to the first row.
    EXPECT_EQ(mMenu->mMainIndex, 0);

    // Values other than the expected 0, 1 and 1, so the next level, path and camera cannot pass by
    // being copied from the current ones.
    gMap_5C3030.currentLevel = 3;
    gMap_5C3030.currentPath = 2;
    gMap_5C3030.currentCamera = 4;
    // Confirm is still pressed from the main page, so this update takes it as the yes.
    mMenu->Page_ReallyQuit_Update_490930();
    EXPECT_FALSE(mMenu->mMenuFlags & PauseMenu::kRunning);
    // The menu is only marked dead, not freed, which is why its fields can still be read here and
    // TearDown can delete it.
    EXPECT_TRUE(mMenu->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(pPauseMenu_5C9300, nullptr);
    EXPECT_EQ(gMap_5C3030.nextLevel, 0);
    EXPECT_EQ(gMap_5C3030.nextPath, 1);
    EXPECT_EQ(gMap_5C3030.nextCamera, 1);
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
    EXPECT_EQ(gMap_5C3030.movieId, 0);
    EXPECT_EQ(gMap_5C3030.freeAnimsOnChange, 1);
    EXPECT_EQ(sCurrentControllerIndex_5C1BBE, 0);
}

TEST_F(PauseMenuTest, TheCreditsScreenEndsTheMenu)
{
    // The level that must not end the menu comes first, because the dead flag stays set once it is
    // set.
    gMap_5C3030.nextLevel = 15;
    mMenu->Remove_At_Credits_Screen_490D30();
    EXPECT_FALSE(mMenu->mFlags.Get(BaseGameObject::kDead));
    gMap_5C3030.nextLevel = 16;
    mMenu->Remove_At_Credits_Screen_490D30();
    EXPECT_TRUE(mMenu->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(PauseMenuTest, TypingANameTakesOnlyAllowedCharacters)
{
    const std::string cursor = sArrowStr_55E398;
    // A name holds up to 20 characters: after 19 letters a t is taken, after 20 a u is refused. A
    // space is taken only behind a character that is not a space, so names neither start with one
    // nor hold two in a row.
    const struct
    {
        const char* what;
        const char* before;
        u32 key;
        const char* after;
        // A fixed-pitch sound, or the table's sound id when pitch is 0.
        Effect sound;
        // Above 0 it is an entry of the sound table, 0 means that the effect in sound is expected,
        // and -1 means silence, as for the shift key.
        s32 tableSound;
    } cases[] = {
        {"letter", "ab", 'c', "abc", {}, 26},
        {"digit", "ab", '7', "ab7", {}, 26},
        {"space after a letter", "ab", ' ', "ab ", {}, 26},
        {"space after one letter", "a", ' ', "a ", {}, 26},
        {"space on an empty name", "", ' ', "", {17, 30, 2600, kOne}, 0},
        {"space after a space", "a ", ' ', "a ", {17, 30, 2600, kOne}, 0},
        {"21st character", "abcdefghijklmnopqrst", 'u', "abcdefghijklmnopqrst", {17, 30, 2400, kOne}, 0},
        {"20th character", "abcdefghijklmnopqrs", 't', "abcdefghijklmnopqrst", {}, 26},
        {"other key", "ab", '.', "ab", {17, 70, 2200, kOne}, 0},
        {"backspace", "ab", 8, "a", {}, 28},
        {"backspace on an empty name", "", 8, "", {}, 39},
        {"shift", "ab", 16, "ab", {}, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartSaveName(c.before);
        // Made after the name is set and gone at the end of the round, so it records the sounds of
        // one key only.
        Fixtures::SoundCalls sounds;
        Type(c.key);
        // The cursor has to follow the name after each key, taken or refused.
        EXPECT_EQ(std::string(sSaveString_5C931C), c.after + cursor);
        EXPECT_EQ(mMenu->mSaveState, PauseMenu::kSaveTyping);
        if (c.tableSound > 0)
        {
            ASSERT_EQ(sounds.Definitions().size(), 1u);
            EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[c.tableSound]);
            // Volume 0 asks for the table's own.
            EXPECT_EQ(sounds.Definitions()[0].left, sSfxEntries_55C2A0[c.tableSound].mDefaultVolume);
        }
        else if (c.tableSound == 0)
        {
            ASSERT_EQ(sounds.Effects().size(), 1u);
            EXPECT_EQ(sounds.Effects()[0], c.sound);
        }
        else
        {
            EXPECT_TRUE(sounds.Effects().empty());
            EXPECT_TRUE(sounds.Definitions().empty());
        }
    }

    // Enter on an empty name is refused; on a name it ends typing and takes the cursor off.
    StartSaveName("");
    {
        Fixtures::SoundCalls sounds;
        Type(13);
        EXPECT_EQ(mMenu->mSaveState, PauseMenu::kSaveTyping);
        ASSERT_EQ(sounds.Definitions().size(), 1u);
        EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[39]);
        EXPECT_FALSE(sSaveMenuOpen);
    }
    StartSaveName("game");
    Type(13);
    // Enter only changes the state. The next update looks for a file of that name and either
    // writes it or asks first, and for that the string must be the bare name without the cursor.
    EXPECT_EQ(mMenu->mSaveState, PauseMenu::kSaveWriting);
    EXPECT_STREQ(sSaveString_5C931C, "game");

    // Back (from a pad) leaves the page and gives the keys back to the game.
    StartSaveName("game");
    // Comes through the pad bits and not as a typed key. The typed Escape has its own test further
    // down.
    Press(InputCommands::eBack);
    mMenu->Page_Save_Update_491210();
    EXPECT_EQ(mMenu->mPageId, PauseMenu::kPageMain);
    EXPECT_FALSE(sSaveMenuOpen);
}

class PauseMenuFilesTest : public PauseMenuTest
{
protected:
    // Declared before mCwd, whose initialiser needs its path. Members are destroyed in reverse
    // order, so the working directory is left before the folder goes away.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd{mDir.path()};
};

TEST_F(PauseMenuFilesTest, OverwriteIsAskedOnceThenTheFileIsReplaced)
{
    const fs::path file = mDir.path() / "game.sav";
    // Ten bytes of 0xEE differ from the image in both size and content, so an early write cannot
    // go unnoticed.
    WriteFile(file, std::vector<u8>(10, 0xEE));
    std::memset(sActiveQuicksaveData_BAF7F8, 0x5A, kQuicksaveImageBytes);
    mMenu->mMenuFlags = PauseMenu::kRunning;
    StartSaveName("game");
    Type(13);
    // Enter has only ended the typing; this update finds the existing file and turns to the
    // question.
    mMenu->Page_Save_Update_491210();
    ASSERT_EQ(mMenu->mSaveState, PauseMenu::kSaveAsking);
    EXPECT_EQ(ReadFile(file).size(), 10u) << "nothing is written before the answer";

    Press(InputCommands::eConfirm);
    // The yes only sets bSaveOverwriteConfirmed. The file is replaced by the update after this
    // one.
    mMenu->Page_Save_Update_491210();
    EXPECT_TRUE(bSaveOverwriteConfirmed);
    // Released, so that the next update acts on the confirmation alone and not on another press.
    Press(0);
    mMenu->Page_Save_Update_491210();
    // The confirmation holds for one write and must not carry over to the next name, which would
    // then be overwritten without a question.
    EXPECT_FALSE(bSaveOverwriteConfirmed);
    EXPECT_FALSE(mMenu->mMenuFlags & PauseMenu::kRunning);
    EXPECT_EQ(ReadFile(file), std::vector<u8>(kQuicksaveImageBytes, 0x5A));
    // The new contents go through a temporary file beside the save, which must be gone once the
    // write has succeeded.
    EXPECT_FALSE(fs::exists(mDir.path() / "game.sav.tmp"));

    // The question and the write find the same file whatever its case on disk.
    fs::rename(file, mDir.path() / "GAME.SAV");
    EXPECT_TRUE(PauseMenu_SaveFileExists("game"));
    std::memset(sActiveQuicksaveData_BAF7F8, 0x33, kQuicksaveImageBytes);
    // The write has to replace GAME.SAV under the spelling it has on disk, not put a second file
    // beside it.
    ASSERT_TRUE(PauseMenu_WriteSaveFile("game", sActiveQuicksaveData_BAF7F8));
    EXPECT_EQ(ReadFile(mDir.path() / "GAME.SAV"), std::vector<u8>(kQuicksaveImageBytes, 0x33));
    EXPECT_FALSE(fs::exists(file));
}

// A folder called keep.sav.tmp takes the place of the temporary file, so that file cannot be
// opened for writing. The older save must keep its three bytes, which holds because it is not
// touched before the temporary file has been written.
TEST_F(PauseMenuFilesTest, AFailedWriteLeavesTheOlderFileAndSaysWhy)
{
    const fs::path file = mDir.path() / "keep.sav";
    WriteFile(file, {1, 2, 3});
    // The temporary file cannot be made.
    fs::create_directory(mDir.path() / "keep.sav.tmp");
    Fixtures::LogCapture log;
    EXPECT_FALSE(PauseMenu_WriteSaveFile("keep", sActiveQuicksaveData_BAF7F8));
    EXPECT_TRUE(log.Contains("keep.sav"));
    EXPECT_EQ(ReadFile(file), (std::vector<u8>{1, 2, 3}));

    // Names a player cannot type never become files.
    for (const char* name : {"../up", "a/b", "", "abcdefghijklmnopqrstu", "dot.s"})
    {
        // Covers a path upwards, a separator, an empty name, 21 letters where 20 is the limit, and
        // a dot. The writer checks the name itself and does not count on the typing page having
        // done so.
        EXPECT_FALSE(PauseMenu_WriteSaveFile(name, sActiveQuicksaveData_BAF7F8)) << name;
    }
    EXPECT_FALSE(fs::exists(mDir.path().parent_path() / "up.sav"));
}

TEST_F(PauseMenuFilesTest, TheLoadPageRefusesEveryDamagedFileAndTheGameStaysPaused)
{
    Fixtures::SaveWorldInfo place;
    place.level = 0;
    place.path = 1;
    place.camera = 1;
    const std::vector<Fixtures::DamagedSaveImage> damaged = Fixtures::DamagedSaveImages(place);
    for (const Fixtures::DamagedSaveImage& image : damaged)
    {
        WriteFile(mDir.path() / (image.name + ".sav"), image.bytes);
    }
    Quicksave_FindSaves_4D4150();
    // Damaged files are listed like any others. Their contents are judged when one of them is
    // loaded.
    ASSERT_EQ(sTotalSaveFilesCount_BB43E0, static_cast<s32>(damaged.size()));
    // A pattern that shows afterwards whether a refused file reached the active image.
    std::memset(sActiveQuicksaveData_BAF7F8, 0x77, kQuicksaveImageBytes);
    for (s32 index = 0; index < sTotalSaveFilesCount_BB43E0; ++index)
    {
        const std::string name = sSaveFileRecords_BB31D8[index].mName;
        SCOPED_TRACE(name);
        // The records come in the order of the scan, which need not be the order of the list, so
        // the expected reason is looked up by name.
        const Fixtures::DamagedSaveImage* image = nullptr;
        for (const Fixtures::DamagedSaveImage& candidate : damaged)
        {
            // Keeps the match found so far when a candidate has another name.
            image = candidate.name == name ? &candidate : image;
        }
        ASSERT_NE(image, nullptr);
        sSavedGameToLoadIdx_BB43FC = index;
        mMenu->mMenuFlags = PauseMenu::kRunning;
        mMenu->mPageId = PauseMenu::kPageLoad;
        mMenu->mActivePage = sPM_Page_Load_562620;
        // A position and a change state known beforehand, so that a load that began and was then
        // given up would show.
        mHero->mPosX = FP_FromInteger(300);
        gMap_5C3030.changeState = 0;

        Fixtures::SoundCalls sounds;
        Fixtures::LogCapture log;
        Press(InputCommands::eConfirm);
        mMenu->Page_Load_Update_490D50();
        EXPECT_TRUE(log.Contains("Quicksave_CheckImage [E] " + name + ".sav: the save image is not loaded: " + image->why))
            << (log.Lines().empty() ? "" : log.Lines().back());
        // Back on the main page, still paused, the game and the image as they were.
        EXPECT_EQ(mMenu->mPageId, PauseMenu::kPageMain);
        EXPECT_TRUE(mMenu->mMenuFlags & PauseMenu::kRunning);
        EXPECT_EQ(mHero->mPosX, FP_FromInteger(300));
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        EXPECT_EQ(std::vector<u8>(sActiveQuicksaveData_BAF7F8, sActiveQuicksaveData_BAF7F8 + kQuicksaveImageBytes),
                  std::vector<u8>(kQuicksaveImageBytes, 0x77));
        // The one sound heard is entry 84 of the table, the same one that opens a page from the
        // main page.
        ASSERT_EQ(sounds.Definitions().size(), 1u);
        EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[84]);
    }
}

TEST_F(PauseMenuTest, QuickLoadOfADamagedActiveImageLeavesTheGameAsItWas)
{
    Fixtures::SaveWorldInfo place;
    place.level = 0;
    place.path = 1;
    place.camera = 1;
    for (const Fixtures::DamagedSaveImage& image : Fixtures::DamagedSaveImages(place))
    {
        // Only a whole image can be the active one.
        if (image.bytes.size() != kQuicksaveImageBytes)
        {
            continue;
        }
        SCOPED_TRACE(image.name);
        // The size test above makes this copy exact, with no byte read or written past either
        // buffer.
        std::memcpy(sActiveQuicksaveData_BAF7F8, image.bytes.data(), kQuicksaveImageBytes);
        mMenu->SetUpdateDelay(0);
        gMap_5C3030.changeState = 0;
        sQuicksave_LoadNextFrame_5CA4D9 = 1;
        Fixtures::LogCapture log;
        mMenu->Update_48FD80();
        EXPECT_TRUE(log.Contains("Quicksave_CheckImage [E] active image: the save image is not loaded: " + image.why))
            << (log.Lines().empty() ? "" : log.Lines().back());
        // The request is gone although the load was refused, and neither the map nor the active
        // hero has changed.
        EXPECT_EQ(sQuicksave_LoadNextFrame_5CA4D9, 0);
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        EXPECT_EQ(sActiveHero_5C1B68, mHero);

        // F6 on the load page: refused, the menu stays open.
        mMenu->mMenuFlags = PauseMenu::kRunning;
        // With no button pressed, this request is the only thing the load page can act on. Unlike
        // confirm on a listed file, its refusal must leave the menu running.
        sQuicksave_LoadNextFrame_5CA4D9 = 1;
        Press(0);
        mMenu->Page_Load_Update_490D50();
        EXPECT_EQ(sQuicksave_LoadNextFrame_5CA4D9, 0);
        EXPECT_TRUE(mMenu->mMenuFlags & PauseMenu::kRunning);
        EXPECT_EQ(gMap_5C3030.changeState, 0);
    }
}

// Each page darkens the game in its own grey and lights its first row when it opens (none on the
// quit question, the third name row on the load page).
TEST_F(PauseMenuFilesTest, EachPageDarkensInItsGreyAndLightsItsRow)
{
    // Uses the fixture with the temporary folder because opening the load page deals with the save
    // files of the working directory.
    const struct
    {
        const char* what;
        s16 mainRow; // the main page's row confirmed to open it, -1 for the main page itself
        u8 grey;
        s16 selected;
    } cases[] = {
        {"main", -1, 100, 0},    {"controls", 2, 100, 0}, {"status", 3, 100, 0},
        {"quit question", 7, 100, -1}, {"load", 5, 160, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        mMenu->mMenuFlags = PauseMenu::kRunning;
        mMenu->mMainIndex = 0;
        mMenu->OpenMain();
        if (c.mainRow >= 0)
        {
            mMenu->mMainIndex = c.mainRow;
            Press(InputCommands::eConfirm);
            mMenu->Page_Main_Update_4903E0();
            // Without this a confirm that did nothing would go on to compare the main page's own
            // grey.
            ASSERT_NE(mMenu->mPageId, PauseMenu::kPageMain);
        }
        // Each round links the same darkening quad again. In a table that is not emptied it would
        // be added to a chain that already holds it.
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        mMenu->Render_490BD0(mOt);
        const Poly_F4& quad = mMenu->mDarkenQuads[0];
        EXPECT_EQ(quad.mBase.mR0, c.grey);
        EXPECT_EQ(quad.mBase.mG0, c.grey);
        EXPECT_EQ(quad.mBase.mB0, c.grey);
        // -1 stands for no lit row, as on the quit question. The load page lights row 2, where the
        // chosen save is shown.
        EXPECT_EQ(mMenu->mActivePage.selectedIndex, c.selected);
    }
}

TEST_F(PauseMenuFilesTest, DeleteRemovesOnlyTheListedName)
{
    // Two names that differ only in case, to show that deleting follows the listed spelling of the
    // name. Other.SAV shows that the case of the extension does not matter.
    WriteFile(mDir.path() / "Game.sav", {1});
    WriteFile(mDir.path() / "game.sav", {2});
    WriteFile(mDir.path() / "Other.SAV", {3});
    EXPECT_TRUE(PauseMenu_DeleteSaveFile("Game"));
    EXPECT_FALSE(fs::exists(mDir.path() / "Game.sav"));
    EXPECT_TRUE(fs::exists(mDir.path() / "game.sav"));
    EXPECT_TRUE(PauseMenu_DeleteSaveFile("Other"));
    EXPECT_FALSE(fs::exists(mDir.path() / "Other.SAV"));

    Fixtures::LogCapture log;
    EXPECT_FALSE(PauseMenu_DeleteSaveFile("missing"));
    EXPECT_TRUE(log.Contains("missing.sav"));
    // A name a player cannot give is not looked for: nothing outside the folder goes.
    WriteFile(mDir.path().parent_path() / (mDir.path().filename().string() + "-up.sav"), {4});
    // The name holds a dot and a separator, so it is refused before a file is looked for, although
    // one exists at that very path. The folder's own name is part of it to keep clear of other
    // files in the shared parent.
    EXPECT_FALSE(PauseMenu_DeleteSaveFile(("../" + mDir.path().filename().string() + "-up").c_str()));
    EXPECT_TRUE(fs::exists(mDir.path().parent_path() / (mDir.path().filename().string() + "-up.sav")));
    // This file lies outside the temporary folder, so the test removes it itself.
    fs::remove(mDir.path().parent_path() / (mDir.path().filename().string() + "-up.sav"));
}

TEST_F(PauseMenuTest, RestartPathRefusesABlockItsHeroCouldNotBeRebuiltFrom)
{
    Fixtures::SaveImageDesc desc;
    desc.world.level = 0;
    desc.world.path = 1;
    desc.world.camera = 1;
    desc.restartWorld = desc.world;
    struct Case
    {
        const char* what;
        // The position of the byte to damage in the hero's record, or 0 for the case that damages
        // the camera number instead.
        std::size_t field;
        u8 value;
        std::string why;
    };
    const Case cases[] = {
        {"motion", 38, 200, "the hero's motion 200 is not a motion (0 to 129)"},
        {"layer", 44, 0x80, "the hero's render layer -128 is not a layer (0 to 42)"},
        {"camera", 0, 0, "camera 0 of level 0 path 1 is not a camera number (1 to 99)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The record and the camera start valid in each round, so just one thing is wrong and the
        // logged reason can only be about that.
        desc.restartHero = Fixtures::HeroSaveRecord({});
        desc.restartWorld.camera = 1;
        if (c.field)
        {
            // The layer's 0x80 is read as a signed byte, which is why the message speaks of -128.
            desc.restartHero[c.field] = c.value;
        }
        else
        {
            desc.restartWorld.camera = 0;
        }
        const std::vector<u8> image = Fixtures::SaveImage(desc);
        // The image's main world keeps its valid values. Only the block used for restarting is
        // damaged, and that is the block RestartPath has to check.
        std::memcpy(sActiveQuicksaveData_BAF7F8, image.data(), image.size());
        gMap_5C3030.changeState = 0;
        Fixtures::LogCapture log;
        EXPECT_FALSE(mMenu->RestartPath());
        EXPECT_TRUE(log.Contains("The path cannot be restarted: " + c.why))
            << (log.Lines().empty() ? "" : log.Lines().back());
        // The check comes before the first change, so the hero is still the same object and no
        // change of map has begun.
        EXPECT_EQ(sActiveHero_5C1B68, mHero);
        EXPECT_EQ(gMap_5C3030.changeState, 0);
    }
}

TEST_F(PauseMenuTest, LoadPageShowsSixRowsAroundTheChosenSaveAndPagesStopAtTheEnds)
{
    sTotalSaveFilesCount_BB43E0 = 5;
    for (s32 i = 0; i < 5; ++i)
    {
        std::snprintf(sSaveFileRecords_BB31D8[i].mName, sizeof(sSaveFileRecords_BB31D8[i].mName), "save%d", i + 1);
    }
    mMenu->mPageId = PauseMenu::kPageLoad;
    mMenu->mActivePage = sPM_Page_Load_562620;
    // The chosen save stands on row 2, so the rows show entries 2 to 7 when entry 4 is chosen.
    // Entries 2, 3 and 4 are save3 to save5, and the rows past the last save stay empty.
    sSavedGameToLoadIdx_BB43FC = 4;
    mMenu->Page_Load_Render_4910A0(mOt, &mMenu->mActivePage);
    const char* expected[] = {"save3", "save4", "save5", "", "", ""};
    for (s32 row = 0; row < 6; ++row)
    {
        EXPECT_STREQ(sPauseMenuLoadEntries[row].text, expected[row]) << row;
    }
    EXPECT_EQ(mMenu->mActivePage.selectedIndex, 2);
    EXPECT_STREQ(sPauseMenuLoadEntries[6].text, "\x01 \x02 Select    Enter Load    Del Delete");

    const struct
    {
        s32 from;
        u32 bits;
        s32 to;
    } moves[] = {
        {4, InputCommands::ePageDown, 4}, {0, InputCommands::ePageDown, 4}, {4, InputCommands::ePageUp, 0},
        {3, InputCommands::ePageUp, 0},   {0, InputCommands::eUp, 0},       {4, InputCommands::eDown, 4},
        {2, InputCommands::eDown, 3},
    };
    for (const auto& m : moves)
    {
        Fixtures::SoundCalls sounds;
        sSavedGameToLoadIdx_BB43FC = m.from;
        Press(m.bits);
        mMenu->Page_Load_Update_490D50();
        EXPECT_EQ(sSavedGameToLoadIdx_BB43FC, m.to) << m.from << " " << m.bits;
        // The sound is played once per press, even when the choice is already at an end and does
        // not move.
        ASSERT_EQ(sounds.Effects().size(), 1u);
        EXPECT_EQ(sounds.Effects()[0], (Effect{52, 35, 400, kOne}));
    }

    // With no saves the chosen index is -1. The notice goes into row 4, and the hint row is
    // emptied because there is nothing to select, load or delete.
    sTotalSaveFilesCount_BB43E0 = 0;
    sSavedGameToLoadIdx_BB43FC = -1;
    mMenu->Page_Load_Render_4910A0(mOt, &mMenu->mActivePage);
    EXPECT_STREQ(sPauseMenuLoadEntries[4].text, "No Saved Games");
    EXPECT_STREQ(sPauseMenuLoadEntries[6].text, "");
    // Confirm on an empty list only returns, silently.
    Fixtures::SoundCalls sounds;
    Press(InputCommands::eConfirm);
    mMenu->Page_Load_Update_490D50();
    EXPECT_EQ(mMenu->mPageId, PauseMenu::kPageMain);
    EXPECT_TRUE(sounds.Effects().empty());
    EXPECT_TRUE(sounds.Definitions().empty());
}

// The status page's face follows the hero's mood: normal 0 from resource 203, angry 3 from 202,
// happy 5 from 201, any other mood keeps the face shown; it stands at (180, 100) on layer 41.
TEST_F(PauseMenuTest, TheFaceFollowsTheHerosMoodAndStandsAt180_100)
{
    // Index 0 is the normal face, 1 the angry one and 2 the happy one. The two arrays below are in
    // the same order.
    u8** faces[3] = {};
    const s32 records[3] = {521, 522, 523};
    const s32 resources[3] = {203, 202, 201};
    for (s32 i = 0; i < 3; ++i)
    {
        // One 8-bit frame over a 64-colour palette, the table where the face's record has it.
        Fixtures::AnimResourceDesc desc;
        // Gives each face other colours: 0x421, 0x842 and 0xC63.
        desc.palette.assign(64, static_cast<u16>(0x421 * (i + 1)));
        Fixtures::AnimFrame frame = Fixtures::CentredFrame(20, 30, 8, 3);
        frame.texels.assign(20 * 30, static_cast<u8>(i + 1));
        desc.frames.push_back(frame);
        // The frame table must lie at the offset that the animation record names, since that is
        // where it is looked for in the resource.
        desc.tables.push_back({static_cast<u32>(AnimRec_Mivo(records[i]).mFrameTableOffset), 1, 0, false, {0}});
        const std::vector<u8> bytes = Fixtures::WriteAnimResource(desc).bytes;
        faces[i] = ResourceManager::Alloc_New_Resource_49BED0(
            ResourceManager::Resource_Anim, static_cast<u32>(resources[i]), static_cast<u32>(bytes.size()));
        ASSERT_NE(faces[i], nullptr);
        std::memcpy(*faces[i], bytes.data(), bytes.size());
    }
    DynamicArrayT<AnimationBase>* savedAnimations = gObjList_animations_5C1A24;
    gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(4);
    // The fixture's menu was built before these resources existed and has no face, so a second one
    // is made now that they are loaded and an animations list is in place.
    auto* menu = mivo_new<PauseMenu>();
    menu->ctor_48FB80();
    ASSERT_TRUE(menu->mFaceReady);
    EXPECT_EQ(menu->mAnimation.mAnimRes, faces[0]);
    EXPECT_EQ(menu->mAnimation.mRed, 127);
    EXPECT_EQ(menu->mAnimation.mGreen, 127);
    EXPECT_EQ(menu->mAnimation.mBlue, 127);

    const struct
    {
        s16 mood;
        // The order of the cases matters, as moods 1 and 4 keep the face before them: 3 shows the
        // angry face and 1 leaves it, 0 shows the normal one and 4 leaves that.
        s32 face; // index into faces
    } cases[] = {{3, 1}, {1, 1}, {5, 2}, {0, 0}, {4, 0}, {3, 1}};
    for (const auto& c : cases)
    {
        mHero->mMood = c.mood;
        menu->ChooseFace();
        EXPECT_EQ(menu->mAnimation.mAnimRes, faces[c.face]) << "mood " << c.mood;
    }

    // Drawn by the status page where the face drawn at (180, 100) stands.
    PauseMenu::PauseMenuPage page = sPM_Page_Status_562600;
    // Just an ending row, so the page draws no text and the face is the single quad on its layer.
    const PauseMenuPageEntry noRows[] = {{}};
    page.entries = noRows;
    menu->Page_Status_Render_491710(mOt, &page);
    const std::vector<Poly_FT4*> shown = QuadsAt(mOt, 41);
    ASSERT_EQ(shown.size(), 1u);
    // A copy, because the same animation is drawn again below and may write to the same polygon.
    const Poly_FT4 onPage = *shown[0];
    std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
    menu->mAnimation.vRender_40B820(180, 100, mOt, 0, 0);
    const std::vector<Poly_FT4*> reference = QuadsAt(mOt, 41);
    ASSERT_EQ(reference.size(), 1u);
    EXPECT_EQ(onPage.mX0, reference[0]->mX0);
    EXPECT_EQ(onPage.mY0, reference[0]->mY0);
    // The corner opposite the first one, so the size is compared along with the place.
    EXPECT_EQ(onPage.mVerts[2].mX, reference[0]->mVerts[2].mX);
    EXPECT_EQ(onPage.mVerts[2].mY, reference[0]->mVerts[2].mY);

    // TearDown looks after mMenu only. This menu is removed and deleted while the test's
    // animations list is still the current one, and the list goes after it.
    mObjects.list()->Remove_Item_40CB60(menu);
    delete menu;
    Fixtures::DeleteList(gObjList_animations_5C1A24);
    gObjList_animations_5C1A24 = savedAnimations;
}

// The typed Escape leaves the save page with the closing sound, as back does.
TEST_F(PauseMenuTest, TypedEscapeLeavesTheSavePage)
{
    StartSaveName("game");
    Fixtures::SoundCalls sounds;
    // Key 27 arrives as a typed key while no pad button is pressed, so the page has to recognise
    // it by itself.
    Type(27);
    EXPECT_EQ(mMenu->mPageId, PauseMenu::kPageMain);
    EXPECT_FALSE(sSaveMenuOpen);
    ASSERT_EQ(sounds.Effects().size(), 1u);
    EXPECT_EQ(sounds.Effects()[0], (Effect{17, 40, 2400, kOne}));
}

// Page up and page down move the chosen save by 4 in a long list.
TEST_F(PauseMenuTest, LoadPagePagesByFour)
{
    sTotalSaveFilesCount_BB43E0 = 10;
    mMenu->mPageId = PauseMenu::kPageLoad;
    mMenu->mActivePage = sPM_Page_Load_562620;
    const struct
    {
        s32 from;
        u32 bits;
        // None of these moves is cut short: 5 and 4 make 9, the last of ten, and 4 less 4 is 0,
        // the first.
        s32 to;
    } moves[] = {{1, InputCommands::ePageDown, 5}, {5, InputCommands::ePageDown, 9}, {7, InputCommands::ePageUp, 3},
                 {4, InputCommands::ePageUp, 0}};
    for (const auto& m : moves)
    {
        sSavedGameToLoadIdx_BB43FC = m.from;
        Press(m.bits);
        mMenu->Page_Load_Update_490D50();
        EXPECT_EQ(sSavedGameToLoadIdx_BB43FC, m.to) << m.from << " " << m.bits;
    }
}

TEST_F(PauseMenuTest, SelectedRowsColourWrapsWithTheHighlight)
{
    PutFontInHeap(Fixtures::BuiltInFontImage(kFontResourceId1), kFontResourceId1);
    sFont1Context_5BC5C8.LoadFontType_433400(kFontResourceId1);
    ASSERT_TRUE(sFont1Context_5BC5C8.IsLoaded());
    // SetUp built the menu's font with no font loaded in the context, so it is built again now
    // that glyphs can be measured and drawn.
    mMenu->mFont.ctor_433590(256, reinterpret_cast<const u8*>(pal_554474), &sFont1Context_5BC5C8);

    const PauseMenuPageEntry rows[] = {
        {1, 100, 50, 0, "A", 128, 16, 255, PauseMenuAlign::Left},
        {1, 100, 80, 0, "B", 128, 16, 255, PauseMenuAlign::Left},
        {},
    };
    PauseMenu::PauseMenuPage page = sPM_Page_Main_5625A0;
    page.entries = rows;
    // Lights row B. Row A keeps its own colour and serves for comparison.
    page.selectedIndex = 1;
    mMenu->mGlow = 48;
    mMenu->Page_Base_Render_490A50(mOt, &page);

    const std::vector<Poly_FT4*> quads = QuadsAt(mOt, 41);
    // One quad per row at the least. The front one is taken as belonging to the plain row and the
    // back one to the lit row.
    ASSERT_GE(quads.size(), 2u);
    const PrimHeader& plain = quads.front()->mBase;
    const PrimHeader& lit = quads.back()->mBase;
    EXPECT_EQ(plain.mR0, 128);
    EXPECT_EQ(plain.mB0, 255);
    // The highlight is added to each channel: 128 and 48 make 176, 16 and 48 make 64.
    EXPECT_EQ(lit.mR0, 176);
    EXPECT_EQ(lit.mG0, 64);
    // 255 + 48 kept to 8 bits.
    EXPECT_EQ(lit.mB0, 47);
}

// Centred rows stand half their width left of x, right-aligned ones their whole width; a text 608
// wide or more starts at 16 whatever its alignment.
TEST_F(PauseMenuTest, RowsAreAlignedOnTheirXAndWideTextsStartAt16)
{
    PutFontInHeap(Fixtures::BuiltInFontImage(kFontResourceId1), kFontResourceId1);
    sFont1Context_5BC5C8.LoadFontType_433400(kFontResourceId1);
    ASSERT_TRUE(sFont1Context_5BC5C8.IsLoaded());
    mMenu->mFont.ctor_433590(256, reinterpret_cast<const u8*>(pal_554474), &sFont1Context_5BC5C8);

    // A text exactly 608 wide, and one a glyph narrower.
    std::string wide;
    std::string narrower;
    // Looks for a text of the exact width by putting a number of i behind a number of W. The
    // built-in font's widths are measured and not assumed.
    for (s32 w = 0; w < 120 && wide.empty(); ++w)
    {
        for (s32 i = 0; i < 120; ++i)
        {
            const std::string text =
                std::string(static_cast<std::size_t>(w), 'W') + std::string(static_cast<std::size_t>(i), 'i');
            const s32 width = mMenu->mFont.MeasureWidth_433700(text.c_str());
            if (width == 608)
            {
                wide = text;
                // Drops the first character, a W or, when there is none, an i.
                narrower = text.substr(1);
                break;
            }
            // More i can only widen the text, so the search goes on with one more W.
            if (width > 608)
            {
                break;
            }
        }
    }
    ASSERT_FALSE(wide.empty()) << "no text of the built-in font is 608 wide";
    const s32 narrowerWidth = mMenu->mFont.MeasureWidth_433700(narrower.c_str());
    ASSERT_LT(narrowerWidth, 608);

    const struct
    {
        const char* what;
        std::string text;
        PauseMenuAlign alignment;
        s32 x; // where the text starts, for a row's x of 300
    } cases[] = {
        {"left", "AB", PauseMenuAlign::Left, 300},
        {"centred", "AB", PauseMenuAlign::Centre, 300 - mMenu->mFont.MeasureWidth_433700("AB") / 2},
        {"right", "AB", PauseMenuAlign::Right, 300 - mMenu->mFont.MeasureWidth_433700("AB")},
        {"centred, 608 wide", wide, PauseMenuAlign::Centre, 16},
        {"right, 608 wide", wide, PauseMenuAlign::Right, 16},
        {"centred, narrower", narrower, PauseMenuAlign::Centre, 300 - narrowerWidth / 2},
    };
    // The leftmost glyph of a row drawn at (x, 50).
    auto leftmost = [this](const std::string& text, PauseMenuAlign alignment, s16 x) {
        const PauseMenuPageEntry rows[] = {{1, x, 50, 0, text.c_str(), 128, 16, 255, alignment}, {}};
        PauseMenu::PauseMenuPage page = sPM_Page_Main_5625A0;
        page.entries = rows;
        page.selectedIndex = -1;
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        // Starts the glyph polygons from the beginning for each drawing, so repeated wide texts do
        // not use them up.
        mMenu->mFontPolyIndex = 0;
        mMenu->Page_Base_Render_490A50(mOt, &page);
        s32 left = 10000;
        for (const Poly_FT4* quad : QuadsAt(mOt, 41))
        {
            left = std::min<s32>(left, quad->mX0);
        }
        return left;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Compared with a left-aligned row at the expected x and not with the number itself, so
        // any gap a glyph has at its left edge is the same on both sides.
        EXPECT_EQ(leftmost(c.text, c.alignment, 300), leftmost(c.text, PauseMenuAlign::Left, static_cast<s16>(c.x)));
    }
}

TEST_F(PauseMenuTest, TheDarkeningCoversTheScreenOnLayer41AsASubtraction)
{
    mMenu->mActivePage = sPM_Page_Save_562640;
    mMenu->Render_490BD0(mOt);
    // An entry of the ordering table is the head of a chain, and what was added last stands first
    // in it.
    PrimHeader* first = mOt[41];
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, kOrderingTableEnd);
    // The page is added last, so it is processed first.
    EXPECT_EQ(first, &mMenu->mDarkenTPages[0].mBase);
    // Blend mode 2 takes the quad's colour away from what is behind it: with a grey of 160 a
    // channel at 200 falls to about 40, and one at 100 goes to 0. A larger grey therefore makes a
    // darker screen.
    EXPECT_EQ(PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_2, 0, 0), mMenu->mDarkenTPages[0].mTPage);
    const Poly_F4& quad = mMenu->mDarkenQuads[0];
    // The quad must come right after the page primitive, which sets the blend mode it is drawn
    // with.
    EXPECT_EQ(first->mNext, &quad.mBase);
    EXPECT_EQ(quad.mBase.mR0, 160);
    EXPECT_EQ(quad.mBase.mG0, 160);
    EXPECT_EQ(quad.mBase.mB0, 160);
    // Without this bit the quad would be drawn solid and cover the game with flat grey instead of
    // darkening it.
    EXPECT_TRUE(quad.mBase.mCode & PrimHeaderBits::kSemiTransparentBit);
    // Corners (0, 0), (640, 0), (0, 240), (640, 240).
    EXPECT_EQ(quad.mX0, 0);
    EXPECT_EQ(quad.mY0, 0);
    // A four-cornered primitive lists its corners row by row, not around the edge, so the third
    // one is the lower left.
    EXPECT_EQ(quad.mVerts[0].mX, 640);
    EXPECT_EQ(quad.mVerts[0].mY, 0);
    EXPECT_EQ(quad.mVerts[1].mX, 0);
    EXPECT_EQ(quad.mVerts[1].mY, 240);
    EXPECT_EQ(quad.mVerts[2].mX, 640);
    EXPECT_EQ(quad.mVerts[2].mY, 240);
}

} // namespace

} // namespace PauseMenuTests
