// Seeds of the mdec_frame target: version-2 and -3 frames from the fixture writer at the size they
// were made for, one with a width that is no multiple of 16, one whose header counts more code
// words than the stream holds, one cut short, and one too wide.

#include "CorpusWriter.hpp"

#include "fixtures/Hesk/HeskMovieData.hpp"

#include <algorithm>

namespace MdecFrameCorpus {

namespace {

Fuzz::Seed Seed(const char* name, std::uint16_t width, std::uint16_t height, const std::vector<std::uint8_t>& frame)
{
    std::vector<std::uint8_t> bytes(4 + frame.size());
    bytes[0] = static_cast<std::uint8_t>(width);
    bytes[1] = static_cast<std::uint8_t>(width >> 8);
    bytes[2] = static_cast<std::uint8_t>(height);
    bytes[3] = static_cast<std::uint8_t>(height >> 8);
    std::copy(frame.begin(), frame.end(), bytes.begin() + 4);
    return {name, bytes};
}

std::vector<Fuzz::Seed> MdecFrameSeeds()
{
    const std::vector<std::uint8_t> v2 = Fixtures::MdecFrameBytes(Fixtures::MdecPatternFrame(48, 32, 2, 1));
    const std::vector<std::uint8_t> v3 = Fixtures::MdecFrameBytes(Fixtures::MdecPatternFrame(48, 32, 3, 2));
    Fixtures::MdecFrame padded = Fixtures::MdecPatternFrame(16, 16, 3, 3);
    padded.codeWordPairs = 400;
    std::vector<std::uint8_t> cut = v3;
    cut.resize(cut.size() / 2 + 1);
    return {
        Seed("version2-48x32", 48, 32, v2),
        Seed("version3-48x32", 48, 32, v3),
        Seed("version3-40x20", 40, 20, v3),
        Seed("padded-16x48", 16, 48, Fixtures::MdecFrameBytes(padded)),
        Seed("cut-short-48x32", 48, 32, cut),
        Seed("too-wide", 1025, 16, v2),
    };
}

} // namespace

VANTIR_CORPUS_WRITER("mdec_frame", MdecFrameSeeds);

} // namespace MdecFrameCorpus
