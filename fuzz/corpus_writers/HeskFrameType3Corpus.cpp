// Seeds of the hesk_frame_type3 target: frames of the first game's skip and literal runs, the
// code count at byte 8, packed codes and the last (count & 3) codes one to a byte; code counts of
// every remainder, a literal run that goes on into the byte part, and runs of the longest count.

#include "FrameSeeds.hpp"

#include "fixtures/Common/FrameStream.hpp"

namespace HeskFrameType3Corpus {

namespace {

using FrameSeeds::Frame;
using FrameSeeds::HeadOf;

// Skip runs for zero bytes, literal runs for the rest, each of at most 32.
std::vector<u8> RunCodes(const std::vector<u8>& bytes)
{
    std::vector<u8> codes;
    std::size_t i = 0;
    while (i < bytes.size())
    {
        const bool skip = bytes[i] == 0;
        std::size_t count = 0;
        while (i + count < bytes.size() && (bytes[i + count] == 0) == skip && count < 32)
        {
            ++count;
        }
        codes.push_back(static_cast<u8>((skip ? 0x00 : 0x20) | (count - 1)));
        if (!skip)
        {
            codes.insert(codes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
                         bytes.begin() + static_cast<std::ptrdiff_t>(i + count));
        }
        i += count;
    }
    return codes;
}

// The code count, then the packed codes and the codes one to a byte.
std::vector<u8> Stream(const std::vector<u8>& codes)
{
    std::vector<u8> stream;
    FrameStreamFixture::AppendU32(stream, static_cast<u32>(codes.size()));
    const std::size_t packed = codes.size() & ~std::size_t{3};
    FrameStreamFixture::AppendSixBitCodes(stream, std::vector<u8>(codes.begin(), codes.begin() + packed));
    stream.insert(stream.end(), codes.begin() + static_cast<std::ptrdiff_t>(packed), codes.end());
    return stream;
}

Fuzz::Seed FrameSeed(const std::string& name, const Fixtures::AnimFrame& frame, std::size_t extraCodes = 0)
{
    std::vector<u8> codes = RunCodes(Fixtures::FrameUploadImage(frame));
    // Skips of one byte at the end bring the count to another remainder.
    codes.insert(codes.end(), extraCodes, 0x00);
    return FrameSeeds::Seed(name, HeadOf(frame), FrameFuzz::kFrameHeadBytes, Stream(codes));
}

std::vector<Fuzz::Seed> HeskFrameType3Seeds()
{
    Fixtures::AnimFrame longRuns = Frame(80, 2, 8, 3, 64, 3);
    for (std::size_t i = 0; i < longRuns.texels.size(); ++i)
    {
        longRuns.texels[i] = (i % 80) < 40 ? 0 : static_cast<u8>(1 + i % 63);
    }
    std::vector<Fuzz::Seed> seeds;
    const Fixtures::AnimFrame frame = Frame(14, 5, 8, 3, 64, 1);
    const std::size_t codes = RunCodes(Fixtures::FrameUploadImage(frame)).size();
    for (std::size_t remainder = 0; remainder < 4; ++remainder)
    {
        seeds.push_back(FrameSeed("remainder-" + std::to_string(remainder), frame, (remainder + 4 - codes % 4) % 4));
    }
    seeds.push_back(FrameSeed("long-runs", longRuns));
    // The fourth packed code starts a run of three literals, which all come from the byte part.
    seeds.push_back(FrameSeeds::Seed("literals-into-the-byte-part", FrameFuzz::Head{8, 4, 2, 4, 2},
                                     FrameFuzz::kFrameHeadBytes, Stream({0x00, 0x00, 0x00, 0x22, 10, 20, 30})));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_frame_type3", HeskFrameType3Seeds);

} // namespace HeskFrameType3Corpus
