// QwV movie decoding against real time. Video: one synthetic 320 x 240 frame (every block with AC
// coefficients, some through escapes) through code words, blocks, the inverse DCT, colour and the
// 2x picture, fresh and as an update of the previous frame; real time is 15 frames a second.
// Audio: one movie frame of stereo 16-bit audio at 22050 Hz (1470 samples a channel), plain and
// companded; the figure is seconds of audio decoded per second.

#include "Movie/Quernel.hpp"
#include "Movie/QuernelAudio.hpp"

#include "BenchSupport.hpp"
#include "fixtures/Mivo/QwvFile.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace QwvDecodeBench {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kMovieFps = 15.0;
constexpr u32 kSampleRate = 22050;
constexpr u32 kSamplesPerFrame = kSampleRate / 15;

void QwvVideoFrame(benchmark::State& state)
{
    const bool update = state.range(0) != 0;
    BenchSupport::QuietLog quiet;
    Fixtures::QwvMovie movie;
    movie.width = kWidth;
    movie.height = kHeight;
    movie.frames = {{Fixtures::QwvSyntheticVideoPart(kWidth, kHeight, 1, false), {}},
                    {Fixtures::QwvSyntheticVideoPart(kWidth, kHeight, 2, update), {}}};
    Fixtures::SetQwvMemoryFile("bench.qwv", Fixtures::QwvFileBytes(movie));
    s32 error = 0;
    Quernel* decoder = Quernel_Alloc_4EAB80(Fixtures::QwvMemoryFileOps(), "bench.qwv", nullptr, nullptr, nullptr, &error);
    if (!decoder)
    {
        state.SkipWithError("the movie does not open");
        return;
    }
    std::vector<u16> picture(640 * 480);
    Quernel_ReadNextFrame_4EAC20(decoder);
    Quernel_ReadNextFrame_4EAC20(decoder);
    Quernel_DecodeVideoFrame_4EAC40(decoder, picture.data());
    Quernel_ReadNextFrame_4EAC20(decoder);
    for (auto _ : state)
    {
        Quernel_DecodeVideoFrame_4EAC40(decoder, picture.data());
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(frames / kMovieFps, benchmark::Counter::kIsRate);
    Quernel_DeAlloc_4EAC00(decoder);
}
BENCHMARK(QwvVideoFrame)->Arg(0)->Arg(1)->ArgName("update")->Unit(benchmark::kMicrosecond);

void QwvAudioFrame(benchmark::State& state)
{
    const bool companding = state.range(0) != 0;
    std::vector<std::int16_t> expected;
    const std::vector<u8> data =
        Fixtures::QwvAudioFrame({Fixtures::QwvSyntheticSamples(kSamplesPerFrame, 1),
                                 Fixtures::QwvSyntheticSamples(kSamplesPerFrame, 2)},
                                companding, 16, &expected);
    std::vector<s16> out(2 * kSamplesPerFrame);
    for (auto _ : state)
    {
        const bool ok = Quernel_DecodeAudioData(data.data(), static_cast<u32>(data.size()), 2, 16, kSamplesPerFrame,
                                                out.data());
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    if (out != expected)
    {
        state.SkipWithError("decoded audio differs from what was written");
    }
    const double seconds = static_cast<double>(state.iterations()) * kSamplesPerFrame / kSampleRate;
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(QwvAudioFrame)->Arg(0)->Arg(1)->ArgName("companded")->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace QwvDecodeBench
