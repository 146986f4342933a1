#pragma once

#include "Core/Types.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"

#include <benchmark/benchmark.h>
#include <easylogging++.h>

#include <cstddef>
#include <cstring>
#include <vector>

// Pieces the benchmarks share.
namespace BenchSupport {

// Turns the log off while it lives (set-ups that log a line per object would drown the figures).
class QuietLog
{
public:
    QuietLog()
        : mSaved(*el::Loggers::getLogger("default")->configurations())
    {
        el::Configurations off;
        off.setToDefault();
        off.setGlobally(el::ConfigurationType::Enabled, "false");
        el::Loggers::reconfigureLogger("default", off);
    }
    ~QuietLog() { el::Loggers::reconfigureLogger("default", mSaved); }

    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    el::Configurations mSaved;
};

// The emulated video memory, made once for the process; false when it cannot be had.
inline bool EnsureVideoMemory()
{
    if (BMP_Lock_4F1FF0(&sPsxVram_C1D160))
    {
        BMP_unlock_4F2100(&sPsxVram_C1D160);
        return true;
    }
    PSX_EMU_SetDispType_4F9960(2);
    PSX_EMU_Init_4F9CD0(false);
    return PSX_EMU_VideoAlloc_4F9D70() == 0;
}

// The software renderer for as long as it lives, when none exists yet. Benchmarks share one
// process, and a renderer left behind makes a later one's display set-up fail.
class BorrowedRenderer
{
public:
    BorrowedRenderer()
        : mOwn(!IRenderer::GetRenderer())
    {
        if (mOwn)
        {
            IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        }
    }
    ~BorrowedRenderer()
    {
        if (mOwn)
        {
            IRenderer::FreeRenderer();
        }
    }

    BorrowedRenderer(const BorrowedRenderer&) = delete;
    BorrowedRenderer& operator=(const BorrowedRenderer&) = delete;

private:
    bool mOwn;
};

// The floor a benchmark is measured against: a plain copy of the same number of bytes.
inline void MemcpyBaseline(benchmark::State& state, std::size_t bytes)
{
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

} // namespace BenchSupport
