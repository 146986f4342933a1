#pragma once

#include "Core/Types.hpp"
#include "Input/HeskInputCommands.hpp"

namespace Hesk {

// The pad keys the hero's and the mount's motions test, in one table.
namespace InputKeys {
inline constexpr u16 kRight = InputCommands::eRight;
inline constexpr u16 kLeft = InputCommands::eLeft;
inline constexpr u16 kUp = InputCommands::eUp;
inline constexpr u16 kDown = InputCommands::eDown;
inline constexpr u16 kHop = InputCommands::eJump;
inline constexpr u16 kRun = InputCommands::eRun;
inline constexpr u16 kSneak = InputCommands::eSneak;
inline constexpr u16 kRoll = InputCommands::eFartRoll;
inline constexpr u16 kThrow = InputCommands::eThrow;
inline constexpr u16 kAction = InputCommands::eAction;
inline constexpr u16 kSpeakFirst = InputCommands::eSpeakFirstModifier;
inline constexpr u16 kSpeakSecond = InputCommands::eSpeakSecondModifier;

inline constexpr u16 kLeftOrRight = kLeft | kRight;
inline constexpr u16 kSpeakEnablers = kSpeakFirst | kSpeakSecond;
// The face buttons, which are the voice words while a speak enabler is held.
inline constexpr u16 kFaceButtons = kHop | kThrow | kRoll | kAction;
inline constexpr u16 kThrowOrAction = kThrow | kAction;
} // namespace InputKeys

} // namespace Hesk
