// Seeds of the camera_strip target: small "Bits" resources written by the fixture writer. Between
// them: solid coded strips and empty ones, a strip with coefficients at every level of the pyramid
// (escaped tokens among them), a raw strip, a stream cut before its end token, a stream whose
// tokens end before the last block, and an image that stops after a few strips.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/CameraFile.hpp"

#include <vector>

namespace CameraStripCorpus {

namespace {

using Fixtures::CameraStripDesc;

std::vector<CameraStripDesc> EmptyStrips()
{
    return std::vector<CameraStripDesc>(Fixtures::kCameraStrips, Fixtures::EmptyStrip());
}

// The first four blocks with coefficients, some of them beyond every codeword; the rest solid.
std::vector<u16> TexturedTokens()
{
    std::vector<s32> values(Fixtures::kStripValues, 0);
    u32 state = 12345;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        state = state * 1103515245u + 12345u;
        const u32 r = state >> 16;
        if (i % 768 < 3)
        {
            values[i] = static_cast<s32>(8 + i / 768 % 16);
        }
        else if (i < 4 * 768 && r % 6 == 0)
        {
            values[i] = static_cast<s32>(r % 13) - 6;
        }
        else if (i < 4 * 768 && r % 97 == 0)
        {
            values[i] = (r & 1) ? 50 : -60;
        }
    }
    return Fixtures::ValuesToStripTokens(values);
}

std::vector<Fuzz::Seed> CameraStripSeeds()
{
    std::vector<Fuzz::Seed> seeds;

    std::vector<CameraStripDesc> solid = EmptyStrips();
    for (std::size_t i = 0; i < 3; ++i)
    {
        solid[i] = Fixtures::CodedStrip(Fixtures::SolidStripTokens(Fixtures::BandColour(i)));
    }
    seeds.push_back({"solid-strips", Fixtures::WriteCameraBits(solid)});

    std::vector<CameraStripDesc> textured = EmptyStrips();
    textured[5] = Fixtures::CodedStrip(TexturedTokens());
    seeds.push_back({"textured-strip", Fixtures::WriteCameraBits(textured)});

    std::vector<CameraStripDesc> raw = EmptyStrips();
    std::vector<u16> pixels(Fixtures::kStripPixels);
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        pixels[i] = static_cast<u16>(i * 37);
    }
    raw[0] = Fixtures::RawStrip(pixels);
    raw[1] = Fixtures::CodedStrip(Fixtures::SolidStripTokens(Fixtures::BandColour(1)));
    seeds.push_back({"raw-and-coded", Fixtures::WriteCameraBits(raw)});

    std::vector<CameraStripDesc> malformed = EmptyStrips();
    const std::vector<u8> stream = Fixtures::EncodeStripTokens(TexturedTokens());
    malformed[0] = Fixtures::CodedStripBytes(std::vector<u8>(stream.begin(), stream.begin() + stream.size() / 2));
    malformed[1] = Fixtures::CodedStrip(Fixtures::SolidStripTokens(Fixtures::BandColour(2)));
    malformed[2] = Fixtures::CodedStrip(Fixtures::ValuesToStripTokens({9, 9, 9, 1, -1, 2}));
    seeds.push_back({"malformed-strips", Fixtures::WriteCameraBits(malformed)});

    std::vector<CameraStripDesc> few(4, Fixtures::EmptyStrip());
    few[3] = Fixtures::CodedStrip(Fixtures::SolidStripTokens(Fixtures::BandColour(3)));
    seeds.push_back({"four-strips-only", Fixtures::WriteCameraBits(few)});

    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("camera_strip", CameraStripSeeds);

} // namespace CameraStripCorpus
