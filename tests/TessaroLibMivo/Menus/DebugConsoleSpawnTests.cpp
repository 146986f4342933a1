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

    // Standing well above the floor: the ray finds it.
    LivingWorld::Victim* who = MakeToucher(450, 120);
    sControlledCharacter_5C1B8C = who;
    DebugConsole_ExecuteLine("spawn mine");

    const std::vector<Mine*> mines = Fixtures::ObjectsOfType<Mine>(MivoTypes::eMine_88);
    ASSERT_EQ(1u, mines.size());
    EXPECT_FALSE(mines[0]->mFlags.Get(BaseGameObject::kDead));
    // The record runs 50 across from the point, so the mine lies at its middle, on the floor.
    EXPECT_NEAR(525.0, FP_GetDouble(mines[0]->mPosX), 1.0);
    EXPECT_NEAR(200.0, FP_GetDouble(mines[0]->mPosY), 1.0);
    sControlledCharacter_5C1B8C = nullptr;
    Destroy(mines[0]);
    // The loader's manager is on the object list: it goes before the rest is cleared.
    loader.reset();
}

} // namespace

} // namespace DebugConsoleSpawnTests
