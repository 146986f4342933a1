#pragma once

#include "Core/Types.hpp"
#include "Psx/Psx.hpp"

struct PrimHeader;

inline constexpr s32 kPsxDisplayOtSlots = 256;
// The dither byte of a drawing environment's flags.
inline constexpr s32 kDrawEnvDitherFlag = 2;

struct PsxDisplayBuffer
{
    PSX_DRAWENV mDrawEnv;
    PSX_DISPENV mDisplayEnv;
    PrimHeader* mOrderingTable[kPsxDisplayOtSlots];
};

// The frame's ordering table and the console environments. Once a frame it draws the table into
// video memory (or skips the frame), paces it to two vertical-sync periods (unless "-qwnoskip"),
// presents the display area and clears the table for the next frame. Only buffer 0 is used.
class PsxDisplay
{
public:
    void ctor_41DC30();
    void PSX_Display_Render_OT_41DDF0();
    // Presents the current contents of video memory, for callers that drew a frame themselves.
    void PutCurrentDispEnv_41DFA0();

    // The ordering table of the buffer being built.
    PrimHeader** OrderingTable() { return mBuffers[mBufferIndex].mOrderingTable; }

    u16 mWidth = 0;
    u16 mHeight = 0;
    u16 mUnused = 0;
    u16 mBitsPerPixel = 0;
    s16 mBufferCount = 0;
    u16 mOtSize = 0;
    u16 mBufferIndex = 0;
    PsxDisplayBuffer mBuffers[2] = {};
};

extern PsxDisplay gPsxDisplay_5C1130;

// Called for a frame that is skipped instead of drawn, so that the game's screen can keep what the
// frame dirtied for the next drawn one. The game installs it; null calls nothing.
using PsxDisplayFrameNotDrawnHandler = void (*)();
void PsxDisplay_SetFrameNotDrawnHandler(PsxDisplayFrameNotDrawnHandler handler);

// Steps that every display takes alike, whatever its buffers and its pacing.
// Draws the table into video memory and waits for the drawing (which is synchronous).
void PsxDisplay_DrawOrderingTable(PrimHeader** ot);
// Presents the buffer's display environment (full width unless the window is 320 wide and the
// area 640), running the end-of-frame callback around it, then clears the buffer's table.
void PsxDisplay_PresentAndClear(PsxDisplayBuffer& buffer, s32 otSize);
// The end of a display's set-up: all of video memory black, no pending wait, the display on.
void PsxDisplay_ClearVramAndSwitchOn();
