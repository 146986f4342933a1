#pragma once

#include "Core/Types.hpp"

struct Bitmap;
struct RECT;
struct SDL_Surface;
struct SDL_Window;

// The first game's names for the shared system glue, screen, error boxes and sound sequencer.
namespace Hesk {

void SYS_EventsPump_44FF90();
s32 PSX_VSync_496620(s32 mode);

SDL_Window* Sys_GetWindowHandle_48E930();
void Sys_Set_Hwnd_48E340(SDL_Window* window);
s32 Sys_WindowClass_Register_48E9E0(const char* className, const char* title, s32 x, s32 y, s32 width, s32 height);
const char* Sys_GetCommandLine_48E920();
s32 Sys_IsAnyKeyDown_48E6C0();

s32 VGA_FullScreenSet_490160(bool fullScreen);
s32 VGA_DisplaySet_490230(u16 width, u16 height, u8 bits, u8 buffers, SDL_Surface* surface);
s32 VGA_GetPixelFormat_490E60();
void VGA_Shutdown_4900E0();
s32 BMP_ClearRect_48F810(Bitmap* bitmap, const RECT* rect, u32 colour);

// The text is shown as it is, never read as a format.
void Error_WarningMessageBox_48E470(const char* text);
void Error_ShowErrorStackToUser_48DF10(bool all);

void SND_SsQuit_4938E0();

// State words that the pause menu resets when it opens; nothing reads them.
extern s16 word_9F1188;
extern s16 word_504620;
extern s16 word_504622;
extern s16 word_9F0E60;
extern s16 word_504624;
extern s16 word_504626;
// Always 1.
s32 Reset_Unknown_45A5B0();

} // namespace Hesk
