#pragma once

#include "Core/Types.hpp"
#include "Psx/Psx.hpp"

struct PrimHeader;

struct PsxDisplayBuffer
{
    PSX_DRAWENV mDrawEnv;
    PSX_DISPENV mDisplayEnv;
    PrimHeader* mOrderingTable[256];
};

// The frame's ordering table and the pacing of frames. Drawing the table and presenting video
// memory are not built yet: a frame draws nothing, is paced to two vertical-sync periods (unless
// "-qwnoskip") and runs the end-of-frame callback so that the window keeps pumping.
class PsxDisplay
{
public:
    void ctor_41DC30();
    void PSX_Display_Render_OT_41DDF0();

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
