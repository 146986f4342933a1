/*
 * Scales 640-wide positions to 368-wide ones: 640 * 23 / 40 = 368.
 */
#include "Renderer/ScreenScale.hpp"

s32 ScaleX_PcToPsx(s32 x, s32 add)
{
    return (add + x * 23) / 40;
}
