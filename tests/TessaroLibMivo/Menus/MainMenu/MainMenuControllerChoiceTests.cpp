/*
 * Tests the menu's controller list (camera 23) and its button remapping (camera 5), first their
 * input and then their drawing. Input tests set the page globals, send a command and check the
 * next camera, the sounds and whether jex2.ini was written. The remapping runs through
 * dword_BB43F8: 0 while choosing, 1 after confirm, 2 once confirm is released with the iris still
 * closing, and 3 while it waits for a key. Drawing tests render a page into one ordering table,
 * build the expected text in a second one and compare the shapes layer by layer.
 */
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Menus/MainMenu/MainMenuTexts.hpp"
#include "TessaroLibMivo/Menus/MainMenu/MainMenuFixture.hpp"
#include "TessaroLibMivo/Menus/MainMenu/MainMenuDrawFixture.hpp"
#include "TessaroLibMivo/Screen/FontFixture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace MainMenuControllerChoiceTests {

namespace {

using C = MainMenuController;
namespace Cmd = InputCommands;

const Fixtures::SoundCalls::Effect kRemapMoveSound = {52, 45, 400, 0x10000};

// Both pages in a working folder of their own, where the settings file lands.
class ControllerChoiceTest : public MainMenuTest
{
protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        // Entered before a test can save settings, so that jex2.ini lands in the temporary folder
        // and not where the tests are run.
        mCwd = std::make_unique<Fixtures::ScopedWorkingDirectory>(mDir.path());
        sJoystickEnabled_5C9F70 = 0;
        sTextYPos_BB43F0 = FP(0);
    }

    void TearDown() override
    {
        // The old working directory comes back before mDir is removed, since some systems refuse
        // to delete a folder that is in use as one.
        mCwd.reset();
        MainMenuTest::TearDown();
    }

    // Gives an empty string if the file does not exist.
    std::string SettingsText() const
    {
        std::ifstream file(mDir.path() / "jex2.ini");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    bool SettingsWritten() const { return std::filesystem::exists(mDir.path() / "jex2.ini"); }

    // The remapping shown with its iris open, choosing from an entry.
    C* Remap(s32 entry)
    {
        C* menu = Make(5);
        ShowPage(menu, 5, -1);
        menu->mTransition = mivo_new<MainMenuTransition>();
        menu->mTransition->ctor_464110(static_cast<Layer>(40), 0, 0, 16, TPageAbr::eBlend_1);
        // The iris counts as finished, so a later 0 in mDone shows that a confirm or a new binding
        // has started it again.
        menu->mTransition->mDone = 1;
        // Set after the page is shown, because entering the remapping puts both the entry and the
        // wait state back to 0.
        sButtonToRemapIdx_BB43EC = entry;
        dword_BB43F8 = 0;
        return menu;
    }

    // Declared before mCwd, so it is destroyed after it even if TearDown is not reached.
    Fixtures::TempDir mDir;
    std::unique_ptr<Fixtures::ScopedWorkingDirectory> mCwd;
};

TEST_F(ControllerChoiceTest, TheRemapSelectionMovesOverBothColumnsAndTheKeyboardSkipsTheSpeakEntries)
{
    struct Case
    {
        bool gamepad;
        s32 from;
        u32 command;
        s32 to;
    };
    // Entries 0 to 3 form the left column and 4 to 7 the right. Up and down run through both and
    // wrap round. The keyboard passes over 3 and 7, so down from 2 gives 4 and up from 0 gives 6,
    // where the gamepad gives 3 and 7. Left and right step by four, as in 5 to 1 and 2 to 6.
    const Case cases[] = {
        {false, 0, Cmd::eUp, 6},   {false, 6, Cmd::eDown, 0}, {false, 2, Cmd::eDown, 4}, {false, 4, Cmd::eUp, 2},
        {true, 0, Cmd::eUp, 7},    {true, 7, Cmd::eDown, 0},  {true, 2, Cmd::eDown, 3},  {true, 4, Cmd::eUp, 3},
        // Left and right move between the columns and sound even where they cannot.
        {false, 5, Cmd::eLeft, 1}, {false, 1, Cmd::eLeft, 1}, {false, 2, Cmd::eRight, 6}, {false, 6, Cmd::eRight, 6},
    };
    C* menu = Remap(0);
    for (const Case& c : cases)
    {
        sJoystickEnabled_5C9F70 = c.gamepad ? 1 : 0;
        sButtonToRemapIdx_BB43EC = c.from;
        mSounds->Clear();
        const MainMenuNextCam next = menu->RemapInput_Update_4D1820(c.command);
        EXPECT_EQ(next.mCamera, 0);
        EXPECT_EQ(sButtonToRemapIdx_BB43EC, c.to) << "from " << c.from << " gamepad " << c.gamepad;
        EXPECT_EQ(mSounds->Effects(), std::vector<Fixtures::SoundCalls::Effect>{kRemapMoveSound})
            << "from " << c.from << " gamepad " << c.gamepad;
    }
}

TEST_F(ControllerChoiceTest, AConfirmedEntryWaitsForTheReleaseAndTheClosedIrisThenRebindsAndOpens)
{
    constexpr s32 kKeyJ = 'J';
    C* menu = Remap(2);
    MainMenuTransition* iris = menu->mTransition;
    sInputEnabled_BBB9D0 = true;
    // The key must be allowed to be taken as a binding, and it starts unbound so that the bit
    // checked later can only come from this remap.
    sAllowedGameKeys_5C9D30[kKeyJ] = 1;
    sKeyboardBindings_5C9930[kKeyJ] = 0;

    Press(Cmd::eConfirm);
    menu->RemapInput_Update_4D1820(Cmd::eConfirm);
    EXPECT_EQ(dword_BB43F8, 1);
    EXPECT_EQ(iris->mDirection, 1);
    // Confirm starts the iris again towards closed, on the same layer; the binding at the end runs
    // it back with speed -16.
    EXPECT_EQ(iris->mDone, 0);
    EXPECT_EQ(iris->mLayer, static_cast<Layer>(40));
    EXPECT_EQ(iris->mSpeed, 16);

    // Confirm let go, then the iris closes: the page waits for a key.
    Input().mPads[0] = {};
    // The release is seen for this one update only. State 2 then remembers it, so the later
    // updates need just the closed iris.
    Input().mPads[0].mReleased = Cmd::eConfirm;
    menu->RemapInput_Update_4D1820(0);
    EXPECT_EQ(dword_BB43F8, 2);
    Input().mPads[0] = {};
    menu->RemapInput_Update_4D1820(0);
    EXPECT_EQ(dword_BB43F8, 2);
    iris->mDone = 1;
    menu->RemapInput_Update_4D1820(0);
    EXPECT_EQ(dword_BB43F8, 3);
    // Without a key the wait goes on for as many updates as it takes.
    menu->RemapInput_Update_4D1820(0);
    EXPECT_EQ(dword_BB43F8, 3);

    Input_SetKeyState_4EDD80(kKeyJ, 1);
    menu->RemapInput_Update_4D1820(0);
    EXPECT_EQ(dword_BB43F8, 0);
    // Entry 2 stands for jump, so the key gains the jump bit. Only that bit is tested here.
    EXPECT_EQ(sKeyboardBindings_5C9930[kKeyJ] & Cmd::eJump, Cmd::eJump);
    EXPECT_EQ(iris->mDirection, 0);
    EXPECT_EQ(iris->mDone, 0);
    EXPECT_EQ(iris->mLayer, static_cast<Layer>(40));
    EXPECT_EQ(iris->mSpeed, -16);
}

TEST_F(ControllerChoiceTest, AnIrisClosedBeforeConfirmIsReleasedStartsTheWaitAtOnce)
{
    C* menu = Remap(1);
    sInputEnabled_BBB9D0 = true;
    Press(Cmd::eConfirm);
    menu->RemapInput_Update_4D1820(Cmd::eConfirm);
    ASSERT_EQ(dword_BB43F8, 1);
    menu->mTransition->mDone = 1;
    // The pressed bit is dropped without a release ever being reported. The closed iris alone
    // takes state 1 to 3, so state 2 is not a step that must be passed.
    Input().mPads[0].mPressed = 0;
    menu->RemapInput_Update_4D1820(0);
    EXPECT_EQ(dword_BB43F8, 3);
}

TEST_F(ControllerChoiceTest, TheControllerListMovesOnlyWhileItStandsStill)
{
    struct Case
    {
        s32 from;
        s32 offset;
        u32 command;
        s32 to;
    };
    // Two entries and no wrapping: down from 1 and up from 0 stay put. The last two rows would be
    // valid moves, but an offset of either sign means the list is still scrolling, and the command
    // is ignored.
    const Case cases[] = {{0, 0, Cmd::eDown, 1}, {1, 0, Cmd::eDown, 1}, {1, 0, Cmd::eUp, 0},
                          {0, 0, Cmd::eUp, 0},   {1, 65536, Cmd::eUp, 1}, {0, -65536, Cmd::eDown, 0}};
    C* menu = Make(23);
    ShowPage(menu, 23, 0);
    for (const Case& c : cases)
    {
        sSelectedControllerEntry_BB43F4 = c.from;
        sTextYPos_BB43F0 = FP_FromRaw(c.offset);
        mSounds->Clear();
        menu->ControllerMenu_Update_4D16D0(c.command);
        EXPECT_EQ(sSelectedControllerEntry_BB43F4, c.to) << "from " << c.from << " offset " << c.offset;
        // Unlike the remapping, the list makes its sound only when the selection really moves.
        const std::vector<Fixtures::SoundCalls::Effect> sounds =
            c.from == c.to ? std::vector<Fixtures::SoundCalls::Effect>{} : std::vector{kRemapMoveSound};
        EXPECT_EQ(mSounds->Effects(), sounds) << "from " << c.from << " offset " << c.offset;
    }
}

TEST_F(ControllerChoiceTest, ConfirmTakesTheShownControllerAndWritesTheSettingsTheRemapCommandsDoNot)
{
    struct Case
    {
        u32 command;
        s16 camera;
        s32 controller;
        bool written;
    };
    // Confirm takes the controller, saves and returns to camera 3. The three remap commands take
    // it too and go to camera 5, but leave the saving to that page. Back goes to camera 3 and
    // changes nothing.
    const Case cases[] = {{Cmd::eConfirm, 3, 1, true},
                          {Cmd::eAction, 5, 1, false},
                          {Cmd::eThrow, 5, 1, false},
                          {0x80000000u, 5, 1, false},
                          {Cmd::eBack, 3, 0, false}};
    C* menu = Make(23);
    ShowPage(menu, 23, 0);
    for (const Case& c : cases)
    {
        // A file left by an earlier row would make a row that writes nothing look as if it had.
        std::filesystem::remove(mDir.path() / "jex2.ini");
        sJoystickEnabled_5C9F70 = 0;
        // The shown entry counts, not a selection the list has not scrolled to yet.
        sControllerEntryToSelect_BB43D8 = 1;
        sSelectedControllerEntry_BB43F4 = 0;
        const MainMenuNextCam next = menu->ControllerMenu_Update_4D16D0(c.command);
        EXPECT_EQ(next.mCamera, c.camera) << "command " << c.command;
        EXPECT_EQ(next.mButton, 0) << "command " << c.command;
        EXPECT_EQ(sJoystickEnabled_5C9F70, c.controller) << "command " << c.command;
        EXPECT_EQ(SettingsWritten(), c.written) << "command " << c.command;
    }
    // With no command the page stays: camera 0 means no change.
    EXPECT_EQ(menu->ControllerMenu_Update_4D16D0(0).mCamera, 0);
}

TEST_F(ControllerChoiceTest, AControllerChosenForRemappingIsWrittenWhenTheRemappingIsLeftByBack)
{
    sJoystickEnabled_5C9F70 = 1;
    C* menu = Make(3);
    ShowPage(menu, 3, 0);
    menu->RequestPage(23, 0);
    FinishChange(menu);
    ASSERT_EQ(menu->CurrentPage().mCamera, 23);
    // The list opens on the controller in use.
    EXPECT_EQ(sControllerEntryToSelect_BB43D8, 1);
    EXPECT_EQ(sSelectedControllerEntry_BB43F4, 1);

    // The list now shows the keyboard while the gamepad is still in use, so the remap command has
    // a real change to carry over.
    sControllerEntryToSelect_BB43D8 = 0;
    Press(Cmd::eThrow);
    menu->UpdateMenu();
    // Left over from an earlier visit, as it were; entering the page must clear both, or it would
    // open in the middle of a remap.
    sButtonToRemapIdx_BB43EC = 5;
    dword_BB43F8 = 2;
    FinishChange(menu);
    ASSERT_EQ(menu->CurrentPage().mCamera, 5);
    EXPECT_EQ(sButtonToRemapIdx_BB43EC, 0);
    EXPECT_EQ(dword_BB43F8, 0);
    // The new choice lives only in memory until the remapping is left.
    EXPECT_FALSE(SettingsWritten());

    Press(Cmd::eBack);
    menu->UpdateMenu();
    EXPECT_TRUE(SettingsWritten());
    EXPECT_NE(SettingsText().find("Keyboard"), std::string::npos);
    EXPECT_EQ(menu->mSelectedButton, -1);
    EXPECT_EQ(menu->mChangeState, 1);
    // mTargetPage is an index into the page table, not a camera number, so the camera is looked up
    // through it.
    EXPECT_EQ(sMainMenuPages_561960[menu->mTargetPage].mCamera, 9);
    EXPECT_EQ(menu->mTargetButton, 0);
}

// ---- Drawing -----------------------------------------------------------------------------------

constexpr s32 kTextLayer = 39;
constexpr s32 kShadowLayer = 32;
// One above the iris on layer 40, so the prompt can still be seen when the iris has closed.
constexpr s32 kPromptLayer = 41;
// Reference drawings use glyph slots far from the page's own.
constexpr s32 kReferenceSlot = 120;

using MainMenuDraw::Controller;
using MainMenuDraw::QuadShape;
using MainMenuDraw::Shapes;

// Gives each test the menu font and key names of known length. A page is drawn into mOt and the
// expected text into mRefOt, and both share the one font, so the two have to use different glyph
// slots.
class ControllerChoiceDrawTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        // The font resource has to be loaded before the menu font is constructed from it.
        LoadBuiltIn(kFontResourceId1);
        mFont = &Controller()->mMenuFont;
        mFont->ctor_433590(240, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &mFont1);
        std::fill(std::begin(mRefOt), std::end(mRefOt), kOrderingTableEnd);
        // Every remapped command has a name on both devices.
        const char* names[] = {"R", "AC", "SN", "TH", "JU", "FA", "QA", "QB"};
        const s32 bits[] = {4, 5, 6, 7, 8, 9, 23, 24};
        for (s32 i = 0; i < 8; ++i)
        {
            std::strcpy(sKeyboardDisplayKeyNames_5C9E30[bits[i]], names[i]);
            std::strcpy(sGamepadDisplayKeyNames_5C9798[bits[i]], names[i]);
        }
        sTextYPos_BB43F0 = FP(0);
        dword_BB43E4 = FP(0);
    }

    void TearDown() override
    {
        // The font belongs to the static controller and is built by hand in SetUp, so it is torn
        // down by hand too, before the base fixture goes.
        mFont->dtor_433540();
        FontTest::TearDown();
    }

    // Page text lines drawn on their own, one glyph index through them.
    std::vector<QuadShape> ExpectedLines(const std::vector<const MainMenuText*>& lines)
    {
        // Cleared on each call, so lines from an earlier drawing in the same test are not compared
        // again.
        std::fill(std::begin(mRefOt), std::end(mRefOt), kOrderingTableEnd);
        // The index runs on from line to line. Starting it afresh for each would reuse glyphs that
        // are already linked into the table.
        s32 index = kReferenceSlot;
        for (const MainMenuText* line : lines)
        {
            C::DrawMenuText_4D20D0(line, mRefOt, mFont, &index, 1);
        }
        return Shapes(mRefOt, kTextLayer);
    }

    Tessaro::Font* mFont = nullptr;
    PrimHeader* mRefOt[kLayers] = {};
};

TEST_F(ControllerChoiceDrawTest, TheWaitingRemapShowsItsThreeLinesOverTheIrisAndNothingElse)
{
    struct Case
    {
        bool gamepad;
        s32 entry;
        const char* first;
        const char* second;
    };
    // The device picks "key" or "button" in the first line, and the entry number picks the name in
    // the second.
    const Case cases[] = {{false, 2, "Press key to use", "for Jump"},
                          {true, 6, "Press button to use", "for Fart/Roll"},
                          {true, 7, "Press button to use", "for Speak 2"}};
    for (const Case& c : cases)
    {
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        sJoystickEnabled_5C9F70 = c.gamepad ? 1 : 0;
        sButtonToRemapIdx_BB43EC = c.entry;
        // State 3, the wait for a key, is the one that replaces the page's text with the prompt.
        dword_BB43F8 = 3;
        Controller()->RemapInput_Render_4D2A10(mOt);

        std::fill(std::begin(mRefOt), std::end(mRefOt), kOrderingTableEnd);
        const char* lines[] = {c.first, c.second, "Press BackSpace for none, Esc to exit"};
        const s16 ys[] = {88, 120, 152};
        s32 slot = kReferenceSlot;
        for (s32 i = 0; i < 3; ++i)
        {
            const s32 width = mFont->MeasureWidth_4336C0(lines[i], FP(1));
            const s32 x = width < 336 ? (368 - width) / 2 : 16;
            // The returned slot is the next free one and is passed to the following line, so the
            // three lines do not share glyphs.
            slot = mFont->DrawString_4337D0(mRefOt, lines[i], x, ys[i], TPageAbr::eBlend_0, 1, 0,
                                            static_cast<Layer>(kPromptLayer), 40, 20, 0, slot, FP(1), 640, 0);
        }
        EXPECT_EQ(Shapes(mOt, kPromptLayer), Shapes(mRefOt, kPromptLayer)) << c.second;
        const std::vector<Poly_FT4*> quads = QuadsAt(mOt, kPromptLayer);
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(std::make_tuple(quads[0]->mBase.mR0, quads[0]->mBase.mG0, quads[0]->mBase.mB0),
                  std::make_tuple(u8{40}, u8{20}, u8{0}));
        // Bit 1 of the primitive code is the semi-transparency flag.
        EXPECT_NE(quads[0]->mBase.mCode & 2, 0);
        EXPECT_TRUE(QuadsAt(mOt, kTextLayer).empty()) << c.second;
    }
}

TEST_F(ControllerChoiceDrawTest, TheChoosingRemapMarksTheSpeakEntriesForTheKeyboardBeforeItsLines)
{
    // The dashes stand in for the names of the two speak entries, which the keyboard cannot remap.
    const MainMenuText marks[] = {{152, 174, "-", MainMenuTextAlign::Centre, 0.88f, 0},
                                  {250, 174, "-", MainMenuTextAlign::Centre, 0.88f, 0}};
    for (const bool gamepad : {false, true})
    {
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        sJoystickEnabled_5C9F70 = gamepad ? 1 : 0;
        dword_BB43F8 = 0;
        Controller()->RemapInput_Render_4D2A10(mOt);

        std::vector<const MainMenuText*> lines;
        if (!gamepad)
        {
            // The marks go first because shapes are compared in the order they were linked; adding
            // them last would fail with the same quads.
            lines = {&marks[0], &marks[1]};
        }
        for (const MainMenuText& line : kMainMenuRemapTexts)
        {
            lines.push_back(&line);
        }
        // "x", "esc", eight names and the two marks.
        EXPECT_EQ(QuadsAt(mOt, kTextLayer).size(), gamepad ? 19u : 21u);
        EXPECT_EQ(Shapes(mOt, kTextLayer), ExpectedLines(lines)) << "gamepad " << gamepad;
        EXPECT_TRUE(QuadsAt(mOt, kPromptLayer).empty());
    }
}

TEST_F(ControllerChoiceDrawTest, TheControllerListAndItsLinesEachKeepTheirGlyphs)
{
    sControllerEntryToSelect_BB43D8 = 0;
    sSelectedControllerEntry_BB43F4 = 0;
    Controller()->ControllerMenu_Render_Text_4D26C0(mOt);

    std::fill(std::begin(mRefOt), std::end(mRefOt), kOrderingTableEnd);
    s32 slot = kReferenceSlot;
    const s32 keyboardWidth = mFont->MeasureWidth_4336C0("Keyboard", FP(1));
    const s32 gamepadWidth = mFont->MeasureWidth_4336C0("Game Pad", FP(1));
    // The entry shown gets the brighter colour. The other one is dimmer and sits 26 further down.
    MainMenu_DrawShadowedText(mRefOt, mFont, "Keyboard", (368 - keyboardWidth) / 2, 112, 255, 218, 140, &slot);
    MainMenu_DrawShadowedText(mRefOt, mFont, "Game Pad", (368 - gamepadWidth) / 2, 138, 210, 150, 80, &slot);
    // Both names and their shadows, the blank between two words drawing nothing.
    EXPECT_EQ(QuadsAt(mOt, kShadowLayer).size(), 2u * (8u + 7u));
    EXPECT_EQ(Shapes(mOt, kShadowLayer), Shapes(mRefOt, kShadowLayer));

    std::vector<const MainMenuText*> lines;
    for (const MainMenuText& line : kMainMenuControllerChoiceTexts)
    {
        lines.push_back(&line);
    }
    EXPECT_EQ(Shapes(mOt, kTextLayer), ExpectedLines(lines));

    // Collects quads by address. If the names and the lines shared a glyph slot, the later text
    // would overwrite the earlier one and the same quad would turn up twice.
    std::set<const Poly_FT4*> distinct;
    for (const s32 layer : {kShadowLayer, kTextLayer})
    {
        for (const Poly_FT4* quad : QuadsAt(mOt, layer))
        {
            EXPECT_TRUE(distinct.insert(quad).second) << "a glyph is drawn twice";
        }
    }
}

} // namespace

} // namespace MainMenuControllerChoiceTests
