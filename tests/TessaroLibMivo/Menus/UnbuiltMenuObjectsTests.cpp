#include "Menus/MainMenuController.hpp"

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

} // namespace
