#include "Psx/VramAllocator.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/DebugFont.hpp"
#include "Renderer/IRenderer.hpp"
#include "Renderer/PixelGroups.hpp"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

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
// Each entry's top row and the row past its bottom, side by side, so that the search tests eight
// entries at a time for a band's rows. Kept in the table's order by the two functions below.
alignas(16) s32 sVramTops[kVramMaxAllocations] = {};
alignas(16) s32 sVramEnds[kVramMaxAllocations] = {};

// Where the last searches for small blocks of a few sizes ended: the row where each found room, or
// the end of the rows when there was none. While the table only gains entries no row above that
// can have room for a block of that size again, so the next search for the size starts there (a
// burst of muzzle flashes asks for one size many times in a frame). Taking an entry out of the
// table can make room only in bands that meet its rows: the start drops to the first of those.
struct SmallBlockStart
{
    s32 w = 0;
    s32 h = 0;
    s32 texelsPerUnit = 0;
    s32 y = 0;
};
constexpr s32 kRememberedSizes = 8;
SmallBlockStart sSmallStarts[kRememberedSizes] = {};
s32 sSmallStartCount = 0;
s32 sNextSmallStart = 0;

void ForgetBands();
void ForgetBandsMeeting(const PSX_RECT& entry);

void ForgetSmallStarts()
{
    sSmallStartCount = 0;
    sNextSmallStart = 0;
    ForgetBands();
}

// The entry has just been taken out of the table.
void TakeOutOfSmallStarts(const PSX_RECT& entry)
{
    for (s32 i = 0; i < sSmallStartCount; ++i)
    {
        SmallBlockStart& start = sSmallStarts[i];
        // A band of h rows at top row y meets the entry's rows only where y > entry.y - h.
        start.y = std::min(start.y, std::max(0, entry.y - start.h + 1));
    }
    ForgetBandsMeeting(entry);
}

SmallBlockStart* RememberedStart(s32 w, s32 h, s32 texelsPerUnit)
{
    for (s32 i = 0; i < sSmallStartCount; ++i)
    {
        SmallBlockStart& start = sSmallStarts[i];
        if (start.w == w && start.h == h && start.texelsPerUnit == texelsPerUnit)
        {
            return &start;
        }
    }
    return nullptr;
}

void RememberStart(s32 w, s32 h, s32 texelsPerUnit, s32 y)
{
    SmallBlockStart* start = RememberedStart(w, h, texelsPerUnit);
    if (!start)
    {
        // The oldest size makes way.
        start = &sSmallStarts[sNextSmallStart];
        sNextSmallStart = (sNextSmallStart + 1) % kRememberedSizes;
        sSmallStartCount = std::min(sSmallStartCount + 1, kRememberedSizes);
    }
    *start = SmallBlockStart{w, h, texelsPerUnit, y};
}

void PutEntry(s32 i, const PSX_RECT& entry)
{
    sVramAllocations[i] = entry;
    sVramTops[i] = entry.y;
    sVramEnds[i] = entry.y + entry.h;
}

void AddToBands(const PSX_RECT& entry);

void AddEntry(const PSX_RECT& entry)
{
    PutEntry(sVramAllocationCount++, entry);
    AddToBands(entry);
}

struct PaletteArea
{
    s16 x;
    s16 y;
    s16 widthDiv4;
    s16 rows;
    u32 usedSlots[kPalMaxRows];
};

PaletteArea sPalArea = {};

// For palettes of 1, 4 and 16 slots, the first row that may still have room for one: rows above it
// had none when last searched, and taking slots never makes room. Giving slots back lowers them.
constexpr s32 kPaletteSizes = 3;
s32 sPalFirstRowWithRoom[kPaletteSizes] = {};

s32 PaletteSizeIndex(s32 slots)
{
    return slots == 1 ? 0 : slots == 4 ? 1 : 2;
}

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

// The lowest slot of a row that starts slots (1, 4 or 16) free slots in a row, or 32 when there is
// none: a bit of runs stays set where that many free slots begin, and runs past the row's end
// shift in as used.
u32 FirstFreeRun(u32 usedSlots, s32 slots)
{
    u32 runs = ~usedSlots;
    for (s32 length = 1; length < slots; length *= 2)
    {
        runs &= runs >> length;
    }
    return static_cast<u32>(std::countr_zero(runs));
}

} // namespace

void Vram_init_495660()
{
    sVramAllocationCount = 0;
    ForgetSmallStarts();
    DebugFont_ClearLoaded();
}

void Vram_alloc_explicit_4955F0(s16 x1, s16 y1, s16 x2, s16 y2)
{
    if (sVramAllocationCount >= kVramMaxAllocations)
    {
        return;
    }
    AddEntry(PSX_RECT{x1, y1, static_cast<s16>(x2 - x1 + 1), static_cast<s16>(y2 - y1 + 1)});
}

s16 Vram_alloc_4956C0(u16 width, s16 height, u16 bitsPerTexel, PSX_RECT& out)
{
    const s32 depthIndex = DepthIndexOf(bitsPerTexel);
    PSX_RECT candidate{0, 0, static_cast<s16>(depthIndex < 0 ? 0 : UnitWidth(width, depthIndex)), height};

    if (depthIndex >= 0 && sVramAllocationCount < kVramMaxAllocations &&
        Vram_alloc_block_4957B0(candidate, depthIndex))
    {
        AddEntry(candidate);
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

namespace {

u64 RectBits(const PSX_RECT& rect)
{
    static_assert(sizeof(PSX_RECT) == sizeof(u64));
    u64 bits = 0;
    std::memcpy(&bits, &rect, sizeof(bits));
    return bits;
}

// Searches the table from its end four entries a compare, as far as whole groups of four go: the
// index of the last entry equal to the rectangle (found then set), or where the groups end.
[[gnu::target("avx2")]] s32 SearchGroupsWideFromTheEnd(const PSX_RECT& rect, bool& found)
{
    const __m256i wanted = _mm256_set1_epi64x(static_cast<long long>(RectBits(rect)));
    s32 end = sVramAllocationCount;
    for (; end >= 4; end -= 4)
    {
        const __m256i four = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&sVramAllocations[end - 4]));
        const u32 hits = static_cast<u32>(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(four, wanted))));
        if (hits)
        {
            found = true;
            return end - 4 + 31 - std::countl_zero(hits);
        }
    }
    return end;
}

// The last entry equal to the rectangle, or the table's count where none is. Equal entries are
// alike in every way, so which of them goes makes no difference; the newest is looked at first,
// as effects give their blocks back soon after taking them.
s32 LastEntryEqual(const PSX_RECT& rect)
{
    bool found = false;
    s32 end = PixelGroups::ProcessorHasAvx2() ? SearchGroupsWideFromTheEnd(rect, found) : sVramAllocationCount;
    if (found)
    {
        return end;
    }
    for (; end > 0; --end)
    {
        if (RectBits(sVramAllocations[end - 1]) == RectBits(rect))
        {
            return end - 1;
        }
    }
    return sVramAllocationCount;
}

} // namespace

void Vram_free_495A60(PSX_Point xy, PSX_Point wh)
{
    // Every effect that goes gives its rectangle back.
    const s32 i = LastEntryEqual(PSX_RECT{xy.x, xy.y, wh.x, wh.y});
    if (i < sVramAllocationCount)
    {
        const PSX_RECT gone = sVramAllocations[i];
        --sVramAllocationCount;
        PutEntry(i, sVramAllocations[sVramAllocationCount]);
        TakeOutOfSmallStarts(gone);
    }
}

s8 Vram_calc_width_4955A0(s32 width, s32 depthIndex)
{
    return static_cast<s8>(UnitWidth(width, depthIndex));
}

namespace {

// The places where a block of a given width may start along a band of rows, one bit a unit: a bit
// of mBlocked is set where the block would meet a block of the table, and mPageMask keeps the
// places within a page that the texture-page rule allows (pages are 64 units, a word's width).
// Both come from the table's overlap test as it stands, so the rightmost place read from them is
// the one a walk over every place finds. What is read from the table is a fold over the entries
// across the band (an or, a least and a greatest), so an entry added to the table can be folded
// into a band found before and gives what finding it again gives. An entry taken out of the table
// cannot be taken out of the fold: a band that meets its rows is forgotten, the others stay.
class BandStarts
{
public:
    // The band rect.y .. rect.y + rect.h - 1 for a block rect.w units wide.
    void Find(const PSX_RECT& rect, s32 texelsPerUnit)
    {
        const s32 w = rect.w;
        mTop = rect.y;
        mEnd = rect.y + rect.h;
        mWidth = w;
        mTexelsPerUnit = texelsPerUnit;
        mKnown = true;
        for (s32 word = 0; word < kWords; word += 2)
        {
            _mm_store_si128(reinterpret_cast<__m128i*>(&mBlocked[word]), _mm_setzero_si128());
        }
        // A width outside 1 .. 1024 has no place.
        mLastStart = w > 0 ? kVramWidth - w : -1;
        mSearchFrom = mLastStart;
        const s32 lastInPage = kTexelsPerPage / texelsPerUnit - w;
        mPageMask = ~u64{0};
        if (lastInPage < 0)
        {
            mPageMask = 0;
        }
        else if (lastInPage < kPageWidth - 1)
        {
            mPageMask = (u64{2} << lastInPage) - 1;
        }

        // Kept apart from the band until the end, so that they can stay in registers.
        s32 lowestEnd = kVramHeight;
        s32 highestStart = kNoStart;
        // Most blocks lie outside the band: eight at a time are tested for its rows, and only the
        // ones across it are looked at further.
        const __m128i bandTop = _mm_set1_epi32(mTop);
        const __m128i bandEnd = _mm_set1_epi32(mEnd);
        const auto meets4 = [&](s32 from) {
            const __m128i tops = _mm_load_si128(reinterpret_cast<const __m128i*>(&sVramTops[from]));
            const __m128i ends = _mm_load_si128(reinterpret_cast<const __m128i*>(&sVramEnds[from]));
            // top < entry end and entry top < end.
            return _mm_and_si128(_mm_cmpgt_epi32(ends, bandTop), _mm_cmpgt_epi32(bandEnd, tops));
        };
        for (s32 first = 0; first < sVramAllocationCount; first += 8)
        {
            // Two bits a lane.
            const __m128i meets = _mm_packs_epi32(meets4(first), meets4(first + 4));
            u32 lanes = static_cast<u32>(_mm_movemask_epi8(meets)) & 0x5555u;
            const s32 inTable = sVramAllocationCount - first;
            if (inTable < 8)
            {
                lanes &= (1u << (2 * inTable)) - 1;
            }
            for (; lanes; lanes &= lanes - 1)
            {
                const PSX_RECT& entry = sVramAllocations[first + std::countr_zero(lanes) / 2];
                FoldRows(entry, lowestEnd, highestStart);
                Block(entry.x - w + 1, entry.x + entry.w - 1);
            }
        }
        mLowestEnd = lowestEnd;
        mHighestStart = highestStart;
    }

    bool IsFor(const PSX_RECT& rect, s32 texelsPerUnit) const
    {
        return mKnown && mTop == rect.y && mEnd == rect.y + rect.h && mWidth == rect.w &&
               mTexelsPerUnit == texelsPerUnit;
    }

    bool IsKnown() const { return mKnown; }

    // The entry has just been added to the table.
    void Add(const PSX_RECT& entry)
    {
        if (mKnown && Meets(entry))
        {
            Fold(entry);
        }
    }

    // The entry has just been taken out of the table.
    void TakeOut(const PSX_RECT& entry)
    {
        if (Meets(entry))
        {
            mKnown = false;
        }
    }

    // The rightmost free place, or -1.
    s32 RightmostFree()
    {
        if (mSearchFrom < 0 || mPageMask == 0)
        {
            return -1;
        }
        // Places right of the last answer were taken then, and entries added since only take more.
        const s32 lastWord = static_cast<s32>(static_cast<u32>(mSearchFrom) / 64);
        for (s32 word = lastWord; word >= 0; --word)
        {
            u64 free = ~mBlocked[word] & mPageMask;
            if (word == lastWord)
            {
                const u32 lastBit = static_cast<u32>(mSearchFrom) % 64;
                free &= lastBit == 63 ? ~u64{0} : (u64{2} << lastBit) - 1;
            }
            if (free)
            {
                mSearchFrom = word * 64 + 63 - std::countl_zero(free);
                return mSearchFrom;
            }
        }
        mSearchFrom = -1;
        return -1;
    }

    // After this band at top row y had no room, the next top row below it whose band can.
    s32 NextTopRowDown(s32 y) const { return mLowestEnd > y ? mLowestEnd : y + 1; }

    // After this band of h rows at top row y had no room, the next top row above it whose band can;
    // -1 when the band met no block (then only the page rule refused, and it refuses every row).
    s32 NextTopRowUp(s32 y, s32 h) const
    {
        if (mHighestStart == kNoStart)
        {
            return -1;
        }
        const s32 next = mHighestStart - h;
        return next < y ? next : y - 1;
    }

private:
    bool Meets(const PSX_RECT& entry) const { return mTop < entry.y + entry.h && entry.y < mEnd; }

    // An entry across the band.
    void Fold(const PSX_RECT& entry)
    {
        FoldRows(entry, mLowestEnd, mHighestStart);
        Block(entry.x - mWidth + 1, entry.x + entry.w - 1);
    }

    static void FoldRows(const PSX_RECT& entry, s32& lowestEnd, s32& highestStart)
    {
        // A band further down still meets every block this one meets until one of them ends, and a
        // band further up until it lies wholly above one of them: none of those can have room
        // either.
        lowestEnd = std::min<s32>(lowestEnd, entry.y + entry.h);
        highestStart = std::max<s32>(highestStart, entry.y);
    }

    // The places of a block that meets the entry: the block at x meets it where
    // x < entry.x + entry.w and entry.x < x + w.
    void Block(s32 from, s32 to)
    {
        from = std::max(from, 0);
        to = std::min(to, kVramWidth - 1);
        if (from > to)
        {
            return;
        }
        // Neither is negative now.
        const u32 firstPlace = static_cast<u32>(from);
        const u32 lastPlace = static_cast<u32>(to);
        const u32 firstWord = firstPlace / 64;
        const u32 lastWord = lastPlace / 64;
        const u64 firstMask = ~u64{0} << (firstPlace % 64);
        const u64 lastMask = ~u64{0} >> (63 - lastPlace % 64);
        // Most blocks lie within one word.
        if (firstWord == lastWord)
        {
            mBlocked[firstWord] |= firstMask & lastMask;
            return;
        }
        mBlocked[firstWord] |= firstMask;
        for (u32 word = firstWord + 1; word < lastWord; ++word)
        {
            mBlocked[word] = ~u64{0};
        }
        mBlocked[lastWord] |= lastMask;
    }

    static constexpr s32 kWords = kVramWidth / 64;
    static constexpr s32 kNoStart = std::numeric_limits<s32>::min();
    alignas(16) u64 mBlocked[kWords] = {};
    u64 mPageMask = ~u64{0};
    s32 mLastStart = 0;
    // No place right of it is free.
    s32 mSearchFrom = 0;
    s32 mLowestEnd = kVramHeight;
    s32 mHighestStart = kNoStart;
    s32 mTop = 0;
    s32 mEnd = 0;
    s32 mWidth = 0;
    s32 mTexelsPerUnit = 0;
    bool mKnown = false;
};

// The last bands searched, kept up to date as entries are added (a burst of one kind of particle
// asks for the same band many times in a frame, each time with one more block in it); taking an
// entry out of the table forgets the ones across its rows.
constexpr s32 kRememberedBands = 4;
BandStarts sBands[kRememberedBands];
s32 sBandCount = 0;
s32 sNextBand = 0;

BandStarts& BandOf(const PSX_RECT& rect, s32 texelsPerUnit)
{
    for (s32 i = 0; i < sBandCount; ++i)
    {
        if (sBands[i].IsFor(rect, texelsPerUnit))
        {
            return sBands[i];
        }
    }
    // A forgotten band makes way first, else the oldest.
    s32 slot = 0;
    while (slot < sBandCount && sBands[slot].IsKnown())
    {
        ++slot;
    }
    if (slot == sBandCount)
    {
        slot = sNextBand;
        sNextBand = (sNextBand + 1) % kRememberedBands;
        sBandCount = std::min(sBandCount + 1, kRememberedBands);
    }
    BandStarts& band = sBands[slot];
    band.Find(rect, texelsPerUnit);
    return band;
}

void ForgetBands()
{
    sBandCount = 0;
    sNextBand = 0;
}

void AddToBands(const PSX_RECT& entry)
{
    for (s32 i = 0; i < sBandCount; ++i)
    {
        sBands[i].Add(entry);
    }
}

void ForgetBandsMeeting(const PSX_RECT& entry)
{
    for (s32 i = 0; i < sBandCount; ++i)
    {
        sBands[i].TakeOut(entry);
    }
}

s32 TexelsPerUnit(s32 depthIndex)
{
    return 1 << (2 - depthIndex);
}

} // namespace

s32 Vram_alloc_block_4957B0(PSX_RECT& rect, s32 depthIndex)
{
    const s32 w = rect.w;
    const s32 h = rect.h;
    if (w > kVramWidth || h > kVramHeight || w <= 0 || h <= 0 || depthIndex < 0 || depthIndex > 2)
    {
        return 0;
    }

    if (w * h >= kLargeBlockUnits)
    {
        // Large blocks fill video memory from the bottom up, never across a page row.
        for (s32 y = kVramHeight - h; y >= 0;)
        {
            if ((y % kPageHeight) + h > kPageHeight)
            {
                --y;
                continue;
            }
            rect.y = static_cast<s16>(y);
            BandStarts& band = BandOf(rect, TexelsPerUnit(depthIndex));
            const s32 x = band.RightmostFree();
            if (x >= 0)
            {
                rect.x = static_cast<s16>(x);
                return 1;
            }
            y = band.NextTopRowUp(y, h);
        }
        return 0;
    }

    if (kVramHeight - h <= 0)
    {
        return 0;
    }
    const s32 texelsPerUnit = TexelsPerUnit(depthIndex);
    const SmallBlockStart* remembered = RememberedStart(w, h, texelsPerUnit);
    for (s32 y = remembered ? remembered->y : 0; y < kVramHeight - h;)
    {
        if (y < kPageHeight && y + h > kPageHeight - 1)
        {
            y = kPageHeight;
            continue;
        }
        rect.y = static_cast<s16>(y);
        BandStarts& band = BandOf(rect, texelsPerUnit);
        const s32 x = band.RightmostFree();
        if (x >= 0)
        {
            rect.x = static_cast<s16>(x);
            RememberStart(w, h, texelsPerUnit, y);
            return 1;
        }
        y = band.NextTopRowDown(y);
    }
    RememberStart(w, h, texelsPerUnit, kVramHeight - h);
    return 0;
}

s32 Vram_Is_Area_Free_4958F0(PSX_RECT& rect, s32 depthIndex)
{
    if (depthIndex < 0 || depthIndex > 2)
    {
        return 0;
    }
    const s32 x = BandOf(rect, TexelsPerUnit(depthIndex)).RightmostFree();
    if (x < 0)
    {
        return 0;
    }
    rect.x = static_cast<s16>(x);
    return 1;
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
    std::fill(std::begin(sPalFirstRowWithRoom), std::end(sPalFirstRowWithRoom), 0);
}

s16 Pal_Allocate_483110(PSX_RECT& out, u32 colours)
{
    s32 slots = 0;
    u32 mask = 0;
    if (colours <= 256 && PaletteSlots(static_cast<s32>(colours), slots, mask))
    {
        s32& firstRow = sPalFirstRowWithRoom[PaletteSizeIndex(slots)];
        for (s32 row = firstRow; row < sPalArea.rows; ++row)
        {
            const u32 position = FirstFreeRun(sPalArea.usedSlots[row], slots);
            if (position < static_cast<u32>(kPalSlotsPerRow))
            {
                firstRow = row;
                sPalArea.usedSlots[row] |= mask << position;
                out.x = static_cast<s16>(sPalArea.x + kPalSlotWidth * static_cast<s32>(position));
                out.y = static_cast<s16>(sPalArea.y + row);
                out.w = static_cast<s16>(colours);
                return 1;
            }
        }
        firstRow = std::max<s32>(firstRow, sPalArea.rows);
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
    for (s32& firstRow : sPalFirstRowWithRoom)
    {
        firstRow = std::min(firstRow, row);
    }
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
