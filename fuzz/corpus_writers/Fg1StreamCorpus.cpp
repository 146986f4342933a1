// Seeds of the fg1_stream target: the kind byte (1 the second game's, 0 the first game's), then
// the resource written by the fixture writer. Second game: partial and full chunks with and
// without the magic, on every layer and across the screen's edges, and a layer of full chunks
// only. First game: pixel chunks before, inside and after compressed stretches, coded with
// matches and with literal runs only, two stretches in a row.

#include "CorpusWriter.hpp"
#include "FrameSeeds.hpp"

#include "fixtures/Common/ForegroundLayer.hpp"

#include <vector>

namespace Fg1StreamCorpus {

namespace {

using namespace Fixtures;

std::vector<u32> Masks(u32 rows, u32 seed)
{
    std::vector<u32> masks;
    for (u32 row = 0; row < rows; ++row)
    {
        masks.push_back((0xF0F0F0F0u >> (row + seed) % 8) ^ (seed << row));
    }
    return masks;
}

// Runs of equal pixels, so that the LZ coding finds repeats.
std::vector<u16> Pixels(u32 count, u16 seed)
{
    std::vector<u16> pixels;
    for (u32 i = 0; i < count; ++i)
    {
        pixels.push_back(static_cast<u16>(seed + (i / 5) * 0x0421));
    }
    return pixels;
}

Fuzz::Seed Seed(const char* name, u8 kind, const std::vector<u8>& bytes)
{
    std::vector<u8> input = {kind};
    input.insert(input.end(), bytes.begin(), bytes.end());
    return {name, input};
}

std::vector<Fuzz::Seed> Fg1StreamSeeds()
{
    ForegroundLayerDesc example;
    example.blocks = {Fg1Partial(2, 64, 32, 32, 16, Masks(16, 1)), Fg1Full(1, 96, 32, 32, 16)};
    ForegroundLayerDesc noMagic = example;
    noMagic.magic = false;

    ForegroundLayerDesc everyLayer;
    everyLayer.blocks = {
        Fg1Partial(0, 0, 0, 32, 16, Masks(16, 2)),       Fg1Partial(1, -12, 100, 32, 16, Masks(16, 3)),
        Fg1Full(2, 608, 224, 32, 16),                    Fg1Partial(3, 620, 230, 20, 10, Masks(10, 4)),
        Fg1Partial(2, 300, -8, 1, 1, Masks(1, 5)),       Fg1Full(0, -40, -20, 80, 40),
        Fg1Partial(1, 128, 64, 0, 0, {}),                Fg1Full(3, 0, 0, 640, 240),
    };
    ForegroundLayerDesc fullOnly;
    fullOnly.blocks = {Fg1Full(0, 32, 16, 64, 32), Fg1Full(3, 320, 128, 96, 48)};

    const std::vector<u8> hesk = WriteFg1Blocks({
        Fg1PartialPixels(0, 10, 20, 6, 3, Pixels(18, 0x1000)),
        Fg1CompressedStretch({Fg1PartialPixels(1, 40, 50, 12, 4, Pixels(48, 0x2000)), Fg1Full(2, 64, 32, 32, 16),
                              Fg1PartialPixels(3, 600, 230, 10, 2, Pixels(20, 0x3000))},
                             true, FrameSeeds::LzWithMatches),
        Fg1PartialPixels(2, 0, 0, 2, 2, Pixels(4, 0x4000)),
        Fg1End(),
    });
    const std::vector<u8> heskTwoStretches = WriteFg1Blocks({
        Fg1CompressedStretch({Fg1Full(0, 0, 0, 16, 16)}),
        Fg1CompressedStretch({Fg1PartialPixels(1, 8, 8, 4, 4, Pixels(16, 0x5000))}, true, FrameSeeds::LzWithMatches),
        Fg1Full(1, 32, 32, 8, 8),
        Fg1End(),
    });

    return {
        Seed("mivo-example", 1, WriteForegroundLayer(example)),
        Seed("mivo-without-magic", 1, WriteForegroundLayer(noMagic)),
        Seed("mivo-every-layer-and-edge", 1, WriteForegroundLayer(everyLayer)),
        Seed("mivo-full-chunks-only", 1, WriteForegroundLayer(fullOnly)),
        Seed("hesk-stretch-with-matches", 0, hesk),
        Seed("hesk-two-stretches", 0, heskTwoStretches),
    };
}

} // namespace

VANTIR_CORPUS_WRITER("fg1_stream", Fg1StreamSeeds);

} // namespace Fg1StreamCorpus
