// The sample's greeter as the game loop runs it: its record in the left camera builds it with its
// files from the level, and it rolls between its two bounds, turning at each.
#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Greeter.hpp"
#include "Hero/Jex.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "fixtures/CdEmulation.hpp"
#include "fixtures/GameFolder.hpp"
#include "fixtures/GreeterFiles.hpp"
#include "fixtures/SampleGame.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/SampleSceneTest.hpp"
#include "fixtures/TempDir.hpp"

#include <gtest/gtest.h>

#include <vector>

#include <algorithm>

namespace GreeterSceneTests {

namespace {

class GreeterSceneTest : public Fixtures::SampleSceneTest
{
protected:
    GreeterSceneTest()
        : SampleSceneTest(Fixtures::kSampleGreeterCamera)
    {
    }

    static Greeter* TheGreeter()
    {
        const std::vector<Greeter*> found = Fixtures::ObjectsOfType<Greeter>(MivoTypes::eGreeter_64);
        return found.empty() ? nullptr : found.front();
    }

};

TEST_F(GreeterSceneTest, TheSampleGreeterRollsBetweenItsBoundsAndTurnsAtEach)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    Greeter* greeter = TheGreeter();
    ASSERT_NE(greeter, nullptr) << "its record builds it";
    ASSERT_FALSE(greeter->mFlags.Get(BaseGameObject::kDead));
    for (s32 id : Fixtures::GreeterResourceIds())
    {
        EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(id), 0, 0),
                  nullptr)
            << "the factory loaded the greeter's file: " << id;
    }
    EXPECT_EQ(FP_GetExponent(FP_Add(greeter->mPosY, FP_FromInteger(1))), Fixtures::SampleFloorY());

    s32 minX = FP_GetExponent(greeter->mPosX);
    s32 maxX = minX;
    s32 turnsAtRight = 0;
    s32 turnsAtLeft = 0;
    bool wasFacingRight = greeter->FacingRight();
    const s32 middle = (Fixtures::SampleGreeterLeftBoundX() + Fixtures::SampleGreeterRightBoundX()) / 2;
    for (s32 frame = 0; frame < 600 && (turnsAtRight < 2 || turnsAtLeft < 2); ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        greeter = TheGreeter();
        ASSERT_NE(greeter, nullptr) << "the greeter went at frame " << frame;
        const s32 x = FP_GetExponent(greeter->mPosX);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        if (greeter->FacingRight() != wasFacingRight)
        {
            (x > middle ? turnsAtRight : turnsAtLeft)++;
            wasFacingRight = greeter->FacingRight();
        }
    }
    EXPECT_GE(turnsAtRight, 2);
    EXPECT_GE(turnsAtLeft, 2);
    // It turns as its look ahead (four steps of 3) reaches a bound.
    EXPECT_GE(minX, Fixtures::SampleGreeterLeftBoundX());
    EXPECT_LE(maxX, Fixtures::SampleGreeterRightBoundX());
    EXPECT_LE(minX, Fixtures::SampleGreeterLeftBoundX() + 15);
    EXPECT_GE(maxX, Fixtures::SampleGreeterRightBoundX() - 15);
}

} // namespace

} // namespace GreeterSceneTests
