// Runs the game loop in-process on the sample folder's start camera with two of its animations
// drawn by a small object, one of them moving behind the camera's foreground pillar, and checks
// the display area: the current frames are drawn, nothing is left where the moving one was, the
// pillar stays in front, and the whole image hashes to the checked-in value.
#include "Animation/AnimResources.hpp"
#include "Animation/Animation.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/CameraSwapper.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameMain.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleScene.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace AnimatedSceneTests {

namespace {

// The start camera's own decorations are left out of these pictures: they are drawn by objects
// of their own, and the pictures here hold only what the test draws over the camera.
void RemoveTheCamerasDecorations()
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eBackgroundAnimation_7)
        {
            obj->mFlags.Set(BaseGameObject::kDead);
        }
    }
}

using Fixtures::ConsoleColours;
using Fixtures::Fnv1a64;

constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;
constexpr s32 kCameraRow = 272;

// Draws animations of the start camera's resources where it is told, and marks what it drew, as
// drawn objects do.
class SceneProbe : public BaseGameObject
{
public:
    struct Sprite
    {
        Animation anim;
        u8** resource = nullptr;
        s32 x = 0;
        s32 y = 0;
        s32 step = 0;
        PSX_RECT lastRect{};
    };

    ~SceneProbe() override
    {
        for (Sprite& sprite : mSprites)
        {
            sprite.anim.vCleanUp_40C630();
            ResourceManager::FreeResource_49C330(sprite.resource);
        }
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }

    void Start()
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        mFlags.Set(kDrawable);
        gObjList_drawables_5C1124->Push_Back(this);
    }

    bool Add(BgAnimId id, s32 x, s32 y, s32 step, s16 layer)
    {
        const FlatBgAnimRecord record = BgAnimRec_Mivo(id);
        Sprite& sprite = mSprites.emplace_back();
        sprite.resource =
            ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(id), 1, 0);
        if (!sprite.resource)
        {
            return false;
        }
        sprite.x = x;
        sprite.y = y;
        sprite.step = step;
        const s16 ok = sprite.anim.Init_40A030(record.mFrameTableOffset, gObjList_animations_5C1A24, this,
                                               record.mMaxW, record.mMaxH, sprite.resource, 1, 0, 0);
        sprite.anim.mRenderLayer = layer;
        return ok == 1;
    }

    void vUpdate() override
    {
        for (Sprite& sprite : mSprites)
        {
            sprite.x += sprite.step;
        }
    }

    void vRender(PrimHeader** ot) override
    {
        for (Sprite& sprite : mSprites)
        {
            sprite.anim.vRender_40B820(sprite.x, sprite.y, ot, 0, 0);
            sprite.anim.Get_Frame_Rect_409E10(&sprite.lastRect);
            pScreenManager_5BB5F4->InvalidateRect_40EC10(sprite.lastRect.x, sprite.lastRect.y, sprite.lastRect.w,
                                                         sprite.lastRect.h);
        }
    }

    // Stable addresses: the animation list holds the animations.
    std::deque<Sprite> mSprites;
};

class AnimatedSceneTest : public ::testing::Test
{
protected:
    AnimatedSceneTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        Sdl::Init(Sdl::kInitEvents);
        Fixtures::WriteSampleGame(mDir.path());
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        mScene.Start(static_cast<LevelIds>(Fixtures::kSampleLevel), Fixtures::kSamplePath, Fixtures::kSampleStartCamera, false);
        RemoveTheCamerasDecorations();
    }

    void TearDown() override
    {
        mScene.Stop();
    }


    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Fixtures::SampleScene mScene;
};

TEST_F(AnimatedSceneTest, CurrentFramesAreDrawnWithoutTrailsBehindTheForeground)
{
    auto* probe = mivo_new<SceneProbe>();
    probe->Start();
    // 1201 stands still (drawn from its compressed frames), 1202 moves right across the pillar
    // (uploaded 16-bit frames); both below the foreground layers.
    ASSERT_TRUE(probe->Add(BgAnimId::Menu_Decoration_1201, 60, 40, 0, 3));
    ASSERT_TRUE(probe->Add(BgAnimId::Menu_Decoration_1202, 150, 100, 3, 3));

    constexpr s32 kFrames = 14;
    for (s32 i = 0; i < kFrames; ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }

    const std::vector<u16> display = ConsoleColours(0, 0, kScreenWidth, kScreenHeight);
    const std::vector<u16> camera = ConsoleColours(0, kCameraRow, kScreenWidth, kScreenHeight);
    const auto at = [](const std::vector<u16>& image, s32 x, s32 y) {
        return image[static_cast<std::size_t>(y) * kScreenWidth + x];
    };

    // Everything outside the two current frames shows the camera picture: no trail.
    const auto inside = [](const PSX_RECT& r, s32 x, s32 y) { return x >= r.x && x <= r.w && y >= r.y && y <= r.h; };
    const PSX_RECT still = probe->mSprites[0].lastRect;
    const PSX_RECT mover = probe->mSprites[1].lastRect;
    for (s32 y = 0; y < kScreenHeight; ++y)
    {
        for (s32 x = 0; x < kScreenWidth; ++x)
        {
            if (!inside(still, x, y) && !inside(mover, x, y))
            {
                ASSERT_EQ(at(display, x, y), at(camera, x, y)) << "left over at " << x << ", " << y;
            }
        }
    }

    // The current frames: each opaque texel of the frame shows at its place. A quad covers its
    // corners' span, so the frame's last column and row are not drawn.
    const s32 stillFrame = probe->mSprites[0].anim.mCurrentFrame;
    const s32 moverFrame = probe->mSprites[1].anim.mCurrentFrame;
    const Fixtures::AnimResourceDesc stillDesc = Fixtures::SampleDecoration(1201);
    const Fixtures::AnimResourceDesc moverDesc = Fixtures::SampleDecoration(1202);
    const Fixtures::AnimFrame& stillTexels = stillDesc.frames.at(static_cast<std::size_t>(stillFrame));
    const Fixtures::AnimFrame& moverColours = moverDesc.frames.at(static_cast<std::size_t>(moverFrame));
    for (s32 y = 0; y < stillTexels.height; ++y)
    {
        for (s32 x = 0; x < stillTexels.width; ++x)
        {
            const bool drawn = x < stillTexels.width - 1 && y < stillTexels.height - 1;
            const u8 texel = stillTexels.texels[static_cast<std::size_t>(y) * stillTexels.width + x];
            const u16 expected = texel && drawn ? stillDesc.palette[texel] : at(camera, still.x + x, still.y + y);
            ASSERT_EQ(at(display, still.x + x, still.y + y), expected) << "still frame at " << x << ", " << y;
        }
    }
    s32 behindPillar = 0;
    for (s32 y = 0; y < moverColours.height; ++y)
    {
        for (s32 x = 0; x < moverColours.width; ++x)
        {
            const s32 sx = mover.x + x;
            const s32 sy = mover.y + y;
            const bool drawn = x < moverColours.width - 1 && y < moverColours.height - 1;
            const u16 colour =
                drawn ? moverColours.colours[static_cast<std::size_t>(y) * moverColours.width + x] : u16{0};
            const bool pillar = Fixtures::SampleForegroundCovers(sx, sy);
            behindPillar += pillar && colour ? 1 : 0;
            const u16 expected = colour && !pillar ? colour : at(camera, sx, sy);
            ASSERT_EQ(at(display, sx, sy), expected) << "moving frame at " << x << ", " << y;
        }
    }
    EXPECT_GT(behindPillar, 0) << "the moving frame should pass behind the pillar by now";

    constexpr u64 kExpectedDisplayHash = 0x75770b3aa58132f7ull;
    EXPECT_EQ(Fnv1a64(display), kExpectedDisplayHash) << std::hex << std::showbase << "display hashes to "
                                                       << Fnv1a64(display);
}

} // namespace

} // namespace AnimatedSceneTests
