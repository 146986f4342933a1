/*
 * Translates the shared input's command words into the 16-bit pad words the first game tests.
 * Update does this once a frame for pad 0, then lets a running demo replace the held buttons and
 * work out the edges anew. The held, pressed and released queries read the records Update left,
 * choosing one through PadSelectorToIndex. InitPad_4331A0 stops a demo, so SetDemoRes_433470 has
 * to come after it. The free functions at the end mainly forward to the shared input, turning pad
 * commands into shared bits where needed.
 */
#include "Input/HeskInputObject.hpp"

#include "Game/HeskGameLoop.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputJoystick.hpp"
#include "Input/InputObject.hpp"
#include "Input/Settings.hpp"
#include "Logging/Logging.hpp"
#include "Resources/ResourceHeader.hpp"

#include <bit>
#include <cstring>

namespace Hesk {

InputObject sInputObject_5009E8;
s16 sCurrentControllerIndex_5076B8 = 0;
s32 gJoystickAvailable_5079A4 = 0;

namespace {

using namespace InputCommands;
namespace Shared = ::InputCommands;

// After the 8192-byte save image and the random seed that open a demo.
constexpr s32 kFirstDemoWord = 2051;
// In a demo word's low half: the last word, whose buttons are not applied.
constexpr u32 kLastDemoWord = 0x8000;

// By a group of four bits: bit 0 up, 1 right, 2 down, 3 left. Impossible combinations are 0.
constexpr u8 kPadDirections[16] = {0, 0x40, 0, 0x20, 0xC0, 0, 0xE0, 0, 0x80, 0x60, 0, 0, 0xA0, 0, 0, 0};
// Leaves the top three bits of a direction byte: up is 0x40, and 0x40 >> 5 is 2, two eighths of a
// turn from right.
constexpr u32 kDirectionShift = 5;
constexpr u32 kDpadGroupShift = 12;
// Bits 4 to 7 follow the d-pad's order, so triangle counts as up, circle as right, cross as down
// and square as left.
constexpr u32 kFaceGroupShift = 4;

struct SharedToPad
{
    u32 shared;
    u16 pad;
};

constexpr SharedToPad kSharedButtons[] = {
    {Shared::eUp, eUp},         {Shared::eRight, eRight},     {Shared::eDown, eDown},
    {Shared::eLeft, eLeft},     {Shared::eRun, eRun},         {Shared::eJump, eJump},
    {Shared::eSneak, eSneak},   {Shared::eThrow, eThrow},     {Shared::eFart, eFartRoll},
    {Shared::eAction, eAction}, {Shared::eBack, eBack},       {Shared::eConfirm, eConfirm},
    {Shared::ePause, ePause},
};

// Only the first that applies: a speak command is a modifier and a face button held together.
constexpr SharedToPad kSharedCombinations[] = {
    {Shared::eVoxcall1, eSpeakFirstModifier | eJump},
    {Shared::eVoxcall2, eSpeakFirstModifier | eAction},
    {Shared::eVoxcall3, eSpeakFirstModifier | eFartRoll},
    {Shared::eVoxcall4, eSpeakFirstModifier | eThrow},
    {Shared::eVoxcall5, eSpeakSecondModifier | eFartRoll},
    {Shared::eVoxcall6, eSpeakSecondModifier | eJump},
    {Shared::eVoxcall7, eSpeakSecondModifier | eThrow},
    {Shared::eVoxcall8, eSpeakSecondModifier | eAction},
    {Shared::eBack, eBack},
    {Shared::eCheatToggle, eCheat},
};

// Every rule whose pad bits are all set adds its shared bit.
struct PadToShared
{
    u16 pad;
    u32 shared;
};

// Rules overlap: pad word 0x14 satisfies the jump, the first speak modifier and their combination,
// so it yields eJump, eVoxcall1 and eSpeak1 together.
constexpr PadToShared kPadRules[] = {
    {eUp, Shared::eUp},
    {eRight, Shared::eRight},
    {eDown, Shared::eDown},
    {eLeft, Shared::eLeft},
    {eRun, Shared::eRun},
    {eJump, Shared::eJump},
    {eSneak, Shared::eSneak},
    {eThrow, Shared::eThrow},
    {eFartRoll, Shared::eFart},
    {eAction, Shared::eAction},
    {eBack, Shared::eBack},
    {eConfirm, Shared::eConfirm},
    {ePause, Shared::ePause},
    {eSpeakFirstModifier | eSpeakSecondModifier, Shared::eChant},
    {eSpeakFirstModifier | eJump, Shared::eVoxcall1},
    {eSpeakFirstModifier | eAction, Shared::eVoxcall2},
    {eSpeakFirstModifier | eFartRoll, Shared::eVoxcall3},
    {eSpeakFirstModifier | eThrow, Shared::eVoxcall4},
    {eSpeakSecondModifier | eFartRoll, Shared::eVoxcall5},
    {eSpeakSecondModifier | eJump, Shared::eVoxcall6},
    {eSpeakSecondModifier | eThrow, Shared::eVoxcall7},
    {eSpeakSecondModifier | eAction, Shared::eVoxcall8},
    {eCheat, Shared::eCheatToggle},
    {eSpeakFirstModifier, Shared::eSpeak1},
    {eSpeakSecondModifier, Shared::eSpeak2},
};

// The shared bits a button name is looked up for, in this order; the shared one-character key
// code of a bit is its bit number plus 1.
constexpr u32 kNamingOrder[] = {
    Shared::eUp,    Shared::eDown,  Shared::eLeft,   Shared::eRight,  Shared::eRun,
    Shared::eJump,  Shared::eSneak, Shared::eThrow,  Shared::eFart,   Shared::eAction,
    Shared::eChant, Shared::eSpeak1, Shared::eSpeak2, Shared::eConfirm, Shared::eBack,
};
constexpr char kNoNameCode = 1;

// Device numbers of the shared button names.
constexpr s32 kKeyboardName = 0;
constexpr s32 kGamepadName = 1;
constexpr s32 kGamepadOrKeyboardName = 2;

// Needs mPrevious and mHeld settled first. With 0x10 held before and 0x30 now, pressed is 0x20 and
// released is 0. A held word of 0x3000 gives group 3, up and right, so mDir becomes 0x20.
void UpdateEdgesAndDirections(InputObject::PadRecord& pad)
{
    pad.mReleased = pad.mPrevious & ~pad.mHeld;
    pad.mPressed = pad.mHeld & ~pad.mPrevious;
    pad.mDir = PadDirectionOf(pad.mHeld >> kDpadGroupShift);
    pad.mFaceDir = PadDirectionOf(pad.mHeld >> kFaceGroupShift);
}

} // namespace

InputObject& Input()
{
    return sInputObject_5009E8;
}

// The mask keeps the index inside the table, so callers may pass a shifted word with higher bits
// still set, as the face group does.
u8 PadDirectionOf(u32 group)
{
    return kPadDirections[group & 0xF];
}

u16 ConvertSharedToPadBits(u32 sharedBits)
{
    u16 pad = 0;
    for (const SharedToPad& rule : kSharedButtons)
    {
        if (sharedBits & rule.shared)
        {
            pad |= rule.pad;
        }
    }
    for (const SharedToPad& rule : kSharedCombinations)
    {
        if (sharedBits & rule.shared)
        {
            pad |= rule.pad;
            // Stopping here keeps two speak commands from merging: eVoxcall1 with eVoxcall5 would
            // otherwise set both modifiers, which ConvertPadBitsToShared reads as a chant.
            break;
        }
    }
    return pad;
}

u32 ConvertPadBitsToShared(u32 padBits)
{
    u32 shared = 0;
    for (const PadToShared& rule : kPadRules)
    {
        if ((padBits & rule.pad) == rule.pad)
        {
            shared |= rule.shared;
        }
    }
    return shared;
}

// The demo's handle and read position stay as they were; clearing the flag is enough, since Update
// reads demo words only while it is set. padCount has no effect.
void InputObject::InitPad_4331A0(u32 /*padCount*/)
{
    for (PadRecord& pad : mPads)
    {
        pad = PadRecord{};
    }
    mFlags &= ~eDemoPlaying;
    Input_Pads_Reset_4FA960();
    Input_EnableInput_4EDDD0();
}

void InputObject::Update(BaseGameAutoPlayer& autoPlayer)
{
    // Runs before the conversion overwrites mDir and mHeld. Pad 0's mPrevious is then replaced by
    // the shared previous word, while pad 1 keeps the one saved here.
    for (PadRecord& pad : mPads)
    {
        pad.mPreviousDir = pad.mDir;
        pad.mPreviousFaceDir = pad.mFaceDir;
        pad.mPrevious = pad.mHeld;
    }

    ::Input().Update(autoPlayer);
    const ::InputObject::PadRecord& shared = ::Input().mPads[0];
    PadRecord& pad0 = mPads[0];
    pad0.mHeld = ConvertSharedToPadBits(shared.mHeld);
    pad0.mPrevious = ConvertSharedToPadBits(shared.mPrevious);
    pad0.mPressed = ConvertSharedToPadBits(shared.mPressed);
    pad0.mReleased = ConvertSharedToPadBits(shared.mReleased);
    // Live play keeps the shared direction, of the shared bit order.
    pad0.mDir = shared.mDir;

    if (!IsDemoPlaying_4334A0())
    {
        return;
    }
    // Has to come before the demo's buttons are written to pad 0, or with pad 0 active the demo's
    // own input would end it.
    if (mPads[PadSelectorToIndex(eActivePad)].mHeld)
    {
        // A player took over: this frame's real input stands.
        mFlags &= ~eDemoPlaying;
        return;
    }
    if (gnFrameCount_507670 >= mNextDemoReadFrame)
    {
        ReadDemoWord();
    }
    // Asked again because ReadDemoWord may just have stopped the demo, in which case pad 0 keeps
    // its live buttons.
    if (IsDemoPlaying_4334A0())
    {
        // Repeated each frame a word lasts, because the conversion above has overwritten pad 0
        // with live input.
        pad0.mHeld = static_cast<u16>(mDemoCommand);
    }
    // Against the live previous word, so a held demo button is pressed again whenever the live
    // input had it up.
    for (PadRecord& pad : mPads)
    {
        UpdateEdgesAndDirections(pad);
    }
}

void InputObject::ReadDemoWord()
{
    // The words are outside input: the block's header bounds them.
    u32 wordCount = 0;
    // The size counts the header as well, so a block no larger than its header gives zero words
    // and the demo ends through the check below. A null handle or block does the same.
    if (mDemoRes && *mDemoRes)
    {
        const u32 blockSize = ResourceHeaderOf(mDemoRes)->mSize;
        wordCount = blockSize > sizeof(ResourceHeader) ? (blockSize - sizeof(ResourceHeader)) / sizeof(u32) : 0;
    }
    if (mDemoReadIndex < 0 || static_cast<u32>(mDemoReadIndex) >= wordCount)
    {
        LOG_ERROR("The demo's input ended without its last word");
        mFlags &= ~eDemoPlaying;
        return;
    }

    u32 word = 0;
    std::memcpy(&word, *mDemoRes + static_cast<std::size_t>(mDemoReadIndex) * sizeof(u32), sizeof(word));
    mDemoReadIndex++;
    // A word of 0x00100005 holds 0x10, the jump button, and sets the next read five frames on.
    mDemoCommand = word >> 16;
    // Wraps rather than overflows at the far end of the frame counter.
    mNextDemoReadFrame = static_cast<s32>(static_cast<u32>(gnFrameCount_507670) + (word & 0xFFFF));
    if (word & kLastDemoWord)
    {
        mFlags &= ~eDemoPlaying;
    }
}

// Keeps the handle and looks the block's address up at each word, so the handle must stay valid
// while the demo runs. A next frame of 0 makes the first word due as soon as the frame counter is
// 0 or more.
void InputObject::SetDemoRes_433470(u8** demo)
{
    mDemoReadIndex = kFirstDemoWord;
    mDemoRes = demo;
    mFlags |= eDemoPlaying;
    mNextDemoReadFrame = 0;
}

bool InputObject::IsDemoPlaying_4334A0() const
{
    return (mFlags & eDemoPlaying) != 0;
}

void InputObject::Shutdown_433230()
{
}

u32 InputObject::ReadPad(u32 pad)
{
    return static_cast<u32>(Input_Read_Pad_4FA9C0(static_cast<s32>(pad)));
}

// Any selector ends up as 0 or 1, so the queries can index mPads without a range check.
s32 InputObject::PadSelectorToIndex(s32 selector)
{
    switch (selector)
    {
        case ePad1:
            return 1;
        case eActivePad:
            return sCurrentControllerIndex_5076B8 ? 1 : 0;
        default:
            return 0;
    }
}

bool InputObject::IsAnyHeld(u32 mask) const
{
    return IsAnyHeld_Pad(eActivePad, mask);
}

bool InputObject::IsAnyHeld_Pad(s32 selector, u32 mask) const
{
    return (mPads[PadSelectorToIndex(selector)].mHeld & mask) != 0;
}

bool InputObject::IsAnyPressed(u32 mask) const
{
    return IsAnyPressed_Pad(eActivePad, mask);
}

bool InputObject::IsAnyPressed_Pad(s32 selector, u32 mask) const
{
    return (mPads[PadSelectorToIndex(selector)].mPressed & mask) != 0;
}

bool InputObject::IsAnyReleased(u32 mask) const
{
    return IsAnyReleased_Pad(eActivePad, mask);
}

bool InputObject::IsAnyReleased_Pad(s32 selector, u32 mask) const
{
    return (mPads[PadSelectorToIndex(selector)].mReleased & mask) != 0;
}

bool InputObject::IsAllHeld(u32 mask) const
{
    return IsAllHeld_Pad(eActivePad, mask);
}

// With 0x14 asked and only 0x10 held this is false, where IsAnyHeld_Pad is true. An empty mask is
// true here and false there.
bool InputObject::IsAllHeld_Pad(s32 selector, u32 mask) const
{
    return (mPads[PadSelectorToIndex(selector)].mHeld & mask) == mask;
}

// True only in the frame when the mask's buttons all go down together; one held from an earlier
// frame has no pressed bit.
bool InputObject::IsAllPressed(u32 mask) const
{
    return (mPads[PadSelectorToIndex(eActivePad)].mPressed & mask) == mask;
}

u16 InputObject::GetHeld() const
{
    return GetHeld_Pad(eActivePad);
}

u16 InputObject::GetHeld_Pad(s32 selector) const
{
    return mPads[PadSelectorToIndex(selector)].mHeld;
}

u16 InputObject::GetPressed() const
{
    return GetPressed_Pad(eActivePad);
}

u16 InputObject::GetPressed_Pad(s32 selector) const
{
    return mPads[PadSelectorToIndex(selector)].mPressed;
}

u16 InputObject::GetReleased() const
{
    return mPads[PadSelectorToIndex(eActivePad)].mReleased;
}

// An idle pad and one pointing right both give 0, so a caller that must tell them apart needs the
// held bits too.
u8 InputObject::GetDir() const
{
    return static_cast<u8>(mPads[PadSelectorToIndex(eActivePad)].mDir >> kDirectionShift);
}

bool InputObject::IsCurrentControllerSecond()
{
    return sCurrentControllerIndex_5076B8 != 0;
}

void InputObject::SetCurrentController(bool second)
{
    sCurrentControllerIndex_5076B8 = second ? 1 : 0;
}

bool InputObject::JoyStickEnabled()
{
    return ::Input_JoyStickEnabled();
}

void Input_Init_44EB60()
{
    Input_Init_491BC0();
    if (::Input_JoyStickAvailable())
    {
        gJoystickAvailable_5079A4 = 1;
    }
}

// The leading :: selects the global function; without it the call would find this one and recurse
// without end.
bool Input_JoyStickEnabled()
{
    return ::Input_JoyStickEnabled();
}

void Input_SetJoyStickEnabled(bool enabled)
{
    ::Input_SetJoyStickEnabled(enabled);
}

bool Input_IsChanting_4334C0()
{
    return ::Input_IsChanting_45F260() != 0;
}

void Input_InitKeyStateArray_48E5F0()
{
    Input_InitKeyStateArray_4EDD60();
}

void Input_SetKeyState_48E610(s32 key, s8 down)
{
    Input_SetKeyState_4EDD80(key, down);
}

void Input_GetCurrentKeyStates_48E630()
{
}

bool Input_IsVKPressed_48E5D0(s32 key)
{
    return Input_IsVKPressed_4EDD40(key);
}

void Input_DisableInput_48E690()
{
    Input_DisableInputForPauseMenuAndDebug_4EDDC0();
}

s32 Input_Enable_48E6A0()
{
    Input_EnableInput_4EDDD0();
    return 0;
}

void Input_Reset_44F2F0()
{
    Input_Reset_492660();
}

s32 Input_SaveSettingsIni_44F460()
{
    Input_SaveSettingsIni_Common(true);
    return 1;
}

u32 Input_GetLastPressedKey_44F2C0()
{
    return Input_GetLastPressedKey_492610();
}

const char* Input_GetButtonString_44F1C0(u32 padCommand)
{
    return Input_GetButtonString_Ex(padCommand, true);
}

// Names one command out of what may be several: 0x14 maps to jump, a speak command and a modifier,
// and jump comes first in the order. Chant stands before the two modifiers, so both held together
// are named as chant.
const char* Input_GetButtonString_Ex(u32 padCommand, bool keyboardFallback)
{
    const u32 shared = ConvertPadBitsToShared(padCommand);
    char code[2] = {kNoNameCode, '\0'};
    for (const u32 bit : kNamingOrder)
    {
        if (shared & bit)
        {
            // Bit 0x10 gives 4 + 1 = 5. The added 1 keeps bit 0 from becoming the string's
            // terminator.
            code[0] = static_cast<char>(std::countr_zero(bit) + 1);
            break;
        }
    }
    // The fallback flag matters only while the joystick is enabled; otherwise keyboard names are
    // asked for.
    s32 device = kKeyboardName;
    if (::Input_JoyStickEnabled())
    {
        device = keyboardFallback ? kGamepadOrKeyboardName : kGamepadName;
    }
    return Input_GetButtonString_492530(code, device);
}

s32 Input_Remap_44F300(u32 padCommand)
{
    return Input_Remap_492680(static_cast<::InputCommands::Enum>(ConvertPadBitsToShared(padCommand)));
}

} // namespace Hesk
