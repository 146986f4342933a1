// The mixer's cost: RenderAudio over many looping mono voices at a resampling speed (every frame
// interpolated), with and without the reverb, reported as CPU time per second of audio produced
// ("pct_of_realtime": 1 means the mixer takes 1 % of one core).

#include "Input/SoundSettings.hpp"
#include "Sound/Reverb.hpp"
#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBufferDesc.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace SoundMixBench {

namespace {

constexpr s32 kOutputRate = 44100;
constexpr s32 kFramesPerCall = 1024; // as SDL asks per callback

void BM_RenderAudio(benchmark::State& state)
{
    const s32 voiceCount = static_cast<s32>(state.range(0));
    const bool withReverb = state.range(1) != 0;

    // One second of a tone per voice, each at its own rate so that no two advance alike.
    std::vector<s16> tone(static_cast<std::size_t>(kOutputRate));
    for (std::size_t i = 0; i < tone.size(); ++i)
    {
        tone[i] = static_cast<s16>(8000.0 * std::sin(static_cast<double>(i) * 0.05));
    }
    tWAVEFORMATEX format{};
    SND_Init_WaveFormatEx_4EEA00(&format, kOutputRate, 16, 0);
    SoundBufferDesc desc{kSoundBufferDescSize, kSoundBufferDescFlagsNew, static_cast<u32>(tone.size() * 2), 0, &format};
    std::vector<SDLSoundBuffer*> voices;
    for (s32 v = 0; v < voiceCount; ++v)
    {
        auto* voice = new SDLSoundBuffer(desc, kOutputRate);
        voice->CopyIntoSamples(0, reinterpret_cast<const u8*>(tone.data()), static_cast<u32>(tone.size() * 2));
        voice->SetVolume(100);
        voice->SetPan((v * 397) % 20001 - 10000);
        voice->SetFrequency(22050 + v * 13);
        voice->Play(0, 0, 1);
        voices.push_back(voice);
    }
    const bool reverbBefore = Settings::reverb.load();
    Settings::reverb = withReverb;
    Reverb_Init(kOutputRate);

    std::vector<u32> out(kFramesPerCall);
    std::vector<u32> scratch;
    s32 mixSize = 0;
    for (auto _ : state)
    {
        std::fill(out.begin(), out.end(), 0u);
        RenderAudio(out.data(), kFramesPerCall, scratch, mixSize, kInterpolationLinear);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // CPU seconds / (audio seconds / 100).
    const double audioSeconds = static_cast<double>(state.iterations()) * kFramesPerCall / kOutputRate;
    state.counters["pct_of_realtime"] =
        benchmark::Counter(audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    Reverb_Clear();
    Settings::reverb = reverbBefore;
    for (SDLSoundBuffer* voice : voices)
    {
        voice->Release();
    }
    u32 frame = 0;
    RenderAudio(&frame, 1, scratch, mixSize, kInterpolationLinear); // destroys the released voices
}

} // namespace

BENCHMARK(BM_RenderAudio)->ArgNames({"voices", "reverb"})->Args({64, 0})->Args({64, 1})->Args({1024, 0})->Args({1024, 1});

} // namespace SoundMixBench
