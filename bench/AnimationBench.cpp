// The per-frame step of 300 animations that all change frame at every step, against a plain copy
// of the bytes the step uploads.
//
// Every animation plays a looping two-frame table of delay 1, so every step decodes a new frame
// and uploads it to the animation's video memory. Half of them play raw 16-bit frames (compression
// 0: the frame's bytes are uploaded as they are), half 8-bit frames of six-bit runs over a
// 256-colour palette (compression 3 with a palette that large is expanded into the decode buffer
// and uploaded). The frames are 32 x 16, so that the 300 rectangles fit video memory beside the
// display area: a raw frame takes 32 units x 16 rows (1024 bytes), an 8-bit one 16 x 16 (512).
// Each 8-bit animation has a palette of its own, as every caller asks for, so the palette band is
// made 77 rows high (two 256-colour palettes a row).

#include "Animation/Animation.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Psx/Psx.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"

#include "fixtures/Mivo/AnimationResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>
#include <easylogging++.h>

#include <cstring>
#include <memory>
#include <vector>

namespace AnimationBench {

namespace {

using Fixtures::AnimFrame;
using Fixtures::AnimResourceDesc;

constexpr s32 kAnimationCount = 300;
constexpr s32 kRawCount = kAnimationCount / 2;
constexpr u8 kWidth = 32;
constexpr u8 kHeight = 16;
constexpr u32 kTableOffset = 16;
constexpr u16 kPaletteRows = 77;

constexpr std::size_t kRawFrameBytes = std::size_t{kWidth} * kHeight * 2;
// Two 8-bit texels a unit.
constexpr std::size_t kRunsFrameBytes = std::size_t{kWidth} / 2 * kHeight * 2;
constexpr std::size_t kRawStepBytes = kRawFrameBytes * kRawCount;
constexpr std::size_t kRunsStepBytes = kRunsFrameBytes * (kAnimationCount - kRawCount);
constexpr std::size_t kStepBytes = kRawStepBytes + kRunsStepBytes;

// Two frames whose texels differ, with zero runs between literal runs, so the run coding meets
// both kinds of run.
AnimResourceDesc TwoFrames(u8 depth, u8 compression)
{
    AnimResourceDesc desc;
    for (u32 f = 0; f < 2; ++f)
    {
        AnimFrame frame;
        frame.width = kWidth;
        frame.height = kHeight;
        frame.depth = depth;
        frame.compression = compression;
        for (u32 y = 0; y < kHeight; ++y)
        {
            for (u32 x = 0; x < kWidth; ++x)
            {
                const u32 band = (x + y * 3 + f * 7) / 5;
                const u32 value = band % 3 == 0 ? 0 : 1 + (band * 7 + f) % 63;
                if (depth == 16)
                {
                    frame.colours.push_back(static_cast<u16>(value | (value << 5) | 0x8000));
                }
                else
                {
                    frame.texels.push_back(static_cast<u8>(value));
                }
            }
        }
        desc.frames.push_back(frame);
    }
    Fixtures::AnimFrameTable table;
    table.offset = kTableOffset;
    table.frameDelay = 1;
    table.loop = true;
    table.frames = {0, 1};
    desc.tables.push_back(table);
    if (depth == 8)
    {
        for (u32 i = 0; i < 256; ++i)
        {
            desc.palette.push_back(static_cast<u16>(i * 129));
        }
    }
    return desc;
}

u8** PutInHeap(const std::vector<u8>& bytes, u32 id)
{
    u8** handle =
        ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, id, static_cast<u32>(bytes.size()));
    if (handle)
    {
        std::memcpy(*handle, bytes.data(), bytes.size());
    }
    return handle;
}

// Video memory, the renderer, the heap with the two resources, the allocators and a list of 300
// animations; what was there before comes back afterwards.
class AnimationRig
{
public:
    AnimationRig()
    {
        BenchSupport::QuietLog quiet;
        if (!BenchSupport::EnsureVideoMemory())
        {
            return;
        }
        if (!IRenderer::GetRenderer())
        {
            IRenderer::CreateRenderer(IRenderer::Renderers::Software);
            mOwnRenderer = true;
        }

        ResourceManager::Init_49BCE0();
        Vram_init_495660();
        Vram_alloc_explicit_4955F0(0, 0, 639, 271);
        Pal_Area_Init_483080(0, 240, 640, kPaletteRows);

        mSavedList = gObjList_animations_5C1A24;
        gObjList_animations_5C1A24 = mivo_new<DynamicArrayT<AnimationBase>>();
        gObjList_animations_5C1A24->ctor_40CA60(kAnimationCount);
        mListMade = true;

        mRaw = TwoFrames(16, 0);
        mRuns = TwoFrames(8, 3);
        u8** raw = PutInHeap(Fixtures::WriteAnimResource(mRaw).bytes, 1);
        u8** runs = PutInHeap(Fixtures::WriteAnimResource(mRuns).bytes, 2);
        if (!raw || !runs)
        {
            return;
        }
        mAnimations = std::make_unique<Animation[]>(kAnimationCount);
        for (s32 i = 0; i < kAnimationCount; ++i)
        {
            if (!mAnimations[i].Init_40A030(static_cast<s32>(kTableOffset), gObjList_animations_5C1A24, nullptr, kWidth,
                                            kHeight, i < kRawCount ? raw : runs, 1, 0, 0))
            {
                return;
            }
        }
        ok = true;
    }

    ~AnimationRig()
    {
        for (s32 i = 0; mAnimations && i < kAnimationCount; ++i)
        {
            mAnimations[i].vCleanUp_40C630();
        }
        if (mListMade)
        {
            gObjList_animations_5C1A24->dtor_40CAD0();
            mivo_delete_free_495540(gObjList_animations_5C1A24);
            gObjList_animations_5C1A24 = mSavedList;
        }
        ResourceManager::Init_49BCE0();
        Vram_init_495660();
        if (mOwnRenderer)
        {
            IRenderer::FreeRenderer();
        }
    }

    // Every animation holds the frame it is on in its video memory: the raw frames' console
    // colours, the 8-bit frames' texels.
    bool FramesInVram(s16 expectedFrame) const
    {
        bool same = true;
        for (s32 i = 0; same && i < kAnimationCount; ++i)
        {
            const Animation& anim = mAnimations[i];
            if (anim.mCurrentFrame != expectedFrame)
            {
                return false;
            }
            const bool raw = i < kRawCount;
            const AnimFrame& frame = (raw ? mRaw : mRuns).frames[static_cast<std::size_t>(expectedFrame)];
            if (raw)
            {
                std::vector<u16> stored(frame.colours.size());
                PSX_StoreImage_4F5E90(&anim.mVramRect, stored.data());
                same = stored == frame.colours;
                continue;
            }
            // Texels are kept as they are uploaded.
            const std::vector<u8> image = Fixtures::FrameUploadImage(frame);
            const std::size_t rowBytes = image.size() / kHeight;
            const auto* pixels = static_cast<const u8*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
            same = pixels != nullptr;
            for (s32 y = 0; same && y < kHeight; ++y)
            {
                const u8* row = pixels + (anim.mVramRect.y + y) * sPsxVram_C1D160.mPitch + anim.mVramRect.x * 2;
                same = std::memcmp(row, image.data() + y * rowBytes, rowBytes) == 0;
            }
            BMP_unlock_4F2100(&sPsxVram_C1D160);
        }
        return same;
    }

    // Only the raw half (1), only the 8-bit half (2), or all (0) are stepped.
    void SelectStepping(s64 which)
    {
        for (s32 i = 0; i < kAnimationCount; ++i)
        {
            const bool raw = i < kRawCount;
            const bool stepped = which == 0 || (which == 1 && raw) || (which == 2 && !raw);
            Animation& anim = mAnimations[i];
            anim.mAnimFlags = stepped ? anim.mAnimFlags | AnimationBase::eBit2_Animate
                                      : anim.mAnimFlags & ~AnimationBase::eBit2_Animate;
        }
    }

    bool ok = false;

private:
    AnimResourceDesc mRaw;
    AnimResourceDesc mRuns;
    std::unique_ptr<Animation[]> mAnimations;
    DynamicArrayT<AnimationBase>* mSavedList = nullptr;
    bool mListMade = false;
    bool mOwnRenderer = false;
};

constexpr const char* kSelectionNames[] = {"300 mixed", "150 raw 16-bit", "150 8-bit runs"};
constexpr std::size_t kSelectionBytes[] = {kStepBytes, kRawStepBytes, kRunsStepBytes};

void BM_AnimateAll(benchmark::State& state)
{
    AnimationRig rig;
    if (!rig.ok)
    {
        state.SkipWithError("the 300 animations could not be set up");
        return;
    }
    // Init decoded frame 0 and set the animations back to before it: the first step decodes frame
    // 0 again, the next one frame 1.
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    if (!rig.FramesInVram(1))
    {
        state.SkipWithError("a step did not upload the frame it stepped to");
        return;
    }

    const s64 selection = state.range(0);
    rig.SelectStepping(selection);
    for (auto _ : state)
    {
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        benchmark::ClobberMemory();
    }
    state.SetLabel(kSelectionNames[selection]);
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(kSelectionBytes[selection]));
}
BENCHMARK(BM_AnimateAll)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The floor: the bytes the step uploads, copied once.
void BM_AnimateAllMemcpy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kStepBytes);
}
BENCHMARK(BM_AnimateAllMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace AnimationBench
