/*
 * Carries a test animation from bytes to video memory: PutInHeap copies a resource into the heap,
 * InitAnimation sets an animation up on its handle, and the pixel helpers read or write the result
 * as 16-bit words. Animation list, heap, video memory and renderer are process-wide, so SetUp and
 * TearDown replace them around a test. mAnimations owns the animations made, and they have to be
 * cleaned up before anything else is taken down.
 */
#pragma once

#include "Animation/HeskAnimation.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskPsx.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/AnimationResource.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

// Fresh video memory with the display's area and the palette band reserved, the software
// renderer, an empty first-game heap and a fresh animation list; all put back afterwards.
class HeskAnimationTest : public PsxVramTest
{
public:
    static u8** PutInHeap(const std::vector<u8>& bytes, u32 id = 77)
    {
        u8** handle = Hesk::ResourceManager::Alloc_New_Resource_454F20(Hesk::ResourceManager::Resource_Anim, id,
                                                                       static_cast<u32>(bytes.size()));
        // Animation set-up takes a null handle for a resource that is not loaded, so a full heap
        // is reported here and not later as that.
        if (!handle)
        {
            throw std::runtime_error("no room in the resource heap");
        }
        std::memcpy(*handle, bytes.data(), bytes.size());
        return handle;
    }

protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        Hesk::ResourceManager::Init_454DA0();
        Vram_init_495660();
        // Reaches down to row 271, the last of the palette band: 240 + 32 - 1. Vram_init_495660
        // has to run first, or it would drop this reservation.
        Vram_alloc_explicit_4955F0(0, 0, 639, 271);
        Pal_Area_Init_483080(0, 240, 640, 32);
        IRenderer::FreeRenderer();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        Hesk::gPsxDisplay_504C78.mBufferIndex = 0;
        mSavedAnimations = Hesk::gObjList_animations_505564;
        Hesk::gObjList_animations_505564 = Hesk::NewObjectList<Hesk::AnimationBase>(30);
    }

    void TearDown() override
    {
        for (Hesk::Animation* anim : mAnimations)
        {
            // Needs the list and the heap still in place, since it takes the animation off the
            // list and frees its decode buffer. Tests may have called it already, so it has to
            // bear a second call.
            anim->VCleanUp_403F40();
            delete anim;
        }
        Hesk::DeleteObjectList(Hesk::gObjList_animations_505564);
        Hesk::gObjList_animations_505564 = mSavedAnimations;
        IRenderer::FreeRenderer();
        Hesk::ResourceManager::Init_454DA0();
        Vram_init_495660();
        PsxVramTest::TearDown();
    }

    // Set up on the table, cleaned up after the test.
    Hesk::Animation* InitAnimation(u8** handle, u32 frameTableOffset, u16 maxW, u16 maxH, s16* result = nullptr)
    {
        auto* anim = new Hesk::Animation();
        // Recorded before the set-up, so that TearDown also frees an animation whose set-up fails.
        mAnimations.push_back(anim);
        const s16 ok = anim->Init_402D20(static_cast<s32>(frameTableOffset), Hesk::gObjList_animations_505564,
                                         nullptr, maxW, maxH, handle, 1, 0, 0);
        if (result)
        {
            *result = ok;
        }
        return anim;
    }

    static void FillVram(const PSX_RECT& rect, u16 value)
    {
        for (s32 y = rect.y; y < rect.y + rect.h; ++y)
        {
            for (s32 x = rect.x; x < rect.x + rect.w; ++x)
            {
                SetPixel(x, y, value);
            }
        }
    }

    static std::vector<u16> ReadVram(const PSX_RECT& rect)
    {
        std::vector<u16> words;
        for (s32 y = rect.y; y < rect.y + rect.h; ++y)
        {
            for (s32 x = rect.x; x < rect.x + rect.w; ++x)
            {
                words.push_back(Pixel(x, y));
            }
        }
        return words;
    }

    static std::vector<u16> Words(const std::vector<u8>& bytes)
    {
        // Low byte first: 0x34, 0x12 gives 0x1234. An odd last byte is dropped.
        std::vector<u16> words(bytes.size() / 2);
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            words[i] = static_cast<u16>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        }
        return words;
    }

    std::vector<Hesk::Animation*> mAnimations;

private:
    Hesk::DynamicArrayT<Hesk::AnimationBase>* mSavedAnimations = nullptr;
};
