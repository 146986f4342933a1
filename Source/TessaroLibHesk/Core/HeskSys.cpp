/*
 * Forwards this game's names for window, screen, error and sound calls to the shared
 * implementations, passing arguments and results through unchanged. The exceptions are the warning
 * box, which adds a format string, and the reset function, which touches only the state words
 * defined here.
 */
#include "Core/HeskSys.hpp"

#include "Errors/Errors.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/VGA.hpp"
#include "Sound/SoundApi.hpp"
#include "Sys/EndFrame.hpp"
#include "Sys/SysWindow.hpp"
#include "Sys/SysWindowHandle.hpp"

namespace Hesk {

// All six words start at 0, so the first three differ before and after the first
// Reset_Unknown_45A5B0 call.
s16 word_9F1188 = 0;
s16 word_504620 = 0;
s16 word_504622 = 0;
s16 word_9F0E60 = 0;
s16 word_504624 = 0;
s16 word_504626 = 0;

void SYS_EventsPump_44FF90()
{
    SYS_EventsPump_494580();
}

s32 PSX_VSync_496620(s32 mode)
{
    return PSX_VSync_4F6170(mode);
}

SDL_Window* Sys_GetWindowHandle_48E930()
{
    return Sys_GetWindowHandle_4EE180();
}

void Sys_Set_Hwnd_48E340(SDL_Window* window)
{
    Sys_Set_Hwnd_4F2C50(window);
}

s32 Sys_WindowClass_Register_48E9E0(const char* className, const char* title, s32 x, s32 y, s32 width, s32 height)
{
    return Sys_WindowClass_Register_4EE22F(className, title, x, y, width, height);
}

const char* Sys_GetCommandLine_48E920()
{
    return Sys_GetCommandLine_4EE176();
}

s32 Sys_IsAnyKeyDown_48E6C0()
{
    return Sys_IsAnyKeyDown_4EDDF0();
}

s32 VGA_FullScreenSet_490160(bool fullScreen)
{
    return VGA_FullScreenSet_4F31F0(fullScreen);
}

s32 VGA_DisplaySet_490230(u16 width, u16 height, u8 bits, u8 buffers, SDL_Surface* surface)
{
    return VGA_DisplaySet_4F32C0(width, height, bits, buffers, surface);
}

s32 VGA_GetPixelFormat_490E60()
{
    return VGA_GetPixelFormat_4F3EE0();
}

void VGA_Shutdown_4900E0()
{
    VGA_Shutdown_4F3170();
}

s32 BMP_ClearRect_48F810(Bitmap* bitmap, const RECT* rect, u32 colour)
{
    return BMP_ClearRect_4F1EE0(bitmap, rect, colour);
}

void Error_WarningMessageBox_48E470(const char* text)
{
    // The callee takes a format, so the text goes in as an argument of "%s". Passed as the format
    // itself, a text such as "100%s" would make it read an argument that was never supplied.
    Error_WarningMessageBox_4F2D80("%s", text);
}

void Error_ShowErrorStackToUser_48DF10(bool all)
{
    Error_ShowErrorStackToUser_4F2A70(all);
}

void SND_SsQuit_4938E0()
{
    SND_SsQuit_4EFD50();
}

s32 Reset_Unknown_45A5B0()
{
    // The first three words reset to -1 and the other three to 0.
    word_9F1188 = -1;
    word_504620 = -1;
    word_504622 = -1;
    word_9F0E60 = 0;
    word_504624 = 0;
    word_504626 = 0;
    return 1;
}

} // namespace Hesk
