#pragma once

#include "Core/Types.hpp"

// The game's 32-bit command word: what the keyboard and the gamepad are reduced to each frame.
namespace InputCommands {
enum Enum : u32
{
    eUp = 0x1,
    eDown = 0x2,
    eLeft = 0x4,
    eRight = 0x8,
    eRun = 0x10,
    eAction = 0x20,
    eSneak = 0x40,
    eThrow = 0x80,
    eJump = 0x100,
    eFart = 0x200,
    eVoxcall1 = 0x400,
    eVoxcall2 = 0x800,
    eVoxcall3 = 0x1000,
    eVoxcall4 = 0x2000,
    eVoxcall5 = 0x4000,
    eVoxcall6 = 0x8000,
    eVoxcall7 = 0x10000,
    eVoxcall8 = 0x20000,
    eChant = 0x40000,
    ePause = 0x80000,
    eConfirm = 0x100000,
    eBack = 0x200000,
    eCheatToggle = 0x400000,
    eSpeak1 = 0x800000,
    eSpeak2 = 0x1000000,
    eDelete = 0x10000000,
    ePageUp = 0x20000000,
    ePageDown = 0x40000000,
};

// The pad commands that skip a movie of either game: start, confirm and back.
inline constexpr u32 kMovieSkipPadCommands[3] = {ePause, eConfirm, eBack};
} // namespace InputCommands

// The console controller's pad bits, used by demo data and save records.
namespace PsxPadBits {
enum Enum : u32
{
    eL2 = 0x1,
    eR2 = 0x2,
    eL1 = 0x4,
    eR1 = 0x8,
    eTriangle = 0x10,
    eCircle = 0x20,
    eCross = 0x40,
    eSquare = 0x80,
    eUp = 0x1000,
    eRight = 0x2000,
    eDown = 0x4000,
    eLeft = 0x8000,
};
} // namespace PsxPadBits
