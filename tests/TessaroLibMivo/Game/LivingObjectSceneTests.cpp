// Runs the game loop in-process on the sample folder with a small living object placed in the
// air of the start camera. It falls onto the floor line, is drawn by the default render without a
// trail, walks right along the line and leaves the camera: the map follows it to camera 26 through
// a path-transition record there, and the object comes out on the floor at that camera's first
// grid column.
#include "Animation/Animation.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Build/GameDataNames.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/CameraSwapper.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameMain.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Math/Math.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleScene.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace LivingObjectSceneTests {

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

constexpr LevelIds kSceneLevel = static_cast<LevelIds>(Fixtures::kSampleLevel);
constexpr s16 kScenePath = Fixtures::kSamplePath;
constexpr s16 kStartCamera = Fixtures::kSampleStartCamera;
constexpr s16 kRightCamera = 26;

// The walker's animation: one 16-bit frame standing on the position.
constexpr u32 kWalkerResourceId = 5150;
constexpr u32 kWalkerTable = 16;
constexpr u8 kWalkerW = 20;
constexpr u8 kWalkerH = 30;

Fixtures::AnimFrame WalkerFrame()
{
    Fixtures::AnimFrame frame;
    frame.width = kWalkerW;
    frame.height = kWalkerH;
    frame.depth = 16;
    frame.compression = 0;
    frame.xOffset = -kWalkerW / 2;
    frame.yOffset = -kWalkerH;
    frame.boundingBox[0] = -kWalkerW / 2;
    frame.boundingBox[1] = -kWalkerH;
    frame.boundingBox[2] = kWalkerW / 2;
    frame.boundingBox[3] = 0;
    // Stripes that no camera of the sample shows; opaque throughout.
    for (s32 y = 0; y < kWalkerH; ++y)
    {
        for (s32 x = 0; x < kWalkerW; ++x)
        {
            frame.colours.push_back(static_cast<u16>((y / 3) % 2 ? 0x7FFF : (0x001F | (x << 5))));
        }
    }
    return frame;
}

std::vector<u8> WalkerResource()
{
    Fixtures::AnimFrameTable table;
    table.offset = kWalkerTable;
    table.frames = {0};
    Fixtures::AnimResourceDesc desc;
    desc.frames = {WalkerFrame()};
    desc.tables = {table};
    return Fixtures::WriteAnimResource(desc).bytes;
}

// Falls until it lands on a floor, then walks along its line at its x velocity, and has the map
// follow it.
class Walker : public BaseZaduzGameObject
{
public:
    bool Make(FixedPoint x, FixedPoint y)
    {
        ctor_408240(1);
        const std::vector<u8> bytes = WalkerResource();
        u8** resource = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, kWalkerResourceId,
                                                                   static_cast<u32>(bytes.size()));
        if (!resource)
        {
            return false;
        }
        std::memcpy(*resource, bytes.data(), bytes.size());
        // Its only reference, released with the object.
        mResources.Push_Back(resource);
        Animation_Init_424E10(static_cast<s32>(kWalkerTable), kWalkerW, kWalkerH, resource, 1, 1);
        // Opaque, in a neutral tint: the frame's colours are drawn as they are.
        mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;
        SetRGB(128, 128, 128);
        mPosX = x;
        mPosY = y;
        return !mFlags.Get(kDead);
    }

    void vUpdate() override
    {
        if (!mCollisionLine)
        {
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            if (InAirCollision_408810(&line, &hitX, &hitY, FP_FromDouble(1.8)))
            {
                mCollisionLine = line;
                mPosX = hitX;
                mPosY = hitY;
                mLastLineY = hitY;
                mVelocityY = FixedPoint{};
            }
            return;
        }
        if (FP_NotEqual(mVelocityX, FixedPoint{}))
        {
            mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
            if (MapFollowMe_408D10(0))
            {
                mFollowedFromX = mPosX;
            }
        }
    }

    FixedPoint mFollowedFromX{FP_FromInteger(-1)};
};

class LivingObjectSceneTest : public ::testing::Test
{
protected:
    LivingObjectSceneTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        Sdl::Init(Sdl::kInitEvents);
        // The start camera as the sample has it; camera 26 carries a path-transition record at its
        // left edge, on the floor, that leads into itself.
        const s16 rightCameraX = static_cast<s16>(3 * ScenePath().gridWidth);
        const s16 floorY = Fixtures::SampleFloorY();
        Fixtures::WriteGameMarkers(mDir.path(), GameDataNames::kMivoGame);
        Fixtures::WriteLevelArchiveFile(
            mDir.path(), Fixtures::kSampleLevel,
            Fixtures::SampleLevelFiles(
                {}, {{kRightCamera,
                      {Fixtures::PathTransitionRecord(rightCameraX, static_cast<s16>(floorY - 20),
                                                      static_cast<s16>(rightCameraX + 15),
                                                      static_cast<s16>(floorY + 10), Fixtures::kSampleLevel, kScenePath, kRightCamera)}}}));
        ASSERT_TRUE(Fixtures::ResetCdEmulation());

        mSavedControlled = sControlledCharacter_5C1B8C;
        mSavedHero = sActiveHero_5C1B68;
        mSavedFrame = sGnFrame_5C1B84;
        mSavedSeed = sRandomSeed_5D1E10;
        sActiveHero_5C1B68 = spJex_554D5C;
        mScene.Start(kSceneLevel, kScenePath, kStartCamera, true);
        RemoveTheCamerasDecorations();
    }

    void TearDown() override
    {
        mScene.Stop();
        sControlledCharacter_5C1B8C = mSavedControlled;
        sActiveHero_5C1B68 = mSavedHero;
        sGnFrame_5C1B84 = mSavedFrame;
        sRandomSeed_5D1E10 = mSavedSeed;
    }

    static const PathData& ScenePath()
    {
        return *Path_Get_Bly_Record_460F30(kSceneLevel, kScenePath)->pathData;
    }

    // Runs frames until the condition holds, at most limit of them; true when it held.
    template <class Condition>
    static bool RunUntil(Condition done, s32 limit)
    {
        for (s32 i = 0; i < limit && !done(); ++i)
        {
            if (Game_Loop_RunOneFrame())
            {
                return false;
            }
        }
        return done();
    }

    static void RunFrames(s32 count)
    {
        for (s32 i = 0; i < count; ++i)
        {
            ASSERT_FALSE(Game_Loop_RunOneFrame());
        }
    }

    // The display shows the current camera's picture everywhere but where the walker's frame is,
    // and the frame's colours there; its hash.
    static u64 ExpectOnlyTheWalkerOnTheCamera(const Walker& walker)
    {
        const std::vector<u16> display = ConsoleColours(0, 0, kScreenWidth, kScreenHeight);
        const std::vector<u16> camera = ConsoleColours(0, kCameraRow, kScreenWidth, kScreenHeight);
        const auto at = [](const std::vector<u16>& image, s32 x, s32 y) {
            return image[static_cast<std::size_t>(y) * kScreenWidth + x];
        };
        PSX_RECT frame{};
        walker.mAnimation.Get_Frame_Rect_409E10(&frame);
        EXPECT_EQ(frame.w - frame.x + 1, kWalkerW) << "the frame is drawn at its own width";
        const Fixtures::AnimFrame colours = WalkerFrame();
        s32 mismatches = 0;
        for (s32 y = 0; y < kScreenHeight; ++y)
        {
            for (s32 x = 0; x < kScreenWidth; ++x)
            {
                const s32 fx = x - frame.x;
                const s32 fy = y - frame.y;
                // A quad covers its corners' span, so the frame's last column and row are not drawn.
                const bool drawn = fx >= 0 && fy >= 0 && fx < kWalkerW - 1 && fy < kWalkerH - 1;
                const u16 expected =
                    drawn ? colours.colours[static_cast<std::size_t>(fy) * kWalkerW + fx] : at(camera, x, y);
                if (at(display, x, y) != expected && mismatches++ < 5)
                {
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << at(display, x, y) << " instead of " << expected;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        return Fnv1a64(display);
    }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Fixtures::SampleScene mScene;
    BaseGameObject* mSavedControlled = nullptr;
    Jex* mSavedHero = nullptr;
    u32 mSavedFrame = 0;
    u8 mSavedSeed = 0;
};

TEST_F(LivingObjectSceneTest, ALivingObjectFallsIsDrawnWalksOutAndTheMapFollowsIt)
{
    const s32 cellWidth = ScenePath().gridWidth;
    const s32 startX = 2 * cellWidth;
    const s32 floorY = Fixtures::SampleFloorY();

    auto* walker = mivo_new<Walker>();
    ASSERT_TRUE(walker->Make(FP_FromInteger(startX + 100), FP_FromInteger(floorY - 140)));
    sControlledCharacter_5C1B8C = walker;

    // It falls onto the floor line.
    ASSERT_TRUE(RunUntil([walker] { return walker->mCollisionLine != nullptr; }, 60)) << "it never landed";
    // Rays work in 256ths of their own length, so the hit lies within a fraction of a unit.
    EXPECT_NEAR(FP_GetDouble(walker->mPosY), floorY, 0.5);
    EXPECT_EQ(walker->mCollisionLine->mLineType, 0);

    // Drawn where it stands, with nothing left where it fell through.
    RunFrames(2);
    constexpr u64 kLandedHash = 0x6f282b73245520d1ull;
    const u64 landed = ExpectOnlyTheWalkerOnTheCamera(*walker);
    EXPECT_EQ(landed, kLandedHash) << std::hex << std::showbase << "the display hashes to " << landed;

    // It walks right along the floor and out of the camera; the map follows.
    walker->mVelocityX = FP_FromInteger(5);
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == kRightCamera; }, 120)) << "the map never followed";
    EXPECT_EQ(gMap_5C3030.currentLevel, Fixtures::kSampleLevel);
    EXPECT_EQ(gMap_5C3030.currentPath, kScenePath);
    EXPECT_EQ(walker->mLevelId, gMap_5C3030.currentLevel);
    EXPECT_EQ(walker->mPathId, gMap_5C3030.currentPath);
    EXPECT_EQ(walker->mFollowedFromX.fpValue, FP_FromInteger(3 * cellWidth).fpValue)
        << "it asks once the grid line ahead lies past the camera's right edge";

    // The path transition put it at the entered camera's first grid column, on the floor.
    EXPECT_EQ(FP_GetExponent(gMap_5C3030.cameraWorldX), 3 * cellWidth);
    EXPECT_EQ(walker->mPosX.fpValue, FP_FromInteger(3 * cellWidth + 12).fpValue);
    EXPECT_NEAR(FP_GetDouble(walker->mPosY), floorY, 0.5);
    ASSERT_NE(walker->mCollisionLine, nullptr);
    EXPECT_EQ(walker->mCollisionLine->mLineType, 0);

    // Once the swap is over it shows in the new camera, again without a trail.
    walker->mVelocityX = FixedPoint{};
    ASSERT_TRUE(RunUntil([] { return sNum_CamSwappers_5C1B66 == 0; }, 120)) << "the camera swap never ended";
    RunFrames(2);
    constexpr u64 kArrivedHash = 0x7c815e230b14bc58ull;
    const u64 arrived = ExpectOnlyTheWalkerOnTheCamera(*walker);
    EXPECT_EQ(arrived, kArrivedHash) << std::hex << std::showbase << "the display hashes to " << arrived;
}

} // namespace

} // namespace LivingObjectSceneTests
