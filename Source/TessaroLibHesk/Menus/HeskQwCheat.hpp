#pragma once

#include "Core/HeskBaseGameObject.hpp"

namespace Hesk {

// The developer overlay. Its menus, flight and teleport are not built yet: the object exists,
// survives list clears and camera swaps, and its update does nothing. The formatted debug text
// that creatures print goes through it.
class QwCheat final : public BaseGameObject
{
public:
    QwCheat* ctor_4095D0();

    void VUpdate() override { VUpdate_4098C0(); }
    void VScreenChanged() override {}
    void VUpdate_4098C0();

    static void ClearProperties_4095B0();

    // Formats into a 1024-character buffer and prints it into debug box 0 to 3; -1 for another box.
    static s32 DebugFont_Printf_498B40(s32 box, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Formats and prints into box 0, the formatted text taken literally; returns 0.
    static s32 DebugStr_495990(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

// Debug mode: set at start-up whenever a command line is present.
extern u8 gQwCheatMode_508BF8;

// Allocates and constructs the overlay; it lives in the object list.
void QwCheat_Allocate_409560();

} // namespace Hesk
