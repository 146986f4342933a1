// The sample's bird portal as the game loop runs it: its record in the right-hand camera builds it
// with the portal's file from the level, a chant opens it, and after the map change to the left
// camera it re-opens at the exit record there.
#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/BirdPortalTerminator.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/PortalFiles.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace BirdPortalSceneTests {

namespace {

class BirdPortalSceneTest : public Fixtures::SampleSceneTest
{
protected:
    BirdPortalSceneTest()
        : SampleSceneTest(Fixtures::kSamplePortalCamera)
    {
    }

    // Searches the object list afresh on each call, so a portal that has been deleted gives null
    // and not a stale pointer. With several portals in the list it takes the first.
    static BirdPortal* Portal()
    {
        const std::vector<BirdPortal*> found = Fixtures::ObjectsOfType<BirdPortal>(MivoTypes::eBirdPortal_99);
        return found.empty() ? nullptr : found.front();
    }

    // Frames until the portal is in the state, the chant heard in each when asked.
    static bool RunUntilState(s16 state, bool chant, s32 limit)
    {
        // The state is looked at before a frame is run, so a portal already in it costs no frame.
        // A portal that is gone, or a true from the game loop, ends the wait as a failure.
        for (s32 i = 0; i < limit; ++i)
        {
            BirdPortal* portal = Portal();
            if (!portal)
            {
                return false;
            }
            if (portal->mState == state)
            {
                return true;
            }
            if (chant)
            {
                // Sent again for each frame, because one broadcast does not keep the chant going
                // over the following frames.
                Event_Broadcast_422BC0(kEventJexOhm, portal);
            }
            if (Game_Loop_RunOneFrame())
            {
                return false;
            }
        }
        // The last frame may have reached the state after the loop's own check, so it is looked at
        // once more.
        return Portal() && Portal()->mState == state;
    }

};

TEST_F(BirdPortalSceneTest, TheSamplePortalOpensOnTheChantAndReopensAtItsExitInTheLeftCamera)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    BirdPortal* portal = Portal();
    ASSERT_NE(portal, nullptr) << "its record builds it on the always-on switch";
    EXPECT_EQ(portal->mPortalType, PortalType::Jex_0);
    EXPECT_EQ(portal->mXPos, FP_FromInteger(Fixtures::SamplePortalX()));
    // FP_GetExponent drops the fraction, and the hit lies a fraction above the floor: a hit at
    // 199.9 plus 1 gives 200.9, which reads as 200.
    EXPECT_EQ(FP_GetExponent(FP_Add(portal->mHitY, FP_FromInteger(1))), Fixtures::SampleFloorY());
    for (s32 id : Fixtures::BirdPortalResourceIds())
    {
        EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(id), 0, 0),
                  nullptr)
            << "the factory loaded the portal's file: " << id;
    }

    ASSERT_TRUE(RunUntilState(BirdPortal::kStateOpen, true, 200)) << "the chant opens it";
    auto* upper = static_cast<BirdPortalTerminator*>(sObjectIds_5C1B70.Find_449CF0(portal->mTerminatorId1));
    ASSERT_NE(upper, nullptr);
    EXPECT_TRUE(upper->mFlags.Get(BaseGameObject::kDrawable));

    // What the hero's jump into it does, without the hero: it closes behind him.
    portal->mState = BirdPortal::CollapseTerminators_10;
    ASSERT_TRUE(RunUntilState(BirdPortal::kStateJexInside, false, 200));

    LevelIds level = LevelIds::eNone;
    u16 path = 0;
    u16 camera = 0;
    // Starts as the movie effect, so finding eInstantChange_0 afterwards shows that the portal
    // wrote it.
    CameraSwapEffects effect = CameraSwapEffects::ePlay1FMV_5;
    u16 movie = 0;
    portal->vGetMapChange_499AE0(&level, &path, &camera, &effect, &movie);
    EXPECT_EQ(camera, Fixtures::kSamplePortalExitCamera);
    EXPECT_EQ(effect, CameraSwapEffects::eInstantChange_0);
    gMap_5C3030.SetActiveCam_480D30(level, static_cast<s16>(path), static_cast<s16>(camera), effect,
                                    static_cast<s16>(movie), 0);
    // The camera asked for becomes current only as frames run, so the loop gives it up to twenty
    // and the check below settles whether it did.
    for (s32 i = 0; i < 20 && gMap_5C3030.currentCamera != Fixtures::kSamplePortalExitCamera; ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSamplePortalExitCamera);
    // Comparing the pointers shows that the same object came through the change and was not
    // rebuilt, which also keeps the pointer good for the calls below.
    ASSERT_EQ(Portal(), portal) << "the portal the hero is inside goes with him";

    // Has to follow the camera change: the exit record is looked for in the current camera, and
    // without one the portal stays as it is.
    portal->vExitPortal_499870();
    EXPECT_EQ(portal->mXPos, FP_FromInteger(Fixtures::SamplePortalExitX()));
    EXPECT_EQ(portal->mEnterSide, 1);
    ASSERT_TRUE(RunUntilState(BirdPortal::kStateJexExiting, false, 200)) << "it opens at the exit";
    portal->vIncreaseTimerAndKillPortalClipper_499A20();
    // The game loop deletes the portal once it is dead, so from here the old pointer may dangle
    // and the list is asked instead.
    for (s32 i = 0; i < 100 && Portal(); ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    EXPECT_EQ(Portal(), nullptr) << "it fades away";
}

} // namespace

} // namespace BirdPortalSceneTests
