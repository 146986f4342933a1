#include "Core/StartupChecks.hpp"

#include "Animation/AnimationSelfCheck.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObjectSelfCheck.hpp"
#include "Core/MathSelfCheck.hpp"
#include "Core/ObjectIdsSelfCheck.hpp"
#include "Core/OrderingTableSelfCheck.hpp"
#include "Core/PrimitivesSelfCheck.hpp"
#include "Map/CollisionsSelfCheck.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Renderer/DebugFontSelfCheck.hpp"
#include "Core/PsxRenderTests.hpp"
#include "Screen/Font.hpp"
#include "Screen/GasCountDown.hpp"
#include "Sys/SysWindow.hpp"

#include <gtest/gtest.h>

#include <string>

void RunSelfTests()
{
    testing::GTEST_FLAG(throw_on_failure) = true;

    // An argument count of 0: no framework option is parsed from the command line.
    static std::string sCommandLine;
    sCommandLine = Sys_GetCommandLine_4EE176() ? Sys_GetCommandLine_4EE176() : "";
    char* argv[] = {sCommandLine.data(), nullptr};
    int argc = 0;
    testing::InitGoogleTest(&argc, argv);

    // In module order: collision lines, animation, ordering-table clearing, texture-page words,
    // the debug text boxes, object ids, the rasteriser, the animated object base. The modules not
    // listed have no self-checks yet.
    MivoTest::CollisionsSelfCheck();
    MivoTest::AnimationSelfCheck();
    MivoTest::OrderingTableSelfCheck();
    MivoTest::PrimitivesSelfCheck();
    MivoTest::DebugFontSelfCheck();
    MivoTest::ObjectIdsSelfCheck();
    PsxRender_Tests();
    BaseAnimatedWithPhysicsGameObject_RunTests();
}

void RunStartupChecks()
{
    RunSelfTests();
    // The modules' link hooks; the fixed-point module's runs its self-checks, so they come last.
    BaseAnimatedWithPhysicsGameObject_ForceLink();
    Font_ForceLink();
    GasCountDown_ForceLink();
    MainMenu_ForceLink();
    MivoTest::MathSelfCheck();
}
