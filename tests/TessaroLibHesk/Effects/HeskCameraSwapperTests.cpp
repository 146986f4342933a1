#include "Effects/HeskCameraSwapper.hpp"

#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Hesk/HeskCameraPicture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace HeskCameraSwapperTests {

namespace {

using namespace Hesk;

u16 NewPicturePixel(s32 x, s32 y)
{
    return static_cast<u16>(0x7C00 ^ (x * 3 + y * 5));
}

u8** LoadPicture(u32 id, const Fixtures::HeskPicturePixel& pixel)
{
    std::vector<u8> payload = Fixtures::WriteHeskCameraPicture(pixel);
    payload.resize((payload.size() + 3) & ~std::size_t{3}, 0);
    u8** handle = ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Bits, id,
                                                             static_cast<u32>(payload.size()));
    EXPECT_NE(handle, nullptr);
    if (handle)
    {
        std::memcpy(*handle, payload.data(), payload.size());
    }
    return handle;
}

// The screen manager shows the old camera's picture; the new one is loaded beside it.
class HeskCameraSwapperTest : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        Vram_reset_450840();
        ResourceManager::Init_454DA0();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        mOldPicture = LoadPicture(1501, &Fixtures::HeskBandPicturePixel);
        mNewPicture = LoadPicture(1502, &NewPicturePixel);
        mManager = hesk_new<ScreenManager>();
        mManager->ctor_406830(mOldPicture, &mCameraPos);
        pScreenManager_4FF7C8 = mManager;
        mManager->MoveImage_406C40();
        mManager->mRenderFlags = 0;
        mManager->ClearDirtyLayer(mManager->mCurrentLayer);
    }

    void TearDown() override
    {
        mManager->Vdtor(1);
        IRenderer::FreeRenderer();
        Vram_reset_450840();
        PsxVramTest::TearDown();
    }

    bool Shows(const Fixtures::HeskPicturePixel& pixel) const
    {
        for (const auto& [x, y] : std::vector<std::pair<s32, s32>>{{0, 0}, {333, 111}, {639, 239}})
        {
            if (Pixel(x, y) != pixel(x, y))
            {
                return false;
            }
        }
        return true;
    }

    bool WholeScreenRepainted() const
    {
        const DirtyBits& bits = mManager->mDirtyBits[mManager->mCurrentLayer];
        for (s32 column = 0; column < DirtyBits::kColumns; ++column)
        {
            for (s32 row = 0; row < DirtyBits::kRows; ++row)
            {
                if (!bits.GetTile(column, row))
                {
                    return false;
                }
            }
        }
        return true;
    }

    FP_Point mCameraPos = {};
    u8** mOldPicture = nullptr;
    u8** mNewPicture = nullptr;
    ScreenManager* mManager = nullptr;
};

TEST_F(HeskCameraSwapperTest, EveryFormShowsTheNewPictureAtOnceAndMakesNoObject)
{
    using Create = std::function<CameraSwapper*(u8**)>;
    struct Case
    {
        const char* what;
        Create create;
    };
    const std::vector<Case> cases = {
        {"instant", [](u8** p) { return CameraSwapper::Create(p, CameraSwapEffects::eInstantChange_0, 0, 0); }},
        {"wipe", [](u8** p) { return CameraSwapper::Create(p, CameraSwapEffects::eRightToLeft_1, 0, 0); }},
        {"box", [](u8** p) { return CameraSwapper::Create(p, CameraSwapEffects::eBoxOut_8, 320, 120); }},
        {"three movies by effect", [](u8** p) { return CameraSwapper::Create(p, CameraSwapEffects::ePlay3FMVs_10, 0, 0); }},
        {"one movie", [](u8** p) { return CameraSwapper::CreateOneMovie(p, 0x11111111, 121, 0, 1, 127); }},
        {"two movies",
         [](u8** p) { return CameraSwapper::CreateTwoMovies(p, 0x11111111, 121, 0x22222222, 141, 0, 1, 127, 0, 2, 127); }},
        {"three movies", [](u8** p) {
             return CameraSwapper::CreateThreeMovies(p, 0x11111111, 121, 0x22222222, 141, 0x33333333, 161, 0, 1, 127, 0,
                                                     2, 127, 0, 1, 127);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mManager->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(mOldPicture));
        mManager->MoveImage_406C40();
        mManager->mRenderFlags = 0;
        mManager->ClearDirtyLayer(mManager->mCurrentLayer);
        ASSERT_TRUE(Shows(&Fixtures::HeskBandPicturePixel));

        EXPECT_EQ(c.create(mNewPicture), nullptr);
        EXPECT_TRUE(Shows(&NewPicturePixel));
        EXPECT_TRUE(mManager->mRenderFlags & ScreenManager::kRenderEnabled);
        EXPECT_TRUE(WholeScreenRepainted());

        // A movie change before the level loads has no picture yet: the map shows it itself.
        mManager->mRenderFlags = 0;
        mManager->ClearDirtyLayer(mManager->mCurrentLayer);
        EXPECT_EQ(c.create(nullptr), nullptr);
        EXPECT_TRUE(Shows(&NewPicturePixel));
        EXPECT_EQ(mManager->mRenderFlags, 0);
        EXPECT_FALSE(WholeScreenRepainted());
    }
}

TEST_F(HeskCameraSwapperTest, AnEffectOutsideTheTableIsFatal)
{
    for (const s16 effect : {s16{-1}, s16{11}, s16{12}})
    {
        SCOPED_TRACE(effect);
        const std::string message = Fixtures::FatalOf(
            [&] { CameraSwapper::Create(mNewPicture, static_cast<CameraSwapEffects>(effect), 0, 0); });
        EXPECT_EQ(message, "Unknown camera swap effect");
        EXPECT_TRUE(Shows(&Fixtures::HeskBandPicturePixel));
    }
}

} // namespace

} // namespace HeskCameraSwapperTests
