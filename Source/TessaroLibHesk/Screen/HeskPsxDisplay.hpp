#pragma once

#include "Core/Types.hpp"
#include "Psx/PsxDisplay.hpp"

struct PrimHeader;

namespace Hesk {

// What a display is built from.
struct PsxDisplayParams
{
    s16 mWidth;
    s16 mHeight;
    s16 mBitsPerPixel;
    s16 mBufferCount;
    // Ordering-table slots in use.
    s16 mOtSize;
    // Rows of video memory reserved under the display (the palette band).
    s16 mExtraVramRows;
    // 2 also reserves the bottom right of video memory.
    s16 mVramReservationMode;
    // Nothing reads it.
    s16 mUnused;
};

extern const PsxDisplayParams gPsxDisplayParams_4BB830;

// The frame's ordering table and the console environments. Once a frame it draws the table into
// video memory, waits out two vertical-sync periods and presents the display area; no frame is
// ever skipped. Only buffer 0 is used.
class PsxDisplay
{
public:
    void ctor_40DAB0(const PsxDisplayParams* params);
    void PSX_Display_Render_OT_40DD20();
    // Presents what video memory holds now, for callers that drew a frame themselves.
    void PutCurrentDispEnv_40DE40();

    // The ordering table of the buffer being built.
    PrimHeader** OrderingTable() { return mBuffers[mBufferIndex].mOrderingTable; }

    s16 mWidth = 0;
    s16 mHeight = 0;
    s16 mBitsPerPixel = 0;
    s16 mBufferCount = 0;
    s16 mOtSize = 0;
    u16 mBufferIndex = 0;
    PsxDisplayBuffer mBuffers[2] = {};
};

extern PsxDisplay gPsxDisplay_504C78;

} // namespace Hesk
