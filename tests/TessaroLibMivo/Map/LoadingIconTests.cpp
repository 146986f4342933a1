#include "Map/LoadingIcon.hpp"

#include "Resources/ResourceManager.hpp"

#include <gtest/gtest.h>

TEST(LoadingIconTest, ShowsNothingAndKeepsTheHideFlagClear)
{
    sResources_Pending_Loading_AB49F4 = 0;
    ResourceManager::Init_49BCE0();
    bHideLoadingIcon_5C1BAA = 0;

    // Before the icon's animation is loaded.
    Game_ShowLoadingIcon_482D80();
    EXPECT_EQ(bHideLoadingIcon_5C1BAA, 0);

    // Loaded: looked up without a reference; nothing can be drawn yet, so the flag stays clear.
    u8** icon = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, 8010, 64);
    ASSERT_NE(icon, nullptr);
    Game_ShowLoadingIcon_482D80();
    EXPECT_EQ(ResourceManager::Get_Header_49C410(icon)->mRefCount, 1);
    EXPECT_EQ(bHideLoadingIcon_5C1BAA, 0);

    ResourceManager::Init_49BCE0();
}
