#include "Renderer/VGA.hpp"

#include "Logging/Logging.hpp"

void VGA_Shutdown_4F3170()
{
}

void VGA_CopyToFront_4F3710(Bitmap* /*bitmap*/, RECT* /*rect*/)
{
}

void Add_Dirty_Area_4ED970(s32 /*x*/, s32 /*y*/, s32 /*w*/, s32 /*h*/)
{
    NOT_IMPLEMENTED();
}
