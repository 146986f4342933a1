// The group kernels, written once for every instruction set: the including namespace provides
// Group, kLanes, PIXEL_GROUPS_TARGET and the lane operations (Load, Store, Splat, And, Or, Xor,
// AndNot, Add, Sub, AddSaturated, SubSaturated, Min, ShiftRight, ShiftLeft, Equal, Multiply).
// No include guard: PixelGroups.hpp includes it once per instruction set.

// Lanes whose mask is all ones take a, the others b.
PIXEL_GROUPS_TARGET inline Group Select(Group mask, Group a, Group b)
{
    return Or(And(mask, a), AndNot(mask, b));
}

PIXEL_GROUPS_TARGET inline Group IsZero(Group group)
{
    return Equal(group, Splat(0));
}

// Lanes whose semi-transparency bit is set.
PIXEL_GROUPS_TARGET inline Group HasStp(Group group)
{
    const Group stp = Splat(0x0020);
    return Equal(And(group, stp), stp);
}

// The blend of the source f over the destination b in semi-transparency mode Mode, channel by
// channel on the 5-bit values. The semi-transparency bits of both are ignored and the result's is
// clear. Green and blue each have a free bit above them (11 is red's lowest, but red is worked
// apart; 5 is the semi-transparency bit) that catches a carry or lends a borrow, so the three
// channels are worked in the one lane without reaching into each other.
template <s32 Mode>
PIXEL_GROUPS_TARGET inline Group Blend(Group f, Group b)
{
    static_assert(Mode >= 0 && Mode <= 3);
    const Group red = Splat(0xF800);
    const Group greenBlue = Splat(0x07DF);
    const Group guards = Splat(0x0820);
    if constexpr (Mode == 0)
    {
        // (f + b) / 2 = (f & b) + ((f ^ b) >> 1); each channel's lowest bit is dropped before the
        // halving so that nothing moves into the channel below.
        const Group common = And(And(f, b), Splat(0xFFDF));
        const Group half = ShiftRight<1>(And(Xor(f, b), Splat(0xF79E)));
        return Add(common, half);
    }
    else if constexpr (Mode == 1 || Mode == 3)
    {
        // Mode 3 adds a quarter of the source: each channel's top three bits, moved down two.
        const Group s = Mode == 1 ? f : ShiftRight<2>(And(f, Splat(0xE71C)));
        // Red overflows the lane, which saturates.
        const Group r = And(AddSaturated(And(s, red), And(b, red)), red);
        // A green or blue sum of 32 or more sets the guard above its channel; the channel becomes 31.
        const Group sum = Add(And(s, greenBlue), And(b, greenBlue));
        const Group carries = And(sum, guards);
        const Group full = Sub(carries, ShiftRight<5>(carries));
        return Or(r, And(Or(sum, full), greenBlue));
    }
    else
    {
        // Red saturates at 0. Green and blue are taken from 32 + b: a guard still set means b >= f
        // and the channel keeps its difference, otherwise it becomes 0.
        const Group r = SubSaturated(And(b, red), And(f, red));
        const Group difference = Sub(Or(And(b, greenBlue), guards), And(f, greenBlue));
        const Group kept = And(difference, guards);
        const Group keep = Sub(kept, ShiftRight<5>(kept));
        return Or(r, And(difference, keep));
    }
}

// The three colour-component steps of a modulation, one in every lane.
struct Modulation
{
    Group mRed;
    Group mGreen;
    Group mBlue;
};

template <class S>
PIXEL_GROUPS_TARGET inline Modulation ModulationOf(const S& shading)
{
    return Modulation{Splat(shading.mRedK), Splat(shading.mGreenK), Splat(shading.mBlueK)};
}

PIXEL_GROUPS_TARGET inline Group ScaleChannel(Group channel, Group k)
{
    return Min(ShiftRight<4>(Multiply(channel, k)), Splat(31));
}

// Each channel t becomes min(31, k * t / 16); the semi-transparency bit is not carried over.
PIXEL_GROUPS_TARGET inline Group Modulate(Group texel, const Modulation& k)
{
    const Group max = Splat(31);
    const Group r = ScaleChannel(ShiftRight<11>(texel), k.mRed);
    const Group g = ScaleChannel(And(ShiftRight<6>(texel), max), k.mGreen);
    const Group b = ScaleChannel(And(texel, max), k.mBlue);
    return Or(Or(ShiftLeft<11>(r), ShiftLeft<6>(g)), b);
}

// Neutral is the shading's NeutralModulation(), made a constant so that each loop holds one path:
// the neutral modulation is the texel without its semi-transparency bit, which is what Modulate
// gives for steps of 16.
template <bool Neutral, bool Modulated, Blending B, s32 Mode, bool WithZero>
PIXEL_GROUPS_TARGET inline Group Apply(const Shading<Modulated, B, Mode, WithZero>&, Group texel, Group pixel,
                                       const Modulation& k)
{
    Group colour = texel;
    if constexpr (Modulated && Neutral)
    {
        colour = AndNot(Splat(0x0020), texel);
    }
    else if constexpr (Modulated)
    {
        colour = Modulate(texel, k);
    }
    if constexpr (B == Blending::eAlways)
    {
        colour = Blend<Mode>(colour, pixel);
    }
    else if constexpr (B == Blending::eWhenStp)
    {
        colour = Select(HasStp(texel), Blend<Mode>(colour, pixel), colour);
    }
    if constexpr (!WithZero)
    {
        colour = Select(IsZero(texel), pixel, colour);
    }
    return colour;
}

// The last count (< kLanes) pixels of a row through a group of their own.
template <bool Neutral, class S>
PIXEL_GROUPS_TARGET void ShadeTail(u16* pixels, const u16* texels, s32 count, const S& shading, const Modulation& k)
{
    alignas(32) u16 texelGroup[kLanes] = {};
    alignas(32) u16 pixelGroup[kLanes] = {};
    std::copy(texels, texels + count, texelGroup);
    std::copy(pixels, pixels + count, pixelGroup);
    Store(pixelGroup, Apply<Neutral>(shading, Load(texelGroup), Load(pixelGroup), k));
    std::copy(pixelGroup, pixelGroup + count, pixels);
}

template <bool Neutral, class S>
PIXEL_GROUPS_TARGET inline void ShadeRowAs(u16* pixels, const u16* texels, s32 count, const S& shading,
                                           const Modulation& k)
{
    s32 i = 0;
    for (; i + kLanes <= count; i += kLanes)
    {
        Store(pixels + i, Apply<Neutral>(shading, Load(texels + i), Load(pixels + i), k));
    }
    if (i < count)
    {
        ShadeTail<Neutral>(pixels + i, texels + i, count - i, shading, k);
    }
}

template <bool Neutral, class S>
PIXEL_GROUPS_TARGET void ShadeRectAs(u16* pixels, std::ptrdiff_t pixelPitch, const u16* texels,
                                     std::ptrdiff_t texelPitch, s32 count, s32 height, const S& shading)
{
    const Modulation k = ModulationOf(shading);
    for (s32 row = 0; row < height; ++row, pixels += pixelPitch, texels += texelPitch)
    {
        ShadeRowAs<Neutral>(pixels, texels, count, shading, k);
    }
}

template <bool Neutral, class S, class NextTexel>
PIXEL_GROUPS_TARGET void ShadeRowFetchedAs(u16* pixels, s32 count, NextTexel& next, const S& shading)
{
    const Modulation k = ModulationOf(shading);
    alignas(32) u16 texels[kLanes];
    s32 i = 0;
    for (; i + kLanes <= count; i += kLanes)
    {
        for (s32 lane = 0; lane < kLanes; ++lane)
        {
            texels[lane] = next();
        }
        Store(pixels + i, Apply<Neutral>(shading, Load(texels), Load(pixels + i), k));
    }
    if (i < count)
    {
        const s32 rest = count - i;
        for (s32 lane = 0; lane < rest; ++lane)
        {
            texels[lane] = next();
        }
        ShadeTail<Neutral>(pixels + i, texels, rest, shading, k);
    }
}

// Shades count pixels from as many texels side by side. Every group of texels is read before the
// group's pixels are written, so the texels must not start less than a group before the pixels in
// the same memory (GroupReadsItsOwnWrites).
template <class S>
PIXEL_GROUPS_TARGET void ShadeRow(u16* pixels, const u16* texels, s32 count, const S& shading)
{
    const Modulation k = ModulationOf(shading);
    if constexpr (S::kModulated)
    {
        if (shading.NeutralModulation())
        {
            ShadeRowAs<true>(pixels, texels, count, shading, k);
            return;
        }
    }
    ShadeRowAs<false>(pixels, texels, count, shading, k);
}

// ShadeRow over height rows, the pixels' rows pixelPitch apart and the texels' texelPitch apart,
// one row after another.
template <class S>
PIXEL_GROUPS_TARGET void ShadeRect(u16* pixels, std::ptrdiff_t pixelPitch, const u16* texels, std::ptrdiff_t texelPitch,
                                   s32 count, s32 height, const S& shading)
{
    if constexpr (S::kModulated)
    {
        if (shading.NeutralModulation())
        {
            ShadeRectAs<true>(pixels, pixelPitch, texels, texelPitch, count, height, shading);
            return;
        }
    }
    ShadeRectAs<false>(pixels, pixelPitch, texels, texelPitch, count, height, shading);
}

// The same with the texels handed out one after another by next(), a group at a time.
template <class S, class NextTexel>
PIXEL_GROUPS_TARGET void ShadeRowFetched(u16* pixels, s32 count, NextTexel& next, const S& shading)
{
    if constexpr (S::kModulated)
    {
        if (shading.NeutralModulation())
        {
            ShadeRowFetchedAs<true>(pixels, count, next, shading);
            return;
        }
    }
    ShadeRowFetchedAs<false>(pixels, count, next, shading);
}

// Blends colour in mode Mode over count pixels, each taken with only the bits of pixelMask.
template <s32 Mode>
PIXEL_GROUPS_TARGET void BlendColourOver(u16* pixels, s32 count, u16 colour, u16 pixelMask)
{
    const Group source = Splat(colour);
    const Group mask = Splat(pixelMask);
    s32 i = 0;
    for (; i + kLanes <= count; i += kLanes)
    {
        Store(pixels + i, Blend<Mode>(source, And(Load(pixels + i), mask)));
    }
    if (i < count)
    {
        alignas(32) u16 group[kLanes] = {};
        std::copy(pixels + i, pixels + count, group);
        Store(group, Blend<Mode>(source, And(Load(group), mask)));
        std::copy(group, group + (count - i), pixels + i);
    }
}
