// The first game's movie decoders against real time. A 320 x 240 macroblock frame decoded to RGBA
// (code words, dequantisation, inverse DCT, colour): "x_realtime" is frames per CPU second over
// the 15 a movie needs. One record of ADPCM sound (2016 stereo frames at 37800 Hz): "x_realtime"
// is seconds of audio per CPU second.

#include "Movie/MdecDecoder.hpp"
#include "Movie/XaAdpcmDecoder.hpp"

#include "fixtures/Hesk/HeskMovieData.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace HeskMovieBench {

namespace {

constexpr double kMovieFramesPerSecond = 15.0;

void BM_MdecFrame320x240(benchmark::State& state)
{
    const u16 version = static_cast<u16>(state.range(0));
    const std::vector<u8> frame = Fixtures::MdecFrameBytes(Fixtures::MdecPatternFrame(320, 240, version, 42));
    MdecState decoder;
    Mdec_Init(decoder);
    std::vector<u8> rgba(320 * 240 * 4);
    for (auto _ : state)
    {
        Mdec_DecodeFrame(decoder, rgba, frame, 320, 240);
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / kMovieFramesPerSecond, benchmark::Counter::kIsRate);
}

void BM_XaRecord(benchmark::State& state)
{
    const std::vector<u8> record = Fixtures::XaPatternRecord(static_cast<u8>(state.range(0)), 2, 7);
    std::vector<s16> samples(kXaRecordSamples);
    XaDecoderState decoder;
    for (auto _ : state)
    {
        XaAdpcm_DecodeRecord(decoder, std::span<const u8, kXaRecordBytes>(record.data(), kXaRecordBytes),
                             std::span<s16, kXaRecordSamples>(samples.data(), kXaRecordSamples));
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    const double audioSeconds = static_cast<double>(state.iterations()) * kXaRecordFrames / kXaSampleRate;
    state.counters["x_realtime"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_MdecFrame320x240)->ArgName("version")->Arg(2)->Arg(3);
BENCHMARK(BM_XaRecord)->ArgName("range")->Arg(8);

} // namespace HeskMovieBench
