#pragma once

#include "Core/Types.hpp"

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

// One 15-bit colour tinted by (r, g, b), 128 the identity: each component (c * t) >> 7 clamped to
// 31, bit 15 kept, and a non-zero colour never turned into 0.
u16 TintPaletteColour(u16 colour, s16 r, s16 g, s16 b);
