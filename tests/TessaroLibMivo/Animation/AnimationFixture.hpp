/*
 * Builds the surroundings an animation needs and offers helpers to load a resource, start an
 * animation from it and look at video memory. A test passes resource bytes to PutInHeap, gives the
 * handle to InitAnimation and then reads words back through ReadVram or compares them with Words.
 * SetUp replaces the two global object lists with empty ones and TearDown restores them after
 * deleting the recorded animations. PutInHeap and NewList are public and static so that code
 * outside the fixture, such as a child process, can use them too.
 */
#pragma once

#include "Animation/Animation.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

// Fresh video memory with the display's reservations and palette band, the software renderer,
// an empty resource heap, and fresh animation and drawable lists; all put back afterwards.
class AnimationTest : public PsxVramTest
{
public:
    // The id shows up in the messages of layout faults, where tests look for it; the default 77 is
    // spelled out there. A failed allocation throws, so callers get a usable handle or none.
    static u8** PutInHeap(const std::vector<u8>& bytes, u32 id = 77)
    {
        u8** handle =
            ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, id, static_cast<u32>(bytes.size()));
        if (!handle)
        {
            throw std::runtime_error("no room in the resource heap");
        }
        std::memcpy(*handle, bytes.data(), bytes.size());
        return handle;
    }

    template <class T>
    static DynamicArrayT<T>* NewList()
    {
        return Fixtures::NewList<T>(30);
    }

protected:
    // Marks video memory as untouched. A test that relies on it needs pictures that do not contain
    // this word.
    static constexpr u16 kSentinel = 0x7A5A;

    void SetUp() override
    {
        PsxVramTest::SetUp();
        sResources_Pending_Loading_AB49F4 = 0;
        ResourceManager::Init_49BCE0();
        Vram_init_495660();
        Vram_alloc_explicit_4955F0(0, 0, 639, 271);
        Pal_Area_Init_483080(0, 240, 640, 32);
        IRenderer::FreeRenderer();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        gPsxDisplay_5C1130.mBufferIndex = 0;

        mSavedAnimations = gObjList_animations_5C1A24;
        mSavedDrawables = gObjList_drawables_5C1124;
        gObjList_animations_5C1A24 = NewList<AnimationBase>();
        gObjList_drawables_5C1124 = NewList<BaseGameObject>();
    }

    void TearDown() override
    {
        // Animations go first, while the lists and allocators they were set up with still exist. A
        // test may have called vCleanUp_40C630 itself without taking the animation out of
        // mAnimations, so that call has to bear being made twice.
        for (Animation* anim : mAnimations)
        {
            anim->vCleanUp_40C630();
            delete anim;
        }
        Fixtures::DeleteList(gObjList_animations_5C1A24);
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        gObjList_animations_5C1A24 = mSavedAnimations;
        gObjList_drawables_5C1124 = mSavedDrawables;
        IRenderer::FreeRenderer();
        ResourceManager::Init_49BCE0();
        Vram_init_495660();
        PsxVramTest::TearDown();
    }


    // An animation of the resource's first table, cleaned up after the test.
    Animation* InitAnimation(u8** handle, u32 frameTableOffset, u16 maxW, u16 maxH, s16* result = nullptr)
    {
        auto* anim = new Animation();
        // Recorded before Init runs, so an animation whose Init fails is cleaned up and deleted
        // too.
        mAnimations.push_back(anim);
        const s16 ok = anim->Init_40A030(static_cast<s32>(frameTableOffset), gObjList_animations_5C1A24, nullptr,
                                         maxW, maxH, handle, 1, 0, 0);
        if (result)
        {
            *result = ok;
        }
        return anim;
    }

    static bool InAnimationList(const AnimationBase* anim)
    {
        for (s32 i = 0; i < gObjList_animations_5C1A24->Size(); ++i)
        {
            if (gObjList_animations_5C1A24->ItemAt(i) == anim)
            {
                return true;
            }
        }
        return false;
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

    // The rectangle's words row by row.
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

    // Little-endian words of an upload image.
    static std::vector<u16> Words(const std::vector<u8>& bytes)
    {
        std::vector<u16> words(bytes.size() / 2);
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            // Low byte first: 0x34, 0x12 give 0x1234. An odd last byte is dropped by the division
            // above.
            words[i] = static_cast<u16>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        }
        return words;
    }

    std::vector<Animation*> mAnimations;

private:
    DynamicArrayT<AnimationBase>* mSavedAnimations = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
};
