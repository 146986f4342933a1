#include "Input/InputObject.hpp"

#include "Errors/Errors.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"

InputObject sInputObject_5BD4E0;
u16 bLongerTimeoutToNextDemo_5C1B9A = 0;

namespace {
// The game frame number the demo's command times count in, installed by the game.
constinit const u32* sDemoFrameCounter = nullptr;

u32 DemoFrame()
{
    if (!sDemoFrameCounter)
    {
        Sys_FatalError("A demo plays but no game has installed its frame counter");
    }
    return *sDemoFrameCounter;
}
} // namespace

void Input_SetDemoFrameCounter(const u32* frame)
{
    sDemoFrameCounter = frame;
}

namespace {
// By the four direction bits (up 0x1, down 0x2, left 0x4, right 0x8): opposite directions cancel.
constexpr u8 kDirections[16] = {0, 64, 192, 0, 128, 96, 160, 128, 0, 32, 224, 0, 0, 64, 192, 0};

// The first two words of a demo are not commands.
constexpr u32 kFirstDemoCommand = 2;
// In a demo word's low half: this command is the last.
constexpr u32 kDemoLastCommand = 0x8000;

void UpdateHeld(InputObject::PadRecord& pad, u32 held)
{
    pad.mPrevious = pad.mHeld;
    pad.mHeld = held;
}

void UpdateEdges(InputObject::PadRecord& pad)
{
    pad.mReleased = pad.mPrevious & ~pad.mHeld;
    pad.mPressed = pad.mHeld & ~pad.mPrevious;
    pad.mDir = kDirections[pad.mHeld & 0xF];
}

const InputObject::PadRecord& CurrentPad(const InputObject& input)
{
    return input.mPads[sCurrentControllerIndex_5C1BBE < 2 ? sCurrentControllerIndex_5C1BBE : 0];
}
} // namespace

InputObject& Input()
{
    return sInputObject_5BD4E0;
}

bool InputObject::ReplayDemo()
{
    PadRecord& pad = mPads[0];
    if (CurrentPad(*this).mHeld)
    {
        // A player touched the controls: the demo ends and the real input of this frame is used.
        bLongerTimeoutToNextDemo_5C1B9A = 0;
        UnsetDemoPlaying_45F240();
        return false;
    }

    const u32 frame = DemoFrame();
    if (frame >= mNextDemoCommandFrame)
    {
        if (!mDemoResource || !*mDemoResource || mDemoCommandIndex >= mDemoWordCount)
        {
            // The data ran out without an end mark: stop as the last command would.
            UnsetDemoPlaying_45F240();
        }
        else
        {
            const u32 command = (*mDemoResource)[mDemoCommandIndex++];
            mDemoButtons = command >> 16;
            mNextDemoCommandFrame = (command & 0xFFFF) + frame;
            if (command & kDemoLastCommand)
            {
                UnsetDemoPlaying_45F240();
            }
        }
    }

    // The command carrying the end mark stops the demo before its buttons apply.
    if (Is_Demo_Playing_45F220())
    {
        pad.mHeld = PsxButtonsToKeyboardInput_45EE40(mDemoButtons);
    }
    return true;
}

void InputObject::Update(BaseGameAutoPlayer& autoPlayer)
{
    UpdateHeld(mPads[0], autoPlayer.GetInput(0));
    if (Is_Demo_Playing_45F220() && !ReplayDemo())
    {
        return;
    }
    UpdateEdges(mPads[0]);

    UpdateHeld(mPads[1], autoPlayer.GetInput(1));
    UpdateEdges(mPads[1]);
}

void InputObject::ShutDown_45F020()
{
}

bool InputObject::IsHeld(u32 bits) const
{
    return (CurrentPad(*this).mHeld & bits) != 0;
}

bool InputObject::IsPressed(u32 bits) const
{
    return (CurrentPad(*this).mPressed & bits) != 0;
}

bool InputObject::IsReleased(u32 bits) const
{
    return (CurrentPad(*this).mReleased & bits) != 0;
}

void InputObject::SetDemoResource_45F1E0(u32** demo, u32 wordCount)
{
    mDemoResource = demo;
    mDemoWordCount = wordCount;
    mDemoCommandIndex = kFirstDemoCommand;
    mDemoFlags |= eDemoPlaying;
    mNextDemoCommandFrame = 0;
}

s32 InputObject::Is_Demo_Playing_45F220() const
{
    return mDemoFlags & eDemoPlaying;
}

void InputObject::UnsetDemoPlaying_45F240()
{
    mDemoFlags &= static_cast<u16>(~eDemoPlaying);
}

u32 InputObject::PsxButtonsToKeyboardInput_45EE40(u32 padBits)
{
    using namespace InputCommands;

    const u32 shoulders = padBits & (PsxPadBits::eL2 | PsxPadBits::eR2 | PsxPadBits::eL1 | PsxPadBits::eR1);
    if (shoulders & (shoulders - 1))
    {
        // More than one shoulder button.
        return eChant;
    }

    struct Conversion
    {
        u32 padBits;
        u32 command;
    };
    static constexpr Conversion kMoves[] = {
        {PsxPadBits::eUp, eUp},   {PsxPadBits::eRight, eRight}, {PsxPadBits::eDown, eDown},
        {PsxPadBits::eLeft, eLeft}, {PsxPadBits::eR1, eRun},      {PsxPadBits::eR2, eSneak},
    };
    // The face buttons say words while L1 or L2 is held.
    static constexpr Conversion kWithL1[] = {
        {PsxPadBits::eTriangle, eVoxcall1}, {PsxPadBits::eSquare, eVoxcall2},
        {PsxPadBits::eCross, eVoxcall3},    {PsxPadBits::eCircle, eVoxcall4},
    };
    static constexpr Conversion kWithL2[] = {
        {PsxPadBits::eCross, eVoxcall5},  {PsxPadBits::eTriangle, eVoxcall6},
        {PsxPadBits::eCircle, eVoxcall7}, {PsxPadBits::eSquare, eVoxcall8},
    };
    static constexpr Conversion kFaceButtons[] = {
        {PsxPadBits::eTriangle, eJump}, {PsxPadBits::eCircle, eThrow},
        {PsxPadBits::eCross, eFart},    {PsxPadBits::eSquare, eAction},
    };

    u32 command = 0;
    const auto convert = [&](const auto& table) {
        for (const Conversion& conversion : table)
        {
            if (padBits & conversion.padBits)
            {
                command |= conversion.command;
            }
        }
    };
    convert(kMoves);
    if (padBits & PsxPadBits::eL1)
    {
        convert(kWithL1);
    }
    else if (padBits & PsxPadBits::eL2)
    {
        convert(kWithL2);
    }
    else
    {
        convert(kFaceButtons);
    }
    return command;
}

s8 InputObject::KeyboardInputToPsxButtons_45EF70(s32 commandBits)
{
    using namespace InputCommands;
    struct Conversion
    {
        u32 command;
        u32 padBits;
    };
    static constexpr Conversion kConversions[] = {
        {eChant, PsxPadBits::eL2 | PsxPadBits::eL1},
        {eJump, PsxPadBits::eTriangle},
        {eThrow, PsxPadBits::eCircle},
        {eFart, PsxPadBits::eCross},
        {eAction, PsxPadBits::eSquare},
        {eVoxcall1, PsxPadBits::eL1 | PsxPadBits::eTriangle},
        {eVoxcall2, PsxPadBits::eL1 | PsxPadBits::eSquare},
        {eVoxcall3, PsxPadBits::eL1 | PsxPadBits::eCross},
        {eVoxcall4, PsxPadBits::eL1 | PsxPadBits::eCircle},
        {eVoxcall5, PsxPadBits::eL2 | PsxPadBits::eCross},
        {eVoxcall6, PsxPadBits::eL2 | PsxPadBits::eTriangle},
        {eVoxcall7, PsxPadBits::eL2 | PsxPadBits::eCircle},
        {eVoxcall8, PsxPadBits::eL2 | PsxPadBits::eSquare},
    };

    // Only the low eight pad bits fit: directions, run and sneak are not converted.
    u32 padBits = 0;
    for (const Conversion& conversion : kConversions)
    {
        if (static_cast<u32>(commandBits) & conversion.command)
        {
            padBits |= conversion.padBits;
        }
    }
    return static_cast<s8>(padBits);
}

u32 Input_IsChanting_45F260()
{
    return (Input().mPads[0].mHeld & InputCommands::eChant) ? 1 : 0;
}
