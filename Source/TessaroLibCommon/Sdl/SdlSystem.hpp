#pragma once

// The engine reaches SDL only through this folder, one pair per area, in the engine's own
// terms, so the SDL version underneath can change without touching game code. This pair starts
// and stops SDL and reports its version and its last error.

#include "Core/Types.hpp"

#include <string>

namespace Sdl {

struct Version
{
    s32 major;
    s32 minor;
    s32 micro;
};
Version CompiledVersion();
// Run-time version as one number: major * 1000000 + minor * 1000 + micro.
s32 RuntimeVersionNumber();

enum InitFlags : u32
{
    kInitVideo = 0x20,
    kInitJoystick = 0x200,
    kInitHaptic = 0x1000,
    kInitGamepad = 0x2000,
    kInitEvents = 0x4000,
};
// Flag values are the engine's own; the layer maps them. Returns false on failure (see LastError).
bool Init(u32 flags);
void Quit();
std::string LastError();

} // namespace Sdl
