#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The first game's controls are the console controller's 16 pad bits; the comment gives the
// button, the name the command the game gives it.
namespace InputCommands {
enum Enum : u16
{
    eSpeakSecondModifier = 0x1, // L2: with a face button speak 5 to 8, with L1 chant
    eSneak = 0x2,               // R2
    eSpeakFirstModifier = 0x4,  // L1: with a face button speak 1 to 4
    eRun = 0x8,                 // R1
    eJump = 0x10,               // triangle
    eThrow = 0x20,              // circle
    eFartRoll = 0x40,           // cross
    eAction = 0x80,             // square
    eCheat = 0x100,             // select: the debug flying key
    eConfirm = 0x200,           // also unpauses
    ePause = 0x400,
    eBack = 0x800,              // start
    eUp = 0x1000,
    eRight = 0x2000,
    eDown = 0x4000,
    eLeft = 0x8000,
};
} // namespace InputCommands

} // namespace Hesk
