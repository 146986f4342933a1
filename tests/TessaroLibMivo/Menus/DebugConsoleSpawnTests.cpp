#include "Menus/DebugConsoleCommands.hpp"

#include "Hazards/Mine.hpp"
#include "Menus/DebugMsg.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Hazards/MinesWorld.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace DebugConsoleSpawnTests {

namespace {

class DebugConsoleSpawnTest : public MinesWorldTest
{
};

// The floor runs at y 200 across the camera's cell (x 375 to 743).
TEST_F(DebugConsoleSpawnTest, AMineLandsOnTheFloorFiftyPixelsRightOfTheControlledCharacter)
{
    for (u8** handle : mHandles)
    {
        ResourceManager::FreeResource_49C330(handle);
    }
    auto loader = std::make_unique<Fixtures::LevelFileLoader>(
        std::vector<Fixtures::ArchiveFile>{Fixtures::MineFile(), Fixtures::BombFile()});
    ASSERT_TRUE(loader->ok);
    ResourceManager::LoadResourceFile_49C170("MINE.BND", nullptr);
    ResourceManager::LoadResourceFile_49C170("BOMB.BND", nullptr);

    // The ray looks 1000 down from 50 right of the character: a floor 80 or 990 below is found, one
    // 1010 below is not.
    struct Case
    {
        s32 y;
        bool onFloor;
    };
    for (const Case c : {Case{120, true}, Case{200 - 990, true}, Case{200 - 1010, false}})
    {
        SCOPED_TRACE(c.y);
        LivingWorld::Victim* who = MakeToucher(450, c.y);
        sControlledCharacter_5C1B8C = who;
        DebugConsole_ExecuteLine("spawn mine");

        const std::vector<Mine*> mines = Fixtures::ObjectsOfType<Mine>(MivoTypes::eMine_88);
        ASSERT_EQ(1u, mines.size());
        EXPECT_FALSE(mines[0]->mFlags.Get(BaseGameObject::kDead));
        // The record runs 50 across from the point, so the mine lies at its middle.
        EXPECT_EQ(mines[0]->mPosX, FP_FromInteger(525));
        if (c.onFloor)
        {
            EXPECT_NEAR(200.0, FP_GetDouble(mines[0]->mPosY), 1.0);
        }
        else
        {
            EXPECT_LT(FP_GetDouble(mines[0]->mPosY), 0.0);
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(mines[0]);
        Destroy(who);
    }
    // The loader's manager is on the object list: it goes before the rest is cleared.
    loader.reset();
}

} // namespace

} // namespace DebugConsoleSpawnTests
