// Seeds of the direct_quads target: the 28-byte head (see the target) and a frame coded by the
// fixture writer, or a mask. Between them: both depths, opaque and semi-transparent, raw and
// modulated, mirrored, scaled up and down, clipped by a clip primitive on the left and at the
// top, palettes from each kind of video-memory row, and a foreground mask that starts left of the
// drawing area.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/AnimationResource.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

namespace DirectQuadsCorpus {

namespace {

constexpr u8 kRaw = 0x01;
constexpr u8 kSemiTrans = 0x02;
constexpr u8 kClip = 0x04;

struct QuadHead
{
    u8 flags = 0;
    u8 r = 128;
    u8 g = 128;
    u8 b = 128;
    s16 x0 = 0;
    s16 y0 = 0;
    s16 width = 0;
    s16 height = 0;
    u8 uLeft = 0;
    u8 uRight = 0;
    u8 vTop = 0;
    u8 vBottom = 0;
    // Row 480 onwards: mixed colours, all semi-transparent, none semi-transparent, 0 every 16th.
    u16 paletteRow = 480;
    u16 paletteX = 0;
    u8 mode = 0;
    u8 abr = 0;
    s16 clip[4] = {0, 0, 640, 240};
};

void Put16(std::vector<u8>& out, u32 value)
{
    out.push_back(static_cast<u8>(value));
    out.push_back(static_cast<u8>(value >> 8));
}

Fuzz::Seed Seed(const char* name, const QuadHead& head, const std::vector<u8>& data)
{
    std::vector<u8> bytes = {head.flags, head.r, head.g, head.b};
    for (const s16 value : {head.x0, head.y0, head.width, head.height})
    {
        Put16(bytes, static_cast<u16>(value));
    }
    bytes.insert(bytes.end(), {head.uLeft, head.uRight, head.vTop, head.vBottom});
    Put16(bytes, static_cast<u32>(head.paletteRow) << 6 | head.paletteX >> 4);
    Put16(bytes, static_cast<u32>(head.mode) << 7 | static_cast<u32>(head.abr) << 5);
    for (const s16 value : head.clip)
    {
        Put16(bytes, static_cast<u16>(value));
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return {name, bytes};
}

Fixtures::AnimFrame Frame(u8 width, u8 height, u8 depth, u32 limit)
{
    Fixtures::AnimFrame frame;
    frame.width = width;
    frame.height = height;
    frame.depth = depth;
    frame.compression = depth == 4 ? 6 : 3;
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            const u32 band = (x + 2 * y) / 3;
            frame.texels.push_back(band % 4 == 0 ? 0 : static_cast<u8>(1 + (band * 5) % (limit - 1)));
        }
    }
    return frame;
}

// The quad of a frame drawn at its own size: texture coordinates from 0 to the last texel.
QuadHead FrameQuad(const Fixtures::AnimFrame& frame, s16 x0, s16 y0)
{
    QuadHead head;
    head.mode = frame.depth == 4 ? 0 : 1;
    head.x0 = x0;
    head.y0 = y0;
    head.width = frame.width;
    head.height = frame.height;
    head.uRight = static_cast<u8>(frame.width - 1);
    head.vBottom = static_cast<u8>(frame.height - 1);
    return head;
}

std::vector<Fuzz::Seed> DirectQuadsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    const Fixtures::AnimFrame frame4 = Frame(20, 14, 4, 16);
    const Fixtures::AnimFrame frame8 = Frame(24, 12, 8, 64);
    const std::vector<u8> stream4 = Fixtures::EncodeFramePixels(frame4);
    const std::vector<u8> stream8 = Fixtures::EncodeFramePixels(frame8);

    QuadHead opaque4 = FrameQuad(frame4, 100, 50);
    opaque4.r = 200;
    opaque4.g = 90;
    opaque4.b = 40;
    opaque4.paletteRow = 483;
    seeds.push_back(Seed("4bit-modulated-opaque", opaque4, stream4));

    // Additive, raw, over a palette whose entries all carry the semi-transparency bit.
    QuadHead additive4 = FrameQuad(frame4, 300, 120);
    additive4.flags = kRaw | kSemiTrans;
    additive4.abr = 1;
    additive4.paletteRow = 481;
    additive4.width = 10;
    additive4.height = 7;
    seeds.push_back(Seed("4bit-raw-additive-half-size", additive4, stream4));

    // Mirrored both ways and twice the size.
    QuadHead mirrored8 = FrameQuad(frame8, 200, 60);
    mirrored8.flags = kSemiTrans;
    mirrored8.r = 60;
    mirrored8.uLeft = mirrored8.uRight;
    mirrored8.uRight = 0;
    mirrored8.vTop = mirrored8.vBottom;
    mirrored8.vBottom = 0;
    mirrored8.width = 48;
    mirrored8.height = 24;
    mirrored8.paletteRow = 482;
    seeds.push_back(Seed("8bit-mirrored-double-size", mirrored8, stream8));

    // Three columns and two rows left of and above a clip rectangle.
    QuadHead clipped8 = FrameQuad(frame8, 97, 78);
    clipped8.flags = kRaw | kClip;
    clipped8.paletteX = 64;
    const s16 clip[4] = {100, 80, 200, 100};
    std::copy(std::begin(clip), std::end(clip), clipped8.clip);
    seeds.push_back(Seed("8bit-raw-clipped", clipped8, stream8));

    // A 32-pixel foreground block of 8 rows starting 5 pixels left of the drawing area.
    QuadHead mask;
    mask.mode = 2;
    mask.flags = kRaw | kClip;
    mask.x0 = 5;
    mask.y0 = 30;
    mask.width = 32;
    mask.height = 8;
    const s16 maskClip[4] = {10, 0, 630, 240};
    std::copy(std::begin(maskClip), std::end(maskClip), mask.clip);
    std::vector<u8> words;
    for (u32 row = 0; row < 8; ++row)
    {
        const u32 bits = 0x0F0F0F0Fu << row | 0x80000001u;
        Put16(words, bits & 0xFFFF);
        Put16(words, bits >> 16);
    }
    seeds.push_back(Seed("16bit-mask-left-of-the-area", mask, words));

    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("direct_quads", DirectQuadsSeeds);

} // namespace DirectQuadsCorpus
