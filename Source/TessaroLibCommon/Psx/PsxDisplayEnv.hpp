#pragma once

#include "Core/Types.hpp"
#include "Psx/Psx.hpp"

// The console draw and display environments, the present, vertical sync and frame skipping.
// Null environments push an error record and do nothing else.

// Clip and offset (x, y, w, h), texture window (0, 0, 640, 0), dither and draw-on-display on.
void PSX_SetDefDrawEnv_4F5AA0(PSX_DRAWENV* env, s16 x, s16 y, s16 w, s16 h);
// Display area (x, y, w, h), screen area (0, 0, 256, 240).
void PSX_SetDefDispEnv_4F55A0(PSX_DISPENV* env, s16 x, s16 y, s16 w, s16 h);
// Makes the environment current and sets the rasteriser's clip from its clip rectangle.
void PSX_PutDrawEnv_4F5980(const PSX_DRAWENV* env);
// The rasteriser's clip state: x, y, inclusive right and bottom in sixteenths of a pixel.
void PSX_SetDrawEnv_Impl_4FE420(s32 x, s32 y, s32 right, s32 bottom, s32 constant, u8* buffer);

// Present the display area between the before (0) and after (1) calls of callback 1; a non-zero
// answer to the before call skips the present and the after call.
void PSX_PutDispEnv_4F5890(const PSX_DISPENV* env);
// The same; the mode depends on the window's width but both present alike.
void PSX_PutDispEnv_4F58E0(const PSX_DISPENV* env);
// Draws the debug text and shows the display area of video memory in the window, unless the
// frame's rendering is turned off.
void PSX_PutDispEnv_Impl_4F5640(const PSX_DISPENV* env, s8 mode);

// Vertical-sync emulation: mode 0 takes the time since the last sync, mode n > 0 waits until
// n 60 Hz periods have passed since it, mode 1 returns the time in 240ths of a second unchanged.
s32 PSX_VSync_4F6170(s32 mode);
// Drawing is synchronous: nothing to wait for.
s32 PSX_DrawSync_4F6280(s32 mode);

// Takes the time of the frame into the last ten; over 400 ms together every other frame is
// skipped. "-qwnoskip" draws every frame.
void PSX_Calc_FrameSkip_4945D0();
// Whether the last frame-skip update chose to draw this frame.
bool PSX_FrameSkip_RenderThisFrame();
// The current frame is neither drawn nor shown; the end-of-frame callback clears this.
void PSX_Prevent_Rendering_4945B0();

// Forgets the vertical-sync time base and the frame-skip history, as at start-up; for tests.
void PSX_ResetDisplayTiming();

// Records the display mode; nothing reads it.
void PSX_DispEnv_Set_4ED960(s32 mode);
