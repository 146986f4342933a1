// The first game's loop drawing a scene of the sample folder: the start camera's picture as the
// background, a moving drawable playing the loading icon, the next camera's foreground layer over
// it and a line in the menus' font; recorded, played back in sync, and the pictures of two frames
// compared with their goldens.
#include "vantir/HeskRunSupport.hpp"

#include "Animation/HeskAnimation.hpp"
#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskFG1.hpp"
#include "Screen/HeskFont.hpp"
#include "Screen/HeskFontContext.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "fixtures/Common/FontImage.hpp"
#include "fixtures/Hesk/HeskFontResource.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace HeskScreenSceneEndToEndTests {

namespace {

using Hesk::ResourceManager;

// The frames whose pictures are kept, and the frame the recorded run is ended at.
constexpr int kFirstShot = 6;
constexpr int kSecondShot = 12;
constexpr int kLastFrame = 14;

constexpr char kShotLine[] = "Scene picture ";
constexpr char kIconLine[] = "Scene icon frame ";

// The goldens of the two frames' video memory: at the first the icon passes under the foreground
// block (its right part hidden), at the second it has moved on past the block with the background
// repainted where it was; the line of text stands at the top left in both.
constexpr char kFirstShotHash[] = "92a3e66e528943b1";
constexpr char kSecondShotHash[] = "bfe6d0b42d0011f5";

// Moves right across the screen playing the loading icon, and marks where it is drawn so that the
// background is repainted behind it.
class SceneMover final : public Hesk::BaseGameObject
{
public:
    void Make(u8** icon)
    {
        ctor_487E10(1);
        mFlags.Set(kDrawable);
        Hesk::gObjList_drawables_504618->Push_Back(this);
        mAnim.Init_402D20(kIconFrameTable, nullptr, this, kIconWidth, kIconHeight, icon, 1, 0, 0);
        mAnim.mRenderLayer = kNearLayer;
        mAnim.mRed = mAnim.mGreen = mAnim.mBlue = 128;
        Hesk::sFontContext_4FFD68.LoadFontType_41C040(1);
        mFont.ctor_41C170(kTextSlots, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()),
                          &Hesk::sFontContext_4FFD68);
    }

    ~SceneMover() override
    {
        Hesk::gObjList_drawables_504618->Remove_Item(this);
        mAnim.VCleanUp();
    }

    void VUpdate() override { mX += kStep; }

    void VRender(PrimHeader** ot) override
    {
        mFont.DrawString_41C360(ot, "JEX 123", kTextX, kTextY, TPageAbr::eBlend_0, 0, 0, kTextLayer, 128, 128, 128, 0,
                                FP_FromInteger(1), 640, 0);
        mAnim.VRender_403AE0(mX, kY, ot, 0, 0);
        PSX_RECT rect = {};
        mAnim.Get_Frame_Rect_402B50(&rect);
        Hesk::pScreenManager_4FF7C8->InvalidateRect_406CC0(rect.x, rect.y, rect.w, rect.h);
    }

    Hesk::Animation mAnim;
    Hesk::TessaroFont mFont;
    s32 mX = kStartX;

private:
    static constexpr s32 kIconFrameTable = 652;
    static constexpr u16 kIconWidth = 50;
    static constexpr u16 kIconHeight = 38;
    static constexpr s16 kNearLayer = 27;
    // In game units: from left of the foreground block to past it, 8 units a frame.
    static constexpr s32 kStartX = 140;
    static constexpr s32 kStep = 8;
    static constexpr s32 kY = 120;
    // A line of the menus' font near the top of the screen, in front of everything.
    static constexpr s32 kTextSlots = 16;
    static constexpr s16 kTextX = 40;
    static constexpr s16 kTextY = 30;
    static constexpr auto kTextLayer = static_cast<Hesk::Layer>(39);
};

SceneMover* sMover = nullptr;

// The map has entered the start camera before the first frame: the archive of the menu level is
// open, the screen manager shows the start camera's picture and camera 11, its right neighbour, is
// loaded. The scene adds the menus' font, the mover and camera 11's foreground layer.
void BuildScene()
{
    ResourceManager::LoadResourceFile_FirstFit(Fixtures::kHeskMenuFontFileName, nullptr);
    sMover = Hesk::hesk_new<SceneMover>();
    sMover->Make(ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim, 8010, 1, 0));

    Hesk::FG1* foreground = Hesk::hesk_new<Hesk::FG1>();
    foreground->ctor_4539C0(ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_FG1, 1110, 1, 0));
}

void Shoot()
{
    std::printf("%s%016llx\n", kShotLine,
                static_cast<unsigned long long>(Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
    std::printf("%s%d\n", kIconLine, sMover->mAnim.mCurrentFrame);
    std::fflush(stdout);
}

// Each frame on the screen: the scene at the first, the pictures, and (when recording) the end.
void OnFrame(bool endTheRun)
{
    static int sFrame = 0;
    ++sFrame;
    if (sFrame == 1)
    {
        BuildScene();
    }
    if (sFrame == kFirstShot || sFrame == kSecondShot)
    {
        Shoot();
    }
    if (endTheRun && sFrame == kLastFrame)
    {
        HeskRun::Terminate();
    }
}

class HeskScreenSceneEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sFolder = new Fixtures::TempDir();
        HeskRun::WriteSampleFolder(sFolder->path());
        sRecorded = new Fixtures::ChildResult(
            HeskRun::RunScene(sFolder->path(), " Hesk -record=scene.rec -flush", [] { OnFrame(true); }));
    }

    static void TearDownTestSuite()
    {
        delete sRecorded;
        delete sFolder;
        sRecorded = nullptr;
        sFolder = nullptr;
    }

    static std::vector<std::string> Seen(const Fixtures::ChildResult& run, const char* prefix)
    {
        return HeskRun::SeenAll(run, prefix);
    }

    static Fixtures::TempDir* sFolder;
    static Fixtures::ChildResult* sRecorded;
};

Fixtures::TempDir* HeskScreenSceneEndToEndTest::sFolder = nullptr;
Fixtures::ChildResult* HeskScreenSceneEndToEndTest::sRecorded = nullptr;

} // namespace

TEST_F(HeskScreenSceneEndToEndTest, TheScenesPicturesMatchTheirGoldensAndTheIconSteps)
{
    ASSERT_TRUE(sRecorded->exited) << sRecorded->output;
    EXPECT_EQ(sRecorded->exitCode, 0) << sRecorded->output;
    EXPECT_EQ(Seen(*sRecorded, kShotLine), (std::vector<std::string>{kFirstShotHash, kSecondShotHash}))
        << sRecorded->output;
    const std::vector<std::string> icon = Seen(*sRecorded, kIconLine);
    ASSERT_EQ(icon.size(), 2u);
    EXPECT_NE(icon[0], icon[1]) << "the icon's frames step";
}

TEST_F(HeskScreenSceneEndToEndTest, PlaybackDrawsTheSamePicturesInSync)
{
    const Fixtures::ChildResult played =
        HeskRun::RunScene(sFolder->path(), " Hesk -play=scene.rec -fastest", [] { OnFrame(false); });
    ASSERT_TRUE(played.exited) << played.output;
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("de-synced"), std::string::npos) << played.output;
    EXPECT_EQ(Seen(played, kShotLine), Seen(*sRecorded, kShotLine));
    EXPECT_EQ(Seen(played, kIconLine), Seen(*sRecorded, kIconLine));
}

} // namespace HeskScreenSceneEndToEndTests
