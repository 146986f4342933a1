// The orb whirlwind in the sample's first level as the game loop runs it: made ahead of the hero
// standing in the start camera, as his chant makes it, its sixteen orbs gather and are drawn over
// the camera beside him; stopped, they vanish and the whirlwind is gone with their animations.
#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/OrbWhirlWind.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace OrbWhirlWindSceneTests {

namespace {

// Ahead of the hero and up to his chest, where the chant gathers its orbs.
constexpr s32 kAhead = 80;
constexpr s32 kUp = 38;

class OrbWhirlWindSceneTest : public Fixtures::SampleSceneTest
{
protected:
    OrbWhirlWindSceneTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    static std::vector<OrbWhirlWind*> Winds()
    {
        std::vector<OrbWhirlWind*> found;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            if (auto* w = dynamic_cast<OrbWhirlWind*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
            {
                found.push_back(w);
            }
        }
        return found;
    }
};

TEST_F(OrbWhirlWindSceneTest, TheOrbsGatherBesideTheStandingHeroAreDrawnAndVanishWhenStopped)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_NE(Hero(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120)) << "he never stood";
    for (s32 i = 0; i < 10; ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }

    Jex* hero = Hero();
    const FixedPoint x = FP_Add(hero->mPosX, FP(kAhead));
    const FixedPoint y = FP_Subtract(hero->mPosY, FP(kUp));
    auto* wind = mivo_new<OrbWhirlWind>();
    wind->ctor_4E3C90(x, y, hero->mSpriteScale, 0);
    const s32 id = wind->mObjectId;
    for (s32 i = 0; i < 61; ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    ASSERT_EQ(Winds().size(), 1u);
    EXPECT_EQ(wind->mOrbCount, 16);
    EXPECT_EQ(wind->mState, OrbWhirlWind::eAllSpawned_1);
    for (const OrbWhirlWindParticle* orb : wind->mOrbs)
    {
        ASSERT_NE(orb, nullptr);
        EXPECT_TRUE(orb->mAnimationReady) << "the orb's art is among the hero's files";
    }

    // Each orb drew its quad in the last frame, in a box about the spawn point, in screen units.
    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    const s32 centreX = (FP_GetExponent(x) - FP_GetExponent(camera.x)) * 40 / 23;
    const s32 centreY = FP_GetExponent(y) - FP_GetExponent(camera.y);
    for (const OrbWhirlWindParticle* orb : wind->mOrbs)
    {
        PSX_RECT quad{};
        orb->mAnimation.Get_Frame_Rect_409E10(&quad);
        EXPECT_GE(quad.x, centreX - 110);
        EXPECT_LE(quad.w, centreX + 110);
        EXPECT_GE(quad.y, centreY - 40);
        EXPECT_LE(quad.h, centreY + 50);
        EXPECT_GT(quad.w, quad.x);
        EXPECT_GT(quad.h, quad.y);
    }
    const s32 animations = gObjList_animations_5C1A24->Size();

    wind->ToStop_4E4050();
    for (s32 i = 0; i < 40 && sObjectIds_5C1B70.Find_449CF0(id); ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    EXPECT_TRUE(Winds().empty()) << "gone within 34 frames";
    EXPECT_EQ(gObjList_animations_5C1A24->Size(), animations - 16) << "the orbs' animations went with them";
}

} // namespace

} // namespace OrbWhirlWindSceneTests
