#include "Screen/HudText.hpp"

#include "Game/GameRun.hpp"
#include "Math/FixedPoint.hpp"
#include "Screen/Font.hpp"
#include "Screen/ScreenManager.hpp"


namespace {
constexpr s16 kHudFlicker = 50;
constexpr s32 kHudLayer = 22;
constexpr u8 kHudGrey = 127;

// The palette in the byte order the renderer reads, whatever the host's.
std::array<u8, 32> MakePaletteBytes()
{
    std::array<u8, 32> bytes{};
    for (std::size_t i = 0; i < kHudPalette.size(); ++i)
    {
        bytes[2 * i] = static_cast<u8>(kHudPalette[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<u8>(kHudPalette[i] >> 8);
    }
    return bytes;
}
} // namespace

const u8* HudPaletteBytes()
{
    static const std::array<u8, 32> bytes = MakePaletteBytes();
    return bytes.data();
}

void DrawHudText(Tessaro::Font& font, PrimHeader** ppOt, const char* text, s32 x, s16 y, s32 maxWidth)
{
    font.DrawString_4337D0(ppOt, text, x, y, TPageAbr::eBlend_1, 1, 0, static_cast<Layer>(kHudLayer), kHudGrey,
                           kHudGrey, kHudGrey, 0, FP_FromInteger(1), maxWidth,
                           sDisableFontFlicker_5C9304 ? 0 : kHudFlicker);
}

PSX_Point HudCameraPosition()
{
    if (!pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return {0, 0};
    }
    const FP_Point& cam = *pScreenManager_5BB5F4->mCameraOffset;
    return {static_cast<s16>(FP_GetExponent(cam.x)), static_cast<s16>(FP_GetExponent(cam.y))};
}
