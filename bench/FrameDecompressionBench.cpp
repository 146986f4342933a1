// The cost of decoding one 64 x 64 animation frame with each decoder, against a plain copy of the
// same number of output bytes. The frame is a round sprite on a transparent background with
// noisy texels inside, so every decoder meets both zero runs and literal runs.

#include "Animation/FrameDecompression.hpp"
#include "Animation/HeskFrameDecompression.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace FrameDecompressionBench {

namespace {

// Each encoder below turns one generated image into the stream its decoder reads, and RunDecoder
// decodes that stream, compares the result with the image and then times repeated decodes. The
// encoder and the check call Image separately, which works because the same bit count yields the
// same texels. Encoding happens outside the timed loop, so the encoders can be slow and simple.
// The run-length encoders share EncodeRuns or SixBitWriter, while the LZ and Hesk ones find their
// own runs over the whole frame.
constexpr s32 kSize = 64;
// 8-bit texels: 64 bytes a row. 4-bit texels: 32.
constexpr std::size_t kBytes8 = kSize * kSize;
constexpr std::size_t kBytes4 = kSize * kSize / 2;

// Texels of the given number of bits, one a byte, row by row.
std::vector<u8> Image(u32 bits)
{
    std::vector<u8> texels(kBytes8);
    // The fixed seed makes the noise repeatable: the encoded input and the expected output come
    // from separate calls and must match.
    u32 seed = 12345;
    for (s32 y = 0; y < kSize; ++y)
    {
        for (s32 x = 0; x < kSize; ++x)
        {
            // The seed advances for texels outside the circle too, so a texel's noise depends on
            // its position alone.
            seed = seed * 1103515245 + 12345;
            const s32 dx = x - kSize / 2;
            const s32 dy = y - kSize / 2;
            const bool inside = dx * dx + dy * dy < 28 * 28;
            const u32 value = (seed >> 16) & ((1u << bits) - 1);
            // Zero is kept for the background, as the run encoders take a zero texel as the end of
            // a literal run. Inside the circle a random 0 therefore becomes 1.
            texels[y * kSize + x] = inside ? static_cast<u8>(std::max(1u, value)) : 0;
        }
    }
    return texels;
}

// Low byte first, whatever the host's byte order; bits above the lowest 16 are dropped.
void AppendU16(std::vector<u8>& out, u32 value)
{
    out.push_back(static_cast<u8>(value));
    out.push_back(static_cast<u8>(value >> 8));
}

// Packs 6-bit codes into bytes, low bits first, so four codes fill three bytes. The vector is
// borrowed and must outlive the writer. The last partial byte is written only on destruction, with
// zeros in its unused high bits.
class SixBitWriter
{
public:
    explicit SixBitWriter(std::vector<u8>& out) : mOut(out) {}
    ~SixBitWriter()
    {
        if (mBits > 0)
        {
            mOut.push_back(static_cast<u8>(mAccumulator));
        }
    }
    void Put(u32 code)
    {
        mAccumulator |= (code & 63) << mBits;
        // At most 6 bits are left over from earlier calls, so 12 is the most held here. Codes 1
        // and 2 give 1 | 2 << 6 = 0x81: the byte 0x81 goes out and 4 zero bits stay.
        for (mBits += 6; mBits >= 8; mBits -= 8)
        {
            mOut.push_back(static_cast<u8>(mAccumulator));
            mAccumulator >>= 8;
        }
    }

private:
    std::vector<u8>& mOut;
    u32 mAccumulator = 0;
    u32 mBits = 0;
};

// Zero runs and literal runs of at most `longest` texels over one row.
template <typename Emit>
void EncodeRuns(const u8* row, s32 width, u32 longest, Emit emit)
{
    s32 x = 0;
    while (x < width)
    {
        u32 zeros = 0;
        // A run over the limit goes on in the next pair, whose other count is 0. With a limit of
        // 15, a blank row of 64 becomes (15, 0) four times and then (4, 0). The middle row, 5
        // zeros, 55 texels and 4 zeros, becomes (5, 15), (0, 15), (0, 15), (0, 10), (4, 0).
        while (x < width && row[x] == 0 && zeros < longest)
        {
            ++zeros;
            ++x;
        }
        const s32 start = x;
        u32 literals = 0;
        while (x < width && row[x] != 0 && literals < longest)
        {
            ++literals;
            ++x;
        }
        emit(zeros, literals, row + start);
    }
}

std::vector<u8> Type2Frame()
{
    const std::vector<u8> texels = Image(6);
    std::vector<u8> out;
    for (std::size_t i = 0; i < texels.size(); i += 4)
    {
        // Four texels make 24 bits, the first in the lowest six, written as three bytes from the
        // low end: 4096 texels take 3072 bytes.
        const u32 v = texels[i] | texels[i + 1] << 6 | texels[i + 2] << 12 | texels[i + 3] << 18;
        out.push_back(static_cast<u8>(v));
        AppendU16(out, v >> 8);
    }
    return out;
}

std::vector<u8> Type3MivoFrame()
{
    const std::vector<u8> texels = Image(6);
    std::vector<u8> out;
    AppendU16(out, kSize);
    AppendU16(out, kSize);
    SixBitWriter codes(out);
    for (s32 y = 0; y < kSize; ++y)
    {
        // 63 is the largest count a 6-bit code can hold. Counts and texels share one bit stream,
        // and no run crosses the end of a row.
        EncodeRuns(&texels[y * kSize], kSize, 63, [&](u32 zeros, u32 literals, const u8* from) {
            codes.Put(zeros);
            codes.Put(literals);
            for (u32 i = 0; i < literals; ++i)
            {
                codes.Put(from[i]);
            }
        });
    }
    return out;
}

std::vector<u8> Type6Frame()
{
    const std::vector<u8> texels = Image(4);
    std::vector<u8> nibbles;
    for (s32 y = 0; y < kSize; ++y)
    {
        // The limit of 15 keeps each count within a nibble, as 4-bit texels already are.
        EncodeRuns(&texels[y * kSize], kSize, 15, [&](u32 zeros, u32 literals, const u8* from) {
            nibbles.push_back(static_cast<u8>(zeros));
            nibbles.push_back(static_cast<u8>(literals));
            nibbles.insert(nibbles.end(), from, from + literals);
        });
    }
    std::vector<u8> out;
    AppendU16(out, kSize);
    AppendU16(out, kSize);
    for (std::size_t i = 0; i < nibbles.size(); i += 2)
    {
        // The earlier nibble goes in the low half. An odd count leaves the last high half at 0.
        const u8 high = i + 1 < nibbles.size() ? nibbles[i + 1] : 0;
        out.push_back(static_cast<u8>(high << 4 | nibbles[i]));
    }
    return out;
}

// Greedy: the longest match within reach, else literals.
std::vector<u8> LzFrame()
{
    const std::vector<u8> texels = Image(6);
    std::vector<u8> out;
    // The decoded size, 4096, as a 32-bit value in two halves, low half first.
    AppendU16(out, kBytes8 & 0xFFFF);
    AppendU16(out, kBytes8 >> 16);
    std::vector<u8> literals;
    auto flush = [&] {
        for (std::size_t i = 0; i < literals.size(); i += 128)
        {
            const std::size_t n = std::min<std::size_t>(128, literals.size() - i);
            // A literal token holds the count less one, 0 to 127, which leaves the top bit clear
            // to tell it from a match.
            out.push_back(static_cast<u8>(n - 1));
            out.insert(out.end(), literals.begin() + i, literals.begin() + i + n);
        }
        literals.clear();
    };
    std::size_t i = 0;
    while (i < texels.size())
    {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        for (std::size_t distance = 1; distance <= std::min<std::size_t>(1024, i); ++distance)
        {
            std::size_t length = 0;
            // The match may run into the texels it is itself producing (distance 1, length 34
            // repeats one texel), so it relies on a decoder that copies forward one byte at a
            // time.
            while (length < 34 && i + length < texels.size() && texels[i + length] == texels[i + length - distance])
            {
                ++length;
            }
            // Strictly longer, so among equal lengths the nearest distance wins.
            if (length > bestLength)
            {
                bestLength = length;
                bestDistance = distance;
            }
        }
        // A match token takes two bytes, so shorter matches would save nothing over literals.
        if (bestLength >= 3)
        {
            // Waiting literals come before the match in the image, so they must be written first.
            flush();
            const u32 d = static_cast<u32>(bestDistance - 1);
            // Top bit set, then five bits of length less 3 (3 to 34) and the two high bits of
            // distance less 1; the next byte holds its low eight. Length 34 at distance 1 gives
            // 0xFC 0x00.
            out.push_back(static_cast<u8>(0x80 | (bestLength - 3) << 2 | d >> 8));
            out.push_back(static_cast<u8>(d));
            i += bestLength;
        }
        else
        {
            literals.push_back(texels[i++]);
        }
    }
    flush();
    return out;
}

// Skip runs and literal runs of at most 32 over the whole frame; the last (count & 3) codes one
// to a byte.
std::vector<u8> HeskType3Frame(s32& codeCount)
{
    const std::vector<u8> texels = Image(6);
    std::vector<u8> codes;
    std::size_t i = 0;
    while (i < texels.size())
    {
        std::size_t n = 0;
        const bool literal = texels[i] != 0;
        while (i + n < texels.size() && n < 32 && (texels[i + n] != 0) == literal)
        {
            ++n;
        }
        // Bit 5 marks a literal run and the low five bits hold the length less one. The image
        // opens with 345 zeros, since runs here cross rows: ten codes of 0x1F, then 0x18 for the
        // last 25.
        codes.push_back(static_cast<u8>((literal ? 0x20 : 0) | (n - 1)));
        if (literal)
        {
            codes.insert(codes.end(), texels.begin() + i, texels.begin() + i + n);
        }
        i += n;
    }
    // The count covers run codes and literal texels alike, before packing.
    codeCount = static_cast<s32>(codes.size());
    // A multiple of four codes ends on a byte boundary, so the unpacked tail starts cleanly: 10
    // codes would give 6 packed bytes and 2 plain ones.
    const std::size_t packed = codes.size() & ~std::size_t{3};
    std::vector<u8> out;
    {
        SixBitWriter writer(out);
        for (std::size_t k = 0; k < packed; ++k)
        {
            writer.Put(codes[k]);
        }
    }
    out.insert(out.end(), codes.begin() + packed, codes.end());
    return out;
}

// The 4-bit image as the type-6 decoder writes it: two texels a byte, low nibble first.
std::vector<u8> PackedImage4()
{
    const std::vector<u8> texels = Image(4);
    std::vector<u8> packed;
    for (std::size_t i = 0; i < texels.size(); i += 2)
    {
        packed.push_back(static_cast<u8>(texels[i + 1] << 4 | texels[i]));
    }
    return packed;
}

// Decodes once to make sure the frame comes out as built, then times it.
template <typename Decode>
void RunDecoder(benchmark::State& state, const std::vector<u8>& input, const std::vector<u8>& expected, Decode decode)
{
    const std::size_t outputBytes = expected.size();
    // Room for an LZ match past the end.
    std::vector<u8> output(outputBytes + 64);
    // Only the image's own bytes are compared; the spare room after them is not.
    if (decode(input, output) != DecompressResult::eOk || !std::equal(expected.begin(), expected.end(), output.begin()))
    {
        state.SkipWithError("the frame does not decode to its image");
        return;
    }
    for (auto _ : state)
    {
        const DecompressResult result = decode(input, output);
        if (result != DecompressResult::eOk)
        {
            state.SkipWithError(DecompressResultText(result));
            return;
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    // Counts decoded bytes, not compressed input, so the rates compare directly with the plain
    // copy.
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(outputBytes));
}

void BM_Type2(benchmark::State& state)
{
    // Static, because the library may call a benchmark function several times while it settles the
    // iteration count; the frame is built once.
    static const std::vector<u8> input = Type2Frame();
    RunDecoder(state, input, Image(6), [](std::span<const u8> in, std::span<u8> out) {
        // This stream carries no size of its own, so the decoder is told how many bytes to
        // produce.
        return CompressionType2_Decompress_40AA50(in, out, kBytes8);
    });
}
BENCHMARK(BM_Type2);

void BM_Type3Mivo(benchmark::State& state)
{
    static const std::vector<u8> input = Type3MivoFrame();
    RunDecoder(state, input, Image(6), CompressionType_3Mivo_Decompress_40A6A0);
}
BENCHMARK(BM_Type3Mivo);

void BM_Type6Mivo(benchmark::State& state)
{
    static const std::vector<u8> input = Type6Frame();
    RunDecoder(state, input, PackedImage4(), CompressionType6Mivo_Decompress_40A8A0);
}
BENCHMARK(BM_Type6Mivo);

void BM_Lz(benchmark::State& state)
{
    static const std::vector<u8> input = LzFrame();
    RunDecoder(state, input, Image(6), Lz_Decompress);
}
BENCHMARK(BM_Lz);

void BM_HeskType3(benchmark::State& state)
{
    // Must be static like the input: the encoder fills it only on the first call, and a local
    // would be 0 on later ones. The captureless lambda can also read it directly.
    static s32 codeCount = 0;
    static const std::vector<u8> input = HeskType3Frame(codeCount);
    RunDecoder(state, input, Image(6), [](std::span<const u8> in, std::span<u8> out) {
        return Hesk::Decompress_Type_3_4031E0(in, out, codeCount, kBytes8);
    });
}
BENCHMARK(BM_HeskType3);

// The floor: a plain copy of the decoders' output size (4096 bytes for 8-bit frames, 2048 for
// 4-bit ones).
void BM_Memcpy(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::vector<u8> from(bytes, 0x5A);
    std::vector<u8> to(bytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(bytes));
}
// Compare the type-6 decoder with the 2048-byte copy and the others with the 4096-byte one.
BENCHMARK(BM_Memcpy)->Arg(kBytes8)->Arg(kBytes4);

} // namespace

} // namespace FrameDecompressionBench
