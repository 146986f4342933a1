#pragma once

#include "Core/Types.hpp"

struct Bitmap;

// The on-screen debug text boxes. Not built yet: there are no boxes and nothing is shown.
s32 DebugFont_Init_4DCF40();
void DebugFont_Flush_4DD050();
// Draws every open box into the bitmap, offset by the origin; no box exists yet, so it draws
// nothing.
void DebugFont_Draw(Bitmap* bitmap, s32 originX, s32 originY);
