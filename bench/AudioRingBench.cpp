// The render thread's hand-over: one 4096-frame block written into the ring and read out again,
// against a plain copy of the same bytes there and back. The two indices' atomic loads and stores
// are all the ring adds to the copies.

#include "Sound/AudioRingBuffer.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace AudioRingBench {

namespace {

constexpr u64 kBlockFrames = 4096;

std::vector<u32> Block()
{
    std::vector<u32> block(kBlockFrames);
    std::iota(block.begin(), block.end(), 0x10001u);
    return block;
}

void BM_RingWriteRead4096(benchmark::State& state)
{
    AudioRingBuffer ring;
    ring.Resize(kBlockFrames);
    const std::vector<u32> in = Block();
    std::vector<u32> out(kBlockFrames);
    // Start mid-storage so that every block crosses the end and takes both copies on each side.
    std::vector<u32> half(kBlockFrames / 2);
    ring.Write(half.data(), half.size());
    ring.Read(half.data(), half.size());
    for (auto _ : state)
    {
        if (!ring.Write(in.data(), kBlockFrames) || !ring.Read(out.data(), kBlockFrames))
        {
            state.SkipWithError("the ring refused a block");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBlockFrames * sizeof(u32));
}
BENCHMARK(BM_RingWriteRead4096);

// The same bytes copied in and out of a block of the ring's size.
void BM_MemcpyWriteRead4096(benchmark::State& state)
{
    std::vector<u32> storage(kBlockFrames + 1);
    const std::vector<u32> in = Block();
    std::vector<u32> out(kBlockFrames);
    for (auto _ : state)
    {
        std::memcpy(storage.data(), in.data(), kBlockFrames * sizeof(u32));
        benchmark::ClobberMemory();
        std::memcpy(out.data(), storage.data(), kBlockFrames * sizeof(u32));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBlockFrames * sizeof(u32));
}
BENCHMARK(BM_MemcpyWriteRead4096);

} // namespace

} // namespace AudioRingBench
