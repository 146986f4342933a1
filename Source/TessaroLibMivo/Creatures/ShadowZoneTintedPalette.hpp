#pragma once

#include "Core/Types.hpp"

class Animation;
class BaseZaduzGameObject;
struct PrimHeader;
struct PSX_RECT;

// Palette work copies are at most this long; longer lengths are taken as this.
inline constexpr s16 kTintedPaletteMaxEntries = 64;

// The render of the guards and the boss: the shadow-zone colour goes into a tinted copy of the
// animation's palette (rebuilt and uploaded only when that colour changes, the listed entries kept
// at their own colours), and the animation itself is drawn in the neutral colour.
void ShadowZone_Render_TintedPalette(PrimHeader** ppOt, BaseZaduzGameObject* pObj, u16* pPalBuffer, s16 bufferLength,
                                     PSX_RECT* pUploadRect, s16* pLastR, s16* pLastG, s16* pLastB,
                                     const s16* pKeepEntries, s16 keepCount);

// One 5-bit component at the shift, tinted: (c * t) >> 7 clamped to 31, the product taken in 16 bits
// as the tint tables expect.
inline u16 TintPaletteComponent(u16 colour, s32 shift, s16 tint)
{
    const u16 c = static_cast<u16>((colour >> shift) & 0x1F);
    const u16 product = static_cast<u16>(c * tint);
    const u16 scaled = static_cast<u16>(product >> 7);
    return static_cast<u16>((scaled < 31 ? scaled : 31) << shift);
}

// One 15-bit colour tinted by (r, g, b), 128 the identity: each component (c * t) >> 7 clamped to
// 31, bit 15 kept, and a non-zero colour never turned into 0. Inline, so that a palette's loop over
// it is compiled as one.
inline u16 TintPaletteColour(u16 colour, s16 r, s16 g, s16 b)
{
    const u16 tinted = static_cast<u16>(TintPaletteComponent(colour, 0, r) | TintPaletteComponent(colour, 5, g) |
                                        TintPaletteComponent(colour, 10, b) | (colour & 0x8000));
    return tinted == 0 && colour != 0 ? u16{1} : tinted;
}

// The render's rebuild: the first `entries` colours (at most kTintedPaletteMaxEntries) of the
// palette of the animation's frame 0 tinted into the buffer, the listed entries copied back
// unchanged, and the buffer uploaded to the animation's palette.
void RebuildTintedPalette(Animation& anim, u16* pPalBuffer, s16 entries, s16 r, s16 g, s16 b, const s16* pKeepEntries,
                          s16 keepCount, PSX_RECT* pUploadRect);
