// A thick bolt across the middle camera, its two alternating engine frames (update, animations,
// render into the ordering table, removal of the dead): one moves its 10 segment points, the next
// lays its 280 sprites along them, and both put its sprites in the table. Measured against a plain
// copy of its block of sprite primitives (two per sprite, one for each display buffer) in the same
// run: the bolt's pair of frames is meant to stay within 20 times that copy.
//
// The bolt is kept in the middle of its life (its jitter there is the wider one) by setting back
// its count of updates each pair of frames; nothing is allocated per frame.

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/ZapLine.hpp"
#include "Psx/Primitives.hpp"
#include "fixtures/Mivo/ZapFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace ZapBench {

namespace {

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kListCapacity = 16;
constexpr s16 kBoltLayer = 28;
// Long enough never to end while measured; its count is set back to the middle of its life.
constexpr s16 kLifetime = 1000;
constexpr s16 kMidLife = 500;
// The thick bolt: 28 segments of 10 sprites.
constexpr std::size_t kThickSprites = 28 * 10;
constexpr std::size_t kSpriteBlockBytes = kThickSprites * sizeof(Prim_Sprt[2]);

// The middle camera with the bolt's art and one thick bolt from its left part to its right, for as
// long as it lives.
class ZapWorld
{
public:
    ZapWorld()
    {
        u8** file = BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kSplineResourceId),
                                                Fixtures::SplineAnimation());
        if (!file)
        {
            return;
        }
        mLists.KeepFile(file);
        bolt = mivo_new<ZapLine>();
        if (!bolt)
        {
            return;
        }
        bolt->ctor_4CC690(FP_FromInteger(kCellWidth + 40), FP_FromInteger(60), FP_FromInteger(2 * kCellWidth - 40),
                          FP_FromInteger(200), kLifetime, ZapLineType::eThick_0, static_cast<Layer>(kBoltLayer));
        // Past its first two frames, into the pair that repeats.
        for (s32 i = 0; i < 4; ++i)
        {
            BenchSupport::ObjectFrame();
        }
        ok = !bolt->mFlags.Get(BaseGameObject::kDead) && bolt->mNumberOfSprites == static_cast<s16>(kThickSprites) &&
             bolt->mState >= 3;
    }

    ZapWorld(const ZapWorld&) = delete;
    ZapWorld& operator=(const ZapWorld&) = delete;

private:
    // First: it goes last, after the bolt.
    BenchSupport::ScreenCameraLists mLists{kCellWidth, kCellHeight, kListCapacity};

public:
    bool ok = false;
    ZapLine* bolt = nullptr;
};

void BM_ThickBoltTwoFrames(benchmark::State& state)
{
    BenchSupport::QuietLog quiet;
    if (!BenchSupport::EnsureVideoMemory())
    {
        state.SkipWithError("no video memory");
        return;
    }
    BenchSupport::BorrowedRenderer renderer;
    ZapWorld world;
    if (!world.ok)
    {
        state.SkipWithError("the bolt could not be set up");
        return;
    }
    for (auto _ : state)
    {
        world.bolt->mTimer = kMidLife;
        BenchSupport::ObjectFrame();
        BenchSupport::ObjectFrame();
        benchmark::ClobberMemory();
    }
    if (world.bolt->mFlags.Get(BaseGameObject::kDead) || world.bolt->mState < 3)
    {
        state.SkipWithError("the bolt stopped running");
    }
}
BENCHMARK(BM_ThickBoltTwoFrames);

void BM_ThickBoltSpriteBlockMemcpy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kSpriteBlockBytes);
}
BENCHMARK(BM_ThickBoltSpriteBlockMemcpy);

} // namespace

} // namespace ZapBench
