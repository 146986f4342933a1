/*
 * Init reports 0 and no call keeps state, so order is free.
 */
#include "Renderer/DebugFont.hpp"

s32 DebugFont_Init_4DCF40()
{
    return 0;
}

void DebugFont_Flush_4DD050()
{
}

void DebugFont_Draw(Bitmap* /*bitmap*/, s32 /*originX*/, s32 /*originY*/)
{
}
