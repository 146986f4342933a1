// An "Anim" resource played as an object plays it: set up on a frame table, stepped frame by frame,
// drawn (each frame's callback words walked), switched to another table (of the same resource or of a shorter copy of it), set to a
// frame, given a palette from the resource, drawn again through the software renderer into video
// memory (so that frames drawn from their compressed data are read by the renderer), asked for
// its frame rectangle and cleaned up. Each draw also draws a second copy of the frame as a sub-sprite
// does, and asks the animation's owner for the rectangle of two of the frame's points.
//
// Input: a 20-byte head, then the resource's bytes.
//   0..1    u16 frame table offset of Init       2..3  u16 frame table offset of the switch
//   4, 5    largest frame width - 1, height - 1  6, 7  steps before and after the switch
//   8       bit 0 mirrored in x, 1 in y, 2 stepped backwards, 3 no frame offsets, 4 semi-transparent,
//           5..6 sprite scale (1, 0.5, 1.5, 0.25), 7 the second draw is of the other display buffer
//   9       bits 0..1 the switch: 0 no resource given, 1 the same resource, 2 and 3 a copy shorter by
//           16 + 4 x (bits 5..7) bytes; bit 2 stepped backwards after the switch, bit 3 a palette
//           is loaded from the resource, bit 4 colours not raw
//   10..11  s16 frame of SetFrame                12    render layer (mod 43); divided by 43, the
//                                                      first frame point asked for (0 to 5), the
//                                                      copy turned when odd
//   13      blend mode (bits 0..1) and colour     14, 15 s8 position (x doubled)
//   16..17  u16 palette block offset             18, 19 drawn width and height (0: the frame's)
//
// The resource heap is one static arena, so a read past a block inside it is not seen by the
// sanitizers. The resource is therefore put at the very end of the arena, where the arena's own
// guard zone follows it; the shorter copy takes its place there for the switch.

#include "Animation/Animation.hpp"
#include "Animation/AnimationUnknown.hpp"
#include "Animation/FrameCallbacks.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"

#include "FuzzSupport.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace anim_resource_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 20;
constexpr u32 kResourceId = 4242;
constexpr s32 kRenderLayers = 43;
// Anything this much shorter than the resource takes a block of its own at the end of the arena.
constexpr u32 kShorterBy = 16;

// Layer 42 is the last a render may use; the slot after the table is never a record.
constexpr s32 kOtSlots = 48;
std::array<PrimHeader*, kOtSlots + 1> sOt{};

const TFrameCallBackType kDoNothingCommands[2] = {Animation_OnFrame_Common_Null_455F40, Animation_OnFrame_Null_455F60};

// The animation is an object's own, so that the object's frame-point query reads it. The object
// never runs its constructor: it holds no id and is in no list, and it is never destroyed.
class Owner final : public BaseAnimatedWithPhysicsGameObject
{
};
alignas(Owner) unsigned char sOwnerStorage[sizeof(Owner)];
Owner* sOwner = nullptr;

u16 U16(const std::uint8_t* at)
{
    return static_cast<u16>(at[0] | (at[1] << 8));
}

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "anim_resource: %s\n", what);
    std::abort();
}

// A block of the heap ending where the arena ends, holding the bytes.
u8** PutAtArenaEnd(const std::uint8_t* bytes, u32 size)
{
    u8** handle = ResourceManager::Allocate_New_Locked_Resource_49BF40(ResourceManager::Resource_Anim, kResourceId, size);
    if (!handle)
    {
        return nullptr;
    }
    const u32 blockBytes = ResourceManager::Get_Header_49C410(handle)->mSize - sizeof(ResourceManager::Header);
    if (*handle + blockBytes != sResourceHeap_5D29F4 + ResourceManager::kHeapSize)
    {
        Broken("the resource does not end the arena");
    }
    std::memset(*handle, 0, blockBytes);
    std::memcpy(*handle, bytes, size);
    return handle;
}

void ResetVideoMemory()
{
    Bitmap* vram = GetPsxVram();
    auto* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(vram));
    if (!pixels)
    {
        Broken("video memory cannot be locked");
    }
    for (s32 y = 0; y < kPsxVramHeight; ++y)
    {
        std::memset(pixels + static_cast<std::ptrdiff_t>(y) * vram->mPitch, 0, kPsxVramWidth * sizeof(u16));
    }
    BMP_unlock_4F2100(vram);
}

// What one input does to the animation, read from the head.
struct Plan
{
    u32 tableOffset;
    u32 switchOffset;
    u16 maxW;
    u16 maxH;
    u8 steps;
    u8 stepsAfterSwitch;
    u8 look;
    u8 change;
    s16 frame;
    s16 layer;
    u8 colour;
    s32 x;
    s32 y;
    s32 paletteOffset;
    s16 drawnWidth;
    s32 drawnHeight;
    s32 pointIdx;
};

Plan ReadPlan(const std::uint8_t* head)
{
    return Plan{U16(head),
                U16(head + 2),
                static_cast<u16>(head[4] + 1),
                static_cast<u16>(head[5] + 1),
                head[6],
                head[7],
                head[8],
                head[9],
                static_cast<s16>(U16(head + 10)),
                static_cast<s16>(head[12] % kRenderLayers),
                head[13],
                static_cast<s8>(head[14]) * 2,
                static_cast<s8>(head[15]),
                U16(head + 16),
                head[18],
                head[19],
                head[12] / kRenderLayers};
}

constexpr s32 kScales[4] = {0x10000, 0x8000, 0x18000, 0x4000};

void Step(u32 count)
{
    for (u32 i = 0; i < count; ++i)
    {
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }
}

// Adds the animation and a copy of its frame at another scale to a fresh ordering table and draws
// the table into video memory.
void Draw(Animation& anim, const Plan& plan)
{
    PSX_ClearOTag_4F6290(sOt.data(), kOtSlots);
    anim.vRender_40B820(plan.x, plan.y, sOt.data(), plan.drawnWidth, plan.drawnHeight);

    AnimationUnknown copy;
    copy.mParent = &anim;
    copy.mSpriteScale = FP_FromRaw(kScales[((plan.look >> 5) + 1) & 3]);
    copy.mRenderLayer = plan.layer;
    copy.mAnimFlags = AnimationBase::eBit3_Render | (anim.mAnimFlags & AnimationBase::eBit16_Blending);
    copy.mRed = plan.colour;
    copy.vRender_40C690(plan.x, plan.y, sOt.data(), 0, 0);
    PSX_DrawOTag_4F6540(sOt.data());

    PSX_RECT rect{};
    anim.Get_Frame_Rect_409E10(&rect);
    copy.GetRenderedSize_40C980(&rect);
    sOwner->mSpriteScale = anim.mSpriteScale;
    sOwner->GetBoundingRect_424FD0(&rect, plan.pointIdx);
}

void Play(Animation& anim, const Plan& plan, u8**& resource, const std::uint8_t* bytes, u32 size)
{
    if (!anim.Init_40A030(static_cast<s32>(plan.tableOffset), gObjList_animations_5C1A24, nullptr, plan.maxW, plan.maxH,
                          resource, 1, 0, 0))
    {
        return;
    }

    // Owners hand their animation a table of frame commands, so that every frame's callback words
    // are walked; the owner is nobody's, so only the do-nothing commands are in it (and an index past
    // them ends the walk).
    anim.SetFrameCallbacks(kDoNothingCommands);

    // What owners set on their animation directly.
    const u32 look = plan.look;
    if (look & 0x01)
    {
        anim.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    if (look & 0x02)
    {
        anim.mAnimFlags |= AnimationBase::eBit6_FlipY;
    }
    if (look & 0x04)
    {
        anim.mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
    }
    if (look & 0x08)
    {
        anim.mAnimFlags |= AnimationBase::eBit20_NoFrameOffsets;
    }
    if (look & 0x10)
    {
        anim.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    }
    if (plan.change & 0x10)
    {
        anim.mAnimFlags &= ~AnimationBase::eBit16_Blending;
    }
    if (plan.pointIdx & 1)
    {
        anim.mAnimFlags |= AnimationBase::eBit7_SwapXY;
    }
    anim.mSpriteScale = FP_FromRaw(kScales[(look >> 5) & 3]);
    anim.mRenderLayer = plan.layer;
    anim.mBlendMode = plan.colour & 3;
    anim.mRed = plan.colour;
    anim.mGreen = static_cast<u8>(plan.colour * 3);
    anim.mBlue = static_cast<u8>(plan.colour * 7);

    // The first draw gives back the video memory of frames drawn from their compressed data.
    Draw(anim, plan);
    Step(plan.steps);
    anim.SetFrame_409D50(plan.frame);
    Step(2);
    if (look & 0x80)
    {
        gPsxDisplay_5C1130.mBufferIndex ^= 1;
    }
    Draw(anim, plan);

    s16 a = 0;
    s16 b = 0;
    anim.Get_Frame_Offset_40C480(&a, &b);
    anim.Get_Frame_Width_Height_40C400(&a, &b);
    (void)Animation_IsLastFrame(&anim);

    // The switch. The shorter copy replaces the resource at the end of the arena; the animation
    // is handed the copy before it reads anything again.
    u8** switchTo = nullptr;
    const u32 shorterBy = kShorterBy + 4u * (plan.change >> 5);
    switch (plan.change & 3)
    {
        case 0:
            break;
        case 1:
            switchTo = resource;
            break;
        default:
            if (size > shorterBy)
            {
                ResourceManager::FreeResource_49C330(resource);
                resource = PutAtArenaEnd(bytes, size - shorterBy);
                if (!resource)
                {
                    Broken("no room for the shorter copy");
                }
                switchTo = resource;
            }
            break;
    }
    if (anim.Set_Animation_Data_409C80(static_cast<s32>(plan.switchOffset), switchTo) && (plan.change & 0x04))
    {
        anim.mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
    }
    Step(plan.stepsAfterSwitch);
    if ((plan.change & 0x08) && anim.mPalDepth > 0)
    {
        anim.Load_Pal_40A530(resource, plan.paletteOffset);
    }
    Draw(anim, plan);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    gObjList_animations_5C1A24 = mivo_new<DynamicArrayT<AnimationBase>>();
    gObjList_animations_5C1A24->ctor_40CA60(30);
    sOwner = ::new (sOwnerStorage) Owner();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes || size - kHeadBytes > ResourceManager::kHeapSize / 2)
    {
        return 0;
    }
    const Plan plan = ReadPlan(data);
    const std::uint8_t* bytes = data + kHeadBytes;
    const u32 byteCount = static_cast<u32>(size - kHeadBytes);

    // Every input starts from the same heap, video memory and palette band: the display's area,
    // the band below it.
    ResourceManager::Init_49BCE0();
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 0, 639, 271);
    Pal_Area_Init_483080(0, 240, 640, 32);
    ResetVideoMemory();
    gPsxDisplay_5C1130.mBufferIndex = 0;
    PSX_DRAWENV env{};
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);

    u8** resource = PutAtArenaEnd(bytes, byteCount);
    if (!resource)
    {
        Broken("no room for the resource");
    }

    Animation& anim = sOwner->mAnimation;
    std::destroy_at(&anim);
    ::new (&anim) Animation();
    Fuzz::RunOneInput([&] { Play(anim, plan, resource, bytes, byteCount); });
    // A rejected input may leave the walk's lock behind.
    BMP_unlock_4F2100(&sPsxVram_C1D160);
    IRenderer::GetRenderer()->EndFrame();

    // A rejected resource may have left the animation in any state; what the clean-up gives back
    // is put back by the next input's set-up in any case.
    anim.mAnimFlags &= ~AnimationBase::eBit22_DeadMode;
    Fuzz::RunOneInput([&] { anim.vCleanUp_40C630(); });
    if (gObjList_animations_5C1A24->Size() != 0)
    {
        Broken("the animation is still in the animation list");
    }
    gPsxDisplay_5C1130.mBufferIndex = 0;
    return 0;
}

} // namespace anim_resource_fuzzer
