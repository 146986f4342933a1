#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Renderer/ScreenScale.hpp"

// The first game's names for the conversions between the 368-wide game screen and the 640-wide
// window; both games scale the same way. Inline: object code converts every drawn position.
namespace Hesk {

inline s32 PCToPsxX(s32 x, s32 add)
{
    return ::ScaleX_PcToPsx(x, add);
}

inline s32 PCToPsxX_U8(u8 x, u8 add)
{
    return ::ScaleX_PcToPsx(x, add);
}

inline s32 PsxToPCX(s32 x, s32 add)
{
    return ::ScaleX_PsxToPc(x, add);
}

// Widened before scaling: unlike the 16-bit result of ScaleX_PsxToPc16, nothing wraps.
inline s32 PsxToPCX_S16(s16 x, s16 add)
{
    return ::ScaleX_PsxToPc(x, add);
}

inline FixedPoint PsxToPCX_FP(FixedPoint x, FixedPoint add)
{
    return ::ScaleX_PsxToPc_FP(x, add);
}

} // namespace Hesk
