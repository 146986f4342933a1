// The cost of decoding one whole camera picture (40 coded strips, both passes) against a plain
// copy of its 640 x 240 16-bit pixels, and of the screen manager's whole upload into video memory.
//
// The strips carry a noisy but picture-like mix of values: every block has its three predictors,
// then about a third of the coefficients are non-zero, mostly small, now and then large, which
// gives zero runs of every length and both codewords and escapes.

#include "Psx/Psx.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/CameraStrip.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/CameraFile.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace CameraDecodeBench {

namespace {

constexpr std::size_t kImageBytes = 640 * 240 * 2;

std::vector<u16> NoisyStripTokens(std::mt19937& random)
{
    std::vector<s32> values;
    values.reserve(Fixtures::kStripValues);
    for (std::size_t block = 0; block < Fixtures::kStripBlocks; ++block)
    {
        for (s32 c = 0; c < 3; ++c)
        {
            values.push_back(static_cast<s32>(random() % 32));
        }
        for (s32 i = 3; i < 16 * 16 * 3; ++i)
        {
            const u32 roll = random() % 100;
            s32 level = 0;
            if (roll < 25)
            {
                level = 1 + static_cast<s32>(random() % 2);
            }
            else if (roll < 33)
            {
                level = 3 + static_cast<s32>(random() % 6);
            }
            else if (roll < 35)
            {
                level = 9 + static_cast<s32>(random() % 30);
            }
            values.push_back(random() % 2 ? level : -level);
        }
    }
    return Fixtures::ValuesToStripTokens(values);
}

// The "Bits" payload of one camera and each strip's coded bytes.
struct NoisyCamera
{
    NoisyCamera()
    {
        std::mt19937 random(2024);
        std::vector<Fixtures::CameraStripDesc> descs;
        for (std::size_t i = 0; i < Fixtures::kCameraStrips; ++i)
        {
            descs.push_back(Fixtures::CodedStrip(NoisyStripTokens(random)));
            strips.push_back(descs.back().bytes);
        }
        bits = Fixtures::WriteCameraBits(descs);
    }

    std::vector<std::vector<u8>> strips;
    std::vector<u8> bits;
};

const NoisyCamera& Camera()
{
    static const NoisyCamera camera;
    return camera;
}

void BM_CameraDecodeStrips(benchmark::State& state)
{
    const NoisyCamera& camera = Camera();
    static CameraStripDecoder decoder;
    // As the screen manager decodes them: every strip's pixels, then each strip copied to its column.
    std::vector<u16> tokens(kCameraStripMaxTokens);
    std::vector<u16> pixels(camera.strips.size() * kCameraStripPixelCount);
    std::vector<CameraStripJob> jobs(camera.strips.size());
    std::vector<u16> image(640 * 240);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < camera.strips.size(); ++i)
        {
            jobs[i] = CameraStripJob{camera.strips[i], &pixels[i * kCameraStripPixelCount]};
        }
        CameraStrip_DecodeStrips(jobs, tokens, decoder);
        for (std::size_t i = 0; i < jobs.size(); ++i)
        {
            if (jobs[i].mResult != CameraStripResult::eOk)
            {
                state.SkipWithError("strip did not decode");
                return;
            }
            // Where the upload would put it: column 16 i of the picture.
            for (s32 y = 0; y < kCameraStripHeight; ++y)
            {
                std::memcpy(&image[y * 640 + i * 16], &pixels[i * kCameraStripPixelCount + y * 16], 32);
            }
        }
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(kImageBytes));
    state.counters["coded_bytes"] = static_cast<double>(camera.bits.size());
}
BENCHMARK(BM_CameraDecodeStrips);

// The two passes that whole strips fuse, apart: the code pass into tokens, then the block pass
// over tokens decoded once beforehand. Strips that fail to decode cleanly go this way.
void BM_CameraCodePass(benchmark::State& state)
{
    const NoisyCamera& camera = Camera();
    static CameraStripDecoder decoder;
    std::vector<u16> tokens(kCameraStripMaxTokens);
    for (auto _ : state)
    {
        for (const std::vector<u8>& strip : camera.strips)
        {
            u32 count = 0;
            if (CameraStrip_DecodeVlc(decoder, strip, tokens, count) != CameraStripResult::eOk)
            {
                state.SkipWithError("strip did not decode");
                return;
            }
            benchmark::DoNotOptimize(tokens.data());
        }
    }
}
BENCHMARK(BM_CameraCodePass);

void BM_CameraBlockPass(benchmark::State& state)
{
    const NoisyCamera& camera = Camera();
    static CameraStripDecoder decoder;
    std::vector<std::vector<u16>> tokens;
    for (const std::vector<u8>& strip : camera.strips)
    {
        std::vector<u16> buffer(kCameraStripMaxTokens);
        u32 count = 0;
        if (CameraStrip_DecodeVlc(decoder, strip, buffer, count) != CameraStripResult::eOk)
        {
            state.SkipWithError("strip did not decode");
            return;
        }
        buffer.resize(count);
        tokens.push_back(std::move(buffer));
    }
    for (auto _ : state)
    {
        for (const std::vector<u16>& stripTokens : tokens)
        {
            if (CameraStrip_DecodeBlocks(decoder, stripTokens, 0) != CameraStripResult::eOk)
            {
                state.SkipWithError("strip did not decode");
                return;
            }
            benchmark::DoNotOptimize(decoder.mPixels);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_CameraBlockPass);

void BM_CameraUploadToVram(benchmark::State& state)
{
    const NoisyCamera& camera = Camera();
    PSX_EMU_SetDispType_4F9960(2);
    PSX_EMU_Init_4F9CD0(false);
    PSX_EMU_VideoAlloc_4F9D70();
    IRenderer::CreateRenderer(IRenderer::Renderers::Software);
    ResourceManager::Init_49BCE0();
    {
        Fixtures::ScopedObjectList objects;
        FP_Point cameraPos = {};
        ScreenManager* manager = objects.Adopt(mivo_new<ScreenManager>());
        manager->ctor_40E3E0(nullptr, &cameraPos);
        u8** bits = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Bits, 125,
                                                               static_cast<u32>(camera.bits.size()));
        std::memcpy(*bits, camera.bits.data(), camera.bits.size());
        for (auto _ : state)
        {
            manager->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(bits));
        }
        state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(kImageBytes));
    }
    IRenderer::FreeRenderer();
    PSX_EMU_VideoDeAlloc_4FA010();
}
BENCHMARK(BM_CameraUploadToVram);

void BM_CameraMemcpy(benchmark::State& state)
{
    std::vector<u8> source(kImageBytes, 0x5A);
    std::vector<u8> destination(kImageBytes);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), kImageBytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(kImageBytes));
}
BENCHMARK(BM_CameraMemcpy);

} // namespace

} // namespace CameraDecodeBench
