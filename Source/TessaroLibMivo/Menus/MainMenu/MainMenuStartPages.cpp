// The pages that leave the menu (game start, saved games, demos, movies, level select, credits)
// and the controller choice and key remapping. Their lists are whole; the pages themselves answer
// nothing yet: each stays, loads and unloads nothing, and draws only its text lines.
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Logging/Logging.hpp"
#include "Menus/MainMenu/MainMenuTexts.hpp"

#include <iterator>

// Titles are short display texts of our own.
const MainMenuListEntry sMainMenuMovieList[kMainMenuMovieListCount] = {
    {"Movie 1", 0, -1, -1, 3, -1, -1},
    {"Movie 2", 0, -1, -1, 1, -1, -1},
    {"Movie 3", 0, -1, -1, 5, -1, -1},
    {"Movie 4", 0, -1, -1, 4, -1, -1},
    {"Movie 5", 1, -1, -1, 1, -1, -1},
    {"Movie 6", 1, -1, -1, 24, -1, -1},
    {"Movie 7", 1, -1, -1, 2, -1, -1},
    {"Movie 8", 1, -1, -1, 26, -1, -1},
    {"Movie 9", 1, -1, -1, 31, -1, -1},
    {"Movie 10", 1, -1, -1, 25, -1, -1},
    {"Movie 11", 2, -1, -1, 22, -1, -1},
    {"Movie 12", 5, -1, -1, 4, -1, -1},
    {"Movie 13", 5, -1, -1, 3, -1, -1},
    {"Movie 14", 6, -1, -1, 5, -1, -1},
    {"Movie 15", 9, -1, -1, 15, -1, -1},
    {"Movie 16", 8, -1, -1, 6, -1, -1},
    {"Movie 17", 5, -1, -1, 2, -1, -1},
    {"Movie 18", 5, -1, -1, 1, -1, -1},
    {"Movie 19", 6, -1, -1, 4, -1, -1},
    {"Movie 20", 6, -1, -1, 3, -1, -1},
    {"Movie 21", 8, -1, -1, 4, -1, -1},
    {"Movie 22", 8, -1, -1, 5, -1, -1},
    {"Movie 23", 9, -1, -1, 14, -1, -1},
    {"Movie 24", 9, -1, -1, 16, -1, -1},
    {"Movie 25", 9, -1, -1, 13, -1, -1},
    {"Movie 26", 9, -1, -1, 17, -1, -1},
    {"Movie 27", 9, -1, -1, 18, -1, -1},
    {"Credits", 16, -1, -1, -1, -1, -1},
};

const MainMenuListEntry sMainMenuDemoList[kMainMenuDemoListCount] = {
    {"Demo 1", 1, -1, -1, 0, -1, -1},
    {"Demo 2", 1, -1, -1, 1, -1, -1},
    {"Demo 3", 1, -1, -1, 2, -1, -1},
    {"Demo 4", 1, -1, -1, 4, -1, -1},
    {"Demo 5", 1, -1, -1, 5, -1, -1},
    {"Demo 6", 1, -1, -1, 3, -1, -1},
    {"Demo 7", 1, -1, -1, 6, -1, -1},
    {"Demo 8", 2, -1, -1, 7, -1, -1},
    {"Demo 9", 3, -1, -1, 8, -1, -1},
    {"Demo 10", 3, -1, -1, 27, -1, -1},
    {"Demo 11", 4, -1, -1, 9, -1, -1},
    {"Demo 12", 4, -1, -1, 10, -1, -1},
    {"Demo 13", 5, -1, -1, 12, -1, -1},
    {"Demo 14", 5, -1, -1, 14, -1, -1},
    {"Demo 15", 12, -1, -1, 15, -1, -1},
    {"Demo 16", 6, -1, -1, 16, -1, -1},
    {"Demo 17", 6, -1, -1, 17, -1, -1},
    {"Demo 18", 8, -1, -1, 18, -1, -1},
    {"Demo 19", 14, -1, -1, 19, -1, -1},
    {"Demo 20", 9, -1, -1, 22, -1, -1},
    {"Demo 21", 9, -1, -1, 23, -1, -1},
    {"Demo 22", 9, -1, -1, 24, -1, -1},
    {"Demo 23", 9, -1, -1, 25, -1, -1},
};

const MainMenuListEntry sMainMenuLevelSelectList[kMainMenuLevelSelectListCount] = {
    {"Level 1", 1, 1, 4, -1, 2712, 1300},
    {"Level 2", 1, 6, 10, -1, 2935, 2525},
    {"Level 3", 2, 2, 1, -1, 2885, 1388},
    {"Level 4", 3, 1, 1, -1, 110, 917},
    {"Level 5", 11, 13, 1, -1, 437, 454},
    {"Level 6", 4, 6, 3, -1, 836, 873},
    {"Level 7", 7, 9, 4, -2, 1600, 550},
    {"Level 8", 5, 1, 1, -1, 4563, 972},
    {"Level 9", 12, 11, 5, -1, 1965, 1650},
    {"Level 10", 6, 1, 4, -1, 1562, 1651},
    {"Level 11", 13, 11, 5, -1, 961, 1132},
    {"Level 12", 8, 1, 1, -1, 813, 451},
    {"Level 13", 14, 14, 10, -1, 810, 710},
    {"Level 14", 9, 16, 6, -1, 1962, 1232},
    {"Level 15", 10, 1, 1, -1, 460, 968},
};

namespace {

constexpr MainMenuNextCam kStay = {0, -1};

} // namespace

MainMenuNextCam MainMenuController::ControllerMenu_Update_4D16D0(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

void MainMenuController::ControllerMenu_Render_Text_4D26C0(PrimHeader** ppOt)
{
    DrawMenuTexts(ppOt, kMainMenuControllerChoiceTexts, static_cast<s32>(std::size(kMainMenuControllerChoiceTexts)), 1);
}

void MainMenuController::ControllerMenu_Load_4D16B0()
{
    NOT_IMPLEMENTED();
}

MainMenuNextCam MainMenuController::RemapInput_Update_4D1820(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

void MainMenuController::RemapInput_Render_4D2A10(PrimHeader** /*ppOt*/) {}

void MainMenuController::RemapInput_Load_4D17E0()
{
    NOT_IMPLEMENTED();
}

MainMenuNextCam MainMenuController::tLoadGame_Input_4D3EF0(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

void MainMenuController::tLoadGame_Render_4D44D0(PrimHeader** ppOt)
{
    DrawMenuTexts(ppOt, kMainMenuLoadGameTexts, static_cast<s32>(std::size(kMainMenuLoadGameTexts)), 1);
}

void MainMenuController::tLoadGame_Load_4D42F0()
{
    NOT_IMPLEMENTED();
}

void MainMenuController::tLoadGame_Unload_4D4360()
{
    sub_4A2D40();
}

MainMenuNextCam MainMenuController::PSX_Gamemode_Selection_Update_4D48C0(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

MainMenuNextCam MainMenuController::PSX_Cooperative_Mode_Update_4D49B0(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

MainMenuNextCam MainMenuController::Page_FMV_Level_Update_4D4AB0(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

void MainMenuController::Demo_And_FMV_List_Render_4D4F30(PrimHeader** /*ppOt*/) {}

void MainMenuController::t_Unload_JexSpeak_Res_4D49F0()
{
    NOT_IMPLEMENTED();
}

void MainMenuController::t_Load_JexSpeak_Res_4D4A20()
{
    NOT_IMPLEMENTED();
}

MainMenuNextCam MainMenuController::DemoSelect_Update_4D0E10(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

MainMenuNextCam MainMenuController::LoadNewGame_Update_4D0920(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

MainMenuNextCam MainMenuController::LoadDemo_Update_4D1040(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

MainMenuNextCam MainMenuController::BackStory_Or_NewGame_Update_4D1C60(u32 /*pressed*/)
{
    NOT_IMPLEMENTED();
    return kStay;
}

void MainMenuController::BackStory_Or_NewGame_Render_4D2630(PrimHeader** ppOt)
{
    DrawMenuTexts(ppOt, kMainMenuBackStoryOrNewGameTexts, static_cast<s32>(std::size(kMainMenuBackStoryOrNewGameTexts)),
                  1);
}

void MainMenuController::BackStory_Or_NewGame_Load_4D1BA0()
{
    NOT_IMPLEMENTED();
}

void MainMenuController::BackStory_Or_NewGame_Unload_4D1BE0()
{
    NOT_IMPLEMENTED();
}

void MainMenuController::UpdateCredits()
{
    NOT_IMPLEMENTED();
}
