#pragma once

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Errors/Errors.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/Font.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Mivo/FontResource.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

// Fresh video memory with the display's reservations and palette band, the software renderer, an
// empty resource heap, a record-and-playback object that neither records nor plays, text in
// 368-unit coordinates and font 1 and 2 contexts of the test's own.
class FontTest : public PsxVramTest
{
public:
    static constexpr s32 kLayers = 43;

    template <class Call>
    static std::string FatalOf(Call&& call)
    {
        return Fixtures::FatalOf(call);
    }

    static u8** PutFontInHeap(const std::vector<u8>& bytes, s16 id)
    {
        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Font, static_cast<u32>(id),
                                                                 static_cast<u32>(bytes.size()));
        if (!handle)
        {
            throw std::runtime_error("no room in the resource heap");
        }
        std::memcpy(*handle, bytes.data(), bytes.size());
        return handle;
    }

    // The quads of one layer in the order they were added.
    // In drawing order. A quad linked twice would make the chain a loop, so the walk is bounded.
    static std::vector<Poly_FT4*> QuadsAt(PrimHeader** ot, s32 layer)
    {
        constexpr std::size_t kMostQuads = 1000;
        std::vector<Poly_FT4*> quads;
        for (PrimHeader* p = ot[layer]; p && p != kOrderingTableEnd && quads.size() < kMostQuads; p = p->mNext)
        {
            quads.push_back(reinterpret_cast<Poly_FT4*>(p));
        }
        std::reverse(quads.begin(), quads.end());
        return quads;
    }

protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        ResourceManager::Init_49BCE0();
        Vram_init_495660();
        Vram_alloc_explicit_4955F0(0, 0, 639, 271);
        Pal_Area_Init_483080(0, 240, 640, 32);
        IRenderer::FreeRenderer();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        gPsxDisplay_5C1130.mBufferIndex = 0;
        sFontDrawScreenSpace_5CA4B4 = false;
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(&mPads);
        Mivo_SetRndSeed(0);
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
    }

    void TearDown() override
    {
        mFont1.dtor_433510();
        mFont2.dtor_433510();
        sFontDrawScreenSpace_5CA4B4 = false;
        SetGameAutoPlayer(mSavedAutoPlayer);
        IRenderer::FreeRenderer();
        ResourceManager::Init_49BCE0();
        Vram_init_495660();
        PsxVramTest::TearDown();
    }

    // Built-in font id loaded into its context from the fixture writer's resource.
    Font_Context& LoadBuiltIn(s16 id)
    {
        PutFontInHeap(Fixtures::BuiltInFontImage(id), id);
        Font_Context& context = id == kFontResourceId1 ? mFont1 : mFont2;
        context.LoadFontType_433400(id);
        return context;
    }

    Font_Context mFont1;
    Font_Context mFont2;
    PrimHeader* mOt[kLayers] = {};
    Fixtures::ScriptedPads mPads;

private:
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
};
