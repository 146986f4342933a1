#pragma once

#include "Core/Types.hpp"

struct Bitmap;

// The end of an emulated frame that both games share: the frame rate, the debug text and the
// window events.

// "-qwfps" in the second game: the frame rate is drawn into every frame.
extern u8 sCommandLine_ShowFps_5CA4D0;
// Frames presented; only for the frame rate.
extern u32 sFrameCount_5CA300;
extern double sFps_55EFDC;
extern s32 sFrameDiff_5CA4DC;
// Set just before the process exits on a confirmed quit.
extern u8 bQuitting_BD0F08;

// The end-of-frame callback of the display: frame rate, debug text, window events. Always 0.
s32 Game_End_Frame_4950F0(u32 flags);
// Pumps window events; a confirmed quit ends the process at once with exit code 0.
void SYS_EventsPump_494580();
// Runs after every pump; nothing is hooked here.
void SYS_EventsPump_AfterPump();

double Calculate_FPS_495250(s32 frameCount);
// Test seam: the next call measures as the first call of the process does.
void Calculate_FPS_ForgetMeasureForTests();
void DrawFps_4952F0(Bitmap* target, s32 x, s32 y, float fps);

void CheckShiftCapslock_4953B0();
void Draw_Debug_Strings_4F2800();
