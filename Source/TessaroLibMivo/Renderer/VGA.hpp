#pragma once

#include "Core/Types.hpp"

struct Bitmap;

struct RECT
{
    s32 left;
    s32 top;
    s32 right;
    s32 bottom;
};

// The screen output. Not built yet: nothing is presented and there is nothing to shut down.
void VGA_Shutdown_4F3170();
void VGA_CopyToFront_4F3710(Bitmap* bitmap, RECT* rect);

// Marks a screen rectangle for redrawing; redrawing by area is not part of this system.
void Add_Dirty_Area_4ED970(s32 x, s32 y, s32 w, s32 h);
