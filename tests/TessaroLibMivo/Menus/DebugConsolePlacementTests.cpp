/*
 * A hero is put in a small world with chosen floor lines, a teleport is marked as pending, and
 * DebugConsole_PlaceHeroAfterTeleport is called to bring him down inside the camera's view. The
 * checks cover where he lands, the scale he takes from the floor, his landing state and the
 * handover of control. The pending flag decides whether anything happens: the second test leaves
 * it at 0 and expects the hero to stay put.
 */
#include "Menus/DebugConsoleCommands.hpp"

#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace DebugConsolePlacementTests {

namespace {

// The camera's cell (1, 0) shows x 375 to 743 and y 0 to 240.
class DebugConsolePlacementTest : public LivingWorldTest
{
protected:
    // Builds a hero outside the camera's view, at (10, 10), with motion 0 and no flags set, so
    // that a placement shows up in his position, motion and flags. He also becomes the active
    // hero, which is how the placement finds him, as it takes no argument.
    Jex* MakeHero()
    {
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        hero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mAnim, 1, 1);
        hero->mPosX = FP(10);
        hero->mPosY = FP(10);
        hero->mCurrentMotion = 0;
        hero->mJexFlags = 0;
        hero->mSpriteScale = LivingWorld::Half();
        hero->mScale = 0;
        sActiveHero_5C1B68 = hero;
        return hero;
    }
};

TEST_F(DebugConsolePlacementTest, TheHeroDropsOntoTheFirstFloorOfTheColumns)
{
    // The view is 368 wide and split into ten columns, so column n lies at 375 + 36.8 * n: column
    // 5 at 559, column 9 at 706. The search starts at column 5, runs to 9 and then goes on from 0.
    // The floor from 370 to 500 lies under columns 0 to 3, and 375 shows that 0 is tried first. A
    // full-scale floor at 220 wins even over a far one higher up at 100.
    const struct
    {
        const char* what;
        std::vector<Fixtures::PathLineDesc> lines;
        s32 x;
        s32 y;
        bool halfScale;
    } cases[] = {
        {"a floor across the camera", {LivingWorld::Floor(375, 743, 200)}, 559, 200, false},
        {"only a far floor", {LivingWorld::Floor(375, 743, 180, true)}, 559, 180, true},
        {"a full floor beats a far one", {LivingWorld::Floor(375, 743, 220), LivingWorld::Floor(375, 743, 100, true)},
         559, 220, false},
        // Columns 5 to 9 find nothing; column 0 is the camera's left edge.
        {"a floor at the left only", {LivingWorld::Floor(370, 500, 150)}, 375, 150, false},
        {"a floor under column 9", {LivingWorld::Floor(700, 743, 150)}, 706, 150, false},
        {"no floor", {}, 559, 60, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseWorld(c.lines, {});
        Jex* hero = MakeHero();
        sDebugConsole_TeleportPending = 1;
        // Cleared so that the later check proves the placement itself hands control to the hero.
        sControlledCharacter_5C1B8C = nullptr;

        DebugConsole_PlaceHeroAfterTeleport();

        // The ray's hit lies within a pixel of the line; without one he stays at the camera's corner
        // plus (184, 60).
        const double within = c.lines.empty() ? 0.0 : 1.0;
        EXPECT_NEAR(c.x, FP_GetDouble(hero->mPosX), within);
        EXPECT_NEAR(c.y, FP_GetDouble(hero->mPosY), within);
        // A far floor gives half scale with mScale 0; a full floor, or no floor, gives full scale
        // with mScale 1.
        EXPECT_EQ(c.halfScale ? LivingWorld::Half() : FP(1), hero->mSpriteScale);
        EXPECT_EQ(c.halfScale ? 0 : 1, hero->mScale);
        EXPECT_EQ(3, hero->mCurrentMotion);
        EXPECT_TRUE(hero->mJexFlags & Jex::eSoftLanding);
        EXPECT_EQ(0, hero->mLevelId);
        EXPECT_EQ(1, hero->mPathId);
        EXPECT_EQ(-1, hero->mPlatformId);
        EXPECT_EQ(hero, sControlledCharacter_5C1B8C);
        // The request is used up, so a further call would leave him where he landed.
        EXPECT_EQ(0, sDebugConsole_TeleportPending);
    }
}

TEST_F(DebugConsolePlacementTest, NothingMovesWithoutAPendingTeleport)
{
    Jex* hero = MakeHero();
    sDebugConsole_TeleportPending = 0;
    DebugConsole_PlaceHeroAfterTeleport();
    EXPECT_EQ(10, FP_GetExponent(hero->mPosX));
    // Control is not handed over either when no teleport is pending.
    EXPECT_EQ(nullptr, sControlledCharacter_5C1B8C);
}

} // namespace

} // namespace DebugConsolePlacementTests
