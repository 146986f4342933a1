#include "Psx/VramAllocator.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/DebugFont.hpp"
#include "Renderer/IRenderer.hpp"

namespace {

constexpr s32 kVramWidth = 1024;
constexpr s32 kVramHeight = 512;
constexpr s32 kPageWidth = 64;
constexpr s32 kPageHeight = 256;
constexpr s32 kTexelsPerPage = 256;
// Blocks of at least this many units are placed from the bottom up.
constexpr s32 kLargeBlockUnits = 1024;
constexpr s32 kPalSlotsPerRow = 32;
constexpr s32 kPalSlotWidth = 16;

PSX_RECT sVramAllocations[kVramMaxAllocations] = {};
s32 sVramAllocationCount = 0;

struct PaletteArea
{
    s16 x;
    s16 y;
    s16 widthDiv4;
    s16 rows;
    u32 usedSlots[kPalMaxRows];
};

PaletteArea sPalArea = {};

bool IsRecordingOrPlaying()
{
    const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    return autoPlayer && (autoPlayer->IsRecording() || autoPlayer->IsPlaying());
}

// The unit width before it is cut to a byte: requests of 128 units or more keep their real
// width, so they are placed whole or refused, never given a smaller rectangle.
s32 UnitWidth(s32 width, s32 depthIndex)
{
    switch (depthIndex)
    {
        case 0:
            return ((width + 7) >> 2) & ~1;
        case 1:
            return ((width + 3) >> 1) & ~1;
        case 2:
            return (width + 1) & ~1;
        default:
            return 0;
    }
}

s32 DepthIndexOf(u16 bitsPerTexel)
{
    switch (bitsPerTexel)
    {
        case 4:
            return 0;
        case 8:
            return 1;
        case 16:
            return 2;
        default:
            return -1;
    }
}

// Slot count and row mask of a palette of the given size; false for unsupported sizes.
bool PaletteSlots(s32 colours, s32& slots, u32& mask)
{
    switch (colours)
    {
        case 16:
            slots = 1;
            mask = 0x1;
            return true;
        case 64:
            slots = 4;
            mask = 0xF;
            return true;
        case 256:
            slots = 16;
            mask = 0xFFFF;
            return true;
        default:
            return false;
    }
}

} // namespace

void Vram_init_495660()
{
    sVramAllocationCount = 0;
    DebugFont_ClearLoaded();
}

void Vram_alloc_explicit_4955F0(s16 x1, s16 y1, s16 x2, s16 y2)
{
    if (sVramAllocationCount >= kVramMaxAllocations)
    {
        return;
    }
    sVramAllocations[sVramAllocationCount++] =
        PSX_RECT{x1, y1, static_cast<s16>(x2 - x1 + 1), static_cast<s16>(y2 - y1 + 1)};
}

s16 Vram_alloc_4956C0(u16 width, s16 height, u16 bitsPerTexel, PSX_RECT& out)
{
    const s32 depthIndex = DepthIndexOf(bitsPerTexel);
    PSX_RECT candidate{0, 0, static_cast<s16>(depthIndex < 0 ? 0 : UnitWidth(width, depthIndex)), height};

    if (depthIndex >= 0 && sVramAllocationCount < kVramMaxAllocations &&
        Vram_alloc_block_4957B0(candidate, depthIndex))
    {
        sVramAllocations[sVramAllocationCount++] = candidate;
        out = candidate;
        return 1;
    }

    if (IsRecordingOrPlaying())
    {
        LOG_WARNING("Fat vram alloc hax");
        out = PSX_RECT{1023, 511, 1, 1};
        return 1;
    }
    return 0;
}

void Vram_free_495A60(PSX_Point xy, PSX_Point wh)
{
    for (s32 i = 0; i < sVramAllocationCount; ++i)
    {
        const PSX_RECT& entry = sVramAllocations[i];
        if (entry.x == xy.x && entry.y == xy.y && entry.w == wh.x && entry.h == wh.y)
        {
            sVramAllocations[i] = sVramAllocations[--sVramAllocationCount];
            return;
        }
    }
}

s8 Vram_calc_width_4955A0(s32 width, s32 depthIndex)
{
    return static_cast<s8>(UnitWidth(width, depthIndex));
}

namespace {

// After rows y to y + h - 1 had no room, the first later top row whose band can: lower bands hold
// every block this one met until one of them ends, so none of them can have room either. The search
// thus finds the same place as one that tries every row, without trying the rows in between.
s32 NextRowThatCanDiffer(s32 y, s32 h)
{
    s32 next = kVramHeight;
    for (s32 i = 0; i < sVramAllocationCount; ++i)
    {
        const PSX_RECT& entry = sVramAllocations[i];
        const s32 bottom = entry.y + entry.h;
        if (entry.y < y + h && bottom > y && bottom < next)
        {
            next = bottom;
        }
    }
    return next > y ? next : y + 1;
}

} // namespace

s32 Vram_alloc_block_4957B0(PSX_RECT& rect, s32 depthIndex)
{
    const s32 w = rect.w;
    const s32 h = rect.h;
    if (w > kVramWidth || h > kVramHeight || w <= 0 || h <= 0)
    {
        return 0;
    }

    if (w * h >= kLargeBlockUnits)
    {
        // Large blocks fill video memory from the bottom up, never across a page row.
        for (s32 y = kVramHeight - h; y >= 0; --y)
        {
            if ((y % kPageHeight) + h > kPageHeight)
            {
                continue;
            }
            rect.y = static_cast<s16>(y);
            if (Vram_Is_Area_Free_4958F0(rect, depthIndex))
            {
                return 1;
            }
        }
        return 0;
    }

    if (kVramHeight - h <= 0)
    {
        return 0;
    }
    for (s32 y = 0; y < kVramHeight - h;)
    {
        if (y < kPageHeight && y + h > kPageHeight - 1)
        {
            y = kPageHeight;
            continue;
        }
        rect.y = static_cast<s16>(y);
        if (Vram_Is_Area_Free_4958F0(rect, depthIndex))
        {
            return 1;
        }
        y = NextRowThatCanDiffer(y, h);
    }
    return 0;
}

s32 Vram_Is_Area_Free_4958F0(PSX_RECT& rect, s32 depthIndex)
{
    if (depthIndex < 0 || depthIndex > 2)
    {
        return 0;
    }
    const s32 w = rect.w;
    const s32 texelsPerUnit = 1 << (2 - depthIndex);

    // Only the blocks across the rectangle's rows can be in its way. They are kept in their order,
    // so the first one in the way at each place, which sets the jump, is the one a walk over all
    // blocks would meet first.
    const PSX_RECT* inRows[kVramMaxAllocations];
    s32 inRowsCount = 0;
    for (s32 i = 0; i < sVramAllocationCount; ++i)
    {
        const PSX_RECT& entry = sVramAllocations[i];
        if (rect.y < entry.y + entry.h && entry.y < rect.y + rect.h)
        {
            inRows[inRowsCount++] = &entry;
        }
    }

    s32 x = kVramWidth - w;
    while (x >= 0)
    {
        // A texel's u is a byte: the texture must end within 256 texels of its page's start.
        if ((w + (x % kPageWidth)) * texelsPerUnit > kTexelsPerPage)
        {
            --x;
            continue;
        }

        bool blocked = false;
        for (s32 i = 0; i < inRowsCount; ++i)
        {
            const PSX_RECT& entry = *inRows[i];
            if (x < entry.x + entry.w && entry.x < x + w)
            {
                // Jump so the right edge touches the entry's left edge, always at least one unit.
                const s32 touching = entry.x - w;
                x = touching < x - 1 ? touching : x - 1;
                blocked = true;
                break;
            }
        }
        if (!blocked)
        {
            rect.x = static_cast<s16>(x);
            return 1;
        }
    }
    return 0;
}

long Vram_rects_overlap_4959E0(const PSX_RECT& a, const PSX_RECT& b)
{
    return PSX_Rects_overlap_4FA0B0(&a, &b);
}

void Pal_Area_Init_483080(s16 x, s16 y, u16 width, u16 rows)
{
    sPalArea.x = x;
    sPalArea.y = y;
    sPalArea.widthDiv4 = static_cast<s16>(width / 4);
    // Only this many row masks exist; rows beyond them are reserved but never handed out.
    sPalArea.rows = static_cast<s16>(rows < kPalMaxRows ? rows : kPalMaxRows);
    Vram_alloc_explicit_4955F0(x, y, static_cast<s16>(x + width - 1), static_cast<s16>(y + rows - 1));
    for (s32 row = 0; row < sPalArea.rows; ++row)
    {
        sPalArea.usedSlots[row] = 0;
    }
}

s16 Pal_Allocate_483110(PSX_RECT& out, u32 colours)
{
    s32 slots = 0;
    u32 mask = 0;
    if (colours <= 256 && PaletteSlots(static_cast<s32>(colours), slots, mask))
    {
        for (s32 row = 0; row < sPalArea.rows; ++row)
        {
            for (s32 position = 0; position <= kPalSlotsPerRow - slots; ++position)
            {
                const u32 bits = mask << position;
                if ((sPalArea.usedSlots[row] & bits) == 0)
                {
                    sPalArea.usedSlots[row] |= bits;
                    out.x = static_cast<s16>(sPalArea.x + kPalSlotWidth * position);
                    out.y = static_cast<s16>(sPalArea.y + row);
                    out.w = static_cast<s16>(colours);
                    return 1;
                }
            }
        }
    }

    if (IsRecordingOrPlaying())
    {
        LOG_WARNING("Fat pal alloc hax");
        out = PSX_RECT{0, 0, static_cast<s16>(colours), 1};
        return 1;
    }
    return 0;
}

void Pal_free_483390(PSX_Point position, s16 colours)
{
    s32 slots = 0;
    u32 mask = 0;
    if (!PaletteSlots(colours, slots, mask))
    {
        return;
    }
    const s32 row = position.y - sPalArea.y;
    const s32 offset = position.x - sPalArea.x;
    // Positions outside the band (such as the stand-in palette at (0, 0) given during recording
    // and playback) own no slots.
    if (row < 0 || row >= sPalArea.rows || offset < 0)
    {
        return;
    }
    const s32 firstSlot = offset / kPalSlotWidth;
    if (firstSlot + slots > kPalSlotsPerRow)
    {
        return;
    }
    // Cleared rather than toggled, so that a second free cannot mark the slots used again.
    sPalArea.usedSlots[row] &= ~(mask << firstSlot);
}

void Pal_Set_483510(PSX_Point position, s16 colours, const u8* colourData, PSX_RECT* out)
{
    if (out)
    {
        *out = PSX_RECT{position.x, position.y, colours, 1};
    }
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        renderer->PalSetData(PalAllocRecord{position.x, position.y, colours}, colourData);
    }
}

void Pal_Copy_483560(PSX_Point position, s16 colours, u16* colourData, PSX_RECT* out)
{
    const PSX_RECT rect{position.x, position.y, colours, 1};
    if (out)
    {
        *out = rect;
    }
    PSX_StoreImage_4F5E90(&rect, colourData);
}

u32 Pal_Make_Colour_4834C0(u8 r, u8 g, u8 b, s16 semiTransparent)
{
    u32 colour = static_cast<u32>(r >> 3) | static_cast<u32>(g >> 3) << 5 | static_cast<u32>(b >> 3) << 10;
    if (semiTransparent)
    {
        colour |= 0x8000;
    }
    return colour;
}
