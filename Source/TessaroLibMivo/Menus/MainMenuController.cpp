/*
 * Keeps the count of main-menu controllers in step with their lifetime, ctor_4CE9A0 raising it and
 * the destructor lowering it, beside two flags starting at zero.
 */
#include "Menus/MainMenuController.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

s32 sMainMenuObjectCounter_BB4400 = 0;
s16 sDoesCreditsControllerExist_5C1B90 = 0;
s16 gIsDemoStartedManually_5C1B9C = 0;

void MainMenuController::ctor_4CE9A0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
    ++sMainMenuObjectCounter_BB4400;
}

MainMenuController::~MainMenuController()
{
    --sMainMenuObjectCounter_BB4400;
}
