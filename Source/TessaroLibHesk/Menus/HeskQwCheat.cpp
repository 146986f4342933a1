/*
 * Sets up the overlay object and turns printf-style calls into text for the debug boxes. Both
 * print functions format into a local buffer and pass the result on as an argument to "%s", so a
 * percent sign in the finished text is not interpreted a second time.
 */
#include "Menus/HeskQwCheat.hpp"

#include "Core/HeskMemory.hpp"
#include "Renderer/DebugFont.hpp"

#include <cstdarg>
#include <cstdio>

namespace Hesk {

u8 gQwCheatMode_508BF8 = 0;

namespace {
constexpr s32 kDebugBoxes = 4;
constexpr std::size_t kDebugTextBytes = 1024;
} // namespace

QwCheat* QwCheat::ctor_4095D0()
{
    ctor_487E10(1);
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    mTypeId = Types::eQwCheat_12;
    ClearProperties_4095B0();
    return this;
}

void QwCheat::VUpdate_4098C0()
{
}

void QwCheat::ClearProperties_4095B0()
{
}

s32 QwCheat::DebugFont_Printf_498B40(s32 box, const char* format, ...)
{
    if (box < 0 || box >= kDebugBoxes)
    {
        return -1;
    }
    char text[kDebugTextBytes] = {};
    va_list args;
    va_start(args, format);
    // Longer output is cut to 1023 characters plus the terminator.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return DebugFont_Printf_4F8B60(box, "%s", text);
}

s32 QwCheat::DebugStr_495990(const char* format, ...)
{
    char text[kDebugTextBytes] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    DebugFont_Printf_4F8B60(0, "%s", text);
    return 0;
}

void QwCheat_Allocate_409560()
{
    // When allocation yields null, nothing is constructed and the caller is not told.
    if (QwCheat* overlay = hesk_new<QwCheat>())
    {
        overlay->ctor_4095D0();
    }
}

} // namespace Hesk
