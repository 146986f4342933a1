#include "Menus/MainMenuController.hpp"
#include "Menus/PauseMenu.hpp"

#include "Map/Path.hpp"

#include "fixtures/LogCapture.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;

TEST(UnbuiltMenuObjectsTest, MainMenuControllerIsCountedUntilItIsDeleted)
{
    sMainMenuObjectCounter_BB4400 = 0;
    Path_TLV record{};
    record.mLength = sizeof(Path_TLV);
    {
        Fixtures::ScopedObjectList objects;
        Fixtures::LogCapture log;
        const s32 infos[] = {0x01020304, 0x05060708};
        for (s32 info : infos)
        {
            MainMenuController* menu = objects.Adopt(mivo_new<MainMenuController>());
            menu->ctor_4CE9A0(&record, info);
            Unbuilt::ExpectDeadInList(objects.list(), menu, MivoTypes::eNone_0, info);
        }
        EXPECT_EQ(sMainMenuObjectCounter_BB4400, 2);
        EXPECT_EQ(Unbuilt::NotImplementedLines(log, "MainMenuController::ctor_4CE9A0"), 1);
    }
    EXPECT_EQ(sMainMenuObjectCounter_BB4400, 0);
}

// Menus are deleted here in the order a test chooses, as the main loop's delete pass would.
class PauseMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { pPauseMenu_5C9300 = nullptr; }
    void TearDown() override { pPauseMenu_5C9300 = nullptr; }

    PauseMenu* Build()
    {
        PauseMenu* menu = mivo_new<PauseMenu>();
        menu->ctor_48FB80();
        return menu;
    }

    void Destroy(PauseMenu* menu)
    {
        mObjects.list()->Remove_Item_40CB60(menu);
        delete menu;
    }

    Fixtures::ScopedObjectList mObjects;
};

TEST_F(PauseMenuTest, TheRegisteredMenuClearsTheRegistrationWhenItGoes)
{
    Fixtures::LogCapture log;
    PauseMenu* registered = Build();
    pPauseMenu_5C9300 = registered; // as the factory stores it
    PauseMenu* other = Build();

    for (PauseMenu* menu : {registered, other})
    {
        Unbuilt::ExpectDeadInList(mObjects.list(), menu, MivoTypes::ePauseMenu_95, menu->mObjectId);
    }
    EXPECT_EQ(Unbuilt::NotImplementedLines(log, "PauseMenu::ctor_48FB80"), 1);

    Destroy(other);
    EXPECT_EQ(pPauseMenu_5C9300, registered);
    Destroy(registered);
    EXPECT_EQ(pPauseMenu_5C9300, nullptr);
}

} // namespace
