// The controller choice (keyboard or gamepad) and the key remapping of eight game commands.
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/MainMenuTransition.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Input/Settings.hpp"
#include "Menus/MainMenu/MainMenuTexts.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstdio>
#include <iterator>
#include <string>

// The entry that the confirm and remap commands act on. Up and Down do not touch it; they move
// sSelectedControllerEntry_BB43F4, and both addresses go to the list drawing. On load the two are
// equal.
s32 sControllerEntryToSelect_BB43D8 = 0;
s32 sSelectedControllerEntry_BB43F4 = 0;
// The list's scroll offset. Zero means the list is at rest, which is the condition for accepting
// another Up or Down.
FixedPoint sTextYPos_BB43F0;
FixedPoint dword_BB43E4;
// Index from 0 to 7 into sRemapCommands and sRemapCommandNames, and, shifted by kFirstBindingText,
// into kMainMenuRemapTexts.
s32 sButtonToRemapIdx_BB43EC = 0;
// Holds a RemapState value; both the update and the drawing of the remapping page branch on it.
s32 dword_BB43F8 = 0;

// Shares its order with sRemapCommandNames and with the binding lines of kMainMenuRemapTexts,
// since one entry number indexes all three. A command moved here must move there too, or the
// prompt would name one command while another is bound.
const u32 sRemapCommands[kRemapCommandCount] = {
    InputCommands::eRun,    InputCommands::eSneak, InputCommands::eJump, InputCommands::eSpeak1,
    InputCommands::eAction, InputCommands::eThrow, InputCommands::eFart, InputCommands::eSpeak2,
};

const char* const sRemapCommandNames[kRemapCommandCount] = {
    "Run", "Sneak", "Jump", "Speak 1", "Action", "Throw", "Fart/Roll", "Speak 2",
};

namespace {

constexpr s32 sControllerCount_55E838 = 2;
// The row number is the value stored in sJoystickEnabled_5C9F70, so the keyboard must stay at 0.
// The list receives the names as one flat block, hence the fixed stride for each row.
constexpr char kControllerNames[sControllerCount_55E838][kMainMenuListNameStride] = {"Keyboard", "Game Pad"};

// The menu's remaining command bit, which also opens the remapping.
constexpr u32 kCommandBit31 = 0x80000000u;

constexpr s16 kMoveSound = 52;
constexpr s16 kMoveSoundVolume = 45;
constexpr s32 kMoveSoundPitch = 400;

constexpr s32 kAnimRemapGlow = 524;
constexpr s32 kGlowOffsetX = -18;
constexpr s32 kGlowOffsetY = 8;
constexpr s32 kGlowBrightness = 3;

constexpr Layer kTransitionLayer = static_cast<Layer>(40);
constexpr s16 kTransitionSpeed = 16;

// The prompt over the closed iris.
constexpr Layer kPromptLayer = static_cast<Layer>(41);
constexpr s32 kPromptWideText = 336;
constexpr s32 kPromptWideTextX = 16;
constexpr s32 kPromptScreenWidth = 368;
constexpr s16 kPromptY[3] = {88, 120, 152};
// The longest prompt built here, "for Fart/Roll", takes 13 characters and a terminator. snprintf
// would cut a longer name rather than overrun the buffer.
constexpr s32 kPromptBufferSize = 32;

// The entries of each column: the left from 0, the right from 4; the last of each is a speak
// command, which the keyboard cannot rebind here.
constexpr s32 kColumnSize = 4;
constexpr s32 kLastEntry = kRemapCommandCount - 1;
constexpr s32 kFirstBindingText = 2;

// A confirm leads from choosing to held, then usually through released to waiting, and a finished
// remap returns to choosing. Released can be skipped when the iris closes while confirm is still
// down.
enum RemapState : s32
{
    kRemapChoosing = 0,
    kRemapConfirmHeld = 1,
    kRemapConfirmReleased = 2,
    kRemapWaitingForKey = 3,
};

// Over the two speak entries, which the keyboard skips.
constexpr MainMenuText kKeyboardSpeakMarks[] = {
    {152, 174, "-", MainMenuTextAlign::Centre, 0.88f, 0},
    {250, 174, "-", MainMenuTextAlign::Centre, 0.88f, 0},
};

constexpr MainMenuNextCam kStay = {0, -1};

MainMenuNextCam Go(s16 camera, s16 button)
{
    return MainMenuNextCam{camera, button};
}

void PlayRemapMoveSound()
{
    SFX_Play_46FBA0(static_cast<SoundEffect>(kMoveSound), kMoveSoundVolume, kMoveSoundPitch, FP(1));
}

// True for entries 3 and 7, the bottom of each column.
bool IsSpeakEntry(s32 entry)
{
    return entry == kColumnSize - 1 || entry == kLastEntry;
}

// The controller that the choice names: 0 keyboard, 1 gamepad.
void TakeController(s32 entry)
{
    sJoystickEnabled_5C9F70 = entry;
    Input_Init_Names_491870();
}

s32 CentredX(Tessaro::Font& font, const char* text)
{
    const s32 width = font.MeasureWidth_4336C0(text, FP(1));
    // A text 200 wide starts at (368 - 200) / 2 = 84. At 336 the formula would give 16 as well, so
    // the fixed margin for wider texts joins on without a jump.
    return width < kPromptWideText ? (kPromptScreenWidth - width) / 2 : kPromptWideTextX;
}

} // namespace

// ---- Controller choice -----------------------------------------------------------------------

void MainMenuController::ControllerMenu_Load_4D16B0()
{
    sControllerEntryToSelect_BB43D8 = sJoystickEnabled_5C9F70;
    sSelectedControllerEntry_BB43F4 = sJoystickEnabled_5C9F70;
}

MainMenuNextCam MainMenuController::ControllerMenu_Update_4D16D0(u32 pressed)
{
    // The selection moves only while the list stands still.
    const bool still = sTextYPos_BB43F0 == FP(0);
    if (pressed & InputCommands::eUp)
    {
        if (sSelectedControllerEntry_BB43F4 > 0 && still)
        {
            --sSelectedControllerEntry_BB43F4;
            PlayRemapMoveSound();
        }
    }
    else if (pressed & InputCommands::eDown)
    {
        if (sSelectedControllerEntry_BB43F4 < sControllerCount_55E838 - 1 && still)
        {
            ++sSelectedControllerEntry_BB43F4;
            PlayRemapMoveSound();
        }
    }

    // Back is tested before confirm, so pressing both leaves without changing the controller or
    // writing the settings.
    if (pressed & InputCommands::eBack)
    {
        return Go(3, 0);
    }
    if (pressed & InputCommands::eConfirm)
    {
        TakeController(sControllerEntryToSelect_BB43D8);
        Input_SaveSettingsIni_492840();
        return Go(3, 0);
    }
    if (pressed & (InputCommands::eAction | InputCommands::eThrow | kCommandBit31))
    {
        // The settings file is written when the remapping is left.
        TakeController(sControllerEntryToSelect_BB43D8);
        return Go(5, 0);
    }
    return kStay;
}

void MainMenuController::ControllerMenu_Render_Text_4D26C0(PrimHeader** ppOt)
{
    s32 primIndex = 0;
    MainMenu_DrawScrollingList(ppOt, &sControllerEntryToSelect_BB43D8, &sSelectedControllerEntry_BB43F4,
                               sControllerCount_55E838, &sTextYPos_BB43F0, &dword_BB43E4, &kControllerNames[0][0],
                               &mMenuFont, &primIndex);
    // The lines go on from the list's glyphs: a glyph drawn twice in a frame would be linked twice.
    for (const MainMenuText& line : kMainMenuControllerChoiceTexts)
    {
        DrawMenuText_4D20D0(&line, ppOt, &mMenuFont, &primIndex, 1);
    }
}

// ---- Key remapping ---------------------------------------------------------------------------

void MainMenuController::SetGlowToRemapFrame()
{
    // Without a ready glow there is no animation to set; the page still works, and the drawing
    // skips the glow by the same flag.
    if (!mGlowReady)
    {
        return;
    }
    const FlatAnimRecord record = AnimRec_Mivo(kAnimRemapGlow);
    const AnimationFaultContext context("The menu's remapping glow, animation " + std::to_string(kAnimRemapGlow) +
                                        " of \"" + record.mBanName + "\"");
    mGlowAnim.Set_Animation_Data_409C80(record.mFrameTableOffset, nullptr);
}

bool MainMenuController::RemapIrisClosed() const
{
    // Without an iris (none could be made) the page goes on as if it had closed.
    return !mTransition || mTransition->mDone;
}

void MainMenuController::RemapInput_Load_4D17E0()
{
    // Entering the page always starts at the first command in the choosing state, whatever an
    // earlier visit left behind.
    SetGlowToRemapFrame();
    sButtonToRemapIdx_BB43EC = 0;
    dword_BB43F8 = kRemapChoosing;
}

MainMenuNextCam MainMenuController::RemapInput_Update_4D1820(u32 pressed)
{
    const bool keyboard = sJoystickEnabled_5C9F70 == 0;
    s32& entry = sButtonToRemapIdx_BB43EC;

    // This branch returns on every path, so the release of confirm and the iris are first looked
    // at in the update after the confirm.
    if (dword_BB43F8 == kRemapChoosing)
    {
        SetGlowToRemapFrame();
        if (pressed & InputCommands::eUp)
        {
            // Wrapping comes before the speak test: from 0 the entry goes to -1, then 7, and with
            // the keyboard on to 6. From 4 the keyboard goes through 3 to 2. The second step
            // cannot fall below zero, as the speak entries are 3 and 7.
            if (--entry < 0)
            {
                entry = kLastEntry;
            }
            if (keyboard && IsSpeakEntry(entry))
            {
                --entry;
            }
            PlayRemapMoveSound();
        }
        if (pressed & InputCommands::eDown)
        {
            // Here the speak test comes before wrapping: with the keyboard, 6 goes to 7, then 8,
            // then 0. In the reverse order 8 would remain and index past the tables.
            ++entry;
            if (keyboard && IsSpeakEntry(entry))
            {
                ++entry;
            }
            if (entry > kLastEntry)
            {
                entry = 0;
            }
            PlayRemapMoveSound();
        }
        if (pressed & InputCommands::eLeft)
        {
            // Left and Right keep the row, for example 5 to 1 and back. The keyboard therefore
            // needs no skip: from rows 0 to 2 it cannot land on a speak entry. The sound plays
            // even when the entry is already in that column.
            if (entry >= kColumnSize)
            {
                entry -= kColumnSize;
            }
            PlayRemapMoveSound();
        }
        if (pressed & InputCommands::eRight)
        {
            if (entry < kColumnSize)
            {
                entry += kColumnSize;
            }
            PlayRemapMoveSound();
        }

        if (pressed & InputCommands::eBack)
        {
            // Saves both the new bindings and a controller taken on the way in, which the
            // controller page does not write when it opens the remapping.
            Input_SaveSettingsIni_492840();
            mSelectedButton = -1;
            return Go(9, 0);
        }
        if (pressed & InputCommands::eConfirm)
        {
            if (mTransition)
            {
                mTransition->StartTrans_464370(kTransitionLayer, 1, 0, kTransitionSpeed);
            }
            // The state advances even without an iris; RemapIrisClosed then reports true at once.
            dword_BB43F8 = kRemapConfirmHeld;
        }
        return kStay;
    }

    // The confirm that opened the prompt must be let go before it could be taken as the new key;
    // an iris that closes first starts the wait anyway.
    if (dword_BB43F8 == kRemapConfirmHeld && sInputObject_5BD4E0.IsReleased(InputCommands::eConfirm))
    {
        dword_BB43F8 = kRemapConfirmReleased;
        return kStay;
    }

    // Once the iris is closed this runs on every update, so the remap call is repeated for the
    // same entry until it returns nonzero. The entry cannot change meanwhile, because the arrows
    // are read only while choosing.
    if (RemapIrisClosed())
    {
        dword_BB43F8 = kRemapWaitingForKey;
        if (Input_Remap_492680(static_cast<InputCommands::Enum>(sRemapCommands[entry])) != 0)
        {
            dword_BB43F8 = kRemapChoosing;
            if (mTransition)
            {
                // Starts the iris with 0 where the confirm passed 1, to uncover the list again.
                mTransition->StartTrans_464370(kTransitionLayer, 0, 0, kTransitionSpeed);
            }
        }
    }
    return kStay;
}

void MainMenuController::RemapInput_Render_4D2A10(PrimHeader** ppOt)
{
    const bool keyboard = sJoystickEnabled_5C9F70 == 0;
    s32 primIndex = 0;

    // Only the waiting state replaces the list with the prompt; while confirm is held or just
    // released, the list is still drawn under the closing iris.
    if (dword_BB43F8 == kRemapWaitingForKey)
    {
        char forWhat[kPromptBufferSize] = {};
        std::snprintf(forWhat, sizeof(forWhat), "for %s", sRemapCommandNames[sButtonToRemapIdx_BB43EC]);
        const char* lines[3] = {keyboard ? "Press key to use" : "Press button to use", forWhat,
                                "Press BackSpace for none, Esc to exit"};
        for (s32 i = 0; i < 3; ++i)
        {
            // Each call returns the next free glyph index, which must be passed on so that the
            // three lines do not share glyphs.
            primIndex = mMenuFont.DrawString_4337D0(ppOt, lines[i], CentredX(mMenuFont, lines[i]), kPromptY[i],
                                                    TPageAbr::eBlend_0, 1, 0, kPromptLayer, 40, 20, 0, primIndex,
                                                    FP(1), kMainMenuTextWidthLimit, 0);
        }
        return;
    }

    // One glyph index runs through every line: a glyph drawn twice in a frame would be linked twice.
    if (keyboard)
    {
        for (const MainMenuText& mark : kKeyboardSpeakMarks)
        {
            DrawMenuText_4D20D0(&mark, ppOt, &mMenuFont, &primIndex, 1);
        }
    }
    for (const MainMenuText& line : kMainMenuRemapTexts)
    {
        DrawMenuText_4D20D0(&line, ppOt, &mMenuFont, &primIndex, 1);
    }

    if (!mGlowReady)
    {
        return;
    }
    // The product is cut to eight bits, so levels up to 85 map to at most 255 without wrapping.
    const u8 brightness = static_cast<u8>(mGlowLevel * kGlowBrightness);
    mGlowAnim.mRed = brightness;
    mGlowAnim.mGreen = brightness;
    mGlowAnim.mBlue = brightness;
    const MainMenuText& selected = kMainMenuRemapTexts[kFirstBindingText + sButtonToRemapIdx_BB43EC];
    mGlowAnim.vRender_40B820(selected.x + kGlowOffsetX, selected.y + kGlowOffsetY, ppOt, 0, 0);
    InvalidateFrameRect(mGlowAnim);
}
