#pragma once

// What the message screen's and the brew machine's tests share: the switch logic's world with one
// record in the camera's cell, font 2's resource in the heap, a screen manager looking at the
// camera, and a reading of the text a font drew back into characters.

#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Screen/Font.hpp"
#include "Screen/FontAtlas.hpp"
#include "Screen/LCDStatusBoard.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Mechanisms/SwitchLogicTest.hpp"
#include "fixtures/Mivo/FontResource.hpp"

#include <algorithm>
#include <string>
#include <vector>

class ScreenTextTest : public SwitchLogicTest
{
protected:
    static constexpr s16 kCamera = 4;
    // The camera shows x 375 to 743.
    static constexpr s32 kCameraX = 375;
    static constexpr s32 kOtLayers = 43;

    void SetUp() override
    {
        SwitchLogicTest::SetUp();
        const std::vector<u8> font = Fixtures::BuiltInFontImage(kFontResourceId2);
        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Font, kFontResourceId2,
                                                                 static_cast<u32>(font.size()));
        ASSERT_NE(handle, nullptr);
        std::memcpy(*handle, font.data(), font.size());
        sFontType2LoadCount_5BC5E8 = 0;
        sNum_CamSwappers_5C1B66 = 0;
        sDisableFontFlicker_5C9304 = 1;
        gMap_5C3030.currentCamera = kCamera;

        mSavedScreen = pScreenManager_5BB5F4;
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreen->mCurrentLayer = 1;
        pScreenManager_5BB5F4 = mScreen;
        ClearOt();
    }

    void TearDown() override
    {
        SwitchLogicTest::TearDown();
        pScreenManager_5BB5F4 = mSavedScreen;
        sFont2Context_5BC5D8.dtor_433510();
        sFontType2LoadCount_5BC5E8 = 0;
        sNum_CamSwappers_5C1B66 = 0;
        sDisableFontFlicker_5C9304 = 0;
    }

    void ClearOt() { std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd); }

    // The layer's primitives in drawing order (the last added first).
    std::vector<PrimHeader*> OnLayer(s32 layer) const
    {
        std::vector<PrimHeader*> prims;
        for (PrimHeader* p = mOt[layer]; p && p != kOrderingTableEnd && prims.size() < 1000; p = p->mNext)
        {
            prims.push_back(p);
        }
        return prims;
    }

    // The glyph quads of the layer, left to right.
    std::vector<const Poly_FT4*> GlyphsOn(s32 layer) const
    {
        std::vector<const Poly_FT4*> quads;
        for (PrimHeader* p : OnLayer(layer))
        {
            if (p->mCode != kClipperCode)
            {
                quads.push_back(reinterpret_cast<const Poly_FT4*>(p));
            }
        }
        std::sort(quads.begin(), quads.end(), [](const Poly_FT4* a, const Poly_FT4* b) { return a->mX0 < b->mX0; });
        return quads;
    }

    // The characters that the glyph quads of the layer show, left to right, read back through font
    // 2's atlas from where each quad takes its texture in the context's image; '?' for none.
    std::string TextOn(s32 layer, const Font_Context& context) const
    {
        std::string text;
        for (const Poly_FT4* quad : GlyphsOn(layer))
        {
            const u8 x = static_cast<u8>(quad->mU0 - 4 * (context.mVramRect.x & 63));
            const u8 y = static_cast<u8>(quad->mV0 - (context.mVramRect.y & 255));
            char shown = '?';
            for (s32 entry = 2; entry < kFontAtlasEntryCount; ++entry)
            {
                const Font_AtlasEntry& glyph = sFont2Atlas_551FD8[static_cast<std::size_t>(entry)];
                if (glyph.x == x && glyph.y == y && glyph.width > 0)
                {
                    shown = static_cast<char>(Font_CodeOfEntry(entry));
                    break;
                }
            }
            text += shown;
        }
        return text;
    }

    static constexpr u8 kClipperCode = 0x81;

    ScreenManager* mScreen = nullptr;
    PrimHeader* mOt[kOtLayers] = {};

private:
    ScreenManager* mSavedScreen = nullptr;
};
